#pragma once
// The countdown shown while the device transfers a file, applies it or restarts. It ends when the
// countdown has run out and the main window sees the device answering again.
#include <QDialog>
#include <functional>

#include "shared/MainFormServices.h"

class QLabel;
class QProgressBar;
class QTimer;

class TFM_Waiting : public QDialog {
  Q_OBJECT

public:
  explicit TFM_Waiting(QWidget *parent = nullptr);

  QLabel *Label1;
  QLabel *La_Time;
  QLabel *seconds;
  QLabel *Label2;
  QLabel *Label3;
  QProgressBar *PB_Transfer;  // a transfer's progress, shown by pages that move a file
  QTimer *Timer1;
  int Countdown = 59;
  int ExtraTicks = 0;
  // The main window's status text; "Ready. " means the device answered the last poll.
  std::function<QString()> DeviceStatus = MainFormStatusText;
  // The window it disabled while shown, given back only by the one that took it.
  QWidget *DisabledWindow = nullptr;

  // Shows the window without a modal loop and disables `window` (when it was enabled).
  void ShowOver(QWidget *window);
  // Runs the window modally for `page`, holding it at its last second while `busy` says a step of
  // the page's chain is still on its way. False when the page (and this window with it) was
  // destroyed meanwhile: the caller must then touch nothing.
  bool ExecHolding(QWidget *page, const std::function<bool()> &busy);
  // The texts and countdown of the final restart after a transfer.
  void ShowRestart(int countdown);

public slots:
  void Timer1Timer();

protected:
  void closeEvent(QCloseEvent *event) override;  // FormCloseQuery and FormClose
  void reject() override;

private:
  bool FormCloseQuery();
  void FormClose();
  bool deviceReady() const;
};
