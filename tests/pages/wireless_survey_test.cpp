// The wireless page's WDS partners and site survey, and the page's life around them: a survey that
// fills the list, partners chosen from it, closing while exchanges are outstanding, a survey that
// fails, a device without the optional groups and a device that answers nothing.
#include <QElapsedTimer>
#include <QTimer>

#include "WirelessSupport.h"

namespace {

using WirelessSurvey = PageFixture;

bool buttonsEnabled(const TFM_Wirless &p) {
  return p.Bt_Apply->isEnabled() && p.Bt_Refresh->isEnabled() && p.Bt_Close->isEnabled();
}

}  // namespace

TEST_F(WirelessSurvey, AScanFillsTheListWithPossiblePartners) {
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  Choose(p.A.APMode, "WDS");
  p.A.SiteList->clear();
  Sim.ClearTrace();
  p.A.Scan->click();
  EXPECT_FALSE(p.SurveyIdle);
  EXPECT_FALSE(p.A.Scan->isEnabled());
  EXPECT_FALSE(p.Bt_Apply->isEnabled() || p.Bt_Refresh->isEnabled() || p.Bt_Close->isEnabled());
  EXPECT_EQ(p.StatusPanel->text(), "Detect...");
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.SurveyIdle; }, 10000));
  EXPECT_EQ(p.StatusPanel->text(), "Get OK!");
  EXPECT_TRUE(buttonsEnabled(p) && p.A.Scan->isEnabled());

  // The trigger for radio 1 alone, then its table at once.
  const QStringList trace = Sim.Trace();
  ASSERT_FALSE(trace.isEmpty());
  EXPECT_EQ(trace[0], SetLine({{"2.1.7.1.1.1.1", "1"}}));
  ASSERT_GE(trace.size(), 2);
  EXPECT_TRUE(trace[1].startsWith("GETNEXT") || trace[1].startsWith("GETBULK"));
  EXPECT_TRUE(trace[1].contains(OidR("2.1.7.2.1.2.1")));
  // Of the three access points found, only the one able to be a partner is listed.
  ASSERT_EQ(p.A.SiteList->topLevelItemCount(), 1);
  QTreeWidgetItem *found = p.A.SiteList->topLevelItem(0);
  EXPECT_EQ(found->text(0), "1");
  EXPECT_EQ(found->text(1), "AP");
  EXPECT_EQ(found->text(4), "025A56010030");
  EXPECT_EQ(found->text(6), "warehouse-wds");

  // Choosing it makes it the next free partner, once.
  p.A.SiteList->setCurrentItem(found);
  p.A.RemoteMac[0]->setText("025A56000001");
  p.A.RemoteMac[1]->setText("025A56000002");
  p.LV_SiteInfoaClick();
  EXPECT_EQ(p.A.RemoteMac[2]->text(), "025A56010030");
  p.A.RemoteMac[2]->setText("025a56010030");
  p.LV_SiteInfoaClick();
  EXPECT_EQ(BoxTexts(),
            QStringList({"Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!",
                         "Warning: The same MAC address has been added!"}));
  EXPECT_EQ(p.A.RemoteMac[3]->text(), "");
  // With all eight taken nothing changes and nothing is said.
  for (int i = 0; i < 8; ++i) p.A.RemoteMac[i]->setText(QStringLiteral("025A5600000%1").arg(i));
  Boxes.clear();
  p.LV_SiteInfoaClick();
  EXPECT_EQ(BoxTexts(), QStringList());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.A.RemoteMac[i]->text(), QStringLiteral("025A5600000%1").arg(i));
}

// A WDS radio keeps only the WEP and personal choices: an enterprise choice read from the device
// shows, and is written, as Open System.
TEST_F(WirelessSurvey, AWdsRadioOffersNoEnterpriseChoice) {
  ASSERT_EQ(Sim.Set({OidR("2.1.1.1.7.2"), "i", "3", OidR("2.1.1.1.8.2"), "i", "4", OidR("2.1.2.1.2.2.1"), "x",
                     "025A56020030"})
                .exitCode,
            0);
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  p.PC_Wirless->setCurrentWidget(p.G.Tab);
  EXPECT_EQ(Items(p.G.AuthChoice), QStringList({"Open System", "Shared Key", "Open System / Shared Key", "WPA-Personal",
                                                "WPA2-Personal", "WPA-Auto-Personal"}));
  EXPECT_EQ(p.G.AuthChoice->currentText(), "Open System");
  EXPECT_FALSE(p.G.KeyGroup->isHidden());
  EXPECT_EQ(p.G.RemoteMac[0]->text(), "025A56020030");
  EXPECT_EQ(p.G.RemoteMac[1]->text(), "") << "free entries show empty";
  EXPECT_EQ(Items(p.G.PskCipher), QStringList{"AES"}) << "WDS takes AES alone";
  p.Bt_Apply->click();
  EXPECT_EQ(p.StatusPanel->text(), "Setting Success!");
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.8.2")), "1");
}

