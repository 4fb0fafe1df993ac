// Library start-up: the boot counter it keeps, the session defaults it sets, its failure codes,
// and SNMPv3 discovery that never holds up the caller.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>

#include "VxBootCounter.h"
#include "VxMessages.h"
#include "VxNetSnmpLibrary.h"
#include "VxSNMPRequest.h"
#include "VxSnmpTransport.h"

namespace {
uint32_t bootsIn(const QString &dir) {
  uint32_t boots = 0;
  ReadBootCounter(JoinPath(dir, "VxSNMP_PP_BootCounter"), "VxSNMP_PP_Application", boots);
  return boots;
}
}  // namespace

// net-snmp is opened at run time: every entry point must be found, and a library that cannot be
// opened or lacks one is refused with the reason, never half used.
TEST(NetSnmpLibrary, OpensEveryEntryPointOrSaysWhyNot) {
  ASSERT_TRUE(LoadNetSnmp());
  const VxNetSnmpApi &api = NetSnmp();
#define EXPECT_FOUND(name) EXPECT_NE(api.name, nullptr) << #name;
  VX_NETSNMP_FUNCTIONS(EXPECT_FOUND)
  VX_NETSNMP_OIDS(EXPECT_FOUND)
#undef EXPECT_FOUND
  EXPECT_EQ(api.usmHMACSHA1AuthProtocol[OID_LENGTH(usmHMACSHA1AuthProtocol) - 1], 3u);  // 1.3.6.1.6.3.10.1.1.3

  VxNetSnmpApi other;
  QString error;
  EXPECT_FALSE(OpenNetSnmp("libzav-no-such-library.so.1", other, &error));
  EXPECT_TRUE(error.contains("libzav-no-such-library.so.1 could not be loaded")) << qPrintable(error);
  EXPECT_FALSE(OpenNetSnmp("libm.so.6", other, &error));
  EXPECT_TRUE(error.startsWith("SNMP library libm.so.6 lacks init_snmp, ")) << qPrintable(error);
  EXPECT_EQ(other.init_snmp, nullptr);
  EXPECT_EQ(other.usmNoAuthProtocol, nullptr);
}

TEST(LibraryStartup, CountsBootsAndResetsTheSessionContext) {
  QTemporaryDir dir;
  SessionDevice = {"10.9.9.9", 99};
  SessionSecurity.Version = 3;
  SessionSecurity.SecurityName = "someone";
  DefaultTimeout = 5;
  InitSnmpLibrary(dir.path());
  EXPECT_EQ(bootsIn(dir.path()), 1u);
  EXPECT_EQ(SessionDevice.Address, "127.0.0.1");
  EXPECT_EQ(SessionDevice.Port, 161);
  EXPECT_TRUE(SessionScope.ContextName.isEmpty() && SessionScope.ContextEngineID.isEmpty());
  EXPECT_EQ(SessionSecurity.Version, 0);
  EXPECT_EQ(SessionSecurity.ReadCommunity, "salven");
  EXPECT_EQ(SessionSecurity.WriteCommunity, "tormund");
  EXPECT_EQ(SessionSecurity.SecurityModel, 1);
  EXPECT_EQ(SessionSecurity.SecurityLevel, 1);
  EXPECT_TRUE(SessionSecurity.SecurityName.isEmpty());
  EXPECT_EQ(SessionSecurity.AuthProtocol, 1);
  EXPECT_EQ(SessionSecurity.PrivProtocol, 1);
  EXPECT_EQ(DefaultTimeout, 100);
  ASSERT_TRUE(SessionPump);
  EXPECT_TRUE(SessionPump->IsActive());
  InitSnmpLibrary(dir.path());
  EXPECT_EQ(bootsIn(dir.path()), 2u);
  EXPECT_EQ(JoinPath("", "f"), "f");
  EXPECT_EQ(JoinPath("/a/", "f"), "/a/f");
  EXPECT_EQ(JoinPath("/a", "f"), "/a/f");
}

