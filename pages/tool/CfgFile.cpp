#include "CfgFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/MainFormServices.h"
#include "shared/PageStatusBar.h"
#include "PageTablesMaint.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "VxTFTPAddress.h"
#include "VxTFTPServer.h"
#include "shared/Waiting.h"

namespace {

constexpr int kGet = 0;  // items of CB_TfpCom
constexpr int kPut = 1;
constexpr int kConfigSave = 1;  // items of CB_UpgCom
constexpr int kReboot = 2;

}  // namespace

TFM_CfgFile::TFM_CfgFile(QWidget *parent) : TFM_TransferPage(parent) {
  setObjectName(QStringLiteral("FM_CfgFile"));
  setWindowTitle(QStringLiteral("Tool \\ Configuration File"));
  auto named = [](QWidget *w, const char *name) { w->setObjectName(QString::fromLatin1(name)); };

  Label1 = new QLabel(QStringLiteral("Download Configuration File "), this);
  named(Label1, "Label1");

  GB_UpdateFile = new QGroupBox(QStringLiteral("Update Configuration File "), this);
  named(GB_UpdateFile, "GB_UpdateFile");
  Label3 = new QLabel(QStringLiteral("Update File"), GB_UpdateFile);
  named(Label3, "Label3");
  Ed_UpgFile = new QLineEdit(GB_UpdateFile);
  named(Ed_UpgFile, "Ed_UpgFile");
  Bt_Browse = new QPushButton(QStringLiteral("Browse"), GB_UpdateFile);
  named(Bt_Browse, "Bt_Browse");
  Bt_OK = new QPushButton(QStringLiteral("OK"), GB_UpdateFile);
  named(Bt_OK, "Bt_OK");
  auto *update = new QGridLayout(GB_UpdateFile);
  update->addWidget(Label3, 0, 0);
  update->addWidget(Ed_UpgFile, 0, 1);
  update->addWidget(Bt_Browse, 0, 2);
  update->addWidget(Bt_OK, 1, 2);

  GB_SaveFile = new QGroupBox(QStringLiteral("Load Settings to Local Hard Drive"), this);
  named(GB_SaveFile, "GB_SaveFile");
  Label4 = new QLabel(QStringLiteral("Save File"), GB_SaveFile);
  named(Label4, "Label4");
  Ed_SaveFile = new QLineEdit(GB_SaveFile);
  named(Ed_SaveFile, "Ed_SaveFile");
  Ed_SaveFile->setReadOnly(true);
  QPalette grey = Ed_SaveFile->palette();
  grey.setColor(QPalette::Base, palette().color(QPalette::Window));
  Ed_SaveFile->setPalette(grey);
  Bt_Upload = new QPushButton(QStringLiteral("OK"), GB_SaveFile);
  named(Bt_Upload, "Bt_Upload");
  auto *save = new QGridLayout(GB_SaveFile);
  save->addWidget(Label4, 0, 0);
  save->addWidget(Ed_SaveFile, 0, 1);
  save->addWidget(Bt_Upload, 1, 2);

  Bt_SavBrw = new QPushButton(QStringLiteral("Browse"), this);
  named(Bt_SavBrw, "Bt_SavBrw");
  La_TftpSrv = new QLabel(QStringLiteral("Tftp Server:"), this);
  named(La_TftpSrv, "La_TftpSrv");
  La_UpgrdComm = new QLabel(QStringLiteral("UpgrdComm:"), this);
  named(La_UpgrdComm, "La_UpgrdComm");
  La_UpComm = new QLabel(QStringLiteral("TftpComm:"), this);
  named(La_UpComm, "La_UpComm");
  Ed_TfpSrv = new QLineEdit(this);
  named(Ed_TfpSrv, "Ed_TfpSrv");
  CB_TfpCom = new QComboBox(this);
  named(CB_TfpCom, "CB_TfpCom");
  CB_UpgCom = new QComboBox(this);
  named(CB_UpgCom, "CB_UpgCom");
  for (QWidget *w : std::initializer_list<QWidget *>{Bt_SavBrw, La_TftpSrv, La_UpgrdComm, La_UpComm, Ed_TfpSrv,
                                                     CB_TfpCom, CB_UpgCom})
    w->setVisible(false);
  for (QPushButton *b : {Bt_Browse, Bt_OK, Bt_Upload, Bt_SavBrw}) b->setAutoDefault(false);

  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(GB_UpdateFile);
  layout->addWidget(GB_SaveFile);
  layout->addWidget(StatusBar);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  OD_File = [this] { return QFileDialog::getOpenFileName(this); };
  OD_SaveFile = [this] { return QFileDialog::getSaveFileName(this); };

  connect(Bt_Browse, &QPushButton::clicked, this, &TFM_CfgFile::Bt_BrowseClick);
  connect(Bt_SavBrw, &QPushButton::clicked, this, &TFM_CfgFile::Bt_SavBrwClick);
  connect(Bt_OK, &QPushButton::clicked, this, &TFM_CfgFile::Bt_OKClick);
  connect(Bt_Upload, &QPushButton::clicked, this, &TFM_CfgFile::Bt_UploadClick);
}

