#pragma once
// What a transfer's progress bar shows, from the TFTP server's records of the one transfer that is
// due: bytes so far of the file's size when the device reads a file, bytes so far and the rate when
// it writes one (of the size it announced, if it did). The bar is full only once the server reports
// success; a failed transfer says so and keeps the bar where it stopped.
#include <QElapsedTimer>
#include <QString>
#include <cstdint>

#include "VxTFTPMsg.h"

class QProgressBar;

class TransferProgress {
public:
  // The transfer the device is about to be told of, in the direction `operation`.
  void Begin(const QString &fileName, int32_t operation);
  // The operation it belonged to is over: no wait window shows it any more.
  void End() { Due = false; }
  bool IsDue() const { return Due; }
  // A status of the server; false for records of any other transfer.
  bool Update(const VxTFTPMsg &msg);
  void ShowIn(QProgressBar *bar) const;
  QString Text() const;
  int Permille() const;

private:
  QString Name;
  int32_t Operation = TFTP_READ;
  bool Due = false;
  bool Seen = false, Done = false, Failed = false;
  int32_t Session = -1;
  int64_t Bytes = 0, Size = -1;
  QString Failure;
  QElapsedTimer Since;
};
