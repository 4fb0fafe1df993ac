// The multi-SSID page: its controls, its requests and what their reads bring.
#include "MultiForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "PageTablesMulti.h"
#include "PageTablesPerformance.h"
#include "PageTablesWireless.h"
#include "TableRows.h"
#include "VxListViewCsv.h"
#include "VxMessages.h"
#include "VxRadioGroup.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/RequestOutcome.h"

namespace {

// Builds head+from through head+to inclusive; e.g. ("Multi-SSID ", 1, 7) gives seven items,
// "Multi-SSID 1" to "Multi-SSID 7". The list is empty when from > to.
QStringList numbered(const char *head, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::fromLatin1(head) + QString::number(i);
  return out;
}

// A group's read-only copies of one radio's accounting: mode, server, port.
QWidget *accountingRows(QWidget *owner, const char *band, QComboBox *&mode, const char *modeName, QLineEdit *&server,
                        const char *serverName, QLineEdit *&port, const char *portName) {
  auto *block = Block(owner);
  VxGrid g(block);
  g.Row({g.Text(QStringLiteral("Accounting Mode (%1)").arg(QLatin1String(band))), g.New(mode, modeName)});
  g.Row({g.Text(QStringLiteral("Accounting Server (%1)").arg(QLatin1String(band))), g.New(server, serverName)});
  g.Row({g.Text(QStringLiteral("Accounting Port (%1)").arg(QLatin1String(band))), g.New(port, portName)});
  // Display only: the accounting requests are marked read-only, and the 802.1x copies are filled
  // from the RADIUS group's controls in FormCreate.
  server->setReadOnly(true);
  port->setReadOnly(true);
  mode->setEnabled(false);
  return block;
}

}  // namespace

TFM_MultiForm::TFM_MultiForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_MultiForm"));
  setWindowTitle(QStringLiteral("Advanced \\ Multi-SSID"));
  BuildLayout();

  connect(SaveButton, &QPushButton::clicked, this, &TFM_MultiForm::SaveButtonClick);
  connect(DelButton, &QPushButton::clicked, this, &TFM_MultiForm::DelButtonClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TFM_MultiForm::CancelBtnClick);
  // Check boxes answer every change of their state, the operator's or the page's own; combo boxes
  // only the operator's choice.
  connect(IfEnabMuSSID, &QCheckBox::toggled, this, &TFM_MultiForm::IfEnabMuSSIDClick);
  connect(CHK_VLanState, &QCheckBox::toggled, this, &TFM_MultiForm::CHK_VLanStateClick);
  // Without VLANs an apply writes "Ethernet Without Tag" off: the operator who switches them off sees
  // it go off at once, not after the apply.
  connect(CHK_VLanState, &QCheckBox::clicked, this, [this](bool on) {
    // Only when priority is supported, since the Ethernet Without Tag box is hidden otherwise.
    if (!on && PrioritySupported) CheckBox_EthernetTag->setChecked(false);
  });
  connect(CB_EnablePriority, &QCheckBox::toggled, this, &TFM_MultiForm::CB_EnablePriorityClick);
  connect(CB_EnablePriority_g, &QCheckBox::toggled, this, &TFM_MultiForm::CB_EnablePriority_gClick);
  // The VLAN tag mode, band, index and security combos react only to the operator; the reads' own
  // setCurrentIndex calls do not rerun these handlers.
  connect(CB_DyVlan, &QComboBox::activated, this, &TFM_MultiForm::CB_DyVlanChange);
  connect(BandComboBox, &QComboBox::activated, this, &TFM_MultiForm::BandComboBoxChange);
  connect(MSSIDIdxCombo, &QComboBox::activated, this, &TFM_MultiForm::MSSIDIdxComboChange);
  connect(MulSSIDListView, &QTreeWidget::itemSelectionChanged, this, &TFM_MultiForm::MulSSIDListViewClick);
  connect(SecurityCombo, &QComboBox::activated, this, &TFM_MultiForm::SecurityComboChange);
  connect(SecurityComboTmp, &QComboBox::activated, this, &TFM_MultiForm::SecurityComboTmpChange);
  connect(TypeCombo, &QComboBox::activated, this, &TFM_MultiForm::TypeComboChange);
  // A change of key size goes through the same handler as a change of key type.
  connect(SizeCombo, &QComboBox::activated, this, &TFM_MultiForm::TypeComboChange);
}

