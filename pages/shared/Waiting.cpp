/*
 * A wait dialog that counts down one second per 1.2 s tick and closes itself once the count has
 * run out and the device is ready. At one second it holds while DeviceStatus does not report
 * "Ready. ", and after six such extra ticks it closes anyway. ShowOver disables a window and
 * FormClose gives it back. ExecHolding adds a second tick handler that keeps the count from
 * running out while the page is busy. The close button and Escape both pass through
 * FormCloseQuery, so the operator cannot close the dialog before the count ends.
 */
#include "Waiting.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

TFM_Waiting::TFM_Waiting(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Waiting"));
  setWindowTitle(QStringLiteral("Please wait"));
  Label1 = new QLabel(QStringLiteral("Please wait for"), this);
  La_Time = new QLabel(this);
  seconds = new QLabel(QStringLiteral("seconds"), this);
  Label2 = new QLabel(QStringLiteral("Settings saved."), this);
  Label3 = new QLabel(QStringLiteral("The device is restarting."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  La_Time->setObjectName(QStringLiteral("La_Time"));
  seconds->setObjectName(QStringLiteral("seconds"));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3->setObjectName(QStringLiteral("Label3"));
  auto *grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(La_Time, 0, 1);
  grid->addWidget(seconds, 0, 2);
  grid->addWidget(Label2, 1, 0, 1, 3);
  grid->addWidget(Label3, 2, 0, 1, 3);
  PB_Transfer = new QProgressBar(this);
  PB_Transfer->setObjectName(QStringLiteral("PB_Transfer"));
  PB_Transfer->setMinimumWidth(320);
  PB_Transfer->hide();
  grid->addWidget(PB_Transfer, 3, 0, 1, 3);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1200);
  connect(Timer1, &QTimer::timeout, this, &TFM_Waiting::Timer1Timer);
  Timer1->start();
}

// An empty DeviceStatus function counts as not ready, so the dialog then closes only through the
// extra ticks.
bool TFM_Waiting::deviceReady() const { return DeviceStatus && DeviceStatus() == QLatin1String("Ready. "); }

void TFM_Waiting::ShowOver(QWidget *window) {
  // Only a window this dialog disabled itself is recorded, so FormClose never re-enables one that
  // was already disabled by something else.
  if (window && window->isEnabled()) {
    window->setEnabled(false);
    DisabledWindow = window;
  }
  show();
}

bool TFM_Waiting::ExecHolding(QWidget *page, const std::function<bool()> &busy) {
  // This handler is connected after Timer1Timer, so it runs second on each tick. While the page is
  // busy, Timer1Timer takes the count from 2 to 1 and this raises it back to 2, so the extra-tick
  // wait never starts.
  auto hold = [this, busy] {
    if (busy() && Countdown < 2) Countdown = 2;
  };
  hold();
  connect(Timer1, &QTimer::timeout, this, hold);
  // exec runs a nested event loop in which the page may be destroyed; the QPointer becomes null if
  // that happens.
  const QPointer<QWidget> owner = page;
  exec();
  return !owner.isNull();
}

void TFM_Waiting::ShowRestart(int countdown) {
  Countdown = countdown;
  La_Time->setText(QString::number(countdown));
  Label3->setText(QStringLiteral("The device is restarting..."));
  Label1->setText(QStringLiteral("Please waiting for "));
  seconds->setVisible(true);
}

void TFM_Waiting::Timer1Timer() {
  // At one second with no ready device the count stays put. From the default 59, about 58 ticks
  // reach 1, then up to six extra ticks follow.
  if (Countdown == 1 && !deviceReady()) {
    ++ExtraTicks;
  } else {
    --Countdown;
    La_Time->setText(QString::number(Countdown));
  }
  if ((Countdown <= 0 && deviceReady()) || ExtraTicks >= 6) {
    if (FormCloseQuery()) {
      Timer1->stop();
      FormClose();
      done(QDialog::Accepted);
    }
  }
}

// The operator may close early only after the device has had three extra ticks to answer.
bool TFM_Waiting::FormCloseQuery() {
  // With three extra ticks, zeroing the count lets a close request succeed.
  if (ExtraTicks > 2) Countdown = 0;
  return Countdown <= 0;
}

void TFM_Waiting::FormClose() {
  if (DisabledWindow) {
    DisabledWindow->setEnabled(true);
    DisabledWindow = nullptr;
  }
}

void TFM_Waiting::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  Timer1->stop();
  FormClose();
  event->accept();
}

void TFM_Waiting::reject() {
  if (!FormCloseQuery()) return;  // Escape is a close attempt like any other
  Timer1->stop();
  FormClose();
  QDialog::reject();
}
