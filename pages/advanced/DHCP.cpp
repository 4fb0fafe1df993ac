/*
 * Edits a device's DHCP server on three tabs: the function switch and dynamic pool, the static
 * pool entries, and the current leases. FormCreate calls BuildRequests, which creates every
 * request and starts every read. The pool and function reads are synchronous and set PoolRead and
 * FunctionRead; the static table read ends in StaticTableGetDone, which clears Loading and Busy
 * and opens tab 2. Static entries are edited in a TFM_StaticIP dialog whose controls are filled by
 * selecting a row of the hidden full table LV_StaticPoolSet. The visible User_ListView shows only
 * the used entries. The flags gate every button through ApplyEnablingRule and
 * UpdateSelectionButtons, and the two function combos are kept on the same item.
 */
#include "DHCP.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "PageTablesDhcp.h"
#include "TableRows.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "advanced/StaticIP.h"
#include "shared/AddressNumber.h"
#include "shared/MainFormServices.h"
#include "shared/New_req2Edit.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"

namespace {

const QString kGetOK = QStringLiteral("Get OK!");
const QString kSetOK = QStringLiteral("Set OK!");
const QString kSettingSuccess = QStringLiteral("Setting Success!");
constexpr int kEnabledItem = 1;  // item of the function combos

// Gives each list view a minimum height so that a few rows are visible on every tab.
QTreeWidget *NewList(QTreeWidget *&member, QWidget *parent, const char *name) {
  Make(member, parent, name);
  member->setMinimumHeight(110);
  return member;
}

}  // namespace

