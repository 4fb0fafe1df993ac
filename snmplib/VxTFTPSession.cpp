#include "VxTFTPSession.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <chrono>
#include <utility>

using namespace VxTFTPPacket;

namespace {

// Keeps a session from being destroyed by the server's timer while it is on the stack
// (a status handler may run a nested event loop).
struct BusyGuard {
  explicit BusyGuard(int &n) : n_(n) { ++n_; }
  ~BusyGuard() { --n_; }
  int &n_;
};

}  // namespace

int64_t TFTPSession::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

TFTPSession::TFTPSession(const VxTFTPMsg &record, const QString &directory, const VxTFTPHandlerRef &handler,
                         const QHostAddress &peer, const QHostAddress &bindAddress, const Request &request,
                         QObject *parent)
    : QObject(parent), msg_(record), directory_(directory), handler_(handler), peer_(peer), request_(request) {
  msg_.totalBytes = 0;
  msg_.lastBlockLength = -1;
  recvBuf_.resize(2048);
  socket_ = new QUdpSocket(this);
  if (!socket_->bind(bindAddress, 0)) {
    report(TFTP_SOCKET_OPEN);
    return;
  }
  connect(socket_, &QUdpSocket::readyRead, this, &TFTPSession::onReadable);
  report(TFTP_CONNECTED);
}

TFTPSession::~TFTPSession() {
  closeFile();
  if (socket_) socket_->close();
  report(TFTP_DISCONNECTED);
}

quint16 TFTPSession::localPort() const { return socket_ ? socket_->localPort() : 0; }

void TFTPSession::Start() {
  if (state_ != Active) return;
  BusyGuard guard(busy_);
  if (cancel_) {
    report(TFTP_CANCELED);
    return;
  }
  const QString rel = SafeRelativeName(msg_.fileName);
  if (rel.isEmpty()) {
    sendError(ERR_ACCESS, TFTP_ACCESS_VIOLATION);
    return;
  }
  const QString path = directory_ + rel;
  if (msg_.operation == TFTP_READ) startRead(path);
  else startWrite(path);
}

void TFTPSession::startRead(const QString &path) {
  auto file = std::make_unique<QFile>(path);
  if (QFileInfo(path).isDir() || !file->open(QIODevice::ReadOnly)) {
    sendError(ERR_NOT_FOUND, TFTP_FILE_NOT_FOUND);
    return;
  }
  readFile_ = std::move(file);
  opts_ = Negotiate(request_.options, readFile_->size());
  if (opts_.timeoutSeconds > 0) msg_.timeout = opts_.timeoutSeconds * 100;
  sendBuf_.resize(4 + opts_.blockSize);
  highest_ = 0;
  if (!opts_.reply.isEmpty()) {
    // Data starts once the peer acknowledges the options with block 0 (RFC 2347).
    awaitingOAckAck_ = true;
    lastSent_ = OAck(opts_.reply);
    if (!sendPacket(lastSent_.constData(), lastSent_.size())) {
      report(TFTP_SOCKET_IO);
      return;
    }
    msg_.sendCount = 1;
    armDeadline();
    report(TFTP_TRANSFERRING);
    return;
  }
  sendWindow(false);
}

void TFTPSession::startWrite(const QString &path) {
  // The old file stays until the whole upload has arrived.
  auto file = std::make_unique<QSaveFile>(path);
  if (QFileInfo(path).isDir() || !file->open(QIODevice::WriteOnly)) {
    sendError(ERR_ACCESS, TFTP_ACCESS_VIOLATION);
    return;
  }
  writeFile_ = std::move(file);
  opts_ = Negotiate(request_.options, -1);
  if (opts_.timeoutSeconds > 0) msg_.timeout = opts_.timeoutSeconds * 100;
  // One byte more than a full block, so that an oversized block shows instead of being cut.
  recvBuf_.resize(qMax(2048, 4 + opts_.blockSize + 1));
  highest_ = 0;
  lastSent_ = opts_.reply.isEmpty() ? Ack(0) : OAck(opts_.reply);
  if (!sendPacket(lastSent_.constData(), lastSent_.size())) {
    report(TFTP_SOCKET_IO);
    return;
  }
  armDeadline();
  report(TFTP_TRANSFERRING);
}

void TFTPSession::RepeatedRequest() {
  // A write peer that lost our first answer asks again; a read peer gets block 1 from the time-out.
  if (state_ != Active || msg_.operation != TFTP_WRITE || highest_ != 0 || lastSent_.isEmpty()) return;
  sendPacket(lastSent_.constData(), lastSent_.size());
}