void TFM_MultiForm::BuildLayout() {
  Make(GB_MultiSsid, this, "GB_MultiSsid", "  Multi-SSID Settings  ");
  Make(GB_List, GB_MultiSsid, "GB_List", "Multi-SSID");
  Make(MulSSIDListView, GB_List, "MulSSIDListView");
  MulSSIDListView->setHeaderLabels({"Index", "SSID", "Encryption", "VLAN ID ", "Band"});
  MulSSIDListView->setRootIsDecorated(false);
  MulSSIDListView->setSelectionMode(QAbstractItemView::SingleSelection);
  MulSSIDListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MulSSIDListView->setMinimumHeight(150);
  VxListViewCsv::Offer(MulSSIDListView);  // the page fills this list itself
  Make(DelButton, GB_List, "DelButton", "Delete");
  PageColumn(GB_List, {MulSSIDListView, ButtonRow({DelButton})}, false);

  Make(IfEnabMuSSID, GB_MultiSsid, "IfEnabMuSSID", "Enable Multi-SSID ");
  Make(CHK_VLanState, GB_MultiSsid, "CHK_VLanState", "Enable VLAN State ");
  Make(CB_EnablePriority, GB_MultiSsid, "CB_EnablePriority", "Enable Priority ");
  Make(CB_EnablePriority_g, GB_MultiSsid, "CB_EnablePriority_g", "Enable Priority ");
  auto *switches = new QHBoxLayout;
  for (QCheckBox *b : {IfEnabMuSSID, CHK_VLanState, CB_EnablePriority, CB_EnablePriority_g}) switches->addWidget(b);
  switches->addStretch();

  auto *groups = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  left->addWidget(BuildWirelessGroup());
  left->addStretch();
  auto *right = new QVBoxLayout;
  for (QGroupBox *g : {BuildKeyGroup(), Build8021xGroup(), BuildRadiusGroup(), BuildPassPhraseGroup()})
    right->addWidget(g);
  right->addStretch();
  groups->addLayout(left);
  groups->addLayout(right);
  PageColumn(GB_MultiSsid, {GB_List, switches, groups}, false);

  Make(SaveButton, this, "SaveButton", "Apply");
  Make(CancelBtn, this, "CancelBtn", "Cancel");
  MuStatusBar = NewPageStatusBar(this, "MuStatusBar", &StatusPanel);

  // Hidden carriers of device values, and the controls bound to the table's columns.
  Make(RadioGroup1, this, "RadioGroup1");
  // Item order matters: FormCreate sets index 2 when only the 11a radio is in mode 2, 1 when only
  // 11g is, and 0 when both are.
  for (const char *item : {"Both", "11a", "11g"}) RadioGroup1->AddItem(QLatin1String(item));
  RadioGroup1->SetItemIndex(0);
  // GetMultiListView holds the whole table as read; MulSSIDListView is a separate list the page
  // fills itself.
  Make(GetMultiListView, this, "GetMultiListView");
  // These hidden controls are the binding targets named in CreateRequests and CreateTableRequest,
  // so they must exist, under these object names, before the requests are built.
  Hide({Make(Band11aCoBox, this, "Band11aCoBox"),
        Make(Band11gCoBox, this, "Band11gCoBox"),
        Make(CB_VLanStatea, this, "CB_VLanStatea"),
        Make(CB_VLanStateg, this, "CB_VLanStateg"),
        Make(BandProirity11aCoBox, this, "BandProirity11aCoBox"),
        Make(BandProirity11gCoBox, this, "BandProirity11gCoBox"),
        Make(CB_ApMode, this, "CB_ApMode"),
        Make(CB_ApMode_g, this, "CB_ApMode_g"),
        Make(CB_WepTypea, this, "CB_WepTypea"),
        Make(CB_WepTypeg, this, "CB_WepTypeg"),
        RadioGroup1,
        GetMultiListView,
        Make(IndexLab, this, "IndexLab"),
        Make(Test11a, this, "Test11a"),
        Make(IdvStatusComboBox, this, "IdvStatusComboBox"),
        Make(CB_Security, this, "CB_Security"),
        Make(EncryBox, this, "EncryBox"),
        Make(KeyIdxCombo, this, "KeyIdxCombo"),
        Make(CB_Cipher, this, "CB_Cipher"),
        Make(Ed_Priority, this, "Ed_Priority")});

  PageColumn(this, {GB_MultiSsid, ButtonRow({SaveButton, CancelBtn}), MuStatusBar});
}

