// The program under a real X server (Xvfb): the titles the window system shows are exactly the
// program's own, with nothing appended, and the windows carry the program's icon. The page comes
// up through --page against the simulated access point.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "ModuleHost.h"
#include "ZavSimFixture.h"

namespace {

// Runs a command line given as program then arguments and returns its standard output followed by
// its standard error as one string; it waits at most 10 s, so a tool that hangs yields whatever it
// had written by then, possibly nothing.
QString run(const QStringList &command) {
  QProcess p;
  p.start(command.first(), command.mid(1));
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

// Each test gets a fresh Xvfb display from SetUp; TearDown stops the module and then the server it
// drew on.
class WindowTitles : public ::testing::Test {
protected:
  void SetUp() override {
    // With -displayfd 1, Xvfb picks a free display number itself and writes it, ended by a
    // newline, to its standard output; -nolisten tcp keeps it to local connections.
    Xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(Xvfb.waitForStarted(5000)) << "Xvfb is missing (package xvfb)";
    QElapsedTimer t;
    t.start();
    QByteArray said;
    // The number can arrive in pieces, so output is gathered until a newline shows up or 10 s
    // pass; for example "5\n" gives Display ":5".
    while (!said.contains('\n') && t.elapsed() < 10000) {
      Xvfb.waitForReadyRead(200);
      said += Xvfb.readAllStandardOutput();
    }
    // Without a complete line Display stays empty, and the next assertion fails with Xvfb's
    // silence as the reason.
    if (said.contains('\n')) Display = ':' + QString::fromLatin1(said).trimmed();
    ASSERT_FALSE(Display.isEmpty()) << "Xvfb did not say its display";
  }
  void TearDown() override {
    Module.kill();
    Module.waitForFinished(5000);
    Xvfb.terminate();
    Xvfb.waitForFinished(5000);
  }

  // DISPLAY and the xcb platform put the module's windows on this Xvfb server, where xwininfo and
  // xprop can see them.
  void StartModule(const QStringList &args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", Display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    Module.setProcessEnvironment(env);
    Module.start(QStringLiteral(ZAV_BUILD_DIR "/zav5120ap"), args);
    ASSERT_TRUE(Module.waitForStarted(5000));
  }

  // Window id and name of every named window on the display, once `wanted` is among the names.
  QList<QPair<QString, QString>> WindowsOnceShown(const QString &wanted) {
    // Matches xwininfo -tree lines that give a window id, a quoted name and then the geometry;
    // lines without a quoted name do not match and are left out.
    static const QRegularExpression line(QStringLiteral("(0x[0-9a-f]+) \"(.*)\": \\("));
    QList<QPair<QString, QString>> windows;
    QElapsedTimer t;
    t.start();
    // Windows appear over time, so the whole tree is listed again every 100 ms for up to 20 s; on
    // timeout the last listing is returned, and the caller's assertions print the names it holds.
    while (t.elapsed() < 20000) {
      windows.clear();
      auto it = line.globalMatch(run({"xwininfo", "-display", Display, "-root", "-tree"}));
      while (it.hasNext()) {
        const auto m = it.next();
        windows.append({m.captured(1), m.captured(2)});
      }
      for (const auto &w : windows)
        if (w.second == wanted) return windows;
      QThread::msleep(100);
    }
    return windows;
  }

  // Module is started only by StartModule, but TearDown stops it in either case.
  QProcess Xvfb, Module;
  QString Display;
};

}  // namespace

TEST_F(WindowTitles, MainWindowAndPageTitlesAreExactlyTheProgramsAndCarryItsIcon) {
  ZavSimFixture sim;
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  ModuleHost host(sim.Port());
  StartModule({"/I127.0.0.1", "/v1", "--page", "Basic \\ LAN"});
  const auto windows = WindowsOnceShown("Basic \\ LAN");
  QStringList names;
  QString mainId;
  for (const auto &w : windows) {
    names << w.second;
    // mainId keeps the id of the main window, the one titled with the device address; xprop reads
    // the icon from it below.
    if (w.second == "ZAV-5120AP : 127.0.0.1") mainId = w.first;
  }
  EXPECT_TRUE(names.contains("Basic \\ LAN")) << names.join(" | ").toStdString();
  ASSERT_FALSE(mainId.isEmpty()) << names.join(" | ").toStdString();
  for (const QString &name : names)
    EXPECT_FALSE(name.contains(QChar(0x2014)) || name.endsWith(" ZAV-5120AP")) << name.toStdString();
  // xprop prints the property with its CARDINAL type only when the window has that property set,
  // so the prefix tells whether the icon was given.
  const QString icon = run({"xprop", "-display", Display, "-id", mainId, "_NET_WM_ICON"});
  EXPECT_TRUE(icon.startsWith("_NET_WM_ICON(CARDINAL) = ")) << icon.left(200).toStdString();
}

TEST_F(WindowTitles, AMessageBoxTitleIsExactlyItsOwn) {
  ZavSimFixture sim;
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  ModuleHost host(sim.Port());
  StartModule({"/I127.0.0.1", "/v1"});
  // The return value is not needed: this only holds the second start back until the first module's
  // main window is up.
  WindowsOnceShown("ZAV-5120AP : 127.0.0.1");
  // A second module for the same device says so in a box titled "Warning".
  QProcess second;
  // The same environment gives the second module the same display and platform as the first.
  second.setProcessEnvironment(Module.processEnvironment());
  second.start(QStringLiteral(ZAV_BUILD_DIR "/zav5120ap"), {"/I127.0.0.1", "/v1"});
  const auto windows = WindowsOnceShown("Warning");
  QStringList names;
  for (const auto &w : windows) names << w.second;
  EXPECT_TRUE(names.contains("Warning")) << names.join(" | ").toStdString();
  // Only the second module is stopped here; the first goes in TearDown.
  second.kill();
  second.waitForFinished(5000);
}
