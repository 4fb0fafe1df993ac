#pragma once
// Watches whether the user-interface thread keeps serving its windows: a widget that a worker thread
// asks to repaint every few milliseconds (through posted events, the way a window system's expose
// reaches a busy program) and that notes when each paint happened. A silent device, for blocking
// exchanges that get no answer, counts the datagrams it is sent.
#include <QElapsedTimer>
#include <QUdpSocket>
#include <QWidget>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class PaintProbe : public QWidget {
public:
  PaintProbe();
  ~PaintProbe() override;

  // Starts and stops the worker's repaint requests.
  void StartPoking(int everyMs = 5);
  void StopPoking();

  // Milliseconds since construction of every paint.
  std::vector<qint64> Paints;
  // Runs on every repaint request the thread serves (to look around while a wait is under way).
  std::function<void()> OnPoke;

  // The longest time between two paints within [fromMs, toMs], the edges counted as paints.
  qint64 LongestGap(qint64 fromMs, qint64 toMs) const;
  qint64 Now() const { return Clock.elapsed(); }

protected:
  bool event(QEvent *e) override;
  void paintEvent(QPaintEvent *) override;

private:
  QElapsedTimer Clock;
  std::atomic<bool> Poking{false};
  std::thread Worker;
};

class SilentDevice {
public:
  SilentDevice();
  quint16 Port() const { return Socket.localPort(); }
  int Received();  // datagrams that arrived so far

private:
  QUdpSocket Socket;
  int Count = 0;
};
