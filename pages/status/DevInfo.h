#pragma once
// Status \ Device Information: per-radio state, Ethernet addressing and the device's MAC addresses.
#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class VxSNMPRequest2Edits;

class TFM_DevInfo : public QDialog {
  Q_OBJECT

public:
  explicit TFM_DevInfo(QWidget *parent = nullptr);
  ~TFM_DevInfo() override;

  // Builds and reads the requests of the visible radio tabs and of the device.
  void FormCreate();

  // `mac` (hexadecimal digits) plus `n`, carried from the right; past the leftmost digit the
  // result is all zeros and the operator is warned.
  QString MacRangeEnd(const QString &mac, int n);

  QTabWidget *PC_WirlessTraffic;
  QWidget *TabSheetA;
  QWidget *TabSheetG;
  QLineEdit *Ed_SSIDa, *Ed_Channela, *Ed_DatRata, *Ed_SecLevAutha, *Ed_SecLevPria;
  QLineEdit *Ed_SSIDg, *Ed_Channelg, *Ed_DatRatg, *Ed_SecLevAuthg, *Ed_SecLevPrig;
  QPushButton *Bt_Refa;
  QPushButton *Bt_Refg;
  QLabel *Label3;
  QLineEdit *Ed_SupModa;
  QLineEdit *Ed_SupModusa;
  QLabel *Label9;
  QLineEdit *Ed_SupModg;

  QGroupBox *GB_DeviceInfo;
  QLineEdit *Ed_Firmware;
  QLineEdit *Ed_Mac;
  QLineEdit *Ed_PMac;
  QLabel *Lab_Lan0Mac;
  QLabel *Lab_Lan0MacEnd;
  QLineEdit *Ed_SMac;
  QLabel *Lab_Lan1Mac;
  QLabel *Lab_Lan1MacEnd;

  QGroupBox *GB_Ethernet;
  QLineEdit *Ed_GetIP;
  QLineEdit *Ed_IPaddr;
  QLineEdit *Ed_SubMask;
  QLineEdit *Ed_Gate;

  QStatusBar *StatusBar;

  std::unique_ptr<VxSNMPRequest2Edits> RadioARequest;
  std::unique_ptr<VxSNMPRequest2Edits> RadioGRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DeviceRequest;

public slots:
  void Bt_RefaClick();
  void Bt_RefgClick();

private:
  QWidget *BuildRadioTab(const QString &suffix, QLineEdit *edits[5], QPushButton *&refresh);
  bool TabVisible(QWidget *tab) const;
  void ShowError(const QString &message);
};
