// A device whose client table never ends, under Status \ Client Information, over SNMPv1 and v2c:
// the module's memory after the page has read at full speed for a while (40 s by default), then
// how long the page takes to close on Escape and on the window manager's close, and whether the
// main window lives on. Runs the real main window and page against zav-sim --endless-table.
//   endless_bench [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "Main.h"
#include "ModuleHost.h"
#include "PageArgument.h"
#include "PageMenu.h"
#include "VxMessageBox.h"
#include "VxSnmpTransport.h"
#include "ZavMibRoots.h"
#include "ZavSimFixture.h"
#include "status/ClientInformation.h"

namespace {

long statusKb(const char *field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLong();
  return -1;
}

struct Run {
  double MemoryMb = 0, PeakMb = 0, CloseSeconds = -1;
  long Rows = 0;
  QString Status;
  bool MainAlive = false;
};

// One run: the page open for `seconds`, then closed by Escape or by the window manager.
Run measure(TMainForm &main, int seconds, bool escape) {
  Run run;
  const VxPageEntry *entry = FindPageEntry(QStringLiteral("Status \\ Client Information"));
  QElapsedTimer closing;
  QTimer::singleShot(seconds * 1000, [&] {
    auto *page = qobject_cast<TClientInformation *>(QApplication::activeModalWidget());
    if (!page) return;
    run.MemoryMb = statusKb("VmRSS:") / 1024.0;
    run.PeakMb = statusKb("VmHWM:") / 1024.0;
    run.Rows = page->ClientListView->topLevelItemCount();
    run.Status = page->StatusPanel->text();
    closing.start();
    if (escape)
      QTest::keyClick(page, Qt::Key_Escape);
    else if (page->windowHandle())
      page->windowHandle()->close();  // what the window manager's close button does
    else
      page->close();
  });
  if (!entry || !main.OpenMenuPage(*entry)) return run;  // returns once the page has closed
  run.CloseSeconds = closing.isValid() ? closing.elapsed() / 1000.0 : -1;
  const bool ready = QTest::qWaitFor([&] { return main.StatusText() == QLatin1String("Ready. "); }, 10000);
  run.MainAlive = ready && main.isVisible();
  return run;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
  VxMessageBox::SetTestHandler([](const VxMessageBoxCall &call) {
    fprintf(stderr, "message: %s\n", qPrintable(call.Text));
    return int(QMessageBox::Ok);
  });
  int failures = 0;
  for (const char *version : {"/v0", "/v1"}) {
    const int port = FreeLoopbackPort();
    QProcess sim;  // no trace: the device answers as fast as it can
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QString::fromLocal8Bit(qgetenv("ZAV_SIM").isEmpty() ? QByteArray(ZAV_BUILD_DIR "/zav-sim")
                                                                  : qgetenv("ZAV_SIM")),
              {"--listen", QStringLiteral("127.0.0.1:%1").arg(port), "--endless-table", ZAV_ROOT_R ".6.4.2.1"});
    if (!sim.waitForStarted(5000)) {
      fprintf(stderr, "cannot start zav-sim\n");
      return 1;
    }
    QTest::qWait(300);
    ModuleHost host(port);
    for (bool escape : {true, false}) {
      TMainForm main;
      MainForm = &main;
      if (!main.FormCreate({QStringLiteral("/I127.0.0.1"), QString::fromLatin1(version)})) return 1;
      main.show();
      if (!QTest::qWaitFor([&] { return main.StartupReadsDone(); }, 10000))
        fprintf(stderr, "start-up reads unanswered\n");
      const Run r = measure(main, seconds, escape);
      printf(
          "%s %s: after %d s %.1f MB (peak %.1f MB), %ld rows in the list, status \"%s\"; closed %.3f s after %s; "
          "main window %s\n",
          version[2] == '0' ? "SNMPv1 " : "SNMPv2c", escape ? "Escape" : "close  ", seconds, r.MemoryMb, r.PeakMb,
          r.Rows, qPrintable(r.Status), r.CloseSeconds, escape ? "Escape" : "the window manager's close",
          r.MainAlive ? "alive" : "NOT ANSWERING");
      fflush(stdout);
      if (r.MemoryMb >= 150 || r.CloseSeconds < 0 || r.CloseSeconds > 5 || !r.MainAlive) ++failures;
      MainForm = nullptr;
      VxSnmpTransport::CloseAll();
    }
    sim.terminate();
    sim.waitForFinished(3000);
  }
  printf("%s\n", failures ? "goal missed" : "goal met: below 150 MB, closed within 5 s, main window alive");
  return failures ? 1 : 0;
}
