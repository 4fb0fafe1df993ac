// A blocking read of a device that does not answer: the windows keep being painted, the cursor is
// busy and the status bar says what is awaited, while timers, completions and a request to close a
// window wait, and the exchange sends what it always sent and takes its full time-outs.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include "Main.h"
#include "MainTables.h"
#include "PaintProbe.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSnmpTransport.h"

namespace {

class LiveWait : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static QTemporaryDir dir;
    if (!SnmpLibraryStarted()) InitSnmpLibrary(dir.path());
  }
  void SetUp() override {
    SessionDevice = {QStringLiteral("127.0.0.1"), Device.Port()};
    SessionSecurity = VxSNMPSecurity{};
    SessionSecurity.Version = 1;
    SessionSecurity.ReadCommunity = QStringLiteral("salven");
  }
  void TearDown() override { VxSnmpTransport::CloseAll(); }

  // One blocking read of the LAN table: time-out 1 s, one retry.
  bool BlockingRead() {
    VxSNMPRequest2Edits request(nullptr);
    request.Asynchronous = false;
    request.Request->Variables = VxSNMPVarList(tblLanAddress, SVT_SV, 0);
    request.Request->Timeout = 100;
    request.Request->Retries = 1;
    return request.Get();
  }

  SilentDevice Device;
};

}  // namespace

TEST_F(LiveWait, WindowsArePaintedWhileTheRestWaitsAndTheExchangeIsUnchanged) {
  TMainForm main;  // installs the observer
  main.show();
  PaintProbe probe;
  probe.show();
  QApplication::processEvents();

  struct Seen {
    int Pokes = 0;
    bool BusyCursor = true;
    QString Status;
    int TimerTicks = -1;
  } seen;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  bool closeHeld = false;
  probe.OnPoke = [&] {
    if (seen.Pokes++ == 20) {
      // The window system asks to close the probe's window in the middle of the wait.
      QCloseEvent close;
      QSpontaneKeyEvent::setSpontaneous(&close);
      qApp->notify(&probe, &close);  // as the window system delivers it (sendEvent would not)
      closeHeld = !close.isAccepted() && probe.isVisible();
    }
    const QCursor *cursor = QApplication::overrideCursor();
    seen.BusyCursor = seen.BusyCursor && cursor && cursor->shape() == Qt::WaitCursor;
    seen.Status = main.statusBar()->currentMessage();
    seen.TimerTicks = ticks;
  };
  probe.StartPoking();
  const qint64 began = probe.Now();
  const bool ok = BlockingRead();
  const qint64 ended = probe.Now();
  probe.StopPoking();
  probe.OnPoke = nullptr;

  EXPECT_FALSE(ok);
  EXPECT_EQ(Device.Received(), 2) << "one try and one retry, as without the observer";
  EXPECT_GE(ended - began, 1900) << "each try waited its whole time-out";
  EXPECT_GT(seen.Pokes, 20);
  int paintsDuring = 0;
  for (qint64 t : probe.Paints) paintsDuring += t > began && t < ended;
  EXPECT_GT(paintsDuring, 10) << "the window was painted while the device was awaited";
  EXPECT_TRUE(seen.BusyCursor);
  // The device and the time first: they stay readable where a narrow window cuts the text.
  EXPECT_TRUE(QRegularExpression("^Waiting for 127\\.0\\.0\\.1 \\([0-2] s of at most 2 s\\): reading bGetIPFrom, "
                                 "bIPAddress, ")
                  .match(seen.Status)
                  .hasMatch())
      << seen.Status.toStdString();
  EXPECT_EQ(seen.TimerTicks, 0) << "no timer fired during the wait";
  EXPECT_TRUE(closeHeld) << "the close request waited";

  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(main.statusBar()->currentMessage(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !probe.isVisible(); }, 5000)) << "the close is carried out after the wait";
  EXPECT_GT(ticks, 0);
}
