/*
 * Edits the device's LAN address settings: address mode, address, mask, gateway and two DNS
 * servers. FormCreate builds three blocking requests and reads their values at once, plus an
 * activation request that runs asynchronously and reports through ActivateSetDone. With the static
 * mode, Apply validates every field, then writes DNS1, DNS2 and the address block in turn. With
 * DHCP, it writes only the mode and then sends the save-and-activate command, after which the
 * device restarts. The address fields are hidden while DHCP is selected.
 */
#include "LanCfg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"
#include "PageTablesLan.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {

// Fifteen characters long, the limit FormCreate sets on the address fields.
const QString kEmptyAddress = QStringLiteral("   .   .   .   ");
const QString kSetSuccess = QStringLiteral("Set Success!");
const QString kSetError = QStringLiteral("Set Error!");

}  // namespace

TFM_LanCfg::TFM_LanCfg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_LanCfg"));
  setWindowTitle(QStringLiteral("Basic \\ LAN"));

  VxGrid g(Block(this));
  g.Row({g.New(LA_GetIPFrom, "LA_GetIPFrom", "Get IP From"), g.New(CB_IPFrom, "CB_IPFrom")});
  g.Row({g.New(LA_IPAddress, "LA_IPAddress", "IP Address"), g.New(ED_IpAddr, "ED_IpAddr", kEmptyAddress)});
  g.Row({g.New(LA_SubnetMask, "LA_SubnetMask", "Subnet Mask"), g.New(ED_SubMask, "ED_SubMask", "255.255.255.0")});
  g.Row({g.New(LA_DefGW, "LA_DefGW", "Default Gateway"), g.New(ED_DefGw, "ED_DefGw", kEmptyAddress)});
  g.Row({g.New(LA_DNS1, "LA_DNS1", "DNS1"), g.New(EDT_DNS1, "EDT_DNS1", kEmptyAddress)});
  g.Row({g.New(LA_DNS2, "LA_DNS2", "DNS2"), g.New(EDT_DNS2, "EDT_DNS2", kEmptyAddress)});
  Make(BT_LanCfgOk, this, "BT_LanCfgOk", "Apply");
  Make(BT_LanCfgCancel, this, "BT_LanCfgCancel", "Cancel");
  // ApplyDhcp sets its index to 1 before sending the activation.
  Hide({Make(CB_Reboot, this, "CB_Reboot")});  // carries the activation command
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {g.Owner, ButtonRow({BT_LanCfgOk, BT_LanCfgCancel}), StatusBar});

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
    // Each blocking request reads and writes synchronously, with Request->Timeout set to 1000.
    auto blocking = [this](const VxSNMPVarDefStatic *table, std::initializer_list<VxBindingRow> bindings) {
      auto request = VxSNMPRequest2Edits::Over(this, table);
      request->Asynchronous = false;
      request->Request->Timeout = 1000;
      request->BindTable(bindings);
      return request;
    };
    AddressRequest = blocking(tblLanAddressCfg, {{0, "bGetIPFrom", nullptr, "CB_IPFrom", nullptr},
                                                 {1, "bIPAddress", nullptr, "ED_IpAddr", "%s"},
                                                 {2, "bSubnetMask", nullptr, "ED_SubMask", "%s"},
                                                 {3, "bDefaultGateway", nullptr, "ED_DefGw", "%s"}});
    // Only the address request reports into the status panel.
    AddressRequest->AttachStatusPanel(StatusPanel);
    // Each request is read as soon as it is built; an exception at any step skips the rest and
    // leaves Built false.
    AddressRequest->Get();
    DNS1Request = blocking(tblLanDNS1, {{0, "bDNSServer1", nullptr, "EDT_DNS1", "%s"}});
    DNS1Request->Get();
    DNS2Request = blocking(tblLanDNS2, {{0, "bDNSServer2", nullptr, "EDT_DNS2", "%s"}});
    DNS2Request->Get();

    // The activation request stays asynchronous, so its result arrives later in ActivateSetDone.
    ActivateRequest = VxSNMPRequest2Edits::Over(this, tblLanCommit);
    ActivateRequest->BindComboBox("cSaveActivate", CB_Reboot);
    ActivateRequest->Var("cSaveActivate").Access = readwrite;
    ActivateRequest->Var("cDiscardChanges").Access = invalid;  // discarding is never sent from here
    ActivateRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &e) { ActivateSetDone(e); };

    Built = true;
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
  // Apply is offered only against requests that were all built.
  BT_LanCfgOk->setEnabled(Built);
  // Hides the address fields when the mode read from the device is DHCP.
  ApplyVisibility();
  for (QLineEdit *e : {ED_IpAddr, ED_SubMask, ED_DefGw, EDT_DNS1, EDT_DNS2}) e->setMaxLength(15);
  // An unset DNS server is shown as an empty field.
  if (EDT_DNS1->text() == kNoAddress) EDT_DNS1->clear();
  if (EDT_DNS2->text() == kNoAddress) EDT_DNS2->clear();
}

