// The multi-SSID page against the simulated access point: what it shows of each radio's SSIDs, the
// key slots an SSID may use, the checks that refuse input before anything is written, what an apply
// writes and in which order, refused writes, older firmware and a device that does not answer; and an
// operator's round through the menu with the performance page.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "PageArgument.h"
#include "PageFixture.h"
#include "PageMenu.h"
#include "advanced/MultiForm.h"
#include "advanced/Performace.h"

namespace {

// A cell of the multi-SSID table: column, radio, SSID index (1 the primary SSID).
QString Cell(int column, int radio, int index) {
  // Builds the identifier from column, radio and SSID index in that order. For example, Cell(Ssid,
  // 1, 3) passes "3.4.3.1.3.1.3" to OidR, and Cell(13, 1, 2) passes "3.4.3.1.13.1.2" for a column
  // the enum leaves unnamed.
  return OidR(QStringLiteral("3.4.3.1.%1.%2.%3").arg(column).arg(radio).arg(index).toLatin1());
}

// Column numbers count up from IdvState = 2, so Ssid is 3, Key 7, VlanTag 8 and Suppress 12.
// Columns 13 to 16 have no name here and are passed to Cell as plain numbers.
enum { IdvState = 2, Ssid, Auth, Encryption, KeyIndex, Key, VlanTag, Cipher, PassPhrase, KeyType, Suppress };

// Gives the expected text of one traced SET: the fixed prefix, then identifier=value pairs in the
// order given. For example, {a, "1", b, "2"} gives "SET v2c tormund a=1 b=2". String values must
// bring their own quotes, as "\"guest\"" does below.
QString setLine(const QStringList &oidValues) {
  QString line = QStringLiteral("SET v2c tormund");
  // The bound i + 1 < size stops at the last whole pair, so an odd trailing element is dropped and
  // never read past the end.
  for (int i = 0; i + 1 < oidValues.size(); i += 2) line += ' ' + oidValues[i] + '=' + oidValues[i + 1];
  return line;
}

// Returns the texts of all entries in list order, so a comparison checks both which key slots are
// offered and the order they come in.
QStringList items(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// Returns one string per top-level row, with every column's text joined by '|', which matches
// expectations such as "Primary|zav5120-11a|OFF|1|11a". Child items are not visited.
QStringList listRows(const QTreeWidget *view) {
  QStringList out;
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < view->columnCount(); ++c) cells << view->topLevelItem(i)->text(c);
    out << cells.join('|');
  }
  return out;
}

// Seeds the simulated device, opens the page, waits until its requests are idle, and works its
// lists the way an operator's pick would, so each test reads as an operator's steps.
class MultiSsidPage : public PageFixture {
protected:
  using PageFixture::PageFixture;

  // Values the device holds before the page opens: identifier, snmpset type letter, value.
  struct Put {
    QString Oid;
    // Passed to the simulator as the set type, "i" for the integers and "s" for the strings used
    // here.
    const char *Type;
    QString Value;
  };
  // Flattens the values into identifier, type and value triples for a single simulator set. A
  // failed ASSERT returns only from this helper, so a refused seed is reported with the whole
  // argument list while the calling test goes on.
  void Device(std::initializer_list<Put> values) {
    QStringList args;
    for (const Put &p : values) args << p.Oid << QLatin1String(p.Type) << p.Value;
    ASSERT_EQ(Sim.Set(args).exitCode, 0) << args.join(' ').toStdString();
  }

  // FormCreate starts the page's reads, and the wait allows up to 10 seconds for them. A timeout
  // is only an EXPECT failure, so the page is still returned and later checks report what it
  // shows.
  std::unique_ptr<TFM_MultiForm> Open() {
    auto page = std::make_unique<TFM_MultiForm>(Main.get());
    page->FormCreate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Settled(*page); }, 10000));
    return page;
  }
  // The page counts as settled when it allows closing and none of its four requests is busy. Tests
  // wait for this after opening and after every apply or delete, before reading widgets or the
  // trace.
  static bool Settled(const TFM_MultiForm &p) {
    return p.CloseAllowed && !p.MReqMssidState->Busy && !p.MReqVlanState->Busy && !p.MReqWepKeyType->Busy &&
           !p.MReqMssidTable->Busy;
  }
  // Clicks the real Save button, so a disabled button starts nothing, then waits for whatever
  // writes the click began.
  static void Apply(TFM_MultiForm &p) {
    p.SaveButton->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Settled(p); }, 10000));
  }
  // The operator picks an SSID of the shown band (0 the primary SSID) and a security.
  static void Select(TFM_MultiForm &p, int position) {
    p.MSSIDIdxCombo->setCurrentIndex(position);
    // setCurrentIndex does not emit activated, which QComboBox sends only for a user's pick. It is
    // emitted by hand so that the page's handler loads the chosen SSID.
    emit p.MSSIDIdxCombo->activated(position);
  }
  static void Secure(TFM_MultiForm &p, const QString &security) {
    // The page shows one of two security lists. The one that is not hidden is the list the
    // operator would use.
    QComboBox *list = p.SecurityCombo->isHidden() ? p.SecurityComboTmp : p.SecurityCombo;
    const int i = list->findText(security);
    // Stops this helper, naming the wanted text, when the shown list lacks it. The selection is
    // then left unchanged.
    ASSERT_GE(i, 0) << security.toStdString();
    list->setCurrentIndex(i);
    emit list->activated(i);
  }
  // Picks an entry by its text rather than its position, and emits activated for the same reason
  // as Select.
  static void Choose(QComboBox *box, const QString &text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
};

