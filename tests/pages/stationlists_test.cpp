// The client and WDS information pages against the simulated access point: the lists after the
// device's collection command, the rules that turn raw rows into shown ones, refresh ticks during
// a running cycle, failed reads, a silent device and the firmware check.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include "status/ClientInformation.h"
#include "status/WdsInfo.h"
#include "PageFixture.h"
#include "VxListViewCsv.h"
#include "VxSNMPSession.h"

namespace {

using StationLists = PageFixture;

QString hexOf(const QString &printed) { return QString(printed).remove(' '); }

QList<QStringList> shownRows(const QTreeWidget *view) {
  QList<QStringList> rows;
  for (int r = 0; r < view->topLevelItemCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < view->columnCount(); ++c) cells << view->topLevelItem(r)->text(c);
    rows << cells;
  }
  return rows;
}

bool cycleEnds(const TStationListPage &page) {
  return QTest::qWaitFor([&] { return !page.Running; }, 15000);
}

const char *const kAuth[] = {"",
                             "Open System",
                             "Shared Key",
                             "Open System / Shared Key",
                             "WPA-Enterprise",
                             "WPA-Personal",
                             "WPA2-Enterprise",
                             "WPA2-Personal",
                             "WPA-Auto-Enterprise",
                             "WPA-Auto-Personal",
                             "802.1x"};
const char *const kWdsAuth[] = {
    "Open System",     "Shared Key",    "WPA-Enterprise",      "WPA-Personal",     "Open System / Shared Key",
    "WPA2-Enterprise", "WPA2-Personal", "WPA-Auto-Enterprise", "WPA-Auto-Personal"};

// A table as the simulator holds it now, read in one walk: cells by row and column number.
using SimTable = std::map<QString, std::map<int, QString>>;
SimTable simTable(const ZavSimFixture &sim, const char *table) {
  const QString base = OidR(table) + '.';
  const SnmpToolResult r =
      RunSnmpTool({"snmpbulkwalk", "-v2c", "-c", sim.ReadCommunity, "-Cr60", "-Oqn", sim.Target(), OidR(table)});
  SimTable out;
  for (const QString &line : r.output.split('\n', Qt::SkipEmptyParts)) {
    const qsizetype blank = line.indexOf(' ');
    const QString oid = line.left(blank).mid(1);
    if (!oid.startsWith(base)) continue;
    QString value = line.mid(blank + 1).trimmed();
    if (value.startsWith('"')) value = value.mid(1, value.size() - 2).trimmed();
    const QString rest = oid.mid(base.size());
    out[rest.section('.', 1)][rest.section('.', 0, 0).toInt()] = value;
  }
  return out;
}

// The client table as the page shows it.
QList<QStringList> simClients(const ZavSimFixture &sim) {
  QList<QStringList> out;
  int number = 0;
  for (auto &[row, c] : simTable(sim, "6.4.2.1")) {
    if (c[7] == "000000000000") continue;
    out << QStringList{QString::number(++number),
                       c[7],
                       hexOf(c[2]),
                       QStringList{"A", "B", "G"}.value(c[3].toInt(), " "),
                       kAuth[c[4].toInt()],
                       c[5] + "  %",
                       QStringList{"Off", "On"}.value(c[6].toInt(), " ")};
  }
  return out;
}

QList<QStringList> simWdsStations(const ZavSimFixture &sim) {
  QList<QStringList> out;
  int number = 0;
  for (auto &[row, c] : simTable(sim, "6.7.2.1"))
    out << QStringList{
        QString::number(++number), c[7],         hexOf(c[3]), QStringList{"A", "B", "G"}.value(c[2].toInt()),
        kWdsAuth[c[5].toInt()],    c[4] + "  %", c[6]};
  return out;
}

}  // namespace

