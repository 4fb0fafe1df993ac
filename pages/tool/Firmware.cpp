/*
 * Updates the device's firmware and its SSL certificate and key, as chains of asynchronous SNMP
 * writes in which each completion handler starts the next step. A firmware update either serves
 * the file from the page's TFTP server (address and bare file name, transfer command, install
 * command, reboot) or has the device fetch it from an FTP server confirmed in the FTP dialog (FTP
 * settings, update write, pause, restart). The certificate update takes only the FTP path. Running
 * names the step in flight: clicks are ignored unless it is Idle, Write sets it before each step
 * and back to Idle when a step cannot start, and the wait window is held until it is Idle again.
 * UpdateKind tells the shared FTP handlers which update is running.
 */
#include "Firmware.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "tool/FTP.h"
#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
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
// Indices written to CB_UpgCom before each upgrade command: kFirmwareUpdate installs after a TFTP
// transfer, and kReboot follows a successful install.
constexpr int kFirmwareUpdate = 0;  // items of CB_UpgCom
constexpr int kReboot = 2;

}  // namespace

TFM_Firmware::TFM_Firmware(QWidget *parent) : TFM_TransferPage(parent) {
  setObjectName(QStringLiteral("FM_Firmware"));
  setWindowTitle(QStringLiteral("Tool \\ Firmware and SSL"));
  Make(GroupBox1, this, "GroupBox1", "Update Firmware From Local Hard Drive");
  VxGrid g1(GroupBox1);
  g1.Row({g1.New(Label5, "Label5", "Server:"), g1.New(Rb_TFTP, "Rb_TFTP", "Local TFTP Server"),
          g1.New(Rb_FTP, "Rb_FTP", "Remote FTP Server")});
  g1.Row({g1.New(La_File, "La_File", "Upgrade File:"),
          {g1.New(Ed_UpgFile, "Ed_UpgFile"), 2},
          g1.New(Bt_Browse, "Bt_Browse", "Browse")});
  g1.Row({nullptr, nullptr, nullptr, g1.New(Bt_Upload, "Bt_Upload", "Upload")});
  g1.Row({g1.New(Label1, "Label1", "Firmware Version:"), {g1.New(Ed_FwVersion, "Ed_FwVersion"), 2}});
  // TFTP is the default source; Bt_UploadClick reads the choice on each click.
  Rb_TFTP->setChecked(true);
  Ed_FwVersion->setReadOnly(true);
  Ed_FwVersion->setFrame(false);

  Make(GroupBox2, this, "GroupBox2", "Update SSL Certification From Local Hard Drive");
  VxGrid g2(GroupBox2);
  g2.Row({g2.New(LA_Certificate, "LA_Certificate", "Upload Certificate From File :"),
          g2.New(EDT_Certificate, "EDT_Certificate"), g2.New(Bt_CBrowse, "Bt_CBrowse", "Browse")});
  g2.Row({g2.New(LA_Key, "LA_Key", "Upload Key From File : "), g2.New(EDT_Key, "EDT_Key"),
          g2.New(Bt_KBrowse, "Bt_KBrowse", "Browse")});
  g2.Row({nullptr, nullptr, g2.New(Bt_CUpload, "Bt_CUpload", "Upload")});

  // Carry values for the requests; never shown.
  Hide({Make(GroupBox3, this, "GroupBox3", "FTP Settings"), Make(CB_FwUpdt, this, "CB_FwUpdt"),
        Make(CB_UpgCom, this, "CB_UpgCom"), Make(Ed_TfpSrv, this, "Ed_TfpSrv"), Make(CB_TfpCom, this, "CB_TfpCom"),
        Make(CB_SslUpdt, this, "CB_SslUpdt"), Make(CB_Reboot, this, "CB_Reboot")});
  // The FTP edits sit in the hidden group; FtpSettingsConfirmed fills them from the dialog, and
  // FtpSettingsRequest reads and writes them.
  Make(Ed_FtpSrv, GroupBox3, "Ed_FtpSrv");
  Make(Ed_UserName, GroupBox3, "Ed_UserName");
  Make(Ed_Password, GroupBox3, "Ed_Password")->setEchoMode(QLineEdit::Password);

  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {GroupBox1, GroupBox2, PB_Transfer, StatusBar});

  // Replaceable dialogs: a null OD_File leaves the edits unchanged, and a null ShowFtpDialog means
  // the FTP settings are never confirmed.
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
  // Creates a request over its table and, when done is given, routes its set completion to that
  // member; a request built with nullptr gets no handler here.
  auto build = [this](std::unique_ptr<VxSNMPRequest2Edits> &request, const VxSNMPVarDefStatic *table,
                      void (TFM_Firmware::*done)(const VxSNMPError &)) {
    request = VxSNMPRequest2Edits::Over(this, table);
    if (done) request->OnSetDone = [this, done](VxSNMPRequest2Controls *, const VxSNMPError &r) { (this->*done)(r); };
  };
  try {
    build(FtpSettingsRequest, tblFwFtpSettings, &TFM_Firmware::FtpSettingsDone);
    FtpSettingsRequest->BindTable({{0, "uFTPSrvIP", nullptr, "Ed_FtpSrv", "%s"},
                                   {1, "uFTPUserName", nullptr, "Ed_UserName", "%s"},
                                   {2, "uFTPPassword", nullptr, "Ed_Password", "%s"}});
    // Read at once; Ready refuses every update while this read is busy.
    FtpSettingsRequest->Get();

    build(VersionRequest, tblStatusDevice, nullptr);
    // Of the device's status only the firmware version is read.
    VxSNMPVarList &status = VersionRequest->Request->Variables;
    for (int i = 0; i < status.Count(); ++i) status.Item(i).Access = invalid;
    VersionRequest->Var("stFirmwareVersion").Access = readonly;
    VersionRequest->BindEdit("stFirmwareVersion", QStringLiteral("%s"), Ed_FwVersion);
    VersionRequest->Get();

    build(FirmwareRequest, tblFwFirmware, &TFM_Firmware::FtpUpdateDone);
    // Each step has its own timeout: 15 s here for the FTP firmware update, 30 s for the
    // certificate, 6 s for the TFTP command and 20 s for the install, which the reboot lowers to
    // 200 ms.
    FirmwareRequest->Request->Timeout = 15000;
    FirmwareRequest->BindTable({{0, "uFirmwareImageName", nullptr, "Ed_UpgFile", "%s"},
                                {1, "uFirmwareUpdate", nullptr, "CB_FwUpdt", nullptr}});
    FirmwareRequest->AttachStatusPanel(StatusPanel);

    build(CertificateRequest, tblFwCertificate, &TFM_Firmware::FtpUpdateDone);
    CertificateRequest->Request->Timeout = 30000;
    CertificateRequest->BindTable({{0, "uSSLCertFileName", nullptr, "EDT_Certificate", "%s"},
                                   {1, "uSSLKeyFileName", nullptr, "EDT_Key", "%s"},
                                   {2, "uSSLCertUpdate", nullptr, "CB_SslUpdt", nullptr}});

    build(RestartRequest, tblSystemCommand, nullptr);
    RestartRequest->BindComboBox("Restart", CB_Reboot);
    RestartRequest->Var("Restart").Access = readwrite;
    RestartRequest->Var("FactoryDefault").Access = invalid;  // the reset is never sent from here
    // A device that restarts need not answer the restart.
    RestartRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &) { Running = Step::Idle; };

    build(TftpAddressRequest, tblFwTftpAddress, &TFM_Firmware::TftpAddressDone);
    TftpAddressRequest->BindTable(
        {{0, "uTFTPSrvIP", nullptr, "Ed_TfpSrv", "%s"}, {1, "uTFTPFileName", nullptr, "Ed_UpgFile", "%s"}});

    build(TftpCommandRequest, tblFwTftpCommand, &TFM_Firmware::TftpCommandDone);
    TftpCommandRequest->Request->Timeout = 6000;
    TftpCommandRequest->BindComboBox("uTFTPCommand", CB_TfpCom);
    TftpCommandRequest->AttachStatusBar(StatusBar);

    build(UpgradeCommandRequest, tblFwUpgradeCommand, &TFM_Firmware::UpgradeCommandDone);
    UpgradeCommandRequest->Request->Timeout = 20000;
    UpgradeCommandRequest->BindComboBox("uUpgradeSettingCommand", CB_UpgCom);
    UpgradeCommandRequest->AttachStatusBar(StatusBar);
  } catch (const VxException &e) {
    // Resetting the first request makes Ready false and disables both upload buttons, whichever
    // build threw.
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
  return FtpSettingsRequest && !FtpSettingsRequest->Busy && VersionRequest && FirmwareRequest && CertificateRequest &&
         RestartRequest && TftpAddressRequest && TftpCommandRequest && UpgradeCommandRequest;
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
  // A path ending in a slash names a directory, not a file.
  if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) {
    Warn(QStringLiteral("Please put in the firmware file & path."));
    return;
  }
  // The check is case-sensitive and finds .tfp anywhere in the path: fw.tfp and fw.tfp.bak pass,
  // FW.TFP does not.
  if (!path.contains(QLatin1String(".tfp")) || !QFileInfo(path).isFile()) {
    Warn(QStringLiteral("Please put in valid firmware file & path."));
    return;
  }
  if (!SelectServerAddress()) return;
  QString directory, name;
  if (!SplitPath(path, directory, name)) return;
  // Only the TFTP path needs the server, which may have failed to open in FormCreate while the
  // page stayed enabled.
  if (!TftpServer) {
    SetStatus(TFTPStatusText(TFTP_SOCKET_OPEN));
    return;
  }
  if (!ServeOnly(directory, name, TFTP_READ)) return;
  // The command goes out only once the device holds the server address and the file name.
  Ed_UpgFile->setText(name);
  Write(*TftpAddressRequest, Step::TftpAddress, kWriteFail);
  // Restored right after the write starts, whatever its outcome, so the edit still shows the
  // chosen file.
  Ed_UpgFile->setText(path);
  // Running is Idle here only when the address write could not start, and Write has already
  // reported that.
  if (Running == Step::Idle) return;
  SetStatus(QStringLiteral("Load firmware, please wait...!"));
  ShowWait(QStringLiteral("Upload firmware file...!"));
}

