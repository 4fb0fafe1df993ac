/*
 * Edits the device's administrator settings through thirteen SNMP requests, each bound to visible
 * controls or to hidden ones that hold raw device values. After construction, FormCreate must run
 * to build and read the requests. Their read results set flags (AccountRead, LimitSupported,
 * IPRangesSupported, LbsRead and others), which decide what is shown, what is enabled, what Apply
 * validates and which requests WriteAll sends. Address ranges go through two requests over one
 * table: IPRangeRequest holds every row in the hidden ListView_IpRange, and IPRangeListRequest
 * fills ListView_User. Add and Delete each write one row, and the AfterSet hook then rereads both
 * lists.
 */
#include "Admin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTreeWidget>
#include <optional>

#include "PageTablesAdmin.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxRadioGroup.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/AddressNumber.h"
#include "shared/MainFormServices.h"
#include "shared/New_req2Edit.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"
#include "shared/RequestOutcome.h"

namespace {

const QString kSettingError = QStringLiteral("Setting Error!");
// Limit on the ranges listed in ListView_User; Add refuses a fifth even before it looks for a free
// device row.
constexpr int kMaxRanges = 4;
constexpr int kWds = 2;  // item of CB_ApMode: "WDS"

// Controls enabled together; a group that is hidden goes with its captions.
void SetEnabled(std::initializer_list<QWidget *> widgets, bool enabled) {
  for (QWidget *w : widgets) w->setEnabled(enabled);
}
void SetShown(std::initializer_list<QWidget *> widgets, bool shown) {
  for (QWidget *w : widgets) w->setVisible(shown);
}

}  // namespace

// Only widgets are built here; FormCreate builds the requests. The object names given here are the
// same strings that BindTable later uses to name its controls, so the two must stay in step.
TFM_Admin::TFM_Admin(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Admin"));
  setWindowTitle(QStringLiteral("Tools \\ Administrator Settings"));
  Make(LB_AdminSet, this, "LB_AdminSet", "Administrator Settings ");

  Make(GroupBox1, this, "GroupBox1", " Login");
  VxGrid login(GroupBox1);
  login.Row({login.New(Label1, "Label1", "User Name"), login.New(Ed_Usr, "Ed_Usr")});
  login.Row({login.New(Label2, "Label2", "Old Password"), login.New(Ed_OPwd, "Ed_OPwd")});
  login.Row({login.New(Label3, "Label3", "New Password"), login.New(Ed_NPwd, "Ed_NPwd")});
  login.Row({login.New(Label4, "Label4", "Confirm New Password"), login.New(Ed_CNP, "Ed_CNP")});
  for (QLineEdit *e : {Ed_OPwd, Ed_NPwd, Ed_CNP}) e->setEchoMode(QLineEdit::Password);

  Make(GroupBox2, this, "GroupBox2", " Limit Administrator");
  VxGrid limit(GroupBox2);
  limit.Row({limit.New(Label15, "Label15", "Limit Administrator IP "),
             limit.New(CkBx_ManagerState, "CkBx_ManagerState"), limit.New(Label14, "Label14", "Enable")});
  limit.Row({limit.New(Label5, "Label5", "Limit Administrator IP 1"), {limit.New(Ed_IP1, "Ed_IP1"), 2}});
  limit.Row({limit.New(Label6, "Label6", "Limit Administrator IP 2"), {limit.New(Ed_IP2, "Ed_IP2"), 2}});
  limit.Row({limit.New(La_iprange, "La_iprange", "IP Range")});
  limit.Row({limit.New(La_from, "La_from", "From:"),
             {limit.New(Ed_FromIP, "Ed_FromIP"), 2},
             limit.New(La_to, "La_to", "To:"),
             limit.New(Ed_ToIP, "Ed_ToIP"),
             limit.New(Btn_Add, "Btn_Add", "Add"),
             limit.New(Btn_Del, "Btn_Del", "Delete")});
  limit.Row({{limit.New(ListView_User, "ListView_User"), 7}});
  limit.Row({limit.New(Label10, "Label10", "Limit Administrator VID"),
             limit.New(CB_LimitVID, "CB_LimitVID"),
             limit.New(Label11, "Label11", "Enable"),
             {limit.New(Ed_Vid, "Ed_Vid", "0"), 2}});
  limit.Row({limit.New(Label12, "Label12", "Administrate AP With WLAN"), limit.New(CB_AdminWlan, "CB_AdminWlan"),
             limit.New(Label13, "Label13", "Enable")});
  ListView_User->setMinimumHeight(90);

  Make(GroupBox3, this, "GroupBox3", "Console");
  VxGrid console(GroupBox3);
  console.Row({console.New(Label7, "Label7", "Console Protocol"), console.New(RB_None, "RB_None", "None "),
               console.New(RB_Telnet, "RB_Telnet", "Telnet"), console.New(RB_SHH, "RB_SHH", "SSH")});
  console.Row({console.New(Label8, "Label8", "Timeout"), {console.New(CB_Timeout, "CB_Timeout"), 2}});

  Make(GroupBox4, this, "GroupBox4", "SNMP");
  VxGrid snmp(GroupBox4);
  snmp.Row({snmp.New(Label9, "Label9", "Trap Server IP"), snmp.New(Ed_TrapServIP, "Ed_TrapServIP")});
  snmp.Row({{snmp.New(CkBx_LBS, "CkBx_LBS", "User status notification ( for LBS)"), 2}});

  Make(RG_PingSet, this, "RG_PingSet", "Ping Control Setting");
  RG_PingSet->SetColumns(2);
  Make(OK, this, "OK", "Apply");
  Make(Cancel, this, "Cancel", "Cancel");
  StatusBar = NewPageStatusBar(this, "StatusBar");
  // These hidden controls carry device values: the read password, every range row, the selected
  // row's index and addresses, the VLAN and AP mode states that CheckVlan consults, the console
  // protocol switches, the firmware text, and the fixed mask used by the subnet checks.
  Hide({Make(Ed_Pwd, this, "Ed_Pwd"), Make(ListView_IpRange, this, "ListView_IpRange"),
        Make(LA_Index, this, "LA_Index"), Make(Ed_From, this, "Ed_From"), Make(Ed_To, this, "Ed_To"),
        Make(CB_VLanState, this, "CB_VLanState"), Make(CB_VLanState_g, this, "CB_VLanState_g"),
        Make(CB_ApMode, this, "CB_ApMode"), Make(CB_ApMode_g, this, "CB_ApMode_g"), Make(CB_Telnet, this, "CB_Telnet"),
        Make(CB_SHH, this, "CB_SHH"), Make(Ed_FireWare, this, "Ed_FireWare"),
        Make(NetMask, this, "NetMask", "255.255.255.0")});
  PageColumn(this,
             {LB_AdminSet, GroupBox1, GroupBox2, GroupBox3, GroupBox4, RG_PingSet, ButtonRow({OK, Cancel}), StatusBar});

  connect(OK, &QPushButton::clicked, this, &TFM_Admin::OKClick);
  connect(Cancel, &QPushButton::clicked, this, &TFM_Admin::CancelClick);
  connect(Btn_Add, &QPushButton::clicked, this, &TFM_Admin::Btn_AddClick);
  connect(Btn_Del, &QPushButton::clicked, this, &TFM_Admin::Btn_DelClick);
  // Reacts to selection changes, including those made by keyboard.
  connect(ListView_User, &QTreeWidget::itemSelectionChanged, this, &TFM_Admin::ListView_UserClick);
  connect(CkBx_ManagerState, &QCheckBox::clicked, this, &TFM_Admin::CkBx_ManagerStateClick);
  connect(CB_LimitVID, &QCheckBox::clicked, this, &TFM_Admin::CB_LimitVIDClick);
  connect(CkBx_LBS, &QCheckBox::clicked, this, &TFM_Admin::CkBx_LBSClick);
  // All three radio buttons share one handler, which reads whichever button is checked.
  for (QRadioButton *rb : {RB_None, RB_Telnet, RB_SHH})
    connect(rb, &QRadioButton::clicked, this, &TFM_Admin::RB_NoneClick);
}

