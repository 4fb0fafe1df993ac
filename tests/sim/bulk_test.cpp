// GETBULK against zav-sim, judged by net-snmp's tools: repetitions as asked, answers cut to the
// agent's limit in whole rows, and a client table of hundreds of stations.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include "SimRunner.h"

namespace {

const QString R = RootR();
const QString MacColumn = R + ".6.4.2.1.2", BandColumn = R + ".6.4.2.1.3";

// The identifiers of a tool's ".1.3.6... = value" lines, without the leading dot.
QStringList Names(const SnmpToolResult &r) {
  QStringList names;
  for (const QString &line : r.output.split('\n'))
    if (line.startsWith('.') && line.contains(" = ")) names << line.mid(1, line.indexOf(" = ") - 1);
  return names;
}

SnmpToolResult BulkGet(const SimRunner &sim, int nonRepeaters, int repetitions, const QStringList &oids) {
  return RunSnmpTool(QStringList{"snmpbulkget", "-v2c", "-c", "salven", "-On", QString("-Cn%1").arg(nonRepeaters),
                                 QString("-Cr%1").arg(repetitions), sim.Target()} +
                     oids);
}

}  // namespace

TEST(SimBulk, RepetitionsAsAskedAndTheClientTableAsLargeAsAsked) {
  SimRunner sim({"--clients", "300"});
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();

  // Rows of two columns side by side, as many as asked; a non-repeater once.
  for (int repetitions : {1, 7, 16}) {
    SCOPED_TRACE(repetitions);
    QStringList expected;
    for (int row = 1; row <= repetitions; ++row)
      expected << MacColumn + "." + QString::number(row) << BandColumn + "." + QString::number(row);
    EXPECT_EQ(Names(BulkGet(sim, 0, repetitions, {MacColumn, BandColumn})), expected);
  }
  EXPECT_EQ(Names(BulkGet(sim, 1, 3, {R + ".1.1", MacColumn})),
            QStringList({R + ".1.1.0", MacColumn + ".1", MacColumn + ".2", MacColumn + ".3"}));

  // More than the agent sends in one answer: cut to whole rows, as net-snmp's agent does.
  QStringList six;
  for (int column = 2; column <= 7; ++column) six << R + ".6.4.2.1." + QString::number(column);
  const QStringList cut = Names(BulkGet(sim, 0, 100, six));
  EXPECT_GT(cut.size(), 0);
  EXPECT_LT(cut.size(), 600);
  EXPECT_EQ(cut.size() % 6, 0);
  EXPECT_EQ(cut.last(), R + ".6.4.2.1.7." + QString::number(cut.size() / 6));

  // Three hundred stations with distinct addresses, a third on each band's radio as counted.
  const SnmpToolResult macs = RunSnmpTool({"snmpbulkwalk", "-v2c", "-c", "salven", "-On", sim.Target(), MacColumn});
  EXPECT_EQ(Names(macs).size(), 300);
  EXPECT_TRUE(macs.output.contains(".300 = Hex-STRING: 02 5A 56 C1 01 2C")) << macs.output.right(200).toStdString();
  EXPECT_TRUE(sim.Get(R + ".6.4.3.1.1.1").output.contains("INTEGER: 100"));
  EXPECT_TRUE(sim.Get(R + ".6.4.3.1.1.2").output.contains("INTEGER: 200"));
}
