// The administrator settings page against the simulated access point: what it reads and hides, the
// writes of Apply in their order, the account checks, the address ranges, the VLAN checks, older
// firmware, and an account that could not be read and so is never written.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "VxRadioGroup.h"
#include "shared/New_req2Edit.h"
#include "tool/Admin.h"

namespace {

// Base fixture for the admin page; the constructor passes simulator arguments through, so
// subclasses can start the device with errors or as older firmware.
class AdminPage : public PageFixture {
protected:
  explicit AdminPage(const QStringList &simArgs = {}) : PageFixture(simArgs) {}

  void SetUp() override {
    PageFixture::SetUp();
    Main->Edt_LBSSupport->setText("1");  // as the main window reads it from the device
  }

  // The page once every asynchronous read has been answered.
  std::unique_ptr<TFM_Admin> Open() {
    // FormCreate starts the reads, and the wait returns the page only once Settled holds. EXPECT
    // rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns a
    // value.
    auto page = std::make_unique<TFM_Admin>(Main.get());
    page->FormCreate();
    TFM_Admin *p = page.get();
    EXPECT_TRUE(QTest::qWaitFor([p] { return Settled(*p); }, 10000));
    return page;
  }

  static bool Settled(const TFM_Admin &p) {
    // The cast gives the range-list request the same pointer type as the others, as one braced
    // list needs. A null request, such as the location one when it is not offered, counts as
    // settled.
    for (const VxSNMPRequest2Edits *r :
         {p.AccountRequest.get(), p.VlanStateRequest.get(), p.IPRangeRequest.get(),
          static_cast<VxSNMPRequest2Edits *>(p.IPRangeListRequest.get()), p.LimitRequest.get(), p.LbsRequest.get()})
      if (r && r->Busy) return false;
    return true;
  }

  // Clears trace and boxes before the click so checks see only this Apply. A timed-out wait aborts
  // only this helper, not the calling test.
  void ApplyAndSettle(TFM_Admin &page) {
    Sim.ClearTrace();
    Boxes.clear();
    page.OK->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(page); }, 10000));
  }

  static QString Status(const TFM_Admin &page) { return page.StatusBar->currentMessage(); }
};

QString consoleSet(int telnet, int timeout, int ssh) {
  // The objects go in the order first, third, second, so the arguments (telnet, time-out, ssh) do
  // not follow object numbering. consoleSet(0, 5, 1) means only the third is on.
  return setLine({{"4.1.5.1.0", QString::number(telnet)},
                  {"4.1.5.3.0", QString::number(timeout)},
                  {"4.1.5.2.0", QString::number(ssh)}});
}
QString accountSet(const QString &user, const QString &password) {
  // User and password go quoted, as text values.
  return setLine({{"4.1.3.0", '"' + user + '"'}, {"4.1.4.0", '"' + password + '"'}});
}

// Matches any line with a space before the object, so a prefix such as "4.1.6." matches every
// object under it.
bool touches(const QStringList &sets, std::initializer_list<const char *> oids) {
  for (const QString &s : sets)
    for (const char *o : oids)
      if (s.contains(' ' + OidR(o))) return true;
  return false;
}

}  // namespace

