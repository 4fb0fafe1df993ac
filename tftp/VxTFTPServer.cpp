#include "VxTFTPServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostInfo>
#include <algorithm>

#include "VxException.h"

using namespace VxTFTPPacket;

namespace {

QString dotted(const QHostAddress &a) {
  bool ok = false;
  const quint32 v4 = a.toIPv4Address(&ok);
  return ok ? QHostAddress(v4).toString() : a.toString();
}

}  // namespace

VxTFTPServer::VxTFTPServer(QObject *owner, quint16 port, const QHostAddress &listenAddress)
    : QObject(owner), port_(port), listenAddress_(listenAddress) {
  template_.code = TFTP_NOT_READY;
  template_.codeText = TFTPStatusText(TFTP_NOT_READY);
  template_.port = port;
  const QHostInfo self = QHostInfo::fromName(QHostInfo::localHostName());
  for (const QHostAddress &a : self.addresses()) {
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
      template_.localAddress = a.toString();
      break;
    }
  }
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
  if (listener_) return;
  listener_ = new QUdpSocket(this);
  // Not shared: with a second server on the same port, requests would go to either at random.
  if (!listener_->bind(listenAddress_, port_, QUdpSocket::DontShareAddress)) {
    Stop();
    throw VxException(TFTP_SOCKET_OPEN, TFTPStatusText(TFTP_SOCKET_OPEN));
  }
  template_.port = listener_->localPort();
  connect(listener_, &QUdpSocket::readyRead, this, &VxTFTPServer::onListenReadable);
  timer_.start();
}

void VxTFTPServer::Stop() {
  if (listener_) {
    listener_->close();
    listener_->deleteLater();
    listener_ = nullptr;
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

quint16 VxTFTPServer::Port() const { return listener_ ? listener_->localPort() : port_; }

void VxTFTPServer::onListenReadable() {
  char buf[2048];
  while (listener_ && listener_->hasPendingDatagrams()) {
    QHostAddress from;
    quint16 fromPort = 0;
    const qint64 n = listener_->readDatagram(buf, sizeof buf, &from, &fromPort);
    if (n < 0) break;
    if (n < 4) continue;
    handleRequest(buf, n, from, fromPort);
  }
}

void VxTFTPServer::handleRequest(const char *data, int64_t len, const QHostAddress &from, quint16 fromPort) {
  template_.code = TFTP_CONNECTED;
  template_.codeText = TFTPStatusText(TFTP_CONNECTED);
  Request req;
  const ParseResult parsed = ParseRequest(data, len, req);
  if (parsed == ParseResult::NotRequest) return;
  if (parsed == ParseResult::Malformed) {
    // A name or mode without its terminator: refuse rather than guess where it ends.
    listener_->writeDatagram(Error(ERR_ILLEGAL, QStringLiteral("a request without its terminating 0 byte")), from,
                             fromPort);
    return;
  }
  template_.operation = req.opcode == RRQ ? TFTP_READ : TFTP_WRITE;
  template_.fileName = QString::fromUtf8(req.fileName);
  template_.mode = QString::fromLatin1(req.mode);
  template_.peerAddress = dotted(from);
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
    listener_->writeDatagram(Error(ERR_ACCESS, QStringLiteral("no transfer of this file is due")), from, fromPort);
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
