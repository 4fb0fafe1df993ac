// Launch arguments and the per-device file into the session context, and the shared address checks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeAgent.h"
#include "Launch.h"
#include "ModuleHost.h"
#include "Validation.h"
#include "VxIni.h"
#include "VxSNMPRequest.h"
#include "VxSNMPSession.h"
#include "VxSnmpTransport.h"

namespace {
// Puts the session globals back to a known start before each case: ApplyLaunchArguments writes
// into these shared globals, so without this one row's values would carry into the next. The
// communities "salven" and "tormund" let a row show that no argument or file replaced them.
void resetSession() {
  SessionDevice = {"127.0.0.1", 161};
  SessionScope = {};
  SessionSecurity = VxSNMPSecurity{};
  SessionSecurity.ReadCommunity = "salven";
  SessionSecurity.WriteCommunity = "tormund";
}

// A per-device file that sets every key the tables check; "%1" is filled with the Version by
// QString::arg, so one text serves rows that need different versions.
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

// Each row runs the arguments over an optional per-device file and lists the session it must
// leave. In "last argument after the file", the file sets version 3 and port 1161, but "/v1" still
// wins, so version is 1. The file's SecurityLevel=2, AuthProtocol=1 and PrivProtocol=1 are
// expected as 3, 2 and 2.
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
  // Each row gets a fresh folder, so a file written for one row is never seen by another.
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
    // The folder is passed with its trailing '/': the file name is appended directly, as the
    // DeviceConfigFile test further down shows ("/conf/" gives "/conf/10.0.0.1.cfg").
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

// The section and key names are written in lower case. The run must still succeed, so they are
// matched without regard to case. A missing AgentPort would fail with "AgentPort '' is not a valid
// integer value", as the message table shows.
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
  // "/a1" comes after the file's AuthProtocol=0 and gives 2, as the file's 1 did in the first
  // table.
  EXPECT_EQ(SessionSecurity.AuthProtocol, 2);
  EXPECT_EQ(state.VersionText, "3");
}

// Every row must fail with exactly this text. A file's message is prefixed with the file's path,
// and an odd value is quoted with a control byte shown as '?' and cut with "...".
TEST(Launch, MessagesNameTheValueAndTheFileItCameFrom) {
  struct Row {
    QStringList args;
    QByteArray cfg;
    const char *error;  // "%F" stands for the per-device file
  };
  const Row rows[] = {
      {{"/I10.1.1.1", "/vx"}, {}, "Version 'x' is not a valid integer value"},
      {{"/I10.1.1.1", "/v256"}, {}, "Version 256 is out of range (0 to 255)"},
      {{"/I10.1.1.1", "/v3", "/t70000"}, {}, "Port 70000 is out of range (1 to 65535)"},
      {{"/I10.1.1.1", "/Rx"},
       "[Program Information]\nAgentPort=70000\nVersion=1\n",
       "%F: AgentPort 70000 is out of range (1 to 65535)"},
      {{"/I10.1.1.1", "/Rx"}, "[Program Information]\nVersion=1\n", "%F: AgentPort '' is not a valid integer value"},
      {{"/I10.1.1.1", "/Rx"}, "", "%F: AgentPort '' is not a valid integer value"},
      {{"/I10.1.1.1", "/Rx"},
       QByteArray::fromHex("7f454c4602010000fffe"),
       "%F: AgentPort '' is not a valid integer value"},
      {{"/I10.1.1.1", "/Rx"},
       "[Program Information]\nAgentPort=161\nVersion=1\nSecurityModel=3\x01" + QByteArray(60, '9') + "\n",
       "%F: SecurityModel '3?99999999999999999999999999999999999999...' is not a valid integer value"},
      // No name DNS can carry: an invalid address, and no file is looked for under it.
      {{"/I" + QString(100000, 'a'), "/Rx"},
       {},
       "(VxSNMP++) Invalid IP Address or DNS name! (/Iaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...)"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.error);
    resetSession();
    QTemporaryDir dir;
    const QString cfg = dir.filePath("10.1.1.1.cfg");
    // A null QByteArray ({}) means no file at all, while "" writes an empty file. Both end in the
    // same AgentPort message, but only the second goes through the file reader.
    if (!r.cfg.isNull()) {
      QFile f(cfg);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(r.cfg);
    }
    VxLaunchState state;
    QString error;
    EXPECT_FALSE(ApplyLaunchArguments(r.args, dir.path() + "/", state, &error));
    EXPECT_EQ(error, QString::fromLatin1(r.error).replace("%F", cfg));
    // The port stays at the reset 161 in every failing row, including the "/t70000" and
    // "AgentPort=70000" ones, so an out-of-range port is never stored.
    EXPECT_EQ(SessionDevice.Port, 161);
  }
  // ConvertLaunchInteger skips leading blanks and reads '$' as hexadecimal: " $1F" gives 31. A
  // trailing blank makes "12 " fail, unlike the GetBulk value " 1 " read from a file below.
  qint64 v = 0;
  EXPECT_TRUE(ConvertLaunchInteger(" $1F", v));
  EXPECT_EQ(v, 31);
  EXPECT_FALSE(ConvertLaunchInteger("12 ", v));
}

