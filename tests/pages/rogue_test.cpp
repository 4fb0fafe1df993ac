// The rogue AP and grouping pages against the simulated access point: detection filling the
// detected list while the page stays live and shows that it is busy, add and delete through their
// command objects, the buttons back after a failed command, the radio and BSS rules on the
// detection settings, the grouping limits, and a silent device.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "VxRadioGroup.h"
#include "advanced/Group.h"
#include "advanced/RogueForm.h"

namespace {

using RoguePage = PageFixture;

// A list view's rows, cells joined by "|", the hidden index first.
QStringList rows(const QTreeWidget *view) {
  // Reads every column, including the hidden column 0, so each string starts with the row's hidden
  // index, as the leading 1 of kLobby does.
  QStringList out;
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < view->columnCount(); ++c) cells << view->topLevelItem(i)->text(c);
    out << cells.join('|');
  }
  return out;
}

// The page counts as settled only when it is Ready, neither list request is Busy and Cancel is
// enabled again; Cancel is turned off while a command waits for its answer, so the tests wait on
// all four together.
bool listsRead(const TFM_RogueForm &page) {
  return page.Ready && !page.RogueListRequest->Busy && !page.APListRequest->Busy && page.Cancel_Btn->isEnabled();
}

// Add and the two deletes act on the current item, which this sets; clearing it (below) is how the
// test leaves no row chosen.
void select(QTreeWidget *view, int row) { view->setCurrentItem(view->topLevelItem(row)); }

// Rows in the form rows() gives: hidden index, type, channel, BSSID, security, mode, SSID.
const QString kLobby = "1|AP|6|025A56E10001|WPA2-Personal|g|rogue-lobby";
const QString kPrinter = "2|Ad Hoc|11|025A56E10002|OFF|g|printer-direct";
const QString kHotspot = "3|AP|149|025A56E10003|OFF|a|hotspot-5g";

}  // namespace