// These are radio 1's multi-SSID state and VLAN state. Radio 2's counterparts, used further down,
// end in .2 instead of .1.
const QString kState1 = OidR("3.4.2.1.1.1"), kVlan1 = OidR("3.4.1.1.1.1");

}  // namespace

TEST_F(MultiSsidPage, ShowsEachRadiosEnabledSsidsWithTheirSecurityAndVlan) {
  // Radio 1 gets multi-SSID and VLANs on, with enabled SSIDs at indexes 3 and 4. Radio 2 gets only
  // an enabled SSID at index 2, while its own multi-SSID state stays unset.
  Device({{kState1, "i", "1"},
          {kVlan1, "i", "1"},
          {Cell(IdvState, 1, 3), "i", "1"},
          {Cell(Ssid, 1, 3), "s", "staff"},
          {Cell(Auth, 1, 3), "i", "7"},
          {Cell(Encryption, 1, 3), "i", "1"},
          {Cell(VlanTag, 1, 3), "i", "30"},
          {Cell(IdvState, 1, 4), "i", "1"},
          {Cell(Ssid, 1, 4), "s", "printers"},
          {Cell(Auth, 1, 4), "i", "2"},
          {Cell(Encryption, 1, 4), "i", "1"},
          {Cell(KeyIndex, 1, 4), "i", "3"},
          {Cell(IdvState, 2, 2), "i", "1"},
          {Cell(Ssid, 2, 2), "s", "g-guest"}});
  auto page = Open();
  EXPECT_EQ(page->windowTitle(), "Advanced \\ Multi-SSID");
  EXPECT_EQ(page->StatusPanel->text(), "Get OK!");
  EXPECT_EQ(page->GetMultiListView->topLevelItemCount(), 16);
  EXPECT_TRUE(page->IfEnabMuSSID->isChecked());
  EXPECT_TRUE(page->CHK_VLanState->isChecked());
  EXPECT_FALSE(page->IfEnabMuSSID->isEnabled()) << "VLANs need multi-SSID";
  // Index 3 lists as Multi-SSID2 and index 4 as Multi-SSID3, one below the table index. Radio 1's
  // index 2, never enabled, is left out. Auth 7 shows as WPA2-Personal and auth 2 as WEP.
  EXPECT_EQ(listRows(page->MulSSIDListView),
            QStringList({"Primary|zav5120-11a|OFF|1|11a", "Multi-SSID2|staff|WPA2-Personal|30|11a",
                         "Multi-SSID3|printers|WEP|4|11a"}));
  // The primary SSID belongs to the wireless page: shown, not editable here.
  EXPECT_EQ(page->MSSIDIdxCombo->currentText(), "Primary SSID");
  EXPECT_EQ(page->SSIDEdit->text(), "zav5120-11a");
  EXPECT_FALSE(page->SSIDEdit->isEnabled());
  EXPECT_TRUE(page->CB_EnablePriority->isVisibleTo(page.get()));
  EXPECT_FALSE(page->CB_EnablePriority_g->isVisibleTo(page.get()));
  EXPECT_FALSE(page->AccRadiusA->isHidden());

  // A click in the list loads that SSID.
  page->MulSSIDListView->setCurrentItem(page->MulSSIDListView->topLevelItem(2));
  EXPECT_EQ(page->MSSIDIdxCombo->currentText(), "Multi-SSID 3");
  EXPECT_EQ(page->SSIDEdit->text(), "printers");
  EXPECT_EQ(page->SecurityCombo->currentText(), "Shared Key");
  EXPECT_FALSE(page->GB_Key->isHidden());
  EXPECT_TRUE(page->GB_PassPhrase->isHidden());
  EXPECT_TRUE(page->DelButton->isEnabled());
  EXPECT_TRUE(page->SSIDEdit->isEnabled());

  // The other band: its own state, its own SSIDs.
  Choose(page->BandComboBox, "IEEE 802.11g");
  EXPECT_FALSE(page->IfEnabMuSSID->isChecked());
  EXPECT_FALSE(page->CHK_VLanState->isChecked());
  EXPECT_EQ(page->MulSSIDListView->topLevelItemCount(), 0);
  EXPECT_FALSE(page->Ed_PSKGrpKey_g->isHidden());
  EXPECT_TRUE(page->Ed_PSKGrpKey_a->isHidden());
  // Checking multi-SSID for radio 2 fills the list with its rows. Its index 2 appears as
  // Multi-SSID1, beside a primary with no security and no VLAN.
  page->IfEnabMuSSID->setChecked(true);
  EXPECT_EQ(listRows(page->MulSSIDListView),
            QStringList({"Primary|zav5120-11g|OFF|OFF|11g", "Multi-SSID1|g-guest|OFF|OFF|11g"}));
}

