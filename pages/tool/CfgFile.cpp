/*
 * Saves the device's configuration to a local file and loads such a file back, both over TFTP
 * served by the page itself and driven by SNMP writes. A transfer first writes the server address
 * and the bare file name synchronously through TftpAddressRequest, then sends the transfer command
 * through TftpCommandRequest. When that command completes, a save ends. A load goes on to a chain
 * of UpgradeCommandRequest writes: the configuration save, then the reboot. Running names the step
 * in flight: clicks are ignored unless it is Idle, and the wait window is held until it returns to
 * Idle, while SaveMode tells TftpCommandDone which direction finished.
 */
#include "CfgFile.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesMaint.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "VxTFTPAddress.h"
#include "VxTFTPServer.h"
#include "shared/Waiting.h"

namespace {

// Indices set on the hidden combo before each command write, because the request takes its value
// from that combo: kGet goes with a load, where the page serves the file for reading, and kPut
// with a save, where it serves it for writing.
constexpr int kGet = 0;  // items of CB_TfpCom
constexpr int kPut = 1;
// kConfigSave is sent after a load has transferred, and kReboot follows a successful kConfigSave.
constexpr int kConfigSave = 1;  // items of CB_UpgCom
constexpr int kReboot = 2;

}  // namespace

TFM_CfgFile::TFM_CfgFile(QWidget *parent) : TFM_TransferPage(parent) {
  setObjectName(QStringLiteral("FM_CfgFile"));
  setWindowTitle(QStringLiteral("Tool \\ Configuration File"));
  Make(Label1, this, "Label1", "Download Configuration File ");

  Make(GB_UpdateFile, this, "GB_UpdateFile", "Update Configuration File ");
  VxGrid update(GB_UpdateFile);
  update.Row({update.New(Label3, "Label3", "Update File"), update.New(Ed_UpgFile, "Ed_UpgFile"),
              update.New(Bt_Browse, "Bt_Browse", "Browse")});
  update.Row({nullptr, nullptr, update.New(Bt_OK, "Bt_OK", "OK")});

  Make(GB_SaveFile, this, "GB_SaveFile", "Load Settings to Local Hard Drive");
  VxGrid save(GB_SaveFile);
  save.Row({save.New(Label4, "Label4", "Save File"), save.New(Ed_SaveFile, "Ed_SaveFile")});
  save.Row({nullptr, nullptr, save.New(Bt_Upload, "Bt_Upload", "OK")});
  // The save path is chosen, never typed: shown greyed like the window.
  Ed_SaveFile->setReadOnly(true);
  QPalette grey = Ed_SaveFile->palette();
  grey.setColor(QPalette::Base, palette().color(QPalette::Window));
  Ed_SaveFile->setPalette(grey);

  // Carry values for the requests; never shown.
  Hide({Make(Bt_SavBrw, this, "Bt_SavBrw", "Browse"), Make(La_TftpSrv, this, "La_TftpSrv", "Tftp Server:"),
        Make(La_UpgrdComm, this, "La_UpgrdComm", "UpgrdComm:"), Make(La_UpComm, this, "La_UpComm", "TftpComm:"),
        Make(Ed_TfpSrv, this, "Ed_TfpSrv"), Make(CB_TfpCom, this, "CB_TfpCom"), Make(CB_UpgCom, this, "CB_UpgCom")});

  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {Label1, GB_UpdateFile, GB_SaveFile, PB_Transfer, StatusBar});

  // The dialogs are held as replaceable functions; the click handlers treat a null function like a
  // cancelled dialog.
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
    TftpAddressRequest = VxSNMPRequest2Edits::Over(this, tblCfgTftpAddress);
    // Synchronous, so SetFromControls reports at once whether the address and file name reached
    // the device, and the command can follow within the same click.
    TftpAddressRequest->Asynchronous = false;
    TftpAddressRequest->BindTable(
        {{0, "remotesrvip", nullptr, "Ed_TfpSrv", "%s"}, {1, "remotefilename", nullptr, "Ed_UpgFile", "%s"}});
    // Keeps the message of a failed address write; the click handlers clear AddressError before
    // each write and read it when SetFromControls returns false.
    TftpAddressRequest->Request->ErrorHandler = [this](const VxSNMPError &e) { AddressError = e.Message; };

    UpgradeCommandRequest = VxSNMPRequest2Edits::Over(this, tblCfgUpgradeCommand);
    // 20 s for the configuration save; the reboot step lowers this to 200 ms, so TftpCommandDone
    // sets it back before each save.
    UpgradeCommandRequest->Request->Timeout = 20000;
    UpgradeCommandRequest->BindComboBox("upgradesettingcommand", CB_UpgCom);
    UpgradeCommandRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) {
      UpgradeCommandDone(s, r);
    };

    TftpCommandRequest = VxSNMPRequest2Edits::Over(this, tblCfgTftpCommand);
    TftpCommandRequest->Request->Timeout = 10000;
    TftpCommandRequest->BindComboBox("tftpcommand", CB_TfpCom);
    TftpCommandRequest->AttachStatusPanel(StatusPanel);
    TftpCommandRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TftpCommandDone(s, r); };
  } catch (const VxException &e) {
    // Resetting the address request alone makes Ready false and disables both buttons, whichever
    // build step threw.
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
  // Choosing a file to load empties the save path, so only one direction is filled in at a time.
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
  // A click during a running chain is ignored, as is one on a page whose requests or server did
  // not start.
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
  // From here on, every failure path calls ExpectNothing before Fail, and TftpCommandDone does the
  // same once the transfer answers.
  if (!ServeOnly(directory, name, TFTP_READ)) return;

  // The device gets only the bare name, bound to remotefilename through Ed_UpgFile; the full path
  // is put back right after the write, whatever its outcome, so the edit still shows the chosen
  // file.
  Ed_UpgFile->setText(name);
  SaveMode = false;
  // The command goes out only once the device holds the server address and the file name.
  bool written = false;
  QString error;
  AddressError.clear();
  try {
    // A false return and a throw both end up in error, so a single Fail call covers both.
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
    // Set before the write so that the completion finds the step; a throw returns it to Idle.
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
  // Saving always asks for the path again; cancelling keeps whatever Ed_SaveFile already held, and
  // only an empty path is refused.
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
  // The upper-cased name is searched for .DCF anywhere in it: backup becomes backup.dcf, while
  // Conf.dcf and a.dcf.old stay as they are.
  if (!name.toUpper().contains(QLatin1String(".DCF"))) name += QStringLiteral(".dcf");
  if (!ServeOnly(directory, name, TFTP_WRITE)) return;

  // Ed_UpgFile carries the bare name into the address write; a save has no path to restore there,
  // so the edit is cleared on every outcome.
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
  // Set only once the address is written, so that TftpCommandDone reads the save direction.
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
  // Both edits are cleared as soon as the command has started; the outcome arrives later in
  // TftpCommandDone.
  Ed_UpgFile->clear();
  Ed_SaveFile->clear();
  ShowWait();
}

// ---- steps shared by both directions -------------------------------------------------------------

void TFM_CfgFile::ShowWait() {
  // Waiting lets the completion handlers relabel the window or cut its countdown while it is
  // shown; each of them checks it for null first.
  auto *wait = new TFM_Waiting(this);
  Waiting = wait;
  ShowTransferIn(wait);
  wait->Label3->setText(QStringLiteral("Upload configuration file...!"));
  wait->Label1->setText(QStringLiteral("Please wait ...."));
  wait->seconds->setVisible(false);
  wait->Countdown = TransferCountdown;
  // Held at its last second while a step is still on its way: the wait ends after the chain.
  const QPointer<TFM_Waiting> shown = wait;
  // When ExecHolding reports false, the method returns at once and leaves Waiting and the window
  // as they are. Otherwise Waiting is cleared and the window is deleted through the guarded
  // pointer, which is null, so the delete does nothing, if the window was already destroyed.
  if (!wait->ExecHolding(this, [this] { return Running != Step::Idle; })) return;
  Waiting = nullptr;
  delete shown.data();
}

void TFM_CfgFile::TftpCommandDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  // The transfer has answered either way, so the step and the served file are released before the
  // result is examined.
  Running = Step::Idle;
  ExpectNothing();
  if (SaveMode) {
    if (result.Code != 0) {
      Fail(result.Message, QStringLiteral("Fail to save the configuration file!"));
      return;
    }
    // A save has nothing left after the transfer, so the wait countdown is cut to 1 instead of
    // running its full length.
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
  // Restored to 20 s, because the reboot of an earlier load left it at 200 ms.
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
  // Read before the reset, because this one handler answers both the configuration save and the
  // reboot.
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
  // The reboot gets only 200 ms, since the device need not answer it; TftpCommandDone restores 20
  // s for the next load.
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
  // The wait window switches to its restart countdown only after the reboot write has started; a
  // throw above returns before this line.
  if (Waiting) Waiting->ShowRestart(RestartCountdown);
}