TEST_F(RoguePage, DetectsThenAddsToTheKnownListAndDeletesFromEither) {
  auto page = std::make_unique<TFM_RogueForm>(Main.get());
  page->FormCreate();
  EXPECT_EQ(page->windowTitle(), "Advanced \\ Rogue AP");
  // A new page starts with BSS type Both and every box checked, before anything is read.
  EXPECT_EQ(page->BSSTypRadGrp->ItemText(page->BSSTypRadGrp->ItemIndex()), "Both");
  for (QCheckBox *box : page->findChildren<QCheckBox *>())
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(page->DetectBtn->isEnabled());
  EXPECT_FALSE(page->AddBtn->isEnabled());
  // Before Detect, only the known list is filled from the device; the detected list stays empty.
  ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(*page); }, 10000));
  EXPECT_EQ(rows(page->AP_ListView), QStringList{"1|AP|6|025A56E10001|WPA2-Personal|g|rogue-lobby"});
  EXPECT_EQ(rows(page->RogueListView), QStringList()) << "nothing is detected before Detect";
  EXPECT_TRUE(page->RogueListView->isColumnHidden(0));
  EXPECT_TRUE(page->AP_ListView->isColumnHidden(0));
  QStringList captions;
  for (int c = 1; c < page->RogueListView->columnCount(); ++c) captions << page->RogueListView->headerItem()->text(c);
  EXPECT_EQ(captions, QStringList({"Type", "CH", "BSSID", "Security", "Mode", "SSID"}));

  // Each step selects a row when it names a view, clicks, then checks the exact SET lines and both
  // lists once the page has settled.
  struct Step {
    const char *what;
    QPushButton *button;
    QTreeWidget *view;
    int row;
    QStringList sets;
    QStringList detected, known;
  };
  // The value sent is the selected row's hidden index, not its position: adding view row 1 sends 2
  // (kPrinter), deleting view row 2 sends 3 (kHotspot), deleting known row 0 sends 1 (kLobby).
  const Step steps[] = {
      {"detect",
       page->DetectBtn,
       nullptr,
       -1,
       {setLine({{"3.6.1.0", "3"}, {"3.6.2.0", "13"}, {"3.6.3.0", "255"}}), setLine({{"3.6.4.1.1.0", "1"}})},
       {kLobby, kPrinter, kHotspot},
       {kLobby}},
      {"add a detected AP",
       page->AddBtn,
       page->RogueListView,
       1,
       {setLine({{"3.6.4.1.2.0", "2"}})},
       {kLobby, kPrinter, kHotspot},
       {kLobby, "2|Ad Hoc|11|025A56E10002|OFF|g|printer-direct"}},
      {"delete a detected AP",
       page->DelBtn,
       page->RogueListView,
       2,
       {setLine({{"3.6.4.1.3.0", "3"}})},
       {kLobby, kPrinter},
       {kLobby, "2|Ad Hoc|11|025A56E10002|OFF|g|printer-direct"}},
      {"delete a known AP",
       page->ListDelBtn,
       page->AP_ListView,
       0,
       {setLine({{"3.6.4.2.1.0", "1"}})},
       {kLobby, kPrinter},
       {"2|Ad Hoc|11|025A56E10002|OFF|g|printer-direct"}},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.what);
    if (s.view) select(s.view, s.row);
    Sim.ClearTrace();
    s.button->click();
    // Checked right after the click, before any answer, so the buttons must be disabled at once.
    EXPECT_FALSE(page->Cancel_Btn->isEnabled()) << "the buttons wait for the answer";
    // Add coming back shows the command's answer was handled; listsRead alone could be true before
    // the lists are requested again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(*page) && page->AddBtn->isEnabled(); }, 10000));
    EXPECT_EQ(Sim.TraceOf("SET"), s.sets);
    EXPECT_EQ(rows(page->RogueListView), s.detected);
    EXPECT_EQ(rows(page->AP_ListView), s.known);
  }
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();

  // Without a selected row nothing is sent.
  page->RogueListView->clearSelection();
  // Clearing the selection alone can leave a current item, so both are cleared.
  page->RogueListView->setCurrentItem(nullptr);
  Sim.ClearTrace();
  page->AddBtn->click();
  QTest::qWait(50);
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());

  // A command the device refuses gives the buttons back with the error.
  page->AddRequest->Request->Security.WriteCommunity = Sim.ReadCommunity;
  select(page->RogueListView, 0);
  page->AddBtn->click();
  EXPECT_FALSE(page->AddBtn->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->AddBtn->isEnabled(); }, 10000));
  EXPECT_TRUE(page->DelBtn->isEnabled());
  EXPECT_TRUE(page->Apply_Btn->isEnabled());
  EXPECT_FALSE(page->StatusBar1->currentMessage().isEmpty());
  EXPECT_NE(page->StatusBar1->currentMessage(), "Get OK!");
  // The refused add leaves the known list as the previous steps left it.
  EXPECT_EQ(rows(page->AP_ListView), QStringList{"2|Ad Hoc|11|025A56E10002|OFF|g|printer-direct"});
}