// Only builds the tabs and connections; the requests do not exist until FormCreate runs.
TFM_DHCP::TFM_DHCP(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_DHCP"));
  setWindowTitle(QStringLiteral("Advanced \\ DHCP Server"));
  Make(PageControl1, this, "PageControl1");

  Make(TabSheet1, PageControl1, "TabSheet1");
  VxGrid pool(TabSheet1);
  pool.Row({pool.New(Label1, "Label1", "DHCP Server Control")});
  pool.Row({pool.New(Label2, "Label2", "Function Enable/Disable"), pool.New(CB_Fuction1, "CB_Fuction1")});
  pool.Row({pool.New(Label3, "Label3", "Dynamic Pool Settings")});
  pool.Row({pool.New(Label4, "Label4", "IP Assigned From"), pool.New(Ed_IPAF, "Ed_IPAF")});
  pool.Row({pool.New(Label5, "Label5", "The Range of Pool (1-255)"), pool.New(Ed_PoolRan, "Ed_PoolRan")});
  pool.Row({pool.New(Label6, "Label6", "SubMask"), pool.New(Ed_SubMask, "Ed_SubMask")});
  pool.Row({pool.New(Label7, "Label7", "Gateway"), pool.New(Ed_Gateway, "Ed_Gateway")});
  pool.Row({pool.New(Label8, "Label8", "Wins"), pool.New(Ed_Wins, "Ed_Wins")});
  pool.Row({pool.New(Label9, "Label9", "DNS"), pool.New(Ed_DNS, "Ed_DNS")});
  pool.Row({pool.New(Label10, "Label10", "Domain Name"), pool.New(Ed_DomNa, "Ed_DomNa")});
  pool.Row({pool.New(Label11, "Label11", "Lease Time (60 - 31536000 sec)"), pool.New(Ed_Lease, "Ed_Lease")});
  pool.Row({pool.New(Label12, "Label12", "Status"), pool.New(CB_Status, "CB_Status")});
  Make(Bt_Apply, TabSheet1, "Bt_Apply", "Apply");
  Make(Bt_Cancel, TabSheet1, "Bt_Cancel", "Cancel");
  StatusBar1 = NewPageStatusBar(TabSheet1, "StatusBar1", &StatusPanel1);
  // The button row spans both grid columns; Rows is advanced by hand because the row is added
  // outside Row().
  pool.Layout->addLayout(ButtonRow({Bt_Apply, Bt_Cancel}), pool.Rows++, 0, 1, 2);
  pool.Row({{StatusBar1, 2}});
  pool.Layout->setRowStretch(pool.Rows, 1);
  // Ed_ext receives the device address read by DeviceAddressRequest, which CheckPool tests against
  // the pool; IPTemp and Bt_Refresh are hidden.
  Hide({Make(Ed_ext, TabSheet1, "Ed_ext"), Make(IPTemp, TabSheet1, "IPTemp"),
        Make(Bt_Refresh, TabSheet1, "Bt_Refresh", "Refresh")});
  PageControl1->addTab(TabSheet1, QStringLiteral(" Dynamic Pool Settings "));

  Make(TabSheet2, PageControl1, "TabSheet2");
  VxGrid statics(TabSheet2);
  statics.Row({statics.New(Label13, "Label13", "DHCP Server Control")});
  statics.Row({statics.New(Label14, "Label14", "Function Enable/Disable"), statics.New(CB_Fuction2, "CB_Fuction2")});
  statics.Row({{statics.New(Label15, "Label15", " Static Pool Settings : Assigned Static Pool"), 2}});
  statics.Row({{NewList(User_ListView, TabSheet2, "User_ListView"), 2}});
  Make(Bt_Add, TabSheet2, "Bt_Add", "Add");
  Make(Bt_Set, TabSheet2, "Bt_Set", "Set");
  Make(Bt_Del, TabSheet2, "Bt_Del", "Del");
  Make(StaticApply, TabSheet2, "StaticApply", "Apply");
  statics.Layout->addLayout(ButtonRow({Bt_Add, Bt_Set, Bt_Del, StaticApply}), statics.Rows++, 0, 1, 2);
  StatusBar2 = NewPageStatusBar(TabSheet2, "StatusBar2", &StatusPanel2);
  statics.Row({{StatusBar2, 2}});
  // LV_StaticPoolSet holds the whole static table, free rows included; staticDeletePoolMAC carries
  // the MAC address that a delete sends.
  Hide({Make(LV_StaticPoolSet, TabSheet2, "LV_StaticPoolSet"),
        Make(staticDeletePoolMAC, TabSheet2, "staticDeletePoolMAC"), Make(Bt_Rfrsh, TabSheet2, "Bt_Rfrsh", "Refresh")});
  // Item 1 is Enable, which is what kEnabledItem tests in both combos.
  CB_Fuction2->addItems({QStringLiteral("Disable"), QStringLiteral("Enable")});
  PageControl1->addTab(TabSheet2, QStringLiteral("Static Pool Settings  "));

  Make(TabSheet3, PageControl1, "TabSheet3");
  Make(Label16, TabSheet3, "Label16", "Current DHCP Dynamic Pools");
  NewList(LV_DynPool, TabSheet3, "LV_DynPool");
  Make(Bt_RefreshDynamicPool, TabSheet3, "Bt_RefreshDynamicPool", "Refresh");
  StatusBar3 = NewPageStatusBar(TabSheet3, "StatusBar3", &StatusPanel3);
  Make(Label18, TabSheet3, "Label18", "Current DHCP Static Pools");
  NewList(LV_StaticPool, TabSheet3, "LV_StaticPool");
  Make(Bt_RefreshStaticPool, TabSheet3, "Bt_RefreshStaticPool", "Refresh");
  StatusBar4 = NewPageStatusBar(TabSheet3, "StatusBar4", &StatusPanel4);
  PageColumn(TabSheet3,
             {Label16, LV_DynPool, ButtonRow({Bt_RefreshDynamicPool}), StatusBar3, Label18, LV_StaticPool,
              ButtonRow({Bt_RefreshStaticPool}), StatusBar4},
             false);
  PageControl1->addTab(TabSheet3, QStringLiteral(" Current IP Mapping List  "));
  PageControl1->setMinimumWidth(640);  // all three tabs and the list columns in view
  PageColumn(this, {PageControl1});

  connect(CB_Fuction1, &QComboBox::currentIndexChanged, this, &TFM_DHCP::CB_Fuction1Change);
  connect(CB_Fuction2, &QComboBox::currentIndexChanged, this, &TFM_DHCP::CB_Fuction2Change);
  connect(Bt_Apply, &QPushButton::clicked, this, &TFM_DHCP::Bt_ApplyClick);
  connect(Bt_Cancel, &QPushButton::clicked, this, &TFM_DHCP::Bt_CancelClick);
  connect(Bt_Add, &QPushButton::clicked, this, &TFM_DHCP::Bt_AddClick);
  connect(Bt_Set, &QPushButton::clicked, this, &TFM_DHCP::Bt_SetClick);
  connect(Bt_Del, &QPushButton::clicked, this, &TFM_DHCP::Bt_DelClick);
  connect(StaticApply, &QPushButton::clicked, this, &TFM_DHCP::StaticApplyClick);
  connect(Bt_Rfrsh, &QPushButton::clicked, this, &TFM_DHCP::Bt_RfrshClick);
  connect(Bt_RefreshDynamicPool, &QPushButton::clicked, this, &TFM_DHCP::Bt_RefreshDynamicPoolClick);
  connect(Bt_RefreshStaticPool, &QPushButton::clicked, this, &TFM_DHCP::Bt_RefreshStaticPoolClick);
  connect(User_ListView, &QTreeWidget::itemSelectionChanged, this, &TFM_DHCP::User_ListViewSelectItem);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFM_DHCP::PageControl1Change);
}

