// The read-only pages against the simulated access point: home information, device information, about.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "help/AboutForm.h"
#include "status/DevInfo.h"
#include "home/HomeInformation.h"
#include "PageFixture.h"

namespace {

using InfoPages = PageFixture;

// snmpget prints octet strings as spaced hexadecimal pairs; the pages show them run together.
QString hexOf(const QString &printed) { return QString(printed).remove(' '); }

}  // namespace

// The time and uptime values are sampled just before and just after the page is built, and either
// sample is accepted, because those two values may differ from one read to the next. The trace is
// cleared between the samples and the page, so the GET count below holds only the page's own
// requests.
TEST_F(InfoPages, HomeInformationShowsTheDevicesValuesInOneGet) {
  const QString timeBefore = Sim.Value(OidR("1.2.0"));
  const QString upBefore = Sim.Value(OidR("1.3.0"));
  Sim.ClearTrace();
  TFM_HomeInformation page(Main.get());
  page.FormCreate();
  const QStringList gets = Sim.TraceOf("GET");
  const QString timeAfter = Sim.Value(OidR("1.2.0"));
  const QString upAfter = Sim.Value(OidR("1.3.0"));

  EXPECT_EQ(page.windowTitle(), "Home \\ Information");
  EXPECT_EQ(page.edtmodelname->text(), Sim.Value(OidR("1.1.0")));
  // Besides matching the simulator's value, the fixed text pins the simulator's starting model
  // name, so a changed default shows up here too.
  EXPECT_EQ(page.edtmodelname->text(), "ZAV-5120AP");
  EXPECT_EQ(page.edtfirmversion->text(), Sim.Value(OidR("1.4.0")));
  EXPECT_EQ(page.edtIPaddress->text(), Sim.Value(OidR("1.5.0")));
  EXPECT_TRUE(page.edtsystemtime->text() == timeBefore || page.edtsystemtime->text() == timeAfter)
      << page.edtsystemtime->text().toStdString();
  EXPECT_TRUE(page.edtuptime->text() == upBefore || page.edtuptime->text() == upAfter)
      << page.edtuptime->text().toStdString();
  // Every field is both read-only and disabled, so the page can only display values and never edit
  // them.
  for (QLineEdit *e : {page.edtmodelname, page.edtsystemtime, page.edtuptime, page.edtfirmversion, page.edtIPaddress}) {
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_FALSE(e->isEnabled());
  }
  // This is an ASSERT rather than an EXPECT because gets[0] is indexed next. The one GET uses the
  // read community and asks for 1.1.0 through 1.5.0 in that order, so all five fields come from a
  // single answer.
  ASSERT_EQ(gets.size(), 1) << gets.join("\n").toStdString();
  EXPECT_EQ(gets[0], "GET v2c salven " + OidR("1.1.0") + ' ' + OidR("1.2.0") + ' ' + OidR("1.3.0") + ' ' +
                         OidR("1.4.0") + ' ' + OidR("1.5.0"));
}

