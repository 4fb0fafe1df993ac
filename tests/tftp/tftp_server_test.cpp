// The TFTP server against crafted datagrams on loopback: negotiation, lock-step and windowed
// reads across the 16-bit block wrap, refused names and requests, foreign packets, and uploads
// that fail without touching the old file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/resource.h>

#include "VxException.h"
#include "VxTFTPAddress.h"
#include "VxTFTPPacket.h"
#include "tftp_support.h"

using namespace tftptest;

namespace {

TEST(TftpPacket, RequestsWithoutTerminatorsAreMalformed) {
  struct Row {
    QByteArray bytes;
    VxTFTPPacket::ParseResult result;
    int options;
  };
  const Row rows[] = {
      {QByteArray("\0\1name", 6), VxTFTPPacket::ParseResult::Malformed, 0},
      {QByteArray("\0\1name\0octet", 12), VxTFTPPacket::ParseResult::Malformed, 0},
      {QByteArray("\0\1name\0octet\0blksize\0", 21), VxTFTPPacket::ParseResult::Malformed, 0},
      {QByteArray("\0\2name\0octet\0blksize\0" "1024", 25), VxTFTPPacket::ParseResult::Malformed, 0},
      {QByteArray("\0\1name\0octet\0", 13), VxTFTPPacket::ParseResult::Ok, 0},
      {QByteArray("\0\1name\0octet\0BlkSize\0" "1024\0", 26), VxTFTPPacket::ParseResult::Ok, 1},
      {QByteArray("\0\3name\0octet\0", 13), VxTFTPPacket::ParseResult::NotRequest, 0},
      {QByteArray("\0", 1), VxTFTPPacket::ParseResult::NotRequest, 0},
  };
  for (const Row &r : rows) {
    VxTFTPPacket::Request req;
    EXPECT_EQ(VxTFTPPacket::ParseRequest(r.bytes.constData(), r.bytes.size(), req), r.result) << r.bytes.toHex().constData();
    EXPECT_EQ(req.options.size(), r.options) << r.bytes.toHex().constData();
  }
}

TEST(TftpPacket, NegotiationAnswersOnlyWhatItAccepts) {
  using Opts = VxTFTPPacket::OptionList;
  struct Row {
    Opts asked;
    int64_t fileSize;
    Opts reply;
    int blockSize, windowSize, timeout;
  };
  const Row rows[] = {
      {{}, 100, {}, 512, 1, 0},
      {{{"blksize", "1468"}, {"tsize", "0"}}, 4242, {{"blksize", "1468"}, {"tsize", "4242"}}, 1468, 1, 0},
      {{{"blksize", "100000"}}, 1, {{"blksize", "65464"}}, 65464, 1, 0},
      {{{"blksize", "7"}, {"windowsize", "0"}, {"timeout", "256"}}, 1, {}, 512, 1, 0},
      {{{"blksize", "x"}, {"timeout", "3"}, {"windowsize", "1000"}}, 1, {{"timeout", "3"}, {"windowsize", "32"}}, 512, 32, 3},
      {{{"tsize", "77"}, {"multicast", ""}}, -1, {{"tsize", "77"}}, 512, 1, 0},  // write: echo the peer's size
      {{{"tsize", "0"}, {"blksize", "512"}}, 0, {{"blksize", "512"}}, 512, 1, 0},  // no size 0 in the answer
  };
  for (const Row &r : rows) {
    const auto n = VxTFTPPacket::Negotiate(r.asked, r.fileSize);
    EXPECT_EQ(n.reply, r.reply);
    EXPECT_EQ(n.blockSize, r.blockSize);
    EXPECT_EQ(n.windowSize, r.windowSize);
    EXPECT_EQ(n.timeoutSeconds, r.timeout);
  }
}

// The server's own address type: text as the operator or the device gives it, and socket
// addresses as the system reports them (an IPv4 peer of a socket on :: arrives mapped into IPv6).
TEST(TftpAddress, TextAndSocketAddressesConvert) {
  struct Row {
    const char *text, *shown;
    VxIpAddress::Family family;
  };
  const Row rows[] = {
      {" 192.168.1.254 ", "192.168.1.254", VxIpAddress::IPv4}, {"::1", "::1", VxIpAddress::IPv6},
      {"FE80:0:0::1%1", "fe80::1%", VxIpAddress::IPv6},        {"0.0.0.0", "0.0.0.0", VxIpAddress::IPv4},
      {"192.168.1", "", VxIpAddress::None},                     {"256.1.1.1", "", VxIpAddress::None},
      {"fe80::1%no-such-interface", "", VxIpAddress::None},      {"host.example", "", VxIpAddress::None},
      {"", "", VxIpAddress::None},
  };
  for (const Row &r : rows) {
    const VxIpAddress a = VxIpAddress::FromText(r.text);
    EXPECT_EQ(a.family(), r.family) << r.text;
    EXPECT_EQ(a.ToString().left(int(strlen(r.shown))), QString(r.shown)) << r.text;
    sockaddr_storage s{};
    socklen_t length = 0;
    EXPECT_EQ(a.ToSockaddr(69, s, length), r.family != VxIpAddress::None) << r.text;
    uint16_t port = 0;
    if (length) {
      EXPECT_EQ(VxIpAddress::FromSockaddr(s, &port), a) << r.text;
      EXPECT_EQ(port, 69);
    }
  }
  sockaddr_in6 mapped{};
  mapped.sin6_family = AF_INET6;
  mapped.sin6_port = htons(1069);
  inet_pton(AF_INET6, "::ffff:10.1.2.3", &mapped.sin6_addr);
  sockaddr_storage s{};
  std::memcpy(&s, &mapped, sizeof mapped);
  uint16_t port = 0;
  const VxIpAddress peer = VxIpAddress::FromSockaddr(s, &port);
  EXPECT_EQ(peer.ToString(), QString("10.1.2.3"));
  EXPECT_EQ(peer.ToIPv4(), 0x0a010203u);
  EXPECT_EQ(port, 1069);
  EXPECT_TRUE(VxIpAddress::Any().IsWildcard());
  EXPECT_FALSE(VxIpAddress::LocalHostIPv6().IsWildcard());
}

TEST(TftpAddress, PicksTheInterfaceOnTheDevicesNetwork) {
  VxNetInterface list[4];
  list[0].Address = "127.0.0.1", list[0].Netmask = "255.0.0.0";
  list[1].Address = "192.168.1.20", list[1].Netmask = "255.255.255.0";
  list[2].Address = "10.1.2.3", list[2].Netmask = "255.255.0.0";
  list[3].Address = "192.168.1.30", list[3].Netmask = "255.255.255.0";
  struct Row {
    const char *device, *mask, *expected;
  };
  const Row rows[] = {
      {"192.168.1.254", "255.255.255.0", "192.168.1.20"},  // first match in enumeration order
      {"10.1.200.9", "255.255.0.0", "10.1.2.3"},
      {"10.2.0.1", "255.255.0.0", ""},
      {"192.168.1.254", "255.255.0.0", ""},  // the device's wider network is not ours
      {"not an address", "255.255.255.0", ""},
      {"192.168.1.254", "", ""},
  };
  for (const Row &r : rows)
    EXPECT_EQ(SelectTFTPServerAddress(r.device, r.mask, list, 4), QString(r.expected)) << r.device << " " << r.mask;
  EXPECT_EQ(SelectTFTPServerAddress("127.0.0.9", "255.0.0.0"), QString("127.0.0.1"));
}

TEST(TftpServer, LockStepReadIgnoresDuplicateAcknowledgements) {
  ServerFixture f;
  const QByteArray content = pattern(1500);
  f.write("f.bin", content);
  Peer p;
  p.send(request(1, "f.bin"), f.port());
  QByteArray got;
  QByteArray d = p.recv();
  ASSERT_EQ(d.size(), 4 + 512);
  EXPECT_EQ(at16(d, 0), 3);
  EXPECT_EQ(at16(d, 2), 1);
  const quint16 tid = p.lastFrom;
  EXPECT_NE(tid, f.port());
  got += d.mid(4);
  p.send(ack(1), tid);
  d = p.recv();
  ASSERT_EQ(d.size(), 4 + 512);
  EXPECT_EQ(at16(d, 2), 2);
  got += d.mid(4);
  // The late duplicate of ack 1 must not bring block 2 again.
  p.send(ack(1), tid);
  EXPECT_TRUE(p.silentFor(300));
  p.send(ack(2), tid);
  d = p.recv();
  ASSERT_EQ(d.size(), 4 + 1500 - 1024);
  EXPECT_EQ(at16(d, 2), 3);
  got += d.mid(4);
  p.send(ack(3), tid);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_EQ(got, content);
  EXPECT_EQ(f.last[0].totalBytes, 1500);
  EXPECT_EQ(f.last[0].codeText, QString("(VxTFTP) Success to transfer file."));
  // The same duplicate after the end: still nothing.
  p.send(ack(3), tid);
  EXPECT_TRUE(p.silentFor(200));
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.server->SessionCount() == 0; }, 2000));
  EXPECT_EQ(f.codes[0], (std::vector<int32_t>{TFTP_CONNECTED, TFTP_TRANSFERRING, TFTP_SUCCESS, TFTP_DISCONNECTED}));
}

