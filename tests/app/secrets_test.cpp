// The module as a host starts it on a shared machine, communities and pass phrases on its command
// line: once it has read them, its argument memory (/proc/PID/cmdline, what ps shows every user)
// holds none of them, and the device is reached with them all the same.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <algorithm>

#include "ModuleHost.h"
#include "ZavSimFixture.h"

TEST(Secrets, TheCommandLineOfARunningModuleHoldsNone) {
  ZavSimFixture sim({"--user", "ops:SHA:authsecret1:AES:privsecret1"});
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  ModuleHost host(sim.Port());
  // The host keeps the user and protocols in the device's file; the secrets come as switches.
  QFile cfg(host.Dir.filePath("127.0.0.1.cfg"));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
  cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=3\nSecurityModel=3\nSecurityLevel=2\n"
                           "SecurityName=ops\nAuthProtocol=2\nPrivProtocol=2\n")
                .arg(sim.Port())
                .toUtf8());
  cfg.close();

  const QStringList secrets = {"readsecret1", "writesecret1", "authsecret1", "privsecret1"};
  QProcess module;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  module.setProcessEnvironment(env);
  module.start(QStringLiteral(ZAV_BUILD_DIR "/zav5120ap"),
               {"/I127.0.0.1", "/R" + secrets[0], "/W" + secrets[1], "/A" + secrets[2], "/P" + secrets[3]});
  ASSERT_TRUE(module.waitForStarted(10000));
  const auto reached = [&] {
    const QStringList gets = sim.TraceOf("GET");
    return std::any_of(gets.begin(), gets.end(), [](const QString &l) { return l.startsWith("GET v3 ops "); });
  };
  EXPECT_TRUE(QTest::qWaitFor(reached, 20000)) << "the device was not reached with the pass phrases given";

  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(module.processId()));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const QByteArray shown = cmdline.readAll();
  for (const QString &secret : secrets) EXPECT_FALSE(shown.contains(secret.toLatin1())) << secret.toStdString();
  EXPECT_EQ(shown.split('\0').mid(1, 5),
            QList<QByteArray>({"/I127.0.0.1", "/R***********", "/W************", "/A***********", "/P***********"}));
  module.kill();
  module.waitForFinished(10000);
}
