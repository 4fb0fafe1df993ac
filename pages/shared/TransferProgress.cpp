#include "TransferProgress.h"

#include <QProgressBar>
#include <algorithm>

void TransferProgress::Begin(const QString &fileName, int32_t operation) {
  *this = TransferProgress();
  Name = fileName;
  Operation = operation;
  Due = true;
}

bool TransferProgress::Update(const VxTFTPMsg &msg) {
  if (!Due || msg.fileName != Name || msg.operation != Operation) return false;
  if (msg.code == TFTP_DISCONNECTED) return false;
  if (msg.sessionNumber != Session) {
    // A new request for the same file (the device tried again): its progress starts over.
    Session = msg.sessionNumber;
    Seen = true;
    Done = Failed = false;
    Failure.clear();
    Since.start();
  }
  Bytes = msg.totalBytes;
  Size = msg.transferSize;
  if (msg.code == TFTP_SUCCESS) Done = true;
  if (msg.code < 0) {
    Failed = true;
    Failure = msg.codeText;
  }
  return true;
}

int TransferProgress::Permille() const {
  if (Done) return 1000;
  if (!Seen || Size <= 0) return 0;
  // Full only on the server's word: the last block may still be on its way.
  return int(std::min<int64_t>(999, Bytes * 1000 / Size));
}

QString TransferProgress::Text() const {
  if (!Seen) return Name + QStringLiteral(": waiting for the device");
  QString text = Name + QStringLiteral(": ");
  if (Failed) text += QStringLiteral("failed after ");
  text += Size >= 0 ? QStringLiteral("%1 of %2 bytes").arg(Bytes).arg(Size) : QStringLiteral("%1 bytes").arg(Bytes);
  if (Size > 0 && !Failed) text += QStringLiteral(" (%1 %)").arg(Permille() / 10);
  if (Operation == TFTP_WRITE && Since.isValid() && Since.elapsed() > 0)
    text += QStringLiteral(", %1 KiB/s").arg(double(Bytes) / 1024.0 / (double(Since.elapsed()) / 1000.0), 0, 'f', 1);
  if (Done) text += QStringLiteral(", done");
  if (Failed) text += QStringLiteral(": ") + Failure;
  return text;
}

void TransferProgress::ShowIn(QProgressBar *bar) const {
  if (!bar) return;
  bar->setRange(0, 1000);
  bar->setValue(Permille());
  // The bar reads "%p", "%v" and "%m" in its format; a file name may hold them.
  QString format = Text();
  bar->setFormat(format.replace(QLatin1Char('%'), QStringLiteral("%\u200B")));
}
