#pragma once
// Shared by the tests of the pages that move files: the simulator's trace lines of their sets, test
// files, and a watcher that sees the wait window of one operation as the operator sees it.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

#include "PageFixture.h"
#include "shared/TransferPage.h"
#include "shared/Waiting.h"

inline QString setLine(std::initializer_list<std::pair<const char *, QString>> bindings) {
  QString line = QStringLiteral("SET v2c tormund");
  for (const auto &[oid, value] : bindings) line += ' ' + OidR(oid) + '=' + value;
  return line;
}
inline QString commandSet(const char *oid, int value) { return setLine({{oid, QString::number(value)}}); }

// The page shows a file of `bytes` bytes that the device stored whole into its server.
inline void expectArrivedShown(const TFM_TransferPage &page, const QString &name, qint64 bytes) {
  const QString text = page.PB_Transfer->text().remove(QChar(0x200B));
  EXPECT_TRUE(page.PB_Transfer->isVisibleTo(&page));
  EXPECT_EQ(page.PB_Transfer->value(), page.PB_Transfer->maximum()) << text.toStdString();
  EXPECT_TRUE(text.startsWith(name + ": ") && text.contains(QStringLiteral(" %1 bytes").arg(bytes)) &&
              text.endsWith(QStringLiteral(", done")))
      << text.toStdString();
}

inline void writeFile(const QString &path, const QByteArray &data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

// What the wait window of one operation showed and how it ended.
struct WaitSeen {
  bool shown = false;
  QString label3AtStart, label1AtStart;
  bool secondsHiddenAtStart = false;
  QString label3AtClose, label1AtClose;
  bool secondsShownAtClose = false;
  bool progressShownAtStart = false;
  QString progressAtClose;  // the transfer's progress text as the window closed
  int progressValueAtClose = -1;
  int ticks = 0;
};

// Sees the wait window the moment it is shown, before any completion can change its texts.
class WaitWatcher : public QObject {
public:
  explicit WaitWatcher(WaitSeen &seen) : Seen(seen) { qApp->installEventFilter(this); }
  ~WaitWatcher() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject *object, QEvent *event) override {
    auto *w = qobject_cast<TFM_Waiting *>(object);
    if (!w || event->type() != QEvent::Show || Seen.shown) return false;
    Seen.shown = true;
    Seen.label3AtStart = w->Label3->text();
    Seen.label1AtStart = w->Label1->text();
    Seen.secondsHiddenAtStart = w->seconds->isHidden();
    Seen.progressShownAtStart = !w->PB_Transfer->isHidden();
    if (OnShown) QTimer::singleShot(0, qApp, OnShown);
    WaitSeen *seen = &Seen;
    connect(w->Timer1, &QTimer::timeout, [seen] { ++seen->ticks; });
    connect(w, &QDialog::finished, [seen, w] {
      seen->label3AtClose = w->Label3->text();
      seen->label1AtClose = w->Label1->text();
      seen->secondsShownAtClose = !w->seconds->isHidden();
      seen->progressAtClose = w->PB_Transfer->text().remove(QChar(0x200B));
      seen->progressValueAtClose = w->PB_Transfer->value();
    });
    return false;
  }

  std::function<void()> OnShown;  // runs once the window's loop has started

private:
  WaitSeen &Seen;
};

// Clicks `button`, which runs the wait window's modal loop, and reports what that window showed.
inline WaitSeen clickAndWatch(QPushButton *button) {
  WaitSeen seen;
  WaitWatcher watcher(seen);
  button->click();
  return seen;
}
