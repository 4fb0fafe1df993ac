#pragma once
// Basic \ Wireless: both radios of the access point, one tab each: network name, channel and
// operation mode (Wirless.cpp, WirlessLayout.cpp), the primary SSID's security with its RADIUS and
// accounting servers (WirlessSecurity.cpp), and the WDS partners with the site survey
// (WirlessSurvey.cpp).
//
// Per-radio controls, requests and state live in one TWirlessRadio per radio (A: IEEE 802.11a,
// instance 1; G: IEEE 802.11g, instance 2), so the code for both radios is written once. Their object
// names are the design names, listed side by side in WirlessLayout.cpp; a member X of A or G stands
// for the design's XA / XG (A.ReqAccount is ReqAccountA, G.SavedApMode is SavedApModeG).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "VxSNMPRequest2Edits.h"
#include "shared/New_req2Edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;

struct TWirlessRadio {
  int Number = 1;  // the instance of the radio's objects
  QChar Band;      // 'a' or 'g', as the texts name the radio
  int Base = 0;    // position of the radio's first variable in ReqBand
  QWidget *Tab = nullptr;

  // Wireless Settings
  QGroupBox *SettingsGroup = nullptr;
  QLineEdit *SSID = nullptr;            // Ed_SSIDa
  QComboBox *SSIDBcast = nullptr;       // CB_SSIDBcasta
  QComboBox *Chan = nullptr;            // CB_Chana
  QCheckBox *AutoScan = nullptr;        // CHK_AtoScana
  QLineEdit *RaFreq = nullptr;          // Ed_RaFreqa
  QComboBox *APMode = nullptr;          // ED_APModeComboBox
  QLineEdit *ChanValue = nullptr;       // Ed_Chana (hidden)
  QLineEdit *ChanList = nullptr;        // Ed_ChanLista (hidden)
  QLineEdit *WdsChanList = nullptr;     // EdWDSChannelList_a (hidden)
  QCheckBox *RecordAutoScan = nullptr;  // CHK_RecordAtoScana (hidden)
  QComboBox *MssidState = nullptr;      // MSSIDaCoBox (hidden)
  QComboBox *DataRateStatus = nullptr;  // CB_aDateStatus (hidden)
  QLineEdit *RtsLen = nullptr;          // Ed_RtsLena (hidden)

  // WDS partners, repeater (never shown) and site survey
  QGroupBox *WdsGroup = nullptr;
  QLineEdit *RemoteMac[8] = {};  // Ed_ReMAddra0 .. Ed_ReMAddra7
  QGroupBox *RepeaterGroup = nullptr;
  QLineEdit *RootMac = nullptr;       // Ed_RoMAddra0
  QLineEdit *RootMacCopy = nullptr;   // Ed_CRoMAddra0 (hidden)
  QLineEdit *RepeaterSSID = nullptr;  // Ed_SSID
  QGroupBox *SurveyGroup = nullptr;
  QTreeWidget *SiteList = nullptr;  // LV_SiteInfoa
  QPushButton *Scan = nullptr;      // SiteScan
  QComboBox *SiteDec = nullptr;     // CB_SiteDeca (hidden)

  // Authentication row
  QComboBox *AuthChoice = nullptr;  // Ed_SecAuthaTemp: the visible list
  QComboBox *Auth = nullptr;        // Ed_SecAutha: bound, hidden
  QComboBox *Cipher = nullptr;      // CB_Ciphera: bound cipher, hidden

  // " Key Settings "
  QGroupBox *KeyGroup = nullptr;
  QComboBox *Encryption = nullptr;  // Ed_SecEncypa
  QComboBox *KeyType = nullptr;     // Ed_KeyType
  QComboBox *KeySize = nullptr;     // Ed_KeySize
  QComboBox *ValidKey = nullptr;    // Ed_SecValKeya
  QLineEdit *Key[4] = {};           // Ed_Key1a .. Ed_Key4a

  // " Radius Server Settings "
  QGroupBox *RadiusGroup = nullptr;
  QComboBox *EapCipher = nullptr;      // CiphertypeComboBox
  QLineEdit *EapGroupKey = nullptr;    // GroupKeyEdit
  QLineEdit *RadiusServer = nullptr;   // RadiusServerEdit (radio 1 bound, radio 2 mirror)
  QLineEdit *RadiusPort = nullptr;     // RadiusportEdit
  QLineEdit *RadiusSecret = nullptr;   // RadiusSecretEdit
  QComboBox *AccountMode = nullptr;    // CB_AccountMode
  QLineEdit *AccountServer = nullptr;  // Ed_AccountServer
  QLineEdit *AccountPort = nullptr;    // Ed_AccountPort