TFM_DHCP::~TFM_DHCP() {
  // Requests first, so that no completion meets the controls half destroyed.
  DeviceAddressRequest.reset();
  FunctionRequest.reset();
  StaticLeaseRequest.reset();
  DynamicLeaseRequest.reset();
  StaticListRequest.reset();
  StaticTableRequest.reset();
  DeleteRequest.reset();
  DynamicPoolRequest.reset();
}

// ---- creation -------------------------------------------------------------------------------------

void TFM_DHCP::FormCreate() {
  // Loading and Busy are set before the reads start, because StaticTableGetDone clears them. If
  // building fails, only Cancel comes back, so the page can still be closed.
  EnableTab2(false);
  for (QPushButton *b : {Bt_Apply, Bt_Refresh, Bt_Cancel}) b->setEnabled(false);
  Loading = true;
  Busy = true;
  try {
    BuildRequests();
  } catch (const VxException &e) {
    Loading = Busy = false;
    StatusPanel1->setText(e.Message);
    Bt_Cancel->setEnabled(true);
  }
  // The lengths fit the widest valid input: 3 digits for 255, 8 for 31536000, and 15 for a dotted
  // address such as 255.255.255.255.
  Ed_PoolRan->setMaxLength(3);
  Ed_DomNa->setMaxLength(63);
  Ed_Lease->setMaxLength(8);
  for (QLineEdit *e : {Ed_IPAF, Ed_SubMask, Ed_Gateway, Ed_Wins, Ed_DNS}) e->setMaxLength(15);
}

