#pragma once
// A file the device is told, by one SNMP set, to store into the page's TFTP server. The fetch
// succeeds only once both the set has succeeded and the transfer of that file has ended normally,
// in either order; it fails at the first failure of either, or when no transfer has begun within
// ArrivalTimeout of the set's answer. A delay is never taken for an arrival, so a file left from an
// earlier fetch is never shown as this one.
#include <QObject>
#include <QString>
#include <QTimer>

struct VxSNMPError;
struct VxTFTPMsg;

class VxDeviceFileFetch : public QObject {
  Q_OBJECT

public:
  explicit VxDeviceFileFetch(QObject *parent = nullptr);

  // Starts waiting for `fileName` written by the device; anything of an earlier fetch is forgotten.
  void Begin(const QString &fileName);
  // The set that told the device has answered.
  void SetDone(const VxSNMPError &result);
  // Every status of the page's TFTP server; statuses of other files are ignored.
  void TransferStatus(const VxTFTPMsg &msg);
  // Stops waiting without an outcome.
  void Cancel();
  bool Running() const { return Running_; }

  // Milliseconds from the set's answer to the first packet of the transfer.
  int ArrivalTimeout = 30000;

signals:
  // Once per fetch: ok, or the text of the first failure.
  void Finished(bool ok, const QString &error);

private:
  void Finish(bool ok, const QString &error);

  QString FileName_;
  QTimer Arrival_;
  bool Running_ = false;
  bool SetOk_ = false;
  bool TransferStarted_ = false;
  bool TransferDone_ = false;
};
