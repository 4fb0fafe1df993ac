// Walks against a scripted agent: row and key decoding, column ends by sub-identifier, and agents
// that misbehave (identifiers going backwards or repeated, empty answers, instances too short for
// the keys, values of the wrong type, tables that never end).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <map>

#include "FakeAgent.h"
#include "VxMessages.h"
#include "VxSNMPRequest.h"
#include "VxSnmpTransport.h"

namespace {

using Mib = FakeMib;

FakeOid oidOf(const char *text) {
  FakeOid o;
  for (const QByteArray &part : QByteArray(text).split('.')) o.push_back(part.toUInt());
  return o;
}

const VxSNMPVarDefStatic kTwoColumns[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {"1.3.6.1.4.1.32473.5.1", "A", integer, readonly, nullptr},
    {"1.3.6.1.4.1.32473.5.2", "B", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

class Walk : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static QTemporaryDir dir;
    InitSnmpLibrary(dir.path());
  }
  static void TearDownTestSuite() { VxSnmpTransport::CloseAll(); }
  void Start(Mib mib, uint8_t version = 1) {
    Agent = std::make_unique<FakeAgent>([mib](const FakeRequest &r) { return ServeFakeMib(mib, r); });
    std::string error;
    ASSERT_TRUE(Agent->Start(&error)) << error;
    SessionDevice = {"127.0.0.1", Agent->Port()};
    SessionSecurity = VxSNMPSecurity{};
    SessionSecurity.Version = version;
    SessionSecurity.ReadCommunity = "salven";
    SessionSecurity.WriteCommunity = "tormund";
  }
  // Runs a whole walk asynchronously; returns the final result and the rows' first key values.
  VxSNMPError AsyncWalk(VxSNMPRequest &req, QStringList &keys) {
    struct State {
      VxSNMPRequest *Req;
      QStringList *Keys;
      VxSNMPError Last;
      bool Done = false;
    } st{&req, &keys, {}, false};
    // A small driver that keeps stepping until the walk reports its end.
    struct Driver {
      static void Step(void *owner, const VxSNMPError &r, VxSNMPVarList &vars) {
        auto *s = static_cast<State *>(owner);
        s->Last = r;
        if (r.Code == 0 && !r.Finished) {
          *s->Keys << vars.Item(0).Value;
          s->Req->StartGet(&Driver::Step, s, false);
        } else {
          s->Done = true;
        }
      }
    };
    req.StartGet(&Driver::Step, &st, true);
    QElapsedTimer t;
    t.start();
    while (!st.Done && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(st.Done);
    return st.Last;
  }
  std::unique_ptr<FakeAgent> Agent;
};

Mib threeRows() {
  Mib m;
  for (uint32_t row : {3u, 7u, 12u}) {
    FakeOid a = oidOf("1.3.6.1.4.1.32473.5.1"), b = oidOf("1.3.6.1.4.1.32473.5.2");
    a.push_back(row);
    b.push_back(row);
    m[a] = FakeValue::Integer(int32_t(row * 10));
    m[b] = FakeValue::OctetString("row" + std::to_string(row));
  }
  m[oidOf("1.3.6.1.4.1.32473.6.1.0")] = FakeValue::Integer(99);  // what follows the table
  return m;
}

}  // namespace

TEST_F(Walk, TwoColumnsThreeRowsTakeFourExchanges) {
  Start(threeRows());
  VxSNMPRequest req;
  req.UseGetBulk = false;  // the get-next walk, one exchange per row
  req.Variables = VxSNMPVarList(kTwoColumns, MVT_UMV, 1);
  bool ok = true;
  QStringList keys, bs;
  bool first = true;
  while (req.GetStep(first, ok)) {
    first = false;
    keys << req.Variables.Item(0).Value;
    bs << req.Variables.Item(2).Value;
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(keys, QStringList({"3", "7", "12"}));
  EXPECT_EQ(bs, QStringList({"row3", "row7", "row12"}));
  EXPECT_EQ(Agent->RequestCount(), 4u);
  EXPECT_EQ(req.Variables.Item(1).Value, "(NOTDONE)");
  EXPECT_EQ(req.Variables.Item(2).Value, "(NOTDONE)");

  Agent->ClearRequests();
  QStringList asyncKeys;
  const VxSNMPError last = AsyncWalk(req, asyncKeys);
  EXPECT_EQ(last.Code, 0);
  EXPECT_TRUE(last.Finished);
  EXPECT_EQ(asyncKeys, keys);
  EXPECT_EQ(Agent->RequestCount(), 4u);
}

TEST_F(Walk, ColumnOneNeverRunsIntoColumnTen) {
  Mib m;
  FakeOid c1 = oidOf("1.3.6.1.4.1.32473.7.1.1"), c10 = oidOf("1.3.6.1.4.1.32473.7.1.10");
  c1.push_back(1);
  c10.push_back(1);
  m[c1] = FakeValue::Integer(1);
  m[c10] = FakeValue::Integer(1000);
  Start(m);
  const VxSNMPVarDefStatic column[] = {{" ", "Index", integer, notaccess, nullptr},
                                      {"1.3.6.1.4.1.32473.7.1.1", "Only", integer, readonly, nullptr},
                                      {nullptr, nullptr, 0, 0, nullptr}};
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(column, MVT_UMV, 1);
  bool ok = true;
  int rows = 0;
  bool first = true;
  while (req.GetStep(first, ok)) {
    first = false;
    ++rows;
    EXPECT_EQ(req.Variables.Item(1).Value, "1");
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(rows, 1);
}

TEST_F(Walk, V1EchoAtTheEndOfTheViewIsTheEnd) {
  Start(threeRows(), 0);
  const VxSNMPVarDefStatic last[] = {{" ", "Index", integer, notaccess, nullptr},
                                     {"1.3.6.1.4.1.32473.6.1", "Tail", integer, readonly, nullptr},
                                     {nullptr, nullptr, 0, 0, nullptr}};
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(last, MVT_UMV, 1);
  QStringList keys;
  const VxSNMPError r = AsyncWalk(req, keys);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(keys, QStringList({"0"}));
  bool ok = true;
  bool first = true;
  int rows = 0;
  while (req.GetStep(first, ok)) {
    first = false;
    ++rows;
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(rows, 1);
}

TEST_F(Walk, MisbehavingAgentsEndTheWalkWithAnError) {
  struct Case {
    const char *name;
    FakeAgent::Handler handler;
    int32_t code;
    const char *message;
  };
  const FakeOid col = oidOf("1.3.6.1.4.1.32473.5.1");
  const char *invalidPdu = "(SNMPClass) Invalid Pdu!";
  const Case cases[] = {
      {"backwards",
       [col](const FakeRequest &r) {
         FakeReply rep;
         FakeOid o = col;
         o.push_back(r.oids[0].size() > col.size() ? 1 : 5);  // 5 first, then always back to 1
         for (size_t n = 0; n < r.oids.size(); ++n) rep.varbinds.push_back({o, FakeValue::Integer(1)});
         return rep;
       },
       -411, invalidPdu},
      {"empty", [](const FakeRequest &) { return FakeReply{}; }, -411, invalidPdu},
      // Row 1, then an error answer, which echoes what was asked: that is the error, not an
      // identifier answered twice.
      {"genErr", [col](const FakeRequest &r) {
         FakeReply rep;
         const bool first = r.oids[0].size() == col.size();
         rep.errorStatus = first ? 0 : 5;
         rep.errorIndex = first ? 0 : 1;
         for (const FakeOid &o : r.oids) {
           FakeOid row = o;
           row.push_back(1);
           const FakeValue value = o.back() == 1 ? FakeValue::Integer(1) : FakeValue::OctetString("x");
           rep.varbinds.push_back(first ? FakeVarBind{row, value} : FakeVarBind{o, FakeValue::Null()});
         }
         return rep;
       }, -105, "(SNMP) Cannot perform operation, General Error!"},
      // Row 5, then row 5 again for ever: the table cannot be read to its end, which is no success.
      {"repeats",
       [col](const FakeRequest &r) {
         FakeReply rep;
         FakeOid o = col;
         o.push_back(5);
         for (size_t n = 0; n < r.oids.size(); ++n) rep.varbinds.push_back({o, FakeValue::Integer(1)});
         return rep;
       },
       -531,
       "(VxSNMP++) The device's table could not be read to its end: the device answered the same identifier again!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Agent = std::make_unique<FakeAgent>(c.handler);
    ASSERT_TRUE(Agent->Start());
    SessionDevice = {"127.0.0.1", Agent->Port()};
    SessionSecurity.Version = 1;
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kTwoColumns, MVT_UMV, 1);
    req.Timeout = 100;
    QStringList keys;
    const VxSNMPError r = AsyncWalk(req, keys);
    EXPECT_EQ(r.Code, c.code);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_TRUE(r.Finished);
    EXPECT_LE(keys.size(), 1);
    EXPECT_EQ(req.Outstanding, 0);

    std::vector<int32_t> reported;
    req.ErrorHandler = [&](const VxSNMPError &e) { reported.push_back(e.Code); };
    bool ok = true;
    int steps = 0;
    bool first = true;
    while (req.GetStep(first, ok) && ok && steps < 50) {
      first = false;
      ++steps;
    }
    EXPECT_FALSE(ok);
    EXPECT_LT(steps, 3);
    EXPECT_EQ(reported, std::vector<int32_t>({c.code}));
  }
}

TEST_F(Walk, InstancesTooShortForTheKeys) {
  // Rows whose instance holds one sub-identifier, read with two keys; and an octet-string key
  // whose length runs past the instance.
  const VxSNMPVarDefStatic twoKeys[] = {{" ", "K1", integer, notaccess, nullptr},
                                        {" ", "K2", integer, notaccess, nullptr},
                                        {"1.3.6.1.4.1.32473.5.1", "A", integer, readonly, nullptr},
                                        {nullptr, nullptr, 0, 0, nullptr}};
  const VxSNMPVarDefStatic longKey[] = {{" ", "K", octetstr, notaccess, nullptr},
                                        {"1.3.6.1.4.1.32473.5.1", "A", integer, readonly, nullptr},
                                        {nullptr, nullptr, 0, 0, nullptr}};
  for (const VxSNMPVarDefStatic *table : {twoKeys, longKey}) {
    Start(threeRows());
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(table, MVT_UMV, table == twoKeys ? 2 : 1);
    QStringList keys;
    const VxSNMPError r = AsyncWalk(req, keys);  // must not throw through the event loop
    EXPECT_EQ(r.Code, -514);
    EXPECT_EQ(r.Message, "(VxSNMP++) Bad key count of SNMP variable list!");
    EXPECT_TRUE(r.Finished);
    EXPECT_EQ(req.Outstanding, 0);
    bool ok = true;
    int32_t raised = 0;
    try {
      req.GetStep(true, ok);
    } catch (const VxException &e) {
      raised = e.HelpContext;
    }
    EXPECT_EQ(raised, -514);
  }
}

// An answer whose type does not fit the definition's syntax is no value of it: the exchange fails,
// naming the object and what came, and nothing of the answer is stored. The families that carry the
// object's value fit: the unsigned types for a number while the value lies in its range, four octets
// for an address. Values that carry none fit, and NULL takes the received-value rule's text.
TEST_F(Walk, ValuesOfTheWrongTypeAreRefusedAndNothingIsStored) {
  struct Case {
    const char *name;
    int32_t syntax;
    FakeValue sent;
    const char *type;   // null: the value fits
    const char *value;  // what a value that fits reads
  };
  FakeValue unsigned32;  // UInteger32 7, the older tag of Unsigned32
  unsigned32.type = 0x47;
  unsigned32.bytes = std::string("\x07", 1);
  const Case cases[] = {
      {"a text for a number", integer, FakeValue::OctetString("85"), "OCTET STRING", nullptr},
      {"a number for a text", displaystr, FakeValue::Integer(85), "INTEGER", nullptr},
      {"an identifier for a number", integer, FakeValue::ObjectId({1, 3, 6}), "OBJECT IDENTIFIER", nullptr},
      {"five octets for an address", ipaddress, FakeValue::OctetString(std::string("\x0a\0\0\x01\x02", 5)),
       "OCTET STRING", nullptr},
      {"a gauge for a counter", counter, FakeValue::Gauge32(5), "Gauge32", nullptr},
      {"a counter beyond a signed number's range", integer, FakeValue::Counter32(3000000000u), nullptr, "3000000000"},
      {"a number", integer, FakeValue::Integer(85), nullptr, "85"},
      {"a counter for a number", integer, FakeValue::Counter32(2147483647u), nullptr, "2147483647"},
      {"a gauge for a number", integer, FakeValue::Gauge32(96), nullptr, "96"},
      {"an unsigned for a number", integer, unsigned32, nullptr, "7"},
      {"four octets for an address", ipaddress, FakeValue::OctetString(std::string("\x0a\0\0\x01", 4)), nullptr,
       "10.0.0.1"},
      {"NULL for a number", integer, FakeValue::Null(), nullptr, "(NULL)"},
      {"NULL for a text", displaystr, FakeValue::Null(), nullptr, ""},
      {"a MAC address", macaddress, FakeValue::OctetString(std::string("\0\x11\x22\x33\x44\x55", 6)), nullptr,
       "001122334455"},
      {"a gauge", guage, FakeValue::Gauge32(7), nullptr, "7"},
      {"no such object", integer, FakeValue::NoSuchObject(), nullptr, "(NULL)"},
  };
  const FakeOid scalar = oidOf("1.3.6.1.4.1.32473.9.1.0");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Mib m;
    m[scalar] = c.sent;
    Start(m, 1);
    const VxSNMPVarDefStatic table[] = {{"1.3.6.1.4.1.32473.9.1", "stLED", c.syntax, readonly, nullptr},
                                        {nullptr, nullptr, 0, 0, nullptr}};
    const QString refused =
        c.type ? QStringLiteral("(VxSNMP++) The device answered stLED with a value of the wrong type (%1)!").arg(c.type)
               : QString();
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(table, SVT_SV, 0);
    req.Variables.Item(0).Value = "before";
    std::vector<VxSNMPError> reported;
    req.ErrorHandler = [&](const VxSNMPError &e) { reported.push_back(e); };
    bool ok = true;
    req.GetStep(true, ok);
    EXPECT_EQ(ok, c.type == nullptr);
    if (c.type) {
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0].Code, -532);
      EXPECT_EQ(reported[0].Message, refused);
      EXPECT_EQ(req.Variables.Item(0).Value, "before");
    } else {
      EXPECT_TRUE(reported.empty());
      EXPECT_EQ(req.Variables.Item(0).Value, c.value);
    }

    req.Variables.Item(0).Value = "before";
    QStringList none;
    const VxSNMPError r = AsyncWalk(req, none);
    EXPECT_EQ(r.Code, c.type ? -532 : 0);
    if (c.type) {
      EXPECT_EQ(r.Message, refused);
    }
    EXPECT_EQ(req.Variables.Item(0).Value == "before", c.type != nullptr);
  }

  // A walk column: the rows before the wrong value stay read, the walk ends there.
  Mib m = threeRows();
  m[oidOf("1.3.6.1.4.1.32473.5.1.7")] = FakeValue::OctetString("seventy");
  for (uint8_t version : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(version == 0 ? "v1" : "v2c");
    Start(m, version);
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kTwoColumns, MVT_UMV, 1);
    QStringList keys;
    const VxSNMPError r = AsyncWalk(req, keys);
    EXPECT_EQ(r.Code, -532);
    EXPECT_EQ(r.Message, "(VxSNMP++) The device answered A with a value of the wrong type (OCTET STRING)!");
    EXPECT_EQ(keys, QStringList({"3"}));
    EXPECT_EQ(req.Variables.Item(1).Value, "30");
  }
}