QGroupBox *TFM_MultiForm::BuildWirelessGroup() {
  Make(GB_Wireless, GB_MultiSsid, "GB_Wireless", "Wireless Settings");
  VxGrid g(GB_Wireless);
  g.Row({g.Text("MSSID Index"), g.New(MSSIDIdxCombo, "MSSIDIdxCombo")});
  g.Row({g.Text("SSID"), g.New(SSIDEdit, "SSIDEdit")});
  auto *security = Block(GB_Wireless);
  auto *both = new QHBoxLayout(security);
  both->setContentsMargins(0, 0, 0, 0);
  both->addWidget(Make(SecurityCombo, security, "SecurityCombo"));
  // Two security lists share one row and SecurityComboTmp starts hidden; it offers no Enterprise
  // modes.
  both->addWidget(Make(SecurityComboTmp, security, "SecurityComboTmp"));
  g.Row({g.Text("Security"), security});
  g.Row({g.Text("VLAN ID"), g.New(GroupIDEdit, "GroupIDEdit")});
  g.Row({g.Text("SSID Broadcast"), g.New(CB_MultBroad, "CB_MultBroad")});
  g.Row({g.Text("Band"), g.New(BandComboBox, "BandComboBox")});
  g.Row({g.New(La_DyVlan, "La_DyVlan", "VLAN Tag Mode"), g.New(CB_DyVlan, "CB_DyVlan")});
  g.Row({g.New(La_Priority, "La_Priority", "Priority"), g.New(Cb_Priority, "Cb_Priority")});
  g.Row({g.New(La_WMM, "La_WMM", "WMM"), g.New(CB_WMM, "CB_WMM")});
  g.Row({{g.New(CheckBox_EthernetTag, "CheckBox_EthernetTag", "Ethernet Without Tag"), 2}});

  // Index 0 is the primary SSID and 1 to 7 the secondary ones, which is what SecondarySelected
  // tests with index > 0.
  MSSIDIdxCombo->addItems(QStringList{"Primary SSID"} + numbered("Multi-SSID ", 1, 7));
  SecurityCombo->addItems({"None", "Open System", "Shared Key", "WPA-Enterprise", "WPA-Personal", "WPA2-Enterprise",
                           "WPA2-Personal", "WPA-Auto-Enterprise", "WPA-Auto-Personal"});
  SecurityComboTmp->addItems(
      {"None", "Open System", "Shared Key", "WPA-Personal", "WPA2-Personal", "WPA-Auto-Personal"});
  SecurityComboTmp->setVisible(false);
  // Index 0 stands for radio 1 and index 1 for radio 2 in Band().
  BandComboBox->addItems({"IEEE 802.11a", "IEEE 802.11g"});
  // Priority choices 0 to 7.
  Cb_Priority->addItems(numbered("", 0, 7));
  MSSIDIdxCombo->setCurrentIndex(0);
  BandComboBox->setCurrentIndex(0);
  return GB_Wireless;
}

QGroupBox *TFM_MultiForm::BuildKeyGroup() {
  Make(GB_Key, GB_MultiSsid, "GB_Key", "Key Settings");
  VxGrid g(GB_Key);
  g.Row({g.Text("Key Type"), g.New(TypeCombo, "TypeCombo")});
  g.Row({g.Text("Key Size"), g.New(SizeCombo, "SizeCombo")});
  g.Row({g.Text("Key Index"), g.New(CB_IdxTmp, "CB_IdxTmp")});
  g.Row({g.Text("Key Value"), g.New(KeyValEdit, "KeyValEdit")});
  SizeCombo->addItems({"64 Bits", "128 Bits", "152 Bits"});
  KeyValEdit->setEchoMode(QLineEdit::Password);
  return GB_Key;
}

