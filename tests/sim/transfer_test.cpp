// File transfers the simulated unit makes, against Debian's tftpd-hpa and pyftpdlib run by the test on loopback.
#include <gtest/gtest.h>
#include <QSet>
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include "SimRunner.h"

namespace {

const QString R = RootR();

QString Value(const SnmpToolResult &r) {
  int eq = r.output.indexOf(" = ");
  return eq < 0 ? r.output : r.output.mid(eq + 3).trimmed();
}

int FreeLoopbackTcpPort() {
  QTcpServer s;
  return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

void WriteFile(const QString &path, const QByteArray &data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

QByteArray ReadFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A foreign TFTP server on a free loopback port, serving and receiving files in its own folder.
class TftpServer {
public:
  TftpServer() : Port(FreeLoopbackUdpPort()) {
    QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
    const passwd *pw = getpwuid(getuid());
    Process.start("/usr/sbin/in.tftpd", {"--foreground", "--listen", "--address", QString("127.0.0.1:%1").arg(Port),
                                         "--secure", "--create", "--user", pw ? pw->pw_name : "root", Dir.path()});
  }
  ~TftpServer() {
    Process.terminate();
    Process.waitForFinished(3000);
  }
  bool Ready() {
    QFile probe(Dir.filePath("probe"));
    if (!probe.open(QIODevice::WriteOnly) || probe.write("probe") != 5) return false;
    probe.close();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
      QProcess curl;
      curl.start("curl", {"-s", "--max-time", "1", QString("tftp://127.0.0.1:%1/probe").arg(Port)});
      if (curl.waitForFinished(3000) && curl.readAllStandardOutput() == "probe") return true;
    }
    return false;
  }
  QString Path(const QString &name) const { return Dir.filePath(name); }

  QTemporaryDir Dir;
  int Port;
  QProcess Process;
};

class FtpServer {
public:
  FtpServer() : Port(FreeLoopbackTcpPort()) {
    Process.start("/usr/bin/python3", {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(Port), "-d",
                                       Dir.path(), "-u", "fwuser", "-P", "fwpass"});
  }
  ~FtpServer() {
    Process.terminate();
    Process.waitForFinished(3000);
  }
  bool Ready() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, quint16(Port));
      if (s.waitForConnected(200)) return true;
      QThread::msleep(50);
    }
    return false;
  }
  QTemporaryDir Dir;
  int Port;
  QProcess Process;
};

}  // namespace

TEST(SimTransfer, TftpConfigurationPutAndGet) {
  if (geteuid() != 0) GTEST_SKIP() << "in.tftpd drops privileges at every request and so runs only as root";
  TftpServer tftp;
  ASSERT_TRUE(tftp.Ready());
  SimRunner sim({"--tftp-port", QString::number(tftp.Port)});
  ASSERT_TRUE(sim.Start());
  const QString ssid = R + ".2.1.1.1.1.2";
  ASSERT_EQ(sim.Set({ssid, "s", "saved-in-file"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".4.3.1.1.0", "a", "127.0.0.1", R + ".4.3.1.2.0", "s", "unit.cfg"}).exitCode, 0);
  auto put = sim.Set({R + ".4.3.1.3.0", "i", "2"});
  ASSERT_EQ(put.exitCode, 0) << put.output.toStdString() << sim.Log().toStdString();
  const QByteArray saved = ReadFile(tftp.Path("unit.cfg"));
  EXPECT_TRUE(saved.startsWith("# ZAV-5120AP configuration\n")) << saved.left(100).toStdString();
  EXPECT_TRUE(saved.contains(QString(ssid + " x " + QByteArray("saved-in-file").toHex().toUpper()).toLatin1()));

  // The file comes back: get, then "configsave" loads it.
  ASSERT_EQ(sim.Set({ssid, "s", "changed"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".4.3.1.3.0", "i", "1"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".4.3.1.4.0", "i", "2"}).exitCode, 0);
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"saved-in-file\"");
  EXPECT_EQ(Value(sim.Get(R + ".4.3.1.3.0")), "INTEGER: 3");

  // A file that is no configuration is refused and changes nothing.
  WriteFile(tftp.Path("junk.cfg"), "# ZAV-5120AP configuration\n1.3.6.1.4.1 i 1\n");
  ASSERT_EQ(sim.Set({R + ".4.3.1.2.0", "s", "junk.cfg", R + ".4.3.1.3.0", "i", "1"}).exitCode, 0);
  EXPECT_TRUE(sim.Set({R + ".4.3.1.4.0", "i", "2"}).output.contains("genErr"));
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"saved-in-file\"");
}

