// A broken host set-up: a settings store that is there but cannot be read or parsed, and a lock
// that cannot be taken although no other module runs. The start stops with the box the other
// start-up errors use, naming the file and the reason; nothing is read from the working folder and
// nothing is sent. The unreadable store is tried as a user without rights: as root, the test runs
// itself again in a user namespace, where root's rights are gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include <unistd.h>

#include "FakeAgent.h"
#include "Main.h"
#include "ModuleHost.h"
#include "VxMessageBox.h"
#include "VxNamedLock.h"
#include "VxSnmpTransport.h"

namespace {

constexpr char kInNamespaceEnv[] = "ZAV_TEST_WITHOUT_RIGHTS";  // set in the user namespace

struct Outcome {
  bool Started = true;
  std::vector<VxMessageBoxCall> Boxes;
  size_t Asked = 0;  // requests that reached the device
};

// Starts the module for a device whose agent answers everything, with a per-device file in the
// working folder that points at it: a start that lost its configuration folder would take it.
Outcome startWithStore(const QString &store) {
  FakeAgent agent([](const FakeRequest &r) {
    FakeReply rep;
    for (const FakeOid &o : r.oids) rep.varbinds.push_back({o, FakeValue::Integer(0)});
    return rep;
  });
  EXPECT_TRUE(agent.Start());
  QTemporaryDir working;
  WriteDeviceFile(working.filePath("127.0.0.1.cfg"), agent.Port());
  const QString savedFolder = QDir::currentPath();
  QDir::setCurrent(working.path());
  qputenv("ZAV_SETTINGS_FILE", QFile::encodeName(store));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(working.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(working.filePath("data")));

  Outcome out;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    out.Boxes.push_back(call);
    return int(QMessageBox::Ok);
  });
  {
    TMainForm w;
    out.Started = w.FormCreate({"/I127.0.0.1", "/v1"});
    if (!out.Started) {
      EXPECT_FALSE(w.Timer4->isActive()) << "a stopped start leaves nothing running";
    }
  }
  VxMessageBox::ClearTestHandler();
  VxSnmpTransport::CloseAll();
  QDir::setCurrent(savedFolder);
  out.Asked = agent.RequestCount();
  return out;
}

void expectStopped(const Outcome &o, const QString &text) {
  EXPECT_FALSE(o.Started);
  ASSERT_EQ(o.Boxes.size(), 1u);
  EXPECT_EQ(o.Boxes[0].Text, text);
  EXPECT_EQ(o.Boxes[0].Title, "ZAV-5120AP");
  EXPECT_EQ(o.Boxes[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(o.Asked, 0u) << "nothing went to the device";
}

void unreadableStoreScenario() {
  QTemporaryDir dir;
  const QString store = dir.filePath("settings.ini");
  QFile f(store);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=/srv/host/Conf/MBF/\n");
  f.close();
  ASSERT_TRUE(f.setPermissions(QFileDevice::Permissions()));
  ASSERT_FALSE(QFile(store).open(QIODevice::ReadOnly)) << "a user with rights to every file cannot try this";
  expectStopped(startWithStore(store), "The settings file " + store + " cannot be read: Permission denied");
}

}  // namespace

TEST(HostSetup, ASettingsStoreThatCannotBeParsedStopsTheStart) {
  QTemporaryDir dir;
  struct Case {
    const char *name;
    QByteArray content;  // null: the case makes the path itself
    QString path;
    const char *reason;
  };
  const QString folder = dir.filePath("folder.ini");
  ASSERT_TRUE(QDir().mkdir(folder));
  const Case cases[] = {
      {"a folder", {}, folder, "it is a folder"},
      {"a device", {}, "/dev/zero", "it is not a regular file"},
      {"NUL bytes",
       QByteArray("[SOFTWARE]\n\0\0\0\x7f"
                  "ELF",
                  18),
       dir.filePath("nul.ini"), "it holds NUL bytes, which no settings file has"},
      {"not UTF-8", "[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=/srv/\xff\xfe/\n", dir.filePath("latin.ini"),
       "it is not UTF-8 text"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.content.isNull()) {
      QFile f(c.path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    expectStopped(startWithStore(c.path), "The settings file " + c.path + " cannot be read: " + c.reason);
  }

  // No store at all is no error: nothing is set, and the start goes on.
  const Outcome none = startWithStore(dir.filePath("missing.ini"));
  EXPECT_TRUE(none.Started);
  EXPECT_TRUE(none.Boxes.empty());
}

TEST(HostSetup, ASettingsStoreWithoutReadRightsStopsTheStart) {
  if (qEnvironmentVariableIsSet(kInNamespaceEnv) || ::geteuid() != 0) {
    unreadableStoreScenario();
    return;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kInNamespaceEnv), QStringLiteral("1"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("unshare"), {"--user", QCoreApplication::applicationFilePath(),
                                          "--gtest_filter=HostSetup.ASettingsStoreWithoutReadRightsStopsTheStart"});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAll();
  if (child.exitCode() != 0 && !output.contains("[==========]"))
    GTEST_SKIP() << "no user namespace here to drop root's rights in: " << output.constData();
  EXPECT_EQ(child.exitCode(), 0) << output.constData();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// Only a lock another module holds is "another module"; a lock file that cannot be opened says so.
TEST(HostSetup, ALockThatCannotBeTakenSaysWhy) {
  ModuleHost host(1161);
  std::vector<VxMessageBoxCall> shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown.push_back(call);
    return int(QMessageBox::Ok);
  });
  const QString lock = VxNamedLock::FilePathFor(QStringLiteral("ZAV-5120AP : 127.0.0.1"));
  struct Case {
    const char *name;
    std::function<bool()> make;
    const char *reason;
  };
  const Case cases[] = {
      {"a folder", [&] { return QDir().mkdir(lock); }, "Is a directory"},
      {"a link", [&] { return QFile::link(host.Dir.filePath("elsewhere"), lock); },
       "it is a symbolic link, which the lock never follows"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make());
    shown.clear();
    {
      TMainForm w;
      EXPECT_FALSE(w.FormCreate({"/I127.0.0.1", "/v1"}));
      EXPECT_FALSE(w.LedRequest);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Cannot open lock file " + lock + ": " + c.reason);
    EXPECT_EQ(shown[0].Icon, QMessageBox::Critical);
    QDir().rmdir(lock);
    QFile::remove(lock);
  }
  VxMessageBox::ClearTestHandler();
}
