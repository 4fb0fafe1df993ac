#pragma once
// Advanced \ Rogue AP: which foreign access points the device looks for, a detection scan, and
// the device's list of known access points, to which detected ones are added. The scan may take
// the device minutes: it runs while the program stays live, the page showing that it is busy.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class VxRadioGroup;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_RogueForm : public QDialog {
  Q_OBJECT

public:
  explicit TFM_RogueForm(QWidget *parent = nullptr);
  ~TFM_RogueForm() override;

  // Builds the requests, reads the radio states, the detection settings and the known APs.
  void FormCreate();

  QGroupBox *GB_Detection;
  VxRadioGroup *BSSTypRadGrp;
  QGroupBox *GB_Band;
  QCheckBox *CheckBox_11a, *CheckBox_11b, *CheckBox_11g;
  QGroupBox *GB_Security;
  QCheckBox *ChcBxo_off, *ChcBxo_wep, *ChcBxo_eap, *ChcBxo_psk;
  QCheckBox *WPA2EAPCkBox, *WPA2PSKCkBox, *WPA2AUTECkBox, *WPA2AUTPCkBox;
  QGroupBox *GB_RogueList;
  QTreeWidget *RogueListView;
  QPushButton *DetectBtn, *AddBtn, *DelBtn;
  QGroupBox *GB_APList;
  QTreeWidget *AP_ListView;
  QPushButton *ListDelBtn;
  QPushButton *Apply_Btn, *Cancel_Btn;
  QStatusBar *StatusBar1;
  QProgressBar *PB_Detect;  // moves while the device scans
  // Carry values for the requests; never shown.
  QComboBox *CB_RadioConBand_a, *CB_RadioConBand_g;
  QLineEdit *BandEdit, *SecEdit;
  QComboBox *DetectRogueCoBox;
  QLineEdit *AddCoBox, *DelDetcetEdit, *DelCoBox;

  // Time-outs in 10 ms units; set before FormCreate.
  int32_t DetectTimeout = 50000;
  int32_t ListTimeout = 1000;

  std::unique_ptr<VxSNMPRequest2Edits> RadioARequest, RadioGRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DetectionRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DetectRequest, AddRequest, DelResultRequest, DelListRequest;
  std::unique_ptr<VxSNMPRequest2Edits> RogueListRequest, APListRequest;

  // False from Detect until the detected list has been read.
  bool Ready = true;

public slots:
  void DetectBtnClick();
  void AddBtnClick();
  void DelBtnClick();
  void ListDelBtnClick();
  void Apply_BtnClick();
  void Cancel_BtnClick();
  void BandBoxClick();
  void SecurityBoxClick();
  void BSSTypRadGrpClick();

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  void ShowBitCodes();
  void ApplyRadioRule();
  void ApplyBssRule();
  bool DetectAllowed() const;
  void EnableButtons(bool enabled);
  void ShowDetecting(bool busy);
  // Writes the index of the selected row of `view` through `command`.
  void SendRowCommand(QTreeWidget *view, QLineEdit *carrier, VxSNMPRequest2Edits *command);
  void CommandDone(VxSNMPRequest2Edits *command, const VxSNMPError &result);
  void DetectDone(const VxSNMPError &result);
  // Reads the detected list again, and the known list too when `known`.
  void ReadLists(bool known);
  void RogueListRead(const VxSNMPError &result);
  void APListRead(const VxSNMPError &result);
  bool CloseAllowed();
  void SetStatus(const QString &text);

  bool SettingsRead = false;  // the detection settings shown are the device's
};