QGroupBox *TFM_MultiForm::Build8021xGroup() {
  Make(GB_8021x, GB_MultiSsid, "GB_8021x", "802.1x Settings");
  VxGrid g(GB_8021x);
  g.Row({g.Text("Key Type"), g.New(CB_8021xKeyType, "CB_8021xKeyType")});
  g.Row({g.Text("Key Size"), g.New(CB_8021xKeySize, "CB_8021xKeySize")});
  g.Row({g.Text("Key Index"), g.New(CB_8021xKeyIdx, "CB_8021xKeyIdx")});
  g.Row({g.Text("Key Value"), g.New(Ed_8021xKey, "Ed_8021xKey")});
  g.Row({g.Text("Cipher Type"), g.New(CB_8021xCipher, "CB_8021xCipher")});
  g.Row({g.Text("Radius Server"), g.New(Ed_8021xRadiusServ, "Ed_8021xRadiusServ")});
  g.Row({g.Text("Radius Port"), g.New(Ed_8021xRadiusPort, "Ed_8021xRadiusPort")});
  g.Row({g.Text("Radius Secret"), g.New(Ed_8021xRadiusSec, "Ed_8021xRadiusSec")});
  // Each radio's accounting rows start hidden and are shown in FormCreate only when that radio's
  // accounting read is supported.
  Acc8021xA = accountingRows(GB_8021x, "11a", CB_AccountMode_802, "CB_AccountMode_802", Ed_AcountServer_802,
                             "Ed_AcountServer_802", Ed_AccountPort_802, "Ed_AccountPort_802");
  Acc8021xG = accountingRows(GB_8021x, "11g", CB_AccountMode_802g, "CB_AccountMode_802g", Ed_AcountServer_802g,
                             "Ed_AcountServer_802g", Ed_AccountPort_802g, "Ed_AccountPort_802g");
  g.Row({{Acc8021xA, 2}});
  g.Row({{Acc8021xG, 2}});
  CB_8021xKeyType->addItems({"ASCII", "HEX"});
  CB_8021xKeySize->addItems({"64 Bits", "128 Bits", "152 Bits"});
  CB_8021xKeyIdx->addItems({"First", "Second", "Third", "Fourth"});
  CB_8021xCipher->addItems({"Auto", "AES", "TKIP", "WEP"});
  Ed_8021xKey->setEchoMode(QLineEdit::Password);
  Ed_8021xRadiusSec->setEchoMode(QLineEdit::Password);
  for (QComboBox *b : {CB_AccountMode_802, CB_AccountMode_802g}) b->addItems({"Disable", "Enable"});
  Hide({Acc8021xA, Acc8021xG});
  return GB_8021x;
}

QGroupBox *TFM_MultiForm::BuildRadiusGroup() {
  Make(GB_Radius, GB_MultiSsid, "GB_Radius", "Radius Server Settings");
  VxGrid g(GB_Radius);
  g.Row({g.Text("Cipher Type"), g.New(CB_EAPCipher, "CB_EAPCipher")});
  // One interval edit per radio sits in the same row; BandEapGroupKey picks the one for the shown
  // band.
  g.Row({g.New(La_EAPGrpKey, "La_EAPGrpKey", "Group Key Update Interval"), g.New(Ed_EAPGrpKey_a, "Ed_EAPGrpKey_a"),
         g.New(Ed_EAPGrpKey_g, "Ed_EAPGrpKey_g"), g.Text("Sec")});
  g.Row({g.Text("Radius Server"), g.New(Ed_EAPRadiusServ, "Ed_EAPRadiusServ")});
  g.Row({g.Text("Radius Port"), g.New(Ed_EAPRadiusPort, "Ed_EAPRadiusPort")});
  g.Row({g.Text("Radius Secret"), g.New(Ed_EAPRadiusSec, "Ed_EAPRadiusSec")});
  AccRadiusA = accountingRows(GB_Radius, "11a", CB_AccountMode, "CB_AccountMode", Ed_AcountServer, "Ed_AcountServer",
                              Ed_AccountPort, "Ed_AccountPort");
  AccRadiusG = accountingRows(GB_Radius, "11g", CB_AccountMode_g, "CB_AccountMode_g", Ed_AcountServer_g,
                              "Ed_AcountServer_g", Ed_AccountPort_g, "Ed_AccountPort_g");
  g.Row({{AccRadiusA, 4}});
  g.Row({{AccRadiusG, 4}});
  CB_EAPCipher->addItems({"Auto", "AES", "TKIP"});
  Ed_EAPRadiusSec->setEchoMode(QLineEdit::Password);
  Hide({AccRadiusA, AccRadiusG});
  return GB_Radius;
}

