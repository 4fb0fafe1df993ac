#include "Sytem.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesMaint.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxNetSnmpStatus.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/Waiting.h"

namespace {
constexpr int kRestart = 0;  // indexes in the request's list
constexpr int kFactoryDefault = 1;
}  // namespace

TFM_Sytem::TFM_Sytem(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Sytem"));
  setWindowTitle(QStringLiteral("System \\ System Setting"));

  VxGrid g(Block(this));
  g.Row({g.New(Label1, "Label1", "Apply Settings and Restart "), g.New(Button1, "Button1", "Restart")});
  g.Row({g.New(Label2, "Label2", "Restore to Factory Default Settings"), g.New(Button2, "Button2", "Restore")});
  // They carry the command values; never shown.
  Hide({Make(CB_Restart, this, "CB_Restart"), Make(CB_Restore, this, "CB_Restore")});
  StatusBar = NewPageStatusBar(this, "StatusBar");
  PageColumn(this, {g.Owner, StatusBar});

  connect(Button1, &QPushButton::clicked, this, &TFM_Sytem::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFM_Sytem::Button2Click);
}

TFM_Sytem::~TFM_Sytem() {
  // The request goes first, so that no completion meets the controls half destroyed.
  SystemRequest.reset();
}

void TFM_Sytem::FormCreate() {
  try {
    SystemRequest = VxSNMPRequest2Edits::Over(this, tblSystemCommand);
    SystemRequest->BindTable({{kRestart, "Restart", nullptr, "CB_Restart", nullptr},
                              {kFactoryDefault, "FactoryDefault", nullptr, "CB_Restore", nullptr}});
    SystemRequest->AttachStatusBar(StatusBar);
    SystemRequest->OnSetDone = [this](VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
      SystemRequestSetDone(sender, result);
    };
    SystemRequest->Get();
  } catch (const VxException &e) {
    SystemRequest.reset();
    StatusBar->showMessage(e.Message);
  }
  Button1->setEnabled(SystemRequest != nullptr);
  Button2->setEnabled(SystemRequest != nullptr);
}

void TFM_Sytem::Button1Click() {
  if (!SystemRequest || SystemRequest->Busy || Running != Step::Idle) return;
  CB_Restart->setCurrentIndex(1);
  WriteOnly(kRestart);
  if (!Confirmed()) return;
  if (!Send(Step::Restart)) return;
  ShowWait(QStringLiteral("System is rebooting, please waiting....."), QString());
}

void TFM_Sytem::Button2Click() {
  if (!SystemRequest || SystemRequest->Busy || Running != Step::Idle) return;
  CB_Restart->setCurrentIndex(1);
  CB_Restore->setCurrentIndex(1);
  WriteOnly(kFactoryDefault);
  if (!Confirmed()) return;
  // The restart goes out only once the reset has been accepted: a refused reset must not reboot the
  // device into settings the operator meant to discard.
  if (!Send(Step::Reset)) return;
  ShowWait(QStringLiteral("System is rebooting, please waiting.....!"),
           QStringLiteral("The system IP will be 192.168.0.50 !"));
}

bool TFM_Sytem::Confirmed() {
  return VxMessageBox::Show(this, QStringLiteral("Device will reboot, continue?"), QStringLiteral("Warning"),
                            QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TFM_Sytem::WriteOnly(int index) {
  VxSNMPVarList &vars = SystemRequest->Request->Variables;
  vars.Item(kRestart).Access = index == kRestart ? readwrite : invalid;
  vars.Item(kFactoryDefault).Access = index == kFactoryDefault ? readwrite : invalid;
}

void TFM_Sytem::ShowWait(const QString &title, const QString &line3) {
  auto *wait = new TFM_Waiting(this);
  Waiting = wait;
  wait->setWindowTitle(title);
  if (!line3.isEmpty()) wait->Label3->setText(line3);
  wait->Countdown = RebootCountdown;
  // Held at its last second while the commands are still on their way: the wait ends after them.
  const QPointer<TFM_Waiting> shown = wait;
  if (!wait->ExecHolding(this, [this] { return Running != Step::Idle; })) return;
  Waiting = nullptr;
  delete shown.data();
}

void TFM_Sytem::SystemRequestSetDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  const Step step = Running;
  Running = Step::Idle;
  // A unit that restarts before it answers the restart did what it was told: the countdown runs on.
  // One that answers with a refusal does not restart, and says so.
  const bool restart = step == Step::Restart || step == Step::RestartAfterReset;
  if (restart && result.Code == MapStatus(VxStatusNo::Timeout).Code) return;
  if (result.Code != 0) {
    // Nothing restarts: the wait is cut short.
    StatusBar->showMessage(result.Message);
    if (Waiting) Waiting->Countdown = 1;
    return;
  }
  if (step == Step::Reset) {
    WriteOnly(kRestart);
    Send(Step::RestartAfterReset);
  }
}

// Writes the selected command as the given step; a write that cannot start shows why and ends.
bool TFM_Sytem::Send(Step step) {
  Running = step;
  try {
    SystemRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Running = Step::Idle;
    StatusBar->showMessage(e.Message);
    return false;
  }
  return true;
}
