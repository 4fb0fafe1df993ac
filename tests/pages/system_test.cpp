// The system page against the simulated access point: what restart and factory reset write and in
// which order, the confirmation, a refused reset, and the wait window that covers each command;
// and the maintenance pages' definition tables against the catalogue.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "PageFixture.h"
#include "system/Sytem.h"
#include "shared/Waiting.h"

namespace {

// The line one set request leaves in the unit's trace, so whole lists of sets can be compared with
// Sim.TraceOf("SET"), order and values included.
QString setLine(const char *oid, const char *value) {
  return QStringLiteral("SET v2c tormund ") + OidR(oid) + '=' + QLatin1String(value);
}

// What the wait window of one command showed and how it ended.
struct WaitSeen {
  // Set once, the first time the watch finds the window; later timeouts of the watch then return
  // at once, so the connections below are made only once.
  bool shown = false;
  QString title, label3;
  // How many times the wait window's Timer1 fired, one per step of its countdown.
  int ticks = 0;
  // Starts true, so that a window that never finished leaves it true and an EXPECT_FALSE on it
  // fails.
  bool busyAtClose = true;
  // The set lines traced at the moment the window finished, to show which commands had gone out
  // while it was still open.
  QStringList setsAtClose;
};

// Clicks `button` (which runs the wait window's modal loop) while watching the page's wait window.
WaitSeen clickAndWatch(TFM_Sytem &page, QPushButton *button, ZavSimFixture &sim) {
  WaitSeen seen;
  QTimer watch;
  watch.setInterval(10);
  // The wait window is made inside the click's handler and runs its own modal loop there, so it
  // can only be watched from a timer that keeps firing inside that loop; polling every 10 ms
  // catches the window soon after it appears.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    TFM_Waiting *w = page.Waiting;
    if (!w || seen.shown) return;
    seen.shown = true;
    seen.title = w->windowTitle();
    seen.label3 = w->Label3->text();
    QObject::connect(w->Timer1, &QTimer::timeout, [&] { ++seen.ticks; });
    // The busy state and the trace are read when the window finishes, not after click() returns,
    // because the tests check what was true while the window closed.
    QObject::connect(w, &QDialog::finished, [&] {
      seen.busyAtClose = page.SystemRequest->Busy;
      seen.setsAtClose = sim.TraceOf("SET");
    });
  });
  watch.start();
  // Returns only once the window's modal loop has ended, so `seen` is complete when it is
  // returned.
  button->click();
  return seen;
}

// Each test gets a page on a simulated unit that answers every command; the derived fixtures below
// pass other simulator arguments instead.
class SystemPage : public PageFixture {
protected:
  // By default a restart that takes no time, so that every command is answered and traced.
  explicit SystemPage(const QStringList &simArgs = {"--reboot-seconds", "0"}) : PageFixture(simArgs) {}

  void SetUp() override {
    PageFixture::SetUp();
    // The main form's status panel starts from the same known text in every test.
    Main->MainStatusPanel->setText(QStringLiteral("Ready. "));
  }
};

}  // namespace

TEST_F(SystemPage, ShowsItsControlsAndReadsBothCommandsOnOpen) {
  Sim.ClearTrace();
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.windowTitle(), "System \\ System Setting");
  EXPECT_EQ(page.Label1->text(), "Apply Settings and Restart ");
  EXPECT_EQ(page.Button1->text(), "Restart");
  EXPECT_EQ(page.Label2->text(), "Restore to Factory Default Settings");
  EXPECT_EQ(page.Button2->text(), "Restore");
  EXPECT_TRUE(page.CB_Restart->isHidden());
  EXPECT_TRUE(page.CB_Restore->isHidden());
  for (const char *name : {"Label1", "Button1", "Label2", "Button2", "CB_Restart", "CB_Restore", "StatusBar"})
    EXPECT_NE(page.findChild<QWidget *>(name), nullptr) << name;
  // The page's read on opening is asynchronous, so the trace is only checked once the request is
  // no longer busy.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  // Both commands are read in one GET on opening.
  EXPECT_EQ(Sim.Trace(), QStringList{"GET v2c salven " + OidR("4.2.1.0") + ' ' + OidR("4.2.2.0")});
  ASSERT_EQ(page.CB_Restart->count(), 2);
  EXPECT_EQ(page.CB_Restart->itemText(0), "Nothing");
  EXPECT_EQ(page.CB_Restart->itemText(1), "Reboot");
  EXPECT_EQ(page.CB_Restore->itemText(1), "Reset");
  EXPECT_EQ(page.CB_Restart->currentIndex(), 0) << "the device reads back Nothing (2)";
}