TFM_CfgFile::~TFM_CfgFile() {
  // Requests first, so that no completion meets the page half destroyed; then the server.
  TftpCommandRequest.reset();
  UpgradeCommandRequest.reset();
  TftpAddressRequest.reset();
  TftpServer.reset();
}

void TFM_CfgFile::FormCreate() {
  try {
    TftpAddressRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    TftpAddressRequest->Request->Variables = VxSNMPVarList(tblCfgTftpAddress, SVT_SV, 0);
    TftpAddressRequest->Asynchronous = false;
    TftpAddressRequest->BindEdit(0, QStringLiteral("%s"), Ed_TfpSrv);
    TftpAddressRequest->BindEdit(1, QStringLiteral("%s"), Ed_UpgFile);
    TftpAddressRequest->Request->ErrorHandler = [this](const VxSNMPError &e) { AddressError = e.Message; };

    UpgradeCommandRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    UpgradeCommandRequest->Request->Variables = VxSNMPVarList(tblCfgUpgradeCommand, SVT_SV, 0);
    UpgradeCommandRequest->Request->Timeout = 20000;
    UpgradeCommandRequest->BindComboBox(0, CB_UpgCom);
    UpgradeCommandRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) {
      UpgradeCommandDone(s, r);
    };

    TftpCommandRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    TftpCommandRequest->Request->Variables = VxSNMPVarList(tblCfgTftpCommand, SVT_SV, 0);
    TftpCommandRequest->Request->Timeout = 10000;
    TftpCommandRequest->BindComboBox(0, CB_TfpCom);
    TftpCommandRequest->AttachStatusPanel(StatusPanel);
    TftpCommandRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TftpCommandDone(s, r); };
  } catch (const VxException &e) {
    TftpAddressRequest.reset();
    SetStatus(e.Message);
  }

  OpenTftpServer(300);
  const bool usable = Ready();
  Bt_OK->setEnabled(usable);
  Bt_Upload->setEnabled(usable);
}

bool TFM_CfgFile::Ready() const {
  return TftpAddressRequest && UpgradeCommandRequest && TftpCommandRequest && TftpServer;
}

// ---- file selection ------------------------------------------------------------------------------

void TFM_CfgFile::Bt_BrowseClick() {
  const QString path = OD_File ? OD_File() : QString();
  if (path.isEmpty()) return;
  Ed_SaveFile->clear();
  Ed_UpgFile->setText(path);
}

void TFM_CfgFile::Bt_SavBrwClick() {
  const QString path = OD_SaveFile ? OD_SaveFile() : QString();
  if (path.isEmpty()) return;
  Ed_SaveFile->setText(path);
}

// ---- load a file into the device -----------------------------------------------------------------

void TFM_CfgFile::Bt_OKClick() {
  if (!Ready() || Running != Step::Idle) return;
  const QString path = Ed_UpgFile->text();
  if (path.isEmpty()) {
    Warn(QStringLiteral("Empty file is not accepted."));
    return;
  }
  if (!QFileInfo(path).isFile()) {
    Warn(QStringLiteral("File format error! Please try again!"));
    return;
  }
  if (!SelectServerAddress()) return;
  QString directory, name;
  if (!SplitPath(path, directory, name)) return;
  if (!ServeOnly(directory, name, TFTP_READ)) return;

  Ed_UpgFile->setText(name);
  SaveMode = false;
  // The command goes out only once the device holds the server address and the file name.
  bool written = false;
  QString error;
  AddressError.clear();
  try {
    written = TftpAddressRequest->SetFromControls(false, true);
    if (!written) error = AddressError;
  } catch (const VxException &e) {
    error = e.Message;
  }
  Ed_UpgFile->setText(path);
  if (!written) {
    ExpectNothing();
    Fail(error, QStringLiteral("The configuration file updated fail!"));
    return;
  }
  CB_TfpCom->setCurrentIndex(kGet);
  try {
    Running = Step::Transfer;
    TftpCommandRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Running = Step::Idle;
    ExpectNothing();
    Fail(e.Message, QStringLiteral("The configuration file updated fail!"));
    return;
  }
  SetStatus(QStringLiteral("Load Configuration file, please wait...!"));
  ShowWait();
}

