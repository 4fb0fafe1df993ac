// The radio performance page against the simulated access point: what it shows of each radio, the
// range checks that stop an apply, what an apply writes, the data-rate defaults, the B/G mode rules,
// older firmware and a device that does not answer.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "PageFixture.h"
#include "advanced/Performace.h"

namespace {

// Builds the exact text the simulator traces for one SET. It starts with the fixed prefix, then
// each binding in the order given as a space, the OID resolved through OidR, "=" and the value.
// Example: {{"3.1.1.14.2", "0"}} gives the prefix followed by " " + OidR("3.1.1.14.2") + "=0".
QString setLine(std::initializer_list<std::pair<const char *, QString>> bindings) {
  QString line = QStringLiteral("SET v2c tormund");
  for (const auto &[oid, value] : bindings) line += ' ' + OidR(oid) + '=' + value;
  return line;
}

// Lists a combo's item texts in display order, so a test can compare the whole offering or a slice
// of it.
QStringList items(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// Drives the performance page against the fixture's simulator, Sim. It uses the fixture's
// message-box recording (Boxes, BoxTexts, BoxAnswer) to check what the operator is told.
class PerformancePage : public PageFixture {
protected:
  using PageFixture::PageFixture;

  // FormCreate starts the page's reads. Waiting for them before returning means every test sees
  // the page filled from the simulator's current values. Any Sim.Set meant to show on the page
  // must therefore come before Open.
  std::unique_ptr<TFM_Performace> Open() {
    auto page = std::make_unique<TFM_Performace>(Main.get());
    page->FormCreate();
    WaitForReads(*page);
    return page;
  }
  // The simulator starts with RTS 2347, which an access point's apply refuses (256 to 2346).
  void RtsInRange() {
    // Must run before Open, because the page takes its values from the device when it opens. Tests
    // that apply call this first, so the apply gets past the range check.
    ASSERT_EQ(Sim.Set({OidR("3.1.1.9.1"), "i", "2346", OidR("3.1.1.9.2"), "i", "2346"}).exitCode, 0);
  }
  static void WaitForReads(TFM_Performace &page) {
    // Waits up to 10 s until both background requests are idle. EXPECT, not ASSERT, so a timeout
    // is reported while the test carries on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.ReqBgMode->Busy && !page.ReqScan->Busy; }, 10000));
  }
  // Finds a combo by object name. The result is null when no child has that name, so callers
  // depend on the names the page gives its per-rate combos.
  QComboBox *Combo(TFM_Performace &page, const char *name) { return page.findChild<QComboBox *>(name); }
};

// The writes of one radio's apply in their order, for the factory state of the simulator.
QStringList factoryApply(int radio, const QString &rate, const QString &beacon) {
  // Radio 1 or 2 becomes the instance suffix of every per-radio OID.
  const QString r = QString::number(radio);
  auto o = [&](const char *column) { return (QString::fromLatin1(column) + '.' + r).toLatin1(); };
  // All per-radio columns get this radio's suffix. The B/G mode line below is the exception: it is
  // written as 3.1.1.14.2 for both radios' applies.
  const QByteArray ch = o("3.1.1.2"), dr = o("3.1.1.4"), bi = o("3.1.1.6"), dt = o("3.1.1.7"), fr = o("3.1.1.8"),
                   rt = o("3.1.1.9"), tp = o("3.1.1.10"), rw = o("3.1.1.11"), wm = o("3.1.1.12"), st = o("3.5.1.1.2"),
                   ig = o("3.1.1.15");
  // The columns in the page's rate order. 11 Mb/s maps to column 7, while 6 and 9 Mb/s map to
  // columns 5 and 6, so the list is not in column order.
  const char *rateOids[] = {"3.5.2.1.2", "3.5.2.1.3", "3.5.2.1.4",  "3.5.2.1.7",  "3.5.2.1.5",  "3.5.2.1.6",
                            "3.5.2.1.8", "3.5.2.1.9", "3.5.2.1.10", "3.5.2.1.11", "3.5.2.1.12", "3.5.2.1.13"};
  // Factory rates in the page's order 1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54 Mb/s.
  const char *rateA[] = {"0", "0", "0", "0", "2", "1", "2", "1", "2", "1", "1", "1"};
  // The tests elsewhere show 0 as "Disable", 1 as "Enable" and 2 as "Basic". Radio 1's 6 Mb/s is
  // therefore basic, and its 1 to 11 Mb/s are off.
  const char *rateG[] = {"2", "2", "2", "2", "1", "1", "1", "1", "1", "1", "1", "1"};
  // All twelve rates go out in one SET, built in a loop because they do not fit setLine's fixed
  // bindings.
  QString rates = QStringLiteral("SET v2c tormund");
  // Example: radio 1's first binding is OidR("3.5.2.1.2.1")=0.
  for (int i = 0; i < 12; ++i)
    rates +=
        ' ' + OidR((QString::fromLatin1(rateOids[i]) + '.' + r).toLatin1()) + '=' + (radio == 1 ? rateA : rateG)[i];
  // Five SETs in order: the radio's own parameters, the B/G mode, the rate-control state, the
  // twelve rates, then IGMP. The data rate is quoted as a string. Channel 36 or 6 and RTS 2346
  // (after RtsInRange) are what the simulator holds once the page has read it.
  return {setLine({{ch, radio == 1 ? "36" : "6"},
                   {dr, '"' + rate + '"'},
                   {bi, beacon},
                   {dt, "1"},
                   {fr, "2346"},
                   {rt, "2346"},
                   {tp, "1"},
                   {rw, "1"},
                   {wm, "0"}}),
          setLine({{"3.1.1.14.2", "0"}}), setLine({{st, "1"}}), rates, setLine({{ig, "0"}})};
}

}  // namespace

TEST_F(PerformancePage, ShowsEachRadioAsTheDeviceHoldsIt) {
  // Radio 1's beacon interval becomes 250 and radio 2's RTS becomes 100 before the page reads
  // them. An exit code of 0 means the simulator accepted both.
  ASSERT_EQ(Sim.Set({OidR("3.1.1.6.1"), "i", "250", OidR("3.1.1.9.2"), "i", "100"}).exitCode, 0);
  auto page = Open();
  // The status text is printed on failure, because a wrong title may come with a read error shown
  // there.
  EXPECT_EQ(page->windowTitle(), "Advanced \\ Performance") << page->StatusPanel->text().toStdString();
  EXPECT_EQ(page->PC_Performace->tabText(0), "IEEE 802.11a");
  EXPECT_EQ(page->PC_Performace->tabText(1), "IEEE 802.11g");
  EXPECT_EQ(page->A.Freq->text(), "5.180GHz");
  EXPECT_EQ(page->A.BeInt->text(), "250");
  EXPECT_EQ(page->A.FragLen->text(), "2346");
  EXPECT_EQ(page->A.RtsLabel->text(), "RTS Length(256-2346)");
  EXPECT_EQ(page->A.RTS->text(), "2347") << "shown as the device holds it, though an apply refuses it";
  EXPECT_EQ(page->G.RTS->text(), "2346") << "an access point's RTS of 100 is shown as 2346";
  EXPECT_EQ(page->A.TranP->currentText(), "Full");
  EXPECT_EQ(page->A.RadioWave->currentText(), "On");
  // Only the first three channels are compared, so the length of the list does not matter here.
  EXPECT_EQ(items(page->A.Chan).mid(0, 3), QStringList({"36", "40", "44"}));
  EXPECT_EQ(page->A.Chan->currentText(), "36");
  // The 802.11a rates keep the device's order, the 802.11g ones go by value after "Auto".
  EXPECT_EQ(items(page->A.DtRt),
            QStringList({"Auto", "54 Mb", "48 Mb", "36 Mb", "24 Mb", "18 Mb", "12 Mb", "9 Mb", "6 Mb"}));
  EXPECT_EQ(items(page->G.DtRt), QStringList({"Auto", "1 Mb", "2 Mb", "5.5 Mb", "6 Mb", "9 Mb", "11 Mb", "12 Mb",
                                              "18 Mb", "24 Mb", "36 Mb", "48 Mb", "54 Mb"}));
  // Rate control is on: the data rate is "Auto" and fixed, basic rates greyed, others offered.
  EXPECT_TRUE(page->A.RateGroup->isVisibleTo(page.get()));
  EXPECT_EQ(page->A.DtRt->currentText(), "Auto");
  EXPECT_FALSE(page->A.DtRt->isEnabled());
  // CB_DRateN follows the page's rate order, so CB_DRate5 is 6 Mb/s and CB_DRate6 is 9 Mb/s. Their
  // factory values 2 and 1 show as "Basic" and "Enable".
  EXPECT_EQ(Combo(*page, "CB_DRate5_a")->currentText(), "Basic");
  EXPECT_FALSE(Combo(*page, "CB_DRate5_a")->isEnabled());
  EXPECT_TRUE(Combo(*page, "CB_DRate6_a")->isEnabled());
  // Radio A's factory values for 1 to 11 Mb/s are all 0, and those combos are hidden.
  EXPECT_FALSE(Combo(*page, "CB_DRate1_a")->isVisibleTo(page.get())) << "no CCK rates on 802.11a";
  EXPECT_TRUE(Combo(*page, "CB_DRate1_g")->isVisibleTo(page->G.Tab));
  EXPECT_EQ(Combo(*page, "CB_DRate3_g")->currentText(), "Basic");
  // These are class-wide values, so they reflect the reads of whichever page last filled them.
  EXPECT_EQ(TFM_Performace::SavedRate5dot5, "Basic");
  EXPECT_EQ(TFM_Performace::SavedRate6, "Enable");
  EXPECT_TRUE(page->A.Snooping->isVisibleTo(page.get()));
  // The B/G mode combo is shown only on the 802.11g tab, and "Mixed" corresponds to mode 0.
  EXPECT_EQ(page->CB_bgModeg->currentText(), "Mixed");
  EXPECT_FALSE(page->CB_bgModea->isVisibleTo(page.get()));
  EXPECT_FALSE(page->CB_Antenna->isVisibleTo(page.get()));
  // Automatic channel scan is on at the factory: the channel is the device's to choose.
  EXPECT_FALSE(page->A.Chan->isEnabled());
  EXPECT_FALSE(page->G.Chan->isEnabled());
}

// The fields are checked in the order beacon, DTIM, fragment length, RTS, and the first failure
// stops the apply. Example: the second case's beacon of 1001 is reported, even though its DTIM of
// 0 and RTS of 1 are also out of range. An empty field fails like an out-of-range one.
TEST_F(PerformancePage, RangeChecksStopTheApplyInTheirOrderWithNothingWritten) {
  struct Case {
    int radio;
    const char *beacon, *dtim, *frag, *rts;
    const char *message;
    // Object name of the line edit that must end up empty and hold the focus.
    const char *emptied;
  } cases[] = {
      {1, "19", "1", "2346", "2346", "Please input a number between 20 and 1000.", "Ed_BeInta"},
      {1, "1001", "0", "100", "1", "Please input a number between 20 and 1000.", "Ed_BeInta"},
      {1, "", "1", "2346", "2346", "Please input a number between 20 and 1000.", "Ed_BeInta"},
      {1, "100", "0", "100", "1", "Please input a number between 1 and 255.", "Ed_DTIMa"},
      {1, "100", "256", "2346", "2346", "Please input a number between 1 and 255.", "Ed_DTIMa"},
      {1, "100", "1", "255", "1", "Please input a number between 256 and 2346.", "Ed_FragLena"},
      {1, "100", "1", "2347", "2346", "Please input a number between 256 and 2346.", "Ed_FragLena"},
      {1, "100", "1", "2346", "255", "Please input a number between 256 and 2346.", "Ed_RTSa"},
      {2, "20", "255", "256", "2347", "Please input a number between 256 and 2346.", "Ed_RTSg"},
      {2, "1000", "1", "2346", "", "Please input a number between 256 and 2346.", "Ed_RTSg"},
  };
  auto page = Open();
  // Focus-out checks run only when focus really moves, which needs a shown, active window.
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  // Leaving a field checks it too, as a warning; only the RTS field is emptied.
  page->A.DTIM->setText("300");
  page->A.DTIM->setFocus();
  page->A.RTS->setFocus();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Please input a number between 1 and 255."});
  EXPECT_EQ(page->A.DTIM->text(), "300");
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->focusWidget() == page->A.DTIM; }));
  Boxes.clear();
  page->A.DTIM->setText("1");
  // RTS is left holding 12: it is outside 256 to 2346 and, unlike DTIM, is cleared.
  page->A.RTS->setText("12");
  page->A.RTS->setFocus();
  page->A.BeInt->setFocus();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Please input a number between 256 and 2346."});
  EXPECT_EQ(page->A.RTS->text(), "");
  // A valid beacon and pending focus events handled first, so no leftover focus-out warning mixes
  // into the first case.
  page->A.BeInt->setText("100");
  QCoreApplication::processEvents();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.emptied + std::string(" ") + c.message);
    TPerfRadioTab &t = c.radio == 1 ? page->A : page->G;
    // The radio's tab is shown first so its fields can take focus.
    page->PC_Performace->setCurrentIndex(c.radio - 1);
    t.BeInt->setText(c.beacon);
    t.DTIM->setText(c.dtim);
    t.FragLen->setText(c.frag);
    t.RTS->setText(c.rts);
    // Focus starts on Apply, so the focus check below shows that the apply itself moved it to the
    // failing field.
    t.Apply->setFocus();
    Boxes.clear();
    // Clears the trace so that only SETs from this one apply are counted.
    Sim.ClearTrace();
    t.Apply->click();
    // An apply reports as "Error:", while leaving a field reports as "Warning:".
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Error: ") + c.message});
    auto *edit = page->findChild<QLineEdit *>(c.emptied);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(page->focusWidget(), edit);
    // No SET at all proves every range check runs before the first write.
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
  }
}