TEST(LibraryStartup, CounterFailuresRaiseTheirCodes) {
  QTemporaryDir dir;
  QFile bad(dir.filePath("VxSNMP_PP_BootCounter"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(EncodeEngineId("VxSNMP_PP_Application") + " lots\n");
  bad.close();
  struct Row {
    QString dir;
    int32_t code;
    const char *text;
  };
  QTemporaryDir blocked;  // the counter's name is taken by a folder: it cannot be replaced
  ASSERT_TRUE(QDir(blocked.path()).mkpath("VxSNMP_PP_BootCounter/x"));
  const Row rows[] = {
      {dir.path(), -507, "(VxSNMP++) Error when loading SNMP engine boots counter!"},
      {blocked.path(), -508, "(VxSNMP++) Error when saving SNMP engine boots counter!"},
  };
  for (const Row &r : rows) {
    try {
      InitSnmpLibrary(r.dir);
      ADD_FAILURE() << "no error for " << r.code;
    } catch (const VxException &e) {
      EXPECT_EQ(e.HelpContext, r.code);
      EXPECT_EQ(e.Message, r.text);
    }
  }
}

TEST(LibraryStartup, PreparedStartCountsOnceAndRaisesTheWorkersFailure) {
  QTemporaryDir dir, other, unused, blocked;
  PrepareSnmpLibrary(dir.path());
  InitSnmpLibrary(dir.path());
  EXPECT_EQ(bootsIn(dir.path()), 1u) << "the worker's count is taken, not counted again";
  EXPECT_TRUE(SnmpLibraryStarted());

  PrepareSnmpLibrary(unused.path());
  InitSnmpLibrary(other.path());
  EXPECT_EQ(bootsIn(other.path()), 1u) << "a start for another folder counts there";

  ASSERT_TRUE(QDir(blocked.path()).mkpath("VxSNMP_PP_BootCounter/x"));
  PrepareSnmpLibrary(blocked.path());
  try {
    InitSnmpLibrary(blocked.path());
    ADD_FAILURE() << "the worker's failure was lost";
  } catch (const VxException &e) {
    EXPECT_EQ(e.HelpContext, -508);
  }
}

// The module makes the library ready before it creates its application, so that net-snmp starts
// while Qt does. The boot-counter worker uses Qt's file classes: Qt must still take the caller's
// thread, not a worker's, for the main thread, whichever thread meets Qt first.
TEST(LibraryStartup, PreparedBeforeQtLeavesTheMainThreadToTheCaller) {
  QTemporaryDir dir;
  QProcess helper;
  helper.start(QStringLiteral(ZAV_BUILD_DIR "/zav-prepare-before-qt"), {dir.path()});
  ASSERT_TRUE(helper.waitForFinished(10000));
  EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
  EXPECT_EQ(bootsIn(dir.path()), 1u);
}

// A start that ends while net-snmp is still being set up on its worker: main joins the worker before
// it returns, so nothing the worker uses is torn down first. Ends spread over the first milliseconds
// meet the worker at every step of its set-up.
TEST(LibraryStartup, AnEndDuringPreparationIsAQuietExit) {
  for (int i = 0; i < 40; ++i) {
    QTemporaryDir dir;
    QProcess helper;
    helper.start(QStringLiteral(ZAV_BUILD_DIR "/zav-prepare-before-qt"),
                 {dir.path(), QStringLiteral("--end-after-us"), QString::number(i * 250)});
    ASSERT_TRUE(helper.waitForFinished(10000));
    ASSERT_EQ(helper.exitStatus(), QProcess::NormalExit) << "end " << i << " crashed";
    ASSERT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
  }
}

TEST(LibraryStartup, V3DiscoveryNeverBlocksTheCaller) {
  QTemporaryDir dir;
  InitSnmpLibrary(dir.path());
  QUdpSocket silent;
  ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
  SessionDevice = {"127.0.0.1", silent.localPort()};
  SessionSecurity.Version = 3;
  SessionSecurity.SecurityModel = 3;
  SessionSecurity.SecurityName = "ops";
  SessionSecurity.SecurityLevel = 2;
  SessionSecurity.AuthProtocol = 3;
  SessionSecurity.AuthPassword = "authpass123";
  const VxSNMPVarDefStatic table[] = {{"1.3.6.1.2.1.1.5", "sysName", displaystr, readonly, nullptr},
                                      {nullptr, nullptr, 0, 0, nullptr}};
  VxSNMPRequest req;
  req.Variables = VxSNMPVarList(table, SVT_SV, 0);
  req.Timeout = 40;
  req.Retries = 0;
  struct Got {
    int Calls = 0;
    VxSNMPError Last;
  } got;
  QElapsedTimer t;
  t.start();
  req.StartGet([](void *o, const VxSNMPError &r, VxSNMPVarList &) {
    auto *g = static_cast<Got *>(o);
    ++g->Calls;
    g->Last = r;
  }, &got, true);
  EXPECT_LT(t.elapsed(), 100) << "the engine probe must not run inside the call";
  while (got.Calls == 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(got.Calls, 1);
  EXPECT_EQ(got.Last.Code, -405);
  EXPECT_EQ(req.Outstanding, 0);
  VxSnmpTransport::CloseAll();
}