TEST_F(StationLists, ClientListIsTheSimulatorsTableAfterItsCollectionCommand) {
  Sim.ClearTrace();
  TClientInformation page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.windowTitle(), "Status \\ Client Information");
  ASSERT_TRUE(cycleEnds(page));
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{"SET v2c tormund " + OidR("6.4.1.1.1.1=1 ") + OidR("6.4.1.1.1.2=1")});
  EXPECT_EQ(shownRows(page.User_ListView), simClients(Sim));
  EXPECT_EQ(page.User_ListView->topLevelItemCount(), 3);
  EXPECT_EQ(page.ClientNum_a->text(), "1");
  EXPECT_EQ(page.ClientNum_g->text(), "2");
  EXPECT_TRUE(page.ListState->isHidden());
  EXPECT_TRUE(page.User_ListView->isColumnHidden(0));

  // A station whose SSID cell reads 000000000000 is left out, and the rows are numbered without it.
  ASSERT_EQ(Sim.Set({OidR("2.1.1.1.1.1"), "s", "000000000000"}).exitCode, 0);
  Sim.ClearTrace();
  page.Bt_Rfrsh->click();
  EXPECT_EQ(page.StatusPanel->text(), "Refresh...");
  ASSERT_TRUE(cycleEnds(page));
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1);
  const QList<QStringList> rows = shownRows(page.User_ListView);
  EXPECT_EQ(rows, simClients(Sim));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[1][0], "2");

  // The operator's list copies as CSV with the shown captions.
  const QStringList csv = VxListViewCsv::Offer(page.User_ListView)->Text().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(csv.size(), 3);
  EXPECT_EQ(csv[0], "SSID,MAC,Band,Authentication,Signal,Power Saving Mode");
  EXPECT_EQ(csv[1], rows[0].mid(1).join(','));
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
}

TEST_F(StationLists, WdsListIsTheSimulatorsTableAfterItsCollectionCommand) {
  Sim.ClearTrace();
  TFM_WdsInfo page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.windowTitle(), "Status \\ WDS Information");
  ASSERT_TRUE(cycleEnds(page));
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{"SET v2c tormund " + OidR("6.7.1.1.1.1=1 ") + OidR("6.7.1.1.1.2=1")});
  EXPECT_EQ(shownRows(page.User_ListView), simWdsStations(Sim));
  EXPECT_EQ(page.ClientNum_a->text(), Sim.Value(OidR("6.7.3.1.1.1")));
  EXPECT_EQ(page.ClientNum_g->text(), Sim.Value(OidR("6.7.3.1.1.2")));
  EXPECT_EQ(page.User_ListView->headerItem()->text(2), "MAC ");
  EXPECT_EQ(page.User_ListView->headerItem()->text(6), "Channel");
}

TEST(StationListRows, RawRowsBecomeShownRows) {
  struct Row {
    bool wds;
    QStringList raw, shown;  // shown without its number; empty: left out
  };
  const Row rows[] = {
      {false,
       {"1", "office", "025A56C10001", "0", "WPA2-Personal", "57", "0"},
       {"office", "025A56C10001", "A", "WPA2-Personal", "57  %", "Off"}},
      {false,
       {"2", "office", "025A56C10002", "1", "Open System", "40", "1"},
       {"office", "025A56C10002", "B", "Open System", "40  %", "On"}},
      {false,
       {"3", "office", "025A56C10003", "7", "", "(NULL)", "5"},
       {"office", "025A56C10003", " ", "", "(NULL)  %", " "}},
      {false, {"4", "000000000000", "025A56C10004", "2", "Open System", "40", "0"}, {}},
      {true,
       {"1", "bridge", "025A56D10001", "G", "WPA2-Personal", "61", "11"},
       {"bridge", "025A56D10001", "G", "WPA2-Personal", "61  %", "11"}},
      {true,
       {"2", "000000000000", "025A56D10002", "A", "Open System", "40", "36"},
       {"000000000000", "025A56D10002", "A", "Open System", "40  %", "36"}},
      {true, {"3", "bridge", "000000000000", "A", "Open System", "40", "36"}, {}},
  };
  TClientInformation clients;
  TFM_WdsInfo wds;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.raw.join(' ').toStdString());
    QStringList shown = (r.wds ? static_cast<TStationListPage &>(wds) : clients).UserRow(r.raw);
    if (!shown.isEmpty()) shown.removeFirst();
    EXPECT_EQ(shown, r.shown);
  }
}

