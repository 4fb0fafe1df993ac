// Table walks by GETBULK: the same rows and results as the get-next walk from real agents (snmpd and
// zav-sim, SNMPv2c and v3), agents that find answers too big or refuse GETBULK, and where GETBULK
// is never sent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <optional>

#include "FakeAgent.h"
#include "SnmpdFixture.h"
#include "StationTables.h"
#include "VxBulkWalk.h"
#include "VxSNMPRequest.h"
#include "VxSnmpTransport.h"
#include "ZavSimFixture.h"

namespace {

// What a walk showed: one text per row (every definition's value) and how it ended.
struct Walked {
  QStringList Rows;
  std::vector<int32_t> Reported;  // blocking: codes reported while walking
  int32_t Code = 0;               // asynchronous: the final result
  QString Message;
  bool operator==(const Walked &) const = default;
};

QString rowText(const VxSNMPVarList &vars) {
  QStringList cells;
  for (int i = 0; i < vars.Count(); ++i) cells << vars.Item(i).Value;
  return cells.join('|');
}

Walked blockingWalk(VxSNMPRequest &req) {
  Walked w;
  req.ErrorHandler = [&](const VxSNMPError &e) { w.Reported.push_back(e.Code); };
  bool ok = true;
  for (bool first = true; req.GetStep(first, ok); first = false) w.Rows << rowText(req.Variables);
  req.ErrorHandler = nullptr;
  return w;
}

Walked asyncWalk(VxSNMPRequest &req) {
  struct State {
    VxSNMPRequest *Req;
    Walked W;
    bool Done = false;
    static void Step(void *owner, const VxSNMPError &r, VxSNMPVarList &vars) {
      auto *s = static_cast<State *>(owner);
      if (r.Code == 0 && !r.Finished) {
        s->W.Rows << rowText(vars);
        s->Req->StartGet(&State::Step, s, false);
        return;
      }
      s->W.Code = r.Code;
      s->W.Message = r.Message;
      s->Done = true;
    }
  } st{&req, {}, false};
  req.StartGet(&State::Step, &st, true);
  QElapsedTimer t;
  t.start();
  while (!st.Done && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(st.Done);
  return st.W;
}

// A blocking walk and an asynchronous one of `table`, by get-next or by GETBULK (or as the
// session's default has it).
// `checkTypes` false: a subtree of every kind of object, read as one column.
std::pair<Walked, Walked> walkBoth(const VxSNMPVarDefStatic *table, int32_t keys, std::optional<bool> bulk,
                                   bool checkTypes = true) {
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(table, MVT_UMV, keys);
  req.CheckTypes = checkTypes;
  if (bulk) req.UseGetBulk = *bulk;
  Walked blocking = blockingWalk(req);
  return {blocking, asyncWalk(req)};
}

void useV3(const QString &user, const QString &authPass, const QString &privPass) {
  SessionSecurity = VxSNMPSecurity{};
  SessionSecurity.Version = 3;
  SessionSecurity.SecurityModel = 3;
  SessionSecurity.SecurityLevel = 3;
  SessionSecurity.SecurityName = user;
  SessionSecurity.AuthProtocol = 3;  // SHA
  SessionSecurity.PrivProtocol = 3;  // AES-128
  SessionSecurity.AuthPassword = authPass;
  SessionSecurity.PrivPassword = privPass;
}

void useV2c(const QString &community = "salven") {
  SessionSecurity = VxSNMPSecurity{};
  SessionSecurity.Version = 1;
  SessionSecurity.ReadCommunity = community;
}

const VxSNMPVarDefStatic kIfColumns[] = {
    {" ", "ifIndex", integer, notaccess, nullptr},
    {"1.3.6.1.2.1.2.2.1.2", "ifDescr", displaystr, readonly, nullptr},
    {"1.3.6.1.2.1.2.2.1.3", "ifType", integer, readonly, nullptr},
    {"1.3.6.1.2.1.2.2.1.4", "ifMtu", integer, readonly, nullptr},
    {"1.3.6.1.2.1.2.2.1.6", "ifPhysAddress", macaddress, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
const VxSNMPVarDefStatic kSysOrTable[] = {
    {" ", "sysORIndex", integer, notaccess, nullptr},
    {"1.3.6.1.2.1.1.9.1.2", "sysORID", objectid, readonly, nullptr},
    {"1.3.6.1.2.1.1.9.1.3", "sysORDescr", displaystr, readonly, nullptr},
    {"1.3.6.1.2.1.1.9.1.4", "sysORUpTime", timeticks, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
// A whole subtree as one column: every view-based access control object of the agent.
const VxSNMPVarDefStatic kVacmSubtree[] = {
    {"1.3.6.1.6.3.16", "vacm", octetstr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
const VxSNMPVarDefStatic kMultiSsid[] = {
    {" ", "Radio", integer, notaccess, nullptr},
    {" ", "adMSSIDIndex", integer, notaccess, nullptr},
    {ZAV_ROOT_R ".3.4.3.1.2", "adMSSIDIdvState", integer, readwrite, nullptr},
    {ZAV_ROOT_R ".3.4.3.1.3", "adMSSIDSSID", displaystr, readwrite, nullptr},
    {ZAV_ROOT_R ".3.4.3.1.4", "adMSSIDAuth", integer, readwrite, nullptr},
    {ZAV_ROOT_R ".3.4.3.1.5", "adMSSIDEncryption", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
// Columns of two tables of different lengths in one list: columns end at different rows.
const VxSNMPVarDefStatic kClientsAndWds[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.2", "stClientMAC", macaddress, readonly, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.3", "MAC", macaddress, readonly, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.5", "stClientRSSI", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

constexpr int kClients = 300;

// A one-column table of 40 rows for scripted agents, and something after it.
const VxSNMPVarDefStatic kFortyRows[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {"1.3.6.1.4.1.32473.5.1", "A", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
FakeMib fortyRows() {
  FakeMib mib;
  for (uint32_t row = 1; row <= 40; ++row)
    mib[{1, 3, 6, 1, 4, 1, 32473, 5, 1, row}] = FakeValue::Integer(int32_t(row * 3));
  mib[{1, 3, 6, 1, 4, 1, 32473, 6, 1, 0}] = FakeValue::Integer(99);
  return mib;
}

// The agent's answer to a request it will not serve: the error status and the request's bindings.
FakeReply refuse(const FakeRequest &r, int32_t status) {
  FakeReply reply;
  reply.errorStatus = status;
  reply.errorIndex = 1;
  for (const FakeOid &o : r.oids) reply.varbinds.push_back({o, FakeValue::Null()});
  return reply;
}

std::vector<FakeRequest> requestsOf(const FakeAgent &agent, uint8_t type) {
  std::vector<FakeRequest> out;
  for (const FakeRequest &r : agent.Requests())
    if (r.pduType == type) out.push_back(r);
  return out;
}

class BulkWalk : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static QTemporaryDir dir;
    InitSnmpLibrary(dir.path());
  }
  static void TearDownTestSuite() { VxSnmpTransport::CloseAll(); }
  void SetUp() override { VxBulkWalk::ForgetAgents(); }
};

}  // namespace

TEST_F(BulkWalk, RowsAndResultsAreThoseOfTheGetNextWalk) {
  SnmpdFixture snmpd;
  QString error;
  ASSERT_TRUE(snmpd.Start(&error)) << error.toStdString();
  ZavSimFixture sim({"--clients", QString::number(kClients), "--user", "ana:SHA:anapass123:AES:anapriv123"});
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  struct Case {
    const char *Name;
    bool Sim;
    bool V3;
    const VxSNMPVarDefStatic *Table;
    int32_t Keys;
    int MinRows;
  };
  const Case cases[] = {
      {"snmpd ifTable v2c", false, false, kIfColumns, 1, 1},
      {"snmpd ifTable v3", false, true, kIfColumns, 1, 1},
      {"snmpd sysORTable v2c", false, false, kSysOrTable, 1, 5},
      {"snmpd vacm subtree v3", false, true, kVacmSubtree, 0, 20},
      {"zav-sim clients v2c", true, false, kClientStations, 1, kClients},
      {"zav-sim clients v3", true, true, kClientStations, 1, kClients},
      {"zav-sim multi-SSID v2c", true, false, kMultiSsid, 2, 16},
      {"zav-sim WDS stations v3", true, true, kWdsStations, 1, 2},
      {"zav-sim clients and WDS columns v2c", true, false, kClientsAndWds, 1, kClients},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    SessionDevice =
        c.Sim ? VxSNMPDevice{"127.0.0.1", uint16_t(sim.Port())} : VxSNMPDevice{snmpd.Address(), snmpd.Port()};
    if (!c.V3)
      useV2c();
    else if (c.Sim)
      useV3("ana", "anapass123", "anapriv123");
    else
      useV3(SnmpdFixture::kUserShaAes, SnmpdFixture::kAuthPass, SnmpdFixture::kPrivPass);
    sim.ClearTrace();
    const auto [nextBlocking, nextAsync] = walkBoth(c.Table, c.Keys, false, c.Table != kVacmSubtree);
    const qsizetype nextExchanges = sim.Trace().size();
    sim.ClearTrace();
    const auto [bulkBlocking, bulkAsync] = walkBoth(c.Table, c.Keys, true, c.Table != kVacmSubtree);
    EXPECT_GE(nextBlocking.Rows.size(), c.MinRows);
    EXPECT_TRUE(nextBlocking.Reported.empty());
    EXPECT_EQ(nextAsync.Code, 0) << nextAsync.Message.toStdString();
    EXPECT_EQ(bulkBlocking, nextBlocking);
    EXPECT_EQ(bulkAsync, nextAsync);
    if (c.Sim) {
      // Six columns of a few hundred rows: several rows per datagram.
      EXPECT_EQ(sim.TraceOf("GETNEXT").size(), 0);
      EXPECT_LE(sim.Trace().size() * (c.MinRows >= kClients ? 5 : 2), nextExchanges)
          << "GETBULK exchanges " << sim.Trace().size();
    }
  }
}

TEST_F(BulkWalk, FailuresEndTheWalkAsTheyEndTheGetNextWalk) {
  const FakeAgent::Handler silent;
  FakeAgent agent(silent);
  ASSERT_TRUE(agent.Start());
  SessionDevice = {"127.0.0.1", agent.Port()};
  useV2c();
  DefaultTimeout = 20;
  const auto [nextBlocking, nextAsync] = walkBoth(kClientStations, 1, false);
  const auto [bulkBlocking, bulkAsync] = walkBoth(kClientStations, 1, true);
  DefaultTimeout = 100;
  EXPECT_EQ(nextAsync.Code, -405);
  EXPECT_EQ(bulkBlocking, nextBlocking);
  EXPECT_EQ(bulkAsync, nextAsync);
}

TEST_F(BulkWalk, AnswersTooBigShrinkTheRepetitionsAndTheWalkCompletes) {
  constexpr int32_t kFits = 6;  // repetitions the agent can answer
  struct Case {
    const char *Name;
    bool CutsShort;  // net-snmp's way: an answer cut to what fits, instead of tooBig
  };
  for (const Case c : {Case{"tooBig", false}, Case{"cut short", true}}) {
    SCOPED_TRACE(c.Name);
    const FakeMib mib = fortyRows();
    FakeAgent agent([&mib, c](const FakeRequest &r) {
      if (r.pduType != FakeRequest::kGetBulk || r.errorIndex <= kFits) return ServeFakeMib(mib, r);
      if (!c.CutsShort) return refuse(r, 1);
      FakeRequest fitting = r;
      fitting.errorIndex = kFits;
      return ServeFakeMib(mib, fitting);
    });
    ASSERT_TRUE(agent.Start());
    SessionDevice = {"127.0.0.1", agent.Port()};
    useV2c();
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kFortyRows, MVT_UMV, 1);
    const Walked blocking = blockingWalk(req);
    const size_t firstWalk = agent.RequestCount();
    const Walked async = asyncWalk(req);
    ASSERT_EQ(blocking.Rows.size(), 40);
    EXPECT_EQ(blocking.Rows.front(), "1|3");
    EXPECT_EQ(blocking.Rows.back(), "40|120");
    EXPECT_TRUE(blocking.Reported.empty());
    EXPECT_EQ(async.Rows, blocking.Rows);
    EXPECT_EQ(async.Code, 0);

    const std::vector<FakeRequest> bulks = requestsOf(agent, FakeRequest::kGetBulk);
    EXPECT_TRUE(requestsOf(agent, FakeRequest::kGetNext).empty());
    ASSERT_GE(bulks.size(), 2u);
    EXPECT_GT(bulks[0].errorIndex, kFits) << "a whole datagram's worth is asked first";
    EXPECT_LT(bulks[1].errorIndex, bulks[0].errorIndex);
    // Every too-big ask is followed by one of at most half as many repetitions.
    for (size_t n = 0; n + 1 < bulks.size(); ++n) {
      if (!c.CutsShort && bulks[n].errorIndex > kFits) {
        EXPECT_LE(bulks[n + 1].errorIndex, bulks[n].errorIndex / 2);
      }
    }
    // Once learned, the limit holds: the second walk takes the fewest exchanges that can carry
    // 40 rows and the end of the table, and asks nothing too big.
    EXPECT_EQ(bulks.size() - firstWalk, size_t((40 + 1 + kFits - 1) / kFits));
    for (size_t n = firstWalk; n < bulks.size() && !c.CutsShort; ++n) EXPECT_LE(bulks[n].errorIndex, kFits);
  }
}

TEST_F(BulkWalk, AnAgentThatRefusesGetBulkIsWalkedByGetNext) {
  struct Case {
    const char *Name;
    std::function<FakeReply(const FakeMib &, const FakeRequest &)> Bulk;  // its answer to GETBULK
    bool GetNextFails;
  };
  const Case cases[] = {
      {"genErr", [](const FakeMib &, const FakeRequest &r) { return refuse(r, 5); }, false},
      {"noSuchName", [](const FakeMib &, const FakeRequest &r) { return refuse(r, 2); }, false},
      {"no bindings", [](const FakeMib &, const FakeRequest &) { return FakeReply{}; }, false},
      {"identifiers that do not move",
       [](const FakeMib &, const FakeRequest &r) {
         FakeReply reply;
         for (const FakeOid &o : r.oids) reply.varbinds.push_back({o, FakeValue::Integer(0)});
         return reply;
       },
       false},
      {"genErr to get-next too", [](const FakeMib &, const FakeRequest &r) { return refuse(r, 5); }, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    const FakeMib mib = fortyRows();
    FakeAgent agent([&mib, &c](const FakeRequest &r) {
      if (r.pduType == FakeRequest::kGetBulk) return c.Bulk(mib, r);
      if (c.GetNextFails) return refuse(r, 5);
      return ServeFakeMib(mib, r);
    });
    ASSERT_TRUE(agent.Start());
    SessionDevice = {"127.0.0.1", agent.Port()};
    useV2c();
    const auto [nextBlocking, nextAsync] = walkBoth(kFortyRows, 1, false);
    agent.ClearRequests();
    const auto [bulkBlocking, bulkAsync] = walkBoth(kFortyRows, 1, true);
    EXPECT_EQ(bulkBlocking, nextBlocking);
    EXPECT_EQ(bulkAsync, nextAsync);
    EXPECT_EQ(nextBlocking.Rows.size(), c.GetNextFails ? 0 : 40);
    // The walk that met the refusal asked GETBULK once; the session remembers an agent that
    // walks by get-next, not one that fails either way.
    EXPECT_EQ(requestsOf(agent, FakeRequest::kGetBulk).size(), c.GetNextFails ? 2u : 1u);
    EXPECT_EQ(agent.Requests().front().pduType, FakeRequest::kGetBulk);
  }
}

TEST_F(BulkWalk, GetBulkIsNeverSentOverV1NorWhenSwitchedOff) {
  ZavSimFixture sim({"--user", "ana:SHA:anapass123:AES:anapriv123"});
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  SessionDevice = {"127.0.0.1", uint16_t(sim.Port())};
  struct Case {
    const char *Name;
    uint8_t Version;
    bool SwitchedOn;
    bool Bulk;
  };
  const Case cases[] = {
      {"SNMPv1", 0, true, false},
      {"SNMPv2c switched off", 1, false, false},
      {"SNMPv3 switched off", 3, false, false},
      {"SNMPv2c", 1, true, true},
      {"SNMPv3", 3, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Version == 3)
      useV3("ana", "anapass123", "anapriv123");
    else
      useV2c();
    SessionSecurity.Version = c.Version;
    DefaultUseGetBulk = c.SwitchedOn;  // what the device's .cfg file sets; requests take it when made
    sim.ClearTrace();
    const auto [blocking, async] = walkBoth(kClientStations, 1, std::nullopt);
    DefaultUseGetBulk = true;
    EXPECT_EQ(blocking.Rows.size(), 3);
    EXPECT_EQ(async.Rows, blocking.Rows);
    EXPECT_EQ(sim.TraceOf("GETBULK").isEmpty(), !c.Bulk) << sim.Trace().join('\n').toStdString();
    EXPECT_EQ(sim.TraceOf("GETNEXT").isEmpty(), c.Bulk);
  }
}

// Rows served from a GETBULK answer come through the pump like answers from the network: a
// completion that shows a modal box (a nested loop) holds them until it returns.
TEST_F(BulkWalk, ServedRowsWaitWhileACompletionRunsANestedLoop) {
  ZavSimFixture sim({"--clients", "40"});
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  SessionDevice = {"127.0.0.1", uint16_t(sim.Port())};
  useV2c();
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kClientStations, MVT_UMV, 1);
  struct State {
    VxSNMPRequest *Req;
    int Rows = 0;
    int RowsAfterBox = -1;
    bool Done = false;
    static void Step(void *owner, const VxSNMPError &r, VxSNMPVarList &) {
      auto *s = static_cast<State *>(owner);
      if (r.Code != 0 || r.Finished) {
        s->Done = true;
        return;
      }
      ++s->Rows;
      s->Req->StartGet(&State::Step, s, false);
      if (s->Rows == 1) {
        QEventLoop box;  // what a message box runs
        QTimer::singleShot(200, &box, &QEventLoop::quit);
        box.exec();
        s->RowsAfterBox = s->Rows;
      }
    }
  } st{&req};
  req.StartGet(&State::Step, &st, true);
  QElapsedTimer t;
  t.start();
  while (!st.Done && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(st.RowsAfterBox, 1);
  EXPECT_EQ(st.Rows, 40);
  EXPECT_LT(sim.TraceOf("GETBULK").size(), 10);
}