TEST_F(InfoPages, DeviceInformationShowsBothRadiosAndTheDevice) {
  // Switch the LAN to DHCP first, so that the mode shows through its option list.
  ASSERT_EQ(Sim.Set({OidR("2.2.1.0"), "i", "2"}).exitCode, 0);
  // The device-information copy of the LAN mode at 6.1.1.3.0 need not change at the same moment as
  // the SET, so the test waits up to 5 s for it to read "2" before building the page.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Sim.Value(OidR("6.1.1.3.0")) == "2"; }, 5000));

  TFM_DevInfo page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.windowTitle(), "Status \\ Device Information");
  // Tab 0 is radio A and tab 1 is radio G. The two Row tables below follow the same split: a last
  // OID digit of 1 is radio A and 2 is radio G.
  EXPECT_EQ(page.PC_WirlessTraffic->tabText(0), "IEEE 802.11a");
  EXPECT_EQ(page.PC_WirlessTraffic->tabText(1), "IEEE 802.11g");

  // Row pairs an edit with the OID suffix whose simulator value the edit must show.
  struct Row {
    QLineEdit *edit;
    const char *oid;
  };
  const Row radioA[] = {{page.Ed_SSIDa, "6.1.2.1.1.1"}, {page.Ed_Channela, "6.1.2.1.2.1"}, {page.Ed_DatRata, "6.1.2.1.3.1"},
                        {page.Ed_SecLevAutha, "6.1.2.1.4.1"}, {page.Ed_SecLevPria, "6.1.2.1.5.1"}};
  const Row radioG[] = {{page.Ed_SSIDg, "6.1.2.1.1.2"}, {page.Ed_Channelg, "6.1.2.1.2.2"}, {page.Ed_DatRatg, "6.1.2.1.3.2"},
                        {page.Ed_SecLevAuthg, "6.1.2.1.4.2"}, {page.Ed_SecLevPrig, "6.1.2.1.5.2"}};
  // Radio A is compared at once after FormCreate, so its fields are filled before creation
  // returns. Radio G is compared only after the wait below.
  for (const Row &r : radioA) EXPECT_EQ(r.edit->text(), Sim.Value(OidR(r.oid))) << r.oid;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.Ed_SSIDg->text().isEmpty(); }, 5000)) << "radio G answers later";
  for (const Row &r : radioG) EXPECT_EQ(r.edit->text(), Sim.Value(OidR(r.oid))) << r.oid;
  // The two radios have different SSIDs, so this catches a page that fills both tabs from the same
  // answer.
  EXPECT_NE(page.Ed_SSIDa->text(), page.Ed_SSIDg->text());

  EXPECT_EQ(page.Ed_Firmware->text(), Sim.Value(OidR("6.1.1.1.0")));
  // The simulator prints the MAC as spaced pairs; hexOf joins them to match the page's
  // run-together form.
  EXPECT_EQ(page.Ed_Mac->text(), hexOf(Sim.Value(OidR("6.1.1.2.0"))));
  // Because of the DHCP switch at the start, the mode shows as the option text "Dynamic" and not
  // as the raw value "2".
  EXPECT_EQ(page.Ed_GetIP->text(), "Dynamic");
  EXPECT_EQ(page.Ed_IPaddr->text(), Sim.Value(OidR("6.1.1.4.0")));
  EXPECT_EQ(page.Ed_SubMask->text(), Sim.Value(OidR("6.1.1.5.0")));
  EXPECT_EQ(page.Ed_Gate->text(), Sim.Value(OidR("6.1.1.6.0")));
  const QString eth = hexOf(Sim.Value(OidR("6.1.1.7.0")));
  // Twelve hex digits make a full six-byte address, so the comparisons below cannot pass on a
  // truncated value.
  ASSERT_EQ(eth.size(), 12);
  EXPECT_EQ(page.Ed_PMac->text(), eth);
  EXPECT_EQ(page.Ed_SMac->text(), eth) << "WLAN1 primary repeats WLAN0 primary";
  // The OIDs are crossed: 6.1.1.9.0 feeds the WLAN0 label and 6.1.1.8.0 feeds the WLAN1 label.
  const QString wlan0 = hexOf(Sim.Value(OidR("6.1.1.9.0")));
  const QString wlan1 = hexOf(Sim.Value(OidR("6.1.1.8.0")));
  EXPECT_EQ(page.Lab_Lan0Mac->text(), wlan0);
  EXPECT_EQ(page.Lab_Lan1Mac->text(), wlan1);
  bool ok = false;
  // Each end label is its start address plus 6, read as hexadecimal; for example, a start of
  // 000F3DFA6DB1 gives an end of 000F3DFA6DB7. The ok flag is reused and never checked.
  EXPECT_EQ(page.Lab_Lan0MacEnd->text().toULongLong(&ok, 16), wlan0.toULongLong(nullptr, 16) + 6);
  EXPECT_EQ(page.Lab_Lan1MacEnd->text().toULongLong(&ok, 16), wlan1.toULongLong(nullptr, 16) + 6);
  // No message box is raised while the page is built.
  EXPECT_TRUE(Boxes.empty());

  // Refresh reads its radio again.
  Sim.ClearTrace();
  // Both refresh buttons are clicked before waiting, and the GETs appear in click order, A then G.
  // The trailing space in each OID pattern stops 6.1.2.1.1.1 from also matching a longer OID such
  // as 6.1.2.1.1.10.
  page.Bt_Refa->click();
  page.Bt_Refg->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.TraceOf("GET").size() == 2; }, 5000));
  const QStringList gets = Sim.TraceOf("GET");
  ASSERT_EQ(gets.size(), 2);
  EXPECT_TRUE(gets[0].contains(OidR("6.1.2.1.1.1 "))) << gets[0].toStdString();
  EXPECT_TRUE(gets[1].contains(OidR("6.1.2.1.1.2 "))) << gets[1].toStdString();
  // Radio G's refresh is left to finish, so the page does not go out of scope with its request
  // still busy.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.RadioGRequest->Busy; }, 5000));
}