void TFM_DHCP::BuildRequests() {
  // Each request given this handler leaves its last nonzero error text in LastWriteError, which
  // the status panels show after a failed synchronous write.
  auto capture = [this](VxSNMPRequest2Edits &r) {
    r.Request->ErrorHandler = [this](const VxSNMPError &e) {
      if (e.Code != 0) LastWriteError = e.Message;
    };
  };
  DynamicPoolRequest = VxSNMPRequest2Edits::Over(this, tblDhcpDynamicPool);
  DynamicPoolRequest->Asynchronous = false;
  DynamicPoolRequest->Request->Timeout = 1000;
  DynamicPoolRequest->BindTable({{0, "adDyIPStart", nullptr, "Ed_IPAF", "%s"},
                                 {1, "adDyRange", nullptr, "Ed_PoolRan", "%u"},
                                 {2, "adDyMask", nullptr, "Ed_SubMask", "%s"},
                                 {3, "adDyGateway", nullptr, "Ed_Gateway", "%s"},
                                 {4, "adDyWins", nullptr, "Ed_Wins", "%s"},
                                 {5, "adDyDns", nullptr, "Ed_DNS", "%s"},
                                 {6, "adDyDomain", nullptr, "Ed_DomNa", "%s"},
                                 {7, "adDyLease", nullptr, "Ed_Lease", "%u"},
                                 {8, "adDyStatus", nullptr, "CB_Status", nullptr}});
  DynamicPoolRequest->AttachStatusPanel(StatusPanel1);
  capture(*DynamicPoolRequest);
  // A synchronous read: its result says whether the pool fields hold device values, which Apply
  // requires.
  PoolRead = DynamicPoolRequest->Get();

  DeleteRequest = VxSNMPRequest2Edits::Over(this, tblDhcpDelete);
  DeleteRequest->Asynchronous = false;
  DeleteRequest->Request->Timeout = 1000;
  DeleteRequest->BindTable({{0, "staticDeletePoolIP", nullptr, "staticDeletePoolMAC", "%s"}});
  // After a delete the static table and the used-entry list are read again.
  DeleteRequest->AfterSet = [this] { ReloadStaticLists(); };
  capture(*DeleteRequest);
  DeleteRequest->Get();

  // Created after the dynamic pool's bindings: both windows have controls called Ed_SubMask and
  // Ed_DomNa, and the dialog's are bound through the dialog.
  StaticIP = new TFM_StaticIP(this);
  // Bound through the dialog, so names such as Ed_SubMask resolve to the dialog's controls and not
  // to the page's.
  StaticTableRequest = VxSNMPRequest2Edits::Over(StaticIP, tblDhcpStaticPool, MVT_UMV, 1);
  StaticTableRequest->Request->Timeout = 1000;
  StaticTableRequest->BindListView(LV_StaticPoolSet, false);
  StaticTableRequest->BindTable({{0, "Index", nullptr, "LA_Index", nullptr},
                                 {1, "IP", nullptr, "Ed_AsgIP", "%s"},
                                 {2, "MAC", nullptr, "Ed_AsgMac", "%h"},
                                 {3, "Mask", nullptr, "Ed_SubMask", "%s"},
                                 {4, "Gateway", nullptr, "Ed_Gatway", "%s"},
                                 {5, "Dns", nullptr, "Ed_DNS", "%s"},
                                 {6, "Wins", nullptr, "Ed_Wins", "%s"},
                                 {7, "Domain", nullptr, "Ed_DomNa", "%s"},
                                 {8, "Status", nullptr, "CB_Stat", nullptr}});
  StaticTableRequest->AttachStatusPanel(StatusPanel2);
  // A write from the dialog reports success on both tabs and reads both static lists again.
  StaticTableRequest->AfterSet = [this] {
    StatusPanel1->setText(kSetOK);
    StatusPanel2->setText(kSetOK);
    ReloadStaticLists();
  };
  StaticTableRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { StaticTableGetDone(r); };
  // Only failures are kept in StaticWriteError; StaticEntryDone shows that error in place of "Get
  // OK!".
  StaticTableRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) {
    if (r.Code == 0) return;
    StaticWriteError = r.Message;
    StatusPanel2->setText(r.Message);
  };
  StatusPanel1->setText(QStringLiteral("Listing data ... "));
  StatusPanel2->setText(QStringLiteral("Listing data ... "));
  StaticTableRequest->Get();

  // The same table is walked into User_ListView, filtered on the IP column with kNoAddress, so
  // that free slots are left out of the visible list.
  StaticListRequest = std::make_unique<New_req2Edit>(this);
  StaticListRequest->Request->Variables = VxSNMPVarList(tblDhcpStaticPool, MVT_UMV, 1);
  StaticListRequest->Request->Timeout = 10000;
  StaticListRequest->BindListView(User_ListView, false);
  StaticListRequest->FilterIndex = StaticListRequest->IndexOf({"IP"});
  StaticListRequest->FilterText = kNoAddress;
  StaticListRequest->Get();

  // Each lease table reports to its own panel; MaxWalkRows bounds how many rows one walk fetches.
  auto leases = [this](const VxSNMPVarDefStatic *table, QTreeWidget *view, QLabel *panel, int32_t maxRows) {
    auto r = VxSNMPRequest2Edits::Over(this, table, MVT_UMV, 1);
    r->Request->MaxWalkRows = maxRows;
    r->BindListView(view, false);
    r->AttachStatusPanel(panel);
    r->OnGetDone = [panel](VxSNMPRequest2Controls *, const VxSNMPError &e) {
      panel->setText(e.Code == 0 ? kGetOK : e.Message);
    };
    r->Get();
    return r;
  };
  DynamicLeaseRequest = leases(tblDhcpDynamicLeases, LV_DynPool, StatusPanel3, kDynamicLeaseRows);
  StaticLeaseRequest = leases(tblDhcpStaticLeases, LV_StaticPool, StatusPanel4, VxSNMPRequest::kDefaultMaxWalkRows);

  FunctionRequest = VxSNMPRequest2Edits::Over(this, tblDhcpFunction);
  FunctionRequest->Asynchronous = false;
  FunctionRequest->BindTable({{0, "adDyFunction", nullptr, "CB_Fuction1", nullptr}});
  capture(*FunctionRequest);
  // Mirrors the read item into the tab 2 combo and sets the pool fields' enabling only when the
  // read succeeded.
  FunctionRead = FunctionRequest->Get();
  if (FunctionRead) CB_Fuction1Change();

  DeviceAddressRequest = VxSNMPRequest2Edits::Over(this, tblDhcpDeviceAddress);
  // Fills the hidden Ed_ext, which CheckPool compares with the pool.
  DeviceAddressRequest->BindTable({{0, "hIPAddress", nullptr, "Ed_ext", "%s"}});
  DeviceAddressRequest->Get();
}

