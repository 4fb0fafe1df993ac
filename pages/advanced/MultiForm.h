#pragma once
// Advanced \ Multi-SSID: the secondary SSIDs that each radio announces beside its primary SSID, each
// with its own name, broadcast, security, WEP key, pass-phrase and VLAN tag, and where the device
// supports it WMM, priority and dynamic VLAN. The SSIDs of a radio share its four WEP key slots, its
// group key interval and its RADIUS server with the primary SSID (Basic \ Wireless); this page keeps
// the operator from choosing slots that are taken and warns when a change touches other SSIDs.
//
// The page works on one radio (the band chosen) and one SSID of it at a time. The device's whole
// multi-SSID table is read into the hidden list GetMultiListView (a row per radio and SSID index,
// in table column order); the bound controls show the selected row and are written back into it.
#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class VxRadioGroup;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_MultiForm : public QDialog {
  Q_OBJECT

public:
  explicit TFM_MultiForm(QWidget *parent = nullptr);
  ~TFM_MultiForm() override;

  void FormCreate();

  // Columns of GetMultiListView: the table's own column numbers (keys first).
  enum Column {
    ColRadio,
    ColIndex,
    ColState,
    ColSsid,
    ColAuth,
    ColEncryption,
    ColKeyIndex,
    ColKey,
    ColVlanTag,
    ColCipher,
    ColPassPhrase,
    ColKeyType,
    ColSuppress,
    ColWmm,
    ColDyVlan,
    ColEthernetTag,
    ColPriority,
    ColCount
  };

  // "  Multi-SSID Settings  "
  QGroupBox *GB_MultiSsid;
  QGroupBox *GB_List;
  QTreeWidget *MulSSIDListView;
  QPushButton *DelButton;
  QCheckBox *IfEnabMuSSID;
  QCheckBox *CHK_VLanState;
  QCheckBox *CB_EnablePriority;
  QCheckBox *CB_EnablePriority_g;
  // "Wireless Settings"
  QGroupBox *GB_Wireless;
  QComboBox *MSSIDIdxCombo;
  QLineEdit *SSIDEdit;
  QComboBox *SecurityCombo;     // every choice
  QComboBox *SecurityComboTmp;  // without the enterprise choices
  QLineEdit *GroupIDEdit;
  QComboBox *CB_MultBroad;
  QComboBox *BandComboBox;
  QLabel *La_DyVlan, *La_Priority, *La_WMM;  // rows shown with priority support
  QComboBox *CB_DyVlan;
  QComboBox *Cb_Priority;
  QComboBox *CB_WMM;
  QCheckBox *CheckBox_EthernetTag;
  // "Key Settings"
  QGroupBox *GB_Key;
  QComboBox *TypeCombo;
  QComboBox *SizeCombo;
  QComboBox *CB_IdxTmp;  // the key indexes free for this SSID
  QLineEdit *KeyValEdit;
  // "802.1x Settings": mirrors of the key and RADIUS controls
  QGroupBox *GB_8021x;
  QComboBox *CB_8021xKeyType, *CB_8021xKeySize, *CB_8021xKeyIdx, *CB_8021xCipher;
  QLineEdit *Ed_8021xKey, *Ed_8021xRadiusServ, *Ed_8021xRadiusPort, *Ed_8021xRadiusSec;
  QWidget *Acc8021xA, *Acc8021xG;  // the radios' accounting, read-only
  QComboBox *CB_AccountMode_802, *CB_AccountMode_802g;
  QLineEdit *Ed_AcountServer_802, *Ed_AccountPort_802, *Ed_AcountServer_802g, *Ed_AccountPort_802g;
  // "Radius Server Settings"
  QGroupBox *GB_Radius;
  QComboBox *CB_EAPCipher;
  QLabel *La_EAPGrpKey;
  QLineEdit *Ed_EAPGrpKey_a, *Ed_EAPGrpKey_g;
  QLineEdit *Ed_EAPRadiusServ, *Ed_EAPRadiusPort, *Ed_EAPRadiusSec;
  QWidget *AccRadiusA, *AccRadiusG;  // the radios' accounting, read-only
  QComboBox *CB_AccountMode, *CB_AccountMode_g;
  QLineEdit *Ed_AcountServer, *Ed_AccountPort, *Ed_AcountServer_g, *Ed_AccountPort_g;
  // "PassPhrase Settings"
  QGroupBox *GB_PassPhrase;
  QComboBox *CB_PSKCipher;
  QLineEdit *Ed_PSKGrpKey_a, *Ed_PSKGrpKey_g;
  QLineEdit *Ed_PassPhrase;

  QPushButton *SaveButton;
  QPushButton *CancelBtn;
  QStatusBar *MuStatusBar;
  QLabel *StatusPanel;  // panel 0

  // Hidden carriers of device values.
  QComboBox *Band11aCoBox, *Band11gCoBox;                  // adMSSIDState
  QComboBox *CB_VLanStatea, *CB_VLanStateg;                // adVlanState
  QComboBox *BandProirity11aCoBox, *BandProirity11gCoBox;  // adMSSIDPriorityState
  QComboBox *CB_ApMode, *CB_ApMode_g;                      // bopMode
  QComboBox *CB_WepTypea, *CB_WepTypeg;                    // bSecDot1xWepKeyType
  VxRadioGroup *RadioGroup1;  // which radios an apply moves out of WDS: "Both", "11a", "11g"
  QTreeWidget *GetMultiListView;
  QLabel *IndexLab, *Test11a;  // the row keys: radio and SSID index
  QComboBox *IdvStatusComboBox, *CB_Security, *EncryBox, *KeyIdxCombo, *CB_Cipher;
  QLineEdit *Ed_Priority;

  std::unique_ptr<VxSNMPRequest2Edits> MReqPriorityState;
  std::unique_ptr<VxSNMPRequest2Edits> MReqAccountA, MReqAccountG;
  std::unique_ptr<VxSNMPRequest2Edits> MReqApMode;
  std::unique_ptr<VxSNMPRequest2Edits> MReqWepKeyType;  // asynchronous
  std::unique_ptr<VxSNMPRequest2Edits> MReqGroupKey;
  std::unique_ptr<VxSNMPRequest2Edits> MReqRadius;
  std::unique_ptr<VxSNMPRequest2Edits> MReqMssidState;  // asynchronous
  std::unique_ptr<VxSNMPRequest2Edits> MReqVlanState;   // asynchronous
  std::unique_ptr<VxSNMPRequest2Edits> MReqMssidTable;  // asynchronous; read again after every write

  bool PrioritySupported = false;
  bool AccountShownA = false, AccountShownG = false;
  QString SavedGroupKeyA, SavedGroupKeyG;
  bool CloseAllowed = true;  // false while the table is read or written
  bool StateLoaded = false;
  bool VlanLoaded = false;  // with StateLoaded: Apply writes states the operator has seen
  bool ApModeWarnA = true, ApModeWarnG = true;
  bool TableShown = false;