TFM_Admin::~TFM_Admin() {
  // Requests first, so that no completion meets the controls half destroyed.
  PingRequest.reset();
  LbsRequest.reset();
  LimitRequest.reset();
  IPRangeListRequest.reset();
  IPRangeRequest.reset();
  ManagerVlanRequest.reset();
  VlanStateRequest.reset();
  WlanAdminRequest.reset();
  AccountRequest.reset();
  AdminIPRequest.reset();
  ConsoleRequest.reset();
  VersionRequest.reset();
  ApModeRequest.reset();
}

// ---- creation -------------------------------------------------------------------------------------

void TFM_Admin::FormCreate() {
  // The login waits for the account's read: what was not read is never written back.
  GroupBox1->setEnabled(false);
  // The range controls stay hidden until RangeGetDone finds rows.
  ShowRangeControls(false);
  try {
    // A throw stops the building at the failing request, so the later ones stay null, and OK is
    // disabled. The rest of the setup below still runs.
    BuildRequests();
  } catch (const VxException &e) {
    OK->setEnabled(false);
    SetStatus(e.Message);
  }
  // These lengths match the limits that CheckAccount enforces: 64 characters for the user name and
  // 12 for a password.
  Ed_Usr->setMaxLength(64);
  for (QLineEdit *e : {Ed_OPwd, Ed_NPwd, Ed_CNP}) e->setMaxLength(12);
  for (QLineEdit *e : {Ed_IP1, Ed_IP2, Ed_TrapServIP}) e->setMaxLength(15);
  // The blocking console read has filled the hidden switches by now. A non-zero index means the
  // protocol is on; Telnet wins if both are on, and Timeout is editable only while one of them is
  // on.
  if (CB_Telnet->currentIndex() != 0) {
    RB_Telnet->setChecked(true);
    CB_Timeout->setEnabled(true);
  } else if (CB_SHH->currentIndex() != 0) {
    RB_SHH->setChecked(true);
    CB_Timeout->setEnabled(true);
  } else {
    RB_None->setChecked(true);
    CB_Timeout->setEnabled(false);
  }
  // The console group stays usable only when its read succeeded.
  GroupBox3->setEnabled(ConsoleRead);
  // Sets the VLAN ID field's enablement from the checkbox state that was read.
  CB_LimitVIDClick();
}

