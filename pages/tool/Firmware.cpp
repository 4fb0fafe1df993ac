#include "Firmware.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "tool/FTP.h"
#include "shared/MainFormServices.h"
#include "shared/PageStatusBar.h"
#include "PageTablesInfo.h"
#include "PageTablesMaint.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "VxTFTPAddress.h"
#include "VxTFTPServer.h"
#include "shared/Waiting.h"

namespace {

const QString kWriteFail = QStringLiteral("Write file fail!Please try again!");
const QString kUpdateFail = QStringLiteral("Update file fail!Please try again!");
constexpr int kFirmwareUpdate = 0;  // items of CB_UpgCom
constexpr int kReboot = 2;

}  // namespace

TFM_Firmware::TFM_Firmware(QWidget *parent) : TFM_TransferPage(parent) {
  setObjectName(QStringLiteral("FM_Firmware"));
  setWindowTitle(QStringLiteral("Tool \\ Firmware and SSL"));
  auto named = [](QWidget *w, const char *name) { w->setObjectName(QString::fromLatin1(name)); };
  auto label = [&](const char *name, const char *text, QWidget *parent) {
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    named(l, name);
    return l;
  };
  auto edit = [&](const char *name, QWidget *parent) {
    auto *e = new QLineEdit(parent);
    named(e, name);
    return e;
  };
  auto button = [&](const char *name, const char *text, QWidget *parent) {
    auto *b = new QPushButton(QString::fromLatin1(text), parent);
    named(b, name);
    b->setAutoDefault(false);
    return b;
  };
  auto combo = [&](const char *name) {
    auto *c = new QComboBox(this);
    named(c, name);
    c->setVisible(false);
    return c;
  };

  GroupBox1 = new QGroupBox(QStringLiteral("Update Firmware From Local Hard Drive"), this);
  named(GroupBox1, "GroupBox1");
  Label5 = label("Label5", "Server:", GroupBox1);
  Rb_TFTP = new QRadioButton(QStringLiteral("Local TFTP Server"), GroupBox1);
  named(Rb_TFTP, "Rb_TFTP");
  Rb_TFTP->setChecked(true);
  Rb_FTP = new QRadioButton(QStringLiteral("Remote FTP Server"), GroupBox1);
  named(Rb_FTP, "Rb_FTP");
  La_File = label("La_File", "Upgrade File:", GroupBox1);
  Ed_UpgFile = edit("Ed_UpgFile", GroupBox1);
  Bt_Browse = button("Bt_Browse", "Browse", GroupBox1);
  Bt_Upload = button("Bt_Upload", "Upload", GroupBox1);
  Label1 = label("Label1", "Firmware Version:", GroupBox1);
  Ed_FwVersion = edit("Ed_FwVersion", GroupBox1);
  Ed_FwVersion->setReadOnly(true);
  Ed_FwVersion->setFrame(false);
  auto *g1 = new QGridLayout(GroupBox1);
  g1->addWidget(Label5, 0, 0);
  g1->addWidget(Rb_TFTP, 0, 1);
  g1->addWidget(Rb_FTP, 0, 2);
  g1->addWidget(La_File, 1, 0);
  g1->addWidget(Ed_UpgFile, 1, 1, 1, 2);
  g1->addWidget(Bt_Browse, 1, 3);
  g1->addWidget(Bt_Upload, 2, 3);
  g1->addWidget(Label1, 3, 0);
  g1->addWidget(Ed_FwVersion, 3, 1, 1, 2);

  GroupBox2 = new QGroupBox(QStringLiteral("Update SSL Certification From Local Hard Drive"), this);
  named(GroupBox2, "GroupBox2");
  LA_Certificate = label("LA_Certificate", "Upload Certificate From File :", GroupBox2);
  EDT_Certificate = edit("EDT_Certificate", GroupBox2);
  Bt_CBrowse = button("Bt_CBrowse", "Browse", GroupBox2);
  LA_Key = label("LA_Key", "Upload Key From File : ", GroupBox2);
  EDT_Key = edit("EDT_Key", GroupBox2);
  Bt_KBrowse = button("Bt_KBrowse", "Browse", GroupBox2);
  Bt_CUpload = button("Bt_CUpload", "Upload", GroupBox2);
  auto *g2 = new QGridLayout(GroupBox2);
  g2->addWidget(LA_Certificate, 0, 0);
  g2->addWidget(EDT_Certificate, 0, 1);
  g2->addWidget(Bt_CBrowse, 0, 2);
  g2->addWidget(LA_Key, 1, 0);
  g2->addWidget(EDT_Key, 1, 1);
  g2->addWidget(Bt_KBrowse, 1, 2);
  g2->addWidget(Bt_CUpload, 2, 2);

  GroupBox3 = new QGroupBox(QStringLiteral("FTP Settings"), this);
  named(GroupBox3, "GroupBox3");
  GroupBox3->setVisible(false);
  Ed_FtpSrv = edit("Ed_FtpSrv", GroupBox3);
  Ed_UserName = edit("Ed_UserName", GroupBox3);
  Ed_Password = edit("Ed_Password", GroupBox3);
  Ed_Password->setEchoMode(QLineEdit::Password);
  CB_FwUpdt = combo("CB_FwUpdt");
  CB_UpgCom = combo("CB_UpgCom");
  Ed_TfpSrv = edit("Ed_TfpSrv", this);
  Ed_TfpSrv->setVisible(false);
  CB_TfpCom = combo("CB_TfpCom");
  CB_SslUpdt = combo("CB_SslUpdt");
  CB_Reboot = combo("CB_Reboot");

  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addWidget(StatusBar);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  OD_File = [this] { return QFileDialog::getOpenFileName(this); };
  ShowFtpDialog = [](TFM_FTP &dialog) { dialog.exec(); };

  connect(Bt_Browse, &QPushButton::clicked, this, &TFM_Firmware::Bt_BrowseClick);
  connect(Bt_CBrowse, &QPushButton::clicked, this, &TFM_Firmware::Bt_CBrowseClick);
  connect(Bt_KBrowse, &QPushButton::clicked, this, &TFM_Firmware::Bt_KBrowseClick);
  connect(Bt_Upload, &QPushButton::clicked, this, &TFM_Firmware::Bt_UploadClick);
  connect(Bt_CUpload, &QPushButton::clicked, this, &TFM_Firmware::Bt_CUploadClick);
}

