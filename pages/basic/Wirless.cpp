// The wireless page as a whole: its requests, the create, refresh, apply and close sequences, and
// the radio basics (operation mode, channel list, automatic channel scan, RTS adjustment).
#include "Wirless.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "PageTablesWireless.h"
#include "TableRows.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSNMPValue.h"
#include "shared/MainFormServices.h"
#include "shared/New_req2Edit.h"
#include "shared/PageTexts.h"
#include "shared/ProductNames.h"
#include "shared/RequestOutcome.h"
#include "shared/WirelessSecurity.h"

using namespace WirelessSecurity;

namespace {

// True only when the combo has a selection and that selection's text equals text. An empty combo
// at index -1 never matches, so an unread Encryption or MssidState counts as not enabled.
bool shows(const QComboBox *box, const QString &text) { return box->currentIndex() >= 0 && box->currentText() == text; }

// Gives every variable in the request's list the same access. A null request is ignored, so
// requests that may not exist, such as ReqBakRadius, can be passed without a check. The callers
// reset access this way before each read.
void setAccess(VxSNMPRequest2Edits *request, int32_t access) {
  if (!request) return;
  VxSNMPVarList &vars = request->Request->Variables;
  for (int i = 0; i < vars.Count(); ++i) vars.Item(i).Access = access;
}

// True as soon as one variable of the request reports IsWritten. PlanWrites uses this to leave out
// requests in which nothing was switched on.
bool anyWritten(const VxSNMPRequest2Edits &request) {
  const VxSNMPVarList &vars = request.Request->Variables;
  for (int i = 0; i < vars.Count(); ++i)
    if (vars.IsWritten(i)) return true;
  return false;
}

}  // namespace

// ---- the radio's state as its controls show it -------------------------------------------------

int TWirlessRadio::Mode() const { return APMode ? APMode->currentIndex() : -1; }
// Gives -1 when the radio has no Auth combo, the same value an empty combo reports.
int TWirlessRadio::AuthIndex() const { return Auth ? Auth->currentIndex() : -1; }
bool TWirlessRadio::EncryptionOn() const { return shows(Encryption, kEnable); }
bool TWirlessRadio::DynamicKeys() const { return WepKeyType->currentIndex() == 1; }
// Appends the radio's band to a label for status messages. For example, Part("RTS length") on a
// radio whose Band is "g" gives "RTS length (802.11g)".
QString TWirlessRadio::Part(const char *what) const {
  return QStringLiteral("%1 (802.11%2)").arg(QLatin1String(what), QString(Band));
}

// ReqBand: the 19 per-radio columns of radio 1, then of radio 2 (position + 19).
const VxBindingRow TFM_Wirless::ReqBandTable[38] = {
    {0, "bSSID", "1", "Ed_SSIDa", "%s"},
    {1, "bSSIDBroadcast", "1", "CB_SSIDBcasta", nullptr},
    {2, "bChannel", "1", "Ed_Chana", "%s"},
    {3, "bChannelList", "1", "Ed_ChanLista", "%s"},
    {4, "bRadioFrequency", "1", "Ed_RaFreqa", "%s"},
    {5, "bwdsChannelList", "1", "EdWDSChannelList_a", "%s"},
    {6, "bopMode", "1", "ED_APModeComboBox", nullptr},
    {7, "bSecAuthentication", "1", "Ed_SecAutha", nullptr},
    {8, "bSecEncryption", "1", "Ed_SecEncypa", nullptr},
    {9, "bSecValidKey", "1", "Ed_SecValKeya", nullptr},
    {10, "bSecKeyType", "1", "Ed_KeyType", nullptr},
    {11, "bSecPassPhrase", "1", "PassPhrasePSKEdit", "%s"},
    {12, "bSecCipherType", "1", "CB_Ciphera", nullptr},
    {13, "bSecGroupKeyUpdateInterval", "1", "GroupKeyPSKEdit", "%u{n300x18000}"},
    {14, "bSecDot1xWepKeyType", "1", "CB_8021xTypea", nullptr},
    {15, "bAutoChannelScan", "1", "CHK_AtoScana", nullptr},
    {16, "bSecAccountMode", "1", "CB_AccountMode", nullptr},
    {17, "bSecAccountServer", "1", "Ed_AccountServer", "%s"},
    {18, "bSecAccountPort", "1", "Ed_AccountPort", "%u{n1x65535}"},
    {19, "bSSID", "2", "Ed_SSIDg", "%s"},
    {20, "bSSIDBroadcast", "2", "CB_SSIDBcastg", nullptr},
    {21, "bChannel", "2", "Ed_Chang", "%s"},
    {22, "bChannelList", "2", "Ed_ChanListg", "%s"},
    {23, "bRadioFrequency", "2", "Ed_RaFreqg", "%s"},
    {24, "bwdsChannelList", "2", "EdWDSChannelList_g", "%s"},
    {25, "bopMode", "2", "ED_APModeComboBoxg", nullptr},
    {26, "bSecAuthentication", "2", "Ed_SecAuthg", nullptr},
    {27, "bSecEncryption", "2", "Ed_SecEncypg", nullptr},
    {28, "bSecValidKey", "2", "Ed_SecValKeyg", nullptr},
    {29, "bSecKeyType", "2", "Ed_KeyType_g", nullptr},
    {30, "bSecPassPhrase", "2", "PassPhrasePSKEdit_g", "%s"},
    {31, "bSecCipherType", "2", "CB_Cipherg", nullptr},
    {32, "bSecGroupKeyUpdateInterval", "2", "GroupKeyPSKEdit_g", "%u{n300x18000}"},
    {33, "bSecDot1xWepKeyType", "2", "CB_8021xTypeg", nullptr},
    {34, "bAutoChannelScan", "2", "CHK_AtoScang", nullptr},
    {35, "bSecAccountMode", "2", "Cb_AccountMode_g", nullptr},
    {36, "bSecAccountServer", "2", "Ed_AccountServer_g", "%s"},
    {37, "bSecAccountPort", "2", "Ed_AccountPort_g", "%u{n1x65535}"},
};

