#pragma once
// The live traffic graph of the statistics page: transmit and receive rates of each radio, from
// successive readings of the radios' byte counters.
#include <QDialog>
#include <QElapsedTimer>
#include <memory>

#include "VxCounterRate.h"

class QLabel;
class QStatusBar;
class QTimer;
class VxLiveChart;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;

class TFM_TrafficGraph : public QDialog {
  Q_OBJECT

public:
  // Series names, in the order of the byte counters read.
  static const QString kSeries[4];

  explicit TFM_TrafficGraph(QWidget *parent = nullptr);
  ~TFM_TrafficGraph() override;

  VxLiveChart *Chart;
  QStatusBar *StatusBar;
  QLabel *StatusPanel;
  QTimer *Timer;  // one reading per tick
  std::unique_ptr<VxSNMPRequest2Edits> Request;

public slots:
  void TimerTimer();

private:
  void ReadingDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);

  VxCounterRate Rates[4];
  QElapsedTimer Clock;
};
