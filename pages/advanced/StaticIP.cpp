/*
 * Edits one entry of the DHCP page's static pool. ApplyClick runs three steps in order.
 * CheckAddresses tests the address, MAC and lease fields against the page's tables, a reachability
 * probe and the device's own address. CheckTable looks for duplicates in the static pool and works
 * out what changed. Write then sends the entry through the page's StaticTableRequest. The page
 * owns that request and both busy flags, and its StaticEntryDone is called both when the write
 * cannot start and after the wait window closes.
 */
#include "StaticIP.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "VxException.h"
#include "VxMessageBox.h"
#include "VxSNMPRequest2Edits.h"
#include "advanced/DHCP.h"
#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"
#include "shared/Waiting.h"

namespace {

const QString kNoMac = QStringLiteral("000000000000");
const QString kIPInStaticPool = QStringLiteral("Reject: The IP has already existed in IP Static pool.");
const QString kMacInStaticPool = QStringLiteral("Reject: The MAC has already existed in IP Static pool.");

}  // namespace

TFM_StaticIP::TFM_StaticIP(TFM_DHCP *page) : QDialog(page), Page(page) {
  setObjectName(QStringLiteral("FM_StaticIP"));
  setWindowTitle(QStringLiteral("Static Pool Settings"));
  VxGrid g(Block(this));
  g.Row({g.New(Label1, "Label1", "Assigned IP"), g.New(Ed_AsgIP, "Ed_AsgIP", "0.0.0.0")});
  g.Row({g.New(Label2, "Label2", "Assigned MAC Address"), g.New(Ed_AsgMac, "Ed_AsgMac", "000000000000")});
  g.Row({g.New(Label3, "Label3", "SubMask"), g.New(Ed_SubMask, "Ed_SubMask", "0.0.0.0")});
  g.Row({g.New(Label4, "Label4", "Gateway"), g.New(Ed_Gatway, "Ed_Gatway", "0.0.0.0")});
  g.Row({g.New(Label5, "Label5", "Wins"), g.New(Ed_Wins, "Ed_Wins", "0.0.0.0")});
  g.Row({g.New(Label6, "Label6", "DNS"), g.New(Ed_DNS, "Ed_DNS", "0.0.0.0")});
  g.Row({g.New(Label7, "Label7", "Domain Name"), g.New(Ed_DomNa, "Ed_DomNa")});
  g.Row({g.New(Label8, "Label8", "Status"), g.New(CB_Stat, "CB_Stat")});
  Make(Apply, this, "Apply", "Apply");
  StatusBar1 = NewPageStatusBar(this, "StatusBar1");
  // Index, old address and old MAC are hidden carriers; CheckAddresses and CheckTable compare the
  // entry against them.
  Hide({Make(LA_Index, this, "LA_Index", "1"), Make(Ed_OldIP, this, "Ed_OldIP"), Make(ED_OldMAC, this, "ED_OldMAC")});
  PageColumn(this, {g.Owner, ButtonRow({Apply}), StatusBar1});
  // Twelve hex digits for a MAC, and 15 characters for the longest dotted address,
  // 255.255.255.255.
  Ed_AsgMac->setMaxLength(12);
  for (QLineEdit *e : {Ed_AsgIP, Ed_SubMask, Ed_Gatway, Ed_Wins, Ed_DNS}) e->setMaxLength(15);
  Ed_DomNa->setMaxLength(63);

  // CheckAddresses calls only Probe, so the reachability test can be replaced here without
  // touching Reachability.
  Probe = [this](const QString &host, QString *error) { return Reachability.Probe(host, error); };
  connect(Apply, &QPushButton::clicked, this, &TFM_StaticIP::ApplyClick);
}

void TFM_StaticIP::ApplyClick() {
  // Nothing is checked or sent while the page's table request is missing or either busy flag is
  // set.
  if (!Page->StaticTableRequest || Page->StaticTableRequest->Busy || Page->Busy) return;
  if (!CheckAddresses()) return;
  bool writeIP = true, writeMac = true;
  // Ed_OldIP enabled means a new entry; writeIP and writeMac come back false for an unchanged
  // address or MAC.
  if (!CheckTable(Ed_OldIP->isEnabled(), writeIP, writeMac)) return;
  Write(writeIP, writeMac);
}

