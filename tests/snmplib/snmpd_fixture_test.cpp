// The real-agent fixture: snmpd answers v1, v2c and every SNMPv3 user on its own port, refuses
// writes through the read community and wrong pass phrases, accepts writes through the write
// community, serves a large mib-2 for walks, and goes away when stopped.
#include <gtest/gtest.h>

#include <QUdpSocket>

#include "SnmpTools.h"
#include "SnmpdFixture.h"

namespace {

// One snmpd serves every test in this suite: it is started once in SetUpTestSuite and held in the
// static pointer, and the reason for a failed start is kept next to it.
class SnmpdFixtureTest : public ::testing::Test {
 protected:
  // On a failed start the fixture is deleted and the pointer left null. Each test's SetUp then
  // fails with the saved error instead of running against an agent that is not there.
  static void SetUpTestSuite() {
    agent = new SnmpdFixture;
    QString error;
    if (!agent->Start(&error)) {
      startError = error;
      delete agent;
      agent = nullptr;
    }
  }
  // Deleting a null pointer does nothing, so teardown also holds after a failed start. Resetting
  // to null leaves no dangling pointer behind.
  static void TearDownTestSuite() {
    delete agent;
    agent = nullptr;
  }
  // An ASSERT failure in SetUp skips the test body, and the message carries the error text saved
  // by SetUpTestSuite.
  void SetUp() override { ASSERT_NE(agent, nullptr) << startError.toStdString(); }

  // The tool name goes first, then numeric identifiers in the output (-On), a two-second timeout
  // and one retry, then the caller's arguments.
  static SnmpToolResult Tool(const QString &tool, const QStringList &args) {
    return RunSnmpTool(QStringList{tool, "-On", "-t", "2", "-r", "1"} + args);
  }