// Small blocks take a read past 65535 blocks in little time; one window is acknowledged short
// to show that the server goes on from the block after the acknowledged one.
TEST(TftpServer, WindowedReadWrapsBlockNumbersAndResumesAfterPartialAck) {
  ServerFixture f;
  const int bs = 8, ws = 16;
  const QByteArray content = pattern(qint64(bs) * 70000 + 3);
  f.write("w.bin", content);
  Peer p;
  p.send(request(1, "w.bin", "octet", {{"blksize", "8"}, {"windowsize", "16"}, {"tsize", "0"}}), f.port());
  const QByteArray oack = p.recv();
  EXPECT_EQ(oack, u16(6) + QByteArray("blksize\0" "8\0windowsize\0" "16\0tsize\0", 30) +
                      QByteArray::number(content.size()) + '\0');
  const quint16 tid = p.lastFrom;
  p.send(ack(0), tid);
  QByteArray got;
  int64_t next = 1;  // the absolute block expected next
  bool cutShort = false, sawWrap = false;
  while (true) {
    int64_t lastInWindow = 0;
    bool ended = false;
    for (int i = 0; i < ws; ++i) {
      const QByteArray d = p.recv();
      ASSERT_GE(d.size(), 4) << "no block " << next;
      ASSERT_EQ(at16(d, 2), uint16_t(next & 0xffff));
      if (next > 65535 && at16(d, 2) == 0) sawWrap = true;
      got += d.mid(4);
      lastInWindow = next++;
      if (d.size() < 4 + bs) {
        ended = true;
        break;
      }
    }
    if (!cutShort && lastInWindow > 40000 && !ended) {
      // Pretend blocks after the fifth of this window were lost.
      cutShort = true;
      const int64_t keep = lastInWindow - ws + 5;
      got.truncate(int(keep * bs));
      next = keep + 1;
      p.send(ack(uint16_t(keep & 0xffff)), tid);
      continue;
    }
    p.send(ack(uint16_t(lastInWindow & 0xffff)), tid);
    if (ended) break;
  }
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_TRUE(cutShort);
  EXPECT_TRUE(sawWrap);
  EXPECT_TRUE(got == content);
}

