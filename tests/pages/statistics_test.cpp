// The statistics page against the simulated access point: counters shown and refreshed, failed
// reads said so (a silent device too), and the traffic graph's rates from successive readings,
// across a counter wrap.
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <map>

#include "graphs/GraphWindows.h"
#include "graphs/LiveChart.h"
#include "graphs/TrafficGraph.h"
#include "status/Static.h"
#include "PageFixture.h"

namespace {

// The graph windows are linked into this test: the page makes them without loading the plugin.
const bool kGraphsInProcess = [] {
  static VxGraphWindows windows;
  VxGraphLoader::Use(&windows);
  return true;
}();

using StatisticsPage = PageFixture;

// The twenty counters of both radios as the simulator holds them now, by "counter.radio".
std::map<QString, qlonglong> simCounters(const ZavSimFixture &sim) {
  const QString base = OidR("6.2.2.1.1.1") + '.';
  const SnmpToolResult r = RunSnmpTool(
      {"snmpbulkwalk", "-v2c", "-c", sim.ReadCommunity, "-Cr60", "-Oqn", sim.Target(), OidR("6.2.2.1.1.1")});
  std::map<QString, qlonglong> out;
  for (const QString &line : r.output.split('\n', Qt::SkipEmptyParts)) {
    const QString oid = line.section(' ', 0, 0).mid(1);
    if (oid.startsWith(base)) out[oid.mid(base.size())] = line.section(' ', 1).toLongLong();
  }
  return out;
}

bool readsEnd(const TFM_Static &page) {
  return QTest::qWaitFor(
      [&] { return (!page.RequestA || !page.RequestA->Busy) && (!page.RequestG || !page.RequestG->Busy); }, 10000);
}

// Every shown counter lies between the simulator's values just before and just after the read.
void expectBetween(const TFM_Static &page, const std::map<QString, qlonglong> &before,
                   const std::map<QString, qlonglong> &after) {
  for (int radio : {1, 2}) {
    for (int i = 0; i < TFM_Static::kShownCounters; ++i) {
      const QString key = QStringLiteral("%1.%2").arg(i + 1).arg(radio);
      const QLineEdit *edit = (radio == 1 ? page.EditsA : page.EditsG)[i];
      bool ok = false;
      const qlonglong shown = edit->text().toLongLong(&ok);
      EXPECT_TRUE(ok && shown >= before.at(key) && shown <= after.at(key))
          << edit->objectName().toStdString() << " " << edit->text().toStdString();
    }
  }
}

}  // namespace

TEST_F(StatisticsPage, CountersAreShownAndRefreshed) {
  TFM_Static page(Main.get());
  const auto before = simCounters(Sim);
  page.FormCreate();
  ASSERT_TRUE(readsEnd(page));
  const auto after = simCounters(Sim);
  EXPECT_EQ(page.windowTitle(), "Status \\ Stats");
  EXPECT_EQ(page.PC_Static->tabText(0), "IEEE 802.11a");
  EXPECT_EQ(page.PC_Static->tabText(1), "IEEE 802.11g");
  EXPECT_EQ(page.EditsA[0]->objectName(), "Ed_TranSuRata");
  EXPECT_EQ(page.EditsG[17]->objectName(), "Ed_WEPIErrCntg");
  EXPECT_EQ(page.EditsA[0]->text(), "96");
  EXPECT_TRUE(page.EditsA[6]->isReadOnly());
  expectBetween(page, before, after);
  EXPECT_EQ(page.StatusPanelA->text(), "IEEE 802.11a: Get OK!");
  EXPECT_EQ(page.StatusPanelG->text(), "IEEE 802.11g: Get OK!");

  // The counters grow each second; Refresh of each radio reads its radio again.
  const QString frames = page.EditsG[6]->text();
  ASSERT_TRUE(QTest::qWaitFor([&] { return simCounters(Sim).at("7.2") > frames.toLongLong(); }, 5000));
  Sim.ClearTrace();
  const auto before2 = simCounters(Sim);
  page.Bt_RfrshA->click();
  page.Bt_RfrshG->click();
  ASSERT_TRUE(readsEnd(page));
  const auto after2 = simCounters(Sim);
  expectBetween(page, before2, after2);
  EXPECT_GT(page.EditsG[6]->text().toLongLong(), frames.toLongLong());
  const QStringList gets = Sim.TraceOf("GET");
  ASSERT_EQ(gets.size(), 2);
  EXPECT_EQ(gets[0].count(' ') - 2, 20) << "all twenty counters of the radio, byte counters included";
  EXPECT_TRUE(gets[0].endsWith(OidR("6.2.2.1.1.1.20.1")));
  EXPECT_TRUE(gets[1].endsWith(OidR("6.2.2.1.1.1.20.2")));

  // Graph opens one traffic graph window, again on the next click.
  page.Bt_Graph->click();
  auto *graph = qobject_cast<TFM_TrafficGraph *>(page.Graph.data());
  ASSERT_TRUE(graph);
  EXPECT_TRUE(graph->isVisible());
  page.Bt_Graph->click();
  EXPECT_EQ(page.Graph.data(), graph);
}

