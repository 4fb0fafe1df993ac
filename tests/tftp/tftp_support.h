#pragma once
// Shared by the TFTP tests: a crafted-packet peer on loopback, packet builders, a server fixture
// that records every status.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <map>
#include <memory>
#include <vector>

#include "VxTFTPServer.h"

namespace tftptest {

inline QByteArray u16(uint16_t v) {
  QByteArray b(2, 0);
  b[0] = char(v >> 8);
  b[1] = char(v & 0xff);
  return b;
}

inline uint16_t at16(const QByteArray &p, int pos) {
  return uint16_t((uint8_t(p.at(pos)) << 8) | uint8_t(p.at(pos + 1)));
}

inline QByteArray request(uint16_t op, const QByteArray &name, const QByteArray &mode = "octet",
                          const std::vector<std::pair<QByteArray, QByteArray>> &options = {}) {
  QByteArray p = u16(op) + name + '\0' + mode + '\0';
  for (const auto &o : options) p += o.first + '\0' + o.second + '\0';
  return p;
}
inline QByteArray ack(uint16_t block) { return u16(4) + u16(block); }
inline QByteArray data(uint16_t block, const QByteArray &payload) { return u16(3) + u16(block) + payload; }
inline QByteArray errorPacket(uint16_t code) { return u16(5) + u16(code) + QByteArray(1, '\0'); }
// An error packet with its message taken off, to compare it with errorPacket(code); any other
// datagram unchanged. A message must end with its 0 byte, or the packet stays as it came.
inline QByteArray withoutMessage(const QByteArray &p) {
  if (p.size() < 5 || at16(p, 0) != 5 || !p.endsWith('\0')) return p;
  return p.left(4) + '\0';
}
// The message of an error packet (without its 0 byte); empty for anything else.
inline QByteArray errorMessage(const QByteArray &p) {
  if (p.size() < 5 || at16(p, 0) != 5 || !p.endsWith('\0')) return {};
  return p.mid(4, p.size() - 5);
}

// A TFTP client made of single datagrams, on its own loopback port.
struct Peer {
  QUdpSocket sock;
  quint16 lastFrom = 0;

  Peer() { EXPECT_TRUE(sock.bind(QHostAddress::LocalHost, 0)); }
  void send(const QByteArray &p, quint16 port) { sock.writeDatagram(p, QHostAddress::LocalHost, port); }
  // The next datagram, or an empty array when none arrives in time.
  QByteArray recv(int ms = 3000) {
    if (!sock.hasPendingDatagrams() && !QTest::qWaitFor([&] { return sock.hasPendingDatagrams(); }, ms)) return {};
    QByteArray b(int(qMax<qint64>(sock.pendingDatagramSize(), 0)), 0);
    QHostAddress from;
    sock.readDatagram(b.data(), b.size(), &from, &lastFrom);
    return b;
  }
  // Absence can only be shown by waiting a while.
  bool silentFor(int ms) { return !QTest::qWaitFor([&] { return sock.hasPendingDatagrams(); }, ms); }
};

// A server on a free loopback port serving a temporary folder's "serve" subfolder.
struct ServerFixture {
  QTemporaryDir tmp;
  QString root = tmp.path();
  QString dir = tmp.path() + "/serve";
  std::map<int, std::vector<int32_t>> codes;  // per session, consecutive repeats folded
  std::map<int, VxTFTPMsg> last;
  std::unique_ptr<VxTFTPServer> server;

  ServerFixture() {
    QDir().mkpath(dir);
    server = std::make_unique<VxTFTPServer>(nullptr, 0, VxIpAddress::LocalHost());
    server->SetLimits(50, 3);  // 500 ms: an abandoned session does not hold up the teardown
    server->SetOnStatus([this](const VxTFTPMsg &m, bool &) {
      auto &v = codes[m.sessionNumber];
      if (v.empty() || v.back() != m.code) v.push_back(m.code);
      last[m.sessionNumber] = m;
    });
    server->Start(dir);
  }
  quint16 port() const { return server->Port(); }
  QString path(const QString &name) const { return dir + "/" + name; }
  void write(const QString &name, const QByteArray &content) const {
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  // The status the session ended with (3 or negative), once it has one.
  bool waitEnd(int session, int ms = 5000) {
    return QTest::qWaitFor(
        [&] {
          auto it = codes.find(session);
          if (it == codes.end()) return false;
          for (int32_t c : it->second)
            if (c == TFTP_SUCCESS || c < 0) return true;
          return false;
        },
        ms);
  }
  int32_t endCode(int session) {
    for (int32_t c : codes[session])
      if (c == TFTP_SUCCESS || c < 0) return c;
    return TFTP_NOT_READY;
  }
};

inline QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Deterministic filler that does not compress into repeating blocks.
inline QByteArray pattern(qint64 size, uint32_t seed = 1) {
  QByteArray b(size, Qt::Uninitialized);
  uint32_t x = seed * 2654435761u + 1;
  for (qint64 i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b[i] = char(x);
  }
  return b;
}

}  // namespace tftptest