TEST(SimTransfer, TftpFirmwareUpdate) {
  if (geteuid() != 0) GTEST_SKIP() << "in.tftpd drops privileges at every request and so runs only as root";
  TftpServer tftp;
  ASSERT_TRUE(tftp.Ready());
  SimRunner sim({"--tftp-port", QString::number(tftp.Port), "--reboot-seconds", "1"});
  ASSERT_TRUE(sim.Start());
  WriteFile(tftp.Path("fw.bin"), QByteArray("ZAV-5120AP firmware 2.0.11\n") + QByteArray(70000, '\x5a'));
  WriteFile(tftp.Path("photo.jpg"), QByteArray("\xff\xd8\xff\xe0 not firmware"));
  struct Case {
    const char *file;
    bool fetched, installed;
    const char *version;
  } cases[] = {
      {"photo.jpg", true, false, "1.2.07"},
      {"missing.bin", false, false, "1.2.07"},
      {"fw.bin", true, true, "2.0.11"},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(sim.Set({R + ".4.3.1.1.0", "a", "127.0.0.1", R + ".4.3.1.2.0", "s", c.file}).exitCode, 0);
    auto get = sim.Set({R + ".4.3.1.3.0", "i", "1"});
    EXPECT_EQ(get.exitCode == 0, c.fetched) << c.file << get.output.toStdString();
    auto install = sim.Set({R + ".4.3.1.4.0", "i", "1"});
    EXPECT_EQ(install.exitCode == 0, c.installed) << c.file << install.output.toStdString();
    EXPECT_EQ(Value(sim.Get(R + ".6.1.1.1.0")), QString("STRING: \"%1\"").arg(c.version)) << c.file;
  }
  EXPECT_EQ(Value(sim.Get(R + ".1.4.0")), "STRING: \"2.0.11\"");
  // A factory reset brings back the settings, not the old firmware.
  ASSERT_EQ(sim.Set({R + ".4.2.2.0", "i", "1"}).exitCode, 0);
  EXPECT_TRUE(sim.WaitSilent(2000));
  ASSERT_TRUE(sim.WaitAnswering(5000));
  EXPECT_EQ(Value(sim.Get(R + ".4.3.1.1.0")), "IpAddress: 0.0.0.0");
  EXPECT_EQ(Value(sim.Get(R + ".6.1.1.1.0")), "STRING: \"2.0.11\"");
}

TEST(SimTransfer, SntpListAndLogFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "in.tftpd drops privileges at every request and so runs only as root";
  TftpServer tftp;
  ASSERT_TRUE(tftp.Ready());
  SimRunner sim({"--tftp-port", QString::number(tftp.Port)});
  ASSERT_TRUE(sim.Start());
  ASSERT_EQ(sim.Set({R + ".4.4.6.1.0", "a", "127.0.0.1", R + ".4.4.6.2.0", "s", "SNTPFile.RD", R + ".4.4.6.3.0", "i", "1"}).exitCode, 0);
  const QList<QByteArray> zones = ReadFile(tftp.Path("SNTPFile.RD")).split('\n');
  ASSERT_GE(zones.size(), 75);
  for (int i = 0; i < 75; ++i) EXPECT_TRUE(zones[i].startsWith('0') || zones[i].startsWith('1')) << i;
  EXPECT_TRUE(zones[3].startsWith('1'));  // Alaska keeps daylight saving
  EXPECT_TRUE(zones[2].startsWith('0'));  // Hawaii does not

  ASSERT_EQ(sim.Set({R + ".3.6.4.1.1.0", "i", "1"}).exitCode, 0);  // a rogue AP scan is logged as a notice
  ASSERT_EQ(sim.Set({R + ".6.5.1.1.0", "a", "127.0.0.1", R + ".6.5.1.2.0", "s", "LogFile.RD", R + ".6.5.1.3.0", "i", "1"}).exitCode, 0);
  const QList<QByteArray> log = ReadFile(tftp.Path("LogFile.RD")).trimmed().split('\n');
  ASSERT_GE(log.size(), 2);
  QSet<QByteArray> types;
  for (const QByteArray &line : log) {
    int tab = line.indexOf('\t');
    EXPECT_GT(tab, 0) << line.toStdString();
    const int open = line.indexOf('[', tab), close = line.indexOf(']', open);
    EXPECT_GT(close, tab) << line.toStdString();
    types.insert(line.mid(open + 1, close - open - 1));
  }
  EXPECT_EQ(types, QSet<QByteArray>({"SYSTEM", "WIRELESS", "NOTICE"}));
  ASSERT_EQ(sim.Set({R + ".6.5.2.6.0", "i", "1"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".6.5.1.3.0", "i", "1"}).exitCode, 0);
  EXPECT_TRUE(ReadFile(tftp.Path("LogFile.RD")).trimmed().isEmpty());
  EXPECT_EQ(Value(sim.Get(R + ".6.5.1.3.0")), "INTEGER: 2");
}