void TFM_Admin::BuildRequests() {
  // A timeout of 0 keeps the request's own timeout. A blocking request completes its Get before
  // returning, so its controls are filled when the next line runs.
  auto request = [this](const VxSNMPVarDefStatic *table, uint8_t type, bool blocking, int32_t timeout,
                        std::initializer_list<VxBindingRow> bindings) {
    auto r = VxSNMPRequest2Edits::Over(this, table, type);
    r->Asynchronous = !blocking;
    if (timeout) r->Request->Timeout = timeout;
    r->BindTable(bindings);
    return r;
  };
  // Read synchronously into hidden combos for CheckVlan only. It is never part of WriteAll.
  ApModeRequest = VxSNMPRequest2Edits::Over(this, tblAdminApMode, MVT_SV);
  ApModeRequest->Asynchronous = false;
  ApModeRequest->Var({"bopMode", "1"}).Access = readwrite;
  ApModeRequest->Var({"bopMode", "2"}).Access = readwrite;
  ApModeRequest->BindTable({{0, "bopMode", "1", "CB_ApMode", nullptr}, {1, "bopMode", "2", "CB_ApMode_g", nullptr}});
  ApModeRequest->Get();

  // Blocking on purpose: Ed_FireWare must hold the firmware text before the LBS decision further
  // down.
  VersionRequest = request(tblAdminVersion, SVT_SV, true, 0, {{0, "hFirmVersion", nullptr, "Ed_FireWare", "%s"}});
  VersionRequest->Get();

  ConsoleRequest = request(tblAdminConsole, SVT_SV, true, 0,
                           {{0, "telnet", nullptr, "CB_Telnet", nullptr},
                            {1, "timeout", nullptr, "CB_Timeout", nullptr},
                            {2, "ssh", nullptr, "CB_SHH", nullptr}});
  ConsoleRead = GetSupported(*ConsoleRequest);

  AdminIPRequest =
      request(tblAdminIP, MVT_SV, true, 0, {{0, "adminIP", "1", "Ed_IP1", "%s"}, {1, "adminIP", "2", "Ed_IP2", "%s"}});
  AdminIPSupported = GetSupported(*AdminIPRequest);
  SetShown({Label5, Label6, Ed_IP1, Ed_IP2}, AdminIPSupported);

  // Asynchronous: the result arrives later in AccountGetDone, and until then the login group stays
  // disabled.
  AccountRequest = request(tblAdminAccount, SVT_SV, false, 0,
                           {{0, "admUserName", nullptr, "Ed_Usr", "%s"}, {1, "admPassword", nullptr, "Ed_Pwd", "%s"}});
  AccountRequest->AttachStatusBar(StatusBar);
  AccountRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { AccountGetDone(r); };
  AccountRequest->Get();

  WlanAdminRequest =
      request(tblAdminWlan, SVT_SV, true, 1000, {{0, "ctlAdminApWithWlan", nullptr, "CB_AdminWlan", nullptr}});
  WlanAdminSupported = GetSupported(*WlanAdminRequest);
  SetShown({CB_AdminWlan, Label12, Label13}, WlanAdminSupported);

  // Asynchronous and without a handler; CheckVlan uses whatever states it has filled in by the
  // time Apply runs.
  VlanStateRequest =
      request(tblAdminVlanState, MVT_SV, false, 0,
              {{0, "adVlanState", "1", "CB_VLanState", nullptr}, {1, "adVlanState", "2", "CB_VLanState_g", nullptr}});
  VlanStateRequest->Get();

  ManagerVlanRequest = request(tblAdminManagerVlan, SVT_SV, true, 1000,
                               {{0, "admManagerVLANIDStatus", nullptr, "CB_LimitVID", nullptr},
                                {1, "admManagerVLANID", nullptr, "Ed_Vid", "%u"}});
  ManagerVlanSupported = GetSupported(*ManagerVlanRequest);
  SetShown({CB_LimitVID, Label10, Label11, Ed_Vid}, ManagerVlanSupported);

  // Walks every row of the range table into the hidden list. After each write, AfterSet rereads
  // both lists, so free and used rows follow the device.
  IPRangeRequest = VxSNMPRequest2Edits::Over(this, tblAdminIPRange, MVT_UMV, 1);
  IPRangeRequest->Request->Timeout = 1000;
  IPRangeRequest->BindListView(ListView_IpRange, false);
  IPRangeRequest->BindTable({{0, "ID", nullptr, "LA_Index", nullptr},
                             {1, "From", nullptr, "Ed_From", "%s"},
                             {2, "To", nullptr, "Ed_To", "%s"}});
  IPRangeRequest->AttachStatusBar(StatusBar);
  IPRangeRequest->AfterSet = [this] { ReloadRanges(); };
  IPRangeRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { RangeGetDone(r); };
  IPRangeRequest->Get();

  // A second walk of the same table for the list the operator sees, filtered on the From column
  // against kNoAddress, the text a free row holds.
  IPRangeListRequest = std::make_unique<New_req2Edit>(this);
  IPRangeListRequest->Request->Variables = VxSNMPVarList(tblAdminIPRange, MVT_UMV, 1);
  IPRangeListRequest->Request->Timeout = 10000;
  IPRangeListRequest->BindListView(ListView_User, false);
  IPRangeListRequest->FilterIndex = IPRangeListRequest->IndexOf({"From"});
  IPRangeListRequest->FilterText = kNoAddress;
  IPRangeListRequest->Get();

  // Asynchronous; LimitGetDone decides whether the limit checkbox is shown.
  LimitRequest =
      request(tblAdminLimit, SVT_SV, false, 0, {{0, "limitAdminIPStatus", nullptr, "CkBx_ManagerState", nullptr}});
  LimitRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { LimitGetDone(r); };
  LimitRequest->Get();

  const QString version = Ed_FireWare->text();
  // LBS is offered only when the main form exists and reports support as "1", and only when the
  // firmware text contains none of the three listed version strings.
  LbsOffered = MainForm && MainForm->LbsSupport() == QLatin1String("1") && !version.contains(QLatin1String("v3.10")) &&
               !version.contains(QLatin1String("v3.20")) && !version.contains(QLatin1String("v3.21"));
  if (LbsOffered) {
    LbsRequest = request(tblAdminLbs, SVT_SV, false, 0,
                         {{0, "lbsTrapServerIP", nullptr, "Ed_TrapServIP", "%s"},
                          {1, "lbsUserStaNotify", nullptr, "CkBx_LBS", nullptr}});
    LbsRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) {
      // The LBS group is usable only after a successful read in which every variable was present.
      LbsRead = r.Code == 0 && AllPresent(*LbsRequest);
      GroupBox4->setEnabled(LbsRead);
      CkBx_LBSClick();
    };
    // Disabled until the asynchronous read answers.
    GroupBox4->setEnabled(false);
    LbsRequest->Get();
  }
  GroupBox4->setVisible(LbsOffered);

  PingRequest = request(tblAdminPing, SVT_SV, true, 0, {{0, "ctlPingcontrol", nullptr, "RG_PingSet", nullptr}});
  PingSupported = GetSupported(*PingRequest);
  RG_PingSet->setVisible(PingSupported);
}

