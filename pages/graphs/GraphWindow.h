#pragma once
// A window of live graphs opened from a page: the chart, a status bar that says when the last
// reading came in or why it did not, and the timer of the readings. It goes when it is closed,
// and with its page.
#include <QDialog>

class QLabel;
class QStatusBar;
class QTimer;
class VxLiveChart;
class VxSNMPRequest2Controls;
struct VxSNMPError;

class TFM_GraphWindow : public QDialog {
  Q_OBJECT

public:
  TFM_GraphWindow(QWidget *parent, const char *name, const QString &title, const QString &leftTitle, bool leftFromZero);

  VxLiveChart *Chart;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;
  QTimer *Timer;  // one reading per tick, every 2 s

public slots:
  virtual void TimerTimer() = 0;

protected:
  // The first reading now, the next ones on the timer; once the requests are built.
  void Start();
  void ShowRead(qint64 time);
  void ShowFailed(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
};