TEST_F(AdminPage, ReadsTheDeviceAndAnUntouchedApplyKeepsTheAccount) {
  auto page = Open();
  EXPECT_EQ(page->windowTitle(), "Tools \\ Administrator Settings");
  EXPECT_EQ(page->Ed_Usr->text(), "admin");
  // All three password fields open filled with the read password, masked and limited to 12
  // characters.
  for (QLineEdit *e : {page->Ed_OPwd, page->Ed_NPwd, page->Ed_CNP}) {
    EXPECT_EQ(e->text(), "password") << e->objectName().toStdString();
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    EXPECT_EQ(e->maxLength(), 12);
  }
  EXPECT_EQ(page->Ed_Usr->maxLength(), 64);
  EXPECT_TRUE(page->GroupBox1->isEnabled());
  EXPECT_TRUE(page->RB_Telnet->isChecked());
  EXPECT_EQ(page->CB_Timeout->currentText(), "5 Mins");
  EXPECT_TRUE(page->CB_Timeout->isEnabled());
  // Against the default simulator every optional feature is reported supported.
  for (bool supported : {page->AdminIPSupported, page->WlanAdminSupported, page->ManagerVlanSupported,
                         page->IPRangesSupported, page->LimitSupported, page->PingSupported, page->LbsOffered})
    EXPECT_TRUE(supported);
  for (QWidget *w :
       std::initializer_list<QWidget *>{page->Ed_IP1, page->Ed_FromIP, page->ListView_User, page->Ed_Vid,
                                        page->CB_AdminWlan, page->RG_PingSet, page->GroupBox4, page->CkBx_ManagerState})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(page->ListView_IpRange->topLevelItemCount(), 5);
  EXPECT_EQ(page->ListView_User->topLevelItemCount(), 0);
  EXPECT_FALSE(page->Ed_FromIP->isEnabled()) << "the limit is off";
  EXPECT_EQ(page->RG_PingSet->ItemIndex(), 1);

  // Apply without touching anything: the console is switched off and on again around the others,
  // and the account goes out exactly as it was read.
  ApplyAndSettle(*page);
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({
                                    consoleSet(0, 3, 0),
                                    accountSet("admin", "password"),
                                    commandSet("4.1.1.0", 0),
                                    setLine({{"4.1.8.1.0", "0"}, {"4.1.8.2.0", "1"}}),
                                    commandSet("4.1.6.5.0", 0),
                                    consoleSet(1, 3, 0),
                                    commandSet("4.1.9.1.0", 1),
                                    commandSet("4.1.9.2.0", 1),
                                }));
  EXPECT_EQ(Status(*page), "Setting Success!");
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();

  // From Telnet to SSH: both off first, then SSH alone; the time-out goes with them.
  page->RB_SHH->click();
  page->CB_Timeout->setCurrentIndex(5);
  ApplyAndSettle(*page);
  const QStringList sets = Sim.TraceOf("SET");
  // Eight writes as in the untouched Apply, so the two console writes are still at positions 0 and
  // 5.
  ASSERT_EQ(sets.size(), 8);
  EXPECT_EQ(sets[0], consoleSet(0, 5, 0));
  EXPECT_EQ(sets[5], consoleSet(0, 5, 1));
  EXPECT_EQ(Sim.Value(OidR("4.1.5.2.0")), "1");

  // No console protocol: the time-out is left as it is.
  page->RB_None->click();
  EXPECT_FALSE(page->CB_Timeout->isEnabled());
  ApplyAndSettle(*page);
  // With no protocol, the console write at position 4 carries only the two protocol objects, both
  // 0, and no time-out.
  EXPECT_EQ(Sim.TraceOf("SET")[4], setLine({{"4.1.5.1.0", "0"}, {"4.1.5.2.0", "0"}}));

  // A protocol again: the time-out goes out with it again.
  page->RB_Telnet->click();
  page->CB_Timeout->setCurrentIndex(2);
  ApplyAndSettle(*page);
  // value() returns an empty string past the end, so a shorter trace fails the comparison instead
  // of crashing.
  EXPECT_EQ(Sim.TraceOf("SET").value(5), consoleSet(1, 2, 0));
  EXPECT_EQ(Sim.Value(OidR("4.1.5.3.0")), "2");
}

