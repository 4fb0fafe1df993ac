// Walks against a scripted agent: row and key decoding, column ends by sub-identifier, and agents
// that misbehave (identifiers going backwards, empty answers, instances too short for the keys).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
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
  };
  const FakeOid col = oidOf("1.3.6.1.4.1.32473.5.1");
  const Case cases[] = {
      {"backwards", [col](const FakeRequest &r) {
         FakeReply rep;
         FakeOid o = col;
         o.push_back(r.oids[0].size() > col.size() ? 1 : 5);  // 5 first, then always back to 1
         for (size_t n = 0; n < r.oids.size(); ++n) rep.varbinds.push_back({o, FakeValue::Integer(1)});
         return rep;
       }},
      {"empty", [](const FakeRequest &) { return FakeReply{}; }},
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
    EXPECT_EQ(r.Code, -411);
    EXPECT_EQ(r.Message, "(SNMPClass) Invalid Pdu!");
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
    EXPECT_EQ(reported, std::vector<int32_t>({-411}));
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

TEST_F(Walk, ValuesOfAnotherTypeShowWhatTheDeviceSent) {
  Mib m;
  m[oidOf("1.3.6.1.4.1.32473.9.1.0")] = FakeValue::OctetString("abc");
  m[oidOf("1.3.6.1.4.1.32473.9.2.0")] = FakeValue::Integer(7);
  Start(m);
  const VxSNMPVarDefStatic scalars[] = {{"1.3.6.1.4.1.32473.9.1", "n", integer, readonly, nullptr},
                                        {"1.3.6.1.4.1.32473.9.2", "s", displaystr, readonly, nullptr},
                                        {"1.3.6.1.4.1.32473.9.3", "missing", integer, readonly, nullptr},
                                        {nullptr, nullptr, 0, 0, nullptr}};
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(scalars, SVT_SV, 0);
  bool ok = true;
  req.GetStep(true, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(req.Variables.Item(0).Value, "616263");
  EXPECT_EQ(req.Variables.Item(1).Value, "7");
  EXPECT_EQ(req.Variables.Item(2).Value, "(NULL)");
}
