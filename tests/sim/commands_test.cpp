// The device-side effects of the command objects.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QRegularExpression>
#include "SimRunner.h"

namespace {

const QString R = RootR();

QString Value(const SnmpToolResult &r) {
  int eq = r.output.indexOf(" = ");
  return eq < 0 ? r.output : r.output.mid(eq + 3).trimmed();
}

int Rows(SimRunner &sim, const QString &column) {
  return int(sim.Walk(column).output.count(QRegularExpression("^\\.", QRegularExpression::MultilineOption)));
}

}  // namespace

// Save and Activate keeps the running settings and restarts; Discard returns to what was last activated;
// Restart drops what was never activated; Reset brings back factory settings. Each restart is silence then answers.
TEST(SimCommands, ActivateDiscardRestartReset) {
  SimRunner sim({"--reboot-seconds", "1"});
  ASSERT_TRUE(sim.Start());
  const QString ssid = R + ".2.1.1.1.1.1";

  ASSERT_EQ(sim.Set({ssid, "s", "discarded"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".5.2.0", "i", "1"}).exitCode, 0);
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"zav5120-11a\"");
  EXPECT_EQ(Value(sim.Get(R + ".5.2.0")), "INTEGER: 0");

  ASSERT_EQ(sim.Set({ssid, "s", "activated"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".5.1.0", "i", "1"}).exitCode, 0);  // answered before the restart
  EXPECT_TRUE(sim.WaitSilent(2000));
  EXPECT_TRUE(sim.WaitAnswering(5000));
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"activated\"");
  ASSERT_EQ(sim.Set({ssid, "s", "unsaved"}).exitCode, 0);
  EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.1.1")), "STRING: \"unsaved\"");
  ASSERT_EQ(sim.Set({R + ".5.2.0", "i", "1"}).exitCode, 0);
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"activated\"");

  ASSERT_EQ(sim.Set({ssid, "s", "lost-on-restart"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".4.2.1.0", "i", "1"}).exitCode, 0);
  EXPECT_TRUE(sim.WaitSilent(2000));
  EXPECT_TRUE(sim.WaitAnswering(5000));
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"activated\"");
  EXPECT_EQ(Value(sim.Get(R + ".4.2.1.0")), "INTEGER: 2");

  ASSERT_EQ(sim.Set({R + ".4.2.2.0", "i", "1"}).exitCode, 0);
  EXPECT_TRUE(sim.WaitSilent(2000));
  EXPECT_TRUE(sim.WaitAnswering(5000));
  EXPECT_EQ(Value(sim.Get(ssid)), "STRING: \"zav5120-11a\"");
}

TEST(SimCommands, RebootSilenceLastsTheGivenSeconds) {
  SimRunner sim({"--reboot-seconds", "2"});
  ASSERT_TRUE(sim.Start());
  ASSERT_EQ(sim.Set({R + ".4.3.1.4.0", "i", "3"}).exitCode, 0);  // the upgrade command's reboot
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(sim.WaitSilent(1000));
  EXPECT_TRUE(sim.WaitAnswering(6000));
  EXPECT_GE(t.elapsed(), 1500);
  EXPECT_TRUE(Value(sim.Get(R + ".1.3.0")).startsWith("STRING: \"0 day(s) 00:00:0"));  // uptime starts again
}