// An SSID's WEP key slot: a WPA SSID of the radio holds slots 2 and 3, 802.1x with dynamic keys
// slot 1. The security list offers enterprise choices only where the primary SSID allows them.
TEST_F(MultiSsidPage, KeySlotsAndSecurityChoicesFollowTheRadiosOtherSsids) {
  // Each case gives the primary SSID's auth and key slot, whether 802.1x keys are dynamic, and
  // SSID 3's state and auth. It then lists the key slots Multi-SSID 1 should be offered and
  // whether enterprise choices appear.
  struct Case {
    const char *what;
    int primaryAuth, primaryKeyIndex, dynamicKeys;  // 802.1x WEP keys: 0 static, 1 dynamic
    int otherState, otherAuth;                      // SSID 3 of the radio
    QStringList keyIndexes;
    bool enterpriseOffered;
  } cases[] = {
      {"no secured SSID", 1, 1, 0, 1, 1, {"First", "Second", "Third", "Fourth"}, false},
      {"a WPA SSID", 1, 1, 0, 1, 5, {"First", "Fourth"}, false},
      {"a disabled WPA SSID", 1, 1, 0, 0, 5, {"First", "Second", "Third", "Fourth"}, false},
      {"802.1x with dynamic keys", 10, 1, 1, 1, 1, {"Second", "Third", "Fourth"}, true},
      {"802.1x with static keys", 10, 1, 0, 1, 1, {"First", "Second", "Third", "Fourth"}, true},
      {"802.1x static in slot 2", 10, 2, 0, 1, 1, {"First", "Second", "Third", "Fourth"}, false},
      {"both", 10, 1, 1, 1, 6, {"Fourth"}, true},
      {"an enterprise primary", 4, 1, 0, 1, 1, {"First", "Fourth"}, true},
  };
  // Every case seeds the same eight values and opens its own page, so nothing carries over from
  // the previous case's page or values.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Device({{kState1, "i", "1"},
            {Cell(Auth, 1, 1), "i", QString::number(c.primaryAuth)},
            {Cell(Encryption, 1, 1), "i", "1"},
            {Cell(KeyIndex, 1, 1), "i", QString::number(c.primaryKeyIndex)},
            {OidR("2.1.1.1.15.1"), "i", QString::number(c.dynamicKeys)},
            {Cell(IdvState, 1, 3), "i", QString::number(c.otherState)},
            {Cell(Auth, 1, 3), "i", QString::number(c.otherAuth)},
            {Cell(Encryption, 1, 3), "i", "1"}});
    auto page = Open();
    // Position 1 is Multi-SSID 1, table index 2, whose offered key slots are then read.
    Select(*page, 1);
    // For example, "a WPA SSID" has index 3 enabled with auth 5, which takes Second and Third away
    // and leaves First and Fourth. With index 3 disabled, all four remain.
    EXPECT_EQ(items(page->CB_IdxTmp), c.keyIndexes);
    // The two security lists swap: SecurityComboTmp is shown when no enterprise choice is offered,
    // and SecurityCombo when one is.
    EXPECT_EQ(page->SecurityComboTmp->isHidden(), c.enterpriseOffered);
    EXPECT_EQ(page->SecurityCombo->isHidden(), !c.enterpriseOffered);
  }
}

TEST_F(MultiSsidPage, AnSsidInUseOnTheRadioIsRefusedBeforeAnythingIsWritten) {
  Device({{kState1, "i", "1"},
          {Cell(IdvState, 1, 2), "i", "1"},
          {Cell(Ssid, 1, 2), "s", "lobby"},
          {Cell(Ssid, 1, 3), "s", "closed"},
          {Cell(IdvState, 2, 2), "i", "1"},
          {Cell(Ssid, 2, 2), "s", "g-only"}});
  struct Case {
    const char *ssid;
    const char *box;  // empty: accepted and written
  } cases[] = {
      {"zav5120-11a", "Warning: The 11a Multi-SSID 3's SSID is same as Primary SSID"},
      {"lobby", "Warning: The 11a Multi-SSID 3's SSID is same as Multi-SSID 1"},
      {"", "Warning: Please input SSID!"},
      {" lobby", "Warning: The first character can't be blank!"},
      {"caf\xc3\xa9 \xe2\x98\x95", "Warning: The SSID holds a character the device cannot store!"},  // would go as '?'
      {"closed", ""},  // a disabled SSID's name
      {"g-only", ""},  // the other radio's
  };
  // One page serves every case, so order matters. An accepted case leaves its name written at
  // index 4 before the next case types over it.
  auto page = Open();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ssid);
    // Position 3 is Multi-SSID 3, table index 4. It is selected again in each case so that it
    // reloads after the previous apply.
    Select(*page, 3);
    page->SSIDEdit->setText(QString::fromUtf8(c.ssid));
    // Boxes and trace are cleared per case, so the checks see only this apply's messages and
    // writes.
    Boxes.clear();
    Sim.ClearTrace();
    Apply(*page);
    if (*c.box) {
      EXPECT_EQ(BoxTexts(), QStringList{c.box});
      // After a refusal, focus returns to the SSID field for the operator to correct.
      EXPECT_EQ(page->focusWidget(), page->SSIDEdit);
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty())
          << "not even the states: " << Sim.TraceOf("SET").join('\n').toStdString();
    } else {
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
      // Cell index 4 is the row that position 3 selects.
      EXPECT_EQ(Sim.Value(Cell(Ssid, 1, 4)), c.ssid);
      EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set success!");
    }
  }
}

