// A device name that stops resolving while the module runs, and one that never resolved. Every
// exchange that cannot be sent fails with -509 where that exchange's errors show, the module runs
// on, and it reaches the device again once the name is back. The test runs itself again in a
// mount namespace of its own, with private /etc/hosts and /etc/nsswitch.conf, so that the name
// can vanish; where the machine allows no such namespace it is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Main.h"
#include "SimRunner.h"
#include "VxMessageBox.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSnmpTransport.h"
#include "VxStatusLight.h"
#include "shared/Waiting.h"

namespace {

constexpr char kHostsEnv[] = "ZAV_TEST_PRIVATE_HOSTS";  // set in the namespace: the hosts file to edit
const QByteArray kDevice = "zav-test-device";
const QString kInvalidAddress = QStringLiteral("(VxSNMP++) Invalid IP Address or DNS name!");

// Rewritten in place: the bind mount holds this very file.
bool writeHosts(const QString &path, bool withDevice) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write("127.0.0.1 localhost\n");
  if (withDevice) f.write("127.0.0.1 " + kDevice + "\n");
  return true;
}

// The system's name service switch with host names from the hosts file alone: no DNS to wait for.
QByteArray filesOnlyNsswitch() {
  QFile system(QStringLiteral("/etc/nsswitch.conf"));
  QByteArray out;
  if (system.open(QIODevice::ReadOnly))
    for (const QByteArray &line : system.readAll().split('\n'))
      if (!line.trimmed().startsWith("hosts:")) out += line + '\n';
  return out + "hosts: files\n";
}

// `command` in a new mount namespace where `hosts` and `nsswitch` stand for the system's files.
QStringList inNamespace(const QStringList &unshareFlags, const QString &hosts, const QString &nsswitch,
                        const QStringList &command) {
  return unshareFlags +
         QStringList{"--",
                     "sh",
                     "-c",
                     "mount --bind \"$1\" /etc/hosts && mount --bind \"$2\" /etc/nsswitch.conf "
                     "|| exit 97; shift 2; exec \"$@\"",
                     "sh",
                     hosts,
                     nsswitch} +
         command;
}

struct ChildRun {
  int exitCode = -1;
  QByteArray output;
};

ChildRun run(const QStringList &args, const QProcessEnvironment &env, int ms) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("unshare"), args);
  ChildRun r;
  if (!p.waitForStarted(5000)) return r;
  if (!p.waitForFinished(ms)) {
    p.kill();
    p.waitForFinished(2000);
  }
  r.output = p.readAll();
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

void scenario(const QString &hostsPath) {
  ASSERT_TRUE(writeHosts(hostsPath, true));
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  QTemporaryDir dir;
  QFile settings(dir.filePath("settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(QStringLiteral("[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=%1/\n").arg(dir.path()).toUtf8());
  settings.close();
  QFile cfg(dir.filePath(QString::fromLatin1(kDevice) + ".cfg"));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=1\nSecurityModel=1\nSecurityLevel=0\n"
                           "AuthProtocol=0\nPrivProtocol=0\n")
                .arg(sim.Port())
                .toUtf8());
  cfg.close();
  qputenv("ZAV_SETTINGS_FILE", dir.filePath("settings.ini").toUtf8());
  qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
  QStringList shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown << call.Text;
    return int(QMessageBox::Ok);
  });

  {
    TMainForm w;
    MainForm = &w;
    ASSERT_TRUE(w.FormCreate({"/I" + QString::fromLatin1(kDevice), "/v1"})) << shown.join(" | ").toStdString();
    w.Timer1->setInterval(100);
    w.Timer4->setInterval(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "Ready. "; }, 10000)) << w.StatusText().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.DeviceIPAddress().isEmpty(); }, 10000));
    const QString address = w.DeviceIPAddress();
    // The name goes: the light poll fails with -509 and the lights go dark; the module runs on.
    ASSERT_TRUE(writeHosts(hostsPath, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == kInvalidAddress; }, 10000))
        << w.StatusText().toStdString();
    for (VxStatusLight *light : {w.Sh_11g, w.Sh_11a, w.Sh_Lan, w.Sh_power}) EXPECT_FALSE(light->IsOn());
    // The refresh of address and country code fails quietly, tick after tick.
    QSignalSpy refreshes(w.Timer4, &QTimer::timeout);
    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshes.count() >= 3; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.LanAddressRequest->Busy; }, 5000));
    EXPECT_EQ(w.DeviceIPAddress(), address) << "a failed refresh keeps the last value";
    // The device-wide commands cannot go out either, and say so where the poll does (the poll is
    // held meanwhile, so that the text is the command's); no reboot wait follows a command that
    // never left.
    w.Timer1->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.LedRequest->Busy; }, 5000));  // a poll under way ends first
    for (void (TMainForm::*command)() : {&TMainForm::cfSaveandActivate1Click, &TMainForm::cfDiscardChanges1Click}) {
      w.MainStatusPanel->clear();
      (w.*command)();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ConfigCommandRequest->Busy; }, 5000));
      EXPECT_EQ(w.StatusText(), kInvalidAddress);
      EXPECT_EQ(w.WaitingWindow(), nullptr);
    }
    w.Timer1->start();

    // The name comes back, and with it the device.
    ASSERT_TRUE(writeHosts(hostsPath, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "Ready. "; }, 10000)) << w.StatusText().toStdString();
    EXPECT_EQ(shown, QStringList{"All of your changes will be discarded! continue?"});
    MainForm = nullptr;
  }

  // A name that never resolved ends the start in the start-up box.
  {
    shown.clear();
    TMainForm w;
    EXPECT_FALSE(w.FormCreate({"/Izav-unknown-device", "/v1"}));
    EXPECT_EQ(shown, QStringList{kInvalidAddress});
  }
  VxMessageBox::ClearTestHandler();
  VxSnmpTransport::CloseAll();
}

}  // namespace

TEST(VanishingHost, FailedExchangesSay509AndTheModuleRunsOn) {
  const QString hostsPath = qEnvironmentVariable(kHostsEnv);
  if (!hostsPath.isEmpty()) {
    scenario(hostsPath);
    return;
  }
  QTemporaryDir dir;
  const QString hosts = dir.filePath("hosts"), nsswitch = dir.filePath("nsswitch.conf");
  ASSERT_TRUE(writeHosts(hosts, true));
  QFile nss(nsswitch);
  ASSERT_TRUE(nss.open(QIODevice::WriteOnly));
  nss.write(filesOnlyNsswitch());
  nss.close();

  // Root may make the namespace directly; others through a user namespace, where allowed.
  const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
  QStringList flags;
  QByteArray why;
  for (const QStringList &f : {QStringList{"-m"}, QStringList{"-r", "-m"}}) {
    const ChildRun probe = run(inNamespace(f, hosts, nsswitch, {"true"}), plain, 10000);
    if (probe.exitCode == 0) {
      flags = f;
      break;
    }
    why += probe.output;
  }
  if (flags.isEmpty())
    GTEST_SKIP() << "no private mount namespace here (unshare -m, unshare -r -m), so no name can vanish: "
                 << why.constData();

  QProcessEnvironment env = plain;
  env.insert(QString::fromLatin1(kHostsEnv), hosts);
  const ChildRun child = run(inNamespace(flags, hosts, nsswitch,
                                         {QCoreApplication::applicationFilePath(),
                                          "--gtest_filter=VanishingHost.FailedExchangesSay509AndTheModuleRunsOn"}),
                             env, 120000);
  EXPECT_EQ(child.exitCode, 0) << child.output.constData();
  EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.constData();
}
