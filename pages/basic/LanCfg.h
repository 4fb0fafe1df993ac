#pragma once
// Basic \ LAN: how the access point gets its LAN address, static or from a DHCP server.
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_LanCfg : public QDialog {
  Q_OBJECT

public:
  explicit TFM_LanCfg(QWidget *parent = nullptr);
  ~TFM_LanCfg() override;

  // Builds and reads the requests; Apply stays off unless all of them were built.
  void FormCreate();

  QLabel *LA_GetIPFrom;
  QComboBox *CB_IPFrom;
  QLabel *LA_IPAddress;
  QLineEdit *ED_IpAddr;
  QLabel *LA_SubnetMask;
  QLineEdit *ED_SubMask;
  QLabel *LA_DefGW;
  QLineEdit *ED_DefGw;
  QLabel *LA_DNS1;
  QLineEdit *EDT_DNS1;
  QLabel *LA_DNS2;
  QLineEdit *EDT_DNS2;
  QPushButton *BT_LanCfgOk;
  QPushButton *BT_LanCfgCancel;
  QComboBox *CB_Reboot;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;  // panel 0 of StatusBar

  std::unique_ptr<VxSNMPRequest2Edits> AddressRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DNS1Request;
  std::unique_ptr<VxSNMPRequest2Edits> DNS2Request;
  std::unique_ptr<VxSNMPRequest2Edits> ActivateRequest;

public slots:
  void CB_IPFromChange();
  void BT_LanCfgOkClick();
  void BT_LanCfgCancelClick();

private:
  void ApplyVisibility();
  bool RequestsBuilt() const;
  void ApplyStatic();
  void ApplyDhcp();
  void ActivateSetDone(const VxSNMPError &result);
  // Writes one DNS request; an empty edit stands for 0.0.0.0 on the device and stays empty.
  bool WriteDns(VxSNMPRequest2Edits &request, QLineEdit *edit);
  void Warn(const QString &text, QLineEdit *edit, bool focus);
  void SetStatus(const QString &text);

  bool Built = false;
};