TEST_F(AdminPage, AccountChangesAreCheckedBeforeAnythingIsWritten) {
  struct Row {
    const char *user, *old, *fresh, *confirm;
    const char *box;      // "title: text"; empty when the change is written
    const char *focused;  // the control that takes the focus
  };
  // 64 characters is the user field's maximum length.
  const QString longName = QString(64, 'a');
  const Row rows[] = {
      {"admin", "wrong", "password", "password", "Warning: Old password is wrong!Please input again", "Ed_OPwd"},
      {"ad min", "password", "password", "password", "Warning: Invaild UserName!", "Ed_Usr"},
      {"ad#min", "password", "password", "password", "Warning: Invaild UserName!", "Ed_Usr"},
      {"", "password", "password", "password", "Warning: Please input the user name!", "Ed_Usr"},
      {"admin", "password", "", "", "Warning: Please input the new password!", "Ed_NPwd"},
      {"admin", "password", "secret1", "secret2", "Warning: The Password is not match!Please enter again!", "Ed_CNP"},
      {"Op_1.x@site-2", "password", "n3w-Pass", "n3w-Pass", "", nullptr},
  };
  auto page = Open();
  // The page is shown and exposed so that focus changes take effect and focusWidget can be
  // compared.
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.user) + " / " + r.fresh);
    page->Ed_Usr->setText(r.user);
    page->Ed_OPwd->setText(r.old);
    page->Ed_NPwd->setText(r.fresh);
    page->Ed_CNP->setText(r.confirm);
    // OK holds the focus before each Apply, so any other focused control was moved there by the
    // check.
    page->OK->setFocus();
    ApplyAndSettle(*page);
    // Only the last row is written, so every earlier row still has "password" as the right old
    // password. The written row leaves "n3w-Pass" on the device.
    if (*r.box) {
      EXPECT_EQ(BoxTexts(), QStringList{r.box});
      EXPECT_EQ(page->focusWidget()->objectName(), r.focused);
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
    } else {
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
      // The account write is second, after the console is switched off.
      EXPECT_EQ(Sim.TraceOf("SET").value(1), accountSet(r.user, r.fresh));
      EXPECT_EQ(Sim.Value(OidR("4.1.4.0")), r.fresh);
      EXPECT_EQ(Status(*page), "Setting Success!");
    }
  }
  // A 64-character name of allowed characters passes; the old password is now the new one.
  page->Ed_Usr->setText(longName);
  page->Ed_OPwd->setText("n3w-Pass");
  ApplyAndSettle(*page);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(Sim.Value(OidR("4.1.3.0")), longName);

  // The trap server: checked only while user status notification is on, left out while it is off.
  page->CkBx_LBS->click();
  page->Ed_TrapServIP->setText("10.1.1");
  ApplyAndSettle(*page);
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Invalid IP address!"});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  page->Ed_TrapServIP->setText("10.1.1.9");
  ApplyAndSettle(*page);
  EXPECT_TRUE(Sim.TraceOf("SET").contains(setLine({{"4.1.6.4.0", "10.1.1.9"}, {"4.1.6.5.0", "1"}})));
}

// The old password is checked against the device's password as last read or written: a change the
// device took makes the new password the old one, ready for the next Apply; one it refused leaves
// the old password as it was.
TEST_F(AdminPage, AChangedPasswordIsTheOldPasswordOfTheNextApply) {
  auto page = Open();
  page->Ed_NPwd->setText("n3w-Pass");
  page->Ed_CNP->setText("n3w-Pass");
  ApplyAndSettle(*page);
  ASSERT_EQ(Status(*page), "Setting Success!");
  // After a write the device took, the old-password field holds the new password.
  EXPECT_EQ(page->Ed_OPwd->text(), "n3w-Pass");

  ApplyAndSettle(*page);  // nothing retyped
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  // The unchanged account is written again, now with the new password.
  EXPECT_EQ(Sim.TraceOf("SET").value(1), accountSet("admin", "n3w-Pass"));
  EXPECT_EQ(Status(*page), "Setting Success!");

  page->Ed_OPwd->setText("password");  // the password before the change
  ApplyAndSettle(*page);
  // The password from before the change no longer passes as the old one, and nothing is written.
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Old password is wrong!Please input again"});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
}

namespace {

// The device refuses every new password.
class AdminPageAccountRefused : public AdminPage {
protected:
  AdminPageAccountRefused() : AdminPage({"--error-set", OidR("4.1.4.0") + "=genErr"}) {}
};

}  // namespace

namespace {

// The device takes the account and refuses the write after it.
class AdminPageLimitRefused : public AdminPage {
protected:
  AdminPageLimitRefused() : AdminPage({"--error-set", OidR("4.1.1.0") + "=genErr"}) {}
};

}  // namespace

TEST_F(AdminPageLimitRefused, APasswordTheDeviceTookStandsWhenALaterWriteIsRefused) {
  auto page = Open();
  page->Ed_NPwd->setText("n3w-Pass");
  page->Ed_CNP->setText("n3w-Pass");
  ApplyAndSettle(*page);
  // The overall status reports the later refused write, yet the account write before it stood on
  // the device.
  ASSERT_EQ(Status(*page), "Setting Error!");
  ASSERT_EQ(Sim.Value(OidR("4.1.4.0")), "n3w-Pass");
  // The old-password field follows the write the device took, not the overall outcome.
  EXPECT_EQ(page->Ed_OPwd->text(), "n3w-Pass");

  ApplyAndSettle(*page);  // nothing retyped
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  // The next Apply accepts the new password as the old one and writes the account again.
  EXPECT_EQ(Sim.TraceOf("SET").value(1), accountSet("admin", "n3w-Pass"));
}