TEST_F(RoguePage, DetectionSettingsFollowTheRadiosAndTheBssType) {
  struct Row {
    const char *what;
    int radioA, radioG, band, security;
    bool a, b, g;           // band boxes checked
    bool aOn, gOn, detect;  // band boxes enabled, Detect enabled
    QString written;        // what Apply writes: BSS, band, security
  };
  // Worked numbers: from band code 13, turning the 802.11a radio off gives 12, so the 11a box is
  // worth 1; with both radios off the code is 0 and Detect stays off. Band 2 checks no box but is
  // still written back as read.
  const Row rows[] = {
      {"both radios on", 1, 1, 13, 255, true, true, true, true, true, true, "3 13 255"},
      {"802.11a off: 11a unchecked and not written", 0, 1, 13, 255, false, true, true, false, true, true, "3 12 255"},
      {"both off: no detection", 0, 0, 13, 255, false, false, false, false, false, false, "3 0 255"},
      {"a code without boxes shows none", 1, 1, 2, 3, false, false, false, true, true, true, "3 2 3"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    // The radio states and the detection codes are put into the simulator directly, before each
    // page is opened.
    ASSERT_EQ(
        Sim.Set({OidR("3.1.1.11.1"), "i", QString::number(r.radioA), OidR("3.1.1.11.2"), "i", QString::number(r.radioG),
                 OidR("3.6.2.0"), "i", QString::number(r.band), OidR("3.6.3.0"), "i", QString::number(r.security)})
            .exitCode,
        0);
    // A fresh page each row, so what it shows comes only from the state just set.
    TFM_RogueForm page(Main.get());
    page.FormCreate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(page); }, 10000));
    EXPECT_EQ(page.CheckBox_11a->isChecked(), r.a);
    EXPECT_EQ(page.CheckBox_11b->isChecked(), r.b);
    EXPECT_EQ(page.CheckBox_11g->isChecked(), r.g);
    EXPECT_EQ(page.CheckBox_11a->isEnabled(), r.aOn);
    EXPECT_EQ(page.CheckBox_11g->isEnabled(), r.gOn);
    EXPECT_EQ(page.DetectBtn->isEnabled(), r.detect);
    // Security bit 1 drives the OFF box and bit 128 the WPA2 box; 255 checks both.
    EXPECT_EQ(page.ChcBxo_off->isChecked(), (r.security & 1) != 0);
    EXPECT_EQ(page.WPA2AUTPCkBox->isChecked(), (r.security & 128) != 0);
    Sim.ClearTrace();
    page.Apply_Btn->click();
    // Expected right after the click with no wait, so Apply has finished when click returns.
    EXPECT_EQ(page.StatusBar1->currentMessage(), "Set Success!");
    const QStringList w = r.written.split(' ');
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{"3.6.1.0", w[0]}, {"3.6.2.0", w[1]}, {"3.6.3.0", w[2]}})});
  }

  // Ad Hoc leaves out the WPA types while their boxes stay checked; AP BSS takes them back.
  ASSERT_EQ(Sim.Set({OidR("3.6.1.0"), "i", "1", OidR("3.6.2.0"), "i", "13", OidR("3.6.3.0"), "i", "255"}).exitCode, 0);
  TFM_RogueForm page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(page.ChcBxo_psk->isChecked());
  // Ad Hoc turns 255 into 3. The WEP click then gives 1, so WEP is worth 2, and returning to AP
  // gives 253, which is 255 less WEP.
  page.BSSTypRadGrp->Button(1)->click();
  EXPECT_EQ(page.SecEdit->text(), "3");
  EXPECT_TRUE(page.ChcBxo_psk->isChecked());
  EXPECT_FALSE(page.ChcBxo_psk->isEnabled());
  page.ChcBxo_wep->click();
  EXPECT_EQ(page.SecEdit->text(), "1");
  page.BSSTypRadGrp->Button(0)->click();
  EXPECT_TRUE(page.ChcBxo_psk->isEnabled());
  EXPECT_EQ(page.SecEdit->text(), "253") << "OFF and the six WPA types, WEP unchecked";
  // Unchecking 11g turns 13 into 5, so the 11g box is worth 8.
  page.CheckBox_11g->click();
  EXPECT_EQ(page.BandEdit->text(), "5");
  ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(page); }, 10000));
}

namespace {
// The 802.11a radio's state cannot be read.
class RoguePageUnknownRadio : public PageFixture {
protected:
  // Every read of the 802.11a radio's state is answered with genErr.
  RoguePageUnknownRadio() : PageFixture({"--error", OidR("3.1.1.11.1") + "=genErr"}) {}
};
}  // namespace