// Timer1 is stopped first so that Timer1Timer cannot call close() while the dialog is being torn
// down. StopUpdates then detaches the callbacks before DestroyRequests frees the requests.
TFM_Wirless::~TFM_Wirless() {
  // Requests go first, so that no late answer meets the controls half destroyed.
  Timer1->stop();
  StopUpdates();
  DestroyRequests();
}

// The lambdas hold r by reference, and r is one of the dialog's own A or G. The connections use
// this as their context, so they end with the dialog.
void TFM_Wirless::ConnectRadio(TWirlessRadio &r) {
  connect(r.APMode, &QComboBox::activated, this, [this, &r] { APModeChange(r); });
  connect(r.AutoScan, &QCheckBox::toggled, this, [this, &r] { AutoScanClick(r); });
  ConnectSecurity(r);
}

// ---- create ------------------------------------------------------------------------------------

void TFM_Wirless::FormCreate() {
  // A VxException thrown anywhere in CreateRequests leaves Built false and puts its message in the
  // status bar. Apply and Refresh then stay disabled. Requests built before the throw remain for
  // DestroyRequests. Redisplay still runs, so whatever was read is shown.
  try {
    CreateRequests();
    Built = true;
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
  Bt_Apply->setEnabled(Built);
  Bt_Refresh->setEnabled(Built);
  Redisplay(false);
}

void TFM_Wirless::CreateRequests() {
  // Every request built here gets the page's Timeout and the synchronous or asynchronous mode
  // asked for. Only ReqMssidTable passes keys, with the value 2.
  auto over = [this](const VxSNMPVarDefStatic *table, uint8_t listType, bool async, int32_t keys = 0) {
    auto request = VxSNMPRequest2Edits::Over(this, table, listType, keys);
    request->Asynchronous = async;
    request->Request->Timeout = Timeout;
    return request;
  };
  // Indexed by the radio's Number, so radio 1 reads instance "1" and radio 2 reads instance "2".
  // Entry 0 is never used.
  const char *instances[] = {"", "1", "2"};

  // 1. Accounting: the radios that answer have it.
  for (TWirlessRadio *r : {&A, &G}) {
    const char *in = instances[r->Number];
    r->ReqAccount = over(r->Number == 1 ? tblWirelessAccountA : tblWirelessAccountG, MVT_SV, false);
    r->ReqAccount->BindComboBox({"bSecAccountMode", in}, r->Dot1xAccountMode);
    r->ReqAccount->BindEdit({"bSecAccountServer", in}, QStringLiteral("%s"), r->Dot1xAccountServer);
    r->ReqAccount->BindEdit({"bSecAccountPort", in}, QStringLiteral("%u{n1x65535}"), r->Dot1xAccountPort);
    setAccess(r->ReqAccount.get(), readwrite);
    // This probe must run before ReqBand is set up. SetBandFlags reads AccountingSupported to
    // decide whether positions 16 to 18 of each radio are read or left invalid.
    r->AccountingSupported = GetSupported(*r->ReqAccount);
    ShowAccounting(*r);
  }

  // 2. Both radios' settings in one request.
  PC_Wirless->setTabText(0, kBand11a);
  PC_Wirless->setTabText(1, kBand11g);
  // ReqBand is synchronous, so its Get below returns with the values already in the controls.
  // CountryRule and SaveReadState rely on that.
  ReqBand = over(tblWirelessPerRadio, MVT_SV, false);
  ReqBand->BindTable(ReqBandTable);
  SetBandFlags();
  // For GB, radio 1's mode combo is cut down to a single entry at index 0. That matches
  // CountryRule, which forces index 0.
  if (CountryIsGB()) {
    A.APMode->clear();
    A.APMode->addItem(QStringLiteral("Access Point"));
  }
  ReqBand->Get();

  // 3. Secondary accounting servers.
  for (TWirlessRadio *r : {&A, &G}) {
    const char *in = instances[r->Number];
    r->ReqBakAccount = over(r->Number == 1 ? tblWirelessBakAccountA : tblWirelessBakAccountG, MVT_SV, false);
    r->ReqBakAccount->BindEdit({"bSecBakAccountServer", in}, QStringLiteral("%s"), r->SecAccountServer);
    r->ReqBakAccount->BindEdit({"bSecBakAccountPort", in}, QStringLiteral("%u{n1x65535}"), r->SecAccountPort);
    r->ReqBakAccount->BindComboBox({"bSecBakAccountStatus", in}, r->SecAccountMode);
    r->BackupSupported = GetSupported(*r->ReqBakAccount);
  }
  ShowBackup(A);
  ShowBackup(G);

  // 4.-6.
  if (A.AccountingSupported) AccountModeChange(A.AccountMode);
  if (G.AccountingSupported) AccountModeChange(G.AccountMode);
  CountryRule();
  // The state saved here is the state just read from the device. AdjustRts later compares the
  // current mode with SavedApMode to detect a switch between access point and WDS.
  SaveReadState(A);
  SaveReadState(G);

  // 7.-8. RADIUS servers, the secondary only where both radios have it.
  ReqRadius = over(tblWirelessRadius, SVT_SV, false);
  ReqRadius->BindTable({{0, "bSecRADIUSServer", nullptr, "RadiusServerEdit", "%s"},
                        {1, "bSecRADIUSPort", nullptr, "RadiusportEdit", "%u{n1x65535}"},
                        {2, "bSecRADIUSSecret", nullptr, "RadiusSecretEdit", "%s"}});
  setAccess(ReqRadius.get(), readwrite);
  ReqRadius->Get();
  // ReqBakRadius exists only when both radios support backup servers. Otherwise it stays null, and
  // RefreshAll, PlanWrites and AllRequests all allow for that.
  if (A.BackupSupported && G.BackupSupported) {
    ReqBakRadius = over(tblWirelessBakRadius, SVT_SV, false);
    ReqBakRadius->BindTable({{0, "bSecBakRADIUSServer", nullptr, "Ed_SecRadiusServer", "%s"},
                             {1, "bSecBakRADIUSPort", nullptr, "Ed_SecRadiusport", "%u{n1x65535}"},
                             {2, "bSecBakRADIUSSecret", nullptr, "Ed_SecRadiusSecret", "%s"},
                             {3, "bSecBakRADIUSStatus", nullptr, "CB_RadiusMode", nullptr}});
    ReqBakRadius->Get();
    RadiusModeChange(A);
    RadiusModeChange(G);
  }

  // 9.-10. WEP keys and WDS partners.
  ReqWepKeys = over(tblWirelessWepKeys, MVT_SV, false);
  for (TWirlessRadio *r : {&A, &G})
    for (int k = 0; k < 4; ++k) ReqWepKeys->BindEdit((r->Number - 1) * 4 + k, QStringLiteral("%s"), r->Key[k]);
  setAccess(ReqWepKeys.get(), readwrite);
  ReqWepKeys->Get();
  A.KeysInHex = G.KeysInHex = true;
  ReqWdsMacs = over(tblWirelessWdsMacs, MVT_SV, false);
  for (TWirlessRadio *r : {&A, &G})
    for (int i = 0; i < 8; ++i) ReqWdsMacs->BindEdit((r->Number - 1) * 8 + i, QStringLiteral("%h"), r->RemoteMac[i]);
  setAccess(ReqWdsMacs.get(), readwrite);
  ReqWdsMacs->Get();

  // 11.-13. Multi-SSID: its state, the hidden combos that take secondary SSIDs' security away, the table.
  ReqMssidState = over(tblWirelessMssidState, MVT_SV, true);
  ReqMssidState->BindComboBox({"adMSSIDState", "1"}, A.MssidState);
  ReqMssidState->BindComboBox({"adMSSIDState", "2"}, G.MssidState);
  ReqMssidState->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &result) { MssidStateGetDone(result); };
  setAccess(ReqMssidState.get(), readwrite);
  ReqMssidState->Get();
  ReqMssidEncryption = over(tblWirelessMssidEncryption, MVT_SV, false);
  ReqMssidAuth = over(tblWirelessMssidAuth, MVT_SV, false);
  for (TWirlessRadio *r : {&A, &G})
    for (int n = 0; n < 7; ++n) {
      // Each radio has seven secondary SSIDs: radio 2's entry 0 binds to variable 7, and radio 1's
      // entry 6 binds to variable 6.
      ReqMssidEncryption->BindComboBox((r->Number - 1) * 7 + n, r->MultEncyt[n]);
      ReqMssidAuth->BindComboBox((r->Number - 1) * 7 + n, r->MultiAuth[n]);
    }
  // The table walk is capped at kMultiSsidRows rows, so a device that keeps answering cannot grow
  // the list view without bound.
  ReqMssidTable = over(tblWirelessMssidTable, MVT_UMV, false, 2);
  ReqMssidTable->Request->MaxWalkRows = kMultiSsidRows;
  ReqMssidTable->BindListView(MultiListView, false);
  ReqMssidTable->Get();
  // The valid-key lists are restricted only after the Multi-SSID reads, because the restriction
  // depends on the Multi-SSID state.
  RestrictValidKeyList(A);
  RestrictValidKeyList(G);

  // 14. Input formats of edits that no request writes. (GroupKeyPSKEdit_g has its format from ReqBand.)
  ReqInputFormats = over(tblWirelessInputFormats, MVT_SV, false);
  // All three port edits share variable 0 and both interval edits share variable 1. Nothing in
  // this page reads or writes ReqInputFormats; it only supplies their input formats.
  for (QLineEdit *port : {A.Dot1xRadiusPort, G.Dot1xRadiusPort, G.RadiusPort})
    ReqInputFormats->BindEdit(0, QStringLiteral("%u{n1x65535}"), port);
  for (QLineEdit *interval : {A.EapGroupKey, G.EapGroupKey})
    ReqInputFormats->BindEdit(1, QStringLiteral("%u{n300x18000}"), interval);

  // 15.
  A.SSID->setMaxLength(32);
  G.SSID->setMaxLength(32);

  // 16. Site survey: the trigger, then per radio its table's first read and its RTS length.
  ReqSiteRefresh = over(tblWirelessSiteRefresh, MVT_SV, true);
  ReqSiteRefresh->Request->Timeout = SurveyTimeout;
  ReqSiteRefresh->BindComboBox({"bRefresha"}, A.SiteDec);
  ReqSiteRefresh->BindComboBox({"bRefreshg"}, G.SiteDec);
  ReqSiteRefresh->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &result) {
    SiteRefreshSetDone(result);
  };
  for (TWirlessRadio *r : {&A, &G}) {
    // The site table is not built through the over lambda. It therefore gets SurveyTimeout instead
    // of Timeout, and its variables come from a per-radio table walked with one key.
    r->ReqSiteTable = std::make_unique<New_req2Edit>(this);
    r->ReqSiteTable->Request->Variables =
        VxSNMPVarList(r->Number == 1 ? tblWirelessSiteTableA : tblWirelessSiteTableG, MVT_UMV, 1);
    r->ReqSiteTable->Request->Timeout = SurveyTimeout;
    r->ReqSiteTable->BindListView(r->SiteList, false);
    r->SiteList->setColumnWidth(4, 110);  // a whole BSSID, which the operator picks partners by
    // The lambda holds r by pointer. r points at the dialog's own A or G, which lives as long as
    // the request.
    r->ReqSiteTable->OnGetDone = [this, r](VxSNMPRequest2Controls *, const VxSNMPError &result) {
      SiteTableGetDone(*r, result);
    };
    ReadSiteTable(*r);

    // Every variable is made invalid except adRTSLength. A set on this request therefore carries
    // only the RTS length, and the request's other columns are never written.
    r->ReqRts = over(r->Number == 1 ? tblWirelessRadioA : tblWirelessRadioG, MVT_SV, true);
    setAccess(r->ReqRts.get(), invalid);
    r->ReqRts->Var({"adRTSLength"}).Access = readwrite;
    r->ReqRts->BindEdit({"adRTSLength"}, QStringLiteral("%u"), r->RtsLen);
    r->ReqRts->OnSetDone = [this, r](VxSNMPRequest2Controls *, const VxSNMPError &result) { RtsSetDone(*r, result); };
    r->ReqRts->Get();
  }

  // 17. Data-rate control, which the WDS modes switch off.
  for (TWirlessRadio *r : {&A, &G}) {
    r->ReqDataRateStatus =
        over(r->Number == 1 ? tblWirelessDataRateStatusA : tblWirelessDataRateStatusG, MVT_SV, false);
    r->ReqDataRateStatus->BindComboBox({"adDataRateStatus"}, r->DataRateStatus);
    // RateControlSupported decides whether PlanWrites may include this radio's data-rate request.
    r->RateControlSupported = GetSupported(*r->ReqDataRateStatus);
  }
}