TEST(TftpServer, MalformedAndForeignRequestsOnTheServerPort) {
  ServerFixture f;
  f.write("a.bin", "abc");
  struct Row {
    QByteArray bytes;
    bool answered;  // with an illegal-operation error
  };
  const Row rows[] = {
      {QByteArray("\0\1a.bin", 7), true},
      {QByteArray("\0\1a.bin\0octet", 13), true},
      {QByteArray("\0\2a.bin\0octet\0blksize\0" "1024", 26), true},
      {ack(1), false},
      {data(1, "x"), false},
      {errorPacket(0), false},
      {QByteArray("\0\1", 2), false},
  };
  for (const Row &r : rows) {
    Peer p;
    p.send(r.bytes, f.port());
    if (r.answered) {
      EXPECT_EQ(withoutMessage(p.recv()), errorPacket(4)) << r.bytes.toHex().constData();
      EXPECT_EQ(p.lastFrom, f.port());
    } else {
      EXPECT_TRUE(p.silentFor(150)) << r.bytes.toHex().constData();
    }
  }
  EXPECT_TRUE(f.codes.empty());
  EXPECT_EQ(readAll(f.path("a.bin")), QByteArray("abc"));
}

// Every error packet says what went wrong (RFC 1350 gives it a message, as tftpd sends one): the
// code's own text and, where there is one, the reason.
TEST(TftpServer, ErrorPacketsSayWhatWentWrong) {
  struct Case {
    const char *name;
    QByteArray sent;
    bool toTheSession;  // the datagram goes to a transfer under way, from another port
    uint16_t code;
    QByteArray message;
  };
  const Case cases[] = {
      {"a missing file", request(1, "missing.bin"), false, 1, "File not found: No such file or directory"},
      {"a folder", request(1, "sub"), false, 1, "File not found: it is a folder"},
      {"a name outside the folder", request(1, "../outside.bin"), false, 2,
       "Access violation: the name leads out of the served folder"},
      {"a transfer not due", request(2, "other.bin"), false, 2, "Access violation: no transfer of this file is due"},
      {"a request cut short", QByteArray("\0\1a.bin", 7), false, 4,
       "Illegal TFTP operation: a request without its terminating 0 byte"},
      {"another peer's packet", ack(1), true, 5, "Unknown transfer ID"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ServerFixture f;
    f.write("a.bin", pattern(600));
    ASSERT_TRUE(QDir().mkpath(f.path("sub")));
    if (QByteArray(c.name) == "a transfer not due") f.server->Expect("a.bin", TFTP_READ);
    Peer p;
    quint16 to = f.port();
    if (c.toTheSession) {
      Peer owner;
      owner.send(request(1, "a.bin"), f.port());
      ASSERT_EQ(owner.recv().size(), 516);
      to = owner.lastFrom;
    }
    p.send(c.sent, to);
    const QByteArray got = p.recv();
    ASSERT_GE(got.size(), 5);
    EXPECT_EQ(at16(got, 0), 5);
    EXPECT_EQ(at16(got, 2), c.code);
    EXPECT_EQ(errorMessage(got), c.message) << got.toHex().constData();
  }
}

TEST(TftpServer, NamesOutsideTheFolderAreRefused) {
  ServerFixture f;
  f.write("inside.bin", "in");
  QFile outside(f.root + "/outside.bin");
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.write("secret");
  outside.close();
  const QByteArray names[] = {"../outside.bin", "sub/../../outside.bin", "..\\outside.bin",
                              (f.root + "/outside.bin").toUtf8(), "C:\\outside.bin", "", "./"};
  int session = 0;
  for (uint16_t op : {uint16_t(1), uint16_t(2)}) {
    for (const QByteArray &name : names) {
      Peer p;
      p.send(request(op, name), f.port());
      EXPECT_EQ(withoutMessage(p.recv()), errorPacket(2)) << op << " " << name.constData();
      ASSERT_TRUE(f.waitEnd(session)) << name.constData();
      EXPECT_EQ(f.endCode(session), TFTP_ACCESS_VIOLATION) << op << " " << name.constData();
      EXPECT_EQ(f.last[session].codeText, QString("(VxTFTP) Access violation!"));
      ++session;
    }
  }
  EXPECT_EQ(readAll(f.root + "/outside.bin"), QByteArray("secret"));
  EXPECT_EQ(QDir(f.root).entryList(QDir::Files), QStringList{"outside.bin"});
}

// Links inside the folder are followed only as far as the folder reaches: what lies outside is
// neither read nor written, and no upload goes through a link at all.
TEST(TftpServer, SymbolicLinksOutOfTheFolderAreRefused) {
  ServerFixture f;
  f.write("inside.bin", "in");
  QFile outside(f.root + "/outside.bin");
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.write("secret");
  outside.close();
  ASSERT_TRUE(QDir().mkpath(f.root + "/elsewhere"));
  ASSERT_TRUE(QFile::link("../outside.bin", f.path("relative-out")));
  ASSERT_TRUE(QFile::link(f.root + "/outside.bin", f.path("absolute-out")));
  ASSERT_TRUE(QFile::link(f.root + "/elsewhere", f.path("folder-out")));
  ASSERT_TRUE(QFile::link(f.root + "/elsewhere/new.bin", f.path("dangling-out")));
  ASSERT_TRUE(QFile::link("inside.bin", f.path("inside-link")));
  ASSERT_TRUE(QFile::link(f.root, f.path("parent")));
  struct Row {
    uint16_t op;
    QByteArray name;
    QByteArray answer;
  };
  const Row rows[] = {
      {1, "relative-out", errorPacket(2)},           {1, "absolute-out", errorPacket(2)},
      {1, "folder-out/x", errorPacket(2)},           {1, "parent/outside.bin", errorPacket(2)},
      {1, "parent/serve/inside.bin", data(1, "in")}, {1, "inside-link", data(1, "in")},
      {2, "relative-out", errorPacket(2)},           {2, "absolute-out", errorPacket(2)},
      {2, "folder-out/new.bin", errorPacket(2)},     {2, "dangling-out", errorPacket(2)},
      {2, "parent/made.bin", errorPacket(2)},        {2, "inside-link", errorPacket(2)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(std::to_string(r.op) + " " + r.name.constData());
    Peer p;
    p.send(request(r.op, r.name), f.port());
    EXPECT_EQ(withoutMessage(p.recv()), r.answer);
    if (r.answer.startsWith(data(1, {}))) p.send(ack(1), p.lastFrom);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.server->SessionCount() == 0; }, 5000));
  EXPECT_EQ(readAll(f.root + "/outside.bin"), QByteArray("secret"));
  EXPECT_EQ(readAll(f.path("inside.bin")), QByteArray("in"));
  EXPECT_TRUE(QFileInfo(f.path("inside-link")).isSymLink());
  EXPECT_EQ(QDir(f.root + "/elsewhere").entryList(QDir::Files | QDir::System), QStringList());
  EXPECT_EQ(QDir(f.root).entryList(QDir::Files), QStringList{"outside.bin"});
  for (const auto &[session, codes] : f.codes)
    for (int32_t code : codes) EXPECT_NE(code, TFTP_FILE_NOT_FOUND) << "session " << session;

  // A page serves the one file the operator chose, and reads it through a link; it never writes through one.
  f.server->Expect("absolute-out", TFTP_READ);
  Peer chosen;
  chosen.send(request(1, "absolute-out"), f.port());
  EXPECT_EQ(chosen.recv(), data(1, "secret"));
  chosen.send(ack(1), chosen.lastFrom);
  f.server->Expect("absolute-out", TFTP_WRITE);
  chosen.send(request(2, "absolute-out"), f.port());
  EXPECT_EQ(withoutMessage(chosen.recv()), errorPacket(2));
  EXPECT_EQ(readAll(f.root + "/outside.bin"), QByteArray("secret"));
}

