// The LAN page against the simulated access point: what it reads, what each branch writes and in
// which order, the checks that stop it, and the page's own safety.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "basic/LanCfg.h"
#include "PageFixture.h"

namespace {

using LanPage = PageFixture;

QString setLine(std::initializer_list<std::pair<const char *, const char *>> bindings) {
  QString line = QStringLiteral("SET v2c tormund");
  for (const auto &[oid, value] : bindings) line += ' ' + OidR(oid) + '=' + QLatin1String(value);
  return line;
}

// fill sets the five address edits in page order: address, mask, gateway, DNS1, DNS2.
void fill(TFM_LanCfg &page, const char *ip, const char *mask, const char *gw, const char *dns1, const char *dns2) {
  page.ED_IpAddr->setText(ip);
  page.ED_SubMask->setText(mask);
  page.ED_DefGw->setText(gw);
  page.EDT_DNS1->setText(dns1);
  page.EDT_DNS2->setText(dns2);
}

bool noSecrets(const QString &text) { return !text.contains("salven") && !text.contains("tormund"); }

}  // namespace

TEST_F(LanPage, ReadsTheDeviceAndShowsAnUnsetDnsServerEmpty) {
  // DNS1 is set on the device before the page exists, so the read below must show it.
  ASSERT_EQ(Sim.Set({OidR("2.2.5.0"), "a", "10.0.0.53"}).exitCode, 0);
  Sim.ClearTrace();
  TFM_LanCfg page(Main.get());
  page.FormCreate();
  const QStringList trace = Sim.Trace();

  EXPECT_EQ(page.windowTitle(), "Basic \\ LAN");
  ASSERT_EQ(page.CB_IPFrom->count(), 2);
  EXPECT_EQ(page.CB_IPFrom->itemText(0), "Static (Manual)");
  EXPECT_EQ(page.CB_IPFrom->itemText(1), "Dynamic (DHCP)");
  EXPECT_EQ(page.CB_IPFrom->currentIndex(), 0);
  EXPECT_EQ(page.ED_IpAddr->text(), Sim.Value(OidR("2.2.2.0")));
  EXPECT_EQ(page.ED_SubMask->text(), Sim.Value(OidR("2.2.3.0")));
  EXPECT_EQ(page.ED_DefGw->text(), Sim.Value(OidR("2.2.4.0")));
  EXPECT_EQ(page.EDT_DNS1->text(), "10.0.0.53");
  EXPECT_EQ(Sim.Value(OidR("2.2.6.0")), "0.0.0.0");
  EXPECT_EQ(page.EDT_DNS2->text(), "") << "0.0.0.0 is shown as an empty field";
  for (QLineEdit *e : {page.ED_IpAddr, page.ED_SubMask, page.ED_DefGw, page.EDT_DNS1, page.EDT_DNS2})
    EXPECT_EQ(e->maxLength(), 15);
  EXPECT_TRUE(page.BT_LanCfgOk->isEnabled());
  // CB_Reboot is hidden but already holds two entries; the DHCP test later reads "activate" from
  // it.
  EXPECT_TRUE(page.CB_Reboot->isHidden());
  EXPECT_EQ(page.CB_Reboot->count(), 2);

  // There are three GETs: the mode with the three address values in one request, then each DNS
  // server alone. The total trace of three proves that nothing else, such as the activation OID
  // 5.1.0, is read.
  const QStringList reads = trace.filter(QStringLiteral("GET "));
  ASSERT_EQ(reads.size(), 3);
  EXPECT_EQ(reads[0], "GET v2c salven " + OidR("2.2.1.0") + ' ' + OidR("2.2.2.0") + ' ' + OidR("2.2.3.0") + ' ' +
                          OidR("2.2.4.0"));
  EXPECT_EQ(reads[1], "GET v2c salven " + OidR("2.2.5.0"));
  EXPECT_EQ(reads[2], "GET v2c salven " + OidR("2.2.6.0"));
  EXPECT_EQ(trace.size(), 3) << "the activation request is not read";

  // DHCP hides the five address fields at once; static shows them again with their contents.
  const QList<QWidget *> fields = {page.LA_IPAddress, page.ED_IpAddr, page.LA_SubnetMask, page.ED_SubMask,
                                   page.LA_DefGW,     page.ED_DefGw,  page.LA_DNS1,       page.EDT_DNS1,
                                   page.LA_DNS2,      page.EDT_DNS2};
  // Changing the index alone is enough to hide or show the ten widgets; no click is needed.
  page.CB_IPFrom->setCurrentIndex(1);
  for (QWidget *w : fields) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  page.CB_IPFrom->setCurrentIndex(0);
  for (QWidget *w : fields) EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  // Hiding does not clear the fields' contents.
  EXPECT_EQ(page.EDT_DNS1->text(), "10.0.0.53");
}

