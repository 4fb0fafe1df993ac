// Walk benchmark. On one local snmpd, in the same run, mib-2 walked by:
//   our get-next walk against net-snmp's snmpwalk,
//   our GETBULK walk against net-snmp's snmpbulkwalk with the max-repetitions ours asked at most,
//   and against snmpbulkwalk asked for the same answer size as ours (the max-repetitions our walk
//   settled on, the median of those it asked), with the exchanges of both as the agent counted them,
//   our GETBULK walk against our get-next walk;
// medians over the runs, and the median of each run's own ratio.
// Then over a slow link: zav-sim answering every request 20 ms late, a 500-row client table walked
// by get-next and by GETBULK (all six columns, as the client page walks it, and its MAC column
// alone), with the exchanges the simulator received and the seconds taken.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SnmpdFixture.h"
#include "StationTables.h"
#include "VxSNMPRequest.h"
#include "ZavSimFixture.h"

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

struct Walked {
  long Rows = 0;
  double Seconds = 0;
  int32_t Repetitions = 0;  // largest max-repetitions asked (GETBULK walks)
  int32_t Settled = 0;      // the median of those asked
  bool Ok = false;
};

// One blocking walk of `table` from the session's device.
Walked walk(const VxSNMPVarDefStatic *table, int32_t keys, bool bulk) {
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(table, MVT_UMV, keys);
  req.Timeout = 500;
  req.UseGetBulk = bulk;
  req.CheckTypes = false;  // mib-2 read as one column holds every kind of object
  Walked w;
  QElapsedTimer t;
  t.start();
  bool ok = true;
  bool first = true;
  while (req.GetStep(first, ok) && ok) {
    ++w.Rows;
    first = false;
  }
  w.Seconds = t.nsecsElapsed() / 1e9;
  w.Repetitions = req.BulkRepetitions();
  w.Settled = req.BulkMedianRepetitions();
  w.Ok = ok;
  return w;
}

// Seconds a net-snmp command-line tool takes to print the walk; negative when it failed.
double tool(const QStringList &args) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer t;
  t.start();
  p.start(args.first(), args.mid(1));
  p.waitForFinished(120000);
  const double secs = t.nsecsElapsed() / 1e9;
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    fprintf(stderr, "%s failed: %s\n", qPrintable(args.first()), p.readAllStandardError().constData());
    return -1;
  }
  return secs;
}

// The agent's count of SNMP messages received (snmpInPkts), read by snmpget; -1 when unreadable.
long inPackets(const QString &target) {
  QProcess p;
  p.start(QStringLiteral("snmpget"), {"-v2c", "-c", "salven", "-m", "", "-Oqv", target, "1.3.6.1.2.1.11.1.0"});
  p.waitForFinished(10000);
  bool ok = false;
  const long n = p.readAllStandardOutput().trimmed().toLong(&ok);
  return ok ? n : -1;
}

// Runs `walk` and returns the exchanges the agent received for it: the difference of two counts
// less the second count's own request.
template <typename Walk>
long exchangesOf(const QString &target, Walk walk) {
  const long before = inPackets(target);
  walk();
  const long after = inPackets(target);
  return before < 0 || after < 0 ? -1 : after - before - 1;
}