void TFM_Admin::AccountGetDone(const VxSNMPError &result) {
  // A failed read clears all five fields, including the hidden password, and leaves the group
  // disabled. CheckAccount and WriteAll then skip the account entirely.
  AccountRead = result.Code == 0;
  GroupBox1->setEnabled(AccountRead);
  if (!AccountRead) {
    for (QLineEdit *e : {Ed_Usr, Ed_Pwd, Ed_OPwd, Ed_NPwd, Ed_CNP}) e->clear();
    SetStatus(result.Message);
    return;
  }
  // The current password stands in all three fields: Apply without touching them keeps it.
  DevicePassword = Ed_Pwd->text();
  // DevicePassword is what CheckAccount compares the Old Password field against.
  for (QLineEdit *e : {Ed_OPwd, Ed_NPwd, Ed_CNP}) e->setText(DevicePassword);
}

// A firmware without address ranges has no rows to walk: the read ends at once, empty.
void TFM_Admin::RangeGetDone(const VxSNMPError &result) {
  IPRangesSupported = result.Code == 0 && IPRangeRequest->RowCount > 0;
  ShowRangeControls(IPRangesSupported);
  // The range read and the limit read finish in either order. Both re-apply the limit rules, so
  // whichever ends second applies them with both flags known.
  if (LimitSupported) CkBx_ManagerStateClick();
}

void TFM_Admin::ShowRangeControls(bool shown) {
  SetShown({La_iprange, La_from, La_to, Ed_FromIP, Ed_ToIP, Btn_Add, Btn_Del, ListView_User}, shown);
}

void TFM_Admin::LimitGetDone(const VxSNMPError &result) {
  LimitSupported = result.Code == 0 && AllPresent(*LimitRequest);
  SetShown({Label15, CkBx_ManagerState, Label14}, LimitSupported);
  // Clears the kNoAddress placeholders that the read may have put into the two fixed IP fields.
  ResetIPFields();
  CkBx_ManagerStateClick();
}