// The tabs are hidden before FormCreate, so creation decides which radio requests to build. The
// four rows cover both, A only, G only and neither.
TEST_F(InfoPages, OnlyTheVisibleRadioTabsAreRead) {
  struct Row {
    bool a, g;
  };
  const Row rows[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Row &r : rows) {
    SCOPED_TRACE(QStringLiteral("A %1, G %2").arg(r.a).arg(r.g).toStdString());
    Sim.ClearTrace();
    TFM_DevInfo page(Main.get());
    page.PC_WirlessTraffic->setTabVisible(0, r.a);
    page.PC_WirlessTraffic->setTabVisible(1, r.g);
    page.FormCreate();
    // Each radio request exists only when its tab is visible, and the device part is read in every
    // row.
    EXPECT_EQ(bool(page.RadioARequest), r.a);
    EXPECT_EQ(bool(page.RadioGRequest), r.g);
    if (r.g) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !page.RadioGRequest->Busy; }, 5000));
    }
    const QString gets = Sim.TraceOf("GET").join('\n');
    EXPECT_EQ(gets.contains(OidR("6.1.2.1.1.1 ")), r.a);
    EXPECT_EQ(gets.contains(OidR("6.1.2.1.1.2 ")), r.g);
    EXPECT_TRUE(gets.contains(OidR("6.1.1.9.0"))) << "the device is always read";
    // SSIDa stays empty exactly when tab A is hidden, since nothing is read for it.
    EXPECT_EQ(page.Ed_SSIDa->text().isEmpty(), !r.a);
  }
}

TEST_F(InfoPages, MacRangeEnd) {
  struct Row {
    const char *mac, *end;
    bool warned;
  };
  // The rows cover a plain add, a carry (6DBC + 6 = 6DC2), lowercase input returned in uppercase,
  // a carry across the low 32 bits (0000FFFFFFFA to 000100000000), a non-hex digit counted as 0,
  // an overflow past twelve digits that yields zeros plus a warning, and empty input.
  const Row rows[] = {
      {"000F3DFA6DB1", "000F3DFA6DB7", false}, {"000F3DFA6DBC", "000F3DFA6DC2", false},
      {"000f3dfa6dbc", "000F3DFA6DC2", false}, {"0000FFFFFFFA", "000100000000", false},
      {"00000000000Z", "000000000006", false},  // a character that is no digit counts 0
      {"FFFFFFFFFFFA", "000000000000", true},   {"", "", false},  // nothing read: nothing to add to
  };
  // MacRangeEnd needs no FormCreate and sends no traffic, so one unbuilt page serves every row.
  // Boxes is cleared per row so each warning is checked on its own.
  TFM_DevInfo page(Main.get());
  for (const Row &r : rows) {
    SCOPED_TRACE(r.mac);
    Boxes.clear();
    EXPECT_EQ(page.MacRangeEnd(r.mac, 6), r.end);
    EXPECT_EQ(BoxTexts(), r.warned ? QStringList{"Warning: Invalid MAC!"} : QStringList{});
  }
}

