// The DHCP server page against the simulated access point: what it reads, the dynamic pool and its
// checks, static entries added, edited and deleted exactly as written, the dialog's refusals, and a
// device that stops answering: no success claimed, and the page still closes.
#include <QComboBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <QTimer>

#include "DhcpPageSupport.h"
#include "TransferPageSupport.h"

namespace {

// Builds the single SET line expected for the dynamic pool: nine values under 3.7.2.x.0 in this
// order. The domain at 3.7.2.7.0 is not a row field, because the dynamic pool test never edits
// Ed_DomNa. The page writes back the name it read, which the first test shows as zav.example,
// quoted as a string.
QString poolSet(const QString &start, const QString &range, const QString &mask, const QString &gateway,
                const QString &wins, const QString &dns, const QString &lease) {
  return setLine({{"3.7.2.1.0", start},
                  {"3.7.2.2.0", range},
                  {"3.7.2.3.0", mask},
                  {"3.7.2.4.0", gateway},
                  {"3.7.2.5.0", wins},
                  {"3.7.2.6.0", dns},
                  {"3.7.2.7.0", "\"zav.example\""},
                  {"3.7.2.8.0", lease},
                  {"3.7.2.9.0", "1"}});
}

// One static pool row as written: the columns in table order, those left out skipped.
QString entrySet(int row, std::initializer_list<std::pair<int, QString>> columns) {
  // Builds the line by hand rather than through setLine so that columns can be left out. The
  // column is the second-to-last index and the row the last. For example, row 2, column 1 gives
  // 3.7.3.1.1.1.2, which the delete check at the end of the static test reads back.
  QString line = QStringLiteral("SET v2c tormund");
  // Only the listed columns appear, in the order listed. An edit that sends no address or MAC
  // therefore yields a line without columns 1 and 2.
  for (const auto &[column, value] : columns)
    line += ' ' + OidR(qPrintable(QString("3.7.3.1.1.%1.%2").arg(column).arg(row))) + '=' + value;
  return line;
}

// Every field gets a value the dialog accepts. A refused case then needs to change only one thing,
// through its `also` hook or its own address and MAC. The domain "lab" goes out quoted as column
// 7.
void fillEntry(TFM_StaticIP &d, const QString &ip, const QString &mac) {
  d.Ed_AsgIP->setText(ip);
  d.Ed_AsgMac->setText(mac);
  d.Ed_SubMask->setText("255.255.255.0");
  d.Ed_Gatway->setText("192.168.0.1");
  d.Ed_DNS->setText("192.168.0.53");
  d.Ed_Wins->setText("0.0.0.0");
  d.Ed_DomNa->setText("lab");
}

}  // namespace

TEST_F(DhcpPage, ReadsThePoolTheEntriesAndTheLeases) {
  // Clearing the trace first means the GET check below sees only the reads this page makes while
  // opening.
  Sim.ClearTrace();
  auto page = Open();
  // This is the same OID the delete later writes a MAC to, read with the salven community.
  EXPECT_TRUE(Sim.TraceOf("GET").contains("GET v2c salven " + OidR("3.7.3.2.0"))) << "the delete request is read";
  EXPECT_EQ(page->windowTitle(), "Advanced \\ DHCP Server");
  EXPECT_EQ(page->PageControl1->count(), 3);
  EXPECT_EQ(page->Ed_IPAF->text(), "127.0.1.100");
  EXPECT_EQ(page->Ed_PoolRan->text(), "50");
  EXPECT_EQ(page->Ed_Lease->text(), "86400");
  EXPECT_EQ(page->Ed_DomNa->text(), "zav.example");
  EXPECT_EQ(page->Ed_ext->text(), "127.0.0.1");
  EXPECT_EQ(page->CB_Fuction1->currentText(), "Disable");
  // The two function combos always show the same choice; here both show Disable.
  EXPECT_EQ(page->CB_Fuction2->currentIndex(), page->CB_Fuction1->currentIndex());
  EXPECT_FALSE(page->Ed_IPAF->isEnabled()) << "the server is off";
  // The static table fills eight rows in LV_StaticPoolSet, while User_ListView shows only the one
  // entry with index 1.
  EXPECT_EQ(page->LV_StaticPoolSet->topLevelItemCount(), 8);
  ASSERT_EQ(page->User_ListView->topLevelItemCount(), 1);
  EXPECT_EQ(page->User_ListView->topLevelItem(0)->text(0), "1");
  EXPECT_EQ(page->User_ListView->topLevelItem(0)->text(1), "127.0.1.20");
  EXPECT_EQ(page->User_ListView->topLevelItem(0)->text(2), "025A5600AA01");
  EXPECT_EQ(page->LV_DynPool->topLevelItemCount(), 2);
  EXPECT_EQ(page->LV_StaticPool->topLevelItemCount(), 1);
  EXPECT_EQ(page->StatusPanel2->text(), "Get OK!");
  EXPECT_TRUE(page->Bt_Apply->isEnabled());
  EXPECT_TRUE(page->Bt_Cancel->isEnabled());
  EXPECT_FALSE(page->Bt_Add->isEnabled()) << "static entries wait for the server to be switched on";

  // Either function combo switches both, with what they govern.
  page->CB_Fuction2->setCurrentIndex(1);
  // Changing the second combo moved the first to Enable and enabled what the function governs.
  EXPECT_EQ(page->CB_Fuction1->currentText(), "Enable");
  EXPECT_TRUE(page->Ed_IPAF->isEnabled());
  EXPECT_TRUE(page->Bt_Add->isEnabled());
  // Set and Delete also need a selected entry, so they stay disabled until one is chosen.
  EXPECT_FALSE(page->Bt_Set->isEnabled());
  page->User_ListView->setCurrentItem(page->User_ListView->topLevelItem(0));
  EXPECT_TRUE(page->Bt_Set->isEnabled());
  EXPECT_TRUE(page->Bt_Del->isEnabled());
  // Switching off through the first combo disables Add and Delete again, even with an entry
  // selected.
  page->CB_Fuction1->setCurrentIndex(0);
  EXPECT_FALSE(page->Bt_Add->isEnabled());
  EXPECT_FALSE(page->Bt_Del->isEnabled());
}