// ---- rules ----------------------------------------------------------------------------------------

void TFM_Admin::CkBx_ManagerStateClick() {
  // With the limit on and ranges present, only range entry is enabled; without ranges, only the
  // two fixed IP fields are. WriteAdminIPs is set only in the second case, and only when those
  // fields exist.
  const bool on = LimitSupported && CkBx_ManagerState->isChecked();
  SetEnabled({Ed_FromIP, Ed_ToIP, Btn_Add}, on && IPRangesSupported);
  SetEnabled({Ed_IP1, Ed_IP2}, on && !IPRangesSupported);
  WriteAdminIPs = on && !IPRangesSupported && AdminIPSupported;
}

void TFM_Admin::CB_LimitVIDClick() { Ed_Vid->setEnabled(CB_LimitVID->isChecked()); }

void TFM_Admin::CkBx_LBSClick() { Ed_TrapServIP->setEnabled(CkBx_LBS->isChecked()); }

// Sets the hidden switches to 1 for the checked protocol and 0 otherwise. Example: with SSH
// checked, CB_Telnet goes to 0 and CB_SHH to 1.
void TFM_Admin::RB_NoneClick() {
  const bool telnet = RB_Telnet->isChecked(), ssh = RB_SHH->isChecked();
  CB_Telnet->setCurrentIndex(telnet ? 1 : 0);
  CB_SHH->setCurrentIndex(ssh ? 1 : 0);
  CB_Timeout->setEnabled(telnet || ssh);
}

// Also disables Delete, which is enabled again by the next selection change.
void TFM_Admin::ResetIPFields() {
  for (QLineEdit *e : {Ed_IP1, Ed_IP2})
    if (e->text() == kNoAddress) e->clear();
  Ed_FromIP->clear();
  Ed_ToIP->clear();
  Btn_Del->setEnabled(false);
}

void TFM_Admin::ListView_UserClick() {
  if (ListView_User->selectedItems().isEmpty()) {
    Btn_Del->setEnabled(false);
    return;
  }
  Btn_Del->setEnabled(true);
  // Re-applies the limit rules, because the selection may change while they are out of date.
  CkBx_ManagerStateClick();
}

// ---- address ranges -------------------------------------------------------------------------------

void TFM_Admin::ReloadRanges() {
  // Nothing happens before BuildRequests has reached the list request.
  if (!IPRangeListRequest) return;
  ListView_IpRange->clear();
  ListView_User->clear();
  IPRangeListRequest->RowNumber = 1;
  IPRangeRequest->Get();
  IPRangeListRequest->Get();
}

// Selecting the row copies it into the hidden edits (also when it was the current row already);
// the new addresses replace its own. Nothing when the write could not start: the status says why.
std::optional<bool> TFM_Admin::WriteRange(QTreeWidgetItem *row, const QString &from, const QString &to) {
  ListView_IpRange->setCurrentItem(nullptr);
  ListView_IpRange->setCurrentItem(row);
  Ed_From->setText(from);
  Ed_To->setText(to);
  try {
    // Write runs synchronously and returns whether the device accepted the row. A throw becomes
    // nullopt once the status shows its message.
    return Write(*IPRangeRequest);
  } catch (const VxException &e) {
    SetStatus(e.Message);
    return std::nullopt;
  }
}

