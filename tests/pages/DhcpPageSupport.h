#pragma once
// Shared by the DHCP page tests: the page opened against the simulator and settled, and the static
// pool dialog filled in its own modal loop.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "PageFixture.h"
#include "advanced/DHCP.h"
#include "advanced/StaticIP.h"
#include "shared/New_req2Edit.h"
#include "shared/Waiting.h"

class DhcpPage : public PageFixture {
protected:
  explicit DhcpPage(const QStringList &simArgs = {}) : PageFixture(simArgs) {}

  void SetUp() override {
    PageFixture::SetUp();
    Main->MainStatusPanel->setText("Ready. ");  // the device answers: the waits end on time
    // The wait after a static entry ticks fast here; its count is the page's own.
    qApp->installEventFilter(&FastWait);
  }
  void TearDown() override {
    qApp->removeEventFilter(&FastWait);
    PageFixture::TearDown();
  }

  // The page once every list has been read; its in-use probe is the test's unless `realProbe`.
  std::unique_ptr<TFM_DHCP> Open(bool realProbe = false) {
    auto page = std::make_unique<TFM_DHCP>(Main.get());
    page->FormCreate();
    page->StaticIP->WaitCountdown = 1;
    if (!realProbe)
      page->StaticIP->Probe = [this](const QString &host, QString *) {
        Probed << host;
        return host == Answering;
      };
    Settle(*page);
    return page;
  }

  static void Settle(TFM_DHCP &page) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return !page.Loading && !page.Busy && !page.StaticTableRequest->Busy && !page.StaticListRequest->Busy &&
                 !page.DynamicLeaseRequest->Busy && !page.StaticLeaseRequest->Busy && !page.DeviceAddressRequest->Busy;
        },
        15000));
  }

  // Opens the static pool dialog with `button`, fills it inside the dialog's own loop and presses
  // Apply; a dialog still open after that (the entry was refused) is closed.
  void EditEntry(TFM_DHCP &page, QPushButton *button, const std::function<void(TFM_StaticIP &)> &fill) {
    Boxes.clear();
    Sim.ClearTrace();
    bool ran = false;
    QTimer::singleShot(0, &page, [&] {
      ran = true;
      fill(*page.StaticIP);
      page.StaticIP->Apply->click();
      if (page.StaticIP->isVisible()) page.StaticIP->reject();
    });
    button->click();
    EXPECT_TRUE(ran) << "the dialog was not opened";
    Settle(page);
  }

  struct FastWaitFilter : QObject {
    bool eventFilter(QObject *object, QEvent *event) override {
      if (auto *w = qobject_cast<TFM_Waiting *>(object); w && event->type() == QEvent::Show) w->Timer1->setInterval(20);
      return false;
    }
  } FastWait;

  QStringList Probed;  // the addresses the dialog asked about
  QString Answering;   // the one address that answers
};
