// The indication page: its layout for each case of radio modes and partner counts, the temperature
// conversions, which partner row fills which slot, the page against the simulated access point in
// each mode case with its graph, and a silent device.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "graphs/GraphWindows.h"
#include "graphs/IndicationGraph.h"
#include "graphs/LiveChart.h"
#include "status/Indication.h"
#include "PageFixture.h"
#include "VxSNMPSession.h"

namespace {

// The graph windows are linked into this test: the page makes them without loading the plugin.
const bool kGraphsInProcess = [] {
  // Runs during static initialisation, before any test. The static object lives until the process
  // ends, and handing it to the loader means Bt_Graph finds the windows without loading a plugin
  // file.
  static VxGraphWindows windows;
  VxGraphLoader::Use(&windows);
  return true;
}();

using IndicationPage = PageFixture;

// Drops the spaces from the simulator's printed MAC so it matches the page's text, e.g. "02 5A 56"
// becomes "025A56".
QString hexOf(const QString &printed) { return QString(printed).remove(' '); }

// Returns false only if the request is still busy after 10 seconds.
bool temperatureRead(const TFM_Indication &page) {
  return QTest::qWaitFor([&] { return !page.TemperatureRequest->Busy; }, 10000);
}

}  // namespace

TEST(IndicationLayout, WindowHeightsAndGroupPositionsForTheModeCases) {
  struct Row {
    int a, g, rowsA, rowsG;
    VxIndicationLayout layout;
    const char *why;
  };
  // Arguments are mode indexes (bopMode minus 1, so 0 is access point and -1 is no mode read),
  // then partner rows for each radio. Row counts are ignored for a radio with index 0. With A
  // shown, G starts one pixel below it: 88 + 112 + 1 = 201.
  const Row rows[] = {
      {0, 0, 3, 1, {false, 0, false, 0, 0, 128}, "both radios access points: partner rows do not count"},
      {1, 0, 3, 0, {true, 112, false, 0, 0, 253}, "802.11a in WDS with AP, partners 1 to 3"},
      {2, 0, 8, 2, {true, 208, false, 0, 0, 349}, "802.11a in WDS, eight partners"},
      {0, 1, 5, 1, {false, 0, true, 88, 64, 205}, "802.11g alone in a WDS mode takes the first group's place"},
      {1, 2, 3, 1, {true, 112, true, 201, 64, 307}, "both in WDS modes with 3 and 1 partners"},
      {2, 1, 0, 0, {true, 16, true, 105, 16, 163}, "both in WDS modes without partners: empty groups"},
      {-1, -1, 0, 0, {true, 16, true, 105, 16, 163}, "no mode read counts as a WDS mode"},
      {1, 0, 9, 0, {true, 256, false, 0, 0, 397}, "a ninth row counts, though it fills no slot"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.why);
    const VxIndicationLayout l = TFM_Indication::Layout(r.a, r.g, r.rowsA, r.rowsG);
    EXPECT_EQ(l.ShowA, r.layout.ShowA);
    EXPECT_EQ(l.HeightA, r.layout.HeightA);
    EXPECT_EQ(l.ShowG, r.layout.ShowG);
    EXPECT_EQ(l.TopG, r.layout.TopG);
    EXPECT_EQ(l.HeightG, r.layout.HeightG);
    EXPECT_EQ(l.WindowHeight, r.layout.WindowHeight);
  }
}

TEST(IndicationTemperature, Conversions) {
  struct Row {
    const char *value;
    bool number;
    int celsius, fahrenheit;
  };
  // The Fahrenheit values match c * 9 / 5 + 32 in integer arithmetic, which truncates toward zero:
  // 37 gives 333 / 5 = 66, so 98, and -3 gives -27 / 5 = -5, so 27. Only whole numbers are
  // accepted; "12.5" and "(NULL)" are refused.
  const Row rows[] = {
      {"37", true, 37, 98},    {"-3", true, -3, 27},    {"0", true, 0, 32},      {"41", true, 41, 105},
      {"100", true, 100, 212}, {"-40", true, -40, -40}, {"120", true, 120, 248}, {"-41", true, -41, -41},
      {"(NULL)", false, 0, 0}, {"", false, 0, 0},       {"warm", false, 0, 0},   {"12.5", false, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.value);
    int c = 0;
    EXPECT_EQ(TFM_Indication::Celsius(r.value, c), r.number);
    if (!r.number) continue;
    EXPECT_EQ(c, r.celsius);
    EXPECT_EQ(TFM_Indication::Fahrenheit(c), r.fahrenheit);
  }
}

