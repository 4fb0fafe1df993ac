#include "DeviceFileFetch.h"

#include "VxSNMPRequest.h"
#include "VxTFTPMsg.h"

VxDeviceFileFetch::VxDeviceFileFetch(QObject *parent) : QObject(parent) {
  Arrival_.setSingleShot(true);
  connect(&Arrival_, &QTimer::timeout, this, [this] { Finish(false, TFTPStatusText(TFTP_TIMEOUT)); });
}

void VxDeviceFileFetch::Begin(const QString &fileName) {
  Arrival_.stop();
  FileName_ = fileName;
  Running_ = true;
  SetOk_ = TransferStarted_ = TransferDone_ = false;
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
    Arrival_.start(ArrivalTimeout);
}

void VxDeviceFileFetch::TransferStatus(const VxTFTPMsg &msg) {
  if (!Running_ || msg.operation != TFTP_WRITE || msg.fileName != FileName_) return;
  if (msg.code < 0) {
    Finish(false, msg.codeText);
  } else if (msg.code == TFTP_SUCCESS) {
    TransferDone_ = true;
    Arrival_.stop();
    if (SetOk_) Finish(true, QString());
  } else if (msg.code == TFTP_CONNECTED || msg.code == TFTP_TRANSFERRING) {
    // From here on the server's own time-outs end a transfer that stalls.
    TransferStarted_ = true;
    Arrival_.stop();
  }
}

void VxDeviceFileFetch::Cancel() {
  Arrival_.stop();
  Running_ = false;
}

void VxDeviceFileFetch::Finish(bool ok, const QString &error) {
  if (!Running_) return;
  Cancel();
  emit Finished(ok, error);
}