void TFM_LanCfg::CB_IPFromChange() { ApplyVisibility(); }

void TFM_LanCfg::ApplyVisibility() {
  // Index 1 is DHCP, the case ApplyDhcp handles; index 0, and a failed read with nothing selected,
  // keep the fields shown.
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
  // A read still running on any blocking request blocks Apply; the activation request isn't
  // checked.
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
    // Exceptions from the checks or the writes end up in the status bar.
    SetStatus(e.Message);
  }
}

void TFM_LanCfg::ApplyStatic() {
  // Validation runs in field order and stops at the first bad field, which Warn empties; only the
  // gateway and DNS fields also get focus.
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
  // DNS1 is written first, and a failure stops what follows. Example: if DNS1 succeeds and DNS2
  // fails, DNS1's new value stays on the device and the address block isn't written.
  if (!WriteDns(*DNS1Request, EDT_DNS1) || !WriteDns(*DNS2Request, EDT_DNS2)) {
    SetStatus(kSetError);
    return;
  }
  // The address block goes last, only after both DNS servers were accepted.
  if (!AddressRequest->SetFromControls(true, true)) {
    SetStatus(kSetError);
    return;
  }
  SetStatus(kSetSuccess);
  VxMessageBox::Show(this, QStringLiteral("Wait for a moment,Please connect with new IP address!."), kWarning,
                     QMessageBox::Warning, QMessageBox::Ok);
}

bool TFM_LanCfg::WriteDns(VxSNMPRequest2Edits &request, QLineEdit *edit) {
  // An empty field is sent as kNoAddress, the value FormCreate shows as empty, and is cleared back
  // only after a successful write; on failure the field keeps kNoAddress.
  const bool empty = edit->text().isEmpty();
  if (empty) edit->setText(kNoAddress);
  const bool ok = request.SetFromControls(true, true);
  if (ok && empty) edit->clear();
  return ok;
}

void TFM_LanCfg::ApplyDhcp() {
  // Nothing is sent unless the user confirms with Ok.
  if (VxMessageBox::Show(this, QStringLiteral("Device will reboot and Orvix will be disconnected,continue?"), kWarning,
                         QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  // The mode goes out alone; the address, mask and gateway are left out of this one write only.
  VxSNMPVarDef *left[] = {&AddressRequest->Var("bIPAddress"), &AddressRequest->Var("bSubnetMask"),
                          &AddressRequest->Var("bDefaultGateway")};
  // Each variable's previous access is saved rather than assumed, and is restored on both the
  // normal and the exception path before rethrowing.
  int32_t saved[3] = {};
  for (int i = 0; i < 3; ++i) {
    saved[i] = left[i]->Access;
    left[i]->Access = invalid;
  }
  auto restore = [&] {
    for (int i = 0; i < 3; ++i) left[i]->Access = saved[i];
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
  // Index 1 of CB_Reboot is the value the activation request sends for cSaveActivate.
  CB_Reboot->setCurrentIndex(1);
  // The device answers the activation and then restarts; only its answer says the change took.
  SetStatus(QStringLiteral("Send SNMP packet,Please wait!"));
  // The return value is ignored; the outcome is reported when OnSetDone calls ActivateSetDone.
  ActivateRequest->SetFromControls(true, true);
}

void TFM_LanCfg::ActivateSetDone(const VxSNMPError &result) {
  // Code 0 shows success; any other code appends the device's message to the error text.
  SetStatus(result.Code == 0 ? kSetSuccess : kSetError + QLatin1Char(' ') + result.Message);
}

void TFM_LanCfg::BT_LanCfgCancelClick() { reject(); }

void TFM_LanCfg::Warn(const QString &text, QLineEdit *edit, bool focus) {
  VxMessageBox::Show(this, text, kWarning, QMessageBox::Warning, QMessageBox::Ok);
  // The offending field is always emptied; focus moves there only when asked.
  edit->clear();
  if (focus) edit->setFocus();
}

void TFM_LanCfg::SetStatus(const QString &text) { StatusPanel->setText(text); }