QGroupBox *TFM_MultiForm::BuildPassPhraseGroup() {
  Make(GB_PassPhrase, GB_MultiSsid, "GB_PassPhrase", "PassPhrase Settings");
  VxGrid g(GB_PassPhrase);
  g.Row({g.Text("Cipher Type"), g.New(CB_PSKCipher, "CB_PSKCipher")});
  // One PSK interval edit per radio, bound to tblMultiGroupKeys in CreateRequests; BandPskGroupKey
  // picks the shown band's.
  g.Row({g.Text("Group Key Update Interval"), g.New(Ed_PSKGrpKey_a, "Ed_PSKGrpKey_a"),
         g.New(Ed_PSKGrpKey_g, "Ed_PSKGrpKey_g"), g.Text("Sec")});
  g.Row({g.Text("PassPhrase"), g.New(Ed_PassPhrase, "Ed_PassPhrase")});
  CB_PSKCipher->addItems({"Auto", "AES", "TKIP"});
  Ed_PassPhrase->setEchoMode(QLineEdit::Password);
  return GB_PassPhrase;
}

TFM_MultiForm::~TFM_MultiForm() {
  // Requests go first, so that no completion meets the controls half destroyed.
  MReqMssidTable.reset();
  MReqVlanState.reset();
  MReqMssidState.reset();
  MReqRadius.reset();
  MReqGroupKey.reset();
  MReqWepKeyType.reset();
  MReqApMode.reset();
  MReqAccountG.reset();
  MReqAccountA.reset();
  MReqPriorityState.reset();
}

// ---- creation -----------------------------------------------------------------------------------

void TFM_MultiForm::FormCreate() {
  // SSIDs longer than 32 characters are cut off as they are typed.
  SSIDEdit->setMaxLength(32);
  SaveButton->setEnabled(false);  // until the radios' states and their SSIDs have been read: Apply writes them
  try {
    CreateRequests();
    // Decides whether the priority controls are shown; when supported, the two checkboxes then
    // take their state from the priority combos bound to that request.
    PrioritySupported = GetSupported(*MReqPriorityState);
    // All nine priority-related controls are hidden together when the device lacks priority
    // states.
    for (QWidget *w : std::initializer_list<QWidget *>{CB_EnablePriority, CB_EnablePriority_g, La_DyVlan, CB_DyVlan,
                                                       La_Priority, Cb_Priority, La_WMM, CB_WMM, CheckBox_EthernetTag})
      w->setVisible(PrioritySupported);
    if (PrioritySupported) {
      // Index 1 counts as enabled and any other index as disabled.
      CB_EnablePriority->setChecked(BandProirity11aCoBox->currentIndex() == 1);
      CB_EnablePriority_g->setChecked(BandProirity11gCoBox->currentIndex() == 1);
    }
    AccountShownA = GetSupported(*MReqAccountA);
    AccountShownG = GetSupported(*MReqAccountG);
    AccRadiusA->setVisible(AccountShownA);
    Acc8021xA->setVisible(AccountShownA);
    AccRadiusG->setVisible(AccountShownG);
    Acc8021xG->setVisible(AccountShownG);
    // The 802.1x copies mirror the RADIUS group's accounting values just read; no request binds
    // them, so they are filled here.
    CB_AccountMode_802->setCurrentIndex(CB_AccountMode->currentIndex());
    Ed_AcountServer_802->setText(Ed_AcountServer->text());
    Ed_AccountPort_802->setText(Ed_AccountPort->text());
    CB_AccountMode_802g->setCurrentIndex(CB_AccountMode_g->currentIndex());
    Ed_AcountServer_802g->setText(Ed_AcountServer_g->text());
    Ed_AccountPort_802g->setText(Ed_AccountPort_g->text());

    // These reads run in sequence; the MSSID state and VLAN state reads report their results
    // through MssidStateDone and VlanStateDone.
    MReqApMode->Get();
    MReqWepKeyType->Get();
    MReqGroupKey->Get();
    // Keeps each radio's PSK group key interval as read, before the operator can edit it.
    SavedGroupKeyA = Ed_PSKGrpKey_a->text();
    SavedGroupKeyG = Ed_PSKGrpKey_g->text();
    MReqRadius->Get();
    MReqMssidState->Get();
    MReqVlanState->Get();
    CreateTableRequest();
    SetColumns(readwrite);
    // From here until TableGetDone the table read is outstanding, and a close must first stop it.
    CloseAllowed = false;
    MReqMssidTable->Get();
    // Which radios an apply moves out of a WDS mode.
    const bool wdsA = CB_ApMode->currentIndex() == 2, wdsG = CB_ApMode_g->currentIndex() == 2;
    // E.g. 11a in mode 2 and 11g not gives index 2, both in mode 2 gives 0, and neither leaves the
    // current index.
    RadioGroup1->SetItemIndex(wdsA && wdsG ? 0 : wdsA ? 2 : wdsG ? 1 : RadioGroup1->ItemIndex());
    BandComboBoxChange();
  } catch (const VxException &e) {
    SetStatus(e.Message);
    // Closing is allowed if the table request was never made or is not busy; a busy read keeps the
    // window until it completes or its walk is stopped.
    CloseAllowed = !MReqMssidTable || !MReqMssidTable->Busy;
  }
}