TEST_F(PerformancePage, ApplyWritesEachRadioInOrderAndTheDeviceHoldsItAfterRefresh) {
  RtsInRange();
  auto page = Open();
  page->A.BeInt->setText("200");
  Sim.ClearTrace();
  page->A.Apply->click();
  // The whole apply must match the five factory lines, with only the beacon changed to 200.
  EXPECT_EQ(Sim.TraceOf("SET").join('\n').toStdString(), factoryApply(1, "Auto", "200").join('\n').toStdString());
  EXPECT_EQ(page->StatusPanel->text(), "IEEE802.11a Setting Success!");
  EXPECT_TRUE(Boxes.empty());

  // Without rate control the operator picks the rate; "54 Mb" goes out as 54.
  page->PC_Performace->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, so the test emits it to run the page's handler.
  // Index 0 turns rate control off, which unlocks the data rate.
  page->G.RateStatus->setCurrentIndex(0);
  page->G.RateStatus->activated(0);
  ASSERT_TRUE(page->G.DtRt->isEnabled());
  page->G.DtRt->setCurrentText("54 Mb");
  // The next assertions show this choice goes out as 3.
  page->G.TranP->setCurrentText("Quarter(-6dB)");
  Sim.ClearTrace();
  page->G.Apply->click();
  // The apply is followed by background reads, so wait for them before reading the trace.
  WaitForReads(*page);
  const QStringList sets = Sim.TraceOf("SET");
  // Still five lines, as in the factory apply: disabling rate control keeps the rates and IGMP
  // writes.
  ASSERT_EQ(sets.size(), 5);
  EXPECT_TRUE(sets[0].contains(OidR("3.1.1.4.2") + "=\"54\"")) << sets[0].toStdString();
  EXPECT_TRUE(sets[0].contains(OidR("3.1.1.10.2") + "=3")) << sets[0].toStdString();
  // The third line now carries rate-control state 0 for radio 2.
  EXPECT_EQ(sets[2], setLine({{"3.5.1.1.2.2", "0"}}));
  EXPECT_EQ(page->StatusPanel->text(), "IEEE802.11g Setting Success!");
  // The simulator holds the rate unquoted, although it was sent as "54".
  EXPECT_EQ(Sim.Value(OidR("3.1.1.4.2")), "54");

  // Refresh shows what the device holds.
  page->G.DtRt->setCurrentIndex(0);
  page->G.Refresh->click();
  WaitForReads(*page);
  EXPECT_EQ(page->G.DtRt->currentText(), "54 Mb");
  EXPECT_EQ(page->G.TranP->currentText(), "Quarter(-6dB)");
  page->A.Refresh->click();
  EXPECT_EQ(page->A.BeInt->text(), "200");
}

