// What a transfer's progress bar shows, fed by the module's TFTP server while real clients (curl)
// read and write files, and while a peer gives up half-way.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include "VxTFTPServer.h"
#include "shared/TransferProgress.h"

namespace {

QByteArray u16(uint16_t v) { return QByteArray(1, char(v >> 8)) + char(v & 0xff); }

struct Served {
  QTemporaryDir Dir;
  VxTFTPServer Server{nullptr, 0, VxIpAddress::LocalHost()};
  TransferProgress Progress;
  int HighestBeforeTheEnd = 0;  // the bar's highest value before the server's last word
  int Updates = 0;

  Served() {
    Server.SetLimits(30, 3);  // 300 ms: a peer that gives up fails the transfer quickly
    Server.SetOnStatus([this](const VxTFTPMsg &m, bool &) {
      if (!Progress.Update(m)) return;
      ++Updates;
      if (m.code == TFTP_TRANSFERRING) HighestBeforeTheEnd = std::max(HighestBeforeTheEnd, Progress.Permille());
    });
    Server.Start(Dir.path());
  }
  QString Url(const char *name) const { return QStringLiteral("tftp://127.0.0.1:%1/%2").arg(Server.Port()).arg(name); }
};

bool runClient(const QStringList &args) {
  QProcess curl;
  curl.start("curl", args);
  // The server answers from this thread's loop: wait by running it.
  return QTest::qWaitFor([&] { return curl.state() == QProcess::NotRunning; }, 20000) && curl.exitCode() == 0;
}

}  // namespace

TEST(TransferProgress, BytesOfTheSizeForReadsBytesAndRateForWritesFullOnlyOnSuccess) {
  const QByteArray file(5000, 'x');
  struct Row {
    const char *what;
    int32_t operation;
    QStringList curlArgs;  // %1 the served folder's URL of the file, %2 a local file
    const char *text;      // a pattern of the bar's text at the end
  };
  const Row rows[] = {
      {"the device reads", TFTP_READ, {"-sS", "-o", "%2", "%1"}, "^image\\.tfp: 5000 of 5000 bytes \\(100 %\\), done$"},
      {"the device writes and says the size",
       TFTP_WRITE,
       {"-sS", "-T", "%2", "%1"},
       "^image\\.tfp: 5000 of 5000 bytes \\(100 %\\), [0-9]+\\.[0-9] KiB/s, done$"},
      {"the device writes without the size",
       TFTP_WRITE,
       {"-sS", "--tftp-no-options", "-T", "%2", "%1"},
       "^image\\.tfp: 5000 bytes, [0-9]+\\.[0-9] KiB/s, done$"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    Served s;
    QFile f(s.Dir.filePath(r.operation == TFTP_READ ? "image.tfp" : "local.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    s.Progress.Begin("image.tfp", r.operation);
    QStringList args;
    for (const QString &a : r.curlArgs)
      args << QString(a)
                  .replace("%1", s.Url("image.tfp"))
                  .replace("%2", s.Dir.filePath(r.operation == TFTP_READ ? "got.bin" : "local.bin"));
    ASSERT_TRUE(runClient(args));
    QProgressBar bar;
    s.Progress.ShowIn(&bar);
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_TRUE(QRegularExpression(r.text).match(s.Progress.Text()).hasMatch()) << s.Progress.Text().toStdString();
    EXPECT_TRUE(bar.text().contains(s.Progress.Text().left(10))) << bar.text().toStdString();
    EXPECT_LT(s.HighestBeforeTheEnd, 1000) << "full only on the server's success";
    EXPECT_GT(s.Updates, 3);
  }
}

TEST(TransferProgress, AFailedTransferSaysSoAndOtherTransfersAreNotCounted) {
  Served s;
  s.Progress.Begin("backup.dcf", TFTP_WRITE);
  // Another file, read by someone else meanwhile: not this bar's transfer.
  QFile other(s.Dir.filePath("other.bin"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write(QByteArray(700, 'o'));
  other.close();
  ASSERT_TRUE(runClient({"-sS", "-o", s.Dir.filePath("got.bin"), s.Url("other.bin")}));
  EXPECT_EQ(s.Updates, 0);
  EXPECT_EQ(s.Progress.Text(), "backup.dcf: waiting for the device");

  // The device announces 2048 bytes, sends one block and is heard of no more.
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
  peer.writeDatagram(u16(2) + "backup.dcf" + '\0' + "octet" + '\0' + "tsize" + '\0' + "2048" + '\0',
                     QHostAddress::LocalHost, s.Server.Port());
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, 3000));
  quint16 sessionPort = 0;
  QByteArray oack(100, 0);
  peer.readDatagram(oack.data(), oack.size(), nullptr, &sessionPort);
  peer.writeDatagram(u16(3) + u16(1) + QByteArray(512, 'd'), QHostAddress::LocalHost, sessionPort);
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.Progress.Text().contains("failed"); }, 5000))
      << s.Progress.Text().toStdString();

  EXPECT_TRUE(s.Progress.Text().startsWith("backup.dcf: failed after 512 of 2048 bytes"))
      << s.Progress.Text().toStdString();
  EXPECT_TRUE(s.Progress.Text().endsWith(": (VxTFTP) Timeout!")) << s.Progress.Text().toStdString();
  QProgressBar bar;
  s.Progress.ShowIn(&bar);
  EXPECT_EQ(bar.value(), 250) << "where it stopped, never full";
}