TEST_F(LanPage, StaticApplyWritesTheDnsServersThenTheAddressInOneSet) {
  TFM_LanCfg page(Main.get());
  page.FormCreate();
  fill(page, "192.168.010.20", "255.255.255.0", "192.168.10.1", "", "10.0.0.54");
  Sim.ClearTrace();
  page.BT_LanCfgOk->click();

  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({
                                    setLine({{"2.2.5.0", "0.0.0.0"}}),
                                    setLine({{"2.2.6.0", "10.0.0.54"}}),
                                    setLine({{"2.2.1.0", "1"},
                                             {"2.2.2.0", "192.168.10.20"},
                                             {"2.2.3.0", "255.255.255.0"},
                                             {"2.2.4.0", "192.168.10.1"}}),
                                }));
  EXPECT_EQ(page.StatusPanel->text(), "Set Success!");
  // The reconnect reminder follows a successful static address write.
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Wait for a moment,Please connect with new IP address!."});
  EXPECT_EQ(page.EDT_DNS1->text(), "") << "an empty DNS field stays empty after writing 0.0.0.0";
  EXPECT_EQ(page.EDT_DNS2->text(), "10.0.0.54");
  EXPECT_EQ(Sim.Value(OidR("2.2.2.0")), "192.168.10.20");
  EXPECT_EQ(Sim.Value(OidR("2.2.6.0")), "10.0.0.54");
}

TEST_F(LanPage, InvalidInputIsRefusedBeforeAnythingIsWritten) {
  struct Row {
    const char *ip, *mask, *gw, *dns1, *dns2;
    const char *message;
    const char *emptied;
    bool focused;  // the emptied edit takes the focus
  };
  const Row rows[] = {
      {"127.0.0.1", "255.255.255.0", "192.168.10.1", "", "", "Please input valid IP Address.", "ED_IpAddr", false},
      {"   .   .   .   ", "255.255.255.0", "192.168.10.1", "", "", "Please input valid IP Address.", "ED_IpAddr", false},
      {"192.168.10.20", "255.255.0.255", "192.168.10.1", "", "", "Please input valid Subnet Mask.", "ED_SubMask", false},
      {"192.168.10.20", "255.255.255.0", "192.168.10.255", "", "", "Please input valid Gateway.", "ED_DefGw", true},
      {"192.168.10.20", "255.255.255.0", "192.168.10.1", "10.1.1", "", "Please input valid DNS.", "EDT_DNS1", true},
      // A bad second server stops the write of a good first one too.
      {"192.168.10.20", "255.255.255.0", "192.168.10.1", "10.0.0.53", "1..2.3", "Please input valid DNS.", "EDT_DNS2",
       true},
  };
  TFM_LanCfg page(Main.get());
  page.FormCreate();
  // The page is shown and exposed because focus only moves inside a visible window, and the focus
  // check depends on that.
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  for (const Row &r : rows) {
    SCOPED_TRACE(r.message + std::string(" ") + r.emptied);
    fill(page, r.ip, r.mask, r.gw, r.dns1, r.dns2);
    // Focus is returned to the button before each row, so the focus check reflects only that row.
    page.BT_LanCfgOk->setFocus();
    Boxes.clear();
    Sim.ClearTrace();
    page.BT_LanCfgOk->click();
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Warning: ") + r.message});
    auto *emptied = page.findChild<QLineEdit *>(r.emptied);
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->text(), "");
    EXPECT_EQ(page.focusWidget(), r.focused ? static_cast<QWidget *>(emptied) : page.BT_LanCfgOk);
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
  }
}

