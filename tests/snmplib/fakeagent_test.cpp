// The scriptable fake agent, judged by net-snmp's own command-line tools: the values it encodes,
// the requests it decodes, error statuses, silence and a wrong request-id; and its decoder
// against truncated and malformed datagrams.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QUdpSocket>

#include "FakeAgent.h"
#include "SnmpTools.h"

namespace {

// Every test OID is a child of kBase. Sub(i) appends i, and AnswerFrom uses that last number as an
// index into its table.
const FakeOid kBase = {1, 3, 6, 1, 4, 1, 99999, 1};

FakeOid Sub(uint32_t last) {
  FakeOid oid = kBase;
  oid.push_back(last);
  return oid;
}

// Numeric form with a leading dot per sub-identifier, as the tools print it with -On: {1, 3, 6}
// gives ".1.3.6".
QString Dotted(const FakeOid &oid) {
  QString s;
  for (uint32_t n : oid) s += "." + QString::number(n);
  return s;
}

// A v2c get of kBase.0 from community "salven", request-id 77.
const char kGetHex[] = "3028020101040673616c76656ea01b02014d0201000201003010300e060a2b06010401868d1f01000500";

// Loopback plus the UDP port the agent bound in Start.
QString Target(const FakeAgent &agent) { return QString("127.0.0.1:%1").arg(agent.Port()); }

// Answers every requested OID with the value the table gives for its last sub-identifier.
FakeAgent::Handler AnswerFrom(std::vector<FakeValue> values) {
  // values is captured by copy, so the handler stays usable after the argument is gone. An index
  // past the table answers noSuchInstance: with a one-value table, .0 gets the value and .5 gets
  // noSuchInstance.
  return [values](const FakeRequest &req) {
    FakeReply reply;
    for (const FakeOid &oid : req.oids) {
      const uint32_t i = oid.back();
      reply.varbinds.push_back({oid, i < values.size() ? values[i] : FakeValue::NoSuchInstance()});
    }
    return reply;
  };
}

// SetUp starts the agent and requires a non-zero port, since every test addresses it by port.
class FakeAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(agent.Start(&error)) << error;
    ASSERT_NE(agent.Port(), 0);
  }
  // -On prints numeric OIDs, -t 1 waits one second, and -r 0 sends no retry. So a silent agent
  // fails quickly and sees each request exactly once, which RequestCount relies on.
  SnmpToolResult Tool(const QString &tool, const QStringList &args) {
    return RunSnmpTool(QStringList{tool, "-On", "-t", "1", "-r", "0"} + args);
  }
  FakeAgent agent;
};

struct ValueCase {
  FakeValue value;
  QString printed;  // what snmpget prints after "= "
};

// Value i sits at Sub(i), and one snmpget asks for them all, printing one line per varbind in
// request order. The 300-byte string needs a multi-byte BER length. 128 and INT32_MIN check the
// sign handling of the integer encoding.
TEST_F(FakeAgentTest, SnmpgetPrintsEveryCraftedValue) {
  const std::vector<ValueCase> cases = {
      {FakeValue::Integer(-5), "INTEGER: -5"},
      {FakeValue::Integer(INT32_MIN), "INTEGER: -2147483648"},
      {FakeValue::Integer(128), "INTEGER: 128"},
      {FakeValue::OctetString("hello"), "STRING: \"hello\""},
      {FakeValue::OctetString(std::string(300, 'x')), "STRING: \"" + QString(300, 'x') + "\""},
      {FakeValue::Null(), "NULL"},
      {FakeValue::ObjectId({1, 3, 6, 1, 4, 1, 4294967295u}), "OID: .1.3.6.1.4.1.4294967295"},
      {FakeValue::IpAddress(10, 1, 2, 254), "IpAddress: 10.1.2.254"},
      {FakeValue::Counter32(4294967295u), "Counter32: 4294967295"},
      {FakeValue::Gauge32(128), "Gauge32: 128"},
      {FakeValue::TimeTicks(360000), "Timeticks: (360000) 1:00:00.00"},
      {FakeValue::Counter64(18446744073709551615ull), "Counter64: 18446744073709551615"},
      {FakeValue::NoSuchObject(), "No Such Object available on this agent at this OID"},
      {FakeValue::NoSuchInstance(), "No Such Instance currently exists at this OID"},
  };
  std::vector<FakeValue> values;
  QStringList args = {"-v2c", "-c", "ygritte", Target(agent)};
  for (uint32_t i = 0; i < cases.size(); ++i) {
    values.push_back(cases[i].value);
    args << Dotted(Sub(i));
  }
  agent.SetHandler(AnswerFrom(values));

  const SnmpToolResult r = Tool("snmpget", args);
  ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
  const QStringList lines = r.output.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(cases.size())) << r.output.toStdString();
  for (uint32_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(lines[i].toStdString(), (Dotted(Sub(i)) + " = " + cases[i].printed).toStdString()) << "case " << i;
}

