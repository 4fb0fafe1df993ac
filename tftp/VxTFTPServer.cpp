#include "VxTFTPServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "VxException.h"
#include "VxNetInterface.h"

using namespace VxTFTPPacket;

namespace {

// The first IPv4 address of an interface that is up, loopback last: what the host's own name
// usually stands for, read from the interface list. The host's name is never resolved here: on a
// host whose name the resolver does not know, that would hold the window for the resolver's time-out.
QString hostIPv4Address() {
  VxNetInterface list[10];
  const int n = EnumerateInterfaces(list);
  for (bool loopback : {false, true})
    for (int i = 0; i < n; ++i)
      if (list[i].Up && list[i].Loopback == loopback) return list[i].Address;
  return QString();
}

// A socket bound to the address and port, not shared: with a second server on the same port,
// requests would go to either at random. -1 on failure.
int openListener(const VxIpAddress &address, quint16 port) {
  sockaddr_storage local{};
  socklen_t length = 0;
  if (!address.ToSockaddr(port, local, length)) return -1;
  const int fd = ::socket(local.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (local.ss_family == AF_INET6 && address.IsWildcard()) {
    const int both = 0;  // :: takes IPv4 peers as well
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &both, sizeof both);
  }
  if (::bind(fd, reinterpret_cast<const sockaddr *>(&local), length) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

quint16 boundPort(int fd) {
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length) != 0) return 0;
  uint16_t port = 0;
  VxIpAddress::FromSockaddr(bound, &port);
  return port;
}

}  // namespace

VxTFTPServer::VxTFTPServer(QObject *owner, quint16 port, const VxIpAddress &listenAddress)
    : QObject(owner), port_(port), listenAddress_(listenAddress) {
  template_.code = TFTP_NOT_READY;
  template_.codeText = TFTPStatusText(TFTP_NOT_READY);
  template_.port = port;
  const QString self = hostIPv4Address();
  if (!self.isEmpty()) template_.localAddress = self;
  timer_.setInterval(20);
  connect(&timer_, &QTimer::timeout, this, &VxTFTPServer::onTick);
}

VxTFTPServer::~VxTFTPServer() {
  // The owner is being torn down: its handler must not run any more.
  handler_ = VxTFTPHandlerRef();
  for (TFTPSession *s : sessions_) s->DropHandler();
  Stop();
  while (!sessions_.empty()) destroySession(0);
}

void VxTFTPServer::SetLimits(int32_t timeout, int maxSends) {
  template_.timeout = timeout;
  maxSends_ = maxSends;
}

void VxTFTPServer::SetOnStatus(VxTFTPStatusHandler handler, QObject *owner) {
  handler_.handler = std::move(handler);
  handler_.owner = owner;
  handler_.hasOwner = owner != nullptr;
}

void VxTFTPServer::Start(const QString &directory, int port) {
  directory_ = directory;
  // Empty means the working folder; "\\" is no separator here, only "/" is.
  if (!directory_.isEmpty() && !directory_.endsWith(QLatin1Char('/'))) directory_ += QLatin1Char('/');
  if (port >= 0) port_ = quint16(port);
  if (listener_ >= 0) return;
  listener_ = openListener(listenAddress_, port_);
  if (listener_ < 0) {
    Stop();
    throw VxException(TFTP_SOCKET_OPEN, TFTPStatusText(TFTP_SOCKET_OPEN));
  }
  boundPort_ = boundPort(listener_);
  template_.port = boundPort_;
  notifier_ = new QSocketNotifier(qintptr(listener_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &VxTFTPServer::onListenReadable);
  timer_.start();
}

void VxTFTPServer::Stop() {
  if (listener_ >= 0) {
    // Deleted later: Stop may run from a status handler called while the notifier is delivering.
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
    ::close(listener_);
    listener_ = -1;
  }
  // Only transfers still running are waited for: a session that has ended may be the one whose
  // status handler called Stop, and it cannot be removed while it is on the stack.
  const auto running = [this] {
    return std::any_of(sessions_.begin(), sessions_.end(),
                       [](const TFTPSession *s) { return s->state() == TFTPSession::Active; });
  };
  QDeadlineTimer deadline(10000);
  while (running() && !deadline.hasExpired() && timer_.isActive())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // the 20 ms tick wakes it
  timer_.stop();
}

void VxTFTPServer::Expect(const QString &fileName, int32_t operation) {
  expecting_ = true;
  expectedName_ = fileName;
  expectedOperation_ = operation;
}

void VxTFTPServer::ExpectAny() { expecting_ = false; }

quint16 VxTFTPServer::Port() const { return listener_ >= 0 ? boundPort_ : port_; }

void VxTFTPServer::onListenReadable() {
  char buf[2048];
  // Every datagram that has arrived; a request may stop the server, which closes the socket.
  while (listener_ >= 0) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const ssize_t n = ::recvfrom(listener_, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&address), &length);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // EAGAIN: all read; anything else (an ICMP error queued) is not a request
    }
    if (n < 4) continue;
    uint16_t fromPort = 0;
    const VxIpAddress from = VxIpAddress::FromSockaddr(address, &fromPort);
    handleRequest(buf, n, from, fromPort);
  }
}

