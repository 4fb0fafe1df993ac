#include "TransferPage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "shared/DeviceFileFetch.h"
#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/ProductNames.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxTFTPAddress.h"
#include "VxTFTPServer.h"
#include "shared/Waiting.h"

TFM_TransferPage::TFM_TransferPage(QWidget *parent) : QDialog(parent) {
  Make(PB_Transfer, this, "PB_Transfer");
  PB_Transfer->setTextVisible(true);
  PB_Transfer->hide();  // until the first transfer
}

TFM_TransferPage::~TFM_TransferPage() = default;

void TFM_TransferPage::OpenTftpServer(int32_t timeout) {
  try {
    TftpServer = std::make_unique<VxTFTPServer>(nullptr, TftpPort, TftpListenAddress);
    TftpServer->SetLimits(timeout, 3);
    TftpServer->SetOnStatus(
        [this](const VxTFTPMsg &msg, bool &) {
          ShowProgress(msg);
          TransferStatus(msg);
        },
        this);
    ExpectNothing();
    TftpServer->Start(QString());
  } catch (const VxException &e) {
    // The page stays open without its transfers rather than ending the whole module.
    TftpServer.reset();
    VxMessageBox::Show(this, QStringLiteral("TFTP Service Init Error:") + e.Message, kModelName, QMessageBox::NoIcon,
                       QMessageBox::Ok);
  }
}

bool TFM_TransferPage::SelectServerAddress() {
  Ed_TfpSrv->clear();
  // Opened early (by the host, or by an operator quick with the menu), the page waits for the
  // device's LAN address rather than failing for want of it.
  const QString address = MainForm && MainForm->AwaitDeviceLanAddress()
                              ? SelectTFTPServerAddress(MainForm->DeviceIPAddress(), MainForm->DeviceSubnetMask())
                              : QString();
  if (address.isEmpty()) {
    VxMessageBox::Show(this, QString::fromLatin1(kTFTPServerAddressError), kModelName, QMessageBox::NoIcon,
                       QMessageBox::Ok);
    return false;
  }
  Ed_TfpSrv->setText(address);
  return true;
}

bool TFM_TransferPage::SplitPath(const QString &path, QString &directory, QString &name) {
  const int slash = int(path.lastIndexOf(QLatin1Char('/')));
  if (slash < 0) {
    Warn(QStringLiteral("The file path is error."));
    return false;
  }
  directory = path.left(slash + 1);
  name = path.mid(slash + 1);
  return true;
}

bool TFM_TransferPage::ServeOnly(const QString &directory, const QString &name, int operation) {
  try {
    TftpServer->Start(directory);
  } catch (const VxException &e) {
    SetStatus(e.Message);
    return false;
  }
  // Only the transfer the device is about to be told of is served.
  TftpServer->Expect(name, operation);
  ShowDue(name, operation);
  return true;
}

bool TFM_TransferPage::BeginFetch(VxDeviceFileFetch &fetch) {
  if (!fetch.Begin(TftpServer.get())) return false;
  ShowDue(fetch.FileName(), TFTP_WRITE);
  return true;
}

void TFM_TransferPage::ShowDue(const QString &name, int operation) {
  Progress.Begin(name, operation);
  Progress.ShowIn(PB_Transfer);
  PB_Transfer->show();
}

void TFM_TransferPage::ShowProgress(const VxTFTPMsg &msg) {
  if (!Progress.Update(msg)) return;
  // Every block reports; the bars follow at most every 50 ms, and always at the end.
  const bool final = msg.code == TFTP_SUCCESS || msg.code < 0;
  if (!final && LastShown.isValid() && LastShown.elapsed() < 50) return;
  LastShown.start();
  Progress.ShowIn(PB_Transfer);
  if (Waiting && Progress.IsDue()) Progress.ShowIn(Waiting->PB_Transfer);
}

void TFM_TransferPage::ShowTransferIn(TFM_Waiting *wait) {
  if (!Progress.IsDue()) return;  // an operation without a transfer of this server
  Progress.ShowIn(wait->PB_Transfer);
  wait->PB_Transfer->show();
  connect(wait, &QDialog::finished, this, [this] { Progress.End(); });
}

// No request names an absolute path, so nothing is accepted while no transfer is due.
void TFM_TransferPage::ExpectNothing() {
  if (TftpServer) TftpServer->Expect(QStringLiteral("/"), TFTP_READ);
}

void TFM_TransferPage::Fail(const QString &status, const QString &message) {
  SetStatus(status);
  Warn(message);
  if (Waiting) Waiting->Countdown = 1;
}

void TFM_TransferPage::TransferStatus(const VxTFTPMsg &) {}

void TFM_TransferPage::Warn(const QString &text) {
  VxMessageBox::Show(this, text, QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
}

void TFM_TransferPage::SetStatus(const QString &text) { StatusPanel->setText(text); }

bool TFM_TransferPage::FormCloseQuery() {
  if (TftpServer) TftpServer->Stop();
  TftpServer.reset();
  return true;
}

void TFM_TransferPage::closeEvent(QCloseEvent *event) {
  FormCloseQuery();
  event->accept();
}

void TFM_TransferPage::reject() {
  FormCloseQuery();
  QDialog::reject();
}
