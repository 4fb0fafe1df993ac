// Answers checked against their requests: a get or a set answered for other identifiers than it
// carried is a failed exchange whose values are never taken, blocking and asynchronous alike;
// get-next answers name other identifiers by nature and keep their own rules.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

#include "FakeAgent.h"
#include "VxSNMPRequest.h"
#include "VxSnmpTransport.h"

namespace {

const VxSNMPVarDefStatic kTwoScalars[] = {
    {"1.3.6.1.4.1.32473.7.1", "A", integer, readwrite, nullptr},
    {"1.3.6.1.4.1.32473.7.2", "B", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// How the agent twists the identifiers it was asked for.
enum class Answer { AsAsked, OtherInstance, SwappedOrder, OneMore };

FakeReply reply(Answer how, const FakeRequest &req) {
  FakeReply rep;
  for (const FakeOid &asked : req.oids) {
    FakeOid o = asked;
    if (req.pduType == FakeRequest::kGetNext)
      o.push_back(1);  // the next instance below the column
    else if (how == Answer::OtherInstance)
      ++o.back();
    rep.varbinds.push_back({o, FakeValue::Integer(42)});
  }
  if (how == Answer::SwappedOrder) std::swap(rep.varbinds.front(), rep.varbinds.back());
  if (how == Answer::OneMore) rep.varbinds.push_back({{1, 3, 6, 1, 2, 1, 1, 5, 0}, FakeValue::Integer(42)});
  return rep;
}

struct Sink {
  std::vector<VxSNMPError> Results;
  static void Done(void *owner, const VxSNMPError &r, VxSNMPVarList &) {
    static_cast<Sink *>(owner)->Results.push_back(r);
  }
  bool Wait() {
    QElapsedTimer t;
    t.start();
    while (Results.empty() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !Results.empty();
  }
};

class Answers : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static QTemporaryDir dir;
    InitSnmpLibrary(dir.path());
  }
  static void TearDownTestSuite() { VxSnmpTransport::CloseAll(); }
  void Serve(Answer how) {
    Agent = std::make_unique<FakeAgent>([how](const FakeRequest &r) { return reply(how, r); });
    ASSERT_TRUE(Agent->Start());
    SessionDevice = {"127.0.0.1", Agent->Port()};
    SessionSecurity = VxSNMPSecurity{};
    SessionSecurity.Version = 1;
    SessionSecurity.ReadCommunity = "salven";
    SessionSecurity.WriteCommunity = "tormund";
  }
  // A request over the two scalars, their values set to what no answer carries.
  static std::unique_ptr<VxSNMPRequest> Request(int32_t listType = SVT_SV) {
    auto req = std::make_unique<VxSNMPRequest>();
    req->Variables = VxSNMPVarList(kTwoScalars, listType, 0);
    req->Timeout = 100;
    for (int i = 0; i < 2; ++i) req->Variables.Item(i).Value = "7";
    return req;
  }
  std::unique_ptr<FakeAgent> Agent;
};

}  // namespace

TEST_F(Answers, GetAndSetAnsweredForOtherIdentifiersFail) {
  struct Row {
    const char *name;
    Answer how;
    int32_t code;
  };
  const Row rows[] = {
      {"as asked", Answer::AsAsked, 0},
      {"another instance", Answer::OtherInstance, -411},
      {"in another order", Answer::SwappedOrder, -411},
      {"with one binding more", Answer::OneMore, -411},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    Serve(r.how);
    const QString taken = r.code == 0 ? "42" : "7";

    // Blocking get: the failure is reported, and the answer's values are not shown as the asked ones.
    auto req = Request();
    std::vector<VxSNMPError> reported;
    req->ErrorHandler = [&](const VxSNMPError &e) { reported.push_back(e); };
    bool ok = true;
    req->GetStep(true, ok);
    EXPECT_EQ(ok, r.code == 0);
    ASSERT_EQ(reported.size(), r.code == 0 ? 0u : 1u);
    if (r.code != 0) {
      EXPECT_EQ(reported[0].Code, r.code);
      EXPECT_EQ(reported[0].Message, "(SNMPClass) Invalid Pdu!");
    }
    for (int i = 0; i < 2; ++i) EXPECT_EQ(req->Variables.Item(i).Value == "42", r.code == 0) << i;

    // Asynchronous get: the completion carries the failure, the values stay as they were.
    req = Request();
    Sink get;
    req->StartGet(&Sink::Done, &get, true);
    ASSERT_TRUE(get.Wait());
    EXPECT_EQ(get.Results[0].Code, r.code);
    EXPECT_TRUE(get.Results[0].Finished);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(req->Variables.Item(i).Value, taken) << i;

    // Sets, both ways: an answer for other identifiers is no confirmation of the write.
    req = Request();
    reported.clear();
    req->ErrorHandler = [&](const VxSNMPError &e) { reported.push_back(e); };
    ok = true;
    req->SetValues(ok, false);
    EXPECT_EQ(ok, r.code == 0);
    EXPECT_EQ(reported.size(), r.code == 0 ? 0u : 1u);
    Sink set;
    req->StartSet(&Sink::Done, &set, false);
    ASSERT_TRUE(set.Wait());
    EXPECT_EQ(set.Results[0].Code, r.code);
    EXPECT_EQ(req->Outstanding, 0);
  }
}

// A get-next answer names the successor of what was asked: taken, as ever.
TEST_F(Answers, GetNextAnswersNameTheSuccessors) {
  Serve(Answer::AsAsked);
  auto req = Request(MVT_SV);
  req->UseGetNext = true;
  bool ok = true;
  req->GetStep(true, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(req->Variables.Item(0).Value, "42");
  EXPECT_EQ(req->Variables.Item(0).Instance, "1.3.6.1.4.1.32473.7.1.1");
  Sink sink;
  req->StartGet(&Sink::Done, &sink, true);
  ASSERT_TRUE(sink.Wait());
  EXPECT_EQ(sink.Results[0].Code, 0);
  EXPECT_EQ(Agent->Requests().back().pduType, FakeRequest::kGetNext);
}

// What net-snmp logs of an answer it cannot parse goes to the program's logging ("zav.netsnmp"),
// not as a line on standard error for every malformed answer; the exchange says what happened.
TEST_F(Answers, MalformedAnswersLeaveStandardErrorAlone) {
  Agent = std::make_unique<FakeAgent>([](const FakeRequest &r) {
    FakeReply rep;
    FakeValue unknown;  // a value of a type SNMP does not have: the answer cannot be parsed
    unknown.type = 0x4f;
    unknown.bytes = "\x01";
    for (const FakeOid &o : r.oids) rep.varbinds.push_back({o, unknown});
    return rep;
  });
  ASSERT_TRUE(Agent->Start());
  SessionDevice = {"127.0.0.1", Agent->Port()};
  SessionSecurity = VxSNMPSecurity{};
  SessionSecurity.Version = 1;

  static QStringList logged;
  logged.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("zav.netsnmp.debug=true"));
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext &c, const QString &m) {
        if (QLatin1String(c.category) == QLatin1String("zav.netsnmp")) logged << m;
      });
  QTemporaryFile caught;
  ASSERT_TRUE(caught.open());
  fflush(stderr);
  const int savedStderr = dup(2);
  dup2(caught.handle(), 2);

  auto req = Request();
  req->Timeout = 30;
  req->Retries = 0;
  Sink sink;
  req->StartGet(&Sink::Done, &sink, true);
  const bool answered = sink.Wait();

  fflush(stderr);
  dup2(savedStderr, 2);
  close(savedStderr);
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  ASSERT_TRUE(answered);
  EXPECT_EQ(sink.Results[0].Code, -405);
  EXPECT_EQ(caught.readAll(), QByteArray());
  EXPECT_TRUE(logged.join('\n').contains("bad type returned (4f)")) << logged.join('\n').toStdString();
}
