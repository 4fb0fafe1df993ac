// The module's start-up as the host runs it, reporting on stdout the moment panel 0 first reads
// "Ready. " (the first successful light poll). Driven by startup_bench.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "Main.h"
#include "VxAppStyle.h"
#include "VxSNMPSession.h"

int main(int argc, char **argv) {
  QApplication::setApplicationName(QStringLiteral("zav5120ap"));
  PrepareSnmpLibrary(TMainForm::BootCounterFolder());
  QApplication app(argc, argv);
  QApplication::setStyle(new VxAppStyle);
  QApplication::setApplicationDisplayName(kModelName);
  QStringList args = QApplication::arguments();
  args.removeFirst();
  TMainForm window;
  MainForm = &window;
  if (!window.FormCreate(args)) return 1;
  window.show();
  // Looked at on every turn of the event loop, as the bare program reports at its first turn.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (window.StatusText() == QLatin1String("Ready. ")) {
      puts("ready");
      fflush(stdout);
      watch.stop();
      // For profiling one start-up on its own.
      if (qEnvironmentVariableIsSet("ZAV_BENCH_EXIT")) _exit(0);
    }
  });
  watch.start(0);
  return app.exec();
}
