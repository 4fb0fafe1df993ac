// libFuzzer target over the TFTP server's datagram handling: requests as the listening socket
// hands them over, then the datagrams of the transfer as its session receives them, from the peer
// or from a stranger, with time-outs and cancels in between. Nothing goes over a network but the
// server's own answers, which go to a loopback port nobody listens on.
//
// Input: a sequence of records [flags:1][length:2, big-endian][datagram:length].
//   flags & 1  the datagram comes from another port than the peer's
//   flags & 2  before it, the newest session's deadline passes (retransmit or give up)
//   flags & 4  the status handler asks to cancel from then on
// The first record is a request to the listener; later ones go to the newest session, or to the
// listener when no session is left.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <vector>

#include "VxTFTPServer.h"

struct TFTPFuzzAccess {
  static void Request(VxTFTPServer &server, const char *data, int64_t len, quint16 fromPort) {
    server.handleRequest(data, len, VxIpAddress::LocalHost(), fromPort);
  }
  static TFTPSession *Newest(VxTFTPServer &server) {
    return server.sessions_.empty() ? nullptr : server.sessions_.back();
  }
  static void Datagram(TFTPSession &session, const char *data, int64_t len, quint16 fromPort) {
    sockaddr_storage from{};
    auto &in = reinterpret_cast<sockaddr_in &>(from);
    in.sin_family = AF_INET;
    in.sin_port = htons(fromPort);
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    session.handleDatagram(data, len, from, sizeof(sockaddr_in));
  }
  static void DropSessions(VxTFTPServer &server) {
    while (!server.sessions_.empty()) server.destroySession(0);
  }
};

namespace {

constexpr quint16 kPeerPort = 9;       // discard: nothing answers there
constexpr quint16 kStrangerPort = 10;

struct World {
  QCoreApplication *app = nullptr;
  QTemporaryDir *dir = nullptr;
  VxTFTPServer *server = nullptr;
  bool cancel = false;
};
World world;

void writeFile(const QString &name, int size) {
  QFile f(world.dir->filePath(name));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    QByteArray content(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) content[i] = char(i * 7 + 3);
    f.write(content);
  }
}

// The folder as every input starts with it: a write that succeeded may have replaced a file.
void resetFolder() {
  QDir d(world.dir->path());
  for (const QString &name : d.entryList(QDir::Files | QDir::Hidden)) d.remove(name);
  writeFile(QStringLiteral("image.bin"), 1500);  // three full blocks of 512 and a short one
  writeFile(QStringLiteral("exact.bin"), 1024);  // ends with an empty block
  writeFile(QStringLiteral("empty.bin"), 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  world.app = new QCoreApplication(*argc, *argv);
  world.dir = new QTemporaryDir;
  world.server = new VxTFTPServer(nullptr, 0, VxIpAddress::LocalHost());
  world.server->SetLimits(100, 3);
  world.server->SetOnStatus([](const VxTFTPMsg &, bool &cancel) {
    if (world.cancel) cancel = true;
  });
  world.server->Start(world.dir->path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  resetFolder();
  world.cancel = false;
  bool first = true;
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t flags = data[at];
    const size_t len = std::min<size_t>(size - at - 3, size_t(data[at + 1]) << 8 | data[at + 2]);
    // A heap copy of exactly the datagram's bytes, so a read past its end is caught (a QByteArray
    // would hide it behind its terminating 0).
    std::vector<char> datagram(data + at + 3, data + at + 3 + len);
    datagram.shrink_to_fit();
    at += 3 + len;
    if (flags & 4) world.cancel = true;
    const quint16 port = (flags & 1) ? kStrangerPort : kPeerPort;
    TFTPSession *session = TFTPFuzzAccess::Newest(*world.server);
    if (session && (flags & 2)) session->CheckDeadline(TFTPSession::NowMs() + 3600 * 1000, 3);
    if (first || !session || session->state() != TFTPSession::Active) {
      TFTPFuzzAccess::Request(*world.server, datagram.data(), int64_t(datagram.size()), port);
      first = false;
    } else {
      TFTPFuzzAccess::Datagram(*session, datagram.data(), int64_t(datagram.size()), port);
    }
  }
  TFTPFuzzAccess::DropSessions(*world.server);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