// The getnext handler appends .0, so the tool prints Sub(3).0. The v1 request is recorded with
// version 0 and the v2c one with 1, the values they carry on the wire. A get's varbinds carry Null
// values.
TEST_F(FakeAgentTest, RecordsGetAndGetNextRequestsAsSent) {
  agent.SetHandler([](const FakeRequest &req) {
    FakeReply reply;
    // A getnext is answered with the next OID, as an agent would.
    for (FakeOid oid : req.oids) {
      if (req.pduType == FakeRequest::kGetNext) oid.push_back(0);
      reply.varbinds.push_back({oid, FakeValue::Integer(7)});
    }
    return reply;
  });

  const SnmpToolResult get = Tool("snmpget", {"-v1", "-c", "ghost", Target(agent), Dotted(Sub(1)), Dotted(Sub(2))});
  ASSERT_EQ(get.exitCode, 0) << get.output.toStdString();
  const SnmpToolResult next = Tool("snmpgetnext", {"-v2c", "-c", "nymeria", Target(agent), Dotted(Sub(3))});
  ASSERT_EQ(next.exitCode, 0) << next.output.toStdString();
  EXPECT_EQ(next.output.trimmed().toStdString(), (Dotted(Sub(3)) + ".0 = INTEGER: 7").toStdString());

  const std::vector<FakeRequest> reqs = agent.Requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].version, 0);
  EXPECT_EQ(reqs[0].community, "ghost");
  EXPECT_EQ(reqs[0].pduType, FakeRequest::kGet);
  EXPECT_EQ(reqs[0].oids, (std::vector<FakeOid>{Sub(1), Sub(2)}));
  EXPECT_EQ(reqs[0].values, (std::vector<FakeValue>{FakeValue::Null(), FakeValue::Null()}));
  EXPECT_EQ(reqs[1].version, 1);
  EXPECT_EQ(reqs[1].community, "nymeria");
  EXPECT_EQ(reqs[1].pduType, FakeRequest::kGetNext);
  EXPECT_EQ(reqs[1].oids, (std::vector<FakeOid>{Sub(3)}));
  EXPECT_NE(reqs[1].requestId, reqs[0].requestId);
}

// Echoing each set value back lets snmpset exit 0. The "u" type arrives as Gauge32, and "x"
// arrives as raw bytes in an OctetString.
TEST_F(FakeAgentTest, DecodesTheValuesOfASet) {
  agent.SetHandler([](const FakeRequest &req) {
    FakeReply reply;
    for (size_t i = 0; i < req.oids.size(); ++i) reply.varbinds.push_back({req.oids[i], req.values[i]});
    return reply;
  });
  const SnmpToolResult r = Tool("snmpset", {"-v2c", "-c", "tormund", Target(agent),  //
                                            Dotted(Sub(1)), "i", "-70000",            //
                                            Dotted(Sub(2)), "s", "lab 7",             //
                                            Dotted(Sub(3)), "a", "192.0.2.9",         //
                                            Dotted(Sub(4)), "u", "4000000000",        //
                                            Dotted(Sub(5)), "t", "100",               //
                                            Dotted(Sub(6)), "o", ".1.3.6.1.2.1.1",    //
                                            Dotted(Sub(7)), "x", "00FF80"});
  ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
  const std::vector<FakeRequest> reqs = agent.Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].pduType, FakeRequest::kSet);
  // The explicit length 3 keeps the bytes from the leading zero on; the plain literal would give
  // an empty string.
  const std::vector<FakeValue> expected = {
      FakeValue::Integer(-70000),  FakeValue::OctetString("lab 7"),
      FakeValue::IpAddress(192, 0, 2, 9), FakeValue::Gauge32(4000000000u),
      FakeValue::TimeTicks(100),   FakeValue::ObjectId({1, 3, 6, 1, 2, 1, 1}),
      FakeValue::OctetString(std::string("\x00\xFF\x80", 3)),
  };
  EXPECT_EQ(reqs[0].values, expected);
}