// Resets ReqBand's access flags before each read. Each radio has 19 positions, counted from
// r->Base. Positions 3 to 5 (channel list, radio frequency, WDS channel list in ReqBandTable) are
// read-only. Positions 16 to 18 (accounting) are readwrite or invalid, depending on the probe. For
// example, radio 2's p = 17 is bSecAccountServer, at position 36 in ReqBandTable.
void TFM_Wirless::SetBandFlags() {
  VxSNMPVarList &vars = ReqBand->Request->Variables;
  for (TWirlessRadio *r : {&A, &G})
    for (int p = 0; p < 19; ++p) {
      int32_t access = readwrite;
      if (p >= 3 && p <= 5) access = readonly;
      if (p >= 16) access = r->AccountingSupported ? readwrite : invalid;
      vars.Item(r->Base + p).Access = access;
    }
}

// Without a MainForm the country is never GB.
bool TFM_Wirless::CountryIsGB() const { return MainForm && MainForm->CountryCode() == QLatin1String("GB"); }

// Radio 1 may only be an access point where the country says so.
void TFM_Wirless::CountryRule() {
  // Runs after each read, so a device that reports another mode for radio 1 is shown, and then
  // written, as mode 0.
  if (CountryIsGB() && A.Mode() != 0) A.APMode->setCurrentIndex(0);
}

