// An operator's round through the program's menu against the simulated access point: a secondary SSID
// with its own WPA pass-phrase and VLAN on the 802.11g radio, that radio's performance tuned, and both
// found again in pages opened afresh, each page's apply leaving the other's settings alone.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "PageArgument.h"
#include "PageFixture.h"
#include "PageMenu.h"
#include "advanced/MultiForm.h"
#include "advanced/Performace.h"

namespace {

// Fixture for the menu-driven round. Open makes pages the way the menu does. The two Settled
// overloads tell when a page's device requests have finished. Choose acts as an operator's pick.
// Rows turns a list view into comparable strings. Main, Sim, Boxes and BoxTexts are used without
// qualification and are not declared here.
class WirelessFlow : public PageFixture {
protected:
  // The page as the menu creates it.
  template <typename Page> std::unique_ptr<Page> Open(const char *title) {
    // The menu table is searched by its visible title. A missing entry, or one without a Create
    // function, fails the test. It then returns null, so the caller's ASSERT_TRUE stops the test
    // before anything is dereferenced.
    const VxPageEntry *entry = FindPageEntry(QString::fromLatin1(title));
    EXPECT_TRUE(entry && entry->Create) << title;
    if (!entry || !entry->Create) return nullptr;
    // qobject_cast gives null when the created object is not a Page, and the next check reports
    // that. The unique_ptr owns the page, so reset() destroys it and a later Open starts from
    // nothing the old page held.
    std::unique_ptr<Page> page(qobject_cast<Page *>(entry->Create(Main.get())));
    EXPECT_TRUE(page) << title;
    return page;
  }
  // A Multi-SSID page counts as settled once it allows closing and none of its four request
  // objects is busy. Every step waits for this before touching controls or reading results.
  static bool Settled(const TFM_MultiForm &p) {
    return p.CloseAllowed && !p.MReqMssidState->Busy && !p.MReqVlanState->Busy && !p.MReqWepKeyType->Busy &&
           !p.MReqMssidTable->Busy;
  }
  // The Performance page has only two request objects to wait for.
  static bool Settled(const TFM_Performace &p) { return !p.ReqBgMode->Busy && !p.ReqScan->Busy; }
  // Selects by visible text, then emits activated as a user's pick would. setCurrentIndex alone
  // emits currentIndexChanged but never activated, so handlers tied to activated would not run.
  // Text missing from the box fails through ASSERT_GE.
  static void Choose(QComboBox *box, const QString &text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
  }
  // Each top-level item becomes its cells joined by '|', e.g.
  // "Multi-SSID2|cafe|WPA2-Personal|42|11g", so a whole row is matched at once.
  static QStringList Rows(const QTreeWidget *view) {
    QStringList out;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < view->columnCount(); ++c) cells << view->topLevelItem(i)->text(c);
      out << cells.join('|');
    }
    return out;
  }
};

}  // namespace

TEST_F(WirelessFlow, ASecondarySsidAndTunedRadioAreShownAgainInFreshPages) {
  // The factory RTS length is outside what an access point's apply accepts.
  ASSERT_EQ(Sim.Set({OidR("3.1.1.9.2"), "i", "2346"}).exitCode, 0);

  auto multi = Open<TFM_MultiForm>("Advanced \\ Multi-SSID");
  ASSERT_TRUE(multi);
  // The page reads the device when it opens. Waiting up to 10 s for it to settle means the edits
  // below land on loaded values.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*multi); }, 10000));
  // The band is chosen first because the remaining controls show the selected radio's settings;
  // switching back to 802.11a at the end shows different values.
  Choose(multi->BandComboBox, "IEEE 802.11g");
  multi->IfEnabMuSSID->setChecked(true);
  multi->CHK_VLanState->setChecked(true);
  Choose(multi->MSSIDIdxCombo, "Multi-SSID 2");
  multi->SSIDEdit->setText("cafe");
  Choose(multi->SecurityComboTmp, "WPA2-Personal");
  multi->Ed_PassPhrase->setText("espresso-42");
  Choose(multi->CB_PSKCipher, "AES");
  multi->GroupIDEdit->setText("42");
  // The apply must finish with the success text and without any message box; BoxTexts lists any
  // that appeared.
  multi->SaveButton->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*multi); }, 10000));
  EXPECT_EQ(multi->StatusPanel->text(), "Multi-SSID set success!");
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  // Destroying the page now means the later checks depend on the device, not on this page object.
  multi.reset();

  auto perf = Open<TFM_Performace>("Advanced \\ Performance");
  ASSERT_TRUE(perf);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*perf); }, 10000));
  perf->PC_Performace->setCurrentIndex(1);
  perf->G.BeInt->setText("300");
  perf->G.DTIM->setText("3");
  perf->G.FragLen->setText("1500");
  Choose(perf->G.TranP, "Half(-3dB)");
  perf->G.Apply->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*perf); }, 10000));
  EXPECT_EQ(perf->StatusPanel->text(), "IEEE802.11g Setting Success!");
  perf.reset();

  // Both pages afresh: each shows what the device now holds.
  perf = Open<TFM_Performace>("Advanced \\ Performance");
  ASSERT_TRUE(perf);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*perf); }, 10000));
  // These values are read back by a new page, so they show the apply was stored. The 802.11a
  // beacon interval is expected to stay 100.
  EXPECT_EQ(perf->G.BeInt->text(), "300");
  EXPECT_EQ(perf->G.DTIM->text(), "3");
  EXPECT_EQ(perf->G.FragLen->text(), "1500");
  EXPECT_EQ(perf->G.TranP->currentText(), "Half(-3dB)");
  EXPECT_EQ(perf->A.BeInt->text(), "100") << "the other radio untouched";
  perf.reset();

  // Reopening Multi-SSID after the Performance apply shows that apply did not disturb the SSID
  // settings.
  multi = Open<TFM_MultiForm>("Advanced \\ Multi-SSID");
  ASSERT_TRUE(multi);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(*multi); }, 10000));
  Choose(multi->BandComboBox, "IEEE 802.11g");
  EXPECT_TRUE(multi->IfEnabMuSSID->isChecked());
  EXPECT_TRUE(multi->CHK_VLanState->isChecked());
  EXPECT_TRUE(Rows(multi->MulSSIDListView).contains("Multi-SSID2|cafe|WPA2-Personal|42|11g"))
      << Rows(multi->MulSSIDListView).join('\n').toStdString();
  // Picking slot 2 loads that slot's stored fields into the editors checked below.
  Choose(multi->MSSIDIdxCombo, "Multi-SSID 2");
  EXPECT_EQ(multi->SSIDEdit->text(), "cafe");
  EXPECT_EQ(multi->Ed_PassPhrase->text(), "espresso-42");
  EXPECT_EQ(multi->CB_PSKCipher->currentText(), "AES");
  EXPECT_EQ(multi->GroupIDEdit->text(), "42");
  Choose(multi->BandComboBox, "IEEE 802.11a");
  EXPECT_FALSE(multi->IfEnabMuSSID->isChecked()) << "the other radio's SSIDs untouched";
}