void TFM_MultiForm::CreateRequests() {
  // Every blocking request reports its errors into LastError; the list type defaults to MVT_SV.
  auto blocking = [this](const VxSNMPVarDefStatic *table, uint8_t listType = MVT_SV) {
    return BlockingRequest(this, table, listType, LastError);
  };
  MReqPriorityState = blocking(tblPriorityStates);
  MReqPriorityState->BindTable({{0, "adMSSIDPriorityState", "1", "BandProirity11aCoBox", nullptr},
                                {1, "adMSSIDPriorityState", "2", "BandProirity11gCoBox", nullptr}});
  MReqAccountA = blocking(tblWirelessAccountA);
  MReqAccountA->BindTable({{0, "bSecAccountMode", "1", "CB_AccountMode", nullptr},
                           {1, "bSecAccountServer", "1", "Ed_AcountServer", "%s"},
                           {2, "bSecAccountPort", "1", "Ed_AccountPort", "%u"}});
  MReqAccountG = blocking(tblWirelessAccountG);
  MReqAccountG->BindTable({{0, "bSecAccountMode", "2", "CB_AccountMode_g", nullptr},
                           {1, "bSecAccountServer", "2", "Ed_AcountServer_g", "%s"},
                           {2, "bSecAccountPort", "2", "Ed_AccountPort_g", "%u"}});
  // Shown, never written here: the wireless page sets accounting.
  for (VxSNMPRequest2Edits *r : {MReqAccountA.get(), MReqAccountG.get()})
    for (int i = 0; i < r->Request->Variables.Count(); ++i) r->Request->Variables.Item(i).Access = readonly;
  MReqApMode = blocking(tblOpModes);
  MReqApMode->BindTable({{0, "bopMode", "1", "CB_ApMode", nullptr}, {1, "bopMode", "2", "CB_ApMode_g", nullptr}});

  MReqWepKeyType = VxSNMPRequest2Edits::Over(this, tblWirelessPerRadio, MVT_SV);
  MReqWepKeyType->BindTable({{-1, "bSecDot1xWepKeyType", "1", "CB_WepTypea", nullptr},
                             {-1, "bSecDot1xWepKeyType", "2", "CB_WepTypeg", nullptr}});
  // Both key types are only read, for DynamicWepKeys, which treats index 1 as dynamic keys.
  MReqWepKeyType->Var({"bSecDot1xWepKeyType", "1"}).Access = readonly;
  MReqWepKeyType->Var({"bSecDot1xWepKeyType", "2"}).Access = readonly;

  MReqGroupKey = blocking(tblMultiGroupKeys);
  MReqGroupKey->BindTable({{0, "bSecGroupKeyUpdateInterval", "1", "Ed_PSKGrpKey_a", "%u{n300x18000}"},
                           {1, "bSecGroupKeyUpdateInterval", "2", "Ed_PSKGrpKey_g", "%u{n300x18000}"}});
  MReqRadius = blocking(tblWirelessRadius, SVT_SV);
  MReqRadius->BindTable({{0, "bSecRADIUSServer", nullptr, "Ed_EAPRadiusServ", "%s"},
                         {1, "bSecRADIUSPort", nullptr, "Ed_EAPRadiusPort", "%u{n1x65535}"},
                         {2, "bSecRADIUSSecret", nullptr, "Ed_EAPRadiusSec", "%s"}});
  // All three RADIUS variables are made writable here, whatever access the table itself declares.
  for (int i = 0; i < 3; ++i) MReqRadius->Request->Variables.Item(i).Access = readwrite;

  MReqMssidState = VxSNMPRequest2Edits::Over(this, tblWirelessMssidState, MVT_SV);
  MReqMssidState->BindTable(
      {{0, "adMSSIDState", "1", "Band11aCoBox", nullptr}, {1, "adMSSIDState", "2", "Band11gCoBox", nullptr}});
  // These two requests report through callbacks, so their results land in MssidStateDone and
  // VlanStateDone rather than on return.
  MReqMssidState->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { MssidStateDone(r); };
  MReqVlanState = VxSNMPRequest2Edits::Over(this, tblMultiVlanStates, MVT_SV);
  MReqVlanState->BindTable(
      {{0, "adVlanState", "1", "CB_VLanStatea", nullptr}, {1, "adVlanState", "2", "CB_VLanStateg", nullptr}});
  MReqVlanState->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { VlanStateDone(r); };
}