// Uses the combos' texts rather than their indexes for the valid key and the cipher. The list
// rebuilds that follow look them up again by text.
void TFM_Wirless::SaveReadState(TWirlessRadio &r) {
  r.SavedValidKey = r.ValidKey->currentText();
  r.SavedGroupKey = r.PskGroupKey->text();
  r.SavedCipher = r.Cipher->currentText();
  r.SavedApMode = r.Mode();
}

// When the read failed, the handler returns early, and MssidEnabled and the key lists keep their
// previous state.
void TFM_Wirless::MssidStateGetDone(const VxSNMPError &result) {
  if (result.Code != 0) return;
  for (TWirlessRadio *r : {&A, &G}) {
    r->MssidEnabled = r->MssidState->currentIndex() > 0;
    // The valid-key list depends on the state; it may have arrived after the list was made. The key
    // edits follow the valid key chosen then: only its edit can be typed into, at its length.
    if (Built && (r->ValidKey->count() == 2) != ValidKeysRestricted(*r)) {
      RestrictValidKeyList(*r);
      ApplyEncryptionState(*r);
      SetKeyMaxLength();
    }
  }
}

// What every read ends with: mirrors, lists and groups follow the values read.
void TFM_Wirless::Redisplay(bool accountModes) {
  // FormCreate passes false because CreateRequests has already run AccountModeChange. RefreshAll
  // passes true because its reads may have changed the account modes. The channel lists are filled
  // from ChanList, WdsChanList and ChanValue, which ReqBand has just read.
  TWirlessRadio &active = ActiveRadio();
  CopyBoundToMirrors();
  FillChannelList(A);
  FillChannelList(G);
  UpdateKeyEdits(active);
  ApplyModeRules(active);
  ShowWdsMacs();
  SetEditLimits();
  UpdateSecurityGroups();
  KeysToText();
  SetKeyMaxLength();
  if (accountModes) {
    AccountModeChange(A.AccountMode);
    AccountModeChange(G.AccountMode);
  }
}