TEST(SimCommands, TriggersRefillTheirTables) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  // Rogue AP results and the known list: add result 2, delete it from the list, delete result 1.
  const QString result = R + ".3.6.4.1.4.1.5", known = R + ".3.6.4.2.2.1.5";
  ASSERT_EQ(Rows(sim, result), 3);
  ASSERT_EQ(Rows(sim, known), 1);
  ASSERT_EQ(sim.Set({R + ".3.6.4.1.2.0", "i", "2"}).exitCode, 0);
  EXPECT_EQ(Rows(sim, known), 2);
  EXPECT_EQ(Value(sim.Get(known + ".2")), Value(sim.Get(result + ".2")));
  ASSERT_EQ(sim.Set({R + ".3.6.4.1.2.0", "i", "2"}).exitCode, 0);  // already known: not twice
  EXPECT_EQ(Rows(sim, known), 2);
  ASSERT_EQ(sim.Set({R + ".3.6.4.2.1.0", "i", "2"}).exitCode, 0);
  EXPECT_EQ(Rows(sim, known), 1);
  ASSERT_EQ(sim.Set({R + ".3.6.4.1.3.0", "i", "1"}).exitCode, 0);
  EXPECT_EQ(Rows(sim, result), 2);
  ASSERT_EQ(sim.Set({R + ".3.6.4.1.1.0", "i", "1"}).exitCode, 0);  // detect again
  EXPECT_EQ(Rows(sim, result), 3);

  // Static pool entry deleted by its MAC: the row stays, free.
  EXPECT_EQ(Value(sim.Get(R + ".3.7.3.1.1.1.1")), "IpAddress: 127.0.1.20");
  ASSERT_EQ(sim.Set({R + ".3.7.3.2.0", "x", "025A5600AA01"}).exitCode, 0);
  EXPECT_EQ(Value(sim.Get(R + ".3.7.3.1.1.1.1")), "IpAddress: 0.0.0.0");
  EXPECT_EQ(Value(sim.Get(R + ".3.7.3.1.1.2.1")), "Hex-STRING: 00 00 00 00 00 00");

  // Data rates back to their defaults for one radio only.
  ASSERT_EQ(sim.Set({R + ".3.5.2.1.13.1", "i", "0", R + ".3.5.2.1.13.2", "i", "0"}).exitCode, 0);
  ASSERT_EQ(sim.Set({R + ".3.5.1.1.3.1", "i", "1"}).exitCode, 0);
  EXPECT_EQ(Value(sim.Get(R + ".3.5.2.1.13.1")), "INTEGER: 1");
  EXPECT_EQ(Value(sim.Get(R + ".3.5.2.1.13.2")), "INTEGER: 0");

  // Collection commands: the client, WDS and survey tables are there after the trigger, counts match.
  struct Trigger {
    QString command, table;
    int rows;
  } triggers[] = {
      {R + ".6.4.1.1.1.1", R + ".6.4.2.1.2", 3},
      {R + ".6.7.1.1.1.2", R + ".6.7.2.1.3", 2},
      {R + ".6.3.2.1.1.1", R + ".6.3.3.1.3", 2},
      {R + ".2.1.7.1.1.1.1", R + ".2.1.7.2.1.5.1", 3},
      {R + ".2.1.7.1.1.1.2", R + ".2.1.7.2.1.5.2", 3},
  };
  for (const auto &t : triggers) {
    ASSERT_EQ(sim.Set({t.command, "i", "1"}).exitCode, 0) << t.command.toStdString();
    EXPECT_EQ(Rows(sim, t.table), t.rows) << t.table.toStdString();
  }
  EXPECT_EQ(Value(sim.Get(R + ".6.4.3.1.1.1")), "INTEGER: 1");
  EXPECT_EQ(Value(sim.Get(R + ".6.4.3.1.1.2")), "INTEGER: 2");
}

TEST(SimCommands, CountersGrowAndStatusFollowsSettings) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  const QString frames = R + ".6.2.2.1.1.1.7.2";
  const long first = Value(sim.Get(frames)).section(' ', 1).toLong();
  QElapsedTimer t;
  t.start();
  long later = first;
  while (later == first && t.elapsed() < 4000) later = Value(sim.Get(frames)).section(' ', 1).toLong();
  EXPECT_GT(later, first);
  ASSERT_EQ(sim.Set({R + ".2.1.1.1.1.2", "s", "shown-ssid", R + ".3.1.1.11.2", "i", "0"}).exitCode, 0);
  t.restart();
  while (!sim.Get(R + ".6.1.2.1.1.2").output.contains("shown-ssid") && t.elapsed() < 3000) {
  }
  EXPECT_EQ(Value(sim.Get(R + ".6.1.2.1.1.2")), "STRING: \"shown-ssid\"");
  EXPECT_EQ(Value(sim.Get(R + ".6.6.0")), "INTEGER: 69");  // power, LAN, 11a on; 11g off
}

// --counters-from starts the counters just below 2^31; they wrap to small values and stay INTEGERs.
TEST(SimCommands, CountersStartWhereToldAndWrapAt2To31) {
  SimRunner sim({"--counters-from", "2147470000"});
  ASSERT_TRUE(sim.Start());
  const QString bytes = R + ".6.2.2.1.1.1.19.2";  // grows by 2 x 2114 a second
  QList<long long> seen;
  QElapsedTimer t;
  t.start();
  while ((seen.isEmpty() || seen.last() >= 2147470000LL) && t.elapsed() < 8000)
    seen << Value(sim.Get(bytes)).section(' ', 1).toLongLong();
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_GE(seen.first(), 2147470000LL) << "read before the wrap";
  EXPECT_LT(seen.last(), 20000LL) << "wrapped to a small value";
  for (long long v : seen) EXPECT_TRUE(v >= 0 && v < 2147483648LL) << v;
}

// One setting seen through two objects follows whichever was written: the primary SSID's multi-SSID entry and the
// radio objects, the radio and performance channels.
TEST(SimCommands, LinkedObjectsFollowEachOther) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  struct Case {
    QString written, type, value, follower, shown;
  } cases[] = {
      {R + ".2.1.1.1.1.2", "s", "primary-g", R + ".3.4.3.1.3.2.1", "STRING: \"primary-g\""},
      {R + ".3.4.3.1.4.1.1", "i", "7", R + ".2.1.1.1.8.1", "INTEGER: 7"},
      {R + ".2.1.1.1.3.1", "i", "44", R + ".3.1.1.2.1", "INTEGER: 44"},
      {R + ".3.1.1.2.2", "i", "11", R + ".2.1.1.1.3.2", "INTEGER: 11"},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(sim.Set({c.written, c.type, c.value}).exitCode, 0) << c.written.toStdString();
    EXPECT_EQ(Value(sim.Get(c.follower)), c.shown) << c.follower.toStdString();
  }
  EXPECT_EQ(Value(sim.Get(R + ".3.4.3.1.3.2.2")), "STRING: \"zav5120-11g-2\"");  // other entries untouched
  EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.8.2")), "INTEGER: 1");
}