struct ErrorCase {
  QString version;
  int status;
  int index;
  QString reason;  // as snmpget words it
};

// errorIndex is 1-based into the varbinds, and 0 names no object. So the "Failed object" line is
// looked for only when the index is positive; 2 points at Sub(2).
TEST_F(FakeAgentTest, ErrorStatusComesThrough) {
  const std::vector<ErrorCase> cases = {
      {"1", 2, 2, "(noSuchName) There is no such variable name in this MIB."},
      {"1", 5, 1, "(genError) A general failure occured"},
      {"2c", 1, 0, "(tooBig) Response message would have been too large."},
      {"2c", 6, 1, "noAccess"},
  };
  for (const ErrorCase &c : cases) {
    // Captured by copy, because c is the loop variable and the handler is replaced on each pass.
    agent.SetHandler([c](const FakeRequest &req) {
      FakeReply reply;
      reply.errorStatus = c.status;
      reply.errorIndex = c.index;
      for (const FakeOid &oid : req.oids) reply.varbinds.push_back({oid, FakeValue::Null()});
      return reply;
    });
    const SnmpToolResult r =
        Tool("snmpget", {"-v" + c.version, "-c", "salven", Target(agent), Dotted(Sub(1)), Dotted(Sub(2))});
    EXPECT_NE(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains("Reason: " + c.reason)) << c.status << ": " << r.output.toStdString();
    if (c.index > 0) {
      EXPECT_TRUE(r.output.contains("Failed object: " + Dotted(Sub(c.index)))) << r.output.toStdString();
    }
  }
}

// One reply sends nothing. The other answers with request-id 12345, which the tool does not take
// as its answer. Both end in the same timeout. ClearRequests before each case makes RequestCount
// count only that case's single try.
TEST_F(FakeAgentTest, SilenceAndAWrongRequestIdAreTimeOuts) {
  FakeReply silent, wrongId;
  silent.silent = true;
  wrongId.varbinds = {{Sub(1), FakeValue::Integer(1)}};
  wrongId.requestId = 12345;
  const std::vector<FakeReply> replies = {silent, wrongId};
  for (const FakeReply &canned : replies) {
    agent.ClearRequests();
    agent.SetHandler([canned](const FakeRequest &) { return canned; });
    const SnmpToolResult r = Tool("snmpget", {"-v2c", "-c", "salven", Target(agent), Dotted(Sub(1))});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.output.trimmed().toStdString(), ("Timeout: No Response from " + Target(agent) + ".").toStdString());
    EXPECT_EQ(agent.RequestCount(), 1u);  // -r 0: the one try was seen
  }
}

