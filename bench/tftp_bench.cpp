// TFTP benchmark: curl downloads the same 32 MiB file on loopback from zav-tftpd and, when it is
// installed, from tftpd-hpa's in.tftpd, both started here on free ports; plain 512-byte blocks and
// the largest block both accept. Usage: tftp_bench [RUNS]
// Last two lines: "tftp MB/s 512: ours X hpa Y ratio Z" and "tftp MB/s big: ..." (medians).
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kSize = 32 * 1024 * 1024;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

quint16 freePort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0);
  return s.localPort();
}

// MB/s of one curl download, 0 when it failed or the copy differs.
double download(quint16 port, int blksize, const QString &out, const QByteArray &expected) {
  QStringList args{"-sS", "--max-time", "120"};
  if (blksize) args << "--tftp-blksize" << QString::number(blksize);
  args << "-o" << out << QStringLiteral("tftp://127.0.0.1:%1/image.bin").arg(port);
  QElapsedTimer t;
  t.start();
  const int rc = QProcess::execute("curl", args);
  const double s = t.nsecsElapsed() / 1e9;
  QFile f(out);
  if (rc != 0 || !f.open(QIODevice::ReadOnly)) return 0;
  if (QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) != expected) return 0;
  return kSize / 1e6 / s;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
  QTemporaryDir dir;
  QByteArray content(kSize, Qt::Uninitialized);
  uint32_t x = 12345;
  for (qint64 i = 0; i < kSize; ++i) {
    x = x * 1664525u + 1013904223u;
    content[i] = char(x >> 24);
  }
  {
    QFile f(dir.path() + "/image.bin");
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != kSize) return 1;
  }
  const QByteArray expected = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
  content.clear();

  const quint16 ours = freePort();
  QProcess zav;
  // Before start(): the status lines go nowhere instead of into a pipe nobody reads.
  zav.setStandardOutputFile(QProcess::nullDevice());
  zav.start(QStringLiteral(ZAV_BUILD_DIR "/zav-tftpd"),
            {dir.path(), "--port", QString::number(ours), "--listen", "127.0.0.1"});
  if (!zav.waitForStarted(5000)) return 1;

  QProcess hpa;
  quint16 hpaPort = 0;
  const QString hpaPath = QStandardPaths::findExecutable("in.tftpd", {"/usr/sbin", "/sbin"});
  if (!hpaPath.isEmpty()) {
    hpaPort = freePort();
    const passwd *pw = getpwuid(geteuid());
    hpa.start(hpaPath, {"-L", "-s", dir.path(), "-u", pw ? pw->pw_name : "root", "-a",
                        QStringLiteral("127.0.0.1:%1").arg(hpaPort)});
    if (!hpa.waitForStarted(5000)) hpaPort = 0;
  }
  QThread::msleep(300);  // both servers bind before the first request

  struct Row {
    const char *name;
    int blksize;
    int runs;
  };
  // A big-block download takes under 0.1 s, so curl's own start-up and the machine's noise weigh
  // heavily: three times the runs for its median, the same for both servers.
  const Row rows[] = {{"512", 0, runs}, {"big", 65464, 3 * runs}};
  const QString out = dir.path() + "/copy.bin";
  QStringList lines;
  for (const Row &r : rows) {
    std::vector<double> a, b;
    for (int i = 0; i < r.runs; ++i) {
      a.push_back(download(ours, r.blksize, out, expected));
      if (hpaPort) b.push_back(download(hpaPort, r.blksize, out, expected));
    }
    const double ma = median(a), mb = hpaPort ? median(b) : 0;
    std::printf("%s: ours %.1f MB/s (runs %zu)\n", r.name, ma, a.size());
    lines << QStringLiteral("tftp MB/s %1: ours %2 hpa %3 ratio %4")
                 .arg(r.name)
                 .arg(ma, 0, 'f', 1)
                 .arg(hpaPort ? QString::number(mb, 'f', 1) : QStringLiteral("n/a"))
                 .arg(mb > 0 ? QString::number(ma / mb, 'f', 2) : QStringLiteral("n/a"));
  }
  zav.terminate();
  zav.waitForFinished(3000);
  if (hpaPort) {
    hpa.terminate();
    hpa.waitForFinished(3000);
  }
  for (const QString &l : lines) std::printf("%s\n", qPrintable(l));
  return 0;
}