namespace {
// The device refuses the B/G mode: the answer of that asynchronous write decides the result.
class PerformancePageRefusedBgMode : public PerformancePage {
protected:
  // The simulator answers genErr to any write of 3.1.1.14.2, the B/G mode.
  PerformancePageRefusedBgMode() : PerformancePage({"--error", OidR("3.1.1.14.2") + "=genErr"}) {}
};
}  // namespace

TEST_F(PerformancePageRefusedBgMode, AnApplyReportsTheBgModeWritesRealAnswer) {
  RtsInRange();
  auto page = Open();
  Sim.ClearTrace();
  page->A.Apply->click();
  const QStringList sets = Sim.TraceOf("SET");
  // The refused B/G mode write is the second SET, and none of the three later lines is sent.
  ASSERT_EQ(sets.size(), 2) << "nothing after the refused write: " << sets.join('\n').toStdString();
  EXPECT_EQ(sets[1], setLine({{"3.1.1.14.2", "0"}}));
  // The status reports an error even though the first SET was accepted.
  EXPECT_EQ(page->StatusPanel->text(), "IEEE802.11a Setting Error!");
}

TEST_F(PerformancePage, ResetRestoresTheDataRateDefaults) {
  // Radio A's 9 Mb/s and radio G's 48 Mb/s are set to 0 before opening, so the page shows them as
  // "Disable".
  ASSERT_EQ(Sim.Set({OidR("3.5.2.1.6.1"), "i", "0", OidR("3.5.2.1.12.2"), "i", "0"}).exitCode, 0);
  auto page = Open();
  QComboBox *rate9a = Combo(*page, "CB_DRate6_a"), *rate48g = Combo(*page, "CB_DRate11_g");
  ASSERT_EQ(rate9a->currentText(), "Disable");
  ASSERT_EQ(rate48g->currentText(), "Disable");

  // Cancel on the confirmation must leave the device untouched.
  BoxAnswer = QMessageBox::Cancel;
  Sim.ClearTrace();
  page->A.ResetRates->click();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: It will Reset Data Rate Settings to Default Status! Continue?"});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());

  BoxAnswer = QMessageBox::Ok;
  // Each tab's reset writes only its reset column with 1. The simulator then restores the disabled
  // rate to 1 on its own, and the page shows it as "Enable".
  for (TPerfRadioTab *t : {&page->A, &page->G}) {
    Sim.ClearTrace();
    t->ResetRates->click();
    const char *oid = t->Radio == 1 ? "3.5.2.1.6.1" : "3.5.2.1.12.2";
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{t->Radio == 1 ? "3.5.1.1.3.1" : "3.5.1.1.3.2", "1"}})});
    EXPECT_EQ(Sim.Value(OidR(oid)), "1");
  }
  EXPECT_EQ(rate9a->currentText(), "Enable");
  EXPECT_EQ(rate48g->currentText(), "Enable");
  EXPECT_EQ(Combo(*page, "CB_DRate3_g")->currentText(), "Basic") << "the visible 802.11g combos follow";
}

