#pragma once
// Tool \ Configuration File: saves the device's configuration into a file on this machine and
// loads such a file back into the device, both through the page's own TFTP server.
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
class QStatusBar;
class TFM_Waiting;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
class VxTFTPServer;
struct VxSNMPError;

class TFM_CfgFile : public QDialog {
  Q_OBJECT

public:
  explicit TFM_CfgFile(QWidget *parent = nullptr);
  ~TFM_CfgFile() override;

  // Builds the requests (none is read) and starts the TFTP server.
  void FormCreate();

  QLabel *Label1;
  QGroupBox *GB_UpdateFile;
  QLabel *Label3;
  QLineEdit *Ed_UpgFile;
  QPushButton *Bt_Browse;
  QPushButton *Bt_OK;
  QGroupBox *GB_SaveFile;
  QLabel *Label4;
  QLineEdit *Ed_SaveFile;
  QPushButton *Bt_Upload;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;  // panel 0 of StatusBar
  // Carry values for the requests; never shown.
  QPushButton *Bt_SavBrw;
  QLabel *La_TftpSrv;
  QLabel *La_UpgrdComm;
  QLabel *La_UpComm;
  QLineEdit *Ed_TfpSrv;
  QComboBox *CB_TfpCom;
  QComboBox *CB_UpgCom;

  // The file dialogs: the chosen path, or empty when cancelled.
  std::function<QString()> OD_File;
  std::function<QString()> OD_SaveFile;

  std::unique_ptr<VxSNMPRequest2Edits> TftpAddressRequest;
  std::unique_ptr<VxSNMPRequest2Edits> UpgradeCommandRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TftpCommandRequest;
  std::unique_ptr<VxTFTPServer> TftpServer;

  // Where the server listens; set before FormCreate.
  quint16 TftpPort = 69;
  QHostAddress TftpListenAddress = QHostAddress(QHostAddress::AnyIPv4);
  // Wait window countdowns: during a transfer, and for the restart after a load.
  int TransferCountdown = 500;
  int RestartCountdown = 60;
  // Save mode: the device is writing a file (true) or reading one (false).
  bool SaveMode = false;
  // The wait window of the running operation, while it is shown.
  QPointer<TFM_Waiting> Waiting;

public slots:
  void Bt_BrowseClick();
  void Bt_SavBrwClick();
  void Bt_OKClick();
  void Bt_UploadClick();

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  enum class Step { Idle, Transfer, Apply, Reboot };

  bool FormCloseQuery();
  bool Ready() const;
  bool SelectServerAddress();
  bool SplitPath(const QString &path, QString &directory, QString &name);
  bool StartServer(const QString &directory, const QString &name, int operation);
  void ExpectNothing();
  void ShowWait();
  void TftpCommandDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void UpgradeCommandDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void Fail(const QString &error, const QString &message);
  void Warn(const QString &text);
  void SetStatus(const QString &text);

  Step Running = Step::Idle;
  QString AddressError;  // what the last failed write of the server address said
};
