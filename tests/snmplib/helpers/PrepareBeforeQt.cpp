// Makes the SNMP library ready before any Qt object exists, as the module's main does; then a
// second thread meets Qt first, as the library's workers may (they use Qt's file classes), and
// stays alive while the application is created. Exits 0 when Qt took this thread for the main
// thread, 1 when it says it took another. With --end-after-us N it returns N microseconds after the
// library's workers have started, as a start that fails early does, holding the workers' scope as
// the module's main does: exit status 3 when a worker is still left once main has returned.
#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <unistd.h>

#include "VxSNMPSession.h"

int main(int argc, char **argv) {
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  PrepareSnmpLibrary(folder);
  const VxSnmpPreparationScope joinedBeforeReturn;
  if (argc > 3 && QByteArray(argv[2]) == "--end-after-us") {
    // Destroyed once main has returned, with the statics made after the workers started and before
    // the exit handlers run.
    static const struct AfterMain {
      ~AfterMain() {
        if (!SnmpPreparationPending()) return;
        std::fputs("a set-up worker outlived main\n", stderr);
        _exit(3);
      }
    } afterMain;
    std::this_thread::sleep_for(std::chrono::microseconds(QByteArray(argv[3]).toInt()));
    return 0;
  }
  std::promise<void> met, created;
  std::thread worker([&] {
    QThread::currentThread();
    met.set_value();
    created.get_future().wait();
  });
  met.get_future().wait();
  static bool elsewhere = false;
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
    if (text.contains(QLatin1String("not created in the main() thread"))) elsewhere = true;
    std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  {
    QCoreApplication app(argc, argv);
    created.set_value();
  }
  worker.join();
  return elsewhere ? 1 : 0;
}