TEST(TftpServer, ExpectationRefusesOtherTransfers) {
  ServerFixture f;
  f.write("fw.bin", "image");
  f.write("other.bin", "other");
  f.server->Expect("fw.bin", TFTP_READ);
  struct Row {
    uint16_t op;
    QByteArray name;
    bool served;
  };
  const Row rows[] = {{1, "other.bin", false}, {2, "fw.bin", false}, {2, "other.bin", false}, {1, "fw.bin", true}};
  for (const Row &r : rows) {
    Peer p;
    p.send(request(r.op, r.name), f.port());
    const QByteArray d = p.recv();
    EXPECT_EQ(withoutMessage(d), r.served ? data(1, "image") : errorPacket(2)) << r.op << " " << r.name.constData();
  }
  f.server->ExpectAny();
  Peer p;
  p.send(request(1, "other.bin"), f.port());
  EXPECT_EQ(p.recv(), data(1, "other"));
  EXPECT_EQ(readAll(f.path("fw.bin")), QByteArray("image"));
}

TEST(TftpServer, PacketsFromAnotherPeerGetUnknownTransferId) {
  // Another port on the peer's address, and the peer's port on another loopback address.
  for (bool sameAddress : {true, false}) {
    SCOPED_TRACE(sameAddress);
    ServerFixture f;
    f.write("f.bin", pattern(600));
    Peer p;
    p.send(request(1, "f.bin"), f.port());
    ASSERT_EQ(p.recv().size(), 516);
    const quint16 tid = p.lastFrom;
    QUdpSocket stranger;
    ASSERT_TRUE(sameAddress ? stranger.bind(QHostAddress::LocalHost, 0)
                            : stranger.bind(QHostAddress("127.0.0.2"), p.sock.localPort()));
    stranger.writeDatagram(ack(1), QHostAddress::LocalHost, tid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.hasPendingDatagrams(); }, 3000));
    QByteArray e(int(stranger.pendingDatagramSize()), 0);
    stranger.readDatagram(e.data(), e.size());
    EXPECT_EQ(withoutMessage(e), errorPacket(5));
    EXPECT_TRUE(p.silentFor(150));
    p.send(ack(1), tid);
    EXPECT_EQ(p.recv().size(), 4 + 88);
    p.send(ack(2), tid);
    ASSERT_TRUE(f.waitEnd(0));
    EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  }
}

