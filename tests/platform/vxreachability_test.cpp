// The reachability probe against loopback and against a host in a network namespace
// pair that the test builds itself (root and iproute2 needed; skipped otherwise).
#include "VxReachability.h"

#include "TestNetns.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Kind = VxReachability::SocketKind;
// Unresolvable hosts must give exactly this text, with nothing after it.
const QString kUnresolved = "Unable to resolve ";

// A ping socket is a datagram ICMP socket, allowed by net.ipv4.ping_group_range. A raw socket
// needs raw-socket privilege. The socket is only opened to test permission and is closed at once.
bool CanOpen(Kind kind) {
  const int fd = ::socket(AF_INET, kind == Kind::PingSocket ? SOCK_DGRAM : SOCK_RAW, IPPROTO_ICMP);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TEST(Reachability, LoopbackAnswersEveryAttempt) {
  if (!CanOpen(Kind::PingSocket) && !CanOpen(Kind::RawSocket))
    GTEST_SKIP() << "neither ping sockets (net.ipv4.ping_group_range) nor raw sockets (root) are allowed here";
  for (const QString host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host.toStdString());
    VxReachability probe;
    probe.WaitMs = 500;
    // "stale" checks that a success clears the error text.
    QString error = "stale";
    EXPECT_TRUE(probe.Probe(host, &error));
    EXPECT_TRUE(error.isEmpty());
    // Each probe makes three attempts, and on loopback all three must answer.
    EXPECT_EQ(probe.AttemptResults(), QList<bool>({true, true, true}));
  }
}

TEST(Reachability, EachRequestHasItsOwnSequenceNumber) {
  if (!CanOpen(Kind::PingSocket) && !CanOpen(Kind::RawSocket)) GTEST_SKIP() << "no ICMP socket allowed";
  VxReachability probe;
  probe.WaitMs = 200;
  const quint16 before = VxReachability::NextSequence();
  probe.Probe("127.0.0.1", nullptr);
  // The sequence counter is shared by all probes and advances once per attempt. The quint16 cast
  // keeps the difference right across wrap-around, e.g. from 65535 to 2 is 3.
  EXPECT_EQ(quint16(VxReachability::NextSequence() - before), 3);
}

// None of these may reach a resolver: they are not host names, or they are malformed
// dotted addresses.
TEST(Reachability, UnresolvableHostGivesMessageAndFalse) {
  // Each entry is empty, blank, not a valid host name, a malformed dotted address, a prefix,
  // over-long or has extra text. All must fail without sending anything.
  const QString hosts[] = {"", "   ", "no such host", "bad_host!", "a..b", "-lead.example", "999.1.1.1",
                           "1.2.3.4.5", "10.0.0.1/24", QString(254, 'a'), "127.0.0.1 ; rm"};
  for (const QString &h : hosts) {
    SCOPED_TRACE(h.toStdString());
    VxReachability probe;
    probe.WaitMs = 50;
    QString error;
    EXPECT_FALSE(probe.Probe(h, &error));
    EXPECT_EQ(error, kUnresolved);
    EXPECT_TRUE(probe.AttemptResults().isEmpty());  // nothing was sent
  }
}