// A survey that cannot start, or whose trigger is refused, ends at once: the window is usable and
// closes. So does a survey whose end never reached the page.
TEST_F(WirelessSurvey, AFailedSurveyLeavesThePageUsableAndClosable) {
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  p.show();
  p.ReqSiteRefresh->Request->Device.Address = QStringLiteral("no..such..address");
  p.A.Scan->click();
  // Nothing could be sent: the survey's write fails in its completion, with its code's text.
  EXPECT_TRUE(QTest::qWaitFor([&] { return p.SurveyIdle; }, 5000));
  EXPECT_TRUE(p.StatusPanel->text().contains("(VxSNMP++) Invalid IP Address or DNS name!"))
      << p.StatusPanel->text().toStdString();
  EXPECT_FALSE(p.A.ScanPending);
  EXPECT_TRUE(buttonsEnabled(p) && p.A.Scan->isEnabled());
  EXPECT_FALSE(p.StatusPanel->text().isEmpty());
  EXPECT_NE(p.StatusPanel->text(), "Detect...");

  p.SurveyIdle = false;  // a survey whose completion never came, with nothing outstanding
  EXPECT_TRUE(p.close());
  EXPECT_TRUE(p.isHidden());
  EXPECT_EQ(p.ReqBand, nullptr) << "the requests are gone";
}

namespace {
class WirelessFailingSurvey : public PageFixture {
protected:
  WirelessFailingSurvey() : PageFixture({"--error", OidR("2.1.7.2.1.2.1") + "=genErr"}) {}
};
}  // namespace

// The radio scans, but its list cannot be read: the survey ends with the error, the window is
// usable again and closes at once.
TEST_F(WirelessFailingSurvey, ASurveyWhoseListCannotBeReadEndsAndTheWindowCloses) {
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  p.show();
  Choose(p.A.APMode, "WDS");
  Sim.ClearTrace();
  p.A.Scan->click();
  ASSERT_FALSE(p.SurveyIdle);
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.SurveyIdle; }, 10000));
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{SetLine({{"2.1.7.1.1.1.1", "1"}})}) << "the radio did scan";
  EXPECT_TRUE(buttonsEnabled(p) && p.A.Scan->isEnabled());
  for (const char *notTheEnd : {"", "Detect...", "Refresh...", "Get OK!"}) EXPECT_NE(p.StatusPanel->text(), notTheEnd);
  EXPECT_TRUE(p.close());
  EXPECT_EQ(p.ReqBand, nullptr) << "the requests are gone";
}

namespace {
class WirelessSlowDevice : public PageFixture {
protected:
  WirelessSlowDevice() : PageFixture({"--delay-ms", "60"}) {}
};
}  // namespace

// The window refuses to close while a survey runs; while other exchanges are outstanding it hides
// at once and goes within about a second of their end.
TEST_F(WirelessSlowDevice, ClosingWaitsForWhatIsOutstanding) {
  auto page = OpenWireless(Main.get(), 200);
  TFM_Wirless &p = *page;
  p.show();
  p.A.Scan->click();
  ASSERT_FALSE(p.SurveyIdle);
  EXPECT_FALSE(p.close());
  EXPECT_FALSE(p.isHidden()) << "a survey keeps the window";
  EXPECT_NE(p.ReqBand, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.SurveyIdle; }, 10000));
  EXPECT_EQ(p.StatusPanel->text(), "Get OK!");

  // Reads of a new page still outstanding: hidden at once, gone once they are answered.
  auto second = std::make_unique<TFM_Wirless>(Main.get());
  second->Timeout = second->SurveyTimeout = 200;
  second->FormCreate();
  second->show();
  ASSERT_TRUE(second->AnyRequestBusy());
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(second->close());
  EXPECT_TRUE(second->isHidden());
  EXPECT_TRUE(second->Timer1->isActive());
  qint64 answered = -1;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (answered < 0 && !second->AnyRequestBusy()) answered = clock.elapsed();
        return second->ReqBand == nullptr;
      },
      15000));
  EXPECT_LE(clock.elapsed() - answered, 1500) << "the close retry runs every second";
  EXPECT_FALSE(second->Timer1->isActive());
}