// A VLAN ID that goes out is present and within 1 to 4094. Two SSIDs may share one VLAN.
TEST_F(MultiSsidPage, VlanIdsAreCheckedBeforeAnythingIsWrittenAndMayBeShared) {
  // Index 2 is seeded enabled with VLAN 30, so the "30" case reuses a VLAN another SSID already
  // holds.
  Device({{kState1, "i", "1"}, {kVlan1, "i", "1"}, {Cell(IdvState, 1, 2), "i", "1"}, {Cell(VlanTag, 1, 2), "i", "30"}});
  struct Case {
    const char *vlan;
    const char *box;  // empty: accepted
  } cases[] = {
      {"", "Please input VLAN ID!"},
      {"0", "(VxCommon) Please enter a number between 1 and 4094!"},
      {"4095", "(VxCommon) Please enter a number between 1 and 4094!"},
      {"4094", ""},
      {"30", ""},  // the VLAN of Multi-SSID 1
  };
  auto page = Open();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.vlan);
    // Position 2 is table index 3, whose VLAN cell the accepted cases check.
    Select(*page, 2);
    page->GroupIDEdit->setText(c.vlan);
    Boxes.clear();
    Sim.ClearTrace();
    Apply(*page);
    if (*c.box) {
      // Exactly one box is expected. The ASSERT ends this test rather than index Boxes[0] when
      // none came.
      ASSERT_EQ(Boxes.size(), 1u);
      EXPECT_EQ(Boxes[0].Text, c.box);
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
    } else {
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
      EXPECT_EQ(Sim.Value(Cell(VlanTag, 1, 3)), c.vlan);
    }
  }
  // The last accepted case wrote 30 to index 3, so after the loop both indexes hold VLAN 30, and
  // index 3 now lists as Multi-SSID2.
  EXPECT_EQ(Sim.Value(Cell(VlanTag, 1, 2)), "30");
  EXPECT_TRUE(listRows(page->MulSSIDListView).contains("Multi-SSID2|zav5120-11a-3|OFF|30|11a"));
}

// Refused keys and pass-phrases stop the apply before the radio's states are written; accepted keys
// go out in the device's hexadecimal form, and a masked key leaves the key as it is.
TEST_F(MultiSsidPage, KeysAndPassPhrasesAreCheckedBeforeAnyWriteAndGoOutAsHex) {
  // Only radio 1's state is seeded, so index 2 starts from the simulator's own values.
  Device({{kState1, "i", "1"}});
  struct Case {
    const char *security, *type, *size, *key, *passPhrase, *groupKey;
    const char *box;         // empty: accepted
    const char *keyWritten;  // the device's key afterwards; null: the key is not written
  } cases[] = {
      {"WPA-Personal", "", "", "", "short12", "1800", "Error: The length of PassPhrase is between 8 and 63.", nullptr},
      {"WPA-Personal", "", "", "", "longenough", "", "Warning: Please input a number between 300 and 18000.", nullptr},
      {"Open System", "HEX", "64 Bits", "12345", "", "", "Warning: The Length of key value must be 10!", nullptr},
      {"Open System", "ASCII", "128 Bits", "abc", "", "", "Warning: The Length of key value must be 13!", nullptr},
      {"Shared Key", "ASCII", "152 Bits", "abc", "", "", "Warning: The Lengh of key value must be 16!", nullptr},
      {"Open System", "HEX", "64 Bits", "12345678G0", "", "", "ZAV-5120AP: Please input  Hexadecimal digits!", nullptr},
      {"Open System", "ASCII", "64 Bits", "abcde", "", "", "", "6162636465"},
      {"Open System", "HEX", "64 Bits", "**********", "", "", "", "6162636465"},
      {"Shared Key", "HEX", "128 Bits", "00112233445566778899AABBCC", "", "", "", "00112233445566778899AABBCC"},
  };
  // The cases share one page and run in order. The masked case keeps the key that the ASCII case
  // just before it wrote, so moving either case changes what the masked case finds.
  auto page = Open();
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.security) + " " + c.key + c.passPhrase);
    Select(*page, 1);
    Secure(*page, c.security);
    // WEP cases fill type, size and key, and WPA cases fill the pass-phrase and the group key
    // interval instead.
    if (*c.type) {
      Choose(page->TypeCombo, c.type);
      Choose(page->SizeCombo, c.size);
      // The cases show these length rules: 64 bits takes 10 hex digits or 5 ASCII characters, 128
      // bits takes 13 ASCII characters or 26 hex digits, and 152 bits takes 16 ASCII characters.
      page->KeyValEdit->setText(c.key);
    } else {
      page->Ed_PassPhrase->setText(c.passPhrase);
      page->Ed_PSKGrpKey_a->setText(c.groupKey);
    }
    Boxes.clear();
    Sim.ClearTrace();
    Apply(*page);
    const QStringList sets = Sim.TraceOf("SET");
    if (*c.box) {
      EXPECT_EQ(BoxTexts(), QStringList{c.box});
      EXPECT_TRUE(sets.isEmpty()) << sets.join('\n').toStdString();
      continue;
    }
    EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set success!");
    // The SSID's row write is found as the SET that names index 2's state.
    const QString row = sets.filter(Cell(IdvState, 1, 2)).value(0);
    // The key cell appears in the row only when a key is written and it is not the masked text.
    // ASCII "abcde" goes out as its character codes 61 62 63 64 65, which the device then holds as
    // "6162636465".
    EXPECT_EQ(row.contains(Cell(Key, 1, 2) + '='), c.keyWritten && QString(c.key) != "**********") << row.toStdString();
    // Every accepted case writes key index 1, the First slot, which no other SSID of this radio
    // holds.
    EXPECT_TRUE(row.contains(Cell(KeyIndex, 1, 2) + "=1")) << row.toStdString();
    EXPECT_EQ(Sim.Value(Cell(Key, 1, 2)), c.keyWritten);
  }
  // These are the values the last case, a Shared Key apply, left behind. Auth 2 is also how Shared
  // Key reads back in the first test.
  EXPECT_EQ(Sim.Value(Cell(KeyType, 1, 2)), "2");
  EXPECT_EQ(Sim.Value(Cell(Auth, 1, 2)), "2");
}