void TFM_Admin::Btn_AddClick() {
  // No row is written while any request is still in flight.
  if (!IPRangesSupported || AnyBusy()) return;
  // ListView_User holds only used ranges: with 4 of them, Add is refused and the entry fields are
  // emptied.
  if (ListView_User->topLevelItemCount() >= kMaxRanges) {
    VxMessageBox::Show(this, QStringLiteral("Maximum number of IP Range List is 4!"), kWaring, QMessageBox::Warning,
                       QMessageBox::Ok);
    Ed_FromIP->clear();
    Ed_ToIP->clear();
    return;
  }
  for (QLineEdit *e : {Ed_FromIP, Ed_ToIP}) {
    if (!MainForm->IsValidIPAddress(e->text())) {
      Warn(QStringLiteral("Please input valid IP address"), kWaring, e, true, true);
      return;
    }
  }
  // The addresses are compared as numbers. Example: if From converts to 10 and To to 5, then from
  // > to and the range is refused.
  const quint32 from = AddressNumber(Ed_FromIP->text()), to = AddressNumber(Ed_ToIP->text());
  if (from > to) {
    Warn(QStringLiteral("The IP range is not right,Please check..."), kWarning, Ed_FromIP, false, true);
    return;
  }
  const quint32 mask = AddressNumber(NetMask->text());
  // Both ends must share the network part under the fixed mask in NetMask. Otherwise both fields
  // are cleared.
  if ((from & mask) != (to & mask)) {
    Warn(QStringLiteral("The Two IP address is not in the same subnet,Please check..."), kWarning, Ed_FromIP, false,
         true);
    Ed_FromIP->clear();
    Ed_ToIP->clear();
    return;
  }
  // Every row is looked at for the same range before a free one is taken: a freed row may come
  // before the one that holds it.
  const int fromColumn = 1, toColumn = 2;
  QTreeWidgetItem *free = nullptr;
  for (int i = 0; i < ListView_IpRange->topLevelItemCount(); ++i) {
    QTreeWidgetItem *row = ListView_IpRange->topLevelItem(i);
    const QString rowFrom = row->text(fromColumn), rowTo = row->text(toColumn);
    // The comparison is numeric, so the same address written differently still counts as a
    // duplicate.
    if (AddressNumber(rowFrom) == from && AddressNumber(rowTo) == to) {
      VxMessageBox::Show(this, QStringLiteral("The same IP range has been added"), kWarning, QMessageBox::Warning,
                         QMessageBox::Ok);
      return;
    }
    if (!free && rowFrom == kNoAddress && rowTo == kNoAddress) free = row;
  }
  if (!free) {  // the device has no free row left
    VxMessageBox::Show(this, QStringLiteral("Maximum number of IP Range List is 4!"), kWaring, QMessageBox::Warning,
                       QMessageBox::Ok);
    return;
  }
  // The hidden edits keep the new addresses after the write, and WriteAll sends them again on
  // Apply.
  const std::optional<bool> ok = WriteRange(free, Ed_FromIP->text(), Ed_ToIP->text());
  if (!ok) return;
  if (*ok) {
    Ed_FromIP->clear();
    Ed_ToIP->clear();
  }
  // A refused row keeps the typed addresses, so the operator can retry.
  SetStatus(*ok ? QStringLiteral("Set OK!") : kSettingError);
}

void TFM_Admin::Btn_DelClick() {
  const QList<QTreeWidgetItem *> selected = ListView_User->selectedItems();
  if (selected.isEmpty() || AnyBusy()) return;
  // Only the first selected range is deleted. It is found in the hidden list by exact From and To
  // text.
  const QString from = selected[0]->text(1), to = selected[0]->text(2);
  QTreeWidgetItem *row = nullptr;
  for (int i = 0; i < ListView_IpRange->topLevelItemCount() && !row; ++i) {
    QTreeWidgetItem *r = ListView_IpRange->topLevelItem(i);
    if (r->text(1) == from && r->text(2) == to) row = r;
  }
  if (!row) return;
  // Writing kNoAddress into both ends frees the row on the device.
  const std::optional<bool> ok = WriteRange(row, kNoAddress, kNoAddress);
  if (!ok) return;
  SetStatus(*ok ? QStringLiteral("Delete OK!") : QStringLiteral("Delete Error!"));
  // Clearing the hidden edits makes rangeHeld false, so Apply does not write the freed row back.
  Ed_From->clear();
  Ed_To->clear();
}

// ---- apply ----------------------------------------------------------------------------------------

void TFM_Admin::OKClick() {
  // Apply needs the first and the last request that BuildRequests creates.
  if (!ApModeRequest || !PingRequest || AnyBusy()) return;
  try {
    const bool limitOn = LimitSupported && CkBx_ManagerState->isChecked();
    // Turning the limit on with an empty range list would shut out every address. The limit is
    // switched off instead, only that request is written, and Apply stops there.
    if (limitOn && IPRangesSupported && ListView_User->topLevelItemCount() == 0) {
      VxMessageBox::Show(this,
                         QStringLiteral("The IP Range List is empty.\nThe Limit Administrator IP function will be "
                                        "disabled!!"),
                         kWarning, QMessageBox::Warning, QMessageBox::Ok);
      CkBx_ManagerState->setChecked(false);
      CkBx_ManagerStateClick();
      SetStatus(Write(*LimitRequest) ? QStringLiteral("Set OK!") : kSettingError);
      return;
    }
    // The fixed addresses are checked only when they are the ones the limit uses.
    if (limitOn && !IPRangesSupported && !CheckAdminIPs()) return;
    if (!CheckVlan() || !CheckAccount() || !CheckLbs()) return;
    // The hidden password field is the one AccountRequest writes, so the new password goes out
    // through it.
    if (AccountRead) Ed_Pwd->setText(Ed_NPwd->text());
    PrepareConsole();
    const quint32 mask = AddressNumber(NetMask->text());
    // Range text that Add would refuse for its subnet is dropped from the entry fields.
    if ((AddressNumber(Ed_FromIP->text()) & mask) != (AddressNumber(Ed_ToIP->text()) & mask)) {
      Ed_FromIP->clear();
      Ed_ToIP->clear();
    }
    if (WriteAll()) {
      SetStatus(QStringLiteral("Setting Success!"));
      ResetIPFields();
    } else {
      SetStatus(kSettingError);
    }
  } catch (const VxException &e) {
    // A throw from any write ends Apply here; writes already accepted stay on the device.
    SetStatus(e.Message);
  }
}