TEST_F(AdminPageAccountRefused, AfterARefusedChangeTheOldPasswordIsStillTheDevices) {
  auto page = Open();
  page->Ed_NPwd->setText("n3w-Pass");
  page->Ed_CNP->setText("n3w-Pass");
  ApplyAndSettle(*page);
  ASSERT_EQ(Status(*page), "Setting Error!");
  // The refused write left the device's password as it was.
  EXPECT_EQ(Sim.Value(OidR("4.1.4.0")), "password");

  // Applied again as typed: the right old password is taken, and the change is tried again.
  ApplyAndSettle(*page);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_TRUE(Sim.TraceOf("SET").contains(accountSet("admin", "n3w-Pass")));
  // The password write is refused again, so the status is still the error.
  EXPECT_EQ(Status(*page), "Setting Error!");

  // The refused password is not the old one.
  page->Ed_OPwd->setText("n3w-Pass");
  ApplyAndSettle(*page);
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Old password is wrong!Please input again"});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
}

// A device without a password opens with three empty password fields; left empty, they keep it so,
// and every other setting can still be applied.
TEST_F(AdminPage, ADeviceWithoutAPasswordKeepsItsOtherSettingsChangeable) {
  // Type "s" with an empty value clears the device password. Exit code 0 means the simulator took
  // the write.
  ASSERT_EQ(Sim.Set({OidR("4.1.4.0"), "s", ""}).exitCode, 0);
  auto page = Open();
  for (QLineEdit *e : {page->Ed_OPwd, page->Ed_NPwd, page->Ed_CNP}) ASSERT_EQ(e->text(), "");
  // Index 4 goes out as time-out 4, as checked below.
  page->CB_Timeout->setCurrentIndex(4);
  ApplyAndSettle(*page);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(Status(*page), "Setting Success!");
  // The account is still written, with the empty password kept.
  EXPECT_EQ(Sim.TraceOf("SET").value(1), accountSet("admin", ""));
  EXPECT_EQ(Sim.Value(OidR("4.1.5.3.0")), "4");
  EXPECT_EQ(Sim.Value(OidR("4.1.4.0")), "");
}