bool TFTPSession::sendWindow(bool retransmit) {
  const int bs = opts_.blockSize;
  const int64_t first = highest_ + 1;
  int64_t last = highest_ + opts_.windowSize;
  if (lastBlock_ >= 0) last = qMin(last, lastBlock_);
  for (int64_t b = first; b <= last; ++b) {
    qint64 n = 0;
    if (b == nextBlock_) {
      std::swap(sendBuf_, nextBuf_);
      n = nextLen_;
      nextBlock_ = -1;
    } else {
      n = readBlock(b, sendBuf_);
    }
    if (n < 0) {
      // A read error is no end of file: the peer must not take a short block for the last one.
      sendError(ERR_UNDEFINED, TFTP_UNDEFINED);
      return false;
    }
    PutDataHeader(sendBuf_.data(), uint16_t(b & 0xffff));
    if (b > sentHigh_) {
      sentHigh_ = b;
      msg_.totalBytes += n;
    }
    msg_.lastBlockLength = int32_t(n);
    if (n < bs) {
      lastBlock_ = b;
      last = b;
    }
    if (!sendPacket(sendBuf_.constData(), 4 + n)) {
      report(TFTP_SOCKET_IO);
      return false;
    }
  }
  windowEnd_ = last;
  if (lastBlock_ < 0 && nextBlock_ != last + 1) {
    nextBuf_.resize(sendBuf_.size());
    nextLen_ = readBlock(last + 1, nextBuf_);
    // A failed read is repeated, and reported, when the block is due.
    nextBlock_ = nextLen_ >= 0 ? last + 1 : -1;
  }
  msg_.sendCount = retransmit ? msg_.sendCount + 1 : 1;
  armDeadline();
  report(TFTP_TRANSFERRING);
  return state_ == Active;
}

void TFTPSession::onReadable() {
  BusyGuard guard(busy_);
  while (socket_->hasPendingDatagrams()) {
    QHostAddress from;
    quint16 fromPort = 0;
    const qint64 n = socket_->readDatagram(recvBuf_.data(), recvBuf_.size(), &from, &fromPort);
    if (n < 0) break;
    if (state_ != Active || (!readFile_ && !writeFile_)) continue;
    handleDatagram(recvBuf_.constData(), n, from, fromPort);
  }
}

void TFTPSession::handleDatagram(const char *data, int64_t len, const QHostAddress &from, quint16 fromPort) {
  if (from != peer_ || fromPort != quint16(msg_.peerPort)) {
    // Another transfer's packet: tell its sender, leave this transfer alone (RFC 1350).
    const QByteArray e = Error(ERR_UNKNOWN_TID);
    socket_->writeDatagram(e, from, fromPort);
    return;
  }
  if (len < 4) return;
  const uint16_t op = OpcodeOf(data, len);
  if (op == ERROR) {
    // The peer gave up (or refused our options); waiting for a time-out would only delay that.
    const uint16_t code = BlockOf(data);
    report(code <= ERR_NO_USER ? int32_t(TFTP_UNDEFINED - code) : TFTP_UNDEFINED);
    return;
  }
  if (msg_.operation == TFTP_READ && op == ACK) handleAck(BlockOf(data));
  else if (msg_.operation == TFTP_WRITE && op == DATA) handleData(BlockOf(data), data + 4, len - 4);
}

void TFTPSession::handleAck(uint16_t block) {
  if (awaitingOAckAck_) {
    if (block != 0) return;
    awaitingOAckAck_ = false;
    deadline_ = 0;
    if (cancel_) {
      report(TFTP_CANCELED);
      return;
    }
    sendWindow(false);
    return;
  }
  // Block numbers wrap at 16 bits; map the acknowledged one into the window in flight.
  const int64_t step = uint16_t(block - uint16_t(highest_ & 0xffff));
  // A repeated or stale acknowledgement sends nothing (no Sorcerer's Apprentice).
  if (step == 0 || highest_ + step > windowEnd_) return;
  deadline_ = 0;
  highest_ += step;
  if (cancel_) {
    report(TFTP_CANCELED);
    return;
  }
  if (lastBlock_ >= 0 && highest_ >= lastBlock_) {
    report(TFTP_SUCCESS);
    return;
  }
  sendWindow(false);
}

