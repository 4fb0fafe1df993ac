// Blocking-wait benchmark: a blocking read of a device that never answers (time-out 10 s, one retry:
// 20 s), while a worker asks a window to repaint every 5 ms. Reports the longest time the window
// went unpainted during the wait, with the module's observer installed and without it.
//   blocking_wait_bench [TIMEOUT_HUNDREDTHS]   (default 1000)
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Main.h"
#include "MainTables.h"
#include "PaintProbe.h"
#include "VxBlockingWait.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSnmpTransport.h"

namespace {

void measure(const char *label, PaintProbe &probe, SilentDevice &device, int timeout) {
  VxSNMPRequest2Edits request(nullptr);
  request.Asynchronous = false;
  request.Request->Variables = VxSNMPVarList(tblLanAddress, SVT_SV, 0);
  request.Request->Timeout = timeout;
  request.Request->Retries = 1;
  const int before = device.Received();
  int ticks = 0;  // a timer of the program's must not run while the exchange is outstanding
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  probe.Paints.clear();
  probe.StartPoking(5);
  const qint64 began = probe.Now();
  request.Get();
  const qint64 ended = probe.Now();
  const int ticksDuring = ticks;
  probe.StopPoking();
  int paints = 0;
  for (qint64 t : probe.Paints) paints += t >= began && t <= ended;
  printf("%s: wait %.1f s, %d datagrams sent, %d paints, longest paint gap %lld ms, %d timer ticks\n", label,
         (ended - began) / 1000.0, device.Received() - before, paints, static_cast<long long>(probe.LongestGap(began, ended)),
         ticksDuring);
  fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int timeout = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
  QTemporaryDir dir;
  InitSnmpLibrary(dir.path());
  SilentDevice device;
  SessionDevice = {QStringLiteral("127.0.0.1"), device.Port()};
  SessionSecurity.Version = 1;
  TMainForm main;  // installs the observer the module runs with
  main.show();
  PaintProbe probe;
  probe.show();
  QApplication::processEvents();
  measure("with the module's observer", probe, device, timeout);
  SetBlockingWaitObserver(nullptr);
  measure("without an observer       ", probe, device, timeout);
  VxSnmpTransport::CloseAll();
  return 0;
}