TEST_F(InfoPages, AClosedPageIsNotTouchedByItsLateAnswer) {
  // This simulator answers every request 400 ms late. The session port is pointed at it, so the
  // page talks to the slow device.
  ZavSimFixture slow({"--delay-ms", "400"});
  ASSERT_TRUE(slow.Start());
  SessionDevice.Port = uint16_t(slow.Port());
  // LiveCount is sampled before the page exists. Once the late answer has come, the count must
  // return to this value, which means the page's request objects are released even though a reply
  // was still pending when the page was destroyed.
  const int live = VxSNMPRequest::LiveCount();
  {
    TFM_DevInfo page(Main.get());
    // With tab A hidden, only the radio G request exists to be refreshed.
    page.PC_WirlessTraffic->setTabVisible(0, false);
    page.FormCreate();
    slow.ClearTrace();
    page.Bt_Refg->click();  // asynchronous: the answer is still on its way when the page goes
    ASSERT_TRUE(page.RadioGRequest->Busy);
  }
  // The test first waits until the GET has really reached the simulator. The 800 ms pause then
  // exceeds the 400 ms delay, so the answer arrives after the page is gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !slow.TraceOf("GET").isEmpty(); }, 5000));
  QTest::qWait(800);  // the delayed answer arrives and finds nothing to fill
  EXPECT_EQ(VxSNMPRequest::LiveCount(), live);
}

TEST_F(InfoPages, ErrorsWhileBuildingStayOffTheScreenOrInTheStatusBar) {
  // An octet of 300 is not a valid address.
  SessionDevice.Address = QStringLiteral("300.0.0.1");  // no such address: every request raises at once
  TFM_HomeInformation home(Main.get());
  // FormCreate must contain the error itself: the home page neither throws nor shows a box.
  EXPECT_NO_THROW(home.FormCreate());
  EXPECT_TRUE(Boxes.empty());

  TFM_DevInfo dev(Main.get());
  EXPECT_NO_THROW(dev.FormCreate());
  // The device page reports the failure in its status bar instead, and the message must contain
  // neither community string.
  const QString status = dev.StatusBar->currentMessage();
  EXPECT_FALSE(status.isEmpty());
  EXPECT_FALSE(status.contains(Sim.ReadCommunity) || status.contains(Sim.WriteCommunity)) << status.toStdString();
  // DeviceRequest stays null because the building stopped at the first error, before that request
  // was made.
  EXPECT_FALSE(dev.DeviceRequest) << "the error stops the remaining steps";
}

TEST_F(InfoPages, AboutShowsTheModuleAndHidesItsBuildLabel) {
  // The trace is cleared first, so the final check sees only what the About box itself sent.
  Sim.ClearTrace();
  TAboutForm about(Main.get());
  about.FormCreate();
  EXPECT_EQ(about.windowTitle(), "Help \\ About");
  EXPECT_EQ(about.Label1->text(), "ZAV-5120AP Management Module");
  EXPECT_EQ(about.La_FwVer->text(), "v3.20");
  EXPECT_EQ(about.Label4->text(), "R07(2008/7/31)");
  const QPixmap picture = about.Image1->pixmap();
  ASSERT_FALSE(picture.isNull()) << "the About box shows the program's picture";
  // The picture is 64 by 64 pixels.
  EXPECT_EQ(picture.size(), QSize(64, 64));
  EXPECT_EQ(picture.toImage().pixelColor(19, 47), QColor(0, 255, 0)) << "with the device's lights";

  struct Row {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool shows;
  };
  // Only Shift+Alt+F3 reveals Label4. F3 alone, F3 with one modifier, or Shift+Alt with F4 all
  // leave it hidden. The keys are sent to BT_Ok, which has the focus.
  const Row rows[] = {{Qt::Key_F3, Qt::NoModifier, false},
                      {Qt::Key_F3, Qt::ShiftModifier, false},
                      {Qt::Key_F3, Qt::AltModifier, false},
                      {Qt::Key_F4, Qt::ShiftModifier | Qt::AltModifier, false},
                      {Qt::Key_F3, Qt::ShiftModifier | Qt::AltModifier, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(int(r.key));
    QTest::keyClick(about.BT_Ok, r.key, r.modifiers);
    EXPECT_EQ(!about.Label4->isHidden(), r.shows);
  }
  // OK accepts the dialog, which result() then reports.
  about.BT_Ok->click();
  EXPECT_EQ(about.result(), QDialog::Accepted);
  EXPECT_TRUE(Sim.Trace().isEmpty()) << "no device traffic";
}