// A WEP key slot that another SSID of the radio (here the 802.11g radio) uses: the operator is told,
// and the apply goes on.
TEST_F(MultiSsidPage, WarningsTellWhatAChangeTouchesAndTheApplyGoesOn) {
  // Only radio 2 has multi-SSID on here. Its index 3 is an enabled WEP SSID that holds key slot 3.
  Device({{OidR("3.4.2.1.1.2"), "i", "1"},
          {Cell(IdvState, 2, 3), "i", "1"},
          {Cell(Auth, 2, 3), "i", "1"},
          {Cell(Encryption, 2, 3), "i", "1"},
          {Cell(KeyIndex, 2, 3), "i", "3"}});
  auto page = Open();
  Choose(page->BandComboBox, "IEEE 802.11g");
  ASSERT_TRUE(page->IfEnabMuSSID->isChecked());
  Select(*page, 1);
  Secure(*page, "Open System");
  // Third is slot 3, the one radio 2's index 3 already holds. That triggers the warnings below,
  // yet index 2 still gets key index 3 and the key.
  Choose(page->CB_IdxTmp, "Third");
  Choose(page->TypeCombo, "HEX");
  Choose(page->SizeCombo, "64 Bits");
  page->KeyValEdit->setText("0a0b0c0d0e");
  Boxes.clear();
  Apply(*page);
  // The two boxes come in this order: first the shared key slot, then the notice about slots 2 and
  // 3.
  EXPECT_EQ(BoxTexts(),
            QStringList({"Warning: Key value is used by SSID! \nTo change Key value affects other SSID settings.",
                         "Warning: WPA or PSK will use key slot 2 and 3.\nOther Multiple SSID which uses WEP key 2 "
                         "and 3 will be set to no security."}));
  EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set success!");
  EXPECT_EQ(Sim.Value(Cell(Key, 2, 2)), "0a0b0c0d0e");
  EXPECT_EQ(Sim.Value(Cell(KeyIndex, 2, 2)), "3");
}

// An enterprise SSID uses the primary SSID's RADIUS server and group key interval, and with VLANs on
// may take its VLAN from the RADIUS server.
TEST_F(MultiSsidPage, EnterpriseSsidsUseTheRadiosRadiusServerAndMayTakeADynamicVlan) {
  // Primary auth 6 makes enterprise choices available, but no RADIUS server address has been
  // seeded yet.
  Device({{kState1, "i", "1"}, {kVlan1, "i", "1"}, {Cell(Auth, 1, 1), "i", "6"}, {Cell(Encryption, 1, 1), "i", "1"}});
  auto page = Open();
  Select(*page, 1);
  Secure(*page, "WPA-Enterprise");
  EXPECT_FALSE(page->GB_Radius->isHidden());
  EXPECT_FALSE(page->Ed_EAPRadiusServ->isEnabled()) << "the wireless page's to change";
  Choose(page->CB_DyVlan, "Dynamic");
  EXPECT_FALSE(page->GroupIDEdit->isEnabled());
  Sim.ClearTrace();
  Apply(*page);
  // The apply is refused over the missing server address, and no SET goes out.
  EXPECT_EQ(BoxTexts(), QStringList{"Error: The Radius server's IP is illegal."});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());

  // The server is seeded, then a fresh page replaces the old one so the address is read anew.
  Device({{OidR("2.1.4.0"), "s", "10.0.0.5"}});
  page = Open();
  Select(*page, 1);
  Secure(*page, "WPA-Enterprise");
  Choose(page->CB_DyVlan, "Dynamic");
  Boxes.clear();
  Sim.ClearTrace();
  Apply(*page);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  const QStringList sets = Sim.TraceOf("SET");
  // The group key interval goes out in one SET, and the server address and port 1812 together in
  // another.
  EXPECT_EQ(sets.filter(OidR("2.1.1.1.14.1")).size(), 1);
  EXPECT_EQ(sets.filter(OidR("2.1.4.0") + "=\"10.0.0.5\" " + OidR("2.1.5.0") + "=1812").size(), 1);
  const QString row = sets.filter(Cell(IdvState, 1, 2)).value(0);
  // Column 14 holds 2 for a Dynamic VLAN, against 1 in the static WPA row of the next test.
  EXPECT_TRUE(row.contains(Cell(14, 1, 2) + "=2")) << row.toStdString();
  EXPECT_FALSE(row.contains(Cell(VlanTag, 1, 2))) << "a dynamic VLAN has no tag to write: " << row.toStdString();
  EXPECT_TRUE(listRows(page->MulSSIDListView).contains("Multi-SSID1|zav5120-11a-2|WPA-Enterprise|Dynamic|11a"));
}