bool TFM_StaticIP::CheckAddresses() {
  const QString ip = Ed_AsgIP->text();
  const int ipColumn = Page->StaticColumn("IP"), indexColumn = Page->StaticColumn("Index");
  for (int i = 0; i < Page->LV_StaticPoolSet->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *row = Page->LV_StaticPoolSet->topLevelItem(i);
    // The row whose index matches LA_Index is this entry itself, so an unchanged address during
    // editing doesn't count; kNoAddress is never treated as a duplicate.
    if (row->text(indexColumn) != LA_Index->text() && row->text(ipColumn) == ip && ip != kNoAddress) {
      Refuse(QStringLiteral("Reject: The IP has already existed. "), kWarning);
      return false;
    }
  }
  if (!MainForm->IsValidIPAddress(ip)) {
    Refuse(QStringLiteral("Please input valid IP address"), kWaring, Ed_AsgIP, true);
    return false;
  }
  QString error;
  // A resolver error is shown but does not refuse the entry; only an answering address does.
  const bool answers = Probe(ip, &error);
  if (!error.isEmpty()) VxMessageBox::Show(this, error, QString(), QMessageBox::NoIcon, QMessageBox::Ok);
  if (answers) {
    Refuse(QStringLiteral("Reject: The IP already has been used."), kWarning, Ed_AsgIP);
    return false;
  }
  if (Page->InDynamicPool(ip)) {
    Refuse(QStringLiteral("Reject: The IP has already existed in IP Dynamic pool."), kWarning);
    return false;
  }
  if (ip == Page->Ed_ext->text()) {
    Refuse(QStringLiteral("Reject: The IP is the system IP."), kWarning);
    return false;
  }
  const QString mac = Ed_AsgMac->text();
  // Anything shorter than 12 characters, for example 11 hex digits, is refused and the field
  // emptied.
  if (mac.size() < 12 || mac == kNoMac) {
    Refuse(QStringLiteral("Please input valid MAC."), kWaring, Ed_AsgMac, true);
    return false;
  }
  // CheckLeaseAddresses names the offending field in r.Edit; a null Edit means all four fields
  // passed.
  if (const TLeaseFieldRefusal r = CheckLeaseAddresses(Ed_SubMask, Ed_Gatway, Ed_Wins, Ed_DNS); r.Edit) {
    Refuse(r.Text, kWaring, r.Edit, true);
    return false;
  }
  return true;
}

// Adding: neither the address nor the MAC may be in the table. Editing: what changed may not be
// there, and an unchanged address or MAC is left out of the write.
bool TFM_StaticIP::CheckTable(bool adding, bool &writeIP, bool &writeMac) {
  const QString ip = Ed_AsgIP->text(), mac = Ed_AsgMac->text();
  const bool ipChanged = adding || ip != Ed_OldIP->text();
  const bool macChanged = adding || mac.compare(ED_OldMAC->text(), Qt::CaseInsensitive) != 0;
  // Editing with the same address and a changed MAC is refused, with the static pool address
  // message.
  if (!adding && macChanged && !ipChanged) {
    Refuse(kIPInStaticPool, kWarning);
    return false;
  }
  if (ipChanged && Page->StaticRowWithIP(ip)) {
    Refuse(kIPInStaticPool, kWarning);
    return false;
  }
  // When editing, the MAC is looked up only if both the address and the MAC changed; a new entry
  // always has both looked up.
  if (ipChanged && macChanged && Page->StaticRowWithMac(mac)) {
    Refuse(kMacInStaticPool, kWarning);
    return false;
  }
  writeIP = ipChanged;
  writeMac = macChanged;
  return true;
}

void TFM_StaticIP::Write(bool writeIP, bool writeMac) {
  VxSNMPRequest2Edits &request = *Page->StaticTableRequest;
  VxSNMPVarDef &ipDef = request.Var("IP");
  VxSNMPVarDef &macDef = request.Var("MAC");
  // Unchanged fields are marked invalid so SetFromControls leaves them out; both go back to
  // readwrite right after, whether the write started or threw.
  ipDef.Access = writeIP ? readwrite : invalid;
  macDef.Access = writeMac ? readwrite : invalid;
  Page->StaticWriteError.clear();
  bool started = true;
  try {
    // The table is read again by the page once the device has accepted the entry.
    request.SetFromControls(false, true);
  } catch (const VxException &e) {
    Page->StaticWriteError = e.Message;
    started = false;
  }
  ipDef.Access = readwrite;
  macDef.Access = readwrite;
  if (!started) {
    // A write that fails to start still reports through StaticEntryDone, with the exception text
    // in StaticWriteError.
    Page->StaticEntryDone();
    return;
  }

  hide();
  // The guard lets the hold condition return false once the page is destroyed, instead of touching
  // it.
  const QPointer<TFM_DHCP> page = Page;
  auto *wait = new TFM_Waiting(Page);
  wait->Label3->setText(QStringLiteral("But the device isn't restarting."));
  wait->Countdown = WaitCountdown;
  const QPointer<TFM_Waiting> shown = wait;
  // Held at its last second while the write or the reload it starts is on its way.
  if (!wait->ExecHolding(Page, [page] { return page && (page->StaticTableRequest->Busy || page->Busy); })) return;
  // The QPointer is null if the wait window is already gone, and deleting null does nothing.
  delete shown.data();
  Page->StaticEntryDone();
  accept();
}

// Shows a warning; when an edit is given, optionally empties it and moves focus there.
void TFM_StaticIP::Refuse(const QString &text, const QString &title, QLineEdit *edit, bool empty) {
  VxMessageBox::Show(this, text, title, QMessageBox::Warning, QMessageBox::Ok);
  if (!edit) return;
  if (empty) edit->clear();
  edit->setFocus();
}