TEST_F(PerformancePage, BgModeChoicesAndRadioModesShapeTheRates) {
  RtsInRange();
  // RtsInRange sets 2346 first, and this then overrides radio 1's RTS to 100, which stays valid
  // because of radio 1's mode.
  ASSERT_EQ(Sim.Set({OidR("2.1.1.1.7.1"), "i", "3", OidR("3.1.1.9.1"), "i", "100", OidR("3.4.4.1.1.2"), "i", "1",
                     OidR("2.1.1.1.16.1"), "i", "0"})
                .exitCode,
            0);
  auto page = Open();
  // Radio 1 is a WDS bridge: RTS from 1, no rate control, channels of the WDS list until Refresh.
  EXPECT_EQ(page->A.RtsLabel->text(), "RTS Length(1-2346)");
  EXPECT_EQ(page->A.RTS->text(), "100");
  EXPECT_EQ(page->A.RateStatus->currentText(), "Disable");
  EXPECT_FALSE(page->A.RateStatus->isEnabled());
  EXPECT_EQ(items(page->A.Chan), QStringList({"36", "40", "44", "48"}));
  EXPECT_TRUE(page->A.Chan->isEnabled());
  Sim.ClearTrace();
  page->A.Apply->click();
  // The RTS of 100 passes the range check and is written unchanged.
  EXPECT_EQ(page->StatusPanel->text(), "IEEE802.11a Setting Success!");
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(Sim.TraceOf("SET").value(0).contains(OidR("3.1.1.9.1") + "=100"));
  // Radio 1's rate control stays at 0, because the page keeps it disabled in this mode.
  EXPECT_EQ(Sim.Value(OidR("3.5.1.1.2.1")), "0");
  page->A.Refresh->click();
  WaitForReads(*page);
  // Refresh replaces the four WDS channels with the radio's full list of 13.
  EXPECT_EQ(page->A.Chan->count(), 13);
  // Priority on radio 2: its WMM is on and fixed.
  EXPECT_EQ(page->G.WMM->currentText(), "Enable");
  EXPECT_FALSE(page->G.WMM->isEnabled());
  EXPECT_TRUE(page->A.WMM->isEnabled());

  // The B/G mode: each choice says what it resets; 11b only leaves the CCK rates alone.
  struct Case {
    int mode;
    const char *message;
    bool ofdmShown;
    QStringList rate6;
    const char *rate6Text;
    bool rate55Enabled;
  } cases[] = {
      {1,
       "It will Reset Data Rate Settings to 11b only Default Status! Continue?",
       false,
       {"Disable", "Enable"},
       "Enable",
       true},
      {2,
       "It will Reset Data Rate Settings to 11g only Default Status! Continue?",
       true,
       {"Disable", "Enable", "Basic"},
       "Basic",
       false},
      {0,
       "It will Reset Data Rate Settings to Mixed Default Status! Continue?",
       true,
       {"Disable", "Enable"},
       "Enable",
       false},
  };
  page->PC_Performace->setCurrentIndex(1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    Boxes.clear();
    // As with RateStatus, activated is emitted by hand so the page's handler runs.
    page->CB_bgModeg->setCurrentIndex(c.mode);
    page->CB_bgModeg->activated(c.mode);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Warning: ") + c.message});
    EXPECT_EQ(Combo(*page, "CB_DRate9_g")->isVisibleTo(page.get()), c.ofdmShown);
    EXPECT_EQ(Combo(*page, "CB_DRate12_g")->isVisibleTo(page.get()), c.ofdmShown);
    EXPECT_EQ(items(Combo(*page, "CB_DRate5_g")), c.rate6);
    // The page keeps its own CB_DRate5 besides the visible 802.11g combo, and both must agree.
    EXPECT_EQ(page->CB_DRate5->currentText(), c.rate6Text) << "the hidden bound combo follows";
    EXPECT_EQ(Combo(*page, "CB_DRate3_g")->isEnabled(), c.rate55Enabled);
    // Data rate stays fixed in every mode, because rate control is on for radio 2.
    EXPECT_FALSE(page->G.DtRt->isEnabled());
  }
  // Nothing was sent for the choices; Apply writes the mode with the rates.
  page->CB_bgModeg->setCurrentIndex(2);
  page->CB_bgModeg->activated(2);
  Sim.ClearTrace();
  page->G.Apply->click();
  WaitForReads(*page);
  EXPECT_EQ(Sim.Value(OidR("3.1.1.14.2")), "2");
  // 2 is "Basic", as in the factory rate values.
  EXPECT_EQ(Sim.Value(OidR("3.5.2.1.5.2")), "2") << "6 Mb/s is a basic rate in 11g only";
  EXPECT_EQ(page->StatusPanel->text(), "IEEE802.11g Setting Success!");
}