TEST_F(MultiSsidPage, ApplyWritesTheStatesThenTheSsidThenTheModesAndShowsWhatTheDeviceHolds) {
  // Radio 1 has multi-SSID on and a WPA SSID at index 3, and OidR("2.1.1.1.7.1") = 3 makes it the
  // WDS bridge the page warns about when it opens.
  Device({{kState1, "i", "1"},
          {Cell(IdvState, 1, 3), "i", "1"},
          {Cell(Auth, 1, 3), "i", "5"},
          {Cell(Encryption, 1, 3), "i", "1"},
          {OidR("2.1.1.1.7.1"), "i", "3"}});
  auto page = Open();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: If you enable Multi-SSID,AP Mode will be Access Point!"})
      << "radio 1 is a WDS bridge";
  Select(*page, 1);
  page->CHK_VLanState->setChecked(true);
  page->SSIDEdit->setText("guest");
  Secure(*page, "WPA-Personal");
  page->Ed_PassPhrase->setText("secret123");
  page->GroupIDEdit->setText("20");
  page->Ed_PSKGrpKey_a->setText("3600");
  Boxes.clear();
  Sim.ClearTrace();
  Apply(*page);
  // Another WPA SSID of the radio shares the group key interval: the operator is told, once.
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Group Key Update Interval is used by SSID!\nTo change Group Key Update "
                                    "Interval affects other SSID settings."});
  // All six SETs are expected in exact order: both radios' priority states, multi-SSID states and
  // VLAN states, then the group key interval, the SSID's row, and last both radios' mode cells set
  // to 1. Radio 2's states go out as 0 because they were never switched on.
  const QStringList sets = Sim.TraceOf("SET");
  // The row names columns 2 to 16 of index 2 in order. VLAN 20 goes out because VLANs were
  // switched on above.
  const QString row = setLine({Cell(IdvState, 1, 2),   "1",
                               Cell(Ssid, 1, 2),       "\"guest\"",
                               Cell(Auth, 1, 2),       "5",
                               Cell(Encryption, 1, 2), "1",
                               Cell(VlanTag, 1, 2),    "20",
                               Cell(Cipher, 1, 2),     "1",
                               Cell(PassPhrase, 1, 2), "\"secret123\"",
                               Cell(Suppress, 1, 2),   "0",
                               Cell(13, 1, 2),         "0",
                               Cell(14, 1, 2),         "1",
                               Cell(15, 1, 2),         "0",
                               Cell(16, 1, 2),         "0"});
  EXPECT_EQ(sets.join('\n').toStdString(),
            QStringList({setLine({OidR("3.4.4.1.1.1"), "0", OidR("3.4.4.1.1.2"), "0"}),
                         setLine({kState1, "1", OidR("3.4.2.1.1.2"), "0"}),
                         setLine({kVlan1, "1", OidR("3.4.1.1.1.2"), "0"}), setLine({OidR("2.1.1.1.14.1"), "3600"}), row,
                         setLine({OidR("2.1.1.1.7.1"), "1", OidR("2.1.1.1.7.2"), "1"})})
                .join('\n')
                .toStdString())
      << "radio 1 leaves WDS for multi-SSID";
  EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set success!");
  EXPECT_TRUE(listRows(page->MulSSIDListView).contains("Multi-SSID1|guest|WPA-Personal|20|11a"));
  EXPECT_EQ(Sim.Value(Cell(PassPhrase, 1, 2)), "secret123");
  Boxes.clear();
  // A second apply with the interval unchanged raises no box, so the warning comes only when the
  // interval changes.
  Apply(*page);
  EXPECT_TRUE(Boxes.empty()) << "the same interval again: " << BoxTexts().join('\n').toStdString();

  // The primary SSID: only the states and its VLAN columns.
  Select(*page, 0);
  Sim.ClearTrace();
  Apply(*page);
  // The primary's write is found by its VLAN cell. It must exist, but it leaves the SSID to the
  // wireless page.
  const QString primary = Sim.TraceOf("SET").filter(Cell(VlanTag, 1, 1)).value(0);
  EXPECT_FALSE(primary.isEmpty());
  EXPECT_FALSE(primary.contains(Cell(Ssid, 1, 1))) << primary.toStdString();

  // Delete switches the clicked SSID off; the list no longer shows it.
  page->MulSSIDListView->setCurrentItem(page->MulSSIDListView->topLevelItem(1));
  ASSERT_EQ(page->MSSIDIdxCombo->currentText(), "Multi-SSID 1");
  Sim.ClearTrace();
  page->DelButton->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Settled(*page); }, 10000));
  // Delete writes only index 2's state column, set to 0.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({Cell(IdvState, 1, 2), "0"})});
  // The primary and index 3 are still listed.
  EXPECT_EQ(page->MulSSIDListView->topLevelItemCount(), 2);

  // Multi-SSID off: the radio's state goes to Disable and the list empties; the row write is empty.
  page->CHK_VLanState->setChecked(false);
  page->IfEnabMuSSID->setChecked(false);
  EXPECT_EQ(page->MulSSIDListView->topLevelItemCount(), 0);
  Sim.ClearTrace();
  Apply(*page);
  EXPECT_EQ(Sim.Value(kState1), "0");
  // With multi-SSID off, index 2's row is not written at all.
  EXPECT_EQ(Sim.TraceOf("SET").filter(Cell(IdvState, 1, 2)).size(), 0);
  EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set success!");
  EXPECT_EQ(page->MulSSIDListView->topLevelItemCount(), 0);
}