// A radio whose state is not known is neither on nor off: its bands stay as the device has them, and
// Apply writes back the band code it read.
TEST_F(RoguePageUnknownRadio, KeepsTheBandsOfARadioWhoseStateIsUnknown) {
  ASSERT_EQ(Sim.Set({OidR("3.6.2.0"), "i", "13"}).exitCode, 0);
  TFM_RogueForm page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(page); }, 10000));
  // An index of -1 means no state is shown for the radio; the assertion makes sure the read really
  // failed.
  ASSERT_EQ(page.CB_RadioConBand_a->currentIndex(), -1) << "the read of the radio's state failed";
  EXPECT_TRUE(page.CheckBox_11a->isChecked());
  EXPECT_EQ(page.BandEdit->text(), "13");
  Sim.ClearTrace();
  page.Apply_Btn->click();
  EXPECT_EQ(page.StatusBar1->currentMessage(), "Set Success!");
  // BSS 3 and security 255 come from the defaults; band 13 is the code read, written back
  // unchanged.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{"3.6.1.0", "3"}, {"3.6.2.0", "13"}, {"3.6.3.0", "255"}})});
}

namespace {
// Every answer comes late, so that the detection is seen under way.
class RoguePageSlowDevice : public PageFixture {
protected:
  // Each answer is delayed 400 ms, long enough to see the page between Detect and its answer.
  RoguePageSlowDevice() : PageFixture({"--delay-ms", "400"}) {}
};
}  // namespace

TEST_F(RoguePageSlowDevice, DetectionRunsWhileTheProgramStaysLiveAndShowsItIsBusy) {
  auto page = std::make_unique<TFM_RogueForm>(Main.get());
  page->FormCreate();
  // A longer wait than elsewhere, since every answer comes late.
  ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(*page); }, 20000));
  page->show();

  page->DetectBtn->click();  // returns while the device is still scanning
  EXPECT_TRUE(page->DetectRequest->Busy);
  EXPECT_FALSE(page->Ready);
  EXPECT_FALSE(page->PB_Detect->isHidden());
  EXPECT_EQ(page->StatusBar1->currentMessage(), "Detecting rogue APs, please wait...");
  EXPECT_EQ(page->cursor().shape(), Qt::BusyCursor);
  for (QPushButton *b :
       {page->DetectBtn, page->AddBtn, page->DelBtn, page->ListDelBtn, page->Apply_Btn, page->Cancel_Btn})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

  // Closing asks first; the operator may keep the page.
  BoxAnswer = QMessageBox::No;
  page->close();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Rogue AP detection is still running. Close the page anyway?"});
  EXPECT_TRUE(page->isVisible());

  // Once detection ends, the page returns to its idle look: bar hidden, normal cursor, "Get OK!".
  ASSERT_TRUE(QTest::qWaitFor([&] { return listsRead(*page) && page->AddBtn->isEnabled(); }, 20000));
  EXPECT_EQ(rows(page->RogueListView).size(), 3);
  EXPECT_TRUE(page->PB_Detect->isHidden());
  EXPECT_NE(page->cursor().shape(), Qt::BusyCursor);
  EXPECT_EQ(page->StatusBar1->currentMessage(), "Get OK!");

  // Or close it while the device scans: the late answer finds nothing to touch.
  const int live = VxSNMPRequest::LiveCount();
  page->DetectBtn->click();
  BoxAnswer = QMessageBox::Yes;
  Boxes.clear();
  EXPECT_TRUE(page->close());
  // Exactly one box: the same warning, answered Yes this time.
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_FALSE(page->isVisible());
  page.reset();
  EXPECT_LT(VxSNMPRequest::LiveCount(), live);
  // Waits past the 400 ms delay so the late answer arrives while the test still runs.
  QTest::qWait(600);
}

namespace {
using GroupPage = PageFixture;
}