TEST_F(StatisticsPage, OnlyTheVisibleRadioTabsAreRead) {
  for (bool a : {true, false}) {
    SCOPED_TRACE(a ? "802.11g hidden" : "802.11a hidden");
    TFM_Static page(Main.get());
    page.PC_Static->setTabVisible(a ? 1 : 0, false);
    Sim.ClearTrace();
    page.FormCreate();
    ASSERT_TRUE(readsEnd(page));
    EXPECT_EQ(bool(page.RequestA), a);
    EXPECT_EQ(bool(page.RequestG), !a);
    (a ? page.Bt_RfrshA : page.Bt_RfrshG)->click();
    (a ? page.Bt_RfrshG : page.Bt_RfrshA)->click();  // the hidden radio's button does nothing
    ASSERT_TRUE(readsEnd(page));
    const QStringList gets = Sim.TraceOf("GET");
    ASSERT_EQ(gets.size(), 2);
    for (const QString &get : gets) EXPECT_TRUE(get.endsWith(OidR(a ? "6.2.2.1.1.1.20.1" : "6.2.2.1.1.1.20.2")));
  }
}

// A device that answers its counts as Counter32, Gauge32 or Unsigned32: the page shows them as the
// counts they are. One count as a text is no count, and refuses its radio's read by name.
TEST_F(StatisticsPage, CountsOfTheUnsignedTypesAreShown) {
  const QString counters = OidR("6.2.2.1.1.1");
  for (const char *type : {"counter32", "gauge32", "unsigned32", "octets"}) {
    SCOPED_TRACE(type);
    const bool text = QByteArray(type) == "octets";
    ZavSimFixture sim({"--answer-type", (text ? counters + ".7.1" : counters) + "=" + type});
    ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
    SessionDevice.Port = uint16_t(sim.Port());
    TFM_Static page(Main.get());
    const auto before = simCounters(sim);
    page.FormCreate();
    ASSERT_TRUE(readsEnd(page));
    const auto after = simCounters(sim);
    EXPECT_EQ(page.StatusPanelG->text(), "IEEE 802.11g: Get OK!");
    if (text) {
      EXPECT_TRUE(page.StatusPanelA->text().contains("with a value of the wrong type (OCTET STRING)"))
          << page.StatusPanelA->text().toStdString();
      EXPECT_EQ(page.EditsA[6]->text(), "");
    } else {
      EXPECT_EQ(page.StatusPanelA->text(), "IEEE 802.11a: Get OK!");
      expectBetween(page, before, after);
    }
  }
}

class StatisticsRadioAFails : public PageFixture {
protected:
  StatisticsRadioAFails() : PageFixture({"--error", OidR("6.2.2.1.1.1.7.1") + "=genErr"}) {}
};

TEST_F(StatisticsRadioAFails, AFailedReadIsSaidSo) {
  TFM_Static page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(readsEnd(page));
  EXPECT_TRUE(page.StatusPanelA->text().startsWith("IEEE 802.11a: Get: ")) << page.StatusPanelA->text().toStdString();
  EXPECT_TRUE(page.StatusPanelA->text().contains("Receive at")) << page.StatusPanelA->text().toStdString();
  EXPECT_EQ(page.StatusPanelG->text(), "IEEE 802.11g: Get OK!");
  EXPECT_EQ(page.EditsA[6]->text(), "");
  EXPECT_FALSE(page.EditsG[6]->text().isEmpty());
}

class SilentStatistics : public PageFixture {
protected:
  SilentStatistics() : PageFixture({"--silent"}) {}
  ShortTimeout Quick{20};
};

