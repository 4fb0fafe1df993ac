// Foreign TFTP clients (curl and tftp-hpa) against the server class and against zav-tftpd, on
// loopback: files of 0, 512, 1024 bytes and 40 MiB arrive byte for byte in both directions, and
// names outside the served folder are refused.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tftp_support.h"

using namespace tftptest;

namespace {

enum Client { Curl, Hpa };
enum Direction { Get, Put };

struct Case {
  Client client;
  Direction direction;
  const char *file;
  int blksize;  // 0: the client's default (curl asks for 512, tftp-hpa asks for nothing)
};

const char *const kFiles[] = {"empty.bin", "b512.bin", "b1024.bin", "big.bin"};
const qint64 kSizes[] = {0, 512, 1024, 40 * 1024 * 1024};

QByteArray sha256(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(&f);
  return h.result().toHex();
}

struct ClientRun {
  int exitCode = -1;
  QByteArray output;
};

ClientRun run(const QString &program, const QStringList &args, int ms = 60000) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  QSignalSpy finished(&p, &QProcess::finished);
  p.start(program, args);
  ClientRun r;
  if (!p.waitForStarted(5000)) return r;
  // The server under test runs in this thread: wait in a real event loop, since a polling wait
  // would add its sleep to every lock-step round trip.
  EXPECT_TRUE(p.state() == QProcess::NotRunning || finished.wait(ms)) << program.toStdString();
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(2000);
  }
  r.output = p.readAll();
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

QString remoteUrl(quint16 port, const QString &name) {
  return QStringLiteral("tftp://127.0.0.1:%1/%2").arg(port).arg(name);
}

// One transfer with a foreign client; returns the client's result.
ClientRun transfer(const Case &c, quint16 port, const QString &local, const QString &remote) {
  if (c.client == Curl) {
    QStringList args{"-sS", "--max-time", "60", "--path-as-is"};
    if (c.blksize) args << "--tftp-blksize" << QString::number(c.blksize);
    if (c.direction == Get) args << "-o" << local << remoteUrl(port, remote);
    else args << "-T" << local << remoteUrl(port, remote);
    return run("curl", args);
  }
  return run("tftp", {"-m", "binary", "127.0.0.1", QString::number(port), "-c", c.direction == Get ? "get" : "put",
                      c.direction == Get ? remote : local, c.direction == Get ? local : remote});
}

