// Start-up benchmark: time from process start to the first "Ready. " of the module against a local
// zav-sim, and to the first event-loop turn of a bare Qt program with a window of the same size.
// "startup ms: module X bare-qt Y ratio Z" (medians), peak memory of all three, and last the
// yardstick of the goals, the bare window with one text line: both ratios of the module to it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

long peakKiB(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Runs a program until it prints "ready"; returns the milliseconds it took, and its peak memory.
double timeToReady(const QString &program, const QStringList &args, long &peak) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer t;
  t.start();
  p.start(program, args);
  double ms = -1;
  while (t.elapsed() < 30000) {
    if (!p.waitForReadyRead(50) && p.state() == QProcess::NotRunning) break;
    if (p.readAllStandardOutput().contains("ready")) {
      ms = t.nsecsElapsed() / 1e6;
      break;
    }
  }
  peak = peakKiB(p.processId());
  p.kill();
  p.waitForFinished(3000);
  return ms;
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  const QString dir = QCoreApplication::applicationDirPath();
  QTemporaryDir demo;
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  const quint16 port = probe.localPort();
  probe.close();
  QFile settings(demo.filePath("settings.ini"));
  settings.open(QIODevice::WriteOnly);
  settings.write(QStringLiteral("[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=%1/\n").arg(demo.path()).toUtf8());
  settings.close();
  QFile cfg(demo.filePath("127.0.0.1.cfg"));
  cfg.open(QIODevice::WriteOnly);
  cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=1\nSecurityModel=1\nSecurityLevel=0\n"
                           "AuthProtocol=0\nPrivProtocol=0\n").arg(port).toUtf8());
  cfg.close();
  qputenv("ZAV_SETTINGS_FILE", demo.filePath("settings.ini").toUtf8());
  qputenv("XDG_RUNTIME_DIR", demo.path().toUtf8());
  qputenv("XDG_DATA_HOME", demo.filePath("data").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QProcess sim;
  sim.setStandardErrorFile(demo.filePath("sim.log"));
  sim.start(dir + "/zav-sim", {"--listen", QStringLiteral("127.0.0.1:%1").arg(port)});
  if (!sim.waitForStarted(5000)) {
    fprintf(stderr, "cannot start zav-sim\n");
    return 1;
  }
  QProcess check;
  for (int i = 0; i < 100; ++i) {
    check.start("snmpget", {"-v2c", "-c", "salven", "-t", "0.2", "-r", "0", QStringLiteral("127.0.0.1:%1").arg(port), "1.3.6.1.2.1.1.1.0"});
    check.waitForFinished(3000);
    if (check.exitCode() == 0) break;
  }

  std::vector<double> module, bare, bareText;
  long modulePeak = 0, barePeak = 0, bareTextPeak = 0;
  for (int r = 0; r < runs; ++r) {
    long peak = 0;
    const double m = timeToReady(dir + "/startup_module", {"/I127.0.0.1", "/v1"}, peak);
    modulePeak = std::max(modulePeak, peak);
    const double b = timeToReady(dir + "/startup_bare", {}, peak);
    barePeak = std::max(barePeak, peak);
    bareText.push_back(timeToReady(dir + "/startup_bare", {"--text"}, peak));
    bareTextPeak = std::max(bareTextPeak, peak);
    if (m < 0 || b < 0) {
      fprintf(stderr, "run %d: a program never became ready (module %.1f, bare %.1f)\n", r + 1, m, b);
      return 1;
    }
    module.push_back(m);
    bare.push_back(b);
    printf("run %d: module %.1f ms, bare-qt %.1f ms, bare-qt with one label %.1f ms\n", r + 1, m, b, bareText.back());
  }
  sim.kill();
  sim.waitForFinished(3000);
  printf("peak memory: module %ld KiB, bare-qt %ld KiB (ratio %.2f), bare-qt with one label %ld KiB (ratio %.2f)\n",
         modulePeak, barePeak, double(modulePeak) / barePeak, bareTextPeak, double(modulePeak) / bareTextPeak);
  const double m = median(module), b = median(bare), t = median(bareText);
  printf("bare-qt with one label: %.1f ms (ratio of the module to it %.2f)\n", t, m / t);
  printf("startup ms: module %.1f bare-qt %.1f ratio %.2f\n", m, b, m / b);
  printf(
      "against the bare window with one text line: start-up %.2fx (%.1f ms / %.1f ms), peak memory %.2fx "
      "(%ld KiB / %ld KiB)\n",
      m / t, m, t, double(modulePeak) / bareTextPeak, modulePeak, bareTextPeak);
  return 0;
}