TFM_Firmware::~TFM_Firmware() {
  // Requests first, so that no completion meets the page half destroyed; then the server.
  UpgradeCommandRequest.reset();
  TftpCommandRequest.reset();
  TftpAddressRequest.reset();
  RestartRequest.reset();
  CertificateRequest.reset();
  FirmwareRequest.reset();
  VersionRequest.reset();
  FtpSettingsRequest.reset();
  TftpServer.reset();
}

void TFM_Firmware::FormCreate() {
  auto build = [this](std::unique_ptr<VxSNMPRequest2Edits> &request, const VxSNMPVarDefStatic *table,
                      void (TFM_Firmware::*done)(const VxSNMPError &)) {
    request = std::make_unique<VxSNMPRequest2Edits>(this);
    request->Request->Variables = VxSNMPVarList(table, SVT_SV, 0);
    if (done)
      request->OnSetDone = [this, done](VxSNMPRequest2Controls *, const VxSNMPError &r) { (this->*done)(r); };
  };
  try {
    build(FtpSettingsRequest, tblFwFtpSettings, &TFM_Firmware::FtpSettingsDone);
    FtpSettingsRequest->BindEdit(0, QStringLiteral("%s"), Ed_FtpSrv);
    FtpSettingsRequest->BindEdit(1, QStringLiteral("%s"), Ed_UserName);
    FtpSettingsRequest->BindEdit(2, QStringLiteral("%s"), Ed_Password);
    FtpSettingsRequest->Get();

    build(VersionRequest, tblStatusDevice, nullptr);
    VxSNMPVarList &status = VersionRequest->Request->Variables;
    for (int i = 1; i < status.Count(); ++i) status.Item(i).Access = invalid;
    status.Item(0).Access = readonly;
    VersionRequest->BindEdit(0, QStringLiteral("%s"), Ed_FwVersion);
    VersionRequest->Get();

    build(FirmwareRequest, tblFwFirmware, &TFM_Firmware::FtpUpdateDone);
    FirmwareRequest->Request->Timeout = 15000;
    FirmwareRequest->BindEdit(0, QStringLiteral("%s"), Ed_UpgFile);
    FirmwareRequest->BindComboBox(1, CB_FwUpdt);
    FirmwareRequest->AttachStatusPanel(StatusPanel);

    build(CertificateRequest, tblFwCertificate, &TFM_Firmware::FtpUpdateDone);
    CertificateRequest->Request->Timeout = 30000;
    CertificateRequest->BindEdit(0, QStringLiteral("%s"), EDT_Certificate);
    CertificateRequest->BindEdit(1, QStringLiteral("%s"), EDT_Key);
    CertificateRequest->BindComboBox(2, CB_SslUpdt);

    build(RestartRequest, tblSystemCommand, nullptr);
    RestartRequest->BindComboBox(0, CB_Reboot);
    RestartRequest->Request->Variables.Item(0).Access = readwrite;
    RestartRequest->Request->Variables.Item(1).Access = invalid;  // the reset is never sent from here
    // A device that restarts need not answer the restart.
    RestartRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &) { Running = Step::Idle; };

    build(TftpAddressRequest, tblFwTftpAddress, &TFM_Firmware::TftpAddressDone);
    TftpAddressRequest->BindEdit(0, QStringLiteral("%s"), Ed_TfpSrv);
    TftpAddressRequest->BindEdit(1, QStringLiteral("%s"), Ed_UpgFile);

    build(TftpCommandRequest, tblFwTftpCommand, &TFM_Firmware::TftpCommandDone);
    TftpCommandRequest->Request->Timeout = 6000;
    TftpCommandRequest->BindComboBox(0, CB_TfpCom);
    TftpCommandRequest->AttachStatusBar(StatusBar);

    build(UpgradeCommandRequest, tblFwUpgradeCommand, &TFM_Firmware::UpgradeCommandDone);
    UpgradeCommandRequest->Request->Timeout = 20000;
    UpgradeCommandRequest->BindComboBox(0, CB_UpgCom);
    UpgradeCommandRequest->AttachStatusBar(StatusBar);
  } catch (const VxException &e) {
    FtpSettingsRequest.reset();
    SetStatus(e.Message);
  }

  // Without its server the page stays useful: FTP updates still work.
  OpenTftpServer(3000);
  Bt_Upload->setEnabled(FtpSettingsRequest != nullptr);
  Bt_CUpload->setEnabled(FtpSettingsRequest != nullptr);
}