// ---- refresh -----------------------------------------------------------------------------------

void TFM_Wirless::Bt_RefreshClick() {
  // Ignored while nothing is built, while a site survey is running, or while a refresh is already
  // running. The same guards protect Bt_ApplyClick.
  if (!Built || !SurveyIdle || Refreshing) return;
  ApplyResultShown = false;
  RefreshAll();
}

void TFM_Wirless::RefreshAll() {
  // Refreshing stays true for the whole sequence, so Apply and Refresh clicks made during the
  // synchronous reads do nothing.
  Refreshing = true;
  ResetValidKeyList(A);
  ResetValidKeyList(G);
  EnableButtons(false);
  A.Scan->setEnabled(false);
  try {
    // The flags are restored before the read because the access values can differ from those used
    // at the last write.
    SetBandFlags();
    ReqBand->Get();
    for (TWirlessRadio *r : {&A, &G})
      if (r->AccountingSupported) AccountModeChange(r->AccountMode);
    for (TWirlessRadio *r : {&A, &G}) {
      if (!r->AccountingSupported) continue;
      setAccess(r->ReqAccount.get(), readwrite);
      r->ReqAccount->Get();
    }
    CountryRule();
    SaveReadState(A);
    SaveReadState(G);
    setAccess(ReqRadius.get(), readwrite);
    ReqRadius->Get();
    if (ReqBakRadius) {
      ReqBakRadius->Get();
      RadiusModeChange(A);
      RadiusModeChange(G);
    }
    for (TWirlessRadio *r : {&A, &G}) {
      if (!r->BackupSupported) continue;
      r->ReqBakAccount->Get();
      SecAccountingModeChange(*r);
    }
    setAccess(ReqWepKeys.get(), readwrite);
    ReqWepKeys->Get();
    A.KeysInHex = G.KeysInHex = true;
    setAccess(ReqWdsMacs.get(), readwrite);
    ReqWdsMacs->Get();
    setAccess(ReqMssidState.get(), readwrite);
    // This request is asynchronous. While an earlier read is still outstanding, no second exchange
    // is started on it.
    if (!ReqMssidState->Busy) ReqMssidState->Get();
    ReqMssidTable->Get();
    RestrictValidKeyList(A);
    RestrictValidKeyList(G);
    for (TWirlessRadio *r : {&A, &G}) {
      ReadSiteTable(*r);
      r->ReqDataRateStatus->Get();
    }
  } catch (const VxException &e) {
    // A throw skips every read after the failing one. Controls not yet read keep their earlier
    // values.
    SetStatus(e.Message);
  }
  // Whatever was read is shown, and the page stays usable after an error.
  Redisplay(true);
  Refreshing = false;
  // A survey the operator started on radio 2 while the list views filled keeps them until it ends.
  EnableButtons(SurveyIdle);
  A.Scan->setEnabled(true);
}

// ---- operation mode, channels, automatic channel scan ------------------------------------------

void TFM_Wirless::APModeChange(TWirlessRadio &r) {
  // Both channel lists are refilled, not just r's, so each combo again matches its own radio's
  // mode.
  ApplyModeRules(r);
  ShowWdsMacs();
  UpdateSecurityGroups();
  FillChannelList(A);
  FillChannelList(G);
  // In mode 2 the warning clears only MssidEnabled. The MssidState combo itself is set to
  // "Disable" when Apply runs.
  if (r.Mode() == 2 && shows(r.MssidState, kEnable)) {
    VxMessageBox::Show(this,
                       QStringLiteral("If you select \"WDS\" mode,IEEE802.11%1 MSSID will be disabled!").arg(r.Band),
                       kWarning, QMessageBox::Warning, QMessageBox::Ok);
    r.MssidEnabled = false;
  } else {
    r.MssidEnabled = shows(r.MssidState, kEnable);
  }
  // This only warns. PlanWrites disables DataRateStatus just before writing a radio whose mode is
  // not 0.
  if (r.Mode() != 0 && shows(r.DataRateStatus, kEnable))
    VxMessageBox::Show(this,
                       QStringLiteral("If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!"),
                       kWarning, QMessageBox::Warning, QMessageBox::Ok);
}

void TFM_Wirless::AutoScanClick(TWirlessRadio &r) { r.Chan->setEnabled(!r.AutoScan->isChecked()); }

