// The named lock between real processes: this test binary starts itself as the other
// process (see the helper below main's tests).
#include "VxNamedLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// This variable switches the binary into helper mode and also carries the lock name.
const char *kHelperEnv = "ZAV_LOCK_HELPER_NAME";

// Second-process mode: take the lock named in the environment, say "held" or "busy",
// keep it until stdin closes. Runs before main, so no test framework is involved.
[[maybe_unused]] const bool helperRan = [] {
  // Normal runs leave it unset, so this returns false and the test framework's main goes on.
  if (!qEnvironmentVariableIsSet(kHelperEnv)) return false;
  VxNamedLock lock(qEnvironmentVariable(kHelperEnv));
  // The answer is printed and flushed before waiting, so the parent's first line arrives at once.
  std::fputs(lock.TryAcquire() ? "held\n" : "busy\n", stdout);
  std::fflush(stdout);
  char buf[64];
  // Reading blocks until the parent closes stdin or the process is killed.
  while (::read(0, buf, sizeof buf) > 0) {
  }
  // _Exit ends the process at once, without static destructors or atexit handlers, so main is
  // never reached.
  std::_Exit(0);
}();

class NamedLockTest : public ::testing::Test {
protected:
  // Each test gets its own XDG_RUNTIME_DIR, so lock files land in a temporary folder. TearDown
  // restores the old value and tells unset apart from empty.
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    hadEnv_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    oldEnv_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
  }
  void TearDown() override {
    // Helpers are killed and reaped before the fixture's temporary folder is destroyed with the
    // fixture.
    for (QProcess *p : children_) {
      p->kill();
      p->waitForFinished(5000);
      delete p;
    }
    if (hadEnv_) qputenv("XDG_RUNTIME_DIR", oldEnv_);
    else qunsetenv("XDG_RUNTIME_DIR");
  }

  // Starts the other process on the lock name; returns it with its first answer.
  QProcess *StartOther(const QString &name, QString *answer) {
    // children_ holds every started helper, and TearDown deletes them.
    auto *p = new QProcess;
    children_ << p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kHelperEnv, name);
    p->setProcessEnvironment(env);
    // The same binary is started again; the variable set above sends it into helper mode.
    p->start(QCoreApplication::applicationFilePath(), {});
    EXPECT_TRUE(p->waitForStarted(5000));
    // If the helper exits without a line, readLine gives an empty answer, and the caller's
    // comparison reports it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->canReadLine() || p->state() == QProcess::NotRunning; }, 10000));
    *answer = QString::fromLatin1(p->readLine()).trimmed();
    return p;
  }

  QTemporaryDir runtime_;
  QList<QProcess *> children_;
  bool hadEnv_ = false;
  QByteArray oldEnv_;
};

const QString kCaption = "ZAV-5120AP : 10.1.1.1";

TEST_F(NamedLockTest, OtherProcessHoldingMeansBusyUntilItDies) {
  QString answer;
  QProcess *other = StartOther(kCaption, &answer);
  ASSERT_EQ(answer, "held");

  VxNamedLock mine(kCaption);
  // A lock held by another process refuses this object and leaves it not held. A different name is
  // a separate lock.
  EXPECT_FALSE(mine.TryAcquire());
  EXPECT_FALSE(mine.IsHeld());
  VxNamedLock otherAddress("ZAV-5120AP : 10.1.1.2");
  EXPECT_TRUE(otherAddress.TryAcquire());

  // Killed, not closed: the kernel must release it.
  ::kill(static_cast<pid_t>(other->processId()), SIGKILL);
  EXPECT_TRUE(other->waitForFinished(5000));
  // After SIGKILL no cleanup code runs in the helper, yet the lock must come free. It is polled
  // for up to 5 s.
  EXPECT_TRUE(QTest::qWaitFor([&] { return mine.TryAcquire(); }, 5000));
}