TEST(TftpServer, OtherModesAreServedByteForByte) {
  ServerFixture f;
  const QByteArray content("line\r\nline\n\0end", 15);
  f.write("t.txt", content);
  Peer p;
  p.send(request(1, "t.txt", "netascii"), f.port());
  EXPECT_EQ(p.recv(), data(1, content));
  p.send(ack(1), p.lastFrom);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_EQ(f.last[0].mode, QString("netascii"));
}

TEST(TftpServer, RepeatedRequestMakesNoSecondSessionAndUnansweredBlocksAreSentThreeTimes) {
  ServerFixture f;
  f.server->SetLimits(5, 3);  // 50 ms
  f.write("f.bin", "abc");
  Peer p;
  p.send(request(1, "f.bin"), f.port());
  p.send(request(1, "f.bin"), f.port());
  int sends = 0;
  for (QByteArray d = p.recv(1000); !d.isEmpty(); d = p.recv(500)) {
    EXPECT_EQ(d, data(1, "abc"));
    ++sends;
  }
  EXPECT_EQ(sends, 3);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_TIMEOUT);
  EXPECT_EQ(f.codes.size(), 1u);
}

TEST(TftpServer, RepeatedDataBlockIsAcknowledgedAgain) {
  ServerFixture f;
  f.write("up.bin", "old");
  Peer p;
  p.send(request(2, "up.bin"), f.port());
  EXPECT_EQ(p.recv(), ack(0));
  const quint16 tid = p.lastFrom;
  const QByteArray b1 = pattern(512), b2 = "tail";
  p.send(data(1, b1), tid);
  EXPECT_EQ(p.recv(), ack(1));
  EXPECT_EQ(readAll(f.path("up.bin")), QByteArray("old"));  // nothing replaced mid-transfer
  p.send(data(1, b1), tid);
  EXPECT_EQ(p.recv(), ack(1));
  p.send(data(2, b2), tid);
  EXPECT_EQ(p.recv(), ack(2));
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_EQ(readAll(f.path("up.bin")), b1 + b2);
}

