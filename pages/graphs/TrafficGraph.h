#pragma once
// The live traffic graph of the statistics page: transmit and receive rates of each radio, from
// successive readings of the radios' byte counters.
#include <QElapsedTimer>
#include <memory>

#include "graphs/GraphWindow.h"
#include "VxCounterRate.h"

class VxSNMPRequest2Edits;

class TFM_TrafficGraph : public TFM_GraphWindow {
  Q_OBJECT

public:
  // Series names, in the order of the byte counters read.
  static const QString kSeries[4];

  explicit TFM_TrafficGraph(QWidget *parent = nullptr);
  ~TFM_TrafficGraph() override;

  std::unique_ptr<VxSNMPRequest2Edits> Request;

public slots:
  void TimerTimer() override;

private:
  void ReadingDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);

  VxCounterRate Rates[4];
  QElapsedTimer Clock;
};