TEST_F(LanPage, DhcpWritesTheModeAloneThenActivatesAndLaterWritesAreWhole) {
  TFM_LanCfg page(Main.get());
  page.FormCreate();
  page.CB_IPFrom->setCurrentIndex(1);

  // Cancel in the confirmation: nothing goes out.
  BoxAnswer = QMessageBox::Cancel;
  Sim.ClearTrace();
  page.BT_LanCfgOk->click();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Title, "Warning");
  EXPECT_EQ(Boxes[0].Text, "Device will reboot and Orvix will be disconnected,continue?");
  EXPECT_EQ(Boxes[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  EXPECT_EQ(page.StatusPanel->text(), "");

  BoxAnswer = QMessageBox::Ok;
  page.BT_LanCfgOk->click();
  // The mode goes out alone, followed by the activation 5.1.0=1. The second SET may come later,
  // hence the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.TraceOf("SET").size() >= 2; }, 5000));
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({setLine({{"2.2.1.0", "2"}}), setLine({{"5.1.0", "1"}})}));
  // Success once the device has answered the activation.
  EXPECT_TRUE(QTest::qWaitFor([&] { return page.StatusPanel->text() == "Set Success!"; }, 5000))
      << page.StatusPanel->text().toStdString();
  // After the activation the reboot choice reads "activate".
  EXPECT_EQ(page.CB_Reboot->currentText(), "activate");

  // The device restarts; once it answers again, a static write carries the address fields again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.Value(OidR("2.2.1.0")) == "2"; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.ActivateRequest->Busy; }, 10000));
  page.CB_IPFrom->setCurrentIndex(0);
  fill(page, "192.168.10.20", "255.255.255.0", "192.168.10.1", "", "");
  Sim.ClearTrace();
  page.BT_LanCfgOk->click();
  const QStringList sets = Sim.TraceOf("SET");
  ASSERT_EQ(sets.size(), 3);
  EXPECT_EQ(sets[2], setLine({{"2.2.1.0", "1"},
                              {"2.2.2.0", "192.168.10.20"},
                              {"2.2.3.0", "255.255.255.0"},
                              {"2.2.4.0", "192.168.10.1"}}));
}

TEST_F(LanPage, AClosedPageIsNotTouchedByItsActivation) {
  // The activation is still outstanding when the page is destroyed. The test waits for both SETs,
  // then 300 ms more for the answer; afterwards no request object of the page may remain alive.
  const int live = VxSNMPRequest::LiveCount();
  {
    TFM_LanCfg page(Main.get());
    page.FormCreate();
    page.CB_IPFrom->setCurrentIndex(1);
    Sim.ClearTrace();
    page.BT_LanCfgOk->click();
    ASSERT_TRUE(page.ActivateRequest->Busy) << "the activation is still outstanding when the page closes";
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.TraceOf("SET").size() == 2; }, 5000));
  QTest::qWait(300);
  EXPECT_EQ(VxSNMPRequest::LiveCount(), live);
}