TEST_F(SystemPage, CancelInTheConfirmationSendsNothing) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  // Every confirmation box is answered with Cancel, so each button is expected to send nothing.
  BoxAnswer = QMessageBox::Cancel;
  for (QPushButton *button : {page.Button1, page.Button2}) {
    SCOPED_TRACE(button->objectName().toStdString());
    Boxes.clear();
    Sim.ClearTrace();
    button->click();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Title, "Warning");
    EXPECT_EQ(Boxes[0].Text, "Device will reboot, continue?");
    EXPECT_EQ(Boxes[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // A wait of 200 ms, so that a set sent late would still reach the trace before it is checked.
    QTest::qWait(200);
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
    EXPECT_EQ(page.Waiting, nullptr);
  }
}

TEST_F(SystemPage, RestartWritesRestartAloneAndTheDeviceDropsUnactivatedSettings) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  ASSERT_EQ(Sim.Set({OidR("2.2.5.0"), "a", "10.0.0.53"}).exitCode, 0);  // running, never activated
  // A countdown of 2 instead of the page's own length keeps the wait window to about two ticks.
  page.RebootCountdown = 2;
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page, page.Button1, Sim);

  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "System is rebooting, please waiting.....");
  EXPECT_EQ(seen.label3, "The device is restarting.");
  EXPECT_FALSE(seen.busyAtClose);
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine("4.2.1.0", "1")});
  EXPECT_EQ(page.Waiting, nullptr) << "the window is gone once it closed";
  EXPECT_EQ(page.StatusBar->currentMessage(), "");
  // The value set but never activated is gone once the unit has restarted.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.Value(OidR("2.2.5.0")) == "0.0.0.0"; }, 5000));
}

TEST_F(SystemPage, FactoryResetWritesTheResetThenTheRestartOnceTheResetWasAccepted) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  ASSERT_EQ(Sim.Set({OidR("2.2.5.0"), "a", "10.0.0.53"}).exitCode, 0);
  ASSERT_EQ(Sim.Set({OidR("5.1.0"), "i", "1"}).exitCode, 0);  // activated: only the reset undoes it
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.Value(OidR("2.2.5.0")) == "10.0.0.53"; }, 5000));
  page.RebootCountdown = 2;
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page, page.Button2, Sim);

  EXPECT_EQ(seen.title, "System is rebooting, please waiting.....!");
  EXPECT_EQ(seen.label3, "The system IP will be 192.168.0.50 !");
  const QStringList expected = {setLine("4.2.2.0", "1"), setLine("4.2.1.0", "1")};
  EXPECT_EQ(seen.setsAtClose, expected) << "the window stays until both commands went out";
  EXPECT_FALSE(seen.busyAtClose);
  EXPECT_EQ(Sim.TraceOf("SET"), expected);
  EXPECT_EQ(page.StatusBar->currentMessage(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Sim.Value(OidR("2.2.5.0")) == "0.0.0.0"; }, 5000));
}