// The FTP settings are read when the page opens: an update waits for that read, which would
// otherwise overwrite the settings the operator has just confirmed.
bool TFM_Firmware::Ready() const {
  return FtpSettingsRequest && !FtpSettingsRequest->Busy && VersionRequest && FirmwareRequest && CertificateRequest && RestartRequest &&
         TftpAddressRequest && TftpCommandRequest && UpgradeCommandRequest;
}

// ---- file selection ------------------------------------------------------------------------------

void TFM_Firmware::Bt_BrowseClick() {
  const QString path = OD_File ? OD_File() : QString();
  if (!path.isEmpty()) Ed_UpgFile->setText(path);
}

void TFM_Firmware::Bt_CBrowseClick() {
  const QString path = OD_File ? OD_File() : QString();
  if (!path.isEmpty()) EDT_Certificate->setText(path);
}

void TFM_Firmware::Bt_KBrowseClick() {
  const QString path = OD_File ? OD_File() : QString();
  if (!path.isEmpty()) EDT_Key->setText(path);
}

// ---- firmware ------------------------------------------------------------------------------------

void TFM_Firmware::Bt_UploadClick() {
  if (!Ready() || Running != Step::Idle) return;
  if (Rb_TFTP->isChecked())
    UploadByTftp();
  else
    UploadByFtp();
}

void TFM_Firmware::UploadByTftp() {
  const QString path = Ed_UpgFile->text();
  if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) {
    Warn(QStringLiteral("Please put in the firmware file & path."));
    return;
  }
  if (!path.contains(QLatin1String(".tfp")) || !QFileInfo(path).isFile()) {
    Warn(QStringLiteral("Please put in valid firmware file & path."));
    return;
  }
  if (!SelectServerAddress()) return;
  QString directory, name;
  if (!SplitPath(path, directory, name)) return;
  if (!TftpServer) {
    SetStatus(TFTPStatusText(TFTP_SOCKET_OPEN));
    return;
  }
  if (!ServeOnly(directory, name, TFTP_READ)) return;
  // The command goes out only once the device holds the server address and the file name.
  Ed_UpgFile->setText(name);
  Write(*TftpAddressRequest, Step::TftpAddress, kWriteFail);
  Ed_UpgFile->setText(path);
  if (Running == Step::Idle) return;
  SetStatus(QStringLiteral("Load firmware, please wait...!"));
  ShowWait(QStringLiteral("Upload firmware file...!"));
}