void TFM_Firmware::TftpAddressDone(const VxSNMPError &result) {
  // Each handler resets Running first, so a failure leaves the page ready for the next click.
  Running = Step::Idle;
  if (result.Code != 0) {
    ExpectNothing();
    Fail(result.Message, kWriteFail);
    return;
  }
  CB_TfpCom->setCurrentIndex(0);
  // Index 0 is set first because the command request takes its value from CB_TfpCom.
  Write(*TftpCommandRequest, Step::TftpTransfer, kWriteFail);
}

void TFM_Firmware::TftpCommandDone(const VxSNMPError &result) {
  Running = Step::Idle;
  // Called on either outcome, since the transfer has answered.
  ExpectNothing();
  if (result.Code != 0) {
    Fail(result.Message, kWriteFail);
    return;
  }
  SetStatus(QStringLiteral("Upload firmware success!"));
  if (Waiting) Waiting->Label3->setText(QStringLiteral("Updating firmware file...!"));
  CB_UpgCom->setCurrentIndex(kFirmwareUpdate);
  // Restored to 20 s, because the reboot of an earlier update left it at 200 ms.
  UpgradeCommandRequest->Request->Timeout = 20000;
  Write(*UpgradeCommandRequest, Step::Install, kUpdateFail);
}

void TFM_Firmware::UpgradeCommandDone(const VxSNMPError &result) {
  // Read before the reset, because this handler answers both the install and the reboot.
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
  // 200 ms for the reboot, which the device need not answer.
  UpgradeCommandRequest->Request->Timeout = 200;
  CB_UpgCom->setCurrentIndex(kReboot);
  Write(*UpgradeCommandRequest, Step::Reboot, kUpdateFail);
  // Only a reboot that started switches the wait window to its restart countdown; if the write
  // threw, Running is Idle again.
  if (Running == Step::Reboot) SwitchToRestart();
}

