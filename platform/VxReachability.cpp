/*
 * Answers whether an IPv4 host replies to ICMP echo. Probe resolves the host, with dotted-decimal
 * text taken directly and a plausible name looked up through getaddrinfo. It opens one socket for
 * all attempts, as Kind allows, then for each attempt builds a 12-byte echo request, sends it and
 * reads replies until one matches or WaitMs runs out. Each attempt's outcome is appended to
 * attempts_, and the return value is that of the last attempt.
 */
#include "VxReachability.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Incremented atomically once per request across the process; as a quint16 it wraps from 65535
// back to 0.
std::atomic<quint16> g_sequence{0};

// Eight header bytes (type, code, checksum, identifier, sequence) followed by four bytes of
// timestamp.
constexpr int kEchoSize = 12;
constexpr quint8 kEchoRequest = 8;
constexpr quint8 kEchoReply = 0;

// Host names as the resolver takes them. Anything else cannot resolve, and is refused
// here so that it never reaches the resolver (or a name server) at all.
bool PlausibleHostName(const QString &host) {
  // One or more dot-separated labels of letters, digits, underscores and hyphens, no label
  // starting or ending with a hyphen, and an optional final dot.
  static const QRegularExpression name(QStringLiteral(
      "^[A-Za-z0-9_]([A-Za-z0-9_-]*[A-Za-z0-9_])?(\\.[A-Za-z0-9_]([A-Za-z0-9_-]*[A-Za-z0-9_])?)*\\.?$"));
  static const QRegularExpression numericTail(QStringLiteral("(^|\\.)[0-9]+\\.?$"));
  if (host.isEmpty() || host.size() > 253 || !name.match(host).hasMatch()) return false;
  // A name ending in a numeric label is an address attempt, not a name: no lookup.
  return !numericTail.match(host).hasMatch();
}

bool Resolve(const QString &host, in_addr *out) {
  const QByteArray h = host.toLatin1();
  // Plain dotted-decimal text needs no lookup.
  if (::inet_pton(AF_INET, h.constData(), out) == 1) return true;
  if (!PlausibleHostName(host)) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo *res = nullptr;
  if (::getaddrinfo(h.constData(), nullptr, &hints, &res) == 0 && res) {
    *out = reinterpret_cast<sockaddr_in *>(res->ai_addr)->sin_addr;
    ::freeaddrinfo(res);
    return true;
  }
  return false;
}

// Ones'-complement sum of 16-bit words; because that sum does not depend on byte order, words are
// read and the result is stored in host order.
quint16 Checksum(const quint8 *data, int len) {
  quint32 sum = 0;
  for (int i = 0; i + 1 < len; i += 2) {
    quint16 w;
    std::memcpy(&w, data + i, 2);
    sum += w;
  }
  if (len & 1) sum += data[len - 1];
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<quint16>(~sum);
}

void PutLE16(quint8 *p, quint16 v) {
  p[0] = quint8(v);
  p[1] = quint8(v >> 8);
}

class Socket {
public:
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
};

}  // namespace

quint16 VxReachability::NextSequence() { return g_sequence.load(); }

bool VxReachability::Probe(const QString &host, QString *error) {
  attempts_.clear();
  socketError_.clear();
  usedKind_ = Kind;
  if (error) error->clear();

  in_addr target{};
  if (!Resolve(host.trimmed(), &target)) {
    if (error) *error = QStringLiteral("Unable to resolve ");
    return false;
  }

  Socket sock;
  QStringList openErrors;
  if (Kind != SocketKind::RawSocket) {
    sock.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (sock.fd >= 0) usedKind_ = SocketKind::PingSocket;
    else openErrors << QStringLiteral("ping socket: %1").arg(QString::fromLocal8Bit(strerror(errno)));
  }
  if (sock.fd < 0 && Kind != SocketKind::PingSocket) {
    sock.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (sock.fd >= 0) usedKind_ = SocketKind::RawSocket;
    else openErrors << QStringLiteral("raw socket: %1").arg(QString::fromLocal8Bit(strerror(errno)));
  }
  if (sock.fd < 0) socketError_ = openErrors.join(QStringLiteral("; "));
  const bool ping = usedKind_ == SocketKind::PingSocket;

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = target;
  // The low 16 bits of the process id identify our requests on a raw socket; a ping socket
  // substitutes its own identifier.
  const quint16 pid = static_cast<quint16>(::getpid() & 0xffff);

  bool last = false;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    if (BeforeAttempt) BeforeAttempt(attempt);
    last = false;
    // With no socket the attempt still runs BeforeAttempt and is recorded, but it fails at once.
    if (sock.fd < 0) {
      attempts_ << false;
      continue;
    }
    const quint16 seq = g_sequence.fetch_add(1);
    const quint32 tick = static_cast<quint32>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    quint8 req[kEchoSize] = {kEchoRequest, 0, 0, 0};
    PutLE16(req + 4, pid);
    PutLE16(req + 6, seq);
    PutLE16(req + 8, quint16(tick));
    PutLE16(req + 10, quint16(tick >> 16));
    // Computed while bytes 2 and 3 are still zero, as the checksum requires.
    const quint16 sum = Checksum(req, kEchoSize);
    std::memcpy(req + 2, &sum, 2);

    // A zero or negative WaitMs gives an already expired deadline, so poll only takes what is
    // already queued.
    const QDeadlineTimer deadline(WaitMs > 0 ? WaitMs : 0);
    if (::sendto(sock.fd, req, kEchoSize, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) == kEchoSize) {
      // On a ping socket the kernel puts its own identifier (the socket's port) into
      // the request; replies carry that one.
      quint8 wantId[2];
      std::memcpy(wantId, req + 4, 2);
      if (ping) {
        sockaddr_in self{};
        socklen_t len = sizeof self;
        if (::getsockname(sock.fd, reinterpret_cast<sockaddr *>(&self), &len) == 0)
          std::memcpy(wantId, &self.sin_port, 2);
      }
      while (!last) {
        pollfd pfd{sock.fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, int(deadline.remainingTime()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        quint8 buf[1024];
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(sock.fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from),
                                     &fromLen);
        if (n < 0) {
          if (errno == EAGAIN || errno == EINTR) continue;
          break;
        }
        // A raw socket delivers the IPv4 header in front of the ICMP message.
        int off = 0;
        if (!ping) {
          if (n < 20) continue;
          // The low nibble of the first byte is the IPv4 header length in 32-bit words; anything
          // under 5 words is rejected on the next check.
          off = (buf[0] & 0x0f) * 4;
        }
        if (off < (ping ? 0 : 20) || n < off + kEchoSize) continue;
        const quint8 *icmp = buf + off;
        // A reply must come from the target, be an echo reply with code 0, and carry our
        // identifier and this attempt's sequence; replies meant for other processes or earlier
        // attempts are skipped.
        last = from.sin_addr.s_addr == target.s_addr && icmp[0] == kEchoReply && icmp[1] == 0 &&
               std::memcmp(icmp + 4, wantId, 2) == 0 && std::memcmp(icmp + 6, req + 6, 2) == 0;
        // Checked after each unmatched packet, so a steady stream of foreign traffic cannot keep
        // the attempt going past its deadline.
        if (deadline.hasExpired() && !last) break;
      }
    }
    attempts_ << last;
  }
  // Earlier successes do not count: a host that answered only the first of three attempts gives
  // false.
  return last;
}