// Without priority support the device has the table's columns up to adMSSIDSuppress only.
void TFM_MultiForm::CreateTableRequest() {
  MReqMssidTable = VxSNMPRequest2Edits::Over(this, tblWirelessMssidTable, MVT_FMV, 2);
  // The walk stops after kMultiSsidRows rows, however many the device has.
  MReqMssidTable->Request->MaxWalkRows = kMultiSsidRows;
  // Priority columns are appended only when supported and bound only then below, so the variable
  // list and the bindings stay in step.
  if (PrioritySupported) MReqMssidTable->Request->Variables.Append(tblMultiPriorityColumns);
  MReqMssidTable->BindListView(GetMultiListView, false);
  // The Col constants index both the list view's columns and these bindings; Row and Cell find
  // rows by the ColRadio and ColIndex texts.
  MReqMssidTable->BindTable({{ColRadio, "ifIndex", nullptr, "IndexLab", nullptr},
                             {ColIndex, "adMSSIDIndex", nullptr, "Test11a", nullptr},
                             {ColState, "adMSSIDIdvState", nullptr, "IdvStatusComboBox", nullptr},
                             {ColSsid, "adMSSIDSSID", nullptr, "SSIDEdit", "%s"},
                             {ColAuth, "adMSSIDAuth", nullptr, "CB_Security", nullptr},
                             {ColEncryption, "adMSSIDEncryption", nullptr, "EncryBox", nullptr},
                             {ColKeyIndex, "adMSSIDKeyIndex", nullptr, "KeyIdxCombo", nullptr},
                             {ColKey, "adMSSIDKey", nullptr, "KeyValEdit", "%s"},
                             {ColVlanTag, "adVlanTagID", nullptr, "GroupIDEdit", "%u{n1x4094}"},
                             {ColCipher, "adMSSIDCipherType", nullptr, "CB_Cipher", nullptr},
                             {ColPassPhrase, "adMSSIDPassPhrase", nullptr, "Ed_PassPhrase", "%s"},
                             {ColKeyType, "adMSSIDKeyType", nullptr, "TypeCombo", nullptr},
                             {ColSuppress, "adMSSIDSuppress", nullptr, "CB_MultBroad", nullptr}});
  if (PrioritySupported)
    MReqMssidTable->BindTable({{ColWmm, "adMSSIDWmm", nullptr, "CB_WMM", nullptr},
                               {ColDyVlan, "adMSSIDdyVlanState", nullptr, "CB_DyVlan", nullptr},
                               {ColEthernetTag, "adMSSIDEthernetWithoutTag", nullptr, "CheckBox_EthernetTag", nullptr},
                               {ColPriority, "adMSSIDPriority", nullptr, "Ed_Priority", "%s"}});
  MReqMssidTable->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { TableGetDone(r); };
  MReqMssidTable->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { TableSetDone(r); };
}

void TFM_MultiForm::MssidStateDone(const VxSNMPError &result) {
  // A failed read leaves StateLoaded false, so Apply stays disabled.
  if (result.Code != 0) {
    SetStatus(result.Message);
    return;
  }
  SetStatus(QStringLiteral("Get OK!"));
  // Each successful read sets both warning flags again.
  ApModeWarnA = ApModeWarnG = true;
  // Shows the selected band's state, where index 1 means enabled; a change of the box also runs
  // IfEnabMuSSIDClick through toggled.
  IfEnabMuSSID->setChecked(BandState()->currentIndex() == 1);
  StateLoaded = true;
  OfferApply();
}

void TFM_MultiForm::VlanStateDone(const VxSNMPError &result) {
  if (result.Code != 0) {
    SetStatus(result.Message);
    return;
  }
  SetStatus(QStringLiteral("Get OK!"));
  CHK_VLanState->setChecked(BandVlanState()->currentIndex() == 1);
  VlanLoaded = true;
  OfferApply();
}