void TFM_Firmware::UploadByFtp() {
  const QString image = Ed_UpgFile->text();  // a name on the FTP server, not looked up here
  if (image.isEmpty() || image.endsWith(QLatin1Char('/'))) {
    Warn(QStringLiteral("Please put in the firmware file & path."));
    return;
  }
  // Only the name is checked here, case-sensitively, for .tfp anywhere in it; whether the server
  // holds the file shows only in FtpUpdateDone.
  if (!image.contains(QLatin1String(".tfp"))) {
    Warn(QStringLiteral("File format error! Please try again."));
    return;
  }
  // Stops when the login was not confirmed; the FTP edits then keep their previous values.
  if (!FtpSettingsConfirmed()) return;
  SetStatus(QStringLiteral("Load firmware, please wait...!"));
  // The value FirmwareRequest writes later; FtpSettingsDone sets it again before that write.
  CB_FwUpdt->setCurrentIndex(0);
  UpdateKind = Kind::Firmware;
  Write(*FtpSettingsRequest, Step::FtpSettings, QStringLiteral("Load firmware file fail!Please try again!"));
  if (Running == Step::Idle) return;
  // ShowWait returns only once its wait has ended, so the wait cursor stays for that whole time.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShowWait(QStringLiteral("Updating firmware file...!"));
  QApplication::restoreOverrideCursor();
}

