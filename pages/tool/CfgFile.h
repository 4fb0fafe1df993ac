#pragma once
// Tool \ Configuration File: saves the device's configuration into a file on this machine and
// loads such a file back into the device, both through the page's own TFTP server.
#include <functional>
#include <memory>

#include "shared/TransferPage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_CfgFile : public TFM_TransferPage {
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
  // Carry values for the requests; never shown.
  QPushButton *Bt_SavBrw;
  QLabel *La_TftpSrv;
  QLabel *La_UpgrdComm;
  QLabel *La_UpComm;
  QComboBox *CB_TfpCom;
  QComboBox *CB_UpgCom;

  // The file dialogs: the chosen path, or empty when cancelled.
  std::function<QString()> OD_File;
  std::function<QString()> OD_SaveFile;

  std::unique_ptr<VxSNMPRequest2Edits> TftpAddressRequest;
  std::unique_ptr<VxSNMPRequest2Edits> UpgradeCommandRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TftpCommandRequest;
  // Save mode: the device is writing a file (true) or reading one (false).
  bool SaveMode = false;

public slots:
  void Bt_BrowseClick();
  void Bt_SavBrwClick();
  void Bt_OKClick();
  void Bt_UploadClick();

private:
  enum class Step { Idle, Transfer, Apply, Reboot };

  bool Ready() const;
  void ShowWait();
  void TftpCommandDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void UpgradeCommandDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);

  Step Running = Step::Idle;
  QString AddressError;  // what the last failed write of the server address said
};