TEST_F(DhcpPage, DynamicPoolChecksAndWrites) {
  struct Row {
    const char *start, *range, *mask, *gateway, *wins, *dns, *lease;
    const char *box;      // "title: text"; empty: written
    const char *emptied;  // the edit emptied by the refusal
  };
  const Row rows[] = {
      {"", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Warning: Please input valid IP address", nullptr},
      {"127.0.0.1", "5", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Warning: Reject: The DHCP dynamic IP pool will cover system IP.", nullptr},
      {"127.0.1.10", "20", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Warning: Reject: The DHCP dynamic IP pool will cover Static IP.", nullptr},
      {"192.168.0.100", "", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Warning: Please input a number between 1 and 255.", nullptr},
      {"192.168.0.100", "0", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Error: Please input a number between 1 and 255.", "Ed_PoolRan"},
      {"192.168.0.100", "256", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Error: Please input a number between 1 and 255.", "Ed_PoolRan"},
      {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "",
       "Warning: Please input a number between 60 and 31536000.", nullptr},
      {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "59",
       "Error: Please input a number between 60 and 31536000.", "Ed_Lease"},
      {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "31536001",
       "Error: Please input a number between 60 and 31536000.", "Ed_Lease"},
      {"127.0.0.5", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Waring: Please input valid IP address", "Ed_IPAF"},
      {"192.168.0.100", "50", "0.0.0.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Waring: Please input valid SubMask.", "Ed_SubMask"},
      {"192.168.0.100", "50", "255.255.255.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", "86400",
       "Waring: Please input valid Gateway.", "Ed_Gateway"},
      {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "", "0.0.0.0", "86400",
       "Waring: Please input valid Wins.", "Ed_Wins"},
      {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "", "86400", "Waring: Please input valid DNS.",
       "Ed_DNS"},
      {"192.168.5.1", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "86400",
       "Waring: Reject:DHCPS dynamic IP pool will cover system IP", "Ed_IPAF"},
      {"192.168.0.100", "50", "255.255.255.0", "192.168.0.1", "0.0.0.0", "0.0.0.0", "60", "", nullptr},
      {"192.168.0.100", "255", "255.255.255.0", "192.168.0.1", "192.168.0.2", "192.168.0.53", "31536000", "", nullptr},
  };
  Main->DeviceAddressText = "192.168.5.1";
  auto page = Open();
  // The server is enabled once, before the loop, so each accepted row also writes the switch.
  page->CB_Fuction1->setCurrentIndex(1);
  page->CB_Status->setCurrentIndex(1);
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.start) + " " + r.range + " " + r.lease + " " + r.box);
    // All seven edits are set on every row, because a refusal may have emptied one of them.
    const std::pair<QLineEdit *, const char *> fields[] = {{page->Ed_IPAF, r.start},   {page->Ed_PoolRan, r.range},
                                                           {page->Ed_SubMask, r.mask}, {page->Ed_Gateway, r.gateway},
                                                           {page->Ed_Wins, r.wins},    {page->Ed_DNS, r.dns},
                                                           {page->Ed_Lease, r.lease}};
    for (const auto &[edit, text] : fields) edit->setText(text);
    // Message boxes and trace are cleared per row, so each check sees only this row's Apply.
    Boxes.clear();
    Sim.ClearTrace();
    page->Bt_Apply->click();
    // A refusal shows exactly one box and sends nothing; the emptied edit, if any, is checked by
    // object name.
    if (*r.box) {
      EXPECT_EQ(BoxTexts(), QStringList{r.box});
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
      if (r.emptied) {
        EXPECT_EQ(page->findChild<QLineEdit *>(r.emptied)->text(), "");
      }
      continue;
    }
    EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList({commandSet("3.7.1.0", 1),
                                               poolSet(r.start, r.range, r.mask, r.gateway, r.wins, r.dns, r.lease)}))
        << Sim.TraceOf("SET").join('\n').toStdString();
    EXPECT_EQ(page->StatusPanel1->text(), "Setting Success!");
  }
  // Switched off, only the switch goes out.
  page->CB_Fuction1->setCurrentIndex(0);
  Sim.ClearTrace();
  page->Bt_Apply->click();
  // With the server disabled, none of the pool values are written.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{commandSet("3.7.1.0", 0)});
}

TEST_F(DhcpPage, StaticEntriesAreWrittenExactlyAsTyped) {
  // A pool and a device address the dialog's checks can meet.
  ASSERT_EQ(Sim.Set({OidR("3.7.2.1.0"), "a", "192.168.0.100"}).exitCode, 0);
  ASSERT_EQ(Sim.Set({OidR("2.2.2.0"), "a", "192.168.0.2"}).exitCode, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Sim.Value(OidR("1.5.0")) == "192.168.0.2"; }, 5000));
  Answering = "192.168.0.77";
  auto page = Open();
  page->CB_Fuction2->setCurrentIndex(1);
  ASSERT_TRUE(page->Bt_Add->isEnabled());

  struct Refused {
    QString ip, mac;
    std::function<void(TFM_StaticIP &)> also;
    const char *box;
  };
  const Refused refused[] = {
      {"127.0.1.20", "02AABBCCDDEE", {}, "Warning: Reject: The IP has already existed. "},
      {"127.0.0.9", "02AABBCCDDEE", {}, "Waring: Please input valid IP address"},
      {"192.168.0.77", "02AABBCCDDEE", {}, "Warning: Reject: The IP already has been used."},
      {"192.168.0.120", "02AABBCCDDEE", {}, "Warning: Reject: The IP has already existed in IP Dynamic pool."},
      {"192.168.0.2", "02AABBCCDDEE", {}, "Warning: Reject: The IP is the system IP."},
      {"192.168.0.30", "02AABB", {}, "Waring: Please input valid MAC."},
      {"192.168.0.30", "000000000000", {}, "Waring: Please input valid MAC."},
      {"192.168.0.30", "02AABBCCDDEE", [](TFM_StaticIP &d) { d.Ed_SubMask->setText("0.0.0.0"); },
       "Waring: Please input valid SubMask."},
      {"192.168.0.30", "02AABBCCDDEE", [](TFM_StaticIP &d) { d.Ed_Gatway->setText("0.0.0.0"); },
       "Waring: Please input valid Gateway."},
      {"192.168.0.30", "02AABBCCDDEE", [](TFM_StaticIP &d) { d.Ed_Wins->setText(""); },
       "Waring: Please input valid Wins."},
      {"192.168.0.30", "02AABBCCDDEE", [](TFM_StaticIP &d) { d.Ed_DNS->setText("1.2.3"); },
       "Waring: Please input valid DNS."},
      // The table holds it in capitals.
      {"192.168.0.30", "025a5600aa01", {}, "Warning: Reject: The MAC has already existed in IP Static pool."},
  };
  for (const Refused &r : refused) {
    SCOPED_TRACE(r.box);
    // Every attempt opens the Adding dialog on index 2, since row 1 is taken and nothing is
    // written.
    EditEntry(*page, page->Bt_Add, [&](TFM_StaticIP &d) {
      EXPECT_EQ(d.windowTitle(), "Static IP Pool Adding");
      EXPECT_EQ(d.LA_Index->text(), "2") << "the first free row";
      fillEntry(d, r.ip, r.mac);
      if (r.also) r.also(d);
    });
    EXPECT_EQ(BoxTexts(), QStringList{r.box});
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  }
  EXPECT_TRUE(Probed.contains("192.168.0.30")) << "every address that passed the format check was probed";

  // Added in the first free row, every column as typed.
  EditEntry(*page, page->Bt_Add, [](TFM_StaticIP &d) { fillEntry(d, "192.168.0.30", "02aabbccddee"); });
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{entrySet(2, {{1, "192.168.0.30"},
                                                         {2, "0x02AABBCCDDEE"},
                                                         {3, "255.255.255.0"},
                                                         {4, "192.168.0.1"},
                                                         {5, "192.168.0.53"},
                                                         {6, "0.0.0.0"},
                                                         {7, "\"lab\""},
                                                         {8, "0"}})});
  // After the write the list is read again and now shows the new entry second, with the read
  // status.
  ASSERT_EQ(page->User_ListView->topLevelItemCount(), 2);
  EXPECT_EQ(page->User_ListView->topLevelItem(1)->text(1), "192.168.0.30");
  EXPECT_EQ(page->StatusPanel2->text(), "Get OK!");

  // Editing: only what changed of address and MAC goes out; a new MAC alone is refused.
  struct Edit {
    const char *ip, *mac, *domain;
    QString set;  // empty: refused
  };
  // First, a new MAC with the same address is refused with the static pool message. Second, a new
  // address with the same MAC (typed in lowercase) sends column 1 but not column 2. Third, only a
  // new domain sends neither.
  const Edit edits[] = {
      {"192.168.0.30", "02AABBCCDD01", "lab", QString()},
      {"192.168.0.31", "02aabbccddee", "lab",
       entrySet(2, {{1, "192.168.0.31"},
                    {3, "255.255.255.0"},
                    {4, "192.168.0.1"},
                    {5, "192.168.0.53"},
                    {6, "0.0.0.0"},
                    {7, "\"lab\""},
                    {8, "0"}})},
      {"192.168.0.31", "02AABBCCDDEE", "lab2",
       entrySet(
           2,
           {{3, "255.255.255.0"}, {4, "192.168.0.1"}, {5, "192.168.0.53"}, {6, "0.0.0.0"}, {7, "\"lab2\""}, {8, "0"}})},
  };
  for (const Edit &e : edits) {
    SCOPED_TRACE(e.ip + std::string(" ") + e.mac);
    // The new entry is selected again before each edit, and Set must be enabled for it.
    page->User_ListView->setCurrentItem(page->User_ListView->topLevelItem(1));
    ASSERT_TRUE(page->Bt_Set->isEnabled());
    EditEntry(*page, page->Bt_Set, [&](TFM_StaticIP &d) {
      EXPECT_EQ(d.windowTitle(), "Static IP Pool Setting");
      // When editing, the old address is shown but cannot be changed.
      EXPECT_FALSE(d.Ed_OldIP->isEnabled());
      d.Ed_AsgIP->setText(e.ip);
      d.Ed_AsgMac->setText(e.mac);
      d.Ed_DomNa->setText(e.domain);
    });
    if (e.set.isEmpty()) {
      EXPECT_EQ(BoxTexts(), QStringList{"Warning: Reject: The IP has already existed in IP Static pool."});
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
    } else {
      EXPECT_EQ(Sim.TraceOf("SET"), QStringList{e.set});
    }
  }
  // None of the edits replaced the stored MAC, which the simulator reports as spaced hex bytes.
  EXPECT_EQ(Sim.Value(OidR("3.7.3.1.1.2.2")), "02 AA BB CC DD EE");

  // Deleting by MAC frees the row.
  page->User_ListView->setCurrentItem(page->User_ListView->topLevelItem(1));
  Sim.ClearTrace();
  // Deleting writes the selected entry's MAC to 3.7.3.2.0, the OID the first test sees read.
  // Settle lets the reload that follows finish.
  page->Bt_Del->click();
  Settle(*page);
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{"3.7.3.2.0", "0x02AABBCCDDEE"}})});
  EXPECT_EQ(page->User_ListView->topLevelItemCount(), 1);
  EXPECT_EQ(Sim.Value(OidR("3.7.3.1.1.1.2")), "0.0.0.0");
}