// Loading and busy end with the read, whatever its outcome: the page can always be closed.
void TFM_DHCP::StaticTableGetDone(const VxSNMPError &result) {
  Loading = false;
  Busy = false;
  StaticRead = result.Code == 0;
  // DeleteError is set only by Bt_DelClick, so it shows here once, on the reread that follows a
  // refused delete.
  if (!DeleteError.isEmpty()) {
    // The lists as they are after a refused delete: the refusal stays what the page says.
    StatusPanel1->setText(DeleteError);
    StatusPanel2->setText(DeleteError);
    DeleteError.clear();
  } else if (StaticRead) {
    StatusPanel1->setText(kGetOK);
    StatusPanel2->setText(kGetOK);
  } else {
    StatusPanel2->setText(result.Message);
  }
  {
    // The signal is blocked so that mirroring does not run CB_Fuction2Change and write the value
    // back.
    const QSignalBlocker block(CB_Fuction2);
    CB_Fuction2->setCurrentIndex(CB_Fuction1->currentIndex());
  }
  // Everything on tab 2 is enabled first; ApplyEnablingRule then narrows it to what the combo and
  // flags allow.
  EnableTab2(true);
  Bt_Refresh->setEnabled(true);
  Bt_Cancel->setEnabled(true);
  // Apply writes only over values that were read, with the static entries known.
  Bt_Apply->setEnabled(PoolRead && FunctionRead && StaticRead);
  ApplyEnablingRule();
}

// Busy holds Add, Set and Delete off until StaticTableGetDone; both views are cleared first so
// that rows from before the write cannot be chosen.
void TFM_DHCP::ReloadStaticLists() {
  Busy = true;
  UpdateSelectionButtons();
  Bt_Add->setEnabled(false);
  LV_StaticPoolSet->clear();
  StaticTableRequest->Get();
  User_ListView->clear();
  // Numbering of User_ListView starts again from 1.
  StaticListRequest->RowNumber = 1;
  StaticListRequest->Get();
}

// ---- enabling rule ---------------------------------------------------------------------------------

void TFM_DHCP::EnableTab2(bool enabled) {
  for (QWidget *w : std::initializer_list<QWidget *>{User_ListView, LV_StaticPoolSet, Bt_Add, Bt_Set, Bt_Del, Bt_Rfrsh,
                                                     CB_Fuction2, StaticApply})
    w->setEnabled(enabled);
}

// The pool fields follow CB_Fuction1 at all times. While Loading, the tab 2 controls are left as
// EnableTab2(false) set them.
void TFM_DHCP::ApplyEnablingRule() {
  const bool pool = CB_Fuction1->currentIndex() == kEnabledItem;
  for (QWidget *w : std::initializer_list<QWidget *>{Ed_IPAF, Ed_PoolRan, Ed_SubMask, Ed_Gateway, Ed_Wins, Ed_DNS,
                                                     Ed_DomNa, Ed_Lease, CB_Status})
    w->setEnabled(pool);
  if (Loading) return;
  const bool statics = CB_Fuction2->currentIndex() == kEnabledItem;
  for (QWidget *w : std::initializer_list<QWidget *>{Bt_Rfrsh, User_ListView, LV_StaticPoolSet}) w->setEnabled(statics);
  // The null test covers a BuildRequests that threw before the list request was made.
  const bool listBusy = StaticListRequest && StaticListRequest->Busy;
  // Add needs the static function enabled, the table read and no read or walk running, because it
  // picks a free row from the table.
  Bt_Add->setEnabled(statics && StaticRead && !Busy && !listBusy);
  UpdateSelectionButtons();
}

// Set and Delete also need a selected entry in User_ListView.
void TFM_DHCP::UpdateSelectionButtons() {
  const bool on = CB_Fuction2->currentIndex() == kEnabledItem && !User_ListView->selectedItems().isEmpty() && !Busy &&
                  !Loading && StaticRead;
  Bt_Set->setEnabled(on);
  Bt_Del->setEnabled(on);
}

// Both combos show one switch; each mirrors the other with signals blocked, so neither handler
// runs twice.
void TFM_DHCP::CB_Fuction1Change() {
  {
    const QSignalBlocker block(CB_Fuction2);
    CB_Fuction2->setCurrentIndex(CB_Fuction1->currentIndex());
  }
  ApplyEnablingRule();
}

void TFM_DHCP::CB_Fuction2Change() {
  {
    const QSignalBlocker block(CB_Fuction1);
    CB_Fuction1->setCurrentIndex(CB_Fuction2->currentIndex());
  }
  ApplyEnablingRule();
}

void TFM_DHCP::User_ListViewSelectItem() { UpdateSelectionButtons(); }

// Entering tab 2 re-applies the rule, so its controls match the current combo item and flags.
void TFM_DHCP::PageControl1Change() {
  if (PageControl1->currentWidget() == TabSheet2) ApplyEnablingRule();
}