TEST_F(AdminPage, AddressRangesAndTheirChecks) {
  auto page = Open();
  // Limit switched on with no range: the limit is switched off on the device and nothing else.
  page->CkBx_ManagerState->click();
  EXPECT_TRUE(page->Ed_FromIP->isEnabled());
  EXPECT_FALSE(page->Ed_IP1->isEnabled()) << "ranges take the place of the two addresses";
  ApplyAndSettle(*page);
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: The IP Range List is empty.\nThe Limit Administrator IP function will be "
                                    "disabled!!"});
  // Only the limit object goes out, as 0, and the page unchecks the limit itself.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{commandSet("4.1.1.0", 0)});
  EXPECT_FALSE(page->CkBx_ManagerState->isChecked());
  // The range path reports "Set OK!", not the "Setting Success!" of a full Apply.
  EXPECT_EQ(Status(*page), "Set OK!");

  page->CkBx_ManagerState->click();
  auto add = [&](const char *from, const char *to) {
    page->Ed_FromIP->setText(from);
    page->Ed_ToIP->setText(to);
    Sim.ClearTrace();
    Boxes.clear();
    page->Btn_Add->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Settled(*page); }, 10000));
  };
  // Builds the expected write of one table row: the from and to addresses under the given row
  // number.
  auto rangeSet = [](int row, const char *from, const char *to) {
    return setLine(
        {{qPrintable(QString("4.1.10.1.2.%1").arg(row)), from}, {qPrintable(QString("4.1.10.1.3.%1").arg(row)), to}});
  };
  struct Refused {
    const char *from, *to, *box;
  };
  // Refusals are, in order: a reversed range, the same with a hexadecimal first part, ends in
  // different third parts, an address starting with 127, and an address with three parts.
  const Refused refused[] = {
      {"192.168.0.20", "192.168.0.10", "Warning: The IP range is not right,Please check..."},
      // compared as the check reads them: 0xC0 is 192
      {"0xC0.168.0.20", "192.168.0.10", "Warning: The IP range is not right,Please check..."},
      {"192.168.0.10", "192.168.1.20", "Warning: The Two IP address is not in the same subnet,Please check..."},
      {"127.0.0.1", "127.0.0.9", "Waring: Please input valid IP address"},
      {"192.168.0.10", "192.168.0", "Waring: Please input valid IP address"},
  };
  for (const Refused &r : refused) {
    SCOPED_TRACE(r.box);
    add(r.from, r.to);
    EXPECT_EQ(BoxTexts(), QStringList{r.box});
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  }

  // The third range runs from one address to itself, which is accepted.
  const char *const ranges[][2] = {{"192.168.0.10", "192.168.0.20"},
                                   {"192.168.0.30", "192.168.0.40"},
                                   {"10.0.0.1", "10.0.0.1"},
                                   {"172.16.5.1", "172.16.5.254"}};
  // Each range takes the next row, 1 to 4; the from field is cleared after success and the list
  // grows by one.
  for (int i = 0; i < 4; ++i) {
    add(ranges[i][0], ranges[i][1]);
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList{rangeSet(i + 1, ranges[i][0], ranges[i][1])});
    EXPECT_EQ(Status(*page), "Set OK!");
    EXPECT_EQ(page->Ed_FromIP->text(), "");
    ASSERT_EQ(page->ListView_User->topLevelItemCount(), i + 1);
    EXPECT_EQ(page->ListView_User->topLevelItem(i)->text(0), QString::number(i + 1));
    EXPECT_EQ(page->ListView_User->topLevelItem(i)->text(1), ranges[i][0]);
  }
  // A fifth range is refused before any write, since four are held.
  add("192.168.0.50", "192.168.0.60");
  EXPECT_EQ(BoxTexts(), QStringList{"Waring: Maximum number of IP Range List is 4!"});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());

  // Delete the first: its row is freed on the device.
  page->ListView_User->setCurrentItem(page->ListView_User->topLevelItem(0));
  ASSERT_TRUE(page->Btn_Del->isEnabled());
  Sim.ClearTrace();
  page->Btn_Del->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*page); }, 10000));
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{rangeSet(1, "0.0.0.0", "0.0.0.0")});
  EXPECT_EQ(Status(*page), "Delete OK!");
  EXPECT_EQ(page->ListView_User->topLevelItemCount(), 3);
  // With the selected row gone nothing is selected, so Delete is disabled again.
  EXPECT_FALSE(page->Btn_Del->isEnabled());

  // A range held by a row after the freed one is still the same range.
  for (const char *from : {ranges[1][0], "0xC0.168.0.030"}) {
    add(from, ranges[1][1]);
    EXPECT_EQ(BoxTexts(), QStringList{"Warning: The same IP range has been added"}) << from;
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  }
  add("192.168.7.1", "192.168.7.2");
  // The new range takes row 1, the row just freed, rather than a fifth one.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{rangeSet(1, "192.168.7.1", "192.168.7.2")});
}

TEST_F(AdminPage, ManagementVlanChecks) {
  struct Row {
    const char *vid;
    int apMode, vlanState;  // written to the device before the page opens
    const char *box;        // empty: written
    bool limitLeftOn;       // the VID limit is still checked afterwards
  };
  // 0, 4095 and an empty field fall outside 1 to 4094. Ap mode 3 and a VLAN state of 0 are refused
  // and switch the limit off, while ap modes 1 and 2 pass; 1 and 4094 are the two accepted ends.
  const Row rows[] = {
      {"0", 1, 1, "Error: The VLAN ID is invalid. The range of VLAN ID is 1 to 4094.", true},
      {"4095", 1, 1, "Error: The VLAN ID is invalid. The range of VLAN ID is 1 to 4094.", true},
      {"", 1, 1, "Error: The VLAN ID is invalid. The range of VLAN ID is 1 to 4094.", true},
      {"7", 3, 1, "Warning: Please set ap mode to Access Point or WDS with AP!", false},
      {"7", 1, 0, "Warning: Please enable Multi-SSID and VLAN first!", false},
      {"1", 2, 1, "", true},
      {"4094", 1, 1, "", true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.vid) + " " + r.box);
    // Both rows, 1 and 2, get the same mode and state, so they agree.
    for (const char *radio : {"1", "2"}) {
      ASSERT_EQ(Sim.Set({OidR("2.1.1.1.7.") + radio, "i", QString::number(r.apMode)}).exitCode, 0);
      ASSERT_EQ(Sim.Set({OidR("3.4.1.1.1.") + radio, "i", QString::number(r.vlanState)}).exitCode, 0);
    }
    // The page opens only after the device values are written, because it takes them from its
    // opening reads.
    auto page = Open();
    if (!page->CB_LimitVID->isChecked()) page->CB_LimitVID->click();  // a row before may have left it on
    EXPECT_TRUE(page->Ed_Vid->isEnabled());
    page->Ed_Vid->setText(r.vid);
    ApplyAndSettle(*page);
    // For the ap-mode and VLAN-state refusals the page unchecks the limit and disables the VLAN
    // field; a bad VLAN ID leaves both as they were.
    EXPECT_EQ(page->CB_LimitVID->isChecked(), r.limitLeftOn);
    EXPECT_EQ(page->Ed_Vid->isEnabled(), r.limitLeftOn);
    if (*r.box) {
      EXPECT_EQ(BoxTexts(), QStringList{r.box});
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
    } else {
      EXPECT_TRUE(Sim.TraceOf("SET").contains(setLine({{"4.1.8.1.0", "1"}, {"4.1.8.2.0", r.vid}})));
      EXPECT_EQ(Status(*page), "Setting Success!");
    }
  }
}