TEST_F(DhcpPage, NoSuccessClaimedForWritesTheDeviceNeverAnswered) {
  auto page = Open();
  page->CB_Fuction2->setCurrentIndex(1);
  page->User_ListView->setCurrentItem(page->User_ListView->topLevelItem(0));
  // With the simulator stopped, each request gets a 20 ms time-out and no retries, so every write
  // fails quickly.
  Sim.Stop();
  for (VxSNMPRequest2Edits *r :
       {page->DynamicPoolRequest.get(), page->DeleteRequest.get(), page->StaticTableRequest.get(),
        page->FunctionRequest.get(), static_cast<VxSNMPRequest2Edits *>(page->StaticListRequest.get())}) {
    r->Request->Timeout = 20;
    r->Request->Retries = 0;
  }
  // None of these texts may appear after a failed write. Each status panel must instead carry some
  // other text.
  const QStringList successes = {"Setting Success!", "Set OK!", "Get OK!"};

  page->Ed_IPAF->setText("192.168.0.100");
  page->Ed_Gateway->setText("192.168.0.1");
  page->Ed_SubMask->setText("255.255.255.0");
  page->Bt_Apply->click();
  EXPECT_FALSE(successes.contains(page->StatusPanel1->text())) << page->StatusPanel1->text().toStdString();
  EXPECT_FALSE(page->StatusPanel1->text().isEmpty());

  page->StaticApply->click();
  EXPECT_FALSE(successes.contains(page->StatusPanel2->text())) << page->StatusPanel2->text().toStdString();

  EditEntry(*page, page->Bt_Add, [](TFM_StaticIP &d) { fillEntry(d, "192.168.0.30", "02AABBCCDDEE"); });
  // The dialog closes even though its write failed, and the status panel shows the recorded
  // StaticWriteError.
  EXPECT_FALSE(page->StaticIP->isVisible());
  EXPECT_FALSE(successes.contains(page->StatusPanel2->text())) << page->StatusPanel2->text().toStdString();
  EXPECT_FALSE(page->StaticWriteError.isEmpty());
  EXPECT_EQ(page->StatusPanel2->text(), page->StaticWriteError);

  // The delete is checked both as soon as it is clicked and again after the reload it starts has
  // settled.
  page->Bt_Del->click();
  for (QLabel *panel : {page->StatusPanel1, page->StatusPanel2})
    EXPECT_FALSE(successes.contains(panel->text())) << panel->text().toStdString();
  Settle(*page);
  for (QLabel *panel : {page->StatusPanel1, page->StatusPanel2})
    EXPECT_FALSE(successes.contains(panel->text())) << panel->text().toStdString();

  // The failed reload after the delete ended loading and busy: the page closes.
  EXPECT_FALSE(page->Busy);
  EXPECT_FALSE(page->Loading);
  // The page is shown first, so that the hidden check after Cancel means something.
  page->show();
  page->Bt_Cancel->click();
  EXPECT_FALSE(page->isVisible());
}