// Each request waits 300 ms at the device, so a cycle lasts a while.
class SlowStationLists : public PageFixture {
protected:
  SlowStationLists() : PageFixture({"--delay-ms", "300"}) {}
};

TEST_F(SlowStationLists, TicksAndClicksDuringACycleAreSkippedAndCloseWaitsForTheCommand) {
  Sim.ClearTrace();
  TClientInformation page(Main.get());
  page.FormCreate();
  page.show();
  ASSERT_TRUE(page.Running);
  ASSERT_TRUE(page.Timer1->isActive());
  // Ticks and clicks while the cycle is under way: none starts a second cycle or a second walk.
  for (int i = 0; i < 4; ++i) {
    page.Timer1Timer();
    page.Bt_Rfrsh->click();
    QTest::qWait(150);
  }
  ASSERT_TRUE(cycleEnds(page));
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1) << Sim.TraceOf("SET").join('\n').toStdString();
  EXPECT_EQ(shownRows(page.User_ListView), simClients(Sim));

  // The next tick after the cycle starts the next one.
  Sim.ClearTrace();
  page.Timer1Timer();
  EXPECT_TRUE(page.Running);
  ASSERT_TRUE(cycleEnds(page));
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1);
  EXPECT_EQ(shownRows(page.User_ListView), simClients(Sim));

  // A close while the cycle's command is out waits for its answer, then the window closes and the
  // table is not walked any more.
  Sim.ClearTrace();
  page.Timer1Timer();
  ASSERT_TRUE(page.Running);
  EXPECT_TRUE(page.close());
  EXPECT_FALSE(page.isVisible());
  EXPECT_FALSE(page.Timer1->isActive());
  EXPECT_FALSE(page.Timer2->isActive());
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1);
  EXPECT_TRUE(Sim.TraceOf("GETBULK").isEmpty() && Sim.TraceOf("GETNEXT").isEmpty())
      << Sim.Trace().join('\n').toStdString();
}

// A device whose client table never ends: every get-next in it answers one more row.
class EndlessStationLists : public PageFixture {
protected:
  EndlessStationLists() : PageFixture({"--endless-table", OidR("6.4.2.1")}) {}
};

// Over SNMPv1 and v2c the walk ends at the page's bound, the rows read so far shown with the reason;
// a walk under way ends with Escape or the window manager's close at once, and nothing more is
// asked of the device for it.
TEST_F(EndlessStationLists, TheWalkEndsAtItsBoundAndWithTheWindow) {
  struct Case {
    const char *name;
    uint8_t version;
    bool escape;  // else the window manager's close
  };
  const Case cases[] = {
      {"v1, Escape", 0, true}, {"v2c, Escape", 1, true}, {"v1, close", 0, false}, {"v2c, close", 1, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SessionSecurity.Version = c.version;
    TClientInformation page(Main.get());
    page.FormCreate();
    page.StationsRequest->Request->MaxWalkRows = 100;  // the page's bound, made short
    page.show();
    ASSERT_TRUE(cycleEnds(page));
    EXPECT_EQ(page.StatusPanel->text(), "(VxSNMP++) The device's table did not end after 100 rows!");
    EXPECT_EQ(page.User_ListView->topLevelItemCount(), 100) << "the rows read are shown with the reason";
    EXPECT_TRUE(page.ListState->isHidden());

    page.Bt_Rfrsh->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ClientListView->topLevelItemCount() > 5; }, 10000));
    const int asked = int(Sim.Trace().size());
    if (c.escape)
      QTest::keyClick(&page, Qt::Key_Escape);
    else
      EXPECT_TRUE(page.close());
    EXPECT_FALSE(page.isVisible());
    EXPECT_FALSE(page.Running);
    const int rows = page.ClientListView->topLevelItemCount();

    // A read after the close is answered after whatever was still under way: by then the dropped
    // step's answer has come, and no step followed it.
    VxSNMPRequest after;
    const VxSNMPVarDefStatic led[] = {{ZAV_ROOT_R ".6.6", "stLED", integer, readonly, nullptr},
                                      {nullptr, nullptr, 0, 0, nullptr}};
    after.Variables = VxSNMPVarList(led, SVT_SV, 0);
    bool ok = true;
    after.GetStep(true, ok);
    EXPECT_TRUE(ok);
    const QStringList since = Sim.Trace().mid(asked);
    ASSERT_FALSE(since.isEmpty());
    EXPECT_TRUE(since.back().startsWith("GET ")) << since.join('\n').toStdString();
    EXPECT_LE(since.size(), 2) << "at most the step under way when the window closed";
    EXPECT_EQ(page.ClientListView->topLevelItemCount(), rows) << "no row reached the closed page";
  }
}

