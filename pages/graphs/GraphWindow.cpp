/*
 * Builds the frame every graph window shares: a chart above a status bar, and a two-second timer
 * whose ticks call the subclass's TimerTimer. Subclasses call Start once their requests exist.
 * ShowRead and ShowFailed then put each reading's outcome into the status panel.
 */
#include "GraphWindow.h"

#include <QDateTime>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "graphs/LiveChart.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "VxSNMPRequest2Controls.h"

TFM_GraphWindow::TFM_GraphWindow(QWidget *parent, const char *name, const QString &title, const QString &leftTitle,
                                 bool leftFromZero)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(title);
  setWindowFlag(Qt::Window);
  // The window frees itself when closed, so a caller must not use its pointer after that.
  setAttribute(Qt::WA_DeleteOnClose);
  Chart = new VxLiveChart(leftTitle, leftFromZero, this);
  Chart->setObjectName(QStringLiteral("Chart"));
  Chart->setMinimumSize(640, 360);
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {Chart, StatusBar}, false);
  Make(Timer, this, "Timer");
  Timer->setInterval(2000);
  connect(Timer, &QTimer::timeout, this, &TFM_GraphWindow::TimerTimer);
}

void TFM_GraphWindow::Start() {
  // Reading once right away means the first point does not wait two seconds for the first tick.
  TimerTimer();
  Timer->start();
}

void TFM_GraphWindow::ShowRead(qint64 time) {
  StatusPanel->setText(QStringLiteral("Read at ") +
                       QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("hh:mm:ss")));
}

// The line goes on from the next good reading; the status says why this one is missing.
void TFM_GraphWindow::ShowFailed(VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
  // The text comes from the request that failed, so it says which reading went wrong.
  StatusPanel->setText(sender->StatusText(result.Message));
}