bool TFM_Admin::CheckAdminIPs() {
  // Example: with IP1 valid and IP2 empty, IP2 becomes kNoAddress and is written as no address.
  if (!AdminIPSupported) return true;
  if (Ed_IP1->text().isEmpty() && Ed_IP2->text().isEmpty()) {
    Warn(QStringLiteral("You at least must input one IP address!"), kWarning, Ed_IP1, false, true);
    return false;
  }
  for (QLineEdit *e : {Ed_IP1, Ed_IP2}) {
    if (!e->text().isEmpty() && !MainForm->IsValidIPAddress(e->text())) {
      Warn(QStringLiteral("Invalid IP address!"), kWarning, e, false, true);
      // This also removes a placeholder that the loop put into an earlier empty field.
      ResetIPFields();
      return false;
    }
    if (e->text().isEmpty()) e->setText(kNoAddress);
  }
  return true;
}

bool TFM_Admin::CheckVlan() {
  if (!ManagerVlanSupported || !CB_LimitVID->isChecked()) return true;
  bool number = false;
  const uint vid = Ed_Vid->text().toUInt(&number);
  // Valid VLAN IDs run from 1 to 4094. A non-number, or the default "0", is refused and the field
  // is emptied.
  if (!number || vid < 1 || vid > 4094) {
    Warn(QStringLiteral("The VLAN ID is invalid. The range of VLAN ID is 1 to 4094."), QStringLiteral("Error"), Ed_Vid,
         true, false);
    return false;
  }
  QString refusal;
  // Index 2 is WDS: the limit is refused only when both radios are in WDS mode, or when both VLAN
  // states are at index 0.
  if (CB_ApMode->currentIndex() == kWds && CB_ApMode_g->currentIndex() == kWds)
    refusal = QStringLiteral("Please set ap mode to Access Point or WDS with AP!");
  else if (CB_VLanState->currentIndex() == 0 && CB_VLanState_g->currentIndex() == 0)
    refusal = QStringLiteral("Please enable Multi-SSID and VLAN first!");
  if (refusal.isEmpty()) return true;
  VxMessageBox::Show(this, refusal, kWarning, QMessageBox::Warning, QMessageBox::Ok);
  // The refused option is unchecked, so the next Apply goes through without it.
  CB_LimitVID->setChecked(false);
  CB_LimitVIDClick();
  return false;
}

// An account that was not read is neither checked nor written; an empty user name or password
// never reaches the device, which would lock every operator out.
bool TFM_Admin::CheckAccount() {
  if (!AccountRead) return true;
  // Left untouched, all three fields still hold the read password, so this check passes.
  if (Ed_OPwd->text() != DevicePassword) {
    Warn(QStringLiteral("Old password is wrong!Please input again"), kWarning, Ed_OPwd, false, true);
    ResetIPFields();
    return false;
  }
  // The pattern also matches an empty name, which is why the empty case is checked last and
  // separately.
  static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9@._-]*$"));
  const QString user = Ed_Usr->text();
  QString refusal;
  // 65 or more characters means more than the 64 allowed.
  if (user.size() >= 65)
    refusal = QStringLiteral("Please limit user name to 64 characters!");
  else if (!allowed.match(user).hasMatch())
    refusal = QStringLiteral("Invaild UserName!");
  else if (user.isEmpty())
    refusal = QStringLiteral("Please input the user name!");
  if (!refusal.isEmpty()) {
    Warn(refusal, kWarning, Ed_Usr, true, true);
    ResetIPFields();
    return false;
  }
  if (Ed_NPwd->text().size() >= 13) {
    Warn(QStringLiteral("Please limit password to 12 characters!"), kWarning, Ed_NPwd, true, true);
    ResetIPFields();
    return false;
  }
  // A device without a password shows three empty fields: left so, the password stays as it is.
  // An empty new password is refused only where it would take a password away.
  const bool unchanged = Ed_OPwd->text().isEmpty() && Ed_NPwd->text().isEmpty() && Ed_CNP->text().isEmpty();
  if (Ed_NPwd->text().isEmpty() && !unchanged) {
    Warn(QStringLiteral("Please input the new password!"), kWarning, Ed_NPwd, false, true);
    ResetIPFields();
    return false;
  }
  // The new password and its confirmation must match exactly; both empty counts as a match.
  if (Ed_NPwd->text() != Ed_CNP->text()) {
    Warn(QStringLiteral("The Password is not match!Please enter again!"), kWarning, Ed_CNP, false, true);
    ResetIPFields();
    return false;
  }
  return true;
}