// The client blocks in waitForReadyRead, which runs no event loop, so the agent must answer
// without this thread's events. The reply must match EncodeResponse byte for byte for the decoded
// request.
TEST_F(FakeAgentTest, AnswersAQtClientInTheSameThread) {
  agent.SetHandler(AnswerFrom({FakeValue::Integer(3)}));
  const QByteArray get = QByteArray::fromHex(kGetHex);
  FakeRequest decoded;
  ASSERT_TRUE(FakeAgent::DecodeRequest(reinterpret_cast<const uint8_t *>(get.data()), get.size(), &decoded));
  ASSERT_EQ(decoded.oids, std::vector<FakeOid>{Sub(0)});

  QUdpSocket client;
  ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
  client.writeDatagram(get, QHostAddress::LocalHost, agent.Port());
  ASSERT_TRUE(client.waitForReadyRead(5000));
  // Sized from pendingDatagramSize, so exactly one whole datagram is read.
  QByteArray answer(static_cast<int>(client.pendingDatagramSize()), 0);
  client.readDatagram(answer.data(), answer.size());
  FakeReply expected;
  expected.varbinds = {{Sub(0), FakeValue::Integer(3)}};
  const std::vector<uint8_t> want = FakeAgent::EncodeResponse(decoded, expected);
  EXPECT_EQ(answer, QByteArray(reinterpret_cast<const char *>(want.data()), static_cast<qsizetype>(want.size())));
}

// The full datagram decodes first, so each later failure comes from the cut alone: every prefix
// from 0 bytes to one short, and one extra zero byte at the end.
TEST(FakeAgentCodec, RejectsEveryTruncationAndTrailingBytes) {
  const QByteArray get = QByteArray::fromHex(kGetHex);
  const auto *bytes = reinterpret_cast<const uint8_t *>(get.data());
  FakeRequest req;
  ASSERT_TRUE(FakeAgent::DecodeRequest(bytes, get.size(), &req));
  for (qsizetype n = 0; n < get.size(); ++n) {
    // An exact-size copy, so that the address sanitizer catches any read past the end.
    std::vector<uint8_t> cut(bytes, bytes + n);
    EXPECT_FALSE(FakeAgent::DecodeRequest(cut.data(), cut.size(), &req)) << "prefix " << n;
  }
  std::vector<uint8_t> longer(bytes, bytes + get.size());
  longer.push_back(0);
  EXPECT_FALSE(FakeAgent::DecodeRequest(longer.data(), longer.size(), &req));
}

// Each case overwrites one byte of a fresh copy of the valid get, so the rejection can only come
// from that byte.
TEST(FakeAgentCodec, RejectsMalformedFields) {
  const QByteArray get = QByteArray::fromHex(kGetHex);
  struct Mutation {
    int offset;
    uint8_t byte;
    const char *what;
  };
  const std::vector<Mutation> cases = {
      {1, 0x80, "indefinite length"},
      {1, 0x7F, "length past the datagram"},
      {1, 0x84, "long length form past the datagram"},
      {4, 0x03, "SNMPv3 is not ours"},
      {13, 0xA2, "a response is not a request"},
      {13, 0xA4, "a v1 trap is not a request"},
      {35, 0x80, "padded sub-identifier"},
      {28, 0x04, "OID tag replaced"},
  };
  for (const Mutation &m : cases) {
    std::vector<uint8_t> bytes(get.begin(), get.end());
    bytes[m.offset] = m.byte;
    FakeRequest req;
    EXPECT_FALSE(FakeAgent::DecodeRequest(bytes.data(), bytes.size(), &req)) << m.what;
  }
}

// Four unusable datagrams go in before a real get. The get still gets its answer, and
// MalformedCount of 4 shows each was seen and refused.
TEST_F(FakeAgentTest, SurvivesGarbageAndKeepsAnswering) {
  agent.SetHandler(AnswerFrom({FakeValue::Integer(9)}));
  QUdpSocket junk;
  for (const char *hex : {"30", "3084ffffffff", "ffffffff", "302c0201010406"}) {
    junk.writeDatagram(QByteArray::fromHex(hex), QHostAddress::LocalHost, agent.Port());
  }
  const SnmpToolResult r = Tool("snmpget", {"-v2c", "-c", "salven", Target(agent), Dotted(Sub(0))});
  EXPECT_EQ(r.output.trimmed().toStdString(), (Dotted(Sub(0)) + " = INTEGER: 9").toStdString());
  EXPECT_EQ(agent.MalformedCount(), 4u);
}

}  // namespace