void VxTFTPServer::sendTo(const QByteArray &packet, const VxIpAddress &to, quint16 toPort) {
  // A socket on :: takes an IPv4 destination as it is (Linux maps it), as it takes IPv4 peers.
  sockaddr_storage address{};
  socklen_t length = 0;
  if (listener_ < 0 || !to.ToSockaddr(toPort, address, length)) return;
  // A refusal lost is sent again when the peer repeats its request.
  (void)::sendto(listener_, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<const sockaddr *>(&address),
                 length);
}

void VxTFTPServer::handleRequest(const char *data, int64_t len, const VxIpAddress &from, quint16 fromPort) {
  template_.code = TFTP_CONNECTED;
  template_.codeText = TFTPStatusText(TFTP_CONNECTED);
  Request req;
  const ParseResult parsed = ParseRequest(data, len, req);
  if (parsed == ParseResult::NotRequest) return;
  if (parsed == ParseResult::Malformed) {
    // A name or mode without its terminator: refuse rather than guess where it ends.
    sendTo(Error(ERR_ILLEGAL, QStringLiteral("a request without its terminating 0 byte")), from, fromPort);
    return;
  }
  template_.operation = req.opcode == RRQ ? TFTP_READ : TFTP_WRITE;
  template_.fileName = QString::fromUtf8(req.fileName);
  template_.mode = QString::fromLatin1(req.mode);
  template_.peerAddress = from.ToString();
  template_.peerPort = fromPort;

  for (TFTPSession *s : sessions_) {
    const VxTFTPMsg &m = s->record();
    if (s->state() == TFTPSession::Active && m.operation == template_.operation && m.mode == template_.mode &&
        m.peerAddress == template_.peerAddress && m.peerPort == template_.peerPort &&
        m.fileName == template_.fileName) {
      s->RepeatedRequest();
      return;
    }
  }
  if (expecting_ && (template_.fileName != expectedName_ || template_.operation != expectedOperation_)) {
    sendTo(Error(ERR_ACCESS, QStringLiteral("no transfer of this file is due")), from, fromPort);
    return;
  }

  template_.sendCount = 0;
  ++template_.sessionNumber;
  // A wildcard listening address gives the session the wildcard of the peer's family.
  auto *session = new TFTPSession(template_, directory_, handler_, from, listenAddress_, req, this);
  sessions_.push_back(session);
  session->Start(expecting_);
}

void VxTFTPServer::onTick() {
  // A status handler may open a nested event loop; the outer tick finishes its walk first.
  if (inTick_) return;
  inTick_ = true;
  const int64_t now = TFTPSession::NowMs();
  for (size_t i = 0; i < sessions_.size(); ++i) {
    TFTPSession *s = sessions_[i];
    if (s->busy()) continue;
    if (s->state() != TFTPSession::Active) {
      destroySession(i);
      break;
    }
    if (s->CheckDeadline(now, maxSends_)) {
      // Find it again: the handler may have run events that changed the list.
      for (size_t j = 0; j < sessions_.size(); ++j)
        if (sessions_[j] == s) {
          destroySession(j);
          break;
        }
      break;
    }
  }
  inTick_ = false;
}

void VxTFTPServer::destroySession(size_t index) {
  TFTPSession *s = sessions_[index];
  sessions_.erase(sessions_.begin() + ptrdiff_t(index));
  delete s;
}