void TFM_MultiForm::TableGetDone(const VxSNMPError &result) {
  // Closing is allowed again whatever the outcome, failure included.
  CloseAllowed = true;
  if (result.Code != 0) {
    // Drops a held status on failure so that the error message shows.
    StatusHeld = false;
    SetStatus(result.Message);
    return;
  }
  // StatusHeld keeps an earlier message in place of "Get OK!" for one read only and is cleared
  // either way.
  if (!StatusHeld) SetStatus(QStringLiteral("Get OK!"));
  StatusHeld = false;
  try {
    // An exception while loading the selected SSID is shown, yet the table still counts as shown
    // for Apply.
    LoadSelectedSsid();
    RunBandPriorityHandler();
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
  TableShown = true;
  OfferApply();
}

// Apply writes the radios' states and rows of their SSIDs: only once the page has shown all three.
void TFM_MultiForm::OfferApply() { SaveButton->setEnabled(StateLoaded && VlanLoaded && TableShown); }

// ---- the shown band ------------------------------------------------------------------------------

int TFM_MultiForm::Band() const { return BandComboBox->currentIndex() == 1 ? 2 : 1; }
// Each Band helper picks one of a per-radio pair by Band(), so it follows the band combo's current
// choice.
QComboBox *TFM_MultiForm::BandState() const { return Band() == 1 ? Band11aCoBox : Band11gCoBox; }
QComboBox *TFM_MultiForm::BandVlanState() const { return Band() == 1 ? CB_VLanStatea : CB_VLanStateg; }
QComboBox *TFM_MultiForm::BandPriorityState() const {
  return Band() == 1 ? BandProirity11aCoBox : BandProirity11gCoBox;
}
QComboBox *TFM_MultiForm::BandApMode() const { return Band() == 1 ? CB_ApMode : CB_ApMode_g; }
QCheckBox *TFM_MultiForm::BandPriorityBox() const { return Band() == 1 ? CB_EnablePriority : CB_EnablePriority_g; }
QLineEdit *TFM_MultiForm::BandPskGroupKey() const { return Band() == 1 ? Ed_PSKGrpKey_a : Ed_PSKGrpKey_g; }
QLineEdit *TFM_MultiForm::BandEapGroupKey() const { return Band() == 1 ? Ed_EAPGrpKey_a : Ed_EAPGrpKey_g; }
// Index 1 of the shown radio's hidden key-type combo means dynamic WEP keys.
bool TFM_MultiForm::DynamicWepKeys() const { return (Band() == 1 ? CB_WepTypea : CB_WepTypeg)->currentIndex() == 1; }
bool TFM_MultiForm::SecondarySelected() const { return MSSIDIdxCombo->currentIndex() > 0; }

// Searches the full table linearly by text; e.g. Row(2, 3) matches the row whose ColRadio reads
// "2" and ColIndex "3". It returns null when no row matches.
QTreeWidgetItem *TFM_MultiForm::Row(int radio, int ssidIndex) const {
  const QString r = QString::number(radio), i = QString::number(ssidIndex);
  for (int n = 0; n < GetMultiListView->topLevelItemCount(); ++n) {
    QTreeWidgetItem *item = GetMultiListView->topLevelItem(n);
    if (item->text(ColRadio) == r && item->text(ColIndex) == i) return item;
  }
  return nullptr;
}

// Returns an empty string when no such row exists.
QString TFM_MultiForm::Cell(int radio, int ssidIndex, Column column) const {
  const QTreeWidgetItem *item = Row(radio, ssidIndex);
  return item ? item->text(column) : QString();
}

// Runs the shown band's priority handler as if its checkbox had changed.
void TFM_MultiForm::RunBandPriorityHandler() {
  if (Band() == 1)
    CB_EnablePriorityClick();
  else
    CB_EnablePriority_gClick();
}

void TFM_MultiForm::SetStatus(const QString &text) { StatusPanel->setText(text); }

// ---- closing ------------------------------------------------------------------------------------

void TFM_MultiForm::CancelBtnClick() { close(); }

// The window stays while the table is written: its completion still has to land. A read of it is
// ended instead, so that a table that never ends cannot hold the window.
void TFM_MultiForm::closeEvent(QCloseEvent *event) {
  // Tries to stop a pending read once per close attempt; if none was stopped and closing is not
  // yet allowed, the event is ignored.
  if (!CloseAllowed && VxSNMPRequest2Controls::StopWalks(this)) CloseAllowed = true;
  if (!CloseAllowed) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFM_MultiForm::reject() {
  // Escape and Cancel go through the same rule as closing the window.
  if (!CloseAllowed && VxSNMPRequest2Controls::StopWalks(this)) CloseAllowed = true;
  if (CloseAllowed) QDialog::reject();
}