namespace {
// The device refuses the radio's multi-SSID state: an asynchronous write whose answer decides.
class MultiSsidPageRefusedState : public MultiSsidPage {
protected:
  // The simulator starts with errors for sets under 3.4.2.1.1, the radios' multi-SSID state cells.
  MultiSsidPageRefusedState() : MultiSsidPage({"--error-set", OidR("3.4.2.1.1") + "=genErr"}) {}
};
}  // namespace

TEST_F(MultiSsidPageRefusedState, ARefusedWriteEndsTheApplyWithTheDevicesAnswer) {
  auto page = Open();
  Sim.ClearTrace();
  Apply(*page);
  EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set:(SNMP) Cannot perform operation, General Error!");
  const QStringList sets = Sim.TraceOf("SET");
  // Only two SETs go out: the priority states, which come first in the full order, and the refused
  // states. The VLAN states, interval and row never follow.
  ASSERT_EQ(sets.size(), 2) << "the table is not written after a refused state: " << sets.join('\n').toStdString();
  EXPECT_TRUE(sets[1].contains(kState1));
}

TEST_F(MultiSsidPage, ARefusedTableWriteIsReportedAndThePageCloses) {
  Device({{kState1, "i", "1"}});
  auto page = Open();
  Select(*page, 1);
  page->SSIDEdit->setText("tab\there");  // the device takes printable characters only
  Apply(*page);
  // The status shows the device's answer to the row write.
  EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set:(SNMP) Cannot create/set variable, Wrong Value!");
  // Closing stays allowed after the failed apply, so Cancel hides the page.
  EXPECT_TRUE(page->CloseAllowed);
  page->show();
  page->CancelBtn->click();
  EXPECT_FALSE(page->isVisible());
}

namespace {
class MultiSsidPageOldFirmware : public MultiSsidPage {
protected:
  // The simulator is started in its old firmware mode.
  MultiSsidPageOldFirmware() : MultiSsidPage({"--old-firmware"}) {}
};
}  // namespace

TEST_F(MultiSsidPageOldFirmware, HidesPriorityAndAccountingAndWritesNeither) {
  Device({{kState1, "i", "1"}, {kVlan1, "i", "1"}});
  auto page = Open();
  EXPECT_FALSE(page->PrioritySupported);
  EXPECT_FALSE(page->AccountShownA || page->AccountShownG);
  for (QWidget *w : std::initializer_list<QWidget *>{page->CB_EnablePriority, page->CB_DyVlan, page->Cb_Priority,
                                                     page->CB_WMM, page->CheckBox_EthernetTag, page->CB_AccountMode})
    EXPECT_FALSE(w->isVisibleTo(page.get())) << w->objectName().toStdString();
  // The old firmware gives 13 columns over the same 16 rows.
  EXPECT_EQ(page->GetMultiListView->columnCount(), 13);
  EXPECT_EQ(page->GetMultiListView->topLevelItemCount(), 16);
  Select(*page, 1);
  page->SSIDEdit->setText("old-guest");
  page->GroupIDEdit->setText("12");
  Sim.ClearTrace();
  Apply(*page);
  const QStringList sets = Sim.TraceOf("SET");
  EXPECT_EQ(page->StatusPanel->text(), "Multi-SSID set success!");
  // No SET names the priority state cells.
  EXPECT_TRUE(sets.filter("3.4.4.1.1").isEmpty()) << "no priority state";
  const QString row = sets.filter(Cell(IdvState, 1, 2)).value(0);
  EXPECT_TRUE(row.contains(Cell(VlanTag, 1, 2) + "=12")) << row.toStdString();
  // The row carries the VLAN tag but leaves out column 13.
  EXPECT_FALSE(row.contains(Cell(13, 1, 2))) << row.toStdString();
  EXPECT_EQ(Sim.Value(Cell(Ssid, 1, 2)), "old-guest");
}

namespace {
class MultiSsidPageSilentDevice : public MultiSsidPage {
protected:
  MultiSsidPageSilentDevice() : MultiSsidPage({"--silent"}) {}
};
}  // namespace

TEST_F(MultiSsidPageSilentDevice, OpensWithTheTimeOutShownOffersNoApplyAndCloses) {
  ShortTimeout fast(5);  // 50 ms
  // With the shortened timeout, Open's wait ends soon after the reads give up.
  auto page = Open();
  EXPECT_FALSE(page->StatusPanel->text().isEmpty());
  EXPECT_NE(page->StatusPanel->text(), "Get OK!");
  EXPECT_FALSE(page->TableShown);
  // Save is disabled, so Apply's click starts no write.
  EXPECT_FALSE(page->SaveButton->isEnabled()) << "the radios' states were never read";
  page->show();
  page->CancelBtn->click();
  EXPECT_FALSE(page->isVisible());
}

namespace {
// The radios' states read, the multi-SSID table not: its SSID column fails.
class MultiSsidPageUnreadTable : public MultiSsidPage {
protected:
  // Reads of column 3, the SSID column, fail with genErr, while the state reads succeed.
  MultiSsidPageUnreadTable() : MultiSsidPage({"--error", OidR("3.4.3.1.3") + "=genErr"}) {}
};
}  // namespace