void TFM_Firmware::TftpAddressDone(const VxSNMPError &result) {
  Running = Step::Idle;
  if (result.Code != 0) {
    ExpectNothing();
    Fail(result.Message, kWriteFail);
    return;
  }
  CB_TfpCom->setCurrentIndex(0);
  Write(*TftpCommandRequest, Step::TftpTransfer, kWriteFail);
}

void TFM_Firmware::TftpCommandDone(const VxSNMPError &result) {
  Running = Step::Idle;
  ExpectNothing();
  if (result.Code != 0) {
    Fail(result.Message, kWriteFail);
    return;
  }
  SetStatus(QStringLiteral("Upload firmware success!"));
  if (Waiting) Waiting->Label3->setText(QStringLiteral("Updating firmware file...!"));
  CB_UpgCom->setCurrentIndex(kFirmwareUpdate);
  UpgradeCommandRequest->Request->Timeout = 20000;
  Write(*UpgradeCommandRequest, Step::Install, kUpdateFail);
}

void TFM_Firmware::UpgradeCommandDone(const VxSNMPError &result) {
  const Step step = Running;
  Running = Step::Idle;
  // The device restarts on the reboot command and need not answer it: the countdown runs on.
  if (step == Step::Reboot) return;
  if (result.Code != 0) {
    Fail(result.Message, kUpdateFail);
    return;
  }
  SetStatus(QStringLiteral("Update firmware success!"));
  if (CB_UpgCom->currentIndex() == kReboot) return;
  UpgradeCommandRequest->Request->Timeout = 200;
  CB_UpgCom->setCurrentIndex(kReboot);
  Write(*UpgradeCommandRequest, Step::Reboot, kUpdateFail);
  if (Running == Step::Reboot) SwitchToRestart();
}

void TFM_Firmware::UploadByFtp() {
  const QString image = Ed_UpgFile->text();  // a name on the FTP server, not looked up here
  if (image.isEmpty() || image.endsWith(QLatin1Char('/'))) {
    Warn(QStringLiteral("Please put in the firmware file & path."));
    return;
  }
  if (!image.contains(QLatin1String(".tfp"))) {
    Warn(QStringLiteral("File format error! Please try again."));
    return;
  }
  if (!FtpSettingsConfirmed()) return;
  SetStatus(QStringLiteral("Load firmware, please wait...!"));
  CB_FwUpdt->setCurrentIndex(0);
  UpdateKind = Kind::Firmware;
  Write(*FtpSettingsRequest, Step::FtpSettings, QStringLiteral("Load firmware file fail!Please try again!"));
  if (Running == Step::Idle) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowWait(QStringLiteral("Updating firmware file...!"));
  QApplication::restoreOverrideCursor();
}

// ---- certificate ---------------------------------------------------------------------------------

void TFM_Firmware::Bt_CUploadClick() {
  if (!Ready() || Running != Step::Idle) return;
  if (!CheckCertificateFile(EDT_Certificate) || !CheckCertificateFile(EDT_Key)) return;
  if (!FtpSettingsConfirmed()) return;
  SetStatus(QStringLiteral("Load file, please wait...!"));
  CB_SslUpdt->setCurrentIndex(0);
  UpdateKind = Kind::Certificate;
  Write(*FtpSettingsRequest, Step::FtpSettings, QStringLiteral("Load SSL file fail!Please try again!"));
  if (Running == Step::Idle) return;
  ShowWait(QStringLiteral("Updating SSL file...!"));
}

bool TFM_Firmware::CheckCertificateFile(QLineEdit *edit) {
  const QString text = edit->text();
  QString message;
  if (text.isEmpty())
    message = QStringLiteral("Empty file is not accepted!");
  else if (!text.contains(QLatin1String(".der")) && !text.contains(QLatin1String(".pem")))
    message = QStringLiteral("File format error! Please try again.");
  if (message.isEmpty()) return true;
  Warn(message);
  edit->setFocus();
  return false;
}

