#include "LanCfg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "shared/MainFormServices.h"
#include "shared/PageStatusBar.h"
#include "PageTablesLan.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {

const QString kEmptyAddress = QStringLiteral("   .   .   .   ");
const QString kNoServer = QStringLiteral("0.0.0.0");
const QString kWarning = QStringLiteral("Warning");
const QString kSetSuccess = QStringLiteral("Set Success!");
const QString kSetError = QStringLiteral("Set Error!");

}  // namespace

TFM_LanCfg::TFM_LanCfg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_LanCfg"));
  setWindowTitle(QStringLiteral("Basic \\ LAN"));

  auto *grid = new QGridLayout;
  auto caption = [&](const char *name, const char *text, int row) {
    auto *l = new QLabel(QString::fromLatin1(text), this);
    l->setObjectName(QString::fromLatin1(name));
    grid->addWidget(l, row, 0);
    return l;
  };
  auto edit = [&](const char *name, const QString &text, int row) {
    auto *e = new QLineEdit(text, this);
    e->setObjectName(QString::fromLatin1(name));
    grid->addWidget(e, row, 1);
    return e;
  };
  LA_GetIPFrom = caption("LA_GetIPFrom", "Get IP From", 0);
  CB_IPFrom = new QComboBox(this);
  CB_IPFrom->setObjectName(QStringLiteral("CB_IPFrom"));
  grid->addWidget(CB_IPFrom, 0, 1);
  LA_IPAddress = caption("LA_IPAddress", "IP Address", 1);
  ED_IpAddr = edit("ED_IpAddr", kEmptyAddress, 1);
  LA_SubnetMask = caption("LA_SubnetMask", "Subnet Mask", 2);
  ED_SubMask = edit("ED_SubMask", QStringLiteral("255.255.255.0"), 2);
  LA_DefGW = caption("LA_DefGW", "Default Gateway", 3);
  ED_DefGw = edit("ED_DefGw", kEmptyAddress, 3);
  LA_DNS1 = caption("LA_DNS1", "DNS1", 4);
  EDT_DNS1 = edit("EDT_DNS1", kEmptyAddress, 4);
  LA_DNS2 = caption("LA_DNS2", "DNS2", 5);
  EDT_DNS2 = edit("EDT_DNS2", kEmptyAddress, 5);

  BT_LanCfgOk = new QPushButton(QStringLiteral("Apply"), this);
  BT_LanCfgOk->setObjectName(QStringLiteral("BT_LanCfgOk"));
  BT_LanCfgCancel = new QPushButton(QStringLiteral("Cancel"), this);
  BT_LanCfgCancel->setObjectName(QStringLiteral("BT_LanCfgCancel"));
  BT_LanCfgOk->setAutoDefault(false);
  BT_LanCfgCancel->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BT_LanCfgOk);
  buttons->addWidget(BT_LanCfgCancel);

  // Carries the activation command; never shown.
  CB_Reboot = new QComboBox(this);
  CB_Reboot->setObjectName(QStringLiteral("CB_Reboot"));
  CB_Reboot->setVisible(false);

  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(CB_IPFrom, &QComboBox::currentIndexChanged, this, &TFM_LanCfg::CB_IPFromChange);
  connect(BT_LanCfgOk, &QPushButton::clicked, this, &TFM_LanCfg::BT_LanCfgOkClick);
  connect(BT_LanCfgCancel, &QPushButton::clicked, this, &TFM_LanCfg::BT_LanCfgCancelClick);
}

TFM_LanCfg::~TFM_LanCfg() {
  // Requests go first, so that no completion meets the controls half destroyed.
  ActivateRequest.reset();
  DNS2Request.reset();
  DNS1Request.reset();
  AddressRequest.reset();
}