TEST_F(DhcpPage, APageThatCouldNotBeBuiltOffersNothingAndCloses) {
  SessionDevice.Address = QStringLiteral("300.0.0.1");  // raises at the first read, before any traffic
  TFM_DHCP page(Main.get());
  page.FormCreate();
  // The failure is reported in the status panel, and loading has already ended.
  EXPECT_FALSE(page.StatusPanel1->text().isEmpty());
  EXPECT_FALSE(page.Loading);
  // Every handler of the page, reached whether its button is enabled or not: none works with requests
  // that were never built, and none opens the static pool dialog over them.
  bool dialogShown = false;
  // Polls every 10 ms and rejects the static pool dialog if it is visible. A handler waiting on
  // that dialog then returns, and dialogShown records that it was opened.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (page.StaticIP && page.StaticIP->isVisible()) {
      dialogShown = true;
      page.StaticIP->reject();
    }
  });
  guard.start(10);
  // The handlers are called directly, bypassing whether their buttons are enabled. None may open a
  // message box or the dialog.
  for (void (TFM_DHCP::*handler)() :
       {&TFM_DHCP::Bt_ApplyClick, &TFM_DHCP::StaticApplyClick, &TFM_DHCP::Bt_AddClick, &TFM_DHCP::Bt_SetClick,
        &TFM_DHCP::Bt_DelClick, &TFM_DHCP::Bt_RfrshClick, &TFM_DHCP::Bt_RefreshDynamicPoolClick,
        &TFM_DHCP::Bt_RefreshStaticPoolClick, &TFM_DHCP::CB_Fuction1Change, &TFM_DHCP::CB_Fuction2Change,
        &TFM_DHCP::User_ListViewSelectItem, &TFM_DHCP::PageControl1Change})
    (page.*handler)();
  EXPECT_FALSE(dialogShown);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  // Cancel must still close a page whose requests were never built.
  page.show();
  page.Bt_Cancel->click();
  EXPECT_FALSE(page.isVisible());
}