class TftpClients : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    src_ = new QTemporaryDir;
    for (int i = 0; i < 4; ++i) {
      QFile f(src_->path() + "/" + kFiles[i]);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(pattern(kSizes[i], uint32_t(i + 7)));
    }
  }
  static void TearDownTestSuite() {
    delete src_;
    src_ = nullptr;
  }
  void SetUp() override {
    for (const char *tool : {"curl", "tftp"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " missing: run scripts/deps.sh";
  }
  static QString source(const char *file) { return src_->path() + "/" + file; }

  // Puts the sources into the served folder, runs every case and compares checksums.
  // Downloads land in a folder of their own, uploads under a new name in the served folder.
  void runCases(const std::vector<Case> &cases, quint16 port, const QString &served,
                const std::function<void(const Case &)> &afterEach = {}) {
    for (const char *file : kFiles) {
      QFile::remove(served + "/" + file);
      ASSERT_TRUE(QFile::copy(source(file), served + "/" + file));
    }
    QTemporaryDir out;
    int n = 0;
    for (const Case &c : cases) {
      const QString tag = QStringLiteral("%1 %2 %3 blksize %4")
                              .arg(c.client == Curl ? "curl" : "tftp-hpa", c.direction == Get ? "get" : "put", c.file)
                              .arg(c.blksize);
      SCOPED_TRACE(tag.toStdString());
      const QString copy = QStringLiteral("copy%1.bin").arg(n++);
      const QString local = c.direction == Get ? out.path() + "/" + copy : source(c.file);
      const QString remote = c.direction == Get ? QString(c.file) : copy;
      const ClientRun r = transfer(c, port, local, remote);
      const QString result = c.direction == Get ? local : served + "/" + remote;
      EXPECT_EQ(sha256(result), sha256(source(c.file))) << r.output.constData();
      EXPECT_EQ(r.exitCode, 0) << r.output.constData();
      if (afterEach) afterEach(c);
    }
  }

  // Foreign clients asking for names outside the folder (root + "/serve") get nothing and write nothing.
  void refuseTraversal(quint16 port, const QString &root) {
    QFile outside(root + "/outside.bin");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("secret");
    outside.close();
    QTemporaryDir out;
    const ClientRun curlGet = transfer({Curl, Get, "", 0}, port, out.path() + "/got", "../outside.bin");
    EXPECT_NE(curlGet.exitCode, 0);
    EXPECT_NE(sha256(out.path() + "/got"), sha256(outside.fileName()));
    transfer({Hpa, Put, "", 0}, port, source("b512.bin"), "../outside.bin");
    transfer({Curl, Put, "", 0}, port, source("b512.bin"), "../../outside2.bin");
    EXPECT_EQ(readAll(outside.fileName()), QByteArray("secret"));
    EXPECT_FALSE(QFile::exists(root + "/../outside2.bin"));
    // Nor through links in the served folder that lead out of it.
    const QString served = root + "/serve";
    ASSERT_TRUE(QFile::link(outside.fileName(), served + "/leak.bin"));
    ASSERT_TRUE(QFile::link(root, served + "/up"));
    const ClientRun linkGet = transfer({Hpa, Get, "", 0}, port, out.path() + "/leak", "leak.bin");
    EXPECT_NE(sha256(out.path() + "/leak"), sha256(outside.fileName())) << linkGet.output.constData();
    transfer({Curl, Put, "", 0}, port, source("b512.bin"), "leak.bin");
    transfer({Hpa, Put, "", 0}, port, source("b512.bin"), "up/outside3.bin");
    EXPECT_EQ(readAll(outside.fileName()), QByteArray("secret"));
    EXPECT_FALSE(QFile::exists(root + "/outside3.bin"));
    QFile::remove(served + "/leak.bin");
    QFile::remove(served + "/up");
  }

  static QTemporaryDir *src_;
};

QTemporaryDir *TftpClients::src_ = nullptr;

TEST_F(TftpClients, ServerClassServesEverySizeBothWays) {
  ServerFixture f;
  std::vector<Case> cases;
  for (int i = 0; i < 3; ++i) {
    for (Direction d : {Get, Put}) {
      cases.push_back({Curl, d, kFiles[i], 0});
      cases.push_back({Curl, d, kFiles[i], 1024});
      cases.push_back({Hpa, d, kFiles[i], 0});
    }
  }
  // 40 MiB: curl with its largest block; tftp-hpa has no options, so its 512-byte lock-step
  // runs past block 65535 in both directions.
  cases.push_back({Curl, Get, "big.bin", 65464});
  cases.push_back({Curl, Put, "big.bin", 65464});
  cases.push_back({Hpa, Get, "big.bin", 0});
  cases.push_back({Hpa, Put, "big.bin", 0});
  runCases(cases, f.port(), f.dir, [&](const Case &) {
    // Each transfer is one session that ended with success.
    ASSERT_FALSE(f.codes.empty());
    const int session = f.codes.rbegin()->first;
    EXPECT_TRUE(f.waitEnd(session));
    EXPECT_EQ(f.endCode(session), TFTP_SUCCESS);
  });
  EXPECT_EQ(int(f.codes.size()), int(cases.size()));
  refuseTraversal(f.port(), f.root);
  EXPECT_EQ(f.endCode(f.codes.rbegin()->first), TFTP_ACCESS_VIOLATION);
}

TEST_F(TftpClients, ZavTftpdServesAFolder) {
  QTemporaryDir root;
  const QString served = root.path() + "/serve";
  ASSERT_TRUE(QDir().mkpath(served));
  QProcess daemon;
  daemon.setProcessChannelMode(QProcess::MergedChannels);
  daemon.start(QStringLiteral(ZAV_BUILD_DIR "/zav-tftpd"), {served, "--port", "0", "--listen", "127.0.0.1"});
  ASSERT_TRUE(daemon.waitForStarted(5000));
  // The first line naming the port; the platform may print warnings before it.
  QByteArray banner;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        while (daemon.canReadLine()) {
          const QByteArray line = daemon.readLine().trimmed();
          if (line.startsWith("zav-tftpd: serving")) banner = line;
        }
        return !banner.isEmpty() || daemon.state() != QProcess::Running;
      },
      5000));
  const quint16 port = quint16(banner.mid(banner.lastIndexOf(':') + 1).toUInt());
  ASSERT_NE(port, 0) << banner.constData();

  runCases({{Curl, Get, "empty.bin", 0},
            {Curl, Get, "b512.bin", 0},
            {Hpa, Get, "b1024.bin", 0},
            {Curl, Get, "big.bin", 65464},
            {Hpa, Put, "empty.bin", 0},
            {Curl, Put, "b1024.bin", 1024},
            {Curl, Put, "big.bin", 8192}},
           port, served);
  refuseTraversal(port, root.path());

  daemon.terminate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.state() == QProcess::NotRunning; }, 5000));
  EXPECT_EQ(daemon.exitStatus(), QProcess::NormalExit);
  const QByteArray log = daemon.readAll();
  EXPECT_EQ(log.count("3 (VxTFTP) Success to transfer file."), 7) << log.constData();
  EXPECT_TRUE(log.contains("-1103 (VxTFTP) Access violation!")) << log.constData();
}

// Stop keeps serving the transfer in progress until it ends, then no request is answered.
TEST_F(TftpClients, StopLetsTheRunningTransferFinish) {
  ServerFixture f;
  QFile::copy(source("big.bin"), f.path("big.bin"));
  QTemporaryDir out;
  QProcess curl;
  curl.start("curl", {"-sS", "-o", out.path() + "/big.bin", remoteUrl(f.port(), "big.bin")});
  ASSERT_TRUE(curl.waitForStarted(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.codes.empty(); }, 5000));
  f.server->Stop();
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_TRUE(curl.state() == QProcess::NotRunning || curl.waitForFinished(5000));
  EXPECT_EQ(curl.exitCode(), 0) << curl.readAll().constData();
  EXPECT_EQ(sha256(out.path() + "/big.bin"), sha256(source("big.bin")));
  EXPECT_FALSE(f.server->IsListening());
  Peer p;
  p.send(request(1, "big.bin"), f.port());
  EXPECT_TRUE(p.silentFor(200));
}

}  // namespace