bool TFM_Admin::CheckLbs() {
  // When LBS is not offered or was not read, its request is never written, so there is nothing to
  // check.
  if (!LbsOffered || !LbsRead) return true;
  if (CkBx_LBS->isChecked()) {
    if (!MainForm->IsValidIPAddress(Ed_TrapServIP->text())) {
      Warn(QStringLiteral("Invalid IP address!"), kWarning, Ed_TrapServIP, false, true);
      ResetIPFields();
      return false;
    }
    LbsRequest->Var("lbsTrapServerIP").Access = readwrite;
  } else {
    LbsRequest->Var("lbsTrapServerIP").Access = invalid;  // the trap server stays as it is
  }
  // The notification switch is written in both cases.
  LbsRequest->Var("lbsUserStaNotify").Access = readwrite;
  return true;
}

// A protocol is switched by turning both off first; the chosen one goes out with the other writes.
void TFM_Admin::PrepareConsole() {
  // An unread console is not part of WriteAll either.
  if (!ConsoleRead) return;
  VxSNMPVarDef &timeout = ConsoleRequest->Var("timeout");
  ConsoleRequest->Var("telnet").Access = readwrite;
  ConsoleRequest->Var("ssh").Access = readwrite;
  // None: the timeout is left as it is, and both switches go out as 0 in WriteAll.
  if (RB_None->isChecked()) {
    timeout.Access = invalid;
    RB_NoneClick();
    return;
  }
  timeout.Access = readwrite;
  CB_Telnet->setCurrentIndex(0);
  CB_SHH->setCurrentIndex(0);
  // First both switches go out as 0, together with the timeout. Then the chosen one is set to 1
  // for WriteAll, whether or not this write was accepted.
  Write(*ConsoleRequest);
  RB_NoneClick();
}

// Each write only after every earlier one was accepted.
bool TFM_Admin::WriteAll() {
  // The row index comes from LA_Index: after a Delete the hidden edits are empty, and without a
  // selected row the index is not positive.
  const bool rangeHeld = !Ed_From->text().isEmpty() && !Ed_To->text().isEmpty() && LA_Index->text().toInt() > 0;
  const struct {
    bool due;
    VxSNMPRequest2Edits *request;
  } writes[] = {
      {AccountRead, AccountRequest.get()},
      {LimitSupported, LimitRequest.get()},
      {WriteAdminIPs, AdminIPRequest.get()},
      {ManagerVlanSupported, ManagerVlanRequest.get()},
      {LbsOffered && LbsRead, LbsRequest.get()},
      {ConsoleRead, ConsoleRequest.get()},
      {PingSupported, PingRequest.get()},
      {WlanAdminSupported, WlanAdminRequest.get()},
      // The range the hidden edits hold, as the last Add wrote it.
      {IPRangesSupported && rangeHeld, IPRangeRequest.get()},
  };
  // The order matters: a refusal stops every later write, and the account goes first. Example: if
  // the limit is refused, the account change stays, but the admin IPs and every later request are
  // not sent.
  for (const auto &w : writes) {
    if (!w.due) continue;
    if (!Write(*w.request)) return false;
    // DevicePassword follows the device only after it has taken the new password.
    if (w.request == AccountRequest.get()) AccountWriteTaken();
  }
  return true;
}

// The password the device took is the old password from now on, already typed for the next Apply.
// A refused one changes nothing: the old password is still the device's.
void TFM_Admin::AccountWriteTaken() {
  DevicePassword = Ed_Pwd->text();
  Ed_OPwd->setText(DevicePassword);
}

bool TFM_Admin::Write(VxSNMPRequest2Edits &request) {
  const bool asynchronous = request.Asynchronous;
  // Forced to be synchronous, so the result is known on return. The caller's setting comes back on
  // both the normal and the throwing path.
  request.Asynchronous = false;
  bool ok = false;
  try {
    ok = request.SetFromControls(false, true);
  } catch (...) {
    request.Asynchronous = asynchronous;
    throw;
  }
  request.Asynchronous = asynchronous;
  return ok;
}

bool TFM_Admin::AnyBusy() const {
  // A request that was never built is null and is skipped, such as LbsRequest when LBS is not
  // offered.
  for (const VxSNMPRequest2Edits *r :
       {ApModeRequest.get(), VersionRequest.get(), ConsoleRequest.get(), AdminIPRequest.get(), AccountRequest.get(),
        WlanAdminRequest.get(), VlanStateRequest.get(), ManagerVlanRequest.get(), IPRangeRequest.get(),
        static_cast<VxSNMPRequest2Edits *>(IPRangeListRequest.get()), LimitRequest.get(), LbsRequest.get(),
        PingRequest.get()})
    if (r && r->Busy) return true;
  return false;
}

void TFM_Admin::CancelClick() { reject(); }

// empty clears the offending field, and focus moves the cursor to it.
void TFM_Admin::Warn(const QString &text, const QString &title, QLineEdit *edit, bool empty, bool focus) {
  VxMessageBox::Show(this, text, title, QMessageBox::Warning, QMessageBox::Ok);
  if (empty) edit->clear();
  if (focus) edit->setFocus();
}

void TFM_Admin::SetStatus(const QString &text) { StatusBar->showMessage(text); }
