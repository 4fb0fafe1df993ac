/*
 * Serves as the blocking-wait observer. WaitBegins pushes a Wait, Waiting refreshes the status and
 * pumps events, and WaitEnds pops the wait and restores the bar. The override cursor and the
 * application event filter are set only on the first push and removed when the stack empties, so
 * nested waits share one cursor level. During waits, spontaneous close events are held back and
 * carried out after the outermost wait ends.
 */
#include "VxLiveWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

VxLiveWait::VxLiveWait(QWidget *mainWindow) : MainWindow(mainWindow) { SetBlockingWaitObserver(this); }

VxLiveWait::~VxLiveWait() {
  if (!Waits.empty()) {
    // If the object is destroyed mid-wait, this undoes the cursor and filter that WaitEnds would
    // otherwise have removed.
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
  }
  if (BlockingWaitObserver() == this) SetBlockingWaitObserver(nullptr);  // another window may have taken over
}

// Elapsed time rounds down, while the limit rounds up: 2500 ms shows "at most 3 s".
QString VxLiveWait::StatusText(const VxAwaited &what, qint64 elapsedMs, int limitMs) {
  return QStringLiteral("Waiting for %1 (%2 s of at most %3 s): %4")
      .arg(what.Device)
      .arg(elapsedMs / 1000)
      .arg((limitMs + 999) / 1000)
      .arg(what.Action);
}

QStatusBar *VxLiveWait::StatusBarOfWaitingWindow() const {
  QWidget *window = QApplication::activeModalWidget();
  QStatusBar *bar = window && window->isVisible() ? window->findChild<QStatusBar *>() : nullptr;
  // A visible modal page's bar wins, then the main window's bar. With neither there is no bar, and
  // the wait shows no text.
  return bar ? bar : MainWindow ? MainWindow->findChild<QStatusBar *>() : nullptr;
}

void VxLiveWait::Show(Wait &w) {
  const qint64 second = w.Since.elapsed() / 1000;
  // The bar is rewritten only when the whole second changes, so frequent polling does not redraw
  // it every slice.
  if (w.Bar && second != w.ShownSecond) w.Bar->showMessage(StatusText(w.What, w.Since.elapsed(), w.LimitMs));
  w.ShownSecond = second;
}

void VxLiveWait::WaitBegins(const VxAwaited &what, int limitMs) {
  if (Waits.empty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
  }
  Wait w{what, limitMs, QElapsedTimer(), StatusBarOfWaitingWindow(), QString(), -1};
  w.Since.start();
  if (w.Bar) w.Previous = w.Bar->currentMessage();
  Waits.push_back(w);
  Show(Waits.back());
  Serve();
}

void VxLiveWait::Waiting() {
  if (Waits.empty()) return;
  Show(Waits.back());
  Serve();
}

void VxLiveWait::WaitEnds() {
  if (Waits.empty()) return;
  const Wait w = Waits.back();
  Waits.pop_back();
  if (w.Bar) {
    if (w.Previous.isEmpty())
      w.Bar->clearMessage();
    else
      w.Bar->showMessage(w.Previous);
  }
  if (!Waits.empty()) return;
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  // Close requests that came meanwhile are carried out now, from the event loop.
  for (const QPointer<QWidget> &window : CloseAfterwards)
    if (window) QTimer::singleShot(0, window, &QWidget::close);
  CloseAfterwards.clear();
}

// Paints and answers the window system; everything else stays queued.
void VxLiveWait::Serve() {
  // Events are processed at most once per kBlockingWaitSliceMs, however often Waiting is called.
  if (LastServe.isValid() && LastServe.elapsed() < kBlockingWaitSliceMs) return;
  LastServe.start();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                  QEventLoop::X11ExcludeTimers);
}

bool VxLiveWait::eventFilter(QObject *watched, QEvent *event) {
  // Only closes that come from the window system are held; close() calls made by the program
  // itself pass through.
  if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) {
    CloseAfterwards.emplace_back(static_cast<QWidget *>(watched));
    event->ignore();
    return true;
  }
  return false;
}
