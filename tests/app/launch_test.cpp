// Launch arguments and the per-device file into the session context, and the shared address checks.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Launch.h"
#include "Validation.h"
#include "VxSNMPSession.h"

namespace {
void resetSession() {
  SessionDevice = {"127.0.0.1", 161};
  SessionScope = {};
  SessionSecurity = VxSNMPSecurity{};
  SessionSecurity.ReadCommunity = "salven";
  SessionSecurity.WriteCommunity = "tormund";
}

const char *kFullCfg =
    "[Program Information]\n"
    "AgentPort = 1161\n"
    "Version=%1\n"
    "ContextName=ctx\n"
    "ContextEngineID=0x8000\n"
    "SecurityModel=3\n"
    "SecurityLevel=2\n"
    "SecurityName=fileuser\n"
    "AuthProtocol=1\n"
    "PrivProtocol=1\n"
    "AuthPassword=  file auth  \n"
    "PrivPassword=filepriv\n";
}  // namespace

TEST(Launch, ArgumentsAndDeviceFile) {
  struct Row {
    const char *name;
    QStringList args;
    QString cfg;  // content of <dir>/10.1.1.1.cfg, or empty for none
    QString address;
    uint16_t port;
    uint8_t version;
    const char *read, *write, *secName;
    int32_t level, auth, priv;
  };
  const Row rows[] = {
      {"communities, no file", {"/I10.1.1.1", "/Rabc", "/Wdef", "/v1"}, "", "10.1.1.1", 161, 1, "abc", "def", "", 1, 1, 1},
      {"last argument after the file", {"/I10.1.1.1", "/Rabc", "/Wdef", "/v1"}, QString::fromLatin1(kFullCfg).arg(3),
       "10.1.1.1", 1161, 1, "abc", "def", "fileuser", 3, 2, 2},
      {"file resets version, v3 switches refused", {"/I10.1.1.1", "/v3", "/nuser", "/l2"}, QString::fromLatin1(kFullCfg).arg(0),
       "10.1.1.1", 1161, 0, "salven", "tormund", "fileuser", 3, 2, 2},
      {"zero level keeps it, zero protocols give none", {"/I10.1.1.1", "/v3", "/l1", "/l0", "/a0", "/p0"}, "",
       "10.1.1.1", 161, 3, "salven", "tormund", "", 2, 1, 1},
      {"/I found anywhere, first in order", {"xx/Iyy", "/R/Iabc"}, "", "abc", 161, 0, "salven", "tormund", "", 1, 1, 1},
      {"v3 switches need version 3", {"/I10.1.1.1", "/nuser", "/t99", "/v3", "/nuser2", "/t1162"}, "",
       "10.1.1.1", 1162, 3, "salven", "tormund", "user2", 1, 1, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    resetSession();
    QTemporaryDir dir;
    if (!r.cfg.isEmpty()) {
      QFile f(dir.filePath("10.1.1.1.cfg"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(r.cfg.toLatin1());
    }
    VxLaunchState state;
    QString error;
    ASSERT_TRUE(ApplyLaunchArguments(r.args, dir.path() + "/", state, &error)) << error.toStdString();
    EXPECT_EQ(SessionDevice.Address, r.address);
    EXPECT_EQ(state.DeviceAddressText, r.address);
    EXPECT_EQ(SessionDevice.Port, r.port);
    EXPECT_EQ(SessionSecurity.Version, r.version);
    EXPECT_EQ(SessionSecurity.ReadCommunity, r.read);
    EXPECT_EQ(SessionSecurity.WriteCommunity, r.write);
    EXPECT_EQ(SessionSecurity.SecurityName, r.secName);
    EXPECT_EQ(SessionSecurity.SecurityLevel, r.level);
    EXPECT_EQ(SessionSecurity.AuthProtocol, r.auth);
    EXPECT_EQ(SessionSecurity.PrivProtocol, r.priv);
  }
}

TEST(Launch, FileValuesKeepOrClearAsTheirRulesSay) {
  resetSession();
  QTemporaryDir dir;
  QFile f(dir.filePath("10.1.1.1.cfg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[program information]\nagentport=161\nVersion=3\nContextName=\nContextEngineID=\nSecurityModel=3\n"
          "SecurityLevel=0\nSecurityName=\nAuthProtocol=0\nPrivProtocol=0\n");
  f.close();
  VxLaunchState state;
  QString error;
  ASSERT_TRUE(ApplyLaunchArguments({"/I10.1.1.1", "/v3", "/cfromswitch", "/dengine", "/l2", "/a1"}, dir.path() + "/", state, &error))
      << error.toStdString();
  EXPECT_EQ(SessionScope.ContextName, "fromswitch");  // an empty file value leaves it
  EXPECT_EQ(SessionScope.ContextEngineID, "");          // the file runs before "/a1" and clears it
  EXPECT_EQ(SessionSecurity.SecurityLevel, 3);          // "0" in the file keeps the switch's level
  EXPECT_EQ(SessionSecurity.AuthProtocol, 2);
  EXPECT_EQ(state.VersionText, "3");
}

TEST(Launch, NumbersAreCheckedBeforeTheyAreNarrowed) {
  struct Row {
    QStringList args;
    const char *cfg;
    const char *error;
  };
  const Row rows[] = {
      {{"/I10.1.1.1", "/vx"}, nullptr, "'x' is not a valid integer value"},
      {{"/I10.1.1.1", "/v256"}, nullptr, "Version 256 is out of range (0 to 255)"},
      {{"/I10.1.1.1", "/v3", "/t70000"}, nullptr, "Port 70000 is out of range (1 to 65535)"},
      {{"/I10.1.1.1", "/Rx"}, "[Program Information]\nAgentPort=70000\nVersion=1\n", "AgentPort 70000 is out of range (1 to 65535)"},
      {{"/I10.1.1.1", "/Rx"}, "[Program Information]\nVersion=1\n", "'' is not a valid integer value"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.error);
    resetSession();
    QTemporaryDir dir;
    if (r.cfg) {
      QFile f(dir.filePath("10.1.1.1.cfg"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(r.cfg);
    }
    VxLaunchState state;
    QString error;
    EXPECT_FALSE(ApplyLaunchArguments(r.args, dir.path() + "/", state, &error));
    EXPECT_EQ(error, r.error);
    EXPECT_EQ(SessionDevice.Port, 161);
  }
  qint64 v = 0;
  EXPECT_TRUE(ConvertLaunchInteger(" $1F", v));
  EXPECT_EQ(v, 31);
  EXPECT_FALSE(ConvertLaunchInteger("12 ", v));
}

TEST(Launch, GetBulkKeyOfTheDeviceFile) {
  struct Row {
    const char *value;  // of GetBulk, or null for a file without the key
    bool bulk;
    const char *error;
  };
  const Row rows[] = {
      {nullptr, true, nullptr},
      {"0", false, nullptr},
      {" 1 ", true, nullptr},
      {"", true, nullptr},
      {"2", true, "GetBulk 2 is out of range (0 to 1)"},
      {"off", true, "'off' is not a valid integer value"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.value ? r.value : "no key");
    resetSession();
    DefaultUseGetBulk = true;
    QTemporaryDir dir;
    QFile f(dir.filePath("10.1.1.1.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Program Information]\nAgentPort=161\nVersion=1\nSecurityModel=1\n"
            "SecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n");
    if (r.value) f.write(QByteArray("GetBulk=") + r.value + "\n");
    f.close();
    VxLaunchState state;
    QString error;
    EXPECT_EQ(ApplyLaunchArguments({"/I10.1.1.1", "/Rx"}, dir.path() + "/", state, &error), !r.error);
    EXPECT_EQ(error, QString::fromLatin1(r.error ? r.error : ""));
    EXPECT_EQ(DefaultUseGetBulk, r.bulk);
  }
  DefaultUseGetBulk = true;
}

TEST(Launch, DeviceAddressNeverLeavesTheConfigurationFolder) {
  EXPECT_EQ(DeviceConfigFile("/conf/", "10.0.0.1"), "/conf/10.0.0.1.cfg");
  for (const char *bad : {"../../etc/passwd", "a/b", "..", "x\\y"}) EXPECT_TRUE(DeviceConfigFile("/conf/", bad).isEmpty()) << bad;
}

TEST(Validation, AddressesAndMasks) {
  struct Row {
    const char *text;
    bool address, mask;
  };
  const Row rows[] = {
      {"192.168.0.1", true, false},      {"192.168.0.0", false, false},   {"192.168.0.255", false, false},
      {"127.0.0.1", false, false},       {"0.1.2.3", false, false},        {"224.0.0.1", false, false},
      {"10.1.1", false, false},          {"192.168.000.010", true, false}, {"192.168.0.1.", false, false},
      {".1.2.3", false, false},          {"1.", false, false},             {"1..2.3", false, false},
      {" 10.0.0.1", true, false},        {"10.0.0.1 ", false, false},      {"255.255.255.0", false, true},
      {"255.255.255.252", false, true},  {"255.255.255.255", false, false}, {"255.255.0.255", false, false},
      {"128.0.0.0", false, false},        {"0.0.0.0", false, false},        {"127.0.0.0", false, false},
      {"192.0.0.0", false, true},         {"$C0.168.0.x1", true, false},    {"", false, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(IsValidIPAddressText(r.text), r.address);
    EXPECT_EQ(IsValidSubnetMaskText(r.text), r.mask);
  }
}