// ---- tab 1: the dynamic pool -----------------------------------------------------------------------

bool TFM_DHCP::InDynamicPool(const QString &address) const {
  bool number = false;
  const quint64 range = Ed_PoolRan->text().toULongLong(&number);
  if (!number) return false;
  const quint64 start = AddressNumber(Ed_IPAF->text()), a = AddressNumber(address);
  return a >= start && a < start + range;
}

// With the function disabled, only the switch is written and the pool fields are neither checked
// nor sent.
void TFM_DHCP::Bt_ApplyClick() {
  if (Loading || Busy || !PoolRead || !FunctionRead || !StaticRead) return;
  try {
    if (CB_Fuction1->currentIndex() != kEnabledItem) {
      StatusPanel1->setText(WriteFunction() ? kSettingSuccess : LastWriteError);
      return;
    }
    if (!CheckPool()) return;
    LastWriteError.clear();
    // The pool is written only when the function write succeeded, because && stops at the first
    // failure.
    const bool ok = WriteFunction() && DynamicPoolRequest->SetFromControls(false, true);
    StatusPanel1->setText(ok ? kSettingSuccess : LastWriteError);
  } catch (const VxException &e) {
    StatusPanel1->setText(e.Message);
  }
}

// The checks in the order the operator meets them; a range that is no number is reported by its
// own check rather than by the pool checks that need it.
TLeaseFieldRefusal CheckLeaseAddresses(QLineEdit *mask, QLineEdit *gateway, QLineEdit *wins, QLineEdit *dns) {
  if (!MainForm->IsValidSubnetMask(mask->text()) || mask->text() == kNoAddress)
    return {mask, QStringLiteral("Please input valid SubMask.")};
  if (!MainForm->IsValidIPAddress(gateway->text()) || gateway->text() == kNoAddress)
    return {gateway, QStringLiteral("Please input valid Gateway.")};
  // Name servers may be left unset.
  if (!MainForm->IsValidIPAddress(wins->text()) && wins->text() != kNoAddress)
    return {wins, QStringLiteral("Please input valid Wins.")};
  if (!MainForm->IsValidIPAddress(dns->text()) && dns->text() != kNoAddress)
    return {dns, QStringLiteral("Please input valid DNS.")};
  return {};
}

// Refuses the pool when the start is empty, when the pool would cover the device address in Ed_ext
// or any used static entry, when a number is empty or out of range, when the start is not a valid
// address, when a lease address is invalid, or when the start equals the main form's device
// address. Warn is told which edit to clear and focus.
bool TFM_DHCP::CheckPool() {
  if (Ed_IPAF->text().isEmpty()) {
    Warn(QStringLiteral("Please input valid IP address"), kWarning, Ed_IPAF, false, true);
    return false;
  }
  if (InDynamicPool(Ed_ext->text())) {
    Warn(QStringLiteral("Reject: The DHCP dynamic IP pool will cover system IP."), kWarning, nullptr, false, false);
    return false;
  }
  const int ipColumn = 1;  // User_ListView: number, IP, MAC, ...
  for (int i = 0; i < User_ListView->topLevelItemCount(); ++i) {
    if (InDynamicPool(User_ListView->topLevelItem(i)->text(ipColumn))) {
      Warn(QStringLiteral("Reject: The DHCP dynamic IP pool will cover Static IP."), kWarning, nullptr, false, false);
      return false;
    }
  }
  // Example: a range of 0 or of abc is refused with an Error title and the edit is cleared; an
  // empty range gets a warning with the edit kept.
  const struct {
    QLineEdit *edit;
    quint64 min, max;
    const char *text;
  } numbers[] = {{Ed_PoolRan, 1, 255, "Please input a number between 1 and 255."},
                 {Ed_Lease, 60, 31536000, "Please input a number between 60 and 31536000."}};
  for (const auto &n : numbers) {
    if (n.edit->text().isEmpty()) {
      Warn(QString::fromLatin1(n.text), kWarning, n.edit, false, true);
      return false;
    }
    bool number = false;
    const quint64 v = n.edit->text().toULongLong(&number);
    if (!number || v < n.min || v > n.max) {
      Warn(QString::fromLatin1(n.text), kError, n.edit, true, true);
      return false;
    }
  }
  if (!MainForm->IsValidIPAddress(Ed_IPAF->text())) {
    Warn(QStringLiteral("Please input valid IP address"), kWaring, Ed_IPAF, true, true);
    return false;
  }
  if (const TLeaseFieldRefusal r = CheckLeaseAddresses(Ed_SubMask, Ed_Gateway, Ed_Wins, Ed_DNS); r.Edit) {
    Warn(r.Text, kWaring, r.Edit, true, true);
    return false;
  }
  // Leading and trailing spaces are ignored when the start is compared with the device address.
  if (Ed_IPAF->text().trimmed() == MainForm->DeviceAddress().trimmed()) {
    Warn(QStringLiteral("Reject:DHCPS dynamic IP pool will cover system IP"), kWaring, Ed_IPAF, true, false);
    return false;
  }
  return true;
}