// Modes 1 and 2 are the WDS modes here. Outside them, the checkbox goes back to the value kept in
// RecordAutoScan.
void TFM_Wirless::ApplyModeRules(TWirlessRadio &r) {
  const int mode = r.Mode();
  const bool wds = mode == 1 || mode == 2;
  FillAuthList(r.AuthChoice, mode, r.Auth->currentText());

  // Automatic channel scan: off in the WDS modes, always on for radio 1 where the country says so.
  if (wds) {
    r.AutoScan->setChecked(false);
    r.AutoScan->setEnabled(false);
  } else if (r.Number == 1 && CountryIsGB()) {
    r.AutoScan->setChecked(true);
    r.AutoScan->setEnabled(false);
  } else {
    r.AutoScan->setChecked(r.RecordAutoScan->isChecked());
    r.AutoScan->setEnabled(true);
  }
  // Called explicitly because setChecked emits toggled only when the state actually changes.
  // Without this call, the channel combo could stay out of step with a checkbox that already had
  // the right value.
  AutoScanClick(r);

  // Partners and survey only in the WDS modes; the repeater group never.
  r.WdsGroup->setTitle(mode == 2 ? QStringLiteral(" WDS without AP ") : QStringLiteral(" WDS with AP "));
  r.WdsGroup->setVisible(wds);
  r.SurveyGroup->setVisible(wds);
  r.RepeaterGroup->setVisible(false);

  FillPskCipherList(r.PskCipher, mode, r.SavedCipher);
}