namespace {
class PerformancePageOldFirmware : public PerformancePage {
protected:
  // The simulator behaves as older firmware that lacks rate control and IGMP.
  PerformancePageOldFirmware() : PerformancePage({"--old-firmware"}) {}
};
}  // namespace

TEST_F(PerformancePageOldFirmware, HidesWhatTheFirmwareLacksAndLeavesItOutOfTheApply) {
  RtsInRange();
  auto page = Open();
  for (TPerfRadioTab *t : {&page->A, &page->G}) {
    SCOPED_TRACE(t->Radio);
    EXPECT_FALSE(t->RateControlSupported);
    EXPECT_FALSE(t->RateGroup->isVisibleTo(t->Tab));
    EXPECT_FALSE(t->IgmpSupported);
    EXPECT_FALSE(t->Snooping->isVisibleTo(t->Tab));
    EXPECT_FALSE(t->IgmpLabel->isVisibleTo(t->Tab));
    EXPECT_TRUE(t->WMM->isVisibleTo(t->Tab));
    // Without rate control the operator may always pick the data rate.
    EXPECT_TRUE(t->DtRt->isEnabled());
    Sim.ClearTrace();
    t->Apply->click();
    WaitForReads(*page);
    const QStringList sets = Sim.TraceOf("SET");
    // Only the radio's parameters and the B/G mode are written. The rate-control, rate and IGMP
    // lines of a full apply are left out.
    ASSERT_EQ(sets.size(), 2) << sets.join('\n').toStdString();
    EXPECT_TRUE(sets[0].contains(OidR("3.1.1.6.") + QString::number(t->Radio)));
    // The B/G mode line keeps instance 2 even in radio 1's apply.
    EXPECT_EQ(sets[1], setLine({{"3.1.1.14.2", "0"}}));
    EXPECT_TRUE(page->StatusPanel->text().endsWith(" Setting Success!")) << page->StatusPanel->text().toStdString();
  }
}

namespace {
class PerformancePageSilentDevice : public PerformancePage {
protected:
  // The simulator never answers, so every read of the page times out.
  PerformancePageSilentDevice() : PerformancePage({"--silent"}) {}
};
}  // namespace

TEST_F(PerformancePageSilentDevice, OpensWithTheTimeOutShownOffersNoApplyAndCloses) {
  ShortTimeout fast(5);  // 50 ms
  auto page = Open();
  // The status shows the timeout, rather than being left empty.
  EXPECT_FALSE(page->StatusPanel->text().isEmpty());
  EXPECT_FALSE(page->A.Apply->isEnabled());
  EXPECT_FALSE(page->G.Apply->isEnabled());
  // Even reached by other ways than its disabled button, the apply writes nothing it never read.
  const QString status = page->StatusPanel->text();
  // Calls the click handler directly, bypassing the disabled button.
  page->Bt_Apply_aClick();
  EXPECT_TRUE(Boxes.empty());
  // An unchanged status and no message box show the apply stopped before trying a write.
  EXPECT_EQ(page->StatusPanel->text(), status) << "no write was tried";
  // The page must still close after reads that never completed.
  page->show();
  page->close();
  EXPECT_FALSE(page->isVisible());
}