  // "Secondary  Radius Server Settings "
  QGroupBox *SecondaryGroup = nullptr;
  QWidget *SecRadiusRows = nullptr, *SecAccountRows = nullptr;
  QLineEdit *SecRadiusServer = nullptr;   // Ed_SecRadiusServer (radio 1 bound, radio 2 mirror)
  QLineEdit *SecRadiusPort = nullptr;     // Ed_SecRadiusport
  QLineEdit *SecRadiusSecret = nullptr;   // Ed_SecRadiusSecret
  QComboBox *RadiusMode = nullptr;        // CB_RadiusMode
  QComboBox *SecAccountMode = nullptr;    // CB_SecAccountingMode
  QLineEdit *SecAccountServer = nullptr;  // Ed_SecAccountServer
  QLineEdit *SecAccountPort = nullptr;    // Ed_SecAccountPort

  // " PassPhrase Settings "
  QGroupBox *PskGroup = nullptr;
  QComboBox *PskCipher = nullptr;    // CipherforPSKBox
  QLineEdit *PskGroupKey = nullptr;  // GroupKeyPSKEdit (bound)
  QLineEdit *PassPhrase = nullptr;   // PassPhrasePSKEdit

  // " 802.1x Settings"
  QGroupBox *Dot1xGroup = nullptr;
  QComboBox *Dot1xEncryption = nullptr;     // Ed_8021xEncrypta
  QComboBox *Dot1xKeyType = nullptr;        // CB_8021xKTypea
  QComboBox *Dot1xKeySize = nullptr;        // CB_8021xKSizea
  QComboBox *Dot1xValidKey = nullptr;       // CB_8021xValKeya
  QComboBox *WepKeyType = nullptr;          // CB_8021xTypea: Static / Dynamic (bound)
  QLineEdit *Dot1xKey[4] = {};              // Ed_8021xKey1a .. Ed_8021xKey4a
  QComboBox *Dot1xCipher = nullptr;         // CB_8021xCipherTypea
  QLineEdit *Dot1xRadiusServer = nullptr;   // Ed_8021xRadiusServa
  QLineEdit *Dot1xRadiusPort = nullptr;     // Ed_8021xRadiusPorta
  QLineEdit *Dot1xRadiusSecret = nullptr;   // Ed_8021xRadiusSecra
  QComboBox *Dot1xAccountMode = nullptr;    // Cb_AccountMode_802
  QLineEdit *Dot1xAccountServer = nullptr;  // Ed_AccountServer_802
  QLineEdit *Dot1xAccountPort = nullptr;    // Ed_AccountPort_802

  // The accounting rows of the Radius Server and 802.1x groups, captions and fields
  std::vector<QWidget *> AccountingRows;

  // Secondary SSIDs 2-8 of the radio, written only to take their security away (hidden)
  QComboBox *MultEncyt[7] = {};  // CB_MultEncyt1a .. CB_MultEncyt7a
  QComboBox *MultiAuth[7] = {};  // CB_MultiAuth1a .. CB_MultiAuth7a

  // Requests of this radio
  std::unique_ptr<VxSNMPRequest2Edits> ReqAccount;
  std::unique_ptr<VxSNMPRequest2Edits> ReqBakAccount;
  std::unique_ptr<New_req2Edit> ReqSiteTable;
  std::unique_ptr<VxSNMPRequest2Edits> ReqRts;
  std::unique_ptr<VxSNMPRequest2Edits> ReqDataRateStatus;

  // State
  bool AccountingSupported = false;
  bool BackupSupported = false;
  bool MssidEnabled = false;
  bool RateControlSupported = false;
  bool KeysInHex = true;  // the key edits hold the device's hexadecimal texts
  bool ScanPending = false;
  int SavedApMode = -1;
  QString SavedValidKey, SavedGroupKey, SavedCipher;

  int Mode() const;       // operation mode index: 0 Access Point, 1 WDS with AP, 2 WDS, -1 none
  int AuthIndex() const;  // index of the bound authentication choice
  bool EncryptionOn() const;
  bool DynamicKeys() const;              // 802.1x WEP key type Dynamic
  QString Part(const char *what) const;  // what, as a status names it for this radio: "WEP keys (802.11a)"
};