// RFC 7440 upload: one acknowledgement per window, and after a gap the last block in order.
TEST(TftpServer, WindowedUploadAcknowledgesWindowsAndGaps) {
  ServerFixture f;
  Peer p;
  p.send(request(2, "w.bin", "octet", {{"blksize", "16"}, {"windowsize", "4"}}), f.port());
  EXPECT_EQ(p.recv(), u16(6) + QByteArray("blksize\0" "16\0windowsize\0" "4\0", 24));
  const quint16 tid = p.lastFrom;
  const QByteArray content = pattern(16 * 8 + 5);
  auto block = [&](int b) { return data(uint16_t(b), content.mid((b - 1) * 16, 16)); };
  for (int b = 1; b <= 3; ++b) p.send(block(b), tid);
  EXPECT_TRUE(p.silentFor(100));  // no acknowledgement inside a window
  p.send(block(4), tid);
  EXPECT_EQ(p.recv(), ack(4));
  p.send(block(5), tid);
  p.send(block(6), tid);
  p.send(block(8), tid);  // 7 lost
  EXPECT_EQ(p.recv(), ack(6));
  p.send(block(9), tid);  // the rest of the broken window: no second answer
  EXPECT_TRUE(p.silentFor(100));
  for (int b = 7; b <= 9; ++b) p.send(block(b), tid);
  EXPECT_EQ(p.recv(), ack(9));
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_EQ(readAll(f.path("w.bin")), content);
}

TEST(TftpServer, DestroyedServerCallsNoHandler) {
  int calls = 0;
  auto server = std::make_unique<VxTFTPServer>(nullptr, 0, VxIpAddress::LocalHost());
  QTemporaryDir dir;
  QFile(dir.path() + "/f.bin").open(QIODevice::WriteOnly);
  server->SetOnStatus([&calls](const VxTFTPMsg &, bool &) { ++calls; });
  server->SetLimits(5, 1);
  server->Start(dir.path());
  Peer p;
  p.send(request(1, "f.bin"), server->Port());
  EXPECT_EQ(p.recv(), data(1, ""));
  const int before = calls;
  EXPECT_GT(before, 0);
  server.reset();  // the session is still waiting for its acknowledgement
  EXPECT_EQ(calls, before);
}

// Every way an upload can fail leaves the old file as it was and no temporary file behind.
TEST(TftpServer, FailedUploadKeepsTheOldFile) {
  enum How { Oversized, OversizedNegotiated, PeerError, Silence, DiskError };
  struct Row {
    How how;
    QByteArray expectedPacket;  // the server's last answer
    int32_t status;
  };
  const Row rows[] = {
      {Oversized, errorPacket(4), TFTP_BAD_PACKET},
      {OversizedNegotiated, errorPacket(4), TFTP_BAD_PACKET},
      {PeerError, QByteArray(), TFTP_UNDEFINED - 3},
      {Silence, QByteArray(), TFTP_TIMEOUT},
      {DiskError, errorPacket(3), TFTP_DISK_FULL},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(int(r.how));
    ServerFixture f;
    f.server->SetLimits(10, 3);
    f.write("cfg.bin", "last good");
    Peer p;
    const bool negotiated = r.how == OversizedNegotiated;
    p.send(request(2, "cfg.bin", "octet", negotiated ? std::vector<std::pair<QByteArray, QByteArray>>{{"blksize", "1024"}}
                                                     : std::vector<std::pair<QByteArray, QByteArray>>{}),
           f.port());
    const QByteArray first = p.recv();
    EXPECT_EQ(first, negotiated ? u16(6) + QByteArray("blksize\0" "1024\0", 13) : ack(0));
    const quint16 tid = p.lastFrom;
    const int bs = negotiated ? 1024 : 512;
    p.send(data(1, pattern(bs)), tid);
    EXPECT_EQ(p.recv(), ack(1));
    struct rlimit saved {};
    switch (r.how) {
      case Oversized:
      case OversizedNegotiated:
        p.send(data(2, pattern(bs + 1)), tid);
        break;
      case PeerError:
        p.send(errorPacket(3), tid);
        break;
      case Silence:
        break;
      case DiskError: {
        // The file size limit makes the next write fail as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        small.rlim_cur = 600;
        setrlimit(RLIMIT_FSIZE, &small);
        p.send(data(2, pattern(bs)), tid);
        break;
      }
    }
    if (!r.expectedPacket.isEmpty()) {
      EXPECT_EQ(withoutMessage(p.recv()), r.expectedPacket);
    }
    const bool ended = f.waitEnd(0);
    if (r.how == DiskError) setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(ended);
    EXPECT_EQ(f.endCode(0), r.status);
    EXPECT_EQ(readAll(f.path("cfg.bin")), QByteArray("last good"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.server->SessionCount() == 0; }, 2000));
    EXPECT_EQ(QDir(f.dir).entryList(QDir::Files | QDir::Hidden), QStringList{"cfg.bin"});
    EXPECT_TRUE(p.silentFor(50));
  }
}

TEST(TftpServer, ReadErrorIsNoEndOfFile) {
  ServerFixture f;
  // Reading a process's memory at offset 0 fails with an I/O error. The folder is served as given,
  // while a link to the file from another folder would be refused as leading out of it.
  f.server->Start("/proc/self");
  Peer p;
  p.send(request(1, "mem"), f.port());
  EXPECT_EQ(withoutMessage(p.recv()), errorPacket(0));
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_UNDEFINED);
  EXPECT_TRUE(p.silentFor(100));
}