// Two namespaces joined by a veth pair: the prober's side A (198.51.100.1) and the test
// host B (198.51.100.2, and 198.51.100.3 as an unrelated sender). The probe runs with
// this thread moved into A.
class ProbeNetns : public ::testing::Test {
protected:
  void SetUp() override {
    // TestNetns gives the reason when namespaces cannot be used, and the test is then skipped.
    if (const QString why = TestNetns::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    // Namespaces left by interrupted earlier runs are removed first.
    TestNetns::RemoveLeftovers("zavprobe");
    // The process id in every name keeps runs that happen at the same time apart.
    const QString id = QString::number(::getpid());
    nsA_ = "zavprobeA-" + id;
    nsB_ = "zavprobeB-" + id;
    if (!Ip({"netns", "add", nsA_})) GTEST_SKIP() << "ip netns add is not permitted here";
    // Each namespace is recorded as soon as it exists, so TearDown deletes it even if a later step
    // fails.
    created_ << nsA_;
    ASSERT_TRUE(Ip({"netns", "add", nsB_}));
    created_ << nsB_;
    // Short veth names with the process id stay within the kernel's 15-character interface-name
    // limit.
    const QString vA = "zpa" + id, vB = "zpb" + id;
    // Loopbacks come up, the pair is created with its B end moved into B, and addresses are
    // assigned before the links come up. The extra .3 address on B's end provides a second sender
    // for the forged replies.
    for (const QStringList &cmd : QList<QStringList>{
             {"-n", nsA_, "link", "set", "lo", "up"},
             {"-n", nsB_, "link", "set", "lo", "up"},
             {"-n", nsA_, "link", "add", vA, "type", "veth", "peer", "name", vB, "netns", nsB_},
             {"-n", nsA_, "addr", "add", "198.51.100.1/24", "dev", vA},
             {"-n", nsB_, "addr", "add", "198.51.100.2/24", "dev", vB},
             {"-n", nsB_, "addr", "add", "198.51.100.3/24", "dev", vB},
             {"-n", nsA_, "link", "set", vA, "up"},
             {"-n", nsB_, "link", "set", vB, "up"},
         })
      ASSERT_TRUE(Ip(cmd)) << cmd.join(' ').toStdString();
    vB_ = vB;
  }
  void TearDown() override {
    for (const QString &ns : created_) Ip({"netns", "del", ns});
  }

  static bool Ip(const QStringList &args) { return TestNetns::Ip(args); }
  using Inside = TestNetns::Inside;

  // The file is opened while this thread is inside the namespace, so the write goes to that
  // namespace's setting. It is true only if entering, opening and writing all succeed.
  bool Sysctl(const QString &ns, const char *path, const QByteArray &value) {
    Inside in(ns);
    QFile f(path);
    return in.ok() && f.open(QIODevice::WriteOnly) && f.write(value) == value.size();
  }

  // The error text must stay empty for a numeric address even when nothing answers. Failure shows
  // in the return value and AttemptResults.
  bool Probe(VxReachability &probe, const QString &host) {
    Inside in(nsA_);
    EXPECT_TRUE(in.ok());
    QString error;
    const bool r = probe.Probe(host, &error);
    EXPECT_TRUE(error.isEmpty());
    return r;
  }

  // Allows ping sockets in A for every group (the default range allows none).
  void AllowPingSockets() { ASSERT_TRUE(Sysctl(nsA_, "/proc/sys/net/ipv4/ping_group_range", "0 2147483647")); }
  // true writes 0 to icmp_echo_ignore_all, so B's kernel answers echo requests. false writes 1, so
  // B stays silent.
  bool HostAnswers(bool on) { return Sysctl(nsB_, "/proc/sys/net/ipv4/icmp_echo_ignore_all", on ? "0" : "1"); }

  QString nsA_, nsB_, vB_;
  QStringList created_;
};

TEST_F(ProbeNetns, AnsweringHostWithEitherSocket) {
  // Each kind is forced in turn, and UsedKind must report the kind that was used.
  for (Kind kind : {Kind::RawSocket, Kind::PingSocket}) {
    SCOPED_TRACE(int(kind));
    if (kind == Kind::PingSocket) AllowPingSockets();
    VxReachability probe;
    probe.Kind = kind;
    probe.WaitMs = 500;
    EXPECT_TRUE(Probe(probe, "198.51.100.2"));
    EXPECT_EQ(probe.UsedKind(), kind);
    EXPECT_EQ(probe.AttemptResults(), QList<bool>({true, true, true}));
  }
  // With ping sockets allowed, the automatic choice takes one.
  VxReachability probe;
  probe.WaitMs = 500;
  EXPECT_TRUE(Probe(probe, "198.51.100.2"));
  EXPECT_EQ(probe.UsedKind(), Kind::PingSocket);
}

TEST_F(ProbeNetns, HostWithLinkDownDoesNotAnswer) {
  // With B's end down, no request reaches B.
  ASSERT_TRUE(Ip({"-n", nsB_, "link", "set", vB_, "down"}));
  VxReachability probe;
  probe.WaitMs = 200;
  EXPECT_FALSE(Probe(probe, "198.51.100.2"));
  EXPECT_EQ(probe.AttemptResults(), QList<bool>({false, false, false}));
}

// The namespace's default ping_group_range allows no ping sockets, even to root.
TEST_F(ProbeNetns, NoSocketMeansEveryAttemptFails) {
  // Forcing ping sockets where the range forbids them fails every attempt and fills SocketError.
  VxReachability probe;
  probe.Kind = Kind::PingSocket;
  probe.WaitMs = 100;
  EXPECT_FALSE(Probe(probe, "198.51.100.2"));
  EXPECT_EQ(probe.AttemptResults(), QList<bool>({false, false, false}));
  EXPECT_FALSE(probe.SocketError().isEmpty());
}

TEST_F(ProbeNetns, LastAttemptDecides) {
  AllowPingSockets();
  // The result follows only the last of the three attempts, e.g. true, true, false gives false.
  struct Row {
    QList<bool> answers;
    bool expected;
  } rows[] = {
      {{true, true, false}, false},
      {{false, false, true}, true},
      {{true, false, true}, true},
  };
  for (Kind kind : {Kind::RawSocket, Kind::PingSocket}) {
    for (const Row &r : rows) {
      SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << " answers " << r.answers[0] << r.answers[1]
                                        << r.answers[2]);
      VxReachability probe;
      probe.Kind = kind;
      probe.WaitMs = 300;
      // The hook gets the attempt index 0 to 2 and sets B's answering before that attempt.
      // ASSERT_TRUE inside the lambda returns only from the lambda.
      probe.BeforeAttempt = [&](int i) { ASSERT_TRUE(HostAnswers(r.answers[i])); };
      EXPECT_EQ(Probe(probe, "198.51.100.2"), r.expected);
      EXPECT_EQ(probe.AttemptResults(), r.answers);
    }
  }
  // Answering is restored for any later test.
  ASSERT_TRUE(HostAnswers(true));
}

