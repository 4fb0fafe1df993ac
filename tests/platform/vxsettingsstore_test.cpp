// The settings store read through a file named by the environment, as the demo and the
// host's installer write it.
#include "VxSettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A dotted value name, used both as the name under HelpPathKey and as the key QSettings writes;
// each dot must stay part of the one name.
const char *kArc = "1.3.6.1.4.1.32473.10.37.25";

// Each test gets a fresh file in its own temporary directory, named through the store's
// environment variable. The variable is put back afterwards, so the host's setting neither leaks
// in nor is changed.
class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath("settings.ini");
    // Both the old value and whether it was set are kept, because qgetenv gives an empty array for
    // an unset and an empty variable alike. TearDown uses hadEnv_ to choose between restoring and
    // unsetting.
    oldEnv_ = qgetenv(VxSettingsStore::FileEnvVar);
    hadEnv_ = qEnvironmentVariableIsSet(VxSettingsStore::FileEnvVar);
    // Set before any store is built. The file need not exist: MissingFileHasNothing never writes
    // it.
    qputenv(VxSettingsStore::FileEnvVar, file_.toLocal8Bit());
  }
  void TearDown() override {
    if (hadEnv_) qputenv(VxSettingsStore::FileEnvVar, oldEnv_);
    else qunsetenv(VxSettingsStore::FileEnvVar);
  }
  // Truncates, so each call replaces the whole file.
  void Write(const QByteArray &content) {
    QFile f(file_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }
  QTemporaryDir dir_;
  QString file_;
  QByteArray oldEnv_;
  bool hadEnv_ = false;
};

TEST_F(SettingsStoreTest, ReadsHandWrittenFileThroughEnvironment) {
  Write("[SOFTWARE\\Tavrix\\Modules\\HelpPath]\n"
        "1.3.6.1.4.1.32473.10.37.25=/opt/tavrix/help/zav5120.hlp\n"
        "[software\\tavrix\\orvix5.1\\exepath]\n"
        "path=/opt/Tavrix, Inc/bin/\n"
        "[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\n"
        "Path=\n");
  VxSettingsStore store;
  ASSERT_EQ(store.FileName(), file_);

  // Expected is a string for a present value, even an empty one, and nullopt for an absent one.
  // The last three rows give nullopt for a cut value name, a parent key that lacks the value, and
  // a key differing only in one path segment.
  struct Row {
    const char *key;
    QString valueName;
    std::optional<QString> expected;
  } rows[] = {
      {VxSettingsStore::HelpPathKey, kArc, QString("/opt/tavrix/help/zav5120.hlp")},
      // other case in key path and value name, and a comma the INI format would split at
      {VxSettingsStore::ExePathKey, "Path", QString("/opt/Tavrix, Inc/bin/")},
      // present but empty is not the same as missing
      {VxSettingsStore::MibFileKey, "Path", QString("")},
      {VxSettingsStore::MibFileKey, "Other", std::nullopt},
      {VxSettingsStore::HelpPathKey, "1.3.6.1.4.1.32473.10.37", std::nullopt},
      {"SOFTWARE/Tavrix/Modules", kArc, std::nullopt},
      {"SOFTWARE/Tavrix/Orvix5.2/ExePath", "Path", std::nullopt},
  };
  for (const Row &r : rows) {
    // Names the failing row in the test output.
    SCOPED_TRACE(std::string(r.key) + " / " + r.valueName.toStdString());
    EXPECT_EQ(store.ReadValue(r.key, r.valueName), r.expected);
  }
}

// No Write call, so the named file does not exist; reads give nullopt rather than an empty string.
TEST_F(SettingsStoreTest, MissingFileHasNothing) {
  VxSettingsStore store;
  EXPECT_EQ(store.ReadValue(VxSettingsStore::ExePathKey, "Path"), std::nullopt);
  EXPECT_EQ(store.ReadValue(VxSettingsStore::HelpPathKey, kArc), std::nullopt);
}

// A dotted value name stays one name (dots are not separators, nor escaped), whether
// QSettings or a person wrote the file.
TEST_F(SettingsStoreTest, DottedValueNameSurvivesQSettingsRoundTrip) {
  {
    QSettings s(file_, QSettings::IniFormat);
    s.beginGroup(VxSettingsStore::HelpPathKey);
    s.setValue(kArc, "/srv/help/file.hlp");
    s.endGroup();
  }
  QFile f(file_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  EXPECT_TRUE(raw.contains("HelpPath\\" + QByteArray(kArc) + "=/srv/help/file.hlp")) << raw.constData();
  EXPECT_EQ(VxSettingsStore().ReadValue(VxSettingsStore::HelpPathKey, kArc), QString("/srv/help/file.hlp"));
}

// Plain TEST: it changes XDG_CONFIG_DIRS instead of the fixture's variable.
TEST(SettingsStoreLocation, SystemFileIsFirstExistingXdgConfigDir) {
  QTemporaryDir a, b;
  ASSERT_TRUE(a.isValid() && b.isValid());
  const QByteArray old = qgetenv("XDG_CONFIG_DIRS");
  const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_DIRS");
  const QString inB = b.filePath(VxSettingsStore::RelativeFileName);

  qputenv("XDG_CONFIG_DIRS", ("relative/dir:" + a.path() + ":" + b.path()).toLocal8Bit());
  // No candidate exists yet, so the first absolute entry, a, is returned; the relative entry is
  // passed over.
  EXPECT_EQ(VxSettingsStore::SystemFileName(), a.filePath(VxSettingsStore::RelativeFileName));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(inB).path()));
  // Opening for writing creates an empty file, and its existence alone moves the choice from a to
  // b.
  QFile(inB).open(QIODevice::WriteOnly);
  EXPECT_EQ(VxSettingsStore::SystemFileName(), inB);
  qunsetenv("XDG_CONFIG_DIRS");
  EXPECT_EQ(VxSettingsStore::SystemFileName(), QString("/etc/xdg/zav5120ap/settings.ini"));

  if (had) qputenv("XDG_CONFIG_DIRS", old);
}

}  // namespace
