#include "VxTFTPSession.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSocketNotifier>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

#include "VxTFTPPath.h"

using namespace VxTFTPPacket;

namespace {

// Keeps a session from being destroyed by the server's timer while it is on the stack
// (a status handler may run a nested event loop).
struct BusyGuard {
  explicit BusyGuard(int &n) : n_(n) { ++n_; }
  ~BusyGuard() { --n_; }
  int &n_;
};

// The UI thread gets its event loop back at least this often while datagrams keep coming.
constexpr std::chrono::microseconds kSliceTime{5000};
// How long to poll for the peer's answer before sleeping in the event loop. Waking a sleeping
// thread takes longer than a fast peer needs to answer, so a short poll saves most of a round
// trip. A slow peer is polled for only now and then, so that it costs next to no time.
constexpr std::chrono::microseconds kSpinTime{50};
constexpr int kSpinBackoff = 64;
constexpr int kMaxSpinMisses = 6;  // 1 << 6 == kSpinBackoff
// On a busy machine a poll that loses the CPU costs far more than it saves: poll rarely there.
constexpr int kBusyBackoff = 4096;

bool isWildcard(const sockaddr_storage &a) {
  if (a.ss_family == AF_INET) return reinterpret_cast<const sockaddr_in &>(a).sin_addr.s_addr == htonl(INADDR_ANY);
  return IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6 &>(a).sin6_addr);
}

bool sameEndpoint(const sockaddr_storage &a, const sockaddr_storage &b) {
  if (a.ss_family != b.ss_family) return false;
  if (a.ss_family == AF_INET) {
    const auto &x = reinterpret_cast<const sockaddr_in &>(a);
    const auto &y = reinterpret_cast<const sockaddr_in &>(b);
    return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
  }
  if (a.ss_family == AF_INET6) {
    const auto &x = reinterpret_cast<const sockaddr_in6 &>(a);
    const auto &y = reinterpret_cast<const sockaddr_in6 &>(b);
    return x.sin6_port == y.sin6_port && IN6_ARE_ADDR_EQUAL(&x.sin6_addr, &y.sin6_addr);
  }
  return false;
}

}  // namespace

int64_t TFTPSession::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

TFTPSession::TFTPSession(const VxTFTPMsg &record, const QString &directory, const VxTFTPHandlerRef &handler,
                         const VxIpAddress &peer, const VxIpAddress &bindAddress, const Request &request,
                         QObject *parent)
    : QObject(parent), msg_(record), directory_(directory), handler_(handler), request_(request) {
  msg_.totalBytes = 0;
  msg_.lastBlockLength = -1;
  recvBuf_.resize(2048);
  if (!peer.ToSockaddr(quint16(msg_.peerPort), peerAddr_, peerLen_) || !openSocket(bindAddress)) {
    closeSocket();
    report(TFTP_SOCKET_OPEN);
    return;
  }
  report(TFTP_CONNECTED);
}

TFTPSession::~TFTPSession() {
  closeFile();
  closeSocket();
  report(TFTP_DISCONNECTED);
}

quint16 TFTPSession::localPort() const { return localPort_; }

bool TFTPSession::openSocket(const VxIpAddress &bindAddress) {
  // The socket takes the peer's family; a wildcard listening address binds the wildcard of it.
  sockaddr_storage local{};
  socklen_t localLen = 0;
  if (!bindAddress.ToSockaddr(0, local, localLen)) return false;
  if (isWildcard(local) && local.ss_family != peerAddr_.ss_family) {
    local = {};
    local.ss_family = peerAddr_.ss_family;
    localLen = peerLen_;
  }
  if (local.ss_family != peerAddr_.ss_family) return false;
  fd_ = ::socket(peerAddr_.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (::bind(fd_, reinterpret_cast<const sockaddr *>(&local), localLen) != 0) return false;
  sockaddr_storage bound{};
  socklen_t boundLen = sizeof bound;
  if (::getsockname(fd_, reinterpret_cast<sockaddr *>(&bound), &boundLen) != 0) return false;
  localPort_ = ntohs(bound.ss_family == AF_INET ? reinterpret_cast<const sockaddr_in &>(bound).sin_port
                                                : reinterpret_cast<const sockaddr_in6 &>(bound).sin6_port);
  notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TFTPSession::onReadable);
  return true;
}