int loopback(int runs) {
  SnmpdFixture agent;
  QString error;
  if (!agent.Start(&error)) {
    fprintf(stderr, "cannot start snmpd: %s\n", qPrintable(error));
    return 1;
  }
  const QString target = QStringLiteral("%1:%2").arg(agent.Address()).arg(agent.Port());
  const VxSNMPVarDefStatic mib2[] = {{"1.3.6.1.2.1", "mib-2", octetstr, readonly, nullptr},
                                     {nullptr, nullptr, 0, 0, nullptr}};
  SessionDevice = {agent.Address(), agent.Port()};
  SessionSecurity.Version = 1;
  SessionSecurity.ReadCommunity = QStringLiteral("salven");
  const QStringList common{"-v2c", "-c", "salven", "-m", "", "-On", "-t", "5"};
  std::vector<double> next, bulk, snmpwalk, snmpbulkwalk, sameSize;
  // Ratios of walks run back to back, so that a busy machine slows both sides of each alike.
  std::vector<double> bulkOverTool, bulkOverNext, bulkOverSameSize;
  long rows = 0, oursExchanges = 0, toolExchanges = 0;
  int32_t repetitions = 0, settled = 0;
  for (int r = 0; r < runs; ++r) {
    const Walked n = walk(mib2, 0, false);
    Walked b;
    oursExchanges = exchangesOf(target, [&] { b = walk(mib2, 0, true); });
    // mib-2 of a live host moves between walks (sockets, processes): rates, not counts, compare.
    if (!n.Ok || !b.Ok || n.Rows < 100 || b.Rows < 100) {
      fprintf(stderr, "our walks failed: get-next %ld rows, GETBULK %ld rows\n", n.Rows, b.Rows);
      return 1;
    }
    rows = n.Rows;
    repetitions = b.Repetitions;
    const double w = tool(QStringList{"snmpwalk"} + common + QStringList{target, "1.3.6.1.2.1"});
    const double bw = tool(QStringList{"snmpbulkwalk"} + common +
                           QStringList{QStringLiteral("-Cr%1").arg(repetitions), target, "1.3.6.1.2.1"});
    // The same answer size: snmpbulkwalk asked for as many rows per answer as ours settled on.
    settled = b.Settled;
    double sw = -1;
    toolExchanges = exchangesOf(target, [&] {
      sw = tool(QStringList{"snmpbulkwalk"} + common +
                QStringList{QStringLiteral("-Cr%1").arg(settled), target, "1.3.6.1.2.1"});
    });
    if (w < 0 || bw < 0 || sw < 0) return 1;
    // The tools print the same objects.
    next.push_back(n.Rows / n.Seconds);
    bulk.push_back(b.Rows / b.Seconds);
    snmpwalk.push_back(rows / w);
    snmpbulkwalk.push_back(rows / bw);
    sameSize.push_back(rows / sw);
    bulkOverTool.push_back(bulk.back() / snmpbulkwalk.back());
    bulkOverSameSize.push_back(bulk.back() / sameSize.back());
    bulkOverNext.push_back(bulk.back() / next.back());
    printf(
        "run %d: %ld rows; get-next %.0f rows/s, snmpwalk %.0f rows/s; GETBULK %.0f rows/s in %ld exchanges, "
        "snmpbulkwalk -Cr%d %.0f rows/s, snmpbulkwalk -Cr%d %.0f rows/s in %ld exchanges\n",
        r + 1, rows, next.back(), snmpwalk.back(), bulk.back(), oursExchanges, repetitions, snmpbulkwalk.back(),
        settled, sameSize.back(), toolExchanges);
  }
  printf("rows per walk: %ld\n", rows);
  const double n = median(next), b = median(bulk), w = median(snmpwalk), bw = median(snmpbulkwalk);
  printf("walk rows/s: ours %.0f snmpwalk %.0f ratio %.2f\n", n, w, n / w);
  printf("bulk walk rows/s: ours %.0f snmpbulkwalk %.0f (max-repetitions %d) ratio %.2f, run by run %.2f\n", b, bw,
         repetitions, b / bw, median(bulkOverTool));
  printf(
      "bulk walk rows/s at the same answer size: ours %.0f in %ld exchanges, snmpbulkwalk -Cr%d %.0f in %ld exchanges, "
      "ratio %.2f, run by run %.2f\n",
      b, oursExchanges, settled, median(sameSize), toolExchanges, b / median(sameSize), median(bulkOverSameSize));
  printf("bulk against get-next rows/s: %.0f against %.0f ratio %.2f, run by run %.2f\n", b, n, b / n,
         median(bulkOverNext));
  return 0;
}

// The client table over a slow link: exchanges as the simulator counted them, and seconds.
int slowLink() {
  constexpr int kRows = 500;
  ZavSimFixture sim({"--delay-ms", "20", "--clients", QString::number(kRows)});
  if (!sim.Start()) {
    fprintf(stderr, "cannot start zav-sim: %s\n", qPrintable(sim.Log()));
    return 1;
  }
  SessionDevice = {QStringLiteral("127.0.0.1"), uint16_t(sim.Port())};
  SessionSecurity.Version = 1;
  SessionSecurity.ReadCommunity = sim.ReadCommunity;
  const VxSNMPVarDefStatic macs[] = {kClientStations[0], kClientStations[2], {nullptr, nullptr, 0, 0, nullptr}};
  struct Table {
    const char *Name;
    const VxSNMPVarDefStatic *Defs;
  } tables[] = {{"client table, 6 columns", kClientStations}, {"client MAC column", macs}};
  for (const Table &t : tables) {
    long exchanges[2] = {};
    Walked walked[2];
    for (int bulk = 0; bulk < 2; ++bulk) {
      sim.ClearTrace();
      walked[bulk] = walk(t.Defs, 1, bulk == 1);
      exchanges[bulk] = sim.Trace().size();
      if (!walked[bulk].Ok || walked[bulk].Rows != kRows) {
        fprintf(stderr, "%s: walk failed after %ld rows\n", t.Name, walked[bulk].Rows);
        return 1;
      }
    }
    printf(
        "%d rows at 20 ms, %s: get-next %ld exchanges %.2f s; GETBULK %ld exchanges %.2f s; %.1fx fewer exchanges, "
        "%.1fx faster\n",
        kRows, t.Name, exchanges[0], walked[0].Seconds, exchanges[1], walked[1].Seconds,
        double(exchanges[0]) / double(exchanges[1]), walked[0].Seconds / walked[1].Seconds);
  }
  return 0;
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QTemporaryDir dir;
  InitSnmpLibrary(dir.path());
  if (const int failed = loopback(runs)) return failed;
  if (const int failed = slowLink()) return failed;
  printf("peak memory: benchmark process %ld KiB\n", peakKiB());
  return 0;
}