TEST_F(GroupPage, WritesAUserLimitFrom0To64AndRefusesAnyOther) {
  // Load balancing set on in the device before the page reads it.
  ASSERT_EQ(Sim.Set({OidR("3.3.1.0"), "i", "1"}).exitCode, 0);
  TFM_Group page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.windowTitle(), "Advanced \\ Grouping");
  EXPECT_EQ(page.CB_LoadB->currentText(), "Enable");
  EXPECT_EQ(page.Ed_UsrL->text(), "64");
  EXPECT_FALSE(page.Ed_UsrL->isReadOnly()) << "load balancing on: the limit is editable";
  // Two characters at most, so 100 and above cannot be typed; 65 and 99 fit and must be refused by
  // Apply.
  EXPECT_EQ(page.Ed_UsrL->maxLength(), 2);

  struct Row {
    const char *typed;
    bool loadBalance;
    const char *sent;  // null: refused
  };
  const Row rows[] = {
      {"0", true, "0"},      {"64", true, "64"},    {"7", false, "7"},  // written even with load balancing off
      {"65", true, nullptr}, {"99", true, nullptr}, {"", true, nullptr},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.typed);
    // Index 1 is Enable; the limit is editable only then.
    page.CB_LoadB->setCurrentIndex(r.loadBalance ? 1 : 0);
    EXPECT_EQ(page.Ed_UsrL->isReadOnly(), !r.loadBalance);
    page.Ed_UsrL->setText(r.typed);
    Boxes.clear();
    Sim.ClearTrace();
    page.Bt_Apply->click();
    if (r.sent) {
      EXPECT_TRUE(Boxes.empty());
      EXPECT_EQ(page.StatusBar->currentMessage(), "Setting OK!");
      EXPECT_EQ(Sim.TraceOf("SET"),
                QStringList{setLine({{"3.3.1.0", r.loadBalance ? "1" : "0"}, {"3.3.2.0", r.sent}, {"3.3.4.0", "0"}})});
    } else {
      EXPECT_EQ(BoxTexts(), QStringList{"Error: Please input a number between 0 and 64."});
      // A refused value is cleared from the box.
      EXPECT_EQ(page.Ed_UsrL->text(), "");
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
    }
  }
  // The refused rows after "7" left the device's limit at the last accepted value.
  EXPECT_EQ(Sim.Value(OidR("3.3.2.0")), "7");

  // Refresh shows the device's values and their rule again.
  ASSERT_EQ(Sim.Set({OidR("3.3.1.0"), "i", "0", OidR("3.3.2.0"), "i", "12"}).exitCode, 0);
  // Refresh rereads both values: 12 is shown and, with load balancing now off, the limit is
  // read-only again.
  page.Bt_Refresh->click();
  EXPECT_EQ(page.Ed_UsrL->text(), "12");
  EXPECT_TRUE(page.Ed_UsrL->isReadOnly());
}

namespace {
class SilentDevice : public PageFixture {
protected:
  SilentDevice() : PageFixture({"--silent"}) {}
  ShortTimeout Quick{20};
};
}  // namespace

TEST_F(SilentDevice, RogueAndGroupPagesSayWhatFailedAndGiveTheButtonsBack) {
  TFM_RogueForm rogue(Main.get());
  // Short timeouts so that the silent device's failures come quickly.
  rogue.ListTimeout = 20;
  rogue.DetectTimeout = 20;
  rogue.FormCreate();
  // Only Cancel is waited on, since the lists are never read and listsRead would not become true.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rogue.Cancel_Btn->isEnabled(); }, 10000));
  EXPECT_FALSE(rogue.Apply_Btn->isEnabled()) << "settings never read are not written back";
  EXPECT_FALSE(rogue.DetectBtn->isEnabled());
  EXPECT_FALSE(rogue.StatusBar1->currentMessage().isEmpty());
  // With no request still running, close asks nothing and succeeds.
  EXPECT_TRUE(rogue.close()) << "nothing runs: the page closes";

  TFM_Group group(Main.get());
  group.FormCreate();
  // Without values read from the device, Apply stays disabled and no box is shown.
  EXPECT_FALSE(group.Bt_Apply->isEnabled());
  EXPECT_FALSE(group.StatusBar->currentMessage().isEmpty());
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
}