// ---- certificate ---------------------------------------------------------------------------------

void TFM_Firmware::Bt_CUploadClick() {
  if (!Ready() || Running != Step::Idle) return;
  // The certificate is checked before the key; the first failing edit gets the warning and the
  // focus, and the other one is not checked.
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
  // The extension test is case-sensitive and matches anywhere in the text: cert.pem and
  // key.der.txt pass, CERT.PEM does not.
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
  // The dialog starts from the stored settings in both its edits and its result fields, so closing
  // it without a successful login copies the same values back.
  TFM_FTP dialog(this);
  dialog.FtpPort = FtpPort;
  dialog.Ed_FtpSrv->setText(Ed_FtpSrv->text());
  dialog.Ed_UserName->setText(Ed_UserName->text());
  dialog.Ed_Password->setText(Ed_Password->text());
  dialog.FtpServer = Ed_FtpSrv->text();
  dialog.UserName = Ed_UserName->text();
  dialog.Password = Ed_Password->text();
  // Without ShowFtpDialog the dialog never runs and Confirmed stays false, so no FTP update
  // starts.
  if (ShowFtpDialog) ShowFtpDialog(dialog);
  Ed_FtpSrv->setText(dialog.FtpServer);
  Ed_UserName->setText(dialog.UserName);
  Ed_Password->setText(dialog.Password);
  return dialog.Confirmed;
}

void TFM_Firmware::FtpSettingsDone(const VxSNMPError &result) {
  Running = Step::Idle;
  // UpdateKind, set by the click that started the chain, picks the messages and the next request.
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
  // Set for both kinds; the certificate path also sets CB_SslUpdt, which CertificateRequest writes
  // along with the two file names.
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
    // On failure, the message names the FTP server and the file name instead of passing on the
    // device's error text.
    Fail(firmware ? QStringLiteral("Update firmware fail!  Please check FTP server and file name.")
                  : QStringLiteral("Update SSL certificate fail!  Please check FTP server and file name."),
         firmware ? kWriteFail : QStringLiteral("Write file fail!Please restart AP and try again!"));
    return;
  }
  SetStatus(firmware ? QStringLiteral("Update firmware success!") : QStringLiteral("Update SSL certificate success!"));
  // The pause lets the device settle before the restart; the wait window stays meanwhile.
  Running = Step::Pause;
  // Pause keeps Running away from Idle, so the wait window stays held until RestartAfterPause
  // runs.
  QTimer::singleShot(RestartPauseMs, this, &TFM_Firmware::RestartAfterPause);
}

void TFM_Firmware::RestartAfterPause() {
  Running = Step::Idle;
  // Index 1 of CB_Reboot is the value the restart write sends.
  CB_Reboot->setCurrentIndex(1);
  Write(*RestartRequest, Step::Restart, kWriteFail);
  if (Running == Step::Restart) SwitchToRestart();
}

// ---- shared steps --------------------------------------------------------------------------------

// Starts one step; a write that cannot even start stops the chain with `failure`.
void TFM_Firmware::Write(VxSNMPRequest2Edits &request, Step step, const QString &failure) {
  // Set before the call so that the completion handler finds the step it answers; a throw puts it
  // back to Idle, which is how callers tell a step that never started.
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
  ShowTransferIn(wait);
  wait->Label3->setText(heading);
  wait->Label1->setText(QStringLiteral("Please wait ...."));
  wait->seconds->setVisible(false);
  wait->Countdown = TransferCountdown;
  // Held at its last second while a step is still on its way: the wait ends after the chain.
  const QPointer<TFM_Waiting> shown = wait;
  // When ExecHolding reports false, Waiting and the window are left as they are. Otherwise both
  // are released, and the guarded pointer turns the delete into a no-op if the window is already
  // gone.
  if (!wait->ExecHolding(this, [this] { return Running != Step::Idle; })) return;
  Waiting = nullptr;
  delete shown.data();
}

void TFM_Firmware::SwitchToRestart() {
  // Does nothing once the wait window is gone.
  if (Waiting) Waiting->ShowRestart(RestartCountdown);
}