void TFM_LanCfg::FormCreate() {
  BT_LanCfgOk->setEnabled(false);
  try {
    AddressRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    AddressRequest->Request->Variables = VxSNMPVarList(tblLanAddressCfg, SVT_SV, 0);
    AddressRequest->Asynchronous = false;
    AddressRequest->Request->Timeout = 1000;
    AddressRequest->BindComboBox(0, CB_IPFrom);
    AddressRequest->BindEdit(1, QStringLiteral("%s"), ED_IpAddr);
    AddressRequest->BindEdit(2, QStringLiteral("%s"), ED_SubMask);
    AddressRequest->BindEdit(3, QStringLiteral("%s"), ED_DefGw);
    AddressRequest->AttachStatusPanel(StatusPanel);
    AddressRequest->Get();

    DNS1Request = std::make_unique<VxSNMPRequest2Edits>(this);
    DNS1Request->Request->Variables = VxSNMPVarList(tblLanDNS1, SVT_SV, 0);
    DNS1Request->Asynchronous = false;
    DNS1Request->Request->Timeout = 1000;
    DNS1Request->BindEdit(0, QStringLiteral("%s"), EDT_DNS1);
    DNS1Request->Get();

    DNS2Request = std::make_unique<VxSNMPRequest2Edits>(this);
    DNS2Request->Request->Variables = VxSNMPVarList(tblLanDNS2, SVT_SV, 0);
    DNS2Request->Asynchronous = false;
    DNS2Request->Request->Timeout = 1000;
    DNS2Request->BindEdit(0, QStringLiteral("%s"), EDT_DNS2);
    DNS2Request->Get();

    ActivateRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    ActivateRequest->Request->Variables = VxSNMPVarList(tblLanCommit, SVT_SV, 0);
    ActivateRequest->BindComboBox(0, CB_Reboot);
    ActivateRequest->Request->Variables.Item(0).Access = readwrite;
    ActivateRequest->Request->Variables.Item(1).Access = invalid;  // discarding is never sent from here

    Built = true;
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
  // Apply is offered only against requests that were all built.
  BT_LanCfgOk->setEnabled(Built);
  ApplyVisibility();
  for (QLineEdit *e : {ED_IpAddr, ED_SubMask, ED_DefGw, EDT_DNS1, EDT_DNS2}) e->setMaxLength(15);
  // An unset DNS server is shown as an empty field.
  if (EDT_DNS1->text() == kNoServer) EDT_DNS1->clear();
  if (EDT_DNS2->text() == kNoServer) EDT_DNS2->clear();
}

void TFM_LanCfg::CB_IPFromChange() { ApplyVisibility(); }

void TFM_LanCfg::ApplyVisibility() {
  const bool shown = CB_IPFrom->currentIndex() != 1;
  for (QWidget *w : std::initializer_list<QWidget *>{LA_IPAddress, ED_IpAddr, LA_SubnetMask, ED_SubMask, LA_DefGW,
                                                     ED_DefGw, LA_DNS1, EDT_DNS1, LA_DNS2, EDT_DNS2})
    w->setVisible(shown);
}

bool TFM_LanCfg::RequestsBuilt() const {
  return Built && AddressRequest && DNS1Request && DNS2Request && ActivateRequest;
}

void TFM_LanCfg::BT_LanCfgOkClick() {
  if (!RequestsBuilt()) return;
  if (AddressRequest->Busy || DNS1Request->Busy || DNS2Request->Busy) return;
  try {
    switch (CB_IPFrom->currentIndex()) {
      case 0:
        ApplyStatic();
        break;
      case 1:
        ApplyDhcp();
        break;
      default:  // the read failed: there is nothing to apply
        break;
    }
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

void TFM_LanCfg::ApplyStatic() {
  if (!MainForm->IsValidIPAddress(ED_IpAddr->text())) {
    Warn(QStringLiteral("Please input valid IP Address."), ED_IpAddr, false);
    return;
  }
  if (!MainForm->IsValidSubnetMask(ED_SubMask->text())) {
    Warn(QStringLiteral("Please input valid Subnet Mask."), ED_SubMask, false);
    return;
  }
  if (!MainForm->IsValidIPAddress(ED_DefGw->text())) {
    Warn(QStringLiteral("Please input valid Gateway."), ED_DefGw, true);
    return;
  }
  // Both servers are checked before the first is written, so invalid input never leaves a half-done change.
  for (QLineEdit *dns : {EDT_DNS1, EDT_DNS2}) {
    if (!dns->text().isEmpty() && !MainForm->IsValidIPAddress(dns->text())) {
      Warn(QStringLiteral("Please input valid DNS."), dns, true);
      return;
    }
  }
  if (!WriteDns(*DNS1Request, EDT_DNS1) || !WriteDns(*DNS2Request, EDT_DNS2)) {
    SetStatus(kSetError);
    return;
  }
  if (!AddressRequest->SetFromControls(true, true)) {
    SetStatus(kSetError);
    return;
  }
  SetStatus(kSetSuccess);
  VxMessageBox::Show(this, QStringLiteral("Wait for a moment,Please connect with new IP address!."), kWarning,
                     QMessageBox::Warning, QMessageBox::Ok);
}

bool TFM_LanCfg::WriteDns(VxSNMPRequest2Edits &request, QLineEdit *edit) {
  const bool empty = edit->text().isEmpty();
  if (empty) edit->setText(kNoServer);
  const bool ok = request.SetFromControls(true, true);
  if (ok && empty) edit->clear();
  return ok;
}

void TFM_LanCfg::ApplyDhcp() {
  if (VxMessageBox::Show(this, QStringLiteral("Device will reboot and Orvix will be disconnected,continue?"), kWarning,
                         QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  // The mode goes out alone; the address, mask and gateway are left out of this one write only.
  VxSNMPVarList &vars = AddressRequest->Request->Variables;
  int32_t saved[4] = {};
  for (int i = 1; i <= 3; ++i) {
    saved[i] = vars.Item(i).Access;
    vars.Item(i).Access = invalid;
  }
  auto restore = [&] {
    for (int i = 1; i <= 3; ++i) vars.Item(i).Access = saved[i];
  };
  bool ok = false;
  try {
    ok = AddressRequest->SetFromControls(true, true);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  if (!ok) {
    SetStatus(kSetError);
    return;
  }
  CB_Reboot->setCurrentIndex(1);
  ActivateRequest->SetFromControls(true, true);  // started, not awaited: the device restarts
  SetStatus(kSetSuccess);
}

void TFM_LanCfg::BT_LanCfgCancelClick() { reject(); }

void TFM_LanCfg::Warn(const QString &text, QLineEdit *edit, bool focus) {
  VxMessageBox::Show(this, text, kWarning, QMessageBox::Warning, QMessageBox::Ok);
  edit->clear();
  if (focus) edit->setFocus();
}

void TFM_LanCfg::SetStatus(const QString &text) { StatusPanel->setText(text); }
