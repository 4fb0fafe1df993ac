#pragma once
// Tool \ Firmware and SSL: installs a firmware image, from a file on this machine served by the
// page's TFTP server or from an FTP server the device contacts, and an SSL certificate with its key.
#include <functional>
#include <memory>

#include "shared/TransferPage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFM_FTP;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_Firmware : public TFM_TransferPage {
  Q_OBJECT

public:
  explicit TFM_Firmware(QWidget *parent = nullptr);
  ~TFM_Firmware() override;

  // Builds the requests, reads the FTP settings and the firmware version, starts the TFTP server.
  void FormCreate();

  QGroupBox *GroupBox1;
  QLabel *Label5;
  QRadioButton *Rb_TFTP;
  QRadioButton *Rb_FTP;
  QLabel *La_File;
  QLineEdit *Ed_UpgFile;
  QPushButton *Bt_Browse;
  QPushButton *Bt_Upload;
  QLabel *Label1;
  QLineEdit *Ed_FwVersion;
  QGroupBox *GroupBox2;
  QLabel *LA_Certificate;
  QLineEdit *EDT_Certificate;
  QPushButton *Bt_CBrowse;
  QLabel *LA_Key;
  QLineEdit *EDT_Key;
  QPushButton *Bt_KBrowse;
  QPushButton *Bt_CUpload;
  // Carry values for the requests; never shown.
  QGroupBox *GroupBox3;
  QLineEdit *Ed_FtpSrv;
  QLineEdit *Ed_UserName;
  QLineEdit *Ed_Password;
  QComboBox *CB_FwUpdt;
  QComboBox *CB_UpgCom;
  QComboBox *CB_TfpCom;
  QComboBox *CB_SslUpdt;
  QComboBox *CB_Reboot;

  // The file-open dialog: the chosen path, or empty when cancelled.
  std::function<QString()> OD_File;
  // Shows the FTP settings dialog modally; its result is in the dialog when this returns.
  std::function<void(TFM_FTP &)> ShowFtpDialog;

  std::unique_ptr<VxSNMPRequest2Edits> FtpSettingsRequest;
  std::unique_ptr<VxSNMPRequest2Edits> VersionRequest;
  std::unique_ptr<VxSNMPRequest2Edits> FirmwareRequest;
  std::unique_ptr<VxSNMPRequest2Edits> CertificateRequest;
  std::unique_ptr<VxSNMPRequest2Edits> RestartRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TftpAddressRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TftpCommandRequest;
  std::unique_ptr<VxSNMPRequest2Edits> UpgradeCommandRequest;
  // Where the FTP login is tried; set before FormCreate.
  quint16 FtpPort = 21;
  // The pause before the restart that follows an FTP update.
  int RestartPauseMs = 1000;

public slots:
  void Bt_BrowseClick();
  void Bt_CBrowseClick();
  void Bt_KBrowseClick();
  void Bt_UploadClick();
  void Bt_CUploadClick();

private:
  enum class Step { Idle, TftpAddress, TftpTransfer, Install, Reboot, FtpSettings, FtpUpdate, Pause, Restart };
  enum class Kind { Firmware, Certificate };

  bool Ready() const;
  void UploadByTftp();
  void UploadByFtp();
  bool FtpSettingsConfirmed();
  bool CheckCertificateFile(QLineEdit *edit);
  void Write(VxSNMPRequest2Edits &request, Step step, const QString &failure);
  void ShowWait(const QString &heading);
  void SwitchToRestart();
  void RestartAfterPause();
  void TftpAddressDone(const VxSNMPError &result);
  void TftpCommandDone(const VxSNMPError &result);
  void UpgradeCommandDone(const VxSNMPError &result);
  void FtpSettingsDone(const VxSNMPError &result);
  void FtpUpdateDone(const VxSNMPError &result);

  Step Running = Step::Idle;
  Kind UpdateKind = Kind::Firmware;
};
