#pragma once
// Tool \ Firmware and SSL: installs a firmware image, from a file on this machine served by the
// page's TFTP server or from an FTP server the device contacts, and an SSL certificate with its key.
#include <QDialog>
#include <QHostAddress>
#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TFM_FTP;
class TFM_Waiting;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
class VxTFTPServer;
struct VxSNMPError;

class TFM_Firmware : public QDialog {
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
  QStatusBar *StatusBar;
  QLabel *StatusPanel;  // panel 0 of StatusBar
  // Carry values for the requests; never shown.
  QGroupBox *GroupBox3;
  QLineEdit *Ed_FtpSrv;
  QLineEdit *Ed_UserName;
  QLineEdit *Ed_Password;
  QComboBox *CB_FwUpdt;
  QComboBox *CB_UpgCom;
  QLineEdit *Ed_TfpSrv;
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
  std::unique_ptr<VxTFTPServer> TftpServer;

  // Where the server listens and where the FTP login is tried; set before FormCreate.
  quint16 TftpPort = 69;
  QHostAddress TftpListenAddress = QHostAddress(QHostAddress::AnyIPv4);
  quint16 FtpPort = 21;
  // Wait window countdowns, and the pause before the restart that follows an FTP update.
  int TransferCountdown = 500;
  int RestartCountdown = 60;
  int RestartPauseMs = 1000;
  // The wait window of the running update, while it is shown.
  QPointer<TFM_Waiting> Waiting;

public slots:
  void Bt_BrowseClick();
  void Bt_CBrowseClick();
  void Bt_KBrowseClick();
  void Bt_UploadClick();
  void Bt_CUploadClick();

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  enum class Step { Idle, TftpAddress, TftpTransfer, Install, Reboot, FtpSettings, FtpUpdate, Pause, Restart };
  enum class Kind { Firmware, Certificate };

  bool FormCloseQuery();
  bool Ready() const;
  void UploadByTftp();
  void UploadByFtp();
  bool FtpSettingsConfirmed();
  bool CheckCertificateFile(QLineEdit *edit);
  bool SelectServerAddress();
  void ExpectNothing();
  void Write(VxSNMPRequest2Edits &request, Step step, const QString &failure);
  void ShowWait(const QString &heading);
  void SwitchToRestart();
  void RestartAfterPause();
  void TftpAddressDone(const VxSNMPError &result);
  void TftpCommandDone(const VxSNMPError &result);
  void UpgradeCommandDone(const VxSNMPError &result);
  void FtpSettingsDone(const VxSNMPError &result);
  void FtpUpdateDone(const VxSNMPError &result);
  void Fail(const QString &status, const QString &message);
  void Warn(const QString &text);
  void SetStatus(const QString &text);

  Step Running = Step::Idle;
  Kind UpdateKind = Kind::Firmware;
};
