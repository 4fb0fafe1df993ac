// Walk benchmark: our request engine (blocking, one definition in an MVT_UMV list) against
// net-snmp's snmpwalk, both walking mib-2 of the same local snmpd in the same run.
// Last line: "walk rows/s: ours X snmpwalk Y ratio Z" (medians).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SnmpdFixture.h"
#include "VxSNMPRequest.h"

namespace {
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// High-water mark of this process's resident memory, as the kernel counts it.
long peakKiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QTemporaryDir dir;
  InitSnmpLibrary(dir.path());

  SnmpdFixture agent;
  QString error;
  if (!agent.Start(&error)) {
    fprintf(stderr, "cannot start snmpd: %s\n", qPrintable(error));
    return 1;
  }
  const QString target = QStringLiteral("%1:%2").arg(agent.Address()).arg(agent.Port());

  const VxSNMPVarDefStatic table[] = {{"1.3.6.1.2.1", "mib-2", octetstr, readonly, nullptr},
                                      {nullptr, nullptr, 0, 0, nullptr}};
  std::vector<double> ours, theirs;
  long rows = 0;
  for (int r = 0; r < runs; ++r) {
    SessionDevice = {agent.Address(), agent.Port()};
    SessionSecurity.Version = 1;
    SessionSecurity.ReadCommunity = QStringLiteral("salven");
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(table, MVT_UMV, 0);
    req.Timeout = 500;
    QElapsedTimer t;
    t.start();
    long n = 0;
    bool ok = true;
    bool first = true;
    while (req.GetStep(first, ok) && ok) {
      ++n;
      first = false;
    }
    const double secs = t.nsecsElapsed() / 1e9;
    if (!ok || n < 100) {
      fprintf(stderr, "our walk failed after %ld rows\n", n);
      return 1;
    }
    rows = n;
    ours.push_back(double(n) / secs);

    QProcess walk;
    walk.setStandardOutputFile(QProcess::nullDevice());
    t.restart();
    walk.start(QStringLiteral("snmpwalk"), {"-v2c", "-c", "salven", "-m", "", "-On", "-t", "5", target, "1.3.6.1.2.1"});
    walk.waitForFinished(120000);
    const double wsecs = t.nsecsElapsed() / 1e9;
    if (walk.exitCode() != 0) {
      fprintf(stderr, "snmpwalk failed: %s\n", walk.readAllStandardError().constData());
      return 1;
    }
    theirs.push_back(double(n) / wsecs);  // snmpwalk prints the same objects
    printf("run %d: %ld rows, ours %.0f rows/s, snmpwalk %.0f rows/s\n", r + 1, n, ours.back(), theirs.back());
  }
  printf("rows per walk: %ld\n", rows);
  printf("peak memory: benchmark process %ld KiB\n", peakKiB());
  const double o = median(ours), w = median(theirs);
  printf("walk rows/s: ours %.0f snmpwalk %.0f ratio %.2f\n", o, w, o / w);
  return 0;
}