TEST(IndicationSlots, WhichPartnerRowFillsWhichSlot) {
  struct Row {
    QStringList row;  // radio, index, band, MAC, signal
    bool fills;
    int group, slot;
  };
  // A row fills a slot only for radio 1 with band "A" or radio 2 with band "G", upper case, and an
  // index from 1 to 8. The group is radio minus 1 and the slot is the index.
  const Row rows[] = {
      {{"1", "1", "A", "025A56D10001", "50"}, true, 0, 1},  {{"1", "8", "A", "025A56D10008", "50"}, true, 0, 8},
      {{"2", "3", "G", "025A56D10003", "50"}, true, 1, 3},  {{"1", "9", "A", "025A56D10009", "50"}, false, 0, 0},
      {{"1", "0", "A", "025A56D10000", "50"}, false, 0, 0}, {{"1", "1", "B", "025A56D10001", "50"}, false, 0, 0},
      {{"2", "1", "A", "025A56D10001", "50"}, false, 0, 0}, {{"1", "1", "a", "025A56D10001", "50"}, false, 0, 0},
      {{"3", "1", "G", "025A56D10001", "50"}, false, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.row.join(' ').toStdString());
    int group = 0, slot = 0;
    EXPECT_EQ(TFM_Indication::SlotOf(r.row, group, slot), r.fills);
    if (!r.fills) continue;
    EXPECT_EQ(group, r.group);
    EXPECT_EQ(slot, r.slot);
  }
}

TEST_F(IndicationPage, EachModeCaseAgainstTheSimulator) {
  struct Row {
    int modeA, modeG;  // bopMode values: 1 Access Point, 2 WDS with AP, 3 WDS
  };
  const Row rows[] = {{1, 1}, {2, 1}, {1, 3}, {3, 2}};
  for (const Row &r : rows) {
    SCOPED_TRACE(QStringLiteral("modes %1 %2").arg(r.modeA).arg(r.modeG).toStdString());
    ASSERT_EQ(Sim.Set({OidR("2.1.1.1.7.1"), "i", QString::number(r.modeA), OidR("2.1.1.1.7.2"), "i",
                       QString::number(r.modeG)})
                  .exitCode,
              0);
    Sim.ClearTrace();
    TFM_Indication page(Main.get());
    page.FormCreate();
    EXPECT_EQ(page.windowTitle(), "Status \\ Indication");
    // Exactly one SET, writing both OIDs in the same request.
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList{"SET v2c tormund " + OidR("6.3.2.1.1.1=1 ") + OidR("6.3.2.1.1.2=1")})
        << "the partners are collected whatever the modes";

    // One partner per radio in the simulator, slot 1 of each group.
    const VxIndicationLayout l = TFM_Indication::Layout(r.modeA - 1, r.modeG - 1, 1, 1);
    EXPECT_EQ(page.height(), l.WindowHeight);
    EXPECT_EQ(page.width(), TFM_Indication::kWidth);
    EXPECT_EQ(page.GroupBox2->isVisibleTo(&page), l.ShowA);
    EXPECT_EQ(page.GroupBox3->isVisibleTo(&page), l.ShowG);
    if (l.ShowA) {
      EXPECT_EQ(page.GroupBox2->geometry().top(), 88);
      EXPECT_EQ(page.GroupBox2->height(), l.HeightA);
    }
    if (l.ShowG) {
      EXPECT_EQ(page.GroupBox3->geometry().top(), l.TopG);
      EXPECT_EQ(page.GroupBox3->height(), l.HeightG);
    }
    EXPECT_EQ(page.StatusBar1->geometry().bottom(), page.height() - 1) << "docked at the bottom";
    for (int group : {0, 1}) {
      const VxRssiSlot *cells = group == 0 ? page.SlotsA : page.SlotsG;
      const QString row = QStringLiteral(".%1.1").arg(group + 1);
      EXPECT_EQ(cells[0].Mac->text(), hexOf(Sim.Value(OidR("6.3.3.1.3") + row)));
      EXPECT_EQ(cells[0].Value->text(), Sim.Value(OidR("6.3.3.1.4") + row));
      EXPECT_EQ(cells[0].Bar->value(), cells[0].Value->text().toInt());
      EXPECT_TRUE(cells[0].Mac->isVisibleTo(&page) || !(group == 0 ? l.ShowA : l.ShowG));
      // Hidden relative to their own parent, so slots 2 to 8 count as hidden even when the whole
      // group is.
      for (int n = 1; n < 8; ++n) EXPECT_FALSE(cells[n].Mac->isVisibleTo(cells[n].Mac->parentWidget())) << n + 1;
    }

    // The temperature: degrees Celsius as read, Fahrenheit from it, the bar on the -40 to 120 scale.
    const int before = Sim.Value(OidR("6.3.1.0")).toInt();
    ASSERT_TRUE(temperatureRead(page));
    const int after = Sim.Value(OidR("6.3.1.0")).toInt();
    const int c = page.LA_Tempteration->text().toInt();
    EXPECT_TRUE(c >= before && c <= after) << page.LA_Tempteration->text().toStdString();
    EXPECT_EQ(page.LA_TemperationH->text(), QString::number(TFM_Indication::Fahrenheit(c)));
    EXPECT_EQ(page.ProgressBar1->minimum(), -40);
    EXPECT_EQ(page.ProgressBar1->maximum(), 120);
    EXPECT_EQ(page.ProgressBar1->value(), c);
    // The first finished temperature read sets CloseFlag; the silent test's last line relies on it
    // to close.
    EXPECT_TRUE(page.CloseFlag);
    EXPECT_TRUE(page.StatusBar1->currentMessage().isEmpty()) << page.StatusBar1->currentMessage().toStdString();
  }
}