TEST(SimTransfer, OnlyLoopbackPeersAreContacted) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  QElapsedTimer t;
  t.start();
  ASSERT_EQ(sim.Set({R + ".4.3.1.1.0", "a", "192.0.2.10", R + ".4.3.1.2.0", "s", "fw.bin"}).exitCode, 0);
  auto get = sim.Set({R + ".4.3.1.3.0", "i", "1"});
  EXPECT_TRUE(get.output.contains("genErr")) << get.output.toStdString();
  ASSERT_EQ(sim.Set({R + ".4.3.2.1.0", "s", "ftp.example.com", R + ".4.3.2.5.1.0", "s", "fw.bin"}).exitCode, 0);
  EXPECT_TRUE(sim.Set({R + ".4.3.2.5.2.0", "i", "1"}).output.contains("genErr"));
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_TRUE(sim.Log().contains("192.0.2.10 is not allowed")) << sim.Log().toStdString();
  EXPECT_TRUE(sim.Log().contains("ftp.example.com is not allowed"));
}

TEST(SimTransfer, FtpFirmwareAndCertificateWithTheWrittenLogin) {
  FtpServer ftp;
  ASSERT_TRUE(ftp.Ready());
  SimRunner sim({"--ftp-port", QString::number(ftp.Port)});
  ASSERT_TRUE(sim.Start());
  WriteFile(ftp.Dir.filePath("image.bin"), "ZAV-5120AP firmware 3.1.00\nimage");
  WriteFile(ftp.Dir.filePath("ap.crt"), "-----BEGIN CERTIFICATE-----\n");
  WriteFile(ftp.Dir.filePath("ap.key"), "-----BEGIN PRIVATE KEY-----\n");
  const QString host = R + ".4.3.2.1.0", user = R + ".4.3.2.2.0", pass = R + ".4.3.2.3.0";
  struct Case {
    const char *password, *image, *cert, *key;
    bool firmwareOk, certOk;
  } cases[] = {
      {"wrong", "image.bin", "ap.crt", "ap.key", false, false},
      {"fwpass", "image.bin", "ap.crt", "missing.key", true, false},
      {"fwpass", "image.bin", "ap.crt", "ap.key", true, true},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(sim.Set({host, "s", "127.0.0.1", user, "s", "fwuser", pass, "s", c.password, R + ".4.3.2.5.1.0", "s",
                       c.image, R + ".4.3.2.4.1.0", "s", c.cert, R + ".4.3.2.4.2.0", "s", c.key})
                  .exitCode,
              0);
    EXPECT_EQ(sim.Set({R + ".4.3.2.5.2.0", "i", "1"}).exitCode == 0, c.firmwareOk) << c.password;
    EXPECT_EQ(sim.Set({R + ".4.3.2.4.3.0", "i", "1"}).exitCode == 0, c.certOk) << c.key;
  }
  EXPECT_EQ(Value(sim.Get(R + ".6.1.1.1.0")), "STRING: \"3.1.00\"");
}