TEST_F(LanPage, PageThatCouldNotBeBuiltOffersNoApply) {
  // With no valid address the first read fails at once, so the page is built without its requests.
  SessionDevice.Address = QStringLiteral("300.0.0.1");  // raises at the first read, before any traffic
  TFM_LanCfg page(Main.get());
  page.FormCreate();
  EXPECT_FALSE(page.BT_LanCfgOk->isEnabled());
  EXPECT_FALSE(page.StatusPanel->text().isEmpty());
  EXPECT_TRUE(noSecrets(page.StatusPanel->text())) << page.StatusPanel->text().toStdString();
  // maxLength is set by a later creation step, so this shows that the steps after the error still
  // ran.
  EXPECT_EQ(page.ED_IpAddr->maxLength(), 15) << "the last steps of creation still run";
  EXPECT_FALSE(page.DNS1Request);

  // Even called directly, Apply does nothing against requests that were never built.
  page.CB_IPFrom->setCurrentIndex(0);
  fill(page, "192.168.10.20", "255.255.255.0", "192.168.10.1", "", "");
  // Called directly, the handler bypasses the disabled button. It must not use the null requests,
  // and it raises no box.
  page.BT_LanCfgOkClick();
  EXPECT_TRUE(Boxes.empty());
}

class LanPageFailingAddress : public PageFixture {
protected:
  LanPageFailingAddress()
      : PageFixture({"--reboot-seconds", "1", "--error", QStringLiteral(ZAV_ROOT_R ".2.2.4.0=genErr")}) {}
};

TEST_F(LanPageFailingAddress, AFailedAddressWriteLeavesTheDnsWritesDone) {
  TFM_LanCfg page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.CB_IPFrom->currentIndex(), -1) << "the address read failed";

  // With nothing selected, Apply does nothing.
  Sim.ClearTrace();
  // With index -1, apply sends nothing and raises no box.
  page.BT_LanCfgOk->click();
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  EXPECT_TRUE(Boxes.empty());

  page.CB_IPFrom->setCurrentIndex(0);
  fill(page, "192.168.10.20", "255.255.255.0", "192.168.10.1", "10.0.0.53", "");
  page.BT_LanCfgOk->click();
  // DNS1 and DNS2 are written and the combined SET fails on 2.2.4.0. That SET changes none of its
  // values, so the address keeps its earlier 127.0.0.1.
  EXPECT_EQ(Sim.TraceOf("SET").size(), 3);
  EXPECT_EQ(page.StatusPanel->text(), "Set Error!");
  EXPECT_TRUE(Boxes.empty()) << "no reminder to reconnect";
  EXPECT_EQ(Sim.Value(OidR("2.2.5.0")), "10.0.0.53");
  EXPECT_EQ(Sim.Value(OidR("2.2.2.0")), "127.0.0.1") << "the failed set changed nothing";

  // A DNS write that fails keeps the 0.0.0.0 it put into an empty field.
  SessionSecurity.WriteCommunity = Sim.ReadCommunity;  // refused by the device
  TFM_LanCfg refused(Main.get());
  refused.FormCreate();
  refused.CB_IPFrom->setCurrentIndex(0);
  fill(refused, "192.168.10.20", "255.255.255.0", "192.168.10.1", "", "");
  Sim.ClearTrace();
  refused.BT_LanCfgOk->click();
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1) << "nothing after the failed DNS1 write";
  EXPECT_EQ(refused.StatusPanel->text(), "Set Error!");
  EXPECT_EQ(refused.EDT_DNS1->text(), "0.0.0.0");
  EXPECT_TRUE(noSecrets(refused.StatusPanel->text()));

  // A refused switch to DHCP says so and does not go on to activate.
  refused.StatusPanel->clear();
  refused.CB_IPFrom->setCurrentIndex(1);
  Sim.ClearTrace();
  refused.BT_LanCfgOk->click();
  // The SET line shows the read community, confirming that the substituted community was used for
  // the write.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{"SET v2c salven " + OidR("2.2.1.0") + "=2"});
  EXPECT_EQ(refused.StatusPanel->text(), "Set Error!");
  // The refused mode write stops the page before the activation.
  EXPECT_FALSE(refused.ActivateRequest->Busy);
}