// ---- save the device's configuration -------------------------------------------------------------

void TFM_CfgFile::Bt_UploadClick() {
  if (!Ready() || Running != Step::Idle) return;
  const QString chosen = OD_SaveFile ? OD_SaveFile() : QString();
  if (!chosen.isEmpty()) Ed_SaveFile->setText(chosen);
  const QString path = Ed_SaveFile->text();
  if (path.isEmpty()) {
    Warn(QStringLiteral("Empty file is not accepted."));
    return;
  }
  if (!SelectServerAddress()) return;
  QString directory, name;
  if (!SplitPath(path, directory, name)) return;
  if (!name.toUpper().contains(QLatin1String(".DCF"))) name += QStringLiteral(".dcf");
  if (!ServeOnly(directory, name, TFTP_WRITE)) return;

  Ed_UpgFile->setText(name);
  bool written = false;
  QString error;
  AddressError.clear();
  try {
    written = TftpAddressRequest->SetFromControls(false, true);
    if (!written) error = AddressError;
  } catch (const VxException &e) {
    error = e.Message;
  }
  if (!written) {
    ExpectNothing();
    Ed_UpgFile->clear();
    Fail(error, QStringLiteral("Fail to save the configuration file!"));
    return;
  }
  CB_TfpCom->setCurrentIndex(kPut);
  SaveMode = true;
  try {
    Running = Step::Transfer;
    TftpCommandRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Running = Step::Idle;
    ExpectNothing();
    Ed_UpgFile->clear();
    Fail(e.Message, QStringLiteral("Fail to save the configuration file!"));
    return;
  }
  Ed_UpgFile->clear();
  Ed_SaveFile->clear();
  ShowWait();
}

// ---- steps shared by both directions -------------------------------------------------------------

void TFM_CfgFile::ShowWait() {
  auto *wait = new TFM_Waiting(this);
  Waiting = wait;
  wait->Label3->setText(QStringLiteral("Upload configuration file...!"));
  wait->Label1->setText(QStringLiteral("Please wait ...."));
  wait->seconds->setVisible(false);
  wait->Countdown = TransferCountdown;
  // Held at its last second while a step is still on its way: the wait ends after the chain.
  const QPointer<TFM_Waiting> shown = wait;
  if (!wait->ExecHolding(this, [this] { return Running != Step::Idle; })) return;
  Waiting = nullptr;
  delete shown.data();
}

void TFM_CfgFile::TftpCommandDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  Running = Step::Idle;
  ExpectNothing();
  if (SaveMode) {
    if (result.Code != 0) {
      Fail(result.Message, QStringLiteral("Fail to save the configuration file!"));
      return;
    }
    if (Waiting) Waiting->Countdown = 1;
    SetStatus(QStringLiteral("The configuration file saved successfully!"));
    if (Waiting) Waiting->Label3->setText(QStringLiteral("Updating configuration file...!"));
    return;
  }
  if (result.Code != 0) {
    Fail(result.Message, QStringLiteral("The configuration file updated fail!"));
    return;
  }
  SetStatus(QStringLiteral("Upload configuration file success!"));
  if (Waiting) Waiting->Label3->setText(QStringLiteral("Updating configuration file...!"));
  UpgradeCommandRequest->Request->Timeout = 20000;
  CB_UpgCom->setCurrentIndex(kConfigSave);
  try {
    Running = Step::Apply;
    UpgradeCommandRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Running = Step::Idle;
    Fail(e.Message, QStringLiteral("Update file fail!Please try again!"));
  }
}

void TFM_CfgFile::UpgradeCommandDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  const Step step = Running;
  Running = Step::Idle;
  // The device restarts on the reboot command and need not answer it: the countdown runs on.
  if (step == Step::Reboot) return;
  if (result.Code != 0) {
    Fail(result.Message, QStringLiteral("Update file fail!Please try again!"));
    return;
  }
  SetStatus(QStringLiteral("Update configuration success!"));
  if (CB_UpgCom->currentIndex() == kReboot) return;
  UpgradeCommandRequest->Request->Timeout = 200;
  CB_UpgCom->setCurrentIndex(kReboot);
  try {
    Running = Step::Reboot;
    UpgradeCommandRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Running = Step::Idle;
    Fail(e.Message, QStringLiteral("Update file fail!Please try again!"));
    return;
  }
  if (Waiting) Waiting->ShowRestart(RestartCountdown);
}