// A table that never ends: every get-next (and every repetition of a GETBULK) inside a column
// answers that column's next row.
static FakeReply endlessTable(const FakeRequest &r) {
  const FakeOid entry = oidOf("1.3.6.1.4.1.32473.5");
  const auto next = [&](const FakeOid &asked, uint32_t ahead) {
    FakeOid o(asked.begin(), asked.begin() + long(entry.size()) + 1);
    const uint32_t row = asked.size() > o.size() ? asked[o.size()] : 0;
    o.push_back(row + ahead);
    return FakeVarBind{o,
                       o[entry.size()] == 1 ? FakeValue::Integer(int32_t(row + ahead)) : FakeValue::OctetString("x")};
  };
  FakeReply rep;
  const int32_t repetitions = r.pduType == FakeRequest::kGetBulk ? std::max(1, r.errorIndex) : 1;
  for (int32_t k = 1; k <= repetitions; ++k)
    for (const FakeOid &asked : r.oids) rep.varbinds.push_back(next(asked, uint32_t(k)));
  return rep;
}

// Its walk ends at the request's bounds, rows or time, each with its reason; the rows read up to
// there are the device's rows, and nothing stays outstanding.
TEST_F(Walk, ATableThatNeverEndsStopsAtTheBounds) {
  struct Case {
    const char *name;
    uint8_t version;
    int32_t maxRows;
    int32_t timeLimit;  // hundredths of a second
    int32_t code;
    const char *message;
  };
  const Case cases[] = {
      {"v1, rows", 0, 40, 30000, -529, "(VxSNMP++) The device's table did not end after 40 rows!"},
      {"v2c, rows", 1, 40, 30000, -529, "(VxSNMP++) The device's table did not end after 40 rows!"},
      {"v1, time", 0, 1 << 30, 30, -530, "(VxSNMP++) The device's table did not end within 0.3 seconds!"},
      {"v2c, time", 1, 1 << 30, 30, -530, "(VxSNMP++) The device's table did not end within 0.3 seconds!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Agent = std::make_unique<FakeAgent>(endlessTable);
    ASSERT_TRUE(Agent->Start());
    SessionDevice = {"127.0.0.1", Agent->Port()};
    SessionSecurity.Version = c.version;
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kTwoColumns, MVT_UMV, 1);
    req.MaxWalkRows = c.maxRows;
    req.WalkTimeLimit = c.timeLimit;

    QStringList keys;
    const VxSNMPError r = AsyncWalk(req, keys);
    EXPECT_EQ(r.Code, c.code);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_TRUE(r.Finished);
    EXPECT_EQ(req.Outstanding, 0);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), "1");
    EXPECT_EQ(keys.last(), QString::number(keys.size())) << "every row read is a row of the device";
    if (c.code == -529) {
      EXPECT_EQ(keys.size(), c.maxRows);
    }

    std::vector<VxSNMPError> reported;
    req.ErrorHandler = [&](const VxSNMPError &e) { reported.push_back(e); };
    bool ok = true;
    int rows = 0;
    for (bool first = true; req.GetStep(first, ok); first = false) ++rows;
    EXPECT_FALSE(ok);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Code, c.code);
    EXPECT_EQ(reported[0].Message, c.message);
    if (c.code == -529) {
      EXPECT_EQ(rows, c.maxRows);
    }
  }
}

// A step handed to the library and then cancelled reaches nobody, and the request is free at once.
TEST_F(Walk, ACancelledStepReachesNobody) {
  const Mib mib = threeRows();
  Agent = std::make_unique<FakeAgent>([mib](const FakeRequest &r) {
    QThread::msleep(300);  // a slow device: the step is still out when it is cancelled
    return ServeFakeMib(mib, r);
  });
  ASSERT_TRUE(Agent->Start());
  SessionDevice = {"127.0.0.1", Agent->Port()};
  SessionSecurity.Version = 1;
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kTwoColumns, MVT_UMV, 1);
  int completions = 0;
  req.StartGet([](void *owner, const VxSNMPError &, VxSNMPVarList &) { ++*static_cast<int *>(owner); }, &completions,
               true);
  EXPECT_EQ(req.Outstanding, 1);
  req.Cancel();
  EXPECT_EQ(req.Outstanding, 0);

  // The agent answers in order: once the next walk has ended, the dropped answer has come too.
  QStringList keys;
  EXPECT_EQ(AsyncWalk(req, keys).Code, 0) << "the request walks again after the cancel";
  EXPECT_EQ(keys, QStringList({"3", "7", "12"}));
  EXPECT_EQ(completions, 0);
}