// A missing key and an empty value both keep the default. "0" turns bulk requests off, and " 1 "
// is read as 1 despite the blanks. Any other number or text fails with the file named and leaves
// the default unchanged.
TEST(Launch, GetBulkKeyOfTheDeviceFile) {
  struct Row {
    const char *value;  // of GetBulk, or null for a file without the key
    bool bulk;
    const char *error;  // "%F" stands for the per-device file
  };
  const Row rows[] = {
      {nullptr, true, nullptr},
      {"0", false, nullptr},
      {" 1 ", true, nullptr},
      {"", true, nullptr},
      {"2", true, "%F: GetBulk 2 is out of range (0 to 1)"},
      {"off", true, "%F: GetBulk 'off' is not a valid integer value"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.value ? r.value : "no key");
    resetSession();
    // DefaultUseGetBulk is a global that the "0" row clears, so every row starts from true, and it
    // is put back after the loop for later tests.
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
    // The run succeeds exactly when the row expects no error; the error text must be empty in that
    // case.
    EXPECT_EQ(ApplyLaunchArguments({"/I10.1.1.1", "/Rx"}, dir.path() + "/", state, &error), !r.error);
    EXPECT_EQ(error, QString::fromLatin1(r.error ? r.error : "").replace("%F", f.fileName()));
    EXPECT_EQ(DefaultUseGetBulk, r.bulk);
  }
  DefaultUseGetBulk = true;
}

// A per-device file that is a device, a FIFO, a folder or huge is refused at once, naming it.
TEST(Launch, HostileDeviceFilesAreRefusedUnread) {
  QTemporaryDir dir;
  const QString cfg = dir.filePath("10.1.1.1.cfg");
  auto bigFile = [&] {
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Program Information]\nAgentPort=161\nVersion=1\nSecurityModel=1\n");
    // The file is extended with zero bytes to one byte past VxIni::MaxFileSize. The message names
    // 1048576, so the size is checked before anything is parsed.
    f.resize(VxIni::MaxFileSize + 1);
  };
  struct Row {
    const char *name;
    std::function<void()> make;
    QString error;
  };
  const Row rows[] = {
      {"link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", cfg)); }, cfg + " is not a regular file"},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(cfg).constData(), 0600), 0); }, cfg + " is not a regular file"},
      {"folder", [&] { ASSERT_TRUE(QDir().mkdir(cfg)); }, cfg + " is not a regular file"},
      {"one byte over the bound", bigFile, cfg + " is larger than 1048576 bytes"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    resetSession();
    r.make();
    VxLaunchState state;
    QString error;
    EXPECT_FALSE(ApplyLaunchArguments({"/I10.1.1.1", "/Rabc"}, dir.path() + "/", state, &error));
    EXPECT_EQ(error, r.error);
    // The read community is still the reset one: a refused file stops the run before "/Rabc" is
    // applied.
    EXPECT_EQ(SessionSecurity.ReadCommunity, "salven");
    // Both removals run because one row makes a folder and the others make a file, link or FIFO;
    // whichever does not apply simply fails.
    QFile::remove(cfg);
    QDir().rmdir(cfg);
  }
  // Up to the bound a file is read as ever: the keys, then comments that fill it.
  resetSession();
  {
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[Program Information]\nAgentPort=1161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\n"
        "PrivProtocol=0\n;");
    // Pads the file to exactly MaxFileSize with a comment line, so the bound itself is allowed.
    // Port 1161 afterwards proves the keys before the comment were read.
    f.write(QByteArray(VxIni::MaxFileSize - f.size(), 'x'));
  }
  VxLaunchState state;
  QString error;
  EXPECT_TRUE(ApplyLaunchArguments({"/I10.1.1.1", "/Rabc"}, dir.path() + "/", state, &error)) << error.toStdString();
  EXPECT_EQ(SessionDevice.Port, 1161);
}