// Readings that never came are said so: no counter, no rate of zero drawn for the missing interval.
TEST_F(SilentStatistics, NothingReadIsShownAsNotRead) {
  TFM_Static page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(readsEnd(page));
  for (const QLabel *panel : {page.StatusPanelA, page.StatusPanelG}) {
    EXPECT_TRUE(panel->text().contains(": Get: ")) << panel->text().toStdString();
    EXPECT_FALSE(panel->text().endsWith("Get OK!"));
  }
  EXPECT_EQ(page.EditsA[6]->text(), "");

  TFM_TrafficGraph graph(Main.get());
  graph.Timer->stop();
  const auto idle = [&] { return QTest::qWaitFor([&] { return !graph.Request->Busy; }, 10000); };
  ASSERT_TRUE(idle());
  graph.TimerTimer();  // a second reading, which would make a rate with the first
  ASSERT_TRUE(idle());
  EXPECT_TRUE(graph.StatusPanel->text().startsWith("Get: ")) << graph.StatusPanel->text().toStdString();
  for (const QString &name : TFM_TrafficGraph::kSeries) EXPECT_FALSE(graph.Chart->Series(name)) << name.toStdString();
}

// The counters start 13000 below 2^31: the 802.11g byte counters wrap within seconds.
class TrafficGraphAcrossAWrap : public PageFixture {
protected:
  TrafficGraphAcrossAWrap() : PageFixture({"--counters-from", "2147470000"}) {}
};

TEST_F(TrafficGraphAcrossAWrap, RatesFromSuccessiveReadingsAlsoAcrossTheWrap) {
  TFM_TrafficGraph graph(Main.get());
  graph.Timer->stop();  // the test takes the readings itself
  const auto idle = [&] { return QTest::qWaitFor([&] { return !graph.Request->Busy; }, 10000); };
  ASSERT_TRUE(idle());
  for (const QString &name : TFM_TrafficGraph::kSeries)
    EXPECT_FALSE(graph.Chart->Series(name)) << "one reading, no rate";

  // The second reading, once the counters have moved, gives one rate per series.
  const qlonglong first = graph.Request->Request->Variables.Item(0).Value.toLongLong();
  ASSERT_TRUE(QTest::qWaitFor([&] { return simCounters(Sim).at("19.1") != first; }, 5000));
  graph.TimerTimer();
  ASSERT_TRUE(idle());
  for (const QString &name : TFM_TrafficGraph::kSeries) {
    ASSERT_TRUE(graph.Chart->Series(name)) << name.toStdString();
    EXPECT_EQ(graph.Chart->Series(name)->count(), 1) << name.toStdString();
    EXPECT_GT(graph.Chart->Series(name)->at(0).y(), 0) << name.toStdString();
  }

  // Readings go on until the 802.11g counters have wrapped and been read once more.
  graph.Timer->setInterval(300);
  graph.Timer->start();
  const auto gReceive = [&] { return graph.Request->Request->Variables.Item(3).Value.toLongLong(); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return gReceive() < 2147470000LL; }, 15000)) << "the counter wrapped";
  QLineSeries *wrapped = graph.Chart->Series(TFM_TrafficGraph::kSeries[3]);
  const int points = wrapped->count();
  ASSERT_TRUE(QTest::qWaitFor([&] { return wrapped->count() > points; }, 5000));
  graph.Timer->stop();
  ASSERT_TRUE(idle());

  // The simulator's rates: 2114 (transmit) and 2151 (receive) bytes a second per radio number.
  const double nominal[4] = {2114 * 8 / 1000.0, 2151 * 8 / 1000.0, 2 * 2114 * 8 / 1000.0, 2 * 2151 * 8 / 1000.0};
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(TFM_TrafficGraph::kSeries[s].toStdString());
    double sum = 0;
    for (const QPointF &p : graph.Chart->Series(TFM_TrafficGraph::kSeries[s])->points()) {
      EXPECT_GE(p.y(), 0);
      EXPECT_LE(p.y(), 10 * nominal[s]) << "a wrap taken for a huge rate";
      sum += p.y();
    }
    const double mean = sum / graph.Chart->Series(TFM_TrafficGraph::kSeries[s])->count();
    EXPECT_GT(mean, nominal[s] / 4);
    EXPECT_LT(mean, nominal[s] * 4);
  }
}
