#include "DeviceFileFetch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "VxException.h"
#include "VxSNMPRequest.h"
#include "VxTFTPServer.h"

VxDeviceFileFetch::VxDeviceFileFetch(const QString &fileName, QObject *parent) : QObject(parent), FileName_(fileName) {
  Start_.setSingleShot(true);
  connect(&Start_, &QTimer::timeout, this, [this] { Finish(false, TFTPStatusText(TFTP_TIMEOUT)); });
}

QString VxDeviceFileFetch::DataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString VxDeviceFileFetch::FilePath() const {
  return QDir(Folder.isEmpty() ? DataFolder() : Folder).filePath(FileName_);
}

bool VxDeviceFileFetch::Begin(VxTFTPServer *server) {
  Cancel();
  Server_ = server;
  Error_.clear();
  SetOk_ = TransferStarted_ = TransferDone_ = false;
  const QString path = FilePath();
  const QString folder = QFileInfo(path).path();
  if (!server) {
    Error_ = TFTPStatusText(TFTP_SOCKET_OPEN);
    return false;
  }
  if (!QDir().mkpath(folder) || (QFileInfo::exists(path) && !QFile::remove(path))) {
    Error_ = TFTPStatusText(TFTP_ACCESS_VIOLATION);
    return false;
  }
  try {
    server->Start(folder);
  } catch (const VxException &e) {
    Error_ = e.Message;
    return false;
  }
  server->Expect(FileName_, TFTP_WRITE);
  Running_ = true;
  return true;
}

void VxDeviceFileFetch::SetDone(const VxSNMPError &result) {
  if (!Running_) return;
  if (result.Code != 0) {
    Finish(false, result.Message);
    return;
  }
  SetOk_ = true;
  if (TransferDone_)
    Finish(true, QString());
  else if (!TransferStarted_)
    Start_.start(StartTimeoutMs);
}

void VxDeviceFileFetch::TransferStatus(const VxTFTPMsg &msg) {
  if (!Running_ || msg.operation != TFTP_WRITE || msg.fileName != FileName_) return;
  if (msg.code < 0) {
    Finish(false, msg.codeText.isEmpty() ? TFTPStatusText(msg.code) : msg.codeText);
  } else if (msg.code == TFTP_SUCCESS) {
    TransferDone_ = true;
    Start_.stop();
    // The device may answer its set only after the transfer; the outcome waits for both.
    if (SetOk_) Finish(true, QString());
  } else if (msg.code == TFTP_CONNECTED || msg.code == TFTP_TRANSFERRING) {
    // From here on the server's own time-outs end a transfer that stalls.
    TransferStarted_ = true;
    Start_.stop();
  }
}

void VxDeviceFileFetch::Cancel() {
  Start_.stop();
  Running_ = false;
  // No request names an absolute path: nothing more is accepted until the next fetch.
  if (Server_) Server_->Expect(QStringLiteral("/"), TFTP_READ);
}

void VxDeviceFileFetch::Finish(bool ok, const QString &error) {
  if (!Running_) return;
  Cancel();
  if (ok && !QFileInfo(FilePath()).isFile()) {
    ok = false;
    Error_ = TFTPStatusText(TFTP_FILE_NOT_FOUND);
  } else {
    Error_ = ok ? QString() : error;
  }
  // A file that came with a failed fetch is no more this fetch's file than an old one.
  if (!ok) QFile::remove(FilePath());
  emit Finished(ok, Error_);
}