// The file is read again for every argument after "/I", and once for all its keys.
TEST(Launch, DeviceFileIsOpenedOncePerArgument) {
  resetSession();
  QTemporaryDir dir;
  const QString cfg = dir.filePath("10.1.1.1.cfg");
  QFile f(cfg);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QString::fromLatin1(kFullCfg).arg(1).toLatin1());
  f.close();
  // Non-blocking, so the read loop below ends as soon as the queued events run out instead of
  // waiting.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Closes are watched too: the kernel folds repeated events that follow each other unread.
  ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(cfg).constData(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
  VxLaunchState state;
  QString error;
  ASSERT_TRUE(ApplyLaunchArguments({"/I10.1.1.1", "/Rabc", "/Wdef", "/v1"}, dir.path() + "/", state, &error))
      << error.toStdString();
  int opens = 0;
  // Aligned for inotify_event so the buffer can be read through that struct. Each event is the
  // header plus its variable name length, which the inner loop steps over.
  alignas(inotify_event) char buf[4096];
  for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;)
    for (char *p = buf; p < buf + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(p)->len)
      if (reinterpret_cast<inotify_event *>(p)->mask & IN_OPEN) ++opens;
  close(watch);
  // Three arguments follow "/I" ("/Rabc", "/Wdef", "/v1"), so three opens; a fourth would mean
  // some key opened the file on its own.
  EXPECT_EQ(opens, 3);
  EXPECT_EQ(SessionSecurity.WriteCommunity, "def");
}

// A community is an octet string: what the host gave goes out unchanged, UTF-8 or not, for reads
// (/R) and writes (/W) alike; nothing is converted or replaced by '?'.
TEST(Launch, CommunitiesGoOutAsTheOctetsGiven) {
  // The library is started once per process; the static folder outlives every test that uses it.
  static QTemporaryDir libraryDir;
  if (!SnmpLibraryStarted()) InitSnmpLibrary(libraryDir.path());
  FakeAgent agent([](const FakeRequest &r) {
    FakeReply rep;
    for (size_t n = 0; n < r.oids.size(); ++n)
      rep.varbinds.push_back({r.oids[n], r.pduType == FakeRequest::kSet ? r.values[n] : FakeValue::Integer(1)});
    return rep;
  });
  ASSERT_TRUE(agent.Start());
  QTemporaryDir dir;
  WriteDeviceFile(dir.filePath("127.0.0.1.cfg"), agent.Port());
  const VxSNMPVarDefStatic scalar[] = {{"1.3.6.1.4.1.32473.9.1", "n", integer, readwrite, nullptr},
                                       {nullptr, nullptr, 0, 0, nullptr}};
  // Valid UTF-8, bytes that are no UTF-8, a cut-off UTF-8 sequence, and plain ASCII; each must
  // reach the agent byte for byte.
  const QByteArray communities[] = {"caf\xc3\xa9\xe2\x82\xac",
                                    "ab\xff\xfe"
                                    "cd",
                                    "\xe2\x82", "plain"};
  for (const QByteArray &community : communities) {
    SCOPED_TRACE(community.toHex().constData());
    resetSession();
    const QByteArray read = "/R" + community, write = "/W" + community;
    // Given as C strings with the program name first, as a host's argv would be, so the conversion
    // into arguments is tested too.
    const char *argv[] = {"zav5120ap", "/I127.0.0.1", "/v1", read.constData(), write.constData()};
    VxLaunchState state;
    QString error;
    ASSERT_TRUE(ApplyLaunchArguments(LaunchArguments(5, argv), dir.path() + "/", state, &error)) << error.toStdString();
    VxSNMPRequest req;
    req.Variables = VxSNMPVarList(scalar, SVT_SV, 0);
    req.Variables.Item(0).Value = "5";
    bool ok = true;
    // A get then a set: the second-to-last recorded request carries the read community, and the
    // last one carries the write community.
    req.GetStep(true, ok);
    EXPECT_TRUE(ok);
    req.SetValues(ok, false);
    EXPECT_TRUE(ok);
    const std::vector<FakeRequest> got = agent.Requests();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(QByteArray::fromStdString(got[got.size() - 2].community), community) << "the read";
    EXPECT_EQ(QByteArray::fromStdString(got.back().community), community) << "the write";
    // Cleared so the next community is checked only against its own requests.
    agent.ClearRequests();
  }
  VxSnmpTransport::CloseAll();
}