namespace {
class WirelessOldFirmware : public PageFixture {
protected:
  WirelessOldFirmware() : PageFixture({"--old-firmware"}) {}
};
}  // namespace

// Firmware without accounting, secondary servers and data-rate control: the page hides them and
// never writes them.
TEST_F(WirelessOldFirmware, WhatTheDeviceLacksIsHiddenAndNotWritten) {
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  EXPECT_FALSE(p.A.AccountingSupported || p.G.AccountingSupported || p.A.BackupSupported || p.G.BackupSupported);
  EXPECT_FALSE(p.A.RateControlSupported || p.G.RateControlSupported);
  EXPECT_EQ(p.StatusPanel->text(), "Get OK!") << "the missing groups are no error";
  for (TWirlessRadio *r : {&p.A, &p.G})
    for (QWidget *w : std::initializer_list<QWidget *>{r->AccountMode, r->AccountServer, r->AccountPort,
                                                       r->Dot1xAccountMode, r->Dot1xAccountServer, r->Dot1xAccountPort})
      EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  Choose(p.A.AuthChoice, "WPA2-Enterprise");
  EXPECT_FALSE(p.A.RadiusGroup->isHidden());
  EXPECT_TRUE(p.A.SecondaryGroup->isHidden());
  p.A.EapGroupKey->setText("900");
  p.A.RadiusServer->setText("10.0.0.5");
  Choose(p.G.APMode, "WDS with AP");
  EXPECT_EQ(BoxTexts(), QStringList()) << "no data-rate control to warn about";
  p.G.RemoteMac[0]->setText("025A56020030");
  Sim.ClearTrace();
  p.Bt_Apply->click();
  EXPECT_EQ(p.StatusPanel->text(), "Setting Success!");
  const QStringList sets = Sim.TraceOf("SET");
  // Settings, RADIUS server, radio 2's partners, its RTS length for the new mode.
  ASSERT_EQ(sets.size(), 4) << sets.join('\n').toStdString();
  EXPECT_FALSE(sets[0].contains(OidR("2.1.1.1.17.")));
  EXPECT_TRUE(sets[1].startsWith(SetLine({{"2.1.4.0", Quoted("10.0.0.5")}})));
  EXPECT_TRUE(sets[2].contains(OidR("2.1.2.1.2.2.1=")));
  EXPECT_EQ(sets[3], SetLine({{"3.1.1.9.2", "2347"}}));
  EXPECT_TRUE(Sim.TraceOf("SET").filter(OidR("3.5.")).isEmpty());
}

namespace {
class WirelessSilentDevice : public PageFixture {
protected:
  WirelessSilentDevice() : PageFixture({"--silent"}) {}
};
}  // namespace

// A device that answers nothing: the page opens after its time-outs, a survey ends with the
// time-out, and the window closes.
TEST_F(WirelessSilentDevice, ThePageOpensAndClosesAfterItsTimeOuts) {
  QElapsedTimer clock;
  clock.start();
  auto page = OpenWireless(Main.get(), 5);
  EXPECT_LT(clock.elapsed(), 20000);
  TFM_Wirless &p = *page;
  p.show();
  EXPECT_EQ(p.A.SSID->text(), "");
  EXPECT_NE(p.StatusPanel->text(), "Get OK!");
  p.PC_Wirless->setCurrentWidget(p.G.Tab);
  Choose(p.G.APMode, "WDS");
  p.G.Scan->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.SurveyIdle; }, 10000));
  EXPECT_TRUE(buttonsEnabled(p) && p.G.Scan->isEnabled());
  EXPECT_FALSE(p.G.ScanPending);
  EXPECT_TRUE(p.StatusPanel->text().contains("(SNMPClass) SNMP request timed out!"))
      << p.StatusPanel->text().toStdString();
  p.Bt_Close->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.ReqBand == nullptr; }, 10000));
  EXPECT_TRUE(p.isHidden());
}