TEST_F(NamedLockTest, HolderHereMakesOtherProcessBusy) {
  VxNamedLock mine(kCaption);
  ASSERT_TRUE(mine.TryAcquire());
  QString answer;
  StartOther(kCaption, &answer);
  EXPECT_EQ(answer, "busy");

  // After Release, a new helper takes the same lock.
  mine.Release();
  StartOther(kCaption, &answer);
  EXPECT_EQ(answer, "held");
}

TEST_F(NamedLockTest, SecondHolderInSameProcessIsRefused) {
  // Two objects on one name within one process are also exclusive, and the refused one reports an
  // error text.
  VxNamedLock first(kCaption), second(kCaption);
  ASSERT_TRUE(first.TryAcquire());
  EXPECT_FALSE(second.TryAcquire());
  EXPECT_FALSE(second.ErrorString().isEmpty());
  first.Release();
  EXPECT_TRUE(second.TryAcquire());
}

TEST_F(NamedLockTest, FileNamesStayInsideRuntimeFolder) {
  const QString names[] = {
      kCaption,
      "zav-5120ap : 10.1.1.1",  // names are case-sensitive
      "ZAV-5120AP : ../../../../etc/passwd",
      "ZAV-5120AP : /abs/path",
      "ZAV-5120AP : a\\b\nc",
      "ZAV-5120AP : ",
      "",
      "ZAV-5120AP : " + QString(100000, 'x'),
  };
  // Each name becomes a fixed prefix, 32 lowercase hex digits and ".lock", directly in the runtime
  // folder.
  const QRegularExpression shape("^zav5120ap-[0-9a-f]{32}\\.lock$");
  QSet<QString> seen;
  // Traversal, separators, a newline, an empty name and 100000 characters must all stay in the
  // folder. Each name must map to the same path on every call, and each must be lockable.
  for (const QString &n : names) {
    SCOPED_TRACE(n.left(60).toStdString());
    const QString path = VxNamedLock::FilePathFor(n);
    const QFileInfo fi(path);
    EXPECT_EQ(fi.absolutePath(), QFileInfo(runtime_.path()).absoluteFilePath());
    EXPECT_TRUE(shape.match(fi.fileName()).hasMatch()) << fi.fileName().toStdString();
    EXPECT_EQ(VxNamedLock::FilePathFor(n), path);
    seen.insert(path);
    VxNamedLock lock(n);
    EXPECT_TRUE(lock.TryAcquire()) << lock.ErrorString().toStdString();
  }
  // Every name gives a distinct path, including names that differ only in case.
  EXPECT_EQ(seen.size(), int(std::size(names)));
}

TEST_F(NamedLockTest, PlantedSymlinkIsNotFollowed) {
  const QString target = runtime_.filePath("victim");
  // The link's target does not exist. Taking the lock must fail and must create nothing there.
  ASSERT_TRUE(QFile::link(target, VxNamedLock::FilePathFor(kCaption)));
  VxNamedLock lock(kCaption);
  EXPECT_FALSE(lock.TryAcquire());
  EXPECT_FALSE(QFile::exists(target));
}

// The folder is used only when the variable holds an existing absolute folder. Empty, relative,
// missing or unset values fall back to /tmp. There is no fixture, so the test saves and restores
// the variable itself.
TEST(NamedLockFolder, RuntimeFolderFallsBackToTmp) {
  const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Row {
    QByteArray value;
    bool set;
    QString expected;
  } rows[] = {
      {dir.path().toLocal8Bit(), true, dir.path()},
      {"", true, "/tmp"},
      {"relative/run", true, "/tmp"},
      {dir.filePath("missing").toLocal8Bit(), true, "/tmp"},
      {"", false, "/tmp"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.value.toStdString());
    if (r.set) qputenv("XDG_RUNTIME_DIR", r.value);
    else qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(VxNamedLock::RuntimeFolder(), r.expected);
  }
  if (had) qputenv("XDG_RUNTIME_DIR", old);
  else qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