TEST(Launch, DeviceAddressNeverLeavesTheConfigurationFolder) {
  EXPECT_EQ(DeviceConfigFile("/conf/", "10.0.0.1"), "/conf/10.0.0.1.cfg");
  // Any address holding a path separator of either kind, or "..", gives an empty path, so no file
  // outside the folder is opened.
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

// The communities and pass phrases leave the process's argument memory once read: whatever switch
// an argument is taken for, its secret value is overwritten, the switch letters stay, and nothing
// else is touched (an "/I" argument, the page a host names).
TEST(Launch, SecretsAreHiddenInTheArgumentMemory) {
  struct Row {
    const char *given, *shown;
  };
  // Each secret octet becomes one '*': "public" has six, and the UTF-8 "/P" value has five octets,
  // so it gets five stars.
  const Row rows[] = {
      {"/Rpublic", "/R******"},
      {"/Wprivate", "/W*******"},
      {"/Aauth pass", "/A*********"},
      {"/P\xc3\xa9t\xc3\xa9", "/P*****"},  // UTF-8: every octet
      {"/v3/Rcomm", "/v3/R****"},          // taken for /R, which the parser looks for first
      {"x/Pa/Ab", "x/P****"},
      {"/nops", "/nops"},
      {"/v3", "/v3"},
      {"/I10.0.0.1", "/I10.0.0.1"},
      {"/R/Iabc", "/R/Iabc"},  // an address: "/I" comes first
      {"--page", "--page"},
      {"Basic/Wireless", "Basic/Wireless"},  // the value of --page, no secret
      {"--page=Advanced/Filters/Wireless MAC ACL", "--page=Advanced/Filters/Wireless MAC ACL"},
  };
  // argv[0] is the program name, as in a real launch. The QByteArrays own writable memory, so
  // HideSecretArguments can overwrite it in place, and the check reads from argv[1] on.
  std::vector<QByteArray> memory{"zav5120ap"};
  for (const Row &r : rows) memory.emplace_back(r.given);
  std::vector<char *> argv;
  for (QByteArray &a : memory) argv.push_back(a.data());
  HideSecretArguments(int(argv.size()), argv.data());
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(QByteArray(argv[i + 1]), QByteArray(rows[i].shown));
}

// A per-device file that holds a pass phrase and that other users may read is worth a line in the
// log (no box: the host writes the file, the operator cannot help it).
TEST(Launch, APassPhraseOthersCanReadIsWarnedOf) {
  struct Row {
    const char *name;
    QFileDevice::Permissions permissions;
    const char *keys;
    bool warned;
  };
  // Read and write for the owner only; the rows add group and other read rights to this.
  const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const Row rows[] = {
      {"owner only", owner, "AuthPassword=secret12\n", false},
      {"group may read", owner | QFileDevice::ReadGroup, "PrivPassword=secret12\n", true},
      {"anybody may read", owner | QFileDevice::ReadGroup | QFileDevice::ReadOther, "AuthPassword=secret12\n", true},
      {"no pass phrase", owner | QFileDevice::ReadGroup | QFileDevice::ReadOther, "SecurityName=ops\n", false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("10.1.1.1.cfg");
    QFile cfg(path);
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(QByteArray("[Program Information]\nAgentPort=161\nVersion=3\nSecurityModel=3\nSecurityLevel=0\n"
                         "AuthProtocol=0\nPrivProtocol=0\n") +
              r.keys);
    cfg.close();
    // The rights are set after the contents are written, so the write itself needed no rights
    // beyond the owner's.
    ASSERT_TRUE(cfg.setPermissions(r.permissions));
    resetSession();
    VxLaunchState state;
    QString error;
    ASSERT_TRUE(ApplyLaunchArguments({"/I10.1.1.1", "/v3", "/nops"}, dir.path() + '/', state, &error))
        << error.toStdString();
    if (r.warned) {
      // One warning, even though three arguments follow "/I" and the file is read for each, so
      // repeated reads do not add copies.
      ASSERT_EQ(state.Warnings.size(), 1) << "once, however often the file is read";
      EXPECT_EQ(state.Warnings[0],
                path + " holds a pass phrase and can be read by other users (chmod 600 " + path + ")");
    } else {
      EXPECT_TRUE(state.Warnings.isEmpty()) << state.Warnings.join(' ').toStdString();
    }
  }
}