TEST_F(IndicationPage, TheTemperatureIsReadEverySecondOneReadAtATime) {
  TFM_Indication page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(temperatureRead(page));
  Sim.ClearTrace();
  page.Timer1Timer();
  // A call while a read is busy sends nothing, so the trace holds exactly one GET.
  page.Timer1Timer();  // the first read is still out: skipped
  ASSERT_TRUE(temperatureRead(page));
  EXPECT_EQ(Sim.TraceOf("GET"), QStringList{"GET v2c salven " + OidR("6.3.1.0")});
  page.show();
  EXPECT_TRUE(page.Timer1->isActive());
  EXPECT_EQ(page.Timer1->interval(), 1000);
  // Closing stops the timer that showing started.
  EXPECT_TRUE(page.close());
  EXPECT_FALSE(page.Timer1->isActive());
}

TEST_F(IndicationPage, TheGraphPlotsTemperatureAndEachPartnersSignal) {
  TFM_Indication page(Main.get());
  page.FormCreate();
  page.Bt_Graph->click();
  auto *graph = qobject_cast<TFM_IndicationGraph *>(page.Graph.data());
  ASSERT_TRUE(graph);
  // Stopped so that only the explicit TimerTimer calls below add points; the first cycle's point
  // is checked once it finishes.
  graph->Timer->stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->Running; }, 10000));
  QLineSeries *temperature = graph->Chart->Series(TFM_IndicationGraph::kTemperature);
  ASSERT_TRUE(temperature);
  ASSERT_EQ(temperature->count(), 1);
  EXPECT_GE(temperature->at(0).y(), 41);
  EXPECT_LE(temperature->at(0).y(), 43);
  for (int group : {0, 1}) {
    const QString row = QStringLiteral(".%1.1").arg(group + 1);
    const QString mac = hexOf(Sim.Value(OidR("6.3.3.1.3") + row));
    // Each partner has its own series, named from its group, slot and MAC.
    QLineSeries *signal = graph->Chart->Series(TFM_IndicationGraph::PartnerSeries(group, 1, mac));
    ASSERT_TRUE(signal) << mac.toStdString();
    ASSERT_EQ(signal->count(), 1);
    EXPECT_EQ(signal->at(0).y(), Sim.Value(OidR("6.3.3.1.4") + row).toInt()) << "the value collected last";
  }
  // The next cycle adds a point to each line.
  Sim.ClearTrace();
  graph->TimerTimer();
  graph->TimerTimer();  // skipped: the cycle runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return !graph->Running; }, 10000));
  EXPECT_EQ(temperature->count(), 2);
  // Each cycle collects the partners again with one SET.
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1);
}

class SilentIndication : public PageFixture {
protected:
  SilentIndication() : PageFixture({"--silent"}) {}
  // Held for the life of each test, so every request in the silent run gives up quickly.
  ShortTimeout Quick{20};
};

TEST_F(SilentIndication, NothingReadIsShownAsNotRead) {
  TFM_Indication page(Main.get());
  page.FormCreate();
  page.show();
  // Modes not read count as WDS modes without partners: both groups shown empty.
  EXPECT_TRUE(page.GroupBox2->isVisible());
  EXPECT_TRUE(page.GroupBox3->isVisible());
  // 16, 105 and 163 are the layout row for modes -1 and -1 with no partners.
  EXPECT_EQ(page.GroupBox2->height(), 16);
  EXPECT_EQ(page.GroupBox3->geometry().top(), 105);
  EXPECT_EQ(page.height(), 163);
  EXPECT_TRUE(page.StatusBar1->currentMessage().startsWith("WDS partners not read: "));
  // The temperature did not arrive: no made-up 50 degrees.
  ASSERT_TRUE(temperatureRead(page));
  EXPECT_EQ(page.LA_Tempteration->text(), TFM_Indication::kNoTemperature);
  EXPECT_EQ(page.LA_TemperationH->text(), TFM_Indication::kNoTemperature);
  // With no temperature the bar stays at its minimum.
  EXPECT_EQ(page.ProgressBar1->value(), -40);
  EXPECT_TRUE(page.StatusBar1->currentMessage().contains("Get: ")) << page.StatusBar1->currentMessage().toStdString();
  EXPECT_TRUE(page.close()) << "the first answer, a time-out too, lets the window close";
}