// One write of an apply: its request, what it carries as a status names it, and the data-rate
// combo that is set to Disable just before it goes out.
struct TPlannedWrite {
  VxSNMPRequest2Edits *Request = nullptr;
  QString What;
  QComboBox *DisableFirst = nullptr;
};

class TFM_Wirless : public QDialog {
  Q_OBJECT

public:
  explicit TFM_Wirless(QWidget *parent = nullptr);
  ~TFM_Wirless() override;

  // Builds and reads every request, then shows what was read.
  void FormCreate();

  // ReqBand's 38 variables with the control each is bound to, in the request's order.
  static const VxBindingRow ReqBandTable[38];

  QTabWidget *PC_Wirless;
  QWidget *TS_11a;
  QWidget *TS_11g;
  TWirlessRadio A, G;
  QPushButton *Bt_Apply;
  QPushButton *Bt_Refresh;
  QPushButton *Bt_Close;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;         // panel 0
  QTreeWidget *MultiListView;  // the multi-SSID table of both radios (hidden)
  QTimer *Timer1;              // close retry
  QTimer *Timer;               // never started

  // Time-outs of the requests (hundredths of a second), set before FormCreate.
  int32_t Timeout;
  int32_t SurveyTimeout = 500;

  std::unique_ptr<VxSNMPRequest2Edits> ReqBand;
  std::unique_ptr<VxSNMPRequest2Edits> ReqRadius;
  std::unique_ptr<VxSNMPRequest2Edits> ReqBakRadius;
  std::unique_ptr<VxSNMPRequest2Edits> ReqWepKeys;
  std::unique_ptr<VxSNMPRequest2Edits> ReqWdsMacs;
  std::unique_ptr<VxSNMPRequest2Edits> ReqMssidState;
  std::unique_ptr<VxSNMPRequest2Edits> ReqMssidTable;
  std::unique_ptr<VxSNMPRequest2Edits> ReqMssidEncryption;
  std::unique_ptr<VxSNMPRequest2Edits> ReqMssidAuth;
  std::unique_ptr<VxSNMPRequest2Edits> ReqSiteRefresh;
  std::unique_ptr<VxSNMPRequest2Edits> ReqInputFormats;

  bool SurveyIdle = true;

public slots:
  void Bt_ApplyClick();
  void Bt_RefreshClick();
  void Bt_CloseClick();
  void PC_WirlessChange();
  void Timer1Timer();
  void SiteScanClick();
  void SiteScangClick();
  void LV_SiteInfoaClick();
  void LV_SiteInfogClick();

public:
  // ---- radio basics (Wirless.cpp) ----
  bool FormCloseQuery();
  // Every request of the page, and whether any of them has an exchange outstanding.
  std::vector<VxSNMPRequest2Controls *> AllRequests() const;
  bool AnyRequestBusy() const;
  void APModeChange(TWirlessRadio &r);   // ED_APModeComboBoxChange, ED_APModeComboBoxgChange
  void AutoScanClick(TWirlessRadio &r);  // CHK_AtoScanaClick, CHK_AtoScangClick
  void ApplyModeRules(TWirlessRadio &r);
  void FillChannelList(TWirlessRadio &r);
  bool CheckPrimarySsid(TWirlessRadio &r);
  void AdjustRts();
  TWirlessRadio &ActiveRadio();
  void ActivateTab(TWirlessRadio &r);

  // ---- security (WirlessSecurity.cpp) ----
  void CopyBoundToMirrors();
  void CopyMirrorsToBound();
  void UpdateKeyEdits(TWirlessRadio &r);
  void UpdateSecurityGroups();
  void KeysToText();
  void SetKeyMaxLength();
  void SetEditLimits();
  void ResetValidKeyList(TWirlessRadio &r);
  void RestrictValidKeyList(TWirlessRadio &r);
  bool CheckSecurity();
  bool ReconcileMultiSsid();
  void AuthChoiceChange(TWirlessRadio &r);       // Ed_SecAuthaTempChange
  void KeyTypeChange(TWirlessRadio &r);          // Ed_KeyTypeChange, Ed_KeyType_gChange
  void KeySizeChange(TWirlessRadio &r);          // Ed_KeySizeChange
  void ValidKeyChange(TWirlessRadio &r);         // Ed_SecValKeyaChange
  void Dot1xKeyTypeChange(TWirlessRadio &r);     // CB_8021xKTypeaChange
  void Dot1xKeySizeChange(TWirlessRadio &r);     // CB_8021xKSizeaChange
  void Dot1xValidKeyChange(TWirlessRadio &r);    // CB_8021xValKeyaChange
  void Dot1xEncryptionChange(TWirlessRadio &r);  // Ed_8021xEncryptaChange
  void KeysToDot1xMirrors(TWirlessRadio &r);     // Ed_Key1aExit
  void Dot1xMirrorsToKeys(TWirlessRadio &r);     // Ed_8021xKey1aExit
  void AccountModeChange(QComboBox *changed);      // CB_AccountModeChange and its three mirrors
  void SecAccountingModeChange(TWirlessRadio &r);  // CB_SecAccountingModeChange
  void RadiusModeChange(TWirlessRadio &r);         // CB_RadiusModeChange