namespace {
// The unit answers the factory reset's set with genErr.
class SystemPageResetRefused : public SystemPage {
protected:
  SystemPageResetRefused() : SystemPage({"--reboot-seconds", "0", "--error", OidR("4.2.2") + "=genErr"}) {}
};
// The unit stays silent for 4 seconds after a restart; this covers the reset's restart too, so it
// is not heard when the page's own restart follows.
class SystemPageSlowReboot : public SystemPage {
protected:
  SystemPageSlowReboot() : SystemPage({"--reboot-seconds", "4"}) {}
};
}  // namespace

TEST_F(SystemPageResetRefused, ARefusedResetSendsNoRestartAndEndsTheWait) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page, page.Button2, Sim);  // the page's own 59 seconds

  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine("4.2.2.0", "1")});
  EXPECT_TRUE(seen.shown);
  EXPECT_LE(seen.ticks, 3) << "the countdown is cut short when nothing restarts";
  EXPECT_FALSE(page.StatusBar->currentMessage().isEmpty());
  // The reported failure does not show the word "tormund" that the trace's set lines hold.
  EXPECT_FALSE(page.StatusBar->currentMessage().contains("tormund"));
}

TEST_F(SystemPageSlowReboot, TheRestartAfterAResetIsNotAnsweredAndThatIsNoFailure) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  page.RebootCountdown = 2;
  Sim.ClearTrace();
  const WaitSeen seen = clickAndWatch(page, page.Button2, Sim);

  // The device went quiet after accepting the reset; the restart behind it found nobody listening.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine("4.2.2.0", "1")});
  EXPECT_FALSE(seen.busyAtClose) << "the window stays until the unanswered restart has ended";
  // At least the two ticks of the countdown ran: the unanswered restart did not end the wait
  // early.
  EXPECT_GE(seen.ticks, 2);
  EXPECT_EQ(page.StatusBar->currentMessage(), "");
}

namespace {
class SystemPageRestartUnanswered : public SystemPage {
protected:
  // A restart of 6 seconds keeps the unit silent for the whole of the test's short countdown.
  SystemPageRestartUnanswered() : SystemPage({"--reboot-seconds", "6"}) {}
};
class SystemPageRestartRefused : public SystemPage {
protected:
  // The unit answers the restart's set with genErr.
  SystemPageRestartRefused() : SystemPage({"--reboot-seconds", "0", "--error", OidR("4.2.1") + "=genErr"}) {}
};
}  // namespace

TEST_F(SystemPageRestartUnanswered, ARestartTheUnitDoesNotAnswerIsTheExpectedRestart) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  const QString before = page.StatusBar->currentMessage();
  // The unit is already restarting (told so behind the page's back) and hears nothing meanwhile.
  ASSERT_EQ(Sim.Set({OidR("4.2.1.0"), "i", "1"}).exitCode, 0);
  page.SystemRequest->Request->Timeout = 50;  // the restart goes unanswered within half a second
  // No retries, so the one unanswered attempt ends the request.
  page.SystemRequest->Request->Retries = 0;
  // A countdown of 3, which the expectation of at least 3 ticks below relies on.
  page.RebootCountdown = 3;
  const WaitSeen seen = clickAndWatch(page, page.Button1, Sim);

  EXPECT_TRUE(seen.shown);
  EXPECT_GE(seen.ticks, 3) << "the countdown ran its course";
  EXPECT_EQ(page.StatusBar->currentMessage(), before) << "nothing is reported as failed";
}

TEST_F(SystemPageRestartRefused, ARefusedRestartIsReportedAndEndsTheWait) {
  TFM_Sytem page(Main.get());
  page.FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page.SystemRequest->Busy; }, 5000));
  // Unlike the other tests, the countdown is left at the page's own length, so an early end shows
  // the refusal cut it short.
  const WaitSeen seen = clickAndWatch(page, page.Button1, Sim);  // the page's own 59 seconds

  EXPECT_TRUE(seen.shown);
  EXPECT_LE(seen.ticks, 3) << "the countdown is cut short when nothing restarts";
  EXPECT_FALSE(page.StatusBar->currentMessage().isEmpty());
}