// The station table of the clients and the collection command of the WDS stations fail.
class FailingStationLists : public PageFixture {
protected:
  FailingStationLists()
      : PageFixture({"--error", OidR("6.4.2.1.2") + "=genErr", "--error", OidR("6.7.1.1.1.1") + "=genErr"}) {}
};

TEST_F(FailingStationLists, AFailedReadIsShownAsFailedNeverAsAnEmptyList) {
  TClientInformation clients(Main.get());
  clients.FormCreate();
  ASSERT_TRUE(cycleEnds(clients));
  TFM_WdsInfo wds(Main.get());
  wds.FormCreate();
  ASSERT_TRUE(cycleEnds(wds));
  for (TStationListPage *page : {static_cast<TStationListPage *>(&clients), static_cast<TStationListPage *>(&wds)}) {
    SCOPED_TRACE(page->windowTitle().toStdString());
    EXPECT_EQ(page->User_ListView->topLevelItemCount(), 0);
    EXPECT_FALSE(page->ListState->isHidden());
    EXPECT_TRUE(page->ListState->text().startsWith("The list could not be read: "))
        << page->ListState->text().toStdString();
    EXPECT_FALSE(page->StatusPanel->text().isEmpty());
    EXPECT_TRUE(page->ListState->text().endsWith(page->StatusPanel->text()));
  }
}

class SilentStationLists : public PageFixture {
protected:
  SilentStationLists() : PageFixture({"--silent"}) {}
  ShortTimeout Quick{20};
};

TEST_F(SilentStationLists, ASilentDeviceIsAFailedReadAndNoOldFirmware) {
  TClientInformation page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(cycleEnds(page));
  EXPECT_EQ(page.User_ListView->topLevelItemCount(), 0);
  EXPECT_FALSE(page.ListState->isHidden());
  EXPECT_TRUE(page.ListState->text().startsWith("The list could not be read: "));
  EXPECT_EQ(page.ClientNum_a->text(), "(NULL)");
  EXPECT_EQ(page.ClientNum_g->text(), "(NULL)");
  // "(NULL)" is no sign of old firmware: the check never fires.
  for (int i = 0; i < 4; ++i) page.Timer2Timer();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(page.Unsupported);

  // Counts that read empty are: from the third tick on, the page says so and closes.
  TClientInformation old(Main.get());
  old.FormCreate();
  old.show();
  old.Timer1->stop();  // the test ticks by itself
  old.Timer2->stop();
  old.ClientNum_a->clear();
  old.ClientNum_g->clear();
  old.Timer2Timer();
  old.Timer2Timer();
  EXPECT_TRUE(Boxes.empty()) << "not before the third tick";
  old.Timer2Timer();
  EXPECT_EQ(BoxTexts(),
            QStringList{"Warning: Maybe this firmware is so old that client info function is not supported."});
  EXPECT_TRUE(old.Unsupported);
  EXPECT_FALSE(old.isVisible()) << "closed, although its cycle still runs";
  EXPECT_FALSE(old.Timer2->isActive());
}