// The host stays silent; before each attempt B sends one made-up echo reply towards A.
// Only a reply that matches the request in source, identifier and sequence may count.
TEST_F(ProbeNetns, OnlyTheMatchingReplyCounts) {
  // With B silent, only the forged replies can reach A.
  ASSERT_TRUE(HostAnswers(false));
  struct Row {
    const char *what;
    const char *from;
    quint8 type;
    quint16 idDelta;
    quint16 seqDelta;
    bool expected;
  } rows[] = {
      {"matching reply", "198.51.100.2", 0, 0, 0, true},  // shows the forged replies get through
      {"other sequence", "198.51.100.2", 0, 0, 1, false},
      {"earlier sequence", "198.51.100.2", 0, 0, quint16(-1), false},
      {"other identifier", "198.51.100.2", 0, 1, 0, false},
      {"other sender", "198.51.100.3", 0, 0, 0, false},
      {"not a reply", "198.51.100.2", 13, 0, 0, false},  // timestamp request, same fields
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    // The socket is opened inside B, so it belongs to B's namespace and keeps it after the scope
    // ends.
    int fd = -1;
    {
      Inside in(nsB_);
      ASSERT_TRUE(in.ok());
      fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    ASSERT_GE(fd, 0);
    sockaddr_in src{};
    src.sin_family = AF_INET;
    ::inet_pton(AF_INET, r.from, &src.sin_addr);
    // Binding sets the source address of the forged reply, either .2 or .3.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&src), sizeof src), 0);
    sockaddr_in dst{};
    dst.sin_family = AF_INET;
    ::inet_pton(AF_INET, "198.51.100.1", &dst.sin_addr);

    VxReachability probe;
    probe.Kind = Kind::RawSocket;
    probe.WaitMs = 200;
    probe.BeforeAttempt = [&](int) {
      // The expected identifier is the low 16 bits of the process id. Both it and the sequence are
      // written low byte first.
      const quint16 id = quint16(::getpid() & 0xffff) + r.idDelta;
      // It is read before the attempt sends, so it gives the sequence that attempt will carry. A
      // delta of 0 matches, and 1 or -1 misses.
      const quint16 seq = VxReachability::NextSequence() + r.seqDelta;
      quint8 m[12] = {r.type, 0, 0, 0, quint8(id), quint8(id >> 8), quint8(seq), quint8(seq >> 8), 1, 2, 3, 4};
      // Internet checksum: bytes 2 and 3 are still zero while 16-bit words are summed, carries are
      // folded back into the low 16 bits, and the complement is stored there.
      quint32 sum = 0;
      for (int i = 0; i < 12; i += 2) sum += quint16(m[i] << 8 | m[i + 1]);
      while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
      m[2] = quint8(~sum >> 8);
      m[3] = quint8(~sum);
      // On a raw ICMP socket the kernel adds the IP header, so exactly the 12 ICMP bytes are sent.
      ASSERT_EQ(::sendto(fd, m, sizeof m, 0, reinterpret_cast<sockaddr *>(&dst), sizeof dst), 12);
    };
    EXPECT_EQ(Probe(probe, "198.51.100.2"), r.expected);
    ::close(fd);
  }
}

}  // namespace