void TFTPSession::handleData(uint16_t block, const char *payload, int64_t len) {
  if (len > opts_.blockSize) {
    sendError(ERR_ILLEGAL, TFTP_BAD_PACKET);
    return;
  }
  if (block != uint16_t((highest_ + 1) & 0xffff)) {
    if (block == uint16_t(highest_ & 0xffff)) {
      // Our acknowledgement was lost: the peer repeats its block, we repeat our answer.
      sendPacket(lastSent_.constData(), lastSent_.size());
    } else if (opts_.windowSize > 1 && !gapAcked_) {
      // A block of the window went missing: ask for the rest from the last one in order (RFC 7440).
      gapAcked_ = true;
      sinceAck_ = 0;
      lastSent_ = Ack(uint16_t(highest_ & 0xffff));
      sendPacket(lastSent_.constData(), lastSent_.size());
    }
    return;
  }
  deadline_ = 0;
  if (cancel_) {
    report(TFTP_CANCELED);
    return;
  }
  if (writeFile_->write(payload, len) != len || !writeFile_->flush()) {
    sendError(ERR_DISK_FULL, TFTP_DISK_FULL);
    return;
  }
  ++highest_;
  gapAcked_ = false;
  msg_.lastBlockLength = int32_t(len);
  msg_.totalBytes += len;
  if (len < opts_.blockSize) {
    // Replace the old file before telling the peer it is stored.
    if (!writeFile_->commit()) {
      writeFile_.reset();
      sendError(ERR_DISK_FULL, TFTP_DISK_FULL);
      return;
    }
    writeFile_.reset();
    lastSent_ = Ack(block);
    if (!sendPacket(lastSent_.constData(), lastSent_.size())) {
      report(TFTP_SOCKET_IO);
      return;
    }
    report(TFTP_SUCCESS);
    return;
  }
  if (++sinceAck_ >= opts_.windowSize) {
    sinceAck_ = 0;
    lastSent_ = Ack(block);
    if (!sendPacket(lastSent_.constData(), lastSent_.size())) {
      report(TFTP_SOCKET_IO);
      return;
    }
  }
  armDeadline();
  report(TFTP_TRANSFERRING);
}

bool TFTPSession::CheckDeadline(int64_t nowMs, int maxSends) {
  if (state_ != Active || deadline_ == 0 || nowMs < deadline_) return false;
  BusyGuard guard(busy_);
  if (msg_.operation == TFTP_WRITE || msg_.sendCount >= maxSends) {
    deadline_ = 0;
    report(TFTP_TIMEOUT);
    return true;
  }
  if (awaitingOAckAck_) {
    if (!sendPacket(lastSent_.constData(), lastSent_.size())) {
      report(TFTP_SOCKET_IO);
      return false;
    }
    ++msg_.sendCount;
    armDeadline();
    report(TFTP_TRANSFERRING);
    return false;
  }
  sendWindow(true);
  return false;
}

qint64 TFTPSession::readBlock(int64_t b, QByteArray &buf) {
  const int64_t pos = (b - 1) * opts_.blockSize;
  if (readFile_->pos() != pos && !readFile_->seek(pos)) return -1;
  return readFile_->read(buf.data() + 4, opts_.blockSize);
}

bool TFTPSession::sendPacket(const char *data, int64_t len) {
  const qint64 sent = socket_->writeDatagram(data, len, peer_, quint16(msg_.peerPort));
  if (sent == len) return true;
  // A full send queue drops the datagram as the network might; the time-out sends it again.
  return socket_->error() == QAbstractSocket::TemporaryError;
}

void TFTPSession::sendError(uint16_t code, int32_t status) {
  const QByteArray e = Error(code);
  if (!sendPacket(e.constData(), e.size())) status = TFTP_SOCKET_IO;
  report(status);
}

void TFTPSession::armDeadline() { deadline_ = NowMs() + int64_t(msg_.timeout) * 10; }

void TFTPSession::report(int32_t code) {
  msg_.code = code;
  msg_.codeText = TFTPStatusText(code);
  // The state changes first, so that a handler that stops the server sees this transfer as ended.
  if (code == TFTP_SUCCESS) {
    state_ = Finished;
  } else if (code < 0) {
    state_ = Failed;
    deadline_ = 0;
  }
  if (handler_.handler && (!handler_.hasOwner || handler_.owner)) handler_.handler(msg_, cancel_);
  if (code == TFTP_SUCCESS || code < 0) closeFile();
}

void TFTPSession::closeFile() {
  readFile_.reset();
  // An uncommitted save file removes its temporary file and leaves the old one alone.
  writeFile_.reset();
}