TEST_F(MultiSsidPageUnreadTable, OffersNoApplyOverRowsItNeverRead) {
  auto page = Open();
  EXPECT_TRUE(page->StateLoaded);
  EXPECT_FALSE(page->TableShown);
  EXPECT_NE(page->StatusPanel->text(), "Get OK!");
  EXPECT_FALSE(page->SaveButton->isEnabled());
  // Even reached by other ways than its disabled button, the apply writes nothing over rows never read.
  Sim.ClearTrace();
  // The handler is called directly, bypassing the disabled button.
  page->SaveButtonClick();
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
}

// From the program's menu: a secondary SSID with its own WPA pass-phrase and VLAN on the 802.11g
// radio, that radio's performance tuned, and both found again in pages opened afresh, each page's
// apply leaving the other's settings alone.
TEST_F(MultiSsidPage, ASecondarySsidAndATunedRadioAreShownAgainInFreshPagesFromTheMenu) {
  // The page is looked up by its menu title and built with Main as parent and an empty argument. A
  // missing entry or missing Create fails the EXPECT and yields a null pointer.
  auto open = [this](const char *title) {
    const VxPageEntry *entry = FindPageEntry(QString::fromLatin1(title));
    EXPECT_TRUE(entry && entry->Create) << title;
    return std::unique_ptr<QDialog>(entry && entry->Create ? entry->Create(Main.get(), {}) : nullptr);
  };
  auto openMulti = [&] {
    // The dialog is released and cast to the page type. A page of another type gives null, which
    // the EXPECT catches before any wait.
    std::unique_ptr<TFM_MultiForm> page(qobject_cast<TFM_MultiForm *>(open("Advanced \\ Multi-SSID").release()));
    EXPECT_TRUE(page && QTest::qWaitFor([&] { return Settled(*page); }, 10000));
    return page;
  };
  auto openPerformance = [&] {
    std::unique_ptr<TFM_Performace> page(qobject_cast<TFM_Performace *>(open("Advanced/Performance").release()));
    // The performance page is settled when neither of its two requests is busy.
    EXPECT_TRUE(page && QTest::qWaitFor([&] { return !page->ReqBgMode->Busy && !page->ReqScan->Busy; }, 10000));
    return page;
  };
  // The factory RTS length is outside what an access point's apply accepts.
  ASSERT_EQ(Sim.Set({OidR("3.1.1.9.2"), "i", "2346"}).exitCode, 0);

  auto multi = openMulti();
  ASSERT_TRUE(multi);
  Choose(multi->BandComboBox, "IEEE 802.11g");
  multi->IfEnabMuSSID->setChecked(true);
  multi->CHK_VLanState->setChecked(true);
  // On the 11g band, position 2 is radio 2's table index 3, listed as Multi-SSID2.
  Select(*multi, 2);
  multi->SSIDEdit->setText("cafe");
  Secure(*multi, "WPA2-Personal");
  multi->Ed_PassPhrase->setText("espresso-42");
  Choose(multi->CB_PSKCipher, "AES");
  multi->GroupIDEdit->setText("42");
  Apply(*multi);
  EXPECT_EQ(multi->StatusPanel->text(), "Multi-SSID set success!");
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  // The page is destroyed here, so the next check reads a page built anew from the device.
  multi.reset();

  auto perf = openPerformance();
  ASSERT_TRUE(perf);
  // Tab 1 holds the G fields, the 802.11g radio's settings.
  perf->PC_Performace->setCurrentIndex(1);
  perf->G.BeInt->setText("300");
  perf->G.DTIM->setText("3");
  perf->G.FragLen->setText("1500");
  Choose(perf->G.TranP, "Half(-3dB)");
  perf->G.Apply->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !perf->ReqBgMode->Busy && !perf->ReqScan->Busy; }, 10000));
  EXPECT_EQ(perf->StatusPanel->text(), "IEEE802.11g Setting Success!");
  perf.reset();

  // Both pages afresh: each shows what the device now holds.
  perf = openPerformance();
  ASSERT_TRUE(perf);
  EXPECT_EQ(perf->G.BeInt->text(), "300");
  EXPECT_EQ(perf->G.DTIM->text(), "3");
  EXPECT_EQ(perf->G.FragLen->text(), "1500");
  EXPECT_EQ(perf->G.TranP->currentText(), "Half(-3dB)");
  // Radio A's beacon interval reads 100, the value it had before the 11g apply.
  EXPECT_EQ(perf->A.BeInt->text(), "100") << "the other radio untouched";
  perf.reset();

  multi = openMulti();
  ASSERT_TRUE(multi);
  Choose(multi->BandComboBox, "IEEE 802.11g");
  EXPECT_TRUE(multi->IfEnabMuSSID->isChecked());
  EXPECT_TRUE(multi->CHK_VLanState->isChecked());
  EXPECT_TRUE(listRows(multi->MulSSIDListView).contains("Multi-SSID2|cafe|WPA2-Personal|42|11g"))
      << listRows(multi->MulSSIDListView).join('\n').toStdString();
  Select(*multi, 2);
  EXPECT_EQ(multi->SSIDEdit->text(), "cafe");
  EXPECT_EQ(multi->Ed_PassPhrase->text(), "espresso-42");
  EXPECT_EQ(multi->CB_PSKCipher->currentText(), "AES");
  EXPECT_EQ(multi->GroupIDEdit->text(), "42");
  // Switching back to 11a shows radio 1's own multi-SSID state, which neither apply wrote.
  Choose(multi->BandComboBox, "IEEE 802.11a");
  EXPECT_FALSE(multi->IfEnabMuSSID->isChecked()) << "the other radio's SSIDs untouched";
}