  static SnmpdFixture *agent;
  static QString startError;
};
SnmpdFixture *SnmpdFixtureTest::agent = nullptr;
QString SnmpdFixtureTest::startError;

// The leading dot matches how -On prints identifiers, so prefix checks on tool output can compare
// against this string directly.
const QString kSysDescr = QString(".") + SnmpdFixture::kSysDescrOid;

TEST_F(SnmpdFixtureTest, AnswersCommunitiesAndEveryUser) {
  EXPECT_NE(agent->Port(), 0);
  EXPECT_EQ(agent->Address().toStdString(), "127.0.0.1");
  const QString auth = SnmpdFixture::kAuthPass, priv = SnmpdFixture::kPrivPass;
  const std::vector<QStringList> credentials = {
      {"-v1", "-c", SnmpdFixture::kReadCommunity},
      {"-v2c", "-c", SnmpdFixture::kReadCommunity},
      {"-v2c", "-c", SnmpdFixture::kWriteCommunity},
      {"-v3", "-u", SnmpdFixture::kUserMd5Des, "-l", "authPriv", "-a", "MD5", "-A", auth, "-x", "DES", "-X", priv},
      {"-v3", "-u", SnmpdFixture::kUserShaAes, "-l", "authPriv", "-a", "SHA", "-A", auth, "-x", "AES", "-X", priv},
      {"-v3", "-u", SnmpdFixture::kUserSha256Aes256, "-l", "authPriv", "-a", "SHA-256", "-A", auth, "-x", "AES-256",
       "-X", priv},
      {"-v3", "-u", SnmpdFixture::kUserNoAuth, "-l", "noAuthNoPriv"},
      {"-v3", "-u", SnmpdFixture::kUserAuthOnly, "-l", "authNoPriv", "-a", "SHA", "-A", auth},
  };
  // Each credential set is tried on its own; the joined arguments in a failure message name the
  // one that failed.
  for (const QStringList &c : credentials) {
    const SnmpToolResult r = Tool("snmpget", c + QStringList{agent->Target(), kSysDescr});
    EXPECT_EQ(r.exitCode, 0) << c.join(' ').toStdString() << ": " << r.output.toStdString();
    // Only the prefix is checked, not the description text. Any STRING answer for sysDescr shows
    // that this version, user and protocol pair was accepted.
    EXPECT_TRUE(r.output.startsWith(kSysDescr + " = STRING: ")) << c.join(' ').toStdString() << ": "
                                                                  << r.output.toStdString();
  }
}

TEST_F(SnmpdFixtureTest, RefusesWrongCredentials) {
  struct Case {
    QStringList args;
    QString says;
  };
  const std::vector<Case> cases = {
      {{"-v2c", "-c", "ghost"}, "Timeout: No Response"},  // an unknown community is dropped
      {{"-v3", "-u", SnmpdFixture::kUserShaAes, "-l", "authPriv", "-a", "SHA", "-A", "wrongpass123", "-x", "AES",
        "-X", SnmpdFixture::kPrivPass},
       "Authentication failure"},
      {{"-v3", "-u", "nobody", "-l", "noAuthNoPriv"}, "Unknown user name"},
      // A user may not ask for more security than it was created with.
      {{"-v3", "-u", SnmpdFixture::kUserAuthOnly, "-l", "authPriv", "-a", "SHA", "-A", SnmpdFixture::kAuthPass,
        "-x", "AES", "-X", SnmpdFixture::kPrivPass},
       "Unsupported security level"},
  };
  for (const Case &c : cases) {
    // A half-second timeout with no retries replaces Tool's settings, so the dropped-community
    // case ends quickly with the timeout text that is matched.
    const SnmpToolResult r = RunSnmpTool(QStringList{"snmpget", "-On", "-t", "0.5", "-r", "0"} + c.args +
                                         QStringList{agent->Target(), kSysDescr});
    EXPECT_NE(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.output.toStdString();
  }
}

TEST_F(SnmpdFixtureTest, WritesGoThroughTheWriteCommunityOnly) {
  const QString location = QString(".") + SnmpdFixture::kSysLocationOid;
  const SnmpToolResult refusedV2 =
      Tool("snmpset", {"-v2c", "-c", SnmpdFixture::kReadCommunity, agent->Target(), location, "s", "nope"});
  EXPECT_NE(refusedV2.exitCode, 0);
  // The same refused write reads noAccess under v2c but noSuchName under v1, because SNMPv1 has no
  // noAccess error status.
  EXPECT_TRUE(refusedV2.output.contains("Reason: noAccess")) << refusedV2.output.toStdString();
  const SnmpToolResult refusedV1 =
      Tool("snmpset", {"-v1", "-c", SnmpdFixture::kReadCommunity, agent->Target(), location, "s", "nope"});
  EXPECT_NE(refusedV1.exitCode, 0);
  EXPECT_TRUE(refusedV1.output.contains("Reason: (noSuchName)")) << refusedV1.output.toStdString();

  // The write community and an authPriv v3 user each set a different object, so the read-back
  // below can show that both writes took effect.
  const SnmpToolResult set =
      Tool("snmpset", {"-v2c", "-c", SnmpdFixture::kWriteCommunity, agent->Target(), location, "s", "rack 4"});
  EXPECT_EQ(set.exitCode, 0) << set.output.toStdString();
  const SnmpToolResult setV3 =
      Tool("snmpset", {"-v3", "-u", SnmpdFixture::kUserMd5Des, "-l", "authPriv", "-a", "MD5", "-A",
                       SnmpdFixture::kAuthPass, "-x", "DES", "-X", SnmpdFixture::kPrivPass, agent->Target(),
                       QString(".") + SnmpdFixture::kSysContactOid, "s", "noc"});
  EXPECT_EQ(setV3.exitCode, 0) << setV3.output.toStdString();

  // Both objects are read in one get through the read community. The trimmed output must equal
  // exactly two lines carrying the written strings.
  const QString got = agent->RunSnmpCommand({"snmpget", "-On", "-v2c", "-c", SnmpdFixture::kReadCommunity,
                                             agent->Target(), location, QString(".") + SnmpdFixture::kSysContactOid});
  EXPECT_EQ(got.trimmed().toStdString(),
            (location + " = STRING: \"rack 4\"\n." + SnmpdFixture::kSysContactOid + " = STRING: \"noc\"").toStdString());
}

TEST_F(SnmpdFixtureTest, Mib2IsLargeEnoughForAWalkBenchmark) {
  int exitCode = -1;
  const QString walk = agent->RunSnmpCommand(
      {"snmpwalk", "-On", "-v2c", "-c", SnmpdFixture::kReadCommunity, agent->Target(), "1.3.6.1.2.1"}, &exitCode);
  ASSERT_EQ(exitCode, 0) << walk.left(2000).toStdString();
  // snmpwalk prints one object per line, so the newline count gives the number of objects in the
  // mib-2 subtree.
  const qsizetype objects = walk.count('\n');
  std::cout << "[ walk     ] mib-2 of the fixture agent: " << objects << " objects\n";
  EXPECT_GT(objects, 2000);
  EXPECT_TRUE(walk.contains("\n.1.3.6.1.2.1.2.2.1.2.1 = STRING: ")) << "ifDescr.1 missing";
}

// Two fixtures in one process must get distinct ports. Stopping one must free its port and leave
// the other answering.
TEST(SnmpdFixtureLifetime, TwoAgentsOnTheirOwnPortsAndStopFreesThePort) {
  SnmpdFixture a, b;
  QString error;
  ASSERT_TRUE(a.Start(&error)) << error.toStdString();
  ASSERT_TRUE(b.Start(&error)) << error.toStdString();
  EXPECT_NE(a.Port(), b.Port());
  EXPECT_TRUE(a.IsRunning());

  const uint16_t port = a.Port();
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  QUdpSocket probe;  // the port is free again once the agent is gone
  // The bind succeeds only if no socket still holds the stopped agent's port.
  EXPECT_TRUE(probe.bind(QHostAddress::LocalHost, port)) << probe.errorString().toStdString();
  probe.close();

  const SnmpToolResult r = RunSnmpTool(
      {"snmpget", "-On", "-v2c", "-c", SnmpdFixture::kReadCommunity, b.Target(), kSysDescr});
  EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();

  // A stopped fixture can be started again.
  ASSERT_TRUE(a.Start(&error)) << error.toStdString();  // a stopped fixture starts again
  EXPECT_TRUE(a.IsRunning());
}

}  // namespace