public slots:
  void SaveButtonClick();
  void DelButtonClick();
  void CancelBtnClick();
  void IfEnabMuSSIDClick();
  void CHK_VLanStateClick();
  void CB_EnablePriorityClick();
  void CB_EnablePriority_gClick();
  void CB_DyVlanChange();
  void BandComboBoxChange();
  // The group is hidden: only the page sets it, and that never runs the band change again.
  void RadioGroup1Click() { BandComboBoxChange(); }
  void MSSIDIdxComboChange() { LoadSelectedSsid(); }
  void MulSSIDListViewClick();
  void SecurityComboChange();
  void SecurityComboTmpChange();
  void TypeComboChange();

protected:
  void closeEvent(QCloseEvent *event) override;  // FormCloseQuery
  void reject() override;

private:
  void BuildLayout();
  QGroupBox *BuildWirelessGroup();
  QGroupBox *BuildKeyGroup();
  QGroupBox *Build8021xGroup();
  QGroupBox *BuildRadiusGroup();
  QGroupBox *BuildPassPhraseGroup();
  void CreateRequests();
  void CreateTableRequest();  // its columns depend on the device's priority support
  void MssidStateDone(const VxSNMPError &result);
  void VlanStateDone(const VxSNMPError &result);
  void TableGetDone(const VxSNMPError &result);
  void TableSetDone(const VxSNMPError &result);
  void OfferApply();

  // The shown band: 1 (IEEE 802.11a) or 2 (IEEE 802.11g), and its rows' controls.
  int Band() const;
  QComboBox *BandState() const;
  QComboBox *BandVlanState() const;
  QComboBox *BandPriorityState() const;
  QComboBox *BandApMode() const;
  QCheckBox *BandPriorityBox() const;
  QLineEdit *BandPskGroupKey() const;
  QLineEdit *BandEapGroupKey() const;
  bool DynamicWepKeys() const;  // the shown band's 802.1x WEP keys are dynamic
  bool SecondarySelected() const;
  QTreeWidgetItem *Row(int radio, int ssidIndex) const;  // null when the table lacks it
  QString Cell(int radio, int ssidIndex, Column column) const;
  void RunBandPriorityHandler();
  void PriorityClick(int radio);

  void BuildSsidList();
  void LoadSelectedSsid();
  void FillKeyIndexList();
  void ChooseSecurityList();
  void ShowSecurityGroup();
  void UpdateSsidControls();
  bool CheckSsidUnique();
  bool SelectRowVariables();
  QString SecurityText() const;
  int SecurityAuthIndex() const;  // the shown security's position among the authentication choices

  void SetColumns(int32_t access);  // the table's columns after the keys
  void Include(Column column);      // into the next table write
  bool Busy() const;                // a read or write of the page runs
  bool Checks();
  bool WriteStates();
  bool WriteGroupKeyAndRadius();
  void KeyValueWarning();
  void KeySlotWarning();
  void ChooseApModes();
  void SetStatus(const QString &text);
  void Warn(const QString &text, const QString &title, QWidget *focus);

  QString LastError;
  bool InListClick = false;
  bool Rebuilding = false;     // the SSID list is being filled
  bool StatusHeld = false;     // the table read after a write leaves the write's result shown
  bool ApModePending = false;  // the table write's success is followed by the operation modes
};