  // ---- WDS partners and site survey (WirlessSurvey.cpp) ----
  void ShowWdsMacs();
  bool CheckWdsDuplicates();
  bool CheckWdsMacs();
  void SiteScan(TWirlessRadio &r);
  void SiteInfoClick(TWirlessRadio &r);
  void ReadSiteTable(TWirlessRadio &r);

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  // ---- layout (WirlessLayout.cpp) ----
  void BuildRadioTab(TWirlessRadio &r);
  QGroupBox *BuildSettingsGroup(TWirlessRadio &r);
  QGroupBox *BuildWdsGroup(TWirlessRadio &r);
  QGroupBox *BuildSurveyGroup(TWirlessRadio &r);
  QWidget *BuildAuthRow(TWirlessRadio &r);
  QGroupBox *BuildKeyGroup(TWirlessRadio &r);
  QGroupBox *BuildRadiusGroup(TWirlessRadio &r);
  QGroupBox *BuildSecondaryGroup(TWirlessRadio &r);
  QGroupBox *BuildPskGroup(TWirlessRadio &r);
  QGroupBox *BuildDot1xGroup(TWirlessRadio &r);
  void ConnectRadio(TWirlessRadio &r);
  void ShowAccounting(TWirlessRadio &r);
  void ShowBackup(TWirlessRadio &r);

  // ---- sequences (Wirless.cpp) ----
  void CreateRequests();
  void Redisplay(bool accountModes);
  void MssidStateGetDone(const VxSNMPError &result);
  void RefreshAll();
  void SaveReadState(TWirlessRadio &r);
  void SetBandFlags();
  void CountryRule();
  bool CountryIsGB() const;
  bool SsidChecks();
  std::vector<TPlannedWrite> PlanWrites();
  bool Write(VxSNMPRequest2Edits *request, const QString &what);
  void ShowApplyResult();
  void EnableButtons(bool enabled);
  void SetStatus(const QString &text);
  void StopUpdates();
  void DestroyRequests();
  void RtsSetDone(TWirlessRadio &r, const VxSNMPError &result);

  // ---- security (WirlessSecurity.cpp) ----
  bool KeyLengthCheck(TWirlessRadio &r);
  void WriteAccountingOfBothRadios();
  bool CheckRadioSecurity(TWirlessRadio &r, std::vector<std::function<void()>> &commit);
  bool CheckEnterprise(TWirlessRadio &r);
  bool CheckPersonal(TWirlessRadio &r);
  bool CheckDot1x(TWirlessRadio &r);
  bool CheckSecondary(TWirlessRadio &r, const QString &accountMessage);
  bool PrepareKey(TWirlessRadio &r, std::vector<std::function<void()>> &commit);
  bool ValidKeysRestricted(TWirlessRadio &r) const;
  bool ResetSecondarySsids(TWirlessRadio &r, const std::vector<int> &ssids);
  bool Refuse(const QString &text, QWidget *focus, TWirlessRadio *tab, const QString &title = QStringLiteral("Error"));
  void ApplyEncryptionState(TWirlessRadio &r);
  void ConnectSecurity(TWirlessRadio &r);
  void OnExit(QLineEdit *edit, std::function<void()> handler);
  TWirlessRadio &Other(TWirlessRadio &r) { return &r == &A ? G : A; }

  // ---- WDS partners and site survey (WirlessSurvey.cpp) ----
  void SiteRefreshSetDone(const VxSNMPError &result);
  void SiteTableGetDone(TWirlessRadio &r, const VxSNMPError &result);
  void EndSurvey(const QString &message);
  bool SurveyRunning() const;

  bool Built = false;
  bool Closing = false;
  bool Refreshing = false;
  bool ApplyResultShown = false;  // the status shows an apply's result: background reads keep it
  QStringList ApplyFailures;      // what the last apply could not write
};