// ---- steps of both FTP updates -------------------------------------------------------------------

bool TFM_Firmware::FtpSettingsConfirmed() {
  TFM_FTP dialog(this);
  dialog.FtpPort = FtpPort;
  dialog.Ed_FtpSrv->setText(Ed_FtpSrv->text());
  dialog.Ed_UserName->setText(Ed_UserName->text());
  dialog.Ed_Password->setText(Ed_Password->text());
  dialog.FtpServer = Ed_FtpSrv->text();
  dialog.UserName = Ed_UserName->text();
  dialog.Password = Ed_Password->text();
  if (ShowFtpDialog) ShowFtpDialog(dialog);
  Ed_FtpSrv->setText(dialog.FtpServer);
  Ed_UserName->setText(dialog.UserName);
  Ed_Password->setText(dialog.Password);
  return dialog.Confirmed;
}

void TFM_Firmware::FtpSettingsDone(const VxSNMPError &result) {
  Running = Step::Idle;
  const bool firmware = UpdateKind == Kind::Firmware;
  if (result.Code != 0) {
    Fail(result.Message, firmware ? QStringLiteral("Load firmware file fail!Please try again!")
                                  : QStringLiteral("Load SSL file fail!Please try again!"));
    return;
  }
  SetStatus(firmware ? QStringLiteral("Load firmware success!") : QStringLiteral("Load SSL success!"));
  if (Waiting)
    Waiting->Label3->setText(firmware ? QStringLiteral("Updating firmware file...!")
                                      : QStringLiteral("Updating SSL file...!"));
  CB_FwUpdt->setCurrentIndex(0);
  if (firmware) {
    Write(*FirmwareRequest, Step::FtpUpdate, kWriteFail);
  } else {
    CB_SslUpdt->setCurrentIndex(0);
    Write(*CertificateRequest, Step::FtpUpdate, QStringLiteral("Write file fail!Please restart AP and try again!"));
  }
}

void TFM_Firmware::FtpUpdateDone(const VxSNMPError &result) {
  Running = Step::Idle;
  const bool firmware = UpdateKind == Kind::Firmware;
  if (result.Code != 0) {
    Fail(firmware ? QStringLiteral("Update firmware fail!  Please check FTP server and file name.")
                  : QStringLiteral("Update SSL certificate fail!  Please check FTP server and file name."),
         firmware ? kWriteFail : QStringLiteral("Write file fail!Please restart AP and try again!"));
    return;
  }
  SetStatus(firmware ? QStringLiteral("Update firmware success!") : QStringLiteral("Update SSL certificate success!"));
  // The pause lets the device settle before the restart; the wait window stays meanwhile.
  Running = Step::Pause;
  QTimer::singleShot(RestartPauseMs, this, &TFM_Firmware::RestartAfterPause);
}

void TFM_Firmware::RestartAfterPause() {
  Running = Step::Idle;
  CB_Reboot->setCurrentIndex(1);
  Write(*RestartRequest, Step::Restart, kWriteFail);
  if (Running == Step::Restart) SwitchToRestart();
}

// ---- shared steps --------------------------------------------------------------------------------

// Starts one step; a write that cannot even start stops the chain with `failure`.
void TFM_Firmware::Write(VxSNMPRequest2Edits &request, Step step, const QString &failure) {
  Running = step;
  try {
    request.SetFromControls(false, true);
  } catch (const VxException &e) {
    Running = Step::Idle;
    ExpectNothing();
    Fail(e.Message, failure);
  }
}

void TFM_Firmware::ShowWait(const QString &heading) {
  auto *wait = new TFM_Waiting(this);
  Waiting = wait;
  wait->Label3->setText(heading);
  wait->Label1->setText(QStringLiteral("Please wait ...."));
  wait->seconds->setVisible(false);
  wait->Countdown = TransferCountdown;
  // Held at its last second while a step is still on its way: the wait ends after the chain.
  const QPointer<TFM_Waiting> shown = wait;
  if (!wait->ExecHolding(this, [this] { return Running != Step::Idle; })) return;
  Waiting = nullptr;
  delete shown.data();
}

void TFM_Firmware::SwitchToRestart() {
  if (Waiting) Waiting->ShowRestart(RestartCountdown);
}