TEST_F(AdminPage, WithoutLocationServiceTheTrapGroupIsHiddenAndNotWritten) {
  // Set before Open, because the page takes location support from the main window when it is
  // created.
  Main->Edt_LBSSupport->setText("0");
  auto page = Open();
  EXPECT_FALSE(page->LbsOffered);
  EXPECT_TRUE(page->GroupBox4->isHidden());
  // No location request is made at all, and Settled treats the null request as answered.
  EXPECT_FALSE(page->LbsRequest);
  ApplyAndSettle(*page);
  EXPECT_EQ(Status(*page), "Setting Success!");
  EXPECT_FALSE(touches(Sim.TraceOf("SET"), {"4.1.6."}));
}

namespace {

// A unit whose address ranges cannot be read: the limit takes its two addresses instead.
class AdminPageWithoutRanges : public AdminPage {
protected:
  AdminPageWithoutRanges() : AdminPage({"--error", OidR("4.1.10") + "=genErr"}) {}
};

}  // namespace

TEST_F(AdminPageWithoutRanges, TheLimitTakesTwoAddressesAsTheDeviceHoldsThem) {
  // Type "a" writes an address value.
  ASSERT_EQ(Sim.Set({OidR("4.1.2.1.2.2"), "a", "192.168.20.7"}).exitCode, 0);  // the first is unset
  auto page = Open();
  ASSERT_FALSE(page->IPRangesSupported);
  // Without ranges the list is hidden and the two address fields are read from the device.
  EXPECT_TRUE(page->ListView_User->isHidden());
  EXPECT_EQ(page->Ed_IP1->text(), "");
  EXPECT_EQ(page->Ed_IP2->text(), "192.168.20.7");
  page->CkBx_ManagerState->click();
  ASSERT_TRUE(page->Ed_IP1->isEnabled());

  struct Row {
    const char *ip1, *ip2;
    const char *box;  // empty: written, an empty address as 0.0.0.0
  };
  // Both empty and a three-part address are refused. An empty first address with a second one is
  // written, as is a pair of addresses.
  const Row rows[] = {
      {"", "", "Warning: You at least must input one IP address!"},
      {"10.1.1", "192.168.20.7", "Warning: Invalid IP address!"},
      {"", "192.168.20.7", ""},
      {"192.168.20.5", "192.168.20.6", ""},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.ip1) + " / " + r.ip2);
    page->Ed_IP1->setText(r.ip1);
    page->Ed_IP2->setText(r.ip2);
    ApplyAndSettle(*page);
    if (*r.box) {
      EXPECT_EQ(BoxTexts(), QStringList{r.box});
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
    } else {
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
      EXPECT_EQ(Status(*page), "Setting Success!");
      EXPECT_EQ(Sim.Value(OidR("4.1.2.1.2.1")), *r.ip1 ? r.ip1 : "0.0.0.0");
      EXPECT_EQ(Sim.Value(OidR("4.1.2.1.2.2")), r.ip2);
      // A written pair also switches the limit on.
      EXPECT_EQ(Sim.Value(OidR("4.1.1.0")), "1");
    }
  }
}

namespace {

class AdminPageOldFirmware : public AdminPage {
protected:
  AdminPageOldFirmware() : AdminPage({"--old-firmware"}) {}
};

}  // namespace