void TFTPSession::closeSocket() {
  delete notifier_;
  notifier_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TFTPSession::Start(bool chosen) {
  if (state_ != Active) return;
  BusyGuard guard(busy_);
  if (cancel_) {
    report(TFTP_CANCELED);
    return;
  }
  const QString rel = SafeRelativeName(msg_.fileName);
  const bool write = msg_.operation == TFTP_WRITE;
  // The file the operator chose is read wherever its link leads; anything else stays in the folder.
  const bool followAnyLink = chosen && !write;
  QString path = directory_ + rel;
  if (rel.isEmpty() || (!followAnyLink && !ResolveServedPath(directory_, rel, write, path))) {
    sendError(ERR_ACCESS, TFTP_ACCESS_VIOLATION, QStringLiteral("the name leads out of the served folder"));
    return;
  }
  if (msg_.operation == TFTP_READ)
    startRead(path);
  else
    startWrite(path);
}

void TFTPSession::startRead(const QString &path) {
  auto file = std::make_unique<QFile>(path);
  if (QFileInfo(path).isDir()) {
    sendError(ERR_NOT_FOUND, TFTP_FILE_NOT_FOUND, QStringLiteral("it is a folder"));
    return;
  }
  if (!file->open(QIODevice::ReadOnly)) {
    sendError(ERR_NOT_FOUND, TFTP_FILE_NOT_FOUND, file->errorString());
    return;
  }
  readFile_ = std::move(file);
  msg_.transferSize = readFile_->size();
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
  if (QFileInfo(path).isDir()) {
    sendError(ERR_ACCESS, TFTP_ACCESS_VIOLATION, QStringLiteral("it is a folder"));
    return;
  }
  if (!file->open(QIODevice::WriteOnly)) {
    sendError(ERR_ACCESS, TFTP_ACCESS_VIOLATION, file->errorString());
    return;
  }
  writeFile_ = std::move(file);
  opts_ = Negotiate(request_.options, -1);
  msg_.transferSize = opts_.transferSize;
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
      sendError(ERR_UNDEFINED, TFTP_UNDEFINED, QStringLiteral("read error: ") + readFile_->errorString());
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
  if (reading_) {
    // A status handler runs events inside the read loop below, which reads on once it returns;
    // a level-triggered notifier would only fire again and again until then.
    notifier_->setEnabled(false);
    return;
  }
  BusyGuard guard(busy_);
  reading_ = true;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point sliceEnd = Clock::now() + kSliceTime;
  char *buf = recvBuf_.data();
  for (;;) {
    sockaddr_storage from;
    socklen_t fromLen = sizeof from;
    ssize_t n = ::recvfrom(fd_, buf, size_t(recvBuf_.size()), 0, reinterpret_cast<sockaddr *>(&from), &fromLen);
    if (n < 0 && errno == EAGAIN && state_ == Active && (readFile_ || writeFile_)) {
      // Drained while the peer owes an answer: poll for it a little before going to sleep.
      n = pollForAnswer(buf, from, fromLen, sliceEnd);
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // EAGAIN: drained; the notifier brings the next datagram
    }
    if (state_ == Active && (readFile_ || writeFile_)) handleDatagram(buf, n, from, fromLen);
    if (Clock::now() >= sliceEnd) break;  // what is left raises the notifier again
  }
  reading_ = false;
  if (notifier_ && !notifier_->isEnabled()) notifier_->setEnabled(true);
}

ssize_t TFTPSession::pollForAnswer(char *buf, sockaddr_storage &from, socklen_t &fromLen,
                                   std::chrono::steady_clock::time_point sliceEnd) {
  if (spinSkip_ > 0) {
    --spinSkip_;
    errno = EAGAIN;
    return -1;
  }
  using Clock = std::chrono::steady_clock;
  rusage before{}, after{};
  getrusage(RUSAGE_THREAD, &before);
  const Clock::time_point end = std::min(Clock::now() + kSpinTime, sliceEnd);
  ssize_t n = -1;
  do {
    fromLen = sizeof from;
    n = ::recvfrom(fd_, buf, size_t(recvBuf_.size()), 0, reinterpret_cast<sockaddr *>(&from), &fromLen);
  } while (n < 0 && errno == EAGAIN && Clock::now() < end);
  const int err = errno;
  getrusage(RUSAGE_THREAD, &after);
  if (after.ru_nivcsw != before.ru_nivcsw) {
    // Another thread wanted this CPU meanwhile: polling takes time from it, or from the peer.
    spinMisses_ = kMaxSpinMisses;
    spinSkip_ = kBusyBackoff;
  } else if (n >= 0) {
    spinMisses_ = 0;
  } else if (err == EAGAIN) {
    // Each miss in a row doubles the waits without polling.
    spinSkip_ = std::min(1 << spinMisses_, kSpinBackoff);
    spinMisses_ = std::min(spinMisses_ + 1, kMaxSpinMisses);
  }
  errno = err;
  return n;
}

void TFTPSession::handleDatagram(const char *data, int64_t len, const sockaddr_storage &from, socklen_t fromLen) {
  if (!sameEndpoint(from, peerAddr_)) {
    // Another transfer's packet: tell its sender, leave this transfer alone (RFC 1350).
    const QByteArray e = Error(ERR_UNKNOWN_TID);
    ::sendto(fd_, e.constData(), size_t(e.size()), 0, reinterpret_cast<const sockaddr *>(&from), fromLen);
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
  if (msg_.operation == TFTP_READ && op == ACK)
    handleAck(BlockOf(data));
  else if (msg_.operation == TFTP_WRITE && op == DATA)
    handleData(BlockOf(data), data + 4, len - 4);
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
    sendError(ERR_ILLEGAL, TFTP_BAD_PACKET, QStringLiteral("a data block larger than agreed"));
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
    sendError(ERR_DISK_FULL, TFTP_DISK_FULL, writeFile_->errorString());
    return;
  }
  ++highest_;
  gapAcked_ = false;
  msg_.lastBlockLength = int32_t(len);
  msg_.totalBytes += len;
  if (len < opts_.blockSize) {
    // Replace the old file before telling the peer it is stored.
    if (!writeFile_->commit()) {
      const QString why = writeFile_->errorString();
      writeFile_.reset();
      sendError(ERR_DISK_FULL, TFTP_DISK_FULL, why);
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
  for (;;) {
    const ssize_t sent = ::sendto(fd_, data, size_t(len), 0, reinterpret_cast<const sockaddr *>(&peerAddr_), peerLen_);
    if (sent == len) return true;
    if (sent < 0 && errno == EINTR) continue;
    // A full send queue drops the datagram as the network might; the time-out sends it again.
    return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS);
  }
}

void TFTPSession::sendError(uint16_t code, int32_t status, const QString &detail) {
  const QByteArray e = Error(code, detail);
  if (!sendPacket(e.constData(), e.size())) status = TFTP_SOCKET_IO;
  report(status);
}

void TFTPSession::armDeadline() { deadline_ = NowMs() + int64_t(msg_.timeout) * 10; }

void TFTPSession::report(int32_t code) {
  // Status 2 repeats for every block: keep its text instead of building it again.
  if (code != msg_.code || msg_.codeText.isEmpty()) msg_.codeText = TFTPStatusText(code);
  msg_.code = code;
  // The state changes first, so that a handler that stops the server sees this transfer as ended.
  if (code == TFTP_SUCCESS) {
    state_ = Finished;
  } else if (code < 0) {
    state_ = Failed;
    deadline_ = 0;
  }
  if (handler_.handler && (!handler_.hasOwner || handler_.owner)) {
    // Called from socket and timer handlers: a failing handler ends its transfer, never the loop.
    try {
      handler_.handler(msg_, cancel_);
    } catch (...) {
      cancel_ = true;
    }
  }
  if (code == TFTP_SUCCESS || code < 0) closeFile();
}

void TFTPSession::closeFile() {
  readFile_.reset();
  // An uncommitted save file removes its temporary file and leaves the old one alone.
  writeFile_.reset();
}