// The channel list depends on the mode. For example, a list of "36 40 44" with ChanValue "40"
// selects index 1. A ChanValue not in the list selects the first entry. An empty list leaves index
// -1.
void TFM_Wirless::FillChannelList(TWirlessRadio &r) {
  const QString source = r.Mode() == 1 || r.Mode() == 2 ? r.WdsChanList->text() : r.ChanList->text();
  r.Chan->clear();
  r.Chan->addItems(source.split(QLatin1Char(' '), Qt::SkipEmptyParts));
  const int current = r.Chan->findText(r.ChanValue->text(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  r.Chan->setCurrentIndex(current >= 0 ? current : (r.Chan->count() > 0 ? 0 : -1));
}

// The primary SSID may not carry the name of an enabled secondary SSID of its radio.
bool TFM_Wirless::CheckPrimarySsid(TWirlessRadio &r) {
  if (!shows(r.MssidState, kEnable)) return true;
  // The list view's entry numbers run from 2 to 8 for secondary SSIDs 1 to 7. For example, n = 3
  // looks up entry 4 and is reported as "Multi-SSID 3". Disabled entries and entries that are
  // absent are skipped.
  for (int n = 1; n <= 7; ++n) {
    const std::optional<MssidEntry> e = FindMssidEntry(MultiListView, r.Number, n + 1);
    if (!e || !e->State.contains(kEnable) || e->Ssid != r.SSID->text()) continue;
    VxMessageBox::Show(this, QStringLiteral("The 11%1 Primary SSID's SSID is same as Multi-SSID %2").arg(r.Band).arg(n),
                       kWarning, QMessageBox::Warning, QMessageBox::Ok);
    return false;
  }
  return true;
}

// ---- tabs --------------------------------------------------------------------------------------

TWirlessRadio &TFM_Wirless::ActiveRadio() { return PC_Wirless->currentWidget() == G.Tab ? G : A; }

// setCurrentWidget on the tab that is already current emits no change signal, so in that case the
// handler is called directly.
void TFM_Wirless::ActivateTab(TWirlessRadio &r) {
  if (PC_Wirless->currentWidget() != r.Tab)
    PC_Wirless->setCurrentWidget(r.Tab);  // runs the change handler
  else
    PC_WirlessChange();
}

void TFM_Wirless::PC_WirlessChange() {
  TWirlessRadio &r = ActiveRadio();
  ShowWdsMacs();
  ApplyModeRules(r);
  UpdateKeyEdits(r);
  UpdateSecurityGroups();
  SetKeyMaxLength();
  AccountModeChange(A.AccountMode);
  AccountModeChange(G.AccountMode);
}

// ---- apply -------------------------------------------------------------------------------------

void TFM_Wirless::Bt_ApplyClick() {
  // Any failing check returns before a single write. The Multi-SSID reconciliation runs before the
  // planned writes, and it alone can cancel all of them.
  if (!Built || !SurveyIdle || Refreshing) return;
  ApplyResultShown = false;
  try {
    CopyMirrorsToBound();
    // A WDS radio keeps only the WEP and personal choices.
    for (TWirlessRadio *r : {&A, &G})
      if ((r->Mode() == 1 || r->Mode() == 2) && !AllowedInWds(r->AuthIndex())) r->Auth->setCurrentIndex(OpenSystem);
    if (!SsidChecks()) return;
    for (TWirlessRadio *r : {&A, &G})
      if (!CheckPrimarySsid(*r)) {
        r->SSID->setFocus();
        ShowWdsMacs();
        return;
      }
    if (!CheckWdsDuplicates()) return;
    if (!CheckWdsMacs() || !CheckSecurity()) {
      ShowWdsMacs();
      return;
    }
    for (TWirlessRadio *r : {&A, &G})
      if (r->Mode() == 2) r->MssidState->setCurrentIndex(r->MssidState->findText(QStringLiteral("Disable")));
    for (TWirlessRadio *r : {&A, &G}) r->ChanValue->setText(r->Chan->currentText());
    // The plan is taken before ReconcileMultiSsid, so a failed reconciliation can report every
    // planned write as not written.
    const std::vector<TPlannedWrite> plan = PlanWrites();
    ApplyFailures.clear();
    if (!ReconcileMultiSsid()) {
      // The secondary SSIDs could not give up their security: the settings that would take their
      // key slots stay unwritten, and the status says so.
      for (const TPlannedWrite &w : plan) ApplyFailures << w.What;
      SetStatus(QStringLiteral("Multi-SSID Encrypt set error! Not written: %1.")
                    .arg(ApplyFailures.join(QStringLiteral(", "))));
      ApplyResultShown = true;
      return;
    }

    SetStatus(QStringLiteral("Send SNMP packet,Please wait!"));
    // When the plan names a combo to disable first, the combo is set before the write, so that
    // request's write carries the disabled state. Each later write goes out even when an earlier
    // one failed.
    for (const TPlannedWrite &w : plan) {
      if (w.DisableFirst) w.DisableFirst->setCurrentIndex(w.DisableFirst->findText(QStringLiteral("Disable")));
      Write(w.Request, w.What);
    }
    // After a partial failure, MssidEnabled follows the combos again instead of the value chosen
    // in APModeChange.
    if (!ApplyFailures.isEmpty())
      for (TWirlessRadio *r : {&A, &G}) r->MssidEnabled = shows(r->MssidState, kEnable);
    ShowApplyResult();
    // The RTS writes come after the result is shown, so that their failures can extend the result.
    // RefreshAll then reads everything back.
    AdjustRts();
    RefreshAll();
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

// Each rule is checked across both radios before the next rule. A too-long SSID on radio 2 is
// therefore reported before an empty SSID on radio 1. Only the kError title gets the Critical
// icon.
bool TFM_Wirless::SsidChecks() {
  auto refuse = [this](TWirlessRadio &r, const QString &text, const QString &title) {
    ActivateTab(r);
    VxMessageBox::Show(this, text, title, title == kError ? QMessageBox::Critical : QMessageBox::Warning,
                       QMessageBox::Ok);
    r.SSID->setFocus();
    return false;
  };
  for (TWirlessRadio *r : {&A, &G})
    if (r->SSID->text().size() > 32)
      return refuse(*r, QStringLiteral("The Max Length of SSID is 32 in 11%1!").arg(r->Band), kError);
  for (TWirlessRadio *r : {&A, &G})
    if (!FitsDisplayString(r->SSID->text()))
      return refuse(*r, QStringLiteral("The SSID in 11%1 holds a character the device cannot store!").arg(r->Band),
                    kError);
  for (TWirlessRadio *r : {&A, &G})
    if (r->SSID->text().startsWith(QLatin1Char(' ')))
      return refuse(*r, QStringLiteral("The first character can't be blank."), kError);
  for (TWirlessRadio *r : {&A, &G})
    if (r->SSID->text().isEmpty())
      return refuse(*r, QStringLiteral("Please Input SSID in 11%1").arg(r->Band), kWarning);
  return true;
}

// What the apply writes, in its order: the requests the checks switched something on in.
std::vector<TPlannedWrite> TFM_Wirless::PlanWrites() {
  std::vector<TPlannedWrite> plan;
  // A null request is still planned. Write then fails on it, and it is reported as not written.
  auto add = [&plan](VxSNMPRequest2Edits *request, const QString &what, QComboBox *disableFirst = nullptr) {
    if (!request || anyWritten(*request)) plan.push_back({request, what, disableFirst});
  };
  // The accounting requests are written only when both radios support accounting, even though each
  // request belongs to one radio.
  if (A.AccountingSupported && G.AccountingSupported) {
    add(A.ReqAccount.get(), A.Part("accounting server"));
    add(G.ReqAccount.get(), G.Part("accounting server"));
  }
  add(ReqBand.get(), QStringLiteral("wireless settings"));
  add(ReqRadius.get(), QStringLiteral("RADIUS server"));
  if (A.BackupSupported && G.BackupSupported) {
    add(ReqBakRadius.get(), QStringLiteral("secondary RADIUS server"));
    add(A.ReqBakAccount.get(), A.Part("secondary accounting server"));
    add(G.ReqBakAccount.get(), G.Part("secondary accounting server"));
  }
  add(ReqWepKeys.get(), QStringLiteral("WEP keys"));
  add(ReqWdsMacs.get(), QStringLiteral("WDS partners"));
  // A WDS radio has no data-rate control.
  for (TWirlessRadio *r : {&A, &G})
    if (r->Mode() != 0 && r->RateControlSupported)
      add(r->ReqDataRateStatus.get(), r->Part("data rate control"), r->DataRateStatus);
  return plan;
}

// One write of the apply. A write that fails is remembered by what it carries, and the writes
// after it still go out.
bool TFM_Wirless::Write(VxSNMPRequest2Edits *request, const QString &what) {
  // Both a false return and a VxException count as failure. The exception is not passed on, so the
  // apply sequence continues.
  bool ok = false;
  try {
    ok = request && request->SetFromControls(true, true);
  } catch (const VxException &) {
    ok = false;
  }
  if (!ok) ApplyFailures << what;
  return ok;
}

// "Setting Success!" only when every write went out; otherwise what the device did not take.
void TFM_Wirless::ShowApplyResult() {
  SetStatus(ApplyFailures.isEmpty()
                ? QStringLiteral("Setting Success!")
                : QStringLiteral("Setting error! Not written: %1.").arg(ApplyFailures.join(QStringLiteral(", "))));
  ApplyResultShown = true;
}

// An RTS length of 2 to 255 is for WDS links only; a switch between access point and WDS is
// written with the radio's RTS length, so the device applies it to the new mode.
void TFM_Wirless::AdjustRts() {
  // For example, a radio in mode 0 with RtsLen "100" gets "2346" and is written. With "3000", or
  // with text that is not a number, the length is left alone. A radio saved in mode 1 that is now
  // in mode 0 is written in either case.
  for (TWirlessRadio *r : {&A, &G}) {
    bool write = false;
    if (r->Mode() == 0) {
      bool number = false;
      const int length = r->RtsLen->text().toInt(&number);
      if (number && length >= 2 && length <= 255) {
        r->RtsLen->setText(QStringLiteral("2346"));
        write = true;
      }
    }
    if ((r->SavedApMode == 0) != (r->Mode() == 0)) write = true;
    if (!write || !r->ReqRts) continue;
    // One exchange at a time per request: a read still outstanding would overwrite the length.
    if (r->ReqRts->Busy) {
      ApplyFailures << r->Part("RTS length");
      ShowApplyResult();
      continue;
    }
    try {
      r->ReqRts->SetFromControls(true, true);
    } catch (const VxException &) {
      ApplyFailures << r->Part("RTS length");
      ShowApplyResult();
    }
  }
}

void TFM_Wirless::RtsSetDone(TWirlessRadio &r, const VxSNMPError &result) {
  // Success, or a completion that arrives after a new apply or refresh has cleared
  // ApplyResultShown, changes nothing on the status bar.
  if (result.Code == 0 || !ApplyResultShown) return;
  ApplyFailures << r.Part("RTS length");
  ShowApplyResult();
}

// ---- close -------------------------------------------------------------------------------------

void TFM_Wirless::Bt_CloseClick() { close(); }

// Esc goes through close() too, so FormCloseQuery decides whether the dialog may end.
void TFM_Wirless::reject() { close(); }

void TFM_Wirless::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
  // Calls done so that a modal exec() returns once the close is accepted.
  QDialog::done(QDialog::Rejected);
}

bool TFM_Wirless::FormCloseQuery() {
  VxSNMPRequest2Controls::StopWalks(this);  // a survey table that never ends must not hold the window
  if (!SurveyIdle) {
    // A survey still running keeps the window open; closing is refused.
    if (SurveyRunning()) return false;
    // The survey ended without its completion reaching the page (an answer it could not show):
    // nothing is outstanding, so the window must not stay shut in.
    SurveyIdle = true;
  }
  // The page hides at once and ignores late answers. While exchanges are still outstanding, Timer1
  // retries close() through Timer1Timer until none are left, and only then are the requests freed.
  hide();
  StopUpdates();
  if (AnyRequestBusy()) {
    Timer1->start();
    return false;
  }
  Timer1->stop();
  DestroyRequests();
  return true;
}

void TFM_Wirless::Timer1Timer() { close(); }

// Answers that still arrive change nothing on the page and start no further exchange.
void TFM_Wirless::StopUpdates() {
  // Closing is set before the callbacks are detached.
  Closing = true;
  for (VxSNMPRequest2Controls *q : AllRequests()) {
    q->Request->Alive = false;
    q->OnGetDone = nullptr;
    q->OnSetDone = nullptr;
  }
}

// Null requests are skipped, so this works after a partial build or after DestroyRequests.
std::vector<VxSNMPRequest2Controls *> TFM_Wirless::AllRequests() const {
  std::vector<VxSNMPRequest2Controls *> all;
  for (VxSNMPRequest2Controls *q : std::initializer_list<VxSNMPRequest2Controls *>{
           ReqBand.get(), ReqRadius.get(), ReqBakRadius.get(), ReqWepKeys.get(), ReqWdsMacs.get(), ReqMssidState.get(),
           ReqMssidTable.get(), ReqMssidEncryption.get(), ReqMssidAuth.get(), ReqSiteRefresh.get(),
           ReqInputFormats.get()})
    if (q) all.push_back(q);
  for (const TWirlessRadio *r : {&A, &G})
    for (VxSNMPRequest2Controls *q : std::initializer_list<VxSNMPRequest2Controls *>{
             r->ReqAccount.get(), r->ReqBakAccount.get(), r->ReqSiteTable.get(), r->ReqRts.get(),
             r->ReqDataRateStatus.get()})
      if (q) all.push_back(q);
  return all;
}

bool TFM_Wirless::AnyRequestBusy() const {
  for (const VxSNMPRequest2Controls *q : AllRequests())
    if (q->Busy || q->Request->Outstanding > 0) return true;
  return false;
}

// The per-radio requests go first, then the shared ones, with ReqBand last. Built returns to
// false, so Apply and Refresh refuse to run afterwards.
void TFM_Wirless::DestroyRequests() {
  for (TWirlessRadio *r : {&A, &G}) {
    r->ReqSiteTable.reset();
    r->ReqRts.reset();
    r->ReqDataRateStatus.reset();
    r->ReqBakAccount.reset();
    r->ReqAccount.reset();
  }
  ReqSiteRefresh.reset();
  ReqInputFormats.reset();
  ReqMssidAuth.reset();
  ReqMssidEncryption.reset();
  ReqMssidTable.reset();
  ReqMssidState.reset();
  ReqWdsMacs.reset();
  ReqWepKeys.reset();
  ReqBakRadius.reset();
  ReqRadius.reset();
  ReqBand.reset();
  Built = false;
}

// ---- buttons and status ------------------------------------------------------------------------

// Apply and Refresh only ever work on requests that were all built.
void TFM_Wirless::EnableButtons(bool enabled) {
  // Close does not depend on Built, so a page whose build failed can still be closed.
  Bt_Apply->setEnabled(enabled && Built);
  Bt_Refresh->setEnabled(enabled && Built);
  Bt_Close->setEnabled(enabled);
}

void TFM_Wirless::SetStatus(const QString &text) { StatusPanel->setText(text); }