TEST(TftpServer, CancelFlagEndsTheSession) {
  ServerFixture f;
  f.write("f.bin", pattern(2000));
  f.server->SetOnStatus([&f](const VxTFTPMsg &m, bool &cancel) {
    auto &v = f.codes[m.sessionNumber];
    if (v.empty() || v.back() != m.code) v.push_back(m.code);
    if (m.code == TFTP_TRANSFERRING) cancel = true;
  });
  Peer p;
  p.send(request(1, "f.bin"), f.port());
  ASSERT_EQ(p.recv().size(), 516);
  p.send(ack(1), p.lastFrom);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_CANCELED);
  EXPECT_TRUE(p.silentFor(100));
}

// The handler runs inside socket and timer handlers: when it fails, its transfer ends, and the
// server serves on.
TEST(TftpServer, AFailingHandlerEndsOnlyItsTransfer) {
  ServerFixture f;
  f.write("f.bin", pattern(2000));
  f.server->SetOnStatus([&f](const VxTFTPMsg &m, bool &) {
    auto &v = f.codes[m.sessionNumber];
    if (v.empty() || v.back() != m.code) v.push_back(m.code);
    if (m.sessionNumber == 0 && m.code == TFTP_TRANSFERRING) throw VxException(-1, "the page cannot follow");
  });
  Peer p;
  p.send(request(1, "f.bin"), f.port());
  ASSERT_EQ(p.recv().size(), 516);
  p.send(ack(1), p.lastFrom);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_CANCELED);
  Peer next;
  next.send(request(1, "f.bin"), f.port());
  EXPECT_EQ(next.recv().size(), 516);
  next.send(errorPacket(0), next.lastFrom);  // enough: the server served on
  EXPECT_TRUE(f.waitEnd(1));
}

// A page that closes when its transfer has ended stops the server from inside the handler; the
// bound guards against waiting out the 10 s for a transfer that is already over.
TEST(TftpServer, StopFromTheHandlerDoesNotWaitForTheEndedTransfer) {
  ServerFixture f;
  f.write("f.bin", "abc");
  qint64 stopMs = -1;
  f.server->SetOnStatus([&](const VxTFTPMsg &m, bool &) {
    if (m.code != TFTP_SUCCESS) return;
    QElapsedTimer t;
    t.start();
    f.server->Stop();
    stopMs = t.elapsed();
  });
  Peer p;
  p.send(request(1, "f.bin"), f.port());
  EXPECT_EQ(p.recv(), data(1, "abc"));
  p.send(ack(1), p.lastFrom);
  ASSERT_TRUE(QTest::qWaitFor([&] { return stopMs >= 0; }, 15000));
  EXPECT_LT(stopMs, 5000);
  EXPECT_FALSE(f.server->IsListening());
}

// Garbage at the server port and at a live session's port: nothing escapes the folder, nothing
// crashes (run under the sanitizers), and the transfer in progress completes.
TEST(TftpServer, RandomDatagramsLeaveTheServerWorking) {
  ServerFixture f;
  const QByteArray content = pattern(3000);
  f.write("f.bin", content);
  f.server->SetLimits(1000, 3);  // the transfer under test outlives the noise
  Peer p;
  p.send(request(1, "f.bin"), f.port());
  QByteArray got = p.recv();
  ASSERT_EQ(got.size(), 516);
  const quint16 tid = p.lastFrom;
  f.server->SetLimits(10, 1);  // sessions the noise opens end quickly
  std::mt19937 rng(7);
  QUdpSocket noise;
  ASSERT_TRUE(noise.bind(QHostAddress::LocalHost, 0));
  for (int i = 0; i < 3000; ++i) {
    QByteArray b(int(rng() % 600), Qt::Uninitialized);
    for (char &c : b) c = char(rng() % 4 ? rng() % 128 : 0);
    if (b.size() >= 2) b[0] = 0, b[1] = char(rng() % 7);
    noise.writeDatagram(b, QHostAddress::LocalHost, i % 2 ? f.port() : tid);
    if (i % 50 == 0) QCoreApplication::processEvents();
  }
  got = got.mid(4);
  for (uint16_t b = 1; got.size() < content.size(); ++b) {
    p.send(ack(b), tid);
    const QByteArray d = p.recv();
    if (d.size() < 4) break;
    got += d.mid(4);
  }
  p.send(ack(uint16_t(content.size() / 512 + 1)), tid);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
  EXPECT_EQ(got, content);
  EXPECT_EQ(QDir(f.root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"serve"});
  EXPECT_EQ(readAll(f.path("f.bin")), content);
  EXPECT_GT(f.codes.size(), 20u);  // the noise did reach the request and session code
}

