// The README's SNMPv3 example, run as written (address and port aside) against the simulated
// access point with the user it describes: the module must reach the device with it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "Main.h"
#include "SimRunner.h"
#include "VxMessageBox.h"
#include "VxSnmpTransport.h"

namespace {

// The example's switches, from the one README line that starts with the example address.
QStringList readmeExample() {
  QFile readme(QStringLiteral(ZAV_SOURCE_DIR "/README.md"));
  if (!readme.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray &line : readme.readAll().split('\n'))
    if (line.startsWith("/I192.0.2.10 ")) return QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
  return {};
}

}  // namespace

TEST(ReadmeExample, SnmpV3LineReachesTheDevice) {
  QStringList args = readmeExample();
  ASSERT_FALSE(args.isEmpty()) << "no example line starting with /I192.0.2.10 in README.md";
  QTemporaryDir dir;
  const QString trace = dir.filePath("trace.txt");
  // The user the README describes: SHA-256 and AES-128.
  SimRunner sim({"--user", "ops:SHA-256:auth-pass-phrase:AES:priv-pass-phrase", "--trace", trace});
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  // A host whose configuration folder holds no per-device file: the switches alone count.
  QFile settings(dir.filePath("settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(QStringLiteral("[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=%1/\n").arg(dir.path()).toUtf8());
  settings.close();
  qputenv("ZAV_SETTINGS_FILE", dir.filePath("settings.ini").toUtf8());
  qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());

  args.replaceInStrings(QStringLiteral("/I192.0.2.10"), QStringLiteral("/I127.0.0.1"));
  args << QStringLiteral("/t%1").arg(sim.Port());
  QStringList shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown << call.Text;
    return int(QMessageBox::Ok);
  });
  {
    TMainForm w;
    MainForm = &w;
    ASSERT_TRUE(w.FormCreate(args)) << shown.join(" | ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.StatusText() == "Ready. "; }, 10000)) << w.StatusText().toStdString();
    MainForm = nullptr;
  }
  VxMessageBox::ClearTestHandler();
  VxSnmpTransport::CloseAll();
  QFile log(trace);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = log.readAll().split('\n');
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray &l) { return l.startsWith("GET v3 ops "); }))
      << "no request as the example's user";
  EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
}
