// The request engine against a real net-snmp agent: every list type, sets, walks, all SNMPv3
// security levels, the failures a real agent produces, time-outs, async completion and destruction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include "SnmpdFixture.h"
#include "VxMessages.h"
#include "VxSNMPRequest.h"
#include "VxSnmpTransport.h"

namespace {

// Shared agent for every test in the suite. It is created in SetUpTestSuite and deleted in
// TearDownTestSuite. Tests that need another engine or extra configuration start their own
// SnmpdFixture instead.
SnmpdFixture *Agent = nullptr;
// Directory handed to InitSnmpLibrary before any agent starts. It is deleted last, after every
// transport has been closed.
QTemporaryDir *BootDir = nullptr;

// Four definitions ended by an all-null row. The fourth has access invalid, and
// ScalarGetCarriesOnlyRequestedDefinitions shows such an entry is neither fetched nor overwritten.
const VxSNMPVarDefStatic kSystem[] = {
    {"1.3.6.1.2.1.1.1", "sysDescr", displaystr, readonly, nullptr},
    {"1.3.6.1.2.1.1.2", "sysObjectID", objectid, readonly, nullptr},
    {"1.3.6.1.2.1.1.3", "sysUpTime", timeticks, readonly, nullptr},
    {"1.3.6.1.2.1.1.4", "sysContact", displaystr, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
// A single read-write scalar, used both for sets and as the smallest possible get.
const VxSNMPVarDefStatic kLocation[] = {
    {"1.3.6.1.2.1.1.6", "sysLocation", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
// sysDescr declared read-write so that the library actually sends the set; the agent then refuses
// it because the object is read-only.
const VxSNMPVarDefStatic kDescrWrite[] = {
    {"1.3.6.1.2.1.1.1", "sysDescr", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
// The first row, named Index with access notaccess, becomes Item(0). In the walks Item(0) holds
// each row's key, which for this table equals the ifIndex column in Item(1).
const VxSNMPVarDefStatic kIfTable[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {"1.3.6.1.2.1.2.2.1.1", "ifIndex", integer, readonly, nullptr},
    {"1.3.6.1.2.1.2.2.1.2", "ifDescr", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

class RequestSnmpd : public ::testing::Test {
protected:
  // Initialises the library before the agent starts. An ASSERT here aborts the whole suite if the
  // agent cannot be started.
  static void SetUpTestSuite() {
    BootDir = new QTemporaryDir;
    InitSnmpLibrary(BootDir->path());
    Agent = new SnmpdFixture;
    QString error;
    ASSERT_TRUE(Agent->Start(&error)) << error.toStdString();
  }
  // Order matters: the agent is stopped first, then all transports are closed, and only then is
  // the library's directory removed.
  static void TearDownTestSuite() {
    delete Agent;
    Agent = nullptr;
    VxSnmpTransport::CloseAll();
    delete BootDir;
  }
  // Resets the session globals before each test, so a test that changes the device, scope or
  // security cannot affect the next one. The default session is SNMPv2c against the shared agent.
  void SetUp() override {
    SessionDevice = {Agent->Address(), Agent->Port()};
    SessionScope = {};
    SessionSecurity = VxSNMPSecurity{};
    // Version numbering as the set test uses it: 0 is SNMPv1, 1 is SNMPv2c and 3 is SNMPv3.
    SessionSecurity.Version = 1;
    // The read community matches the one the snmpget helper uses. SetPersistsAndAgentRefusals
    // briefly swaps the write community to the read one so that the agent refuses the set.
    SessionSecurity.ReadCommunity = "salven";
    SessionSecurity.WriteCommunity = "tormund";
  }
  // Switches the session to SNMPv3 with numeric level, auth and priv codes. The default pass
  // phrases are the ones every successful row in the security tests relies on.
  static void UseV3(const QString &user, int level, int auth, int priv, const QString &authPass = "authpass123",
                    const QString &privPass = "privpass123") {
    SessionSecurity.Version = 3;
    SessionSecurity.SecurityModel = 3;
    SessionSecurity.SecurityName = user;
    SessionSecurity.SecurityLevel = level;
    SessionSecurity.AuthProtocol = auth;
    SessionSecurity.PrivProtocol = priv;
    SessionSecurity.AuthPassword = authPass;
    SessionSecurity.PrivPassword = privPass;
  }
};

// Collects asynchronous completions.
struct Sink {
  // Every completion, in the order it arrives. WaitFinished looks only at the last one.
  std::vector<VxSNMPError> Results;
  VxSNMPRequest *Walk = nullptr;  // when set, every delivered row starts the next step
  int Rows = 0;
  // Completion callback with the library's signature; owner is the Sink. In a walk, each
  // successful row that is not final is counted, and the next step is started with false, just as
  // the blocking loop calls GetStep(first = false).
  static void Done(void *owner, const VxSNMPError &r, VxSNMPVarList &) {
    auto *s = static_cast<Sink *>(owner);
    s->Results.push_back(r);
    if (s->Walk && r.Code == 0 && !r.Finished) {
      ++s->Rows;
      s->Walk->StartGet(&Sink::Done, s, false);
    }
  }
  // Pumps the event loop in 20 ms slices until the last result is final or carries a non-zero
  // code. A failure therefore ends the wait even if its Finished flag is not set. Returns false
  // after ms milliseconds.
  bool WaitFinished(int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (!Results.empty() && (Results.back().Finished || Results.back().Code != 0)) return true;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
  }
};

// Returns the HelpContext of a VxException thrown by f, or 0 if f returns normally. Other
// exception types propagate to the test.
int32_t raisedCode(const std::function<void()> &f) {
  try {
    f();
  } catch (const VxException &e) {
    return e.HelpContext;
  }
  return 0;
}

// The value as net-snmp's own snmpget prints it: numeric identifiers, strings without quotes.
QString snmpget(const QString &oid, const SnmpdFixture &agent) {
  QString v =
      agent.RunSnmpCommand({"snmpget", "-v2c", "-c", "salven", "-Oqvn", "-m", "", agent.Target(), oid}).trimmed();
  // Strips quotes only when they appear at both ends. The size check keeps a lone quote character
  // from being cut.
  if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2) v = v.mid(1, v.size() - 2);
  // net-snmp prints numeric OIDs with a leading dot; the library's form, e.g. 1.3.6.1.4.1.8072…,
  // has none.
  if (v.startsWith('.')) v.remove(0, 1);
  return v;
}
QString snmpget(const QString &oid) { return snmpget(oid, *Agent); }

}  // namespace

TEST_F(RequestSnmpd, ScalarGetCarriesOnlyRequestedDefinitions) {
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
  // Item 3 is sysContact, whose access is invalid, so the get must leave this marker in place.
  req.Variables.Item(3).Value = "untouched";
  bool ok = true;
  EXPECT_FALSE(req.GetStep(true, ok));
  ASSERT_TRUE(ok);
  EXPECT_EQ(req.Variables.Item(0).Value, snmpget("1.3.6.1.2.1.1.1.0"));
  EXPECT_EQ(req.Variables.Item(1).Value, snmpget("1.3.6.1.2.1.1.2.0"));
  EXPECT_TRUE(req.Variables.Item(2).Value.contains(QRegularExpression("^\\d+:\\d\\d:\\d\\d\\.\\d\\d$")))
      << req.Variables.Item(2).Value.toStdString();
  EXPECT_EQ(req.Variables.Item(3).Value, "untouched");
  EXPECT_EQ(req.Variables.Item(0).Instance, "1.3.6.1.2.1.1.1.0");
}

// MVT_SV with UseGetNext: the first step finds the .0 instance of each definition by get-next. The
// test then checks that a second step raises -510 instead of moving on.
TEST_F(RequestSnmpd, FixedInstancesWithGetNext) {
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kSystem, MVT_SV, 0);
  req.UseGetNext = true;
  bool ok = true;
  req.GetStep(true, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(req.Variables.Item(0).Instance, "1.3.6.1.2.1.1.1.0");
  EXPECT_FALSE(req.Variables.Item(0).Value.isEmpty());
  EXPECT_EQ(raisedCode([&] { req.GetStep(false, ok); }), -510);
}

TEST_F(RequestSnmpd, SetPersistsAndAgentRefusals) {
  // Runs the same checks over SNMPv1 (0) and SNMPv2c (1). The stored location embeds the version,
  // so the second pass proves that a new value was written.
  for (uint8_t version : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(version);
    SessionSecurity.Version = version;
    VxSNMPRequest set;
    set.Variables = VxSNMPVarList(kLocation, SVT_SV, 0);
    set.Variables.Item(0).Value = QStringLiteral("rack %1").arg(version);
    bool ok = true;
    set.SetValues(ok, false);
    ASSERT_TRUE(ok);
    EXPECT_EQ(snmpget("1.3.6.1.2.1.1.6.0"), QStringLiteral("rack %1").arg(version));

    // A read-only object: SNMPv1 answers noSuchName, SNMPv2c notWritable.
    VxSNMPRequest ro;
    ro.Variables = VxSNMPVarList(kDescrWrite, SVT_SV, 0);
    ro.Variables.Item(0).Value = "x";
    std::vector<VxSNMPError> reported;
    // The handler hears the agent's refusal exactly once. With a single variable in the list,
    // Number is 1.
    ro.ErrorHandler = [&](const VxSNMPError &e) { reported.push_back(e); };
    ok = true;
    ro.SetValues(ok, false);
    EXPECT_FALSE(ok);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Code, version == 0 ? -102 : -117);
    EXPECT_EQ(reported[0].Message, version == 0 ? "(SNMP) Variable does not exist!"
                                                : "(SNMP) Cannot create/set variable, Not Writable!");
    EXPECT_EQ(reported[0].Number, 1);

    // A set sent with the read community is refused by the agent.
    SessionSecurity.WriteCommunity = "salven";
    VxSNMPRequest wrongCommunity;
    wrongCommunity.Variables = VxSNMPVarList(kLocation, SVT_SV, 0);
    wrongCommunity.Variables.Item(0).Value = "nope";
    wrongCommunity.Timeout = 50;
    wrongCommunity.Retries = 0;
    ok = true;
    wrongCommunity.SetValues(ok, false);
    EXPECT_FALSE(ok);
    // The location still holds the value written at the start of this iteration, so the refused
    // set changed nothing.
    EXPECT_EQ(snmpget("1.3.6.1.2.1.1.6.0"), QStringLiteral("rack %1").arg(version));
    // Restored by hand because SetUp only runs before the next test, not before the next version
    // in this loop.
    SessionSecurity.WriteCommunity = "tormund";
  }
}

// A blocking walk: each GetStep that returns true delivers one row, and false ends the walk. The
// keys collected must equal snmpwalk's ifIndex column line by line.
TEST_F(RequestSnmpd, BlockingWalkMatchesSnmpwalk) {
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kIfTable, MVT_UMV, 1);
  bool ok = true;
  QStringList keys, descrs;
  bool first = true;
  while (req.GetStep(first, ok)) {
    first = false;
    keys << req.Variables.Item(0).Value;
    // Index and ifIndex must agree on every row.
    EXPECT_EQ(req.Variables.Item(1).Value, keys.back());
    descrs << req.Variables.Item(2).Value;
  }
  ASSERT_TRUE(ok);
  const QString walked = Agent->RunSnmpCommand({"snmpwalk", "-v2c", "-c", "salven", "-Oqv", "-m", "",
                                                QStringLiteral("%1:%2").arg(Agent->Address()).arg(Agent->Port()),
                                                "1.3.6.1.2.1.2.2.1.1"});
  EXPECT_EQ(keys, walked.split('\n', Qt::SkipEmptyParts));
  EXPECT_FALSE(keys.isEmpty());
  // Once the walk has ended, the column item holds the marker "(NOTDONE)" rather than the last
  // row's value.
  EXPECT_EQ(req.Variables.Item(1).Value, "(NOTDONE)");
}

// The asynchronous walk: Sink::Done starts each further step from the completion itself.
// Outstanding is 1 as soon as StartGet returns and falls back to 0 once the final completion has
// been delivered.
TEST_F(RequestSnmpd, AsyncWalkThroughTheEventLoop) {
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kIfTable, MVT_FMV, 1);
  Sink sink;
  sink.Walk = &req;
  req.StartGet(&Sink::Done, &sink, true);
  EXPECT_EQ(req.Outstanding, 1);
  ASSERT_TRUE(sink.WaitFinished());
  EXPECT_EQ(sink.Results.back().Code, 0);
  EXPECT_EQ(sink.Results.back().Message, "(VxSNMP++) Ok!");
  // The final completion names the agent that answered.
  EXPECT_EQ(sink.Results.back().Source.Address, Agent->Address());
  EXPECT_EQ(sink.Results.back().Source.Port, Agent->Port());
  EXPECT_GT(sink.Rows, 0);
  EXPECT_EQ(req.Outstanding, 0);
}

// An SNMPv1 agent has nothing past this column. The request must treat the end of the view as a
// normal end: GetStep returns false with ok still true, and the asynchronous path finishes with
// code 0.
TEST_F(RequestSnmpd, V1EndOfViewEndsTheWalkCleanly) {
  SessionSecurity.Version = 0;
  const VxSNMPVarDefStatic beyond[] = {{" ", "Index", integer, notaccess, nullptr},
                                       {"1.3.6.1.9.9.1", "past", integer, readonly, nullptr},
                                       {nullptr, nullptr, 0, 0, nullptr}};
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(beyond, MVT_UMV, 1);
  bool ok = true;
  EXPECT_FALSE(req.GetStep(true, ok));
  EXPECT_TRUE(ok);
  Sink sink;
  req.StartGet(&Sink::Done, &sink, true);
  ASSERT_TRUE(sink.WaitFinished());
  EXPECT_EQ(sink.Results.back().Code, 0);
  EXPECT_TRUE(sink.Results.back().Finished);
}

// Each user is paired with its level, auth and priv codes; level 1 is noAuthNoPriv and level 3 is
// authPriv. Every row must succeed both asynchronously and blocking.
TEST_F(RequestSnmpd, EverySecurityLevel) {
  struct Row {
    const char *user;
    int level, auth, priv;
  };
  const Row rows[] = {
      {"noauth", 1, 1, 1}, {"authonly", 2, 3, 1}, {"md5des", 3, 2, 2},
      {"shaaes", 3, 3, 3}, {"sha256aes256", 3, 5, 5}, {"sha224aes192", 3, 4, 4},
      {"sha384aes", 3, 6, 3}, {"sha512aes256", 3, 7, 5},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.user);
    UseV3(r.user, r.level, r.auth, r.priv);
    // Asynchronous first: the engine is discovered through the event pump.
    VxSNMPRequest async;
    async.Variables = VxSNMPVarList(kLocation, SVT_SV, 0);
    Sink sink;
    async.StartGet(&Sink::Done, &sink, true);
    ASSERT_TRUE(sink.WaitFinished());
    EXPECT_EQ(sink.Results.back().Code, 0) << sink.Results.back().Message.toStdString();
    EXPECT_FALSE(async.Variables.Item(0).Value.isEmpty());

    VxSNMPRequest blocking;
    blocking.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
    // 2 s: long enough for the blocking call to carry out its own discovery.
    blocking.Timeout = 200;  // another session: discovered in the blocking call
    bool ok = true;
    blocking.GetStep(true, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(blocking.Variables.Item(0).Value.isEmpty());
  }
}

// Every failure must produce the same code and text on the blocking path and on the asynchronous
// path. Timeout 100 (1 s) with no retries bounds the silent case.
TEST_F(RequestSnmpd, SecurityFailuresHaveTheirCodes) {
  struct Row {
    const char *user;
    int level, auth, priv;
    const char *authPass, *privPass;
    int32_t code;
    const char *text;
  };
  // Auth code 9 and priv code 8 are refused by the library as unsupported protocols. Auth 1 with
  // level 3, and user noauth at level 2, are refused as unsupported security levels.
  const Row rows[] = {
      {"shaaes", 3, 3, 3, "wrongpass123", "privpass123", -308, "(SNMPv3USM) Authentication failure!"},
      {"nosuchuser", 1, 1, 1, "", "", -304, "(SNMPv3USM) Unknown SecurityName!"},
      {"noauth", 2, 3, 1, "authpass123", "", -303, "(SNMPv3USM) Unsupported SecurityLevel!"},
      // A wrong privacy pass phrase: the agent cannot read the request and stays silent.
      {"md5des", 3, 2, 2, "authpass123", "wrongpriv12", -405, "(SNMPClass) SNMP request timed out!"},
      {"shaaes", 3, 1, 3, "authpass123", "privpass123", -303, "(SNMPv3USM) Unsupported SecurityLevel!"},
      {"shaaes", 3, 9, 3, "authpass123", "privpass123", -312, "(SNMPv3USM) Unsupported AuthProtocol!"},
      {"shaaes", 3, 3, 8, "authpass123", "privpass123", -313, "(SNMPv3USM) Unsupported PrivProtocol!"},
      {"sha512aes256", 3, 5, 5, "authpass123", "privpass123", -308, "(SNMPv3USM) Authentication failure!"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.user) + " " + r.authPass + " " + r.privPass);
    UseV3(r.user, r.level, r.auth, r.priv, r.authPass, r.privPass);
    for (bool async : {false, true}) {
      VxSNMPRequest req;
      req.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
      req.Timeout = 100;
      req.Retries = 0;
      VxSNMPError got;
      // On the blocking path the error arrives only through this handler; on the asynchronous path
      // got is overwritten with the last completion.
      req.ErrorHandler = [&](const VxSNMPError &e) { got = e; };
      if (async) {
        Sink sink;
        req.StartGet(&Sink::Done, &sink, true);
        ASSERT_TRUE(sink.WaitFinished());
        got = sink.Results.back();
      } else {
        bool ok = true;
        req.GetStep(true, ok);
        EXPECT_FALSE(ok);
      }
      EXPECT_EQ(got.Code, r.code) << got.Message.toStdString() << (async ? " async" : " blocking");
      EXPECT_EQ(got.Message, r.text);
    }
  }
}

// The socket is bound but never read, so no request is ever answered.
TEST_F(RequestSnmpd, SilentPortTimesOutWithinTimeoutAndRetries) {
  QUdpSocket silent;  // bound but never answers
  ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
  SessionDevice = {"127.0.0.1", silent.localPort()};
  for (bool async : {false, true}) {
    SCOPED_TRACE(async);
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
    // Timeout 30 with Retries 1 gives two tries of 0.3 s each. The 550 ms lower bound leaves slack
    // for timer granularity.
    req.Timeout = 30;  // 0.3 s
    req.Retries = 1;
    req.Variables.Item(0).Value = "before";
    QElapsedTimer t;
    t.start();
    VxSNMPError got;
    if (async) {
      Sink sink;
      req.StartGet(&Sink::Done, &sink, true);
      ASSERT_TRUE(sink.WaitFinished());
      got = sink.Results.back();
      EXPECT_TRUE(got.Finished);
      EXPECT_EQ(req.Variables.Item(0).Value, "before");  // an async time-out stores nothing
    } else {
      req.ErrorHandler = [&](const VxSNMPError &e) { got = e; };
      bool ok = true;
      req.GetStep(true, ok);
      EXPECT_FALSE(ok);
      // A failed blocking get clears the values it would have filled: a display string becomes
      // empty, and other types read "(NULL)".
      EXPECT_EQ(req.Variables.Item(0).Value, "");       // empty display string
      EXPECT_EQ(req.Variables.Item(1).Value, "(NULL)");
    }
    const qint64 ms = t.elapsed();
    EXPECT_EQ(got.Code, -405);
    EXPECT_EQ(got.Message, "(SNMPClass) SNMP request timed out!");
    EXPECT_GE(ms, 550);   // two tries of 0.3 s
    EXPECT_LT(ms, 3000);
  }
}

// A blocking exchange raises -509 to its caller; an asynchronous one ends in its completion with
// -509 (after the error handler heard of it), so no slot or timer that starts one sees it raised.
TEST_F(RequestSnmpd, InvalidAddressFails509BeforeSending) {
  // An octet that is out of range, an empty address, and an address with too few parts. The
  // blocking call raises -509 before anything is sent.
  for (const char *address : {"10.0.0.300", "", "1.2.3"}) {
    SCOPED_TRACE(address);
    SessionDevice = {address, 161};
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
    std::vector<int32_t> handled;
    req.ErrorHandler = [&handled](const VxSNMPError &e) { handled.push_back(e.Code); };
    bool ok = true;
    EXPECT_EQ(raisedCode([&] { req.GetStep(true, ok); }), -509);
    Sink sink;
    // The asynchronous starts do not raise. Each one calls the error handler at once, which is why
    // handled already holds two codes before the event loop runs.
    EXPECT_EQ(raisedCode([&] { req.StartGet(&Sink::Done, &sink, true); }), 0);
    EXPECT_EQ(raisedCode([&] { req.StartSet(&Sink::Done, &sink, false); }), 0);
    EXPECT_EQ(handled, (std::vector<int32_t>{-509, -509}));
    EXPECT_TRUE(sink.Results.empty()) << "completions come from the loop, never inside the call";
    // The two completions are delivered only when qWaitFor pumps events. Each is Finished and has
    // an empty Source, because nothing was sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.Results.size() == 2; }, 5000));
    for (const VxSNMPError &r : sink.Results) {
      EXPECT_EQ(r.Code, -509);
      EXPECT_EQ(r.Message, "(VxSNMP++) Invalid IP Address or DNS name!");
      EXPECT_TRUE(r.Finished);
      EXPECT_TRUE(r.Source.Address.isEmpty());
    }
    EXPECT_EQ(req.Outstanding, 0);
  }
}

// With an exchange outstanding, the destructor waits about 6 s, as the bounds below show. The 7 s
// time-out is set longer than that wait so that the answer can never arrive during it.
TEST_F(RequestSnmpd, DestroyingARequestWithAnExchangeOutstanding) {
  QUdpSocket silent;
  ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
  SessionDevice = {"127.0.0.1", silent.localPort()};
  Sink sink;
  auto *req = new VxSNMPRequest;
  req->Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
  req->Timeout = 700;  // 7 s: longer than the destructor's wait
  req->Retries = 0;
  req->StartGet(&Sink::Done, &sink, true);
  ASSERT_EQ(req->Outstanding, 1);
  QElapsedTimer t;
  t.start();
  delete req;
  const qint64 waited = t.elapsed();
  EXPECT_GE(waited, 5900);
  EXPECT_LT(waited, 6800);
  // The late time-out arrives after the request is gone and reaches nobody.
  QElapsedTimer more;
  more.start();
  while (more.elapsed() < 1800) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(sink.Results.empty());
}

TEST_F(RequestSnmpd, FailedAsyncSendStillCompletesOnce) {
  // A value larger than any datagram: the send fails locally and nothing leaves the machine.
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kLocation, SVT_SV, 0);
  // 70000 characters exceeds the largest UDP payload of 65507 bytes, so the send fails before
  // anything leaves.
  req.Variables.Item(0).Value = QString(70000, 'x');
  int handlerCalls = 0;
  VxSNMPError reported;
  req.ErrorHandler = [&](const VxSNMPError &e) {
    ++handlerCalls;
    reported = e;
  };
  Sink sink;
  req.StartSet(&Sink::Done, &sink, false);
  ASSERT_TRUE(sink.WaitFinished(3000));
  // One more pass of the loop, so that a second, duplicate completion would show up in the size
  // check below.
  QCoreApplication::processEvents();
  ASSERT_EQ(sink.Results.size(), 1u);
  EXPECT_EQ(sink.Results[0].Code, -422);  // the kernel refuses a datagram of that size
  EXPECT_EQ(sink.Results[0].Message, "(SNMPClass) Transport operation failed!");
  EXPECT_EQ(sink.Results[0].Code, reported.Code);
  EXPECT_EQ(sink.Results[0].Message, reported.Message);
  EXPECT_TRUE(sink.Results[0].Finished);
  EXPECT_EQ(handlerCalls, 1);
  EXPECT_EQ(req.Outstanding, 0);
  EXPECT_EQ(req.Variables.Item(0).Value.size(), 70000) << "values are restored after the set";
}

// SetValues with "1,3" sends only items 1 and 3, zero-based, so sysContact and sysLocation are
// written with the two given values in order. sysDescr and sysName are not sent. Afterwards every
// value and access in the list is back as it was.
TEST_F(RequestSnmpd, IncludedDefinitionsWriteOnlyThoseAndRestoreTheList) {
  const VxSNMPVarDefStatic four[] = {
      {"1.3.6.1.2.1.1.1", "sysDescr", displaystr, readwrite, nullptr},
      {"1.3.6.1.2.1.1.4", "sysContact", displaystr, readwrite, nullptr},
      {"1.3.6.1.2.1.1.5", "sysName", displaystr, readwrite, nullptr},
      {"1.3.6.1.2.1.1.6", "sysLocation", displaystr, invalid, nullptr},
      {nullptr, nullptr, 0, 0, nullptr},
  };
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(four, SVT_SV, 0);
  for (int i = 0; i < 4; ++i) req.Variables.Item(i).Value = QStringLiteral("old%1").arg(i);
  // sysLocation is declared invalid; it is made writable here, and the loop below checks that this
  // access survives the set.
  req.Variables.Item(3).Access = readwrite;
  const QString nameBefore = snmpget("1.3.6.1.2.1.1.5.0");
  const QStringList values{"ops@example.test", "hall 3"};
  bool ok = true;
  req.SetValues(ok, false, "1,3", &values);
  ASSERT_TRUE(ok);
  EXPECT_EQ(snmpget("1.3.6.1.2.1.1.4.0"), "ops@example.test");
  EXPECT_EQ(snmpget("1.3.6.1.2.1.1.6.0"), "hall 3");
  EXPECT_EQ(snmpget("1.3.6.1.2.1.1.5.0"), nameBefore);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(req.Variables.Item(i).Value, QStringLiteral("old%1").arg(i));
    EXPECT_EQ(req.Variables.Item(i).Access, readwrite);
  }
  // The same through the asynchronous path.
  const QStringList again{"async contact"};
  Sink sink;
  // On the asynchronous path the substitution holds only for the send: immediately after StartSet
  // returns, item 1 already shows its old value again.
  req.StartSet(&Sink::Done, &sink, false, "1", &again);
  EXPECT_EQ(req.Variables.Item(1).Value, "old1");
  ASSERT_TRUE(sink.WaitFinished());
  EXPECT_EQ(sink.Results.back().Code, 0);
  EXPECT_EQ(snmpget("1.3.6.1.2.1.1.4.0"), "async contact");
}

// a's completion runs a 400 ms nested loop while b's answer is due. b's completion must not run
// inside that loop, only after a's handler has returned.
TEST_F(RequestSnmpd, ACompletionHoldingAModalLoopHoldsOtherCompletions) {
  VxSNMPRequest a, b;
  a.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
  b.Variables = VxSNMPVarList(kLocation, SVT_SV, 0);
  struct Box {
    bool BDone = false;
    bool BDoneDuringBox = false;
    bool ADone = false;
  } box;
  // Captureless lambdas convert to the plain callback pointer; the Box travels as owner.
  auto onA = [](void *owner, const VxSNMPError &, VxSNMPVarList &) {
    auto *bx = static_cast<Box *>(owner);
    bx->ADone = true;
    // Stands in for a message box: a nested loop while b's answer is waiting.
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    bx->BDoneDuringBox = bx->BDone;
  };
  auto onB = [](void *owner, const VxSNMPError &, VxSNMPVarList &) { static_cast<Box *>(owner)->BDone = true; };
  a.StartGet(onA, &box, true);
  b.StartGet(onB, &box, true);
  QElapsedTimer t;
  t.start();
  while (!(box.ADone && box.BDone) && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(box.ADone);
  EXPECT_TRUE(box.BDone);
  EXPECT_FALSE(box.BDoneDuringBox);
}

// An answer to an asynchronous exchange that arrives while a blocking one waits on the same session
// is held until the blocking one has ended: its owner may start a blocking exchange of its own,
// which must not read the session inside the read that delivers to it (net-snmp is not re-entrant).
TEST_F(RequestSnmpd, AnAnswerArrivingDuringABlockingExchangeWaitsForItsEnd) {
  VxSNMPRequest async, outer, inner;
  async.Variables = VxSNMPVarList(kLocation, SVT_SV, 0);
  outer.Variables = VxSNMPVarList(kIfTable, MVT_UMV, 1);
  inner.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
  struct State {
    VxSNMPRequest *Inner = nullptr;
    bool InOuterWalk = false;
    bool RanDuringWalk = false;
    bool Done = false;
    bool InnerOk = false;
    QString InnerDescr;
  } st;
  st.Inner = &inner;
  auto onAsync = [](void *owner, const VxSNMPError &r, VxSNMPVarList &) {
    auto *s = static_cast<State *>(owner);
    s->RanDuringWalk = s->InOuterWalk;
    bool ok = r.Code == 0;
    // A blocking exchange started from inside an asynchronous completion, with ok seeded from that
    // completion's code. It runs only after the outer walk has ended.
    s->Inner->GetStep(true, ok);  // blocking, from inside a completion
    s->InnerOk = ok;
    s->InnerDescr = s->Inner->Variables.Item(0).Value;
    s->Done = true;
  };
  // Started before the walk, so its answer arrives while outer.GetStep is waiting on the same
  // session.
  async.StartGet(onAsync, &st, true);  // its answer comes first, during the walk below
  st.InOuterWalk = true;
  bool ok = true;
  int rows = 0;
  for (bool first = true; outer.GetStep(first, ok); first = false) ++rows;
  st.InOuterWalk = false;
  EXPECT_TRUE(ok);
  EXPECT_GT(rows, 0);
  QElapsedTimer t;
  t.start();
  while (!st.Done && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(st.Done);
  EXPECT_FALSE(st.RanDuringWalk);
  EXPECT_TRUE(st.InnerOk);
  EXPECT_EQ(st.InnerDescr, snmpget("1.3.6.1.2.1.1.1.0"));
}

// The context name travels in the PDU: the agent serves only its default context and stays silent.
TEST_F(RequestSnmpd, UnknownContextIsNeverASuccess) {
  // The agent stays silent for an unknown context, so the exchange times out with -405. Once the
  // context is cleared, the same credentials succeed.
  UseV3("shaaes", 3, 3, 3);
  SessionScope.ContextName = "no-such-context";
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
  req.Timeout = 100;
  req.Retries = 0;
  VxSNMPError got;
  req.ErrorHandler = [&](const VxSNMPError &e) { got = e; };
  bool ok = true;
  req.GetStep(true, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(got.Code, -405);
  SessionScope.ContextName.clear();
  VxSNMPRequest plain;
  plain.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
  plain.Timeout = 100;
  ok = true;
  plain.GetStep(true, ok);
  EXPECT_TRUE(ok);
}

// A unit reset or swapped at the same address answers with another engine, and reports what was
// sent to the old one under an engine and user the library cannot read. The exchange ends with that
// report's status, not a time-out, and the next one reaches the new engine. With the context engine
// fixed in the scope the old engine is kept: every exchange reports the other one until it is back.
TEST_F(RequestSnmpd, AUnitBackWithAnotherEngineIsDiscoveredAgain) {
  // Each case starts its own agent, restarts it under another engine identifier, and checks the
  // first exchange after the change and the next one. The pinned case fixes ContextEngineID to the
  // first engine's identifier.
  struct Case {
    const char *name;
    const char *user;
    int level, auth, priv;
    bool async, pinned;
  };
  const Case cases[] = {
      {"authPriv, asynchronous", "shaaes", 3, 3, 3, true, false},
      {"authPriv, blocking", "shaaes", 3, 3, 3, false, false},
      {"noAuthNoPriv, asynchronous", "noauth", 1, 1, 1, true, false},
      {"context engine fixed", "shaaes", 3, 3, 3, true, true},
  };
  // snmpd's engine identifier made from a text: its enterprise, format 4 and the text.
  const auto engineOf = [](const QByteArray &text) { return QByteArray::fromHex("80001f8804") + text; };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SnmpdFixture unit;
    unit.SetExtraConfig("engineID first-unit\n");
    QString error;
    ASSERT_TRUE(unit.Start(&error)) << error.toStdString();
    SessionDevice = {unit.Address(), unit.Port()};
    UseV3(c.user, c.level, c.auth, c.priv);
    // Written as "0x" followed by the hex digits of the first unit's identifier; an empty string
    // leaves the engine to discovery.
    SessionScope.ContextEngineID = c.pinned ? "0x" + engineOf("first-unit").toHex() : QString();
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(kSystem, SVT_SV, 0);
    // 1000 is 10 s, so a time-out could not end the exchange within the waits below. Whatever ends
    // it comes from the agent's report.
    req.Timeout = 1000;  // a time-out would take 10 s: what comes is the agent's report
    req.Retries = 0;
    // On success the blocking path never calls the handler, so the default-constructed error is
    // returned, and the expectations read it as code 0.
    const auto get = [&] {
      VxSNMPError got;
      if (c.async) {
        Sink sink;
        req.StartGet(&Sink::Done, &sink, true);
        EXPECT_TRUE(sink.WaitFinished(15000));
        if (!sink.Results.empty()) got = sink.Results.back();
      } else {
        req.ErrorHandler = [&](const VxSNMPError &e) { got = e; };
        bool ok = true;
        req.GetStep(true, ok);
      }
      return got;
    };
    EXPECT_EQ(get().Code, 0);
    unit.SetExtraConfig("engineID second-unit\n");
    ASSERT_TRUE(unit.Restart(&error, true)) << error.toStdString();
    const VxSNMPError reported = get();
    // The first exchange after the swap ends with the report's status, -310, instead of waiting
    // for the 10 s time-out.
    EXPECT_EQ(reported.Code, -310) << reported.Message.toStdString();
    EXPECT_EQ(reported.Message, "(SNMPv3USM) Unknown EngineID!");
    // Without pinning, the new engine has been learned and the exchange succeeds. With pinning,
    // the old engine is kept and the exchange fails again.
    EXPECT_EQ(get().Code, c.pinned ? -310 : 0);
    // Compared with the restarted unit's own sysDescr, not the shared agent's.
    EXPECT_EQ(req.Variables.Item(0).Value, snmpget("1.3.6.1.2.1.1.1.0", unit));
    if (c.pinned) {
      unit.SetExtraConfig("engineID first-unit\n");
      ASSERT_TRUE(unit.Restart(&error, true)) << error.toStdString();
      EXPECT_EQ(get().Code, 0);
    }
  }
  // Clears the engine identifier the last case left in the scope.
  SessionScope = {};
}

// Value types as a real agent answers them (snmpd's override serves an object with a chosen type):
// the families that carry an object's value are read as its value, the rest refused by name.
TEST_F(RequestSnmpd, WireTypeFamiliesFromARealAgent) {
  struct Row {
    const char *override_;  // type and value as snmpd's override takes them
    int32_t syntax;
    const char *value;    // what is read; null: refused
    const char *refusal;  // what the refusal names
  };
  const Row rows[] = {
      {"counter 7", integer, "7", nullptr},
      {"unsigned 9", integer, "9", nullptr},
      {"uinteger 2147483647", integer, "2147483647", nullptr},
      {"integer -5", integer, "-5", nullptr},
      {"octet_str 0x0a000001", ipaddress, "10.0.0.1", nullptr},
      {"counter 3000000000", integer, "3000000000", nullptr},
      {"octet_str 0x0a00000102", ipaddress, nullptr, "OCTET STRING"},
      {"octet_str \"85\"", integer, nullptr, "OCTET STRING"},
      {"counter 7", displaystr, nullptr, "Counter32"},
  };
  // One object per row under a fixed enterprise prefix, numbered from 1, so row 0 is ….77.1.
  const auto oidOf = [](int row) { return QStringLiteral("1.3.6.1.4.1.32473.77.%1").arg(row + 1); };
  QByteArray config;
  for (size_t i = 0; i < std::size(rows); ++i)
    config += "override ." + oidOf(int(i)).toLatin1() + ".0 " + rows[i].override_ + "\n";
  SnmpdFixture unit;
  unit.SetExtraConfig(config);
  QString error;
  ASSERT_TRUE(unit.Start(&error)) << error.toStdString();
  SessionDevice = {unit.Address(), unit.Port()};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row &r = rows[i];
    SCOPED_TRACE(r.override_);
    const QByteArray oid = oidOf(int(i)).toLatin1();
    // The definition points into oid, which lives for the whole iteration, as long as req does.
    const VxSNMPVarDefStatic table[] = {{oid.constData(), "zavObject", r.syntax, readonly, nullptr},
                                        {nullptr, nullptr, 0, 0, nullptr}};
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(table, SVT_SV, 0);
    VxSNMPError got;
    req.ErrorHandler = [&](const VxSNMPError &e) { got = e; };
    bool ok = true;
    req.GetStep(true, ok);
    // A value row must succeed and read exactly as listed; for example, the four-byte octet string
    // read as ipaddress gives 10.0.0.1. A refusal row must fail with a message naming the
    // definition and the type that arrived on the wire; for example, five bytes read as ipaddress,
    // or a counter read as displaystr.
    if (r.value) {
      EXPECT_TRUE(ok) << got.Message.toStdString();
      EXPECT_EQ(req.Variables.Item(0).Value, r.value);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(got.Message,
                QStringLiteral("(VxSNMP++) The device answered zavObject with a value of the wrong type (%1)!")
                    .arg(r.refusal));
    }
  }
}
