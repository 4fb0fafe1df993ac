#pragma once
// Advanced \ Performance: each radio's channel, data rate, beacon, DTIM, fragment and RTS lengths,
// transmit power, radio on or off, WMM and IGMP snooping, the 802.11g radio's B/G mode, and the
// per-rate data-rate control. One tab per radio; both tabs have the same rows.
#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class VxSNMPRequest2Edits;

// One radio's tab. Its controls carry their design names as object names (Ed_BeInta, CB_DRate7_g,
// ...); the tab's requests are ReqRadioA/G, ReqRateStatusA/G, ReqRateResetA/G, ReqRatesA/G and
// ReqIgmpA/G, its flags RateControlSupportedA/G and IgmpSupportedA/G.
struct TPerfRadioTab {
  int Radio = 1;  // instance of every object of the tab: 1 is IEEE 802.11a, 2 IEEE 802.11g
  QWidget *Tab = nullptr;
  QGroupBox *Params = nullptr;
  QLineEdit *Freq = nullptr;
  QComboBox *Chan = nullptr;
  QLineEdit *ChanValue = nullptr;  // hidden: the channel written
  QLineEdit *ChanList = nullptr;   // hidden: the device's channels
  QComboBox *DtRt = nullptr;
  QLineEdit *DtRtValue = nullptr;  // hidden: the data rate written
  QLineEdit *DtList = nullptr;     // hidden: the device's rates
  QLineEdit *BeInt = nullptr;
  QLineEdit *DTIM = nullptr;
  QLineEdit *FragLen = nullptr;
  QLabel *RtsLabel = nullptr;
  QLineEdit *RTS = nullptr;
  QComboBox *TranP = nullptr;
  QComboBox *RadioWave = nullptr;
  QComboBox *WMM = nullptr;
  QLabel *IgmpLabel = nullptr;
  QComboBox *Snooping = nullptr;
  QComboBox *ApMode = nullptr;     // hidden
  QLineEdit *WdsChList = nullptr;  // hidden
  QComboBox *Scan = nullptr;       // hidden
  QComboBox *Priority = nullptr;   // hidden
  QGroupBox *RateGroup = nullptr;
  QComboBox *RateStatus = nullptr;
  QLabel *RateCaptions[12] = {};
  QComboBox *Rates[12] = {};       // in the order 1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54 Mb/s
  QComboBox *RateValues[12] = {};  // the combos bound to the rates (on the 802.11g tab five hidden ones)
  QPushButton *ResetRates = nullptr;
  QComboBox *ResetValue = nullptr;  // hidden
  QPushButton *Apply = nullptr;
  QPushButton *Refresh = nullptr;

  std::unique_ptr<VxSNMPRequest2Edits> ReqRadio, ReqRateStatus, ReqRateReset, ReqRates, ReqIgmp;
  bool RateControlSupported = false;
  bool IgmpSupported = false;
  bool RadioRead = false;  // the last read of ReqRadio succeeded: Apply writes what the device holds
};

class TFM_Performace : public QDialog {
  Q_OBJECT

public:
  explicit TFM_Performace(QWidget *parent = nullptr);
  ~TFM_Performace() override;

  void FormCreate();

  QTabWidget *PC_Performace;
  QWidget *TabSheetA;
  QWidget *TabSheetG;
  TPerfRadioTab A;  // 802.11a
  TPerfRadioTab G;  // 802.11g
  QLabel *Lab_bgModea;
  QComboBox *CB_bgModea;  // never shown
  QLabel *Lab_Antenna;
  QComboBox *CB_Antenna;  // never shown
  QLabel *Lab_bgModeg;
  QComboBox *CB_bgModeg;
  // Hidden combos bound to the 802.11g 5.5, 11, 6, 12 and 24 Mb/s rates; the visible ones offer
  // "Basic" only where the B/G mode allows it.
  QComboBox *CB_DRate3, *CB_DRate4, *CB_DRate5, *CB_DRate7, *CB_DRate9;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;

  std::unique_ptr<VxSNMPRequest2Edits> ReqOpMode;
  std::unique_ptr<VxSNMPRequest2Edits> ReqWdsChannels;
  std::unique_ptr<VxSNMPRequest2Edits> ReqBgMode;  // asynchronous
  std::unique_ptr<VxSNMPRequest2Edits> ReqPriority;
  std::unique_ptr<VxSNMPRequest2Edits> ReqScan;  // asynchronous
  bool PrioritySupported = false;

  // The 802.11g rates' texts after the last read, offered again when the B/G mode changes back.
  static QString SavedRate5dot5, SavedRate11, SavedRate6, SavedRate12, SavedRate24;

  // The entries of a data-rate combo for a device's rate list: "Auto" as it is, rates with " Mb";
  // `sorted` orders the rates by value after any "Auto".
  static QStringList RateEntries(const QString &list, bool sorted);

public slots:
  void PC_PerformaceChange();
  void Bt_Apply_aClick() { ApplyClick(A); }
  void Bt_Apply_gClick() { ApplyClick(G); }
  void Bt_Refresh_aClick();
  void Bt_Refresh_gClick();
  void BT_RDateRate_aClick() { ResetRatesClick(A); }
  void BT_RDateRate_gClick() { ResetRatesClick(G); }
  void CB_bgModegChange();  // the operator's choice

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildTab(TPerfRadioTab &t);
  QGroupBox *BuildRateGroup(TPerfRadioTab &t);
  void CreateRequests();
  void CreateRadioRequests(TPerfRadioTab &t);
  void ReadRadio(TPerfRadioTab &t, bool atCreation);
  void ReadRates(TPerfRadioTab &t);
  void ReadIgmp(TPerfRadioTab &t, bool layout);
  void StartAsyncReads();

  void FillChannels(TPerfRadioTab &t, bool wdsChannels);
  void FillRates(TPerfRadioTab &t);
  void ApplyOpModeRule(TPerfRadioTab &t);
  void ApplyAutoChannelRule(TPerfRadioTab &t);
  void ApplyRateControlRule(TPerfRadioTab &t);
  void ApplyBgModeRule();
  void ApplyGRateListRule();
  void CopyHiddenRatesToVisible();
  void CopyVisibleRatesToHidden();

  bool IsWds(const TPerfRadioTab &t) const;
  // The range check of one numeric edit; empty when the text is accepted.
  QString RangeMessage(const TPerfRadioTab &t, const QLineEdit *edit) const;
  TPerfRadioTab *TabOf(const QObject *edit);
  void ApplyClick(TPerfRadioTab &t);
  bool WriteRadio(TPerfRadioTab &t);
  void ResetRatesClick(TPerfRadioTab &t);
  void SetStatus(const QString &text);

  QString LastError;  // the last failed exchange of a blocking request
  bool Checking = false;
};
