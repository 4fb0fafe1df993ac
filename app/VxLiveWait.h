#pragma once
// Keeps the windows alive while a blocking exchange waits for the device: they stay painted and
// answer the window system, the cursor shows that the program is busy, and the status bar of the
// waiting window says what it waits for. Timers, socket notifications and the operator's input
// wait until the exchange is over, as they would while the thread was blocked; so does a request
// to close a window.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "VxBlockingWait.h"

class QStatusBar;
class QWidget;

class VxLiveWait : public QObject, public VxBlockingWaitObserver {
public:
  // `mainWindow` shows the status while no page is up. Installs itself as the observer.
  explicit VxLiveWait(QWidget *mainWindow);
  ~VxLiveWait() override;

  void WaitBegins(const VxAwaited &what, int limitMs) override;
  void Waiting() override;
  void WaitEnds() override;

  // The text the status bar shows after `elapsedMs` of a wait: the device and the time first, so
  // that they stay readable in a narrow window, then what is read or written.
  static QString StatusText(const VxAwaited &what, qint64 elapsedMs, int limitMs);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Wait {
    VxAwaited What;
    int LimitMs;
    QElapsedTimer Since;
    QPointer<QStatusBar> Bar;
    QString Previous;  // the bar's message before the wait
    qint64 ShownSecond;
  };
  QStatusBar *StatusBarOfWaitingWindow() const;
  void Show(Wait &w);
  void Serve();

  QWidget *MainWindow;
  std::vector<Wait> Waits;  // nested waits, innermost last
  QElapsedTimer LastServe;
  std::vector<QPointer<QWidget>> CloseAfterwards;
};
