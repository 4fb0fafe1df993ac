#pragma once
// A file the device is told, by one SNMP set, to store into the page's TFTP server, kept in the
// user's data folder. The fetch succeeds only once both the set has succeeded and the transfer of
// that file has ended whole, in either order; it fails at the first failure of either, or when no
// transfer has begun within StartTimeoutMs of the set's answer. A delay is never taken for an
// arrival, and the old copy is removed before the device is asked, so a file left from an earlier
// fetch is never read as this one.
//
//   fetch.Begin(server)        before the set that tells the device to send
//   fetch.SetDone(result)      when that set has been answered
//   fetch.TransferStatus(msg)  every status of the page's TFTP server
//   Finished(ok, error)        once: the file is at FilePath(), or why it is not
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class VxTFTPServer;
struct VxSNMPError;
struct VxTFTPMsg;

class VxDeviceFileFetch : public QObject {
  Q_OBJECT

public:
  explicit VxDeviceFileFetch(const QString &fileName, QObject *parent = nullptr);

  // Where fetched files are kept: this program's folder among the user's data.
  static QString DataFolder();
  // Folder: DataFolder() while empty; made on demand.
  QString Folder;
  QString FileName() const { return FileName_; }
  QString FilePath() const;

  // Removes the old copy and has `server` accept this file alone, written by the device into the
  // folder. False, with Error(), when the folder cannot be made, the old copy removed or the server
  // started: the device must not be asked then.
  bool Begin(VxTFTPServer *server);
  // The set that told the device to send has answered.
  void SetDone(const VxSNMPError &result);
  // Statuses of other files and transfers are ignored.
  void TransferStatus(const VxTFTPMsg &msg);
  // Stops waiting without an outcome; the server accepts nothing more.
  void Cancel();

  bool Running() const { return Running_; }
  QString Error() const { return Error_; }

  // How long the device may take to start sending once the set has succeeded. A transfer that has
  // started ends by the server's own time-outs.
  int StartTimeoutMs = 30000;

signals:
  // Once per fetch: ok, or the text of the first failure.
  void Finished(bool ok, const QString &error);

private:
  void Finish(bool ok, const QString &error);

  const QString FileName_;
  QPointer<VxTFTPServer> Server_;
  QString Error_;
  QTimer Start_;
  bool Running_ = false;
  bool SetOk_ = false;
  bool TransferStarted_ = false;
  bool TransferDone_ = false;
};