// LastWriteError is cleared first so that a failure shows only this write's error.
bool TFM_DHCP::WriteFunction() {
  LastWriteError.clear();
  return FunctionRequest->SetFromControls(false, true);
}

// ---- tab 2: static entries -------------------------------------------------------------------------

int TFM_DHCP::StaticColumn(const char *name) const {
  const int index = StaticTableRequest->IndexOf({name});
  int column = 0;
  const VxSNMPVarList &vars = StaticTableRequest->Request->Variables;
  for (int i = 0; i < vars.Count(); ++i)
    if (vars.IsColumnShown(i) && i < index) ++column;
  return column;
}

// Exact text match; the first matching row is returned.
QTreeWidgetItem *TFM_DHCP::StaticRowWithIP(const QString &ip) const {
  const int column = StaticColumn("IP");
  for (int i = 0; i < LV_StaticPoolSet->topLevelItemCount(); ++i)
    if (LV_StaticPoolSet->topLevelItem(i)->text(column) == ip) return LV_StaticPoolSet->topLevelItem(i);
  return nullptr;
}

// A typed character matches the table's when equal, or when it is the table's capital in lower case.
QTreeWidgetItem *TFM_DHCP::StaticRowWithMac(const QString &mac) const {
  const int column = StaticColumn("MAC");
  for (int i = 0; i < LV_StaticPoolSet->topLevelItemCount(); ++i) {
    const QString held = LV_StaticPoolSet->topLevelItem(i)->text(column);
    // The typed text is compared as a prefix, so 00aa matches a held 00AABBCCDDEE ('a' is 97, 'A'
    // is 65 + 32); an empty text matches the first row.
    bool same = held.size() >= mac.size();
    for (int k = 0; same && k < mac.size(); ++k) same = mac[k] == held[k] || mac[k].unicode() == held[k].unicode() + 32;
    if (same) return LV_StaticPoolSet->topLevelItem(i);
  }
  return nullptr;
}

// Selecting a row copies it into the dialog, also when it was the current row already.
void TFM_DHCP::SelectStaticRow(QTreeWidgetItem *row) {
  // Clearing first forces a change of current row, so the bound dialog controls are filled again.
  LV_StaticPoolSet->setCurrentItem(nullptr);
  LV_StaticPoolSet->setCurrentItem(row);
}

// The old IP field is enabled only for an add; exec is modal and returns when the dialog closes.
void TFM_DHCP::ShowStaticDialog(const QString &title, bool adding) {
  StaticIP->setWindowTitle(title);
  StaticIP->Ed_OldIP->setEnabled(adding);
  StaticIP->Ed_AsgIP->setReadOnly(false);
  StaticIP->Ed_AsgMac->setReadOnly(false);
  StaticIP->exec();
}

void TFM_DHCP::Bt_AddClick() {
  if (Loading || Busy || !StaticRead || StaticTableRequest->Busy) return;
  // A free slot is the first table row whose IP is kNoAddress; when there is none, the pool is
  // full.
  QTreeWidgetItem *free = StaticRowWithIP(kNoAddress);
  if (!free) {
    VxMessageBox::Show(this, QStringLiteral("Reject: The static pool is full."), kWarning, QMessageBox::Warning,
                       QMessageBox::Ok);
    return;
  }
  SelectStaticRow(free);
  ShowStaticDialog(QStringLiteral("Static IP Pool Adding"), true);
}

// The full table's row of the entry selected in User_ListView, selected in turn; none while the
// lists are being read.
QTreeWidgetItem *TFM_DHCP::SelectUserEntry() {
  const QList<QTreeWidgetItem *> selected = User_ListView->selectedItems();
  if (selected.isEmpty() || Busy || StaticTableRequest->Busy) return nullptr;
  QTreeWidgetItem *row = StaticRowWithIP(selected[0]->text(StaticColumn("IP")));
  if (row) SelectStaticRow(row);
  return row;
}