// Every support flag is false and each listed control is hidden. The trap group stays visible,
// because location support comes from the main window, not the firmware.
TEST_F(AdminPageOldFirmware, GroupsTheFirmwareLacksAreHiddenAndNeverWritten) {
  auto page = Open();
  for (bool supported : {page->AdminIPSupported, page->WlanAdminSupported, page->ManagerVlanSupported,
                         page->IPRangesSupported, page->LimitSupported, page->PingSupported})
    EXPECT_FALSE(supported);
  for (QWidget *w : std::initializer_list<QWidget *>{page->Label5,
                                                     page->Ed_IP1,
                                                     page->Label6,
                                                     page->Ed_IP2,
                                                     page->CB_AdminWlan,
                                                     page->Label12,
                                                     page->Label13,
                                                     page->CB_LimitVID,
                                                     page->Label10,
                                                     page->Label11,
                                                     page->Ed_Vid,
                                                     page->La_iprange,
                                                     page->Ed_FromIP,
                                                     page->Ed_ToIP,
                                                     page->Btn_Add,
                                                     page->Btn_Del,
                                                     page->ListView_User,
                                                     page->RG_PingSet,
                                                     page->CkBx_ManagerState,
                                                     page->Label15,
                                                     page->Label14})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_TRUE(page->GroupBox1->isEnabled());
  EXPECT_FALSE(page->GroupBox4->isHidden());

  ApplyAndSettle(*page);
  // Only four writes: the console around the account and one notification object. The limit, VLAN
  // and ping writes of a full Apply are left out.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({consoleSet(0, 3, 0), accountSet("admin", "password"),
                                             commandSet("4.1.6.5.0", 0), consoleSet(1, 3, 0)}));
  EXPECT_EQ(Status(*page), "Setting Success!");
}

namespace {

// The device refuses to say who its administrator is.
class AdminPageAccountUnread : public AdminPage {
protected:
  AdminPageAccountUnread() : AdminPage({"--error", OidR("4.1.3.0") + "=genErr"}) {}
};

}  // namespace

TEST_F(AdminPageAccountUnread, AnAccountThatWasNotReadIsNeverWritten) {
  auto page = Open();
  // The failed account read disables the account group and leaves its fields empty.
  EXPECT_FALSE(page->AccountRead);
  EXPECT_FALSE(page->GroupBox1->isEnabled());
  for (QLineEdit *e : {page->Ed_Usr, page->Ed_OPwd, page->Ed_NPwd, page->Ed_CNP}) EXPECT_EQ(e->text(), "");
  EXPECT_FALSE(Status(*page).isEmpty()) << "the failed read is reported";
  ApplyAndSettle(*page);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  const QStringList sets = Sim.TraceOf("SET");
  EXPECT_FALSE(sets.isEmpty());
  // Other settings are written, but neither the user nor the password object.
  EXPECT_FALSE(touches(sets, {"4.1.3.0", "4.1.4.0"})) << sets.join('\n').toStdString();
  EXPECT_EQ(Status(*page), "Setting Success!");
  EXPECT_EQ(Sim.Value(OidR("4.1.4.0")), "password");
}

TEST_F(AdminPage, NoSuccessClaimedForWritesTheDeviceNeverAnswered) {
  auto page = Open();
  // The simulator stops answering. Each request gets a 20 time-out and no retries, so every write
  // fails quickly.
  Sim.Stop();
  for (VxSNMPRequest2Edits *r :
       {page->ConsoleRequest.get(), page->AccountRequest.get(), page->LimitRequest.get(), page->IPRangeRequest.get(),
        static_cast<VxSNMPRequest2Edits *>(page->IPRangeListRequest.get()), page->ManagerVlanRequest.get()}) {
    r->Request->Timeout = 20;
    r->Request->Retries = 0;
  }
  // Written from the asynchronous range request: the answer is awaited all the same.
  page->CkBx_ManagerState->click();
  page->Ed_FromIP->setText("192.168.0.10");
  page->Ed_ToIP->setText("192.168.0.20");
  page->Btn_Add->click();
  // The status is already the error when the click returns, so the range write's answer, or its
  // time-out, was waited for within the click.
  EXPECT_EQ(Status(*page), "Setting Error!");
  EXPECT_EQ(page->Ed_FromIP->text(), "192.168.0.10") << "what was typed stays for another try";
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*page); }, 5000));

  // The limit is switched off again, so Apply does not take the empty-range-list path seen
  // earlier.
  page->CkBx_ManagerState->click();
  page->OK->click();
  // With no answers, Apply reports the error rather than success.
  EXPECT_EQ(Status(*page), "Setting Error!");
}