// A session's socket takes the family of its peer: IPv6, and IPv4 arriving at a dual-stack
// listener. A stranger's packet in the same burst as the peer's acknowledgement gets error 5 and
// leaves the transfer alone; a stranger's malformed request gets error 4 from the listener.
TEST(TftpServer, SessionsServePeersOfEitherFamily) {
  {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHostIPv6, 0)) GTEST_SKIP() << "no IPv6 loopback";
  }
  struct Row {
    VxIpAddress listen;
    QHostAddress client;
  };
  const Row rows[] = {
      {VxIpAddress::LocalHostIPv6(), QHostAddress::LocalHostIPv6},
      {VxIpAddress::Any(), QHostAddress::LocalHostIPv6},
      {VxIpAddress::Any(), QHostAddress::LocalHost},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE((r.listen.ToString() + " <- " + r.client.toString()).toStdString());
    QTemporaryDir dir;
    QFile file(dir.path() + "/f.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content = pattern(600);
    file.write(content);
    file.close();
    int32_t endCode = TFTP_NOT_READY;
    VxTFTPServer server(nullptr, 0, r.listen);
    server.SetOnStatus([&](const VxTFTPMsg &m, bool &) {
      if (m.code == TFTP_SUCCESS || m.code < 0) endCode = m.code;
    });
    server.Start(dir.path());
    QUdpSocket peer, stranger;
    ASSERT_TRUE(peer.bind(r.client, 0));
    ASSERT_TRUE(stranger.bind(r.client, 0));
    auto next = [](QUdpSocket &s, quint16 *fromPort = nullptr) {
      if (!QTest::qWaitFor([&] { return s.hasPendingDatagrams(); }, 3000)) return QByteArray();
      QByteArray b(int(s.pendingDatagramSize()), 0);
      s.readDatagram(b.data(), b.size(), nullptr, fromPort);
      return b;
    };
    peer.writeDatagram(request(1, "f.bin"), r.client, server.Port());
    quint16 tid = 0;
    EXPECT_EQ(next(peer, &tid), data(1, content.left(512)));
    stranger.writeDatagram(ack(1), r.client, tid);
    peer.writeDatagram(ack(1), r.client, tid);
    EXPECT_EQ(withoutMessage(next(stranger)), errorPacket(5));
    EXPECT_EQ(next(peer), data(2, content.mid(512)));
    peer.writeDatagram(ack(2), r.client, tid);
    EXPECT_TRUE(QTest::qWaitFor([&] { return endCode != TFTP_NOT_READY; }, 3000));
    EXPECT_EQ(endCode, TFTP_SUCCESS);
    // The listening socket answers a refused request of either family too.
    stranger.writeDatagram(QByteArray("\0\1f.bin", 7), r.client, server.Port());
    EXPECT_EQ(withoutMessage(next(stranger)), errorPacket(4));
  }
}

// A status handler that runs events while the session is reading its socket: the datagram that
// arrives meanwhile is handled afterwards, and the session keeps listening for the next one.
TEST(TftpServer, HandlerRunningEventsMidTransferStallsNothing) {
  ServerFixture f;
  const QByteArray content = pattern(1100);
  f.write("f.bin", content);
  Peer p;
  quint16 tid = 0;
  int transferring = 0;
  f.server->SetOnStatus([&](const VxTFTPMsg &m, bool &) {
    f.codes[m.sessionNumber].push_back(m.code);
    // The second report comes from handling acknowledgement 1: answer it and run events there.
    if (m.code == TFTP_TRANSFERRING && ++transferring == 2) {
      p.send(ack(2), tid);
      QTest::qWait(100);
    }
  });
  p.send(request(1, "f.bin"), f.port());
  EXPECT_EQ(p.recv(), data(1, content.left(512)));
  tid = p.lastFrom;
  p.send(ack(1), tid);
  EXPECT_EQ(p.recv(), data(2, content.mid(512, 512)));
  EXPECT_EQ(p.recv(), data(3, content.mid(1024)));
  p.send(ack(3), tid);
  ASSERT_TRUE(f.waitEnd(0));
  EXPECT_EQ(f.endCode(0), TFTP_SUCCESS);
}

TEST(TftpServer, StartFailsOnAPortInUse) {
  QUdpSocket taken;
  ASSERT_TRUE(taken.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress));
  VxTFTPServer server(nullptr, taken.localPort(), VxIpAddress::LocalHost());
  try {
    server.Start(QDir::tempPath());
    ADD_FAILURE() << "no error";
  } catch (const VxException &e) {
    EXPECT_EQ(e.HelpContext, TFTP_SOCKET_OPEN);
    EXPECT_EQ(e.Message, QString("(VxTFTP) Fail to open socket!Please check if the network is ready."));
  }
  EXPECT_FALSE(server.IsListening());
}

}  // namespace