void TFM_DHCP::Bt_SetClick() {
  if (!SelectUserEntry()) return;
  // The entry's current IP and MAC are copied into the dialog's old-value fields before it opens,
  // so they still hold the entry's values while the new ones are edited.
  StaticIP->Ed_OldIP->setText(StaticIP->Ed_AsgIP->text());
  StaticIP->ED_OldMAC->setText(StaticIP->Ed_AsgMac->text());
  ShowStaticDialog(QStringLiteral("Static IP Pool Setting"), false);
}

void TFM_DHCP::Bt_DelClick() {
  QTreeWidgetItem *row = SelectUserEntry();
  if (!row) return;
  // The entry is identified to the device by its MAC, taken from the selected row of the full
  // table.
  staticDeletePoolMAC->setText(row->text(StaticColumn("MAC")));
  bool ok = false;
  LastWriteError.clear();
  try {
    ok = DeleteRequest->SetFromControls(false, true);  // the lists are read again whatever the answer
  } catch (const VxException &e) {
    LastWriteError = e.Message;
  }
  // "Set OK!" only for a delete the device accepted.
  DeleteError = ok ? QString() : LastWriteError;
  StatusPanel1->setText(ok ? kSetOK : LastWriteError);
  StatusPanel2->setText(ok ? kSetOK : LastWriteError);
  Loading = false;
  ApplyEnablingRule();
}

// Shows a failed dialog write if one was recorded, otherwise "Get OK!" once the table has been
// read.
void TFM_DHCP::StaticEntryDone() {
  Loading = false;
  if (!StaticWriteError.isEmpty())
    StatusPanel2->setText(StaticWriteError);
  else if (StaticRead)
    StatusPanel2->setText(kGetOK);
  ApplyEnablingRule();
}

// Writes only the function switch; static entries are written through the dialog.
void TFM_DHCP::StaticApplyClick() {
  if (!FunctionRead || Busy) return;
  try {
    StatusPanel2->setText(WriteFunction() ? kSettingSuccess : LastWriteError);
  } catch (const VxException &e) {
    StatusPanel2->setText(e.Message);
  }
}

void TFM_DHCP::Bt_RfrshClick() {
  // The null tests cover a BuildRequests that threw before these requests were made.
  if (Busy || !FunctionRequest || !StaticListRequest) return;
  EnableTab2(false);
  Loading = true;
  try {
    FunctionRead = FunctionRequest->Get();
    ReloadStaticLists();
  } catch (const VxException &e) {
    // After a throw the flags are cleared so that the page can close; tab 2 stays disabled.
    Loading = Busy = false;
    StatusPanel2->setText(e.Message);
  }
}

// ---- tab 3: leases ---------------------------------------------------------------------------------

void TFM_DHCP::Bt_RefreshDynamicPoolClick() {
  // A walk already running is not started again by repeated clicks.
  if (DynamicLeaseRequest && !DynamicLeaseRequest->Busy) DynamicLeaseRequest->Get();
}

void TFM_DHCP::Bt_RefreshStaticPoolClick() {
  if (StaticLeaseRequest && !StaticLeaseRequest->Busy) StaticLeaseRequest->Get();
}

// ---- closing ---------------------------------------------------------------------------------------

void TFM_DHCP::Bt_CancelClick() { reject(); }

bool TFM_DHCP::FormCloseQuery() {
  // Reads of the tables are ended for the close: a table that never ends must not hold the window.
  if (Busy || Loading) {
    const bool pageIdle = VxSNMPRequest2Controls::StopWalks(this);
    // The flags are cleared only when both the page's walks and the dialog's walks report idle.
    const bool dialogIdle = VxSNMPRequest2Controls::StopWalks(StaticIP);  // its request reads the pool
    if (pageIdle && dialogIdle) Loading = Busy = false;
  }
  if (Busy) return false;
  // While Loading remains set, the close is refused only when the main form's status text is
  // exactly "Ready. ".
  return !(Loading && MainFormStatusText() == QLatin1String("Ready. "));
}

void TFM_DHCP::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Cancel and Escape pass the same test as closing the window; a refused reject does nothing.
void TFM_DHCP::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

// The icon is always a warning whatever the title. With an edit, empty clears it, as for
// out-of-range numbers, and focus moves the cursor to it.
void TFM_DHCP::Warn(const QString &text, const QString &title, QLineEdit *edit, bool empty, bool focus) {
  VxMessageBox::Show(this, text, title, QMessageBox::Warning, QMessageBox::Ok);
  if (!edit) return;
  if (empty) edit->clear();
  if (focus) edit->setFocus();
}
