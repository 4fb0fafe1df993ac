#pragma once
// The live graph of the indication page: the temperature and the signal strength of each WDS
// partner over time. Each cycle reads the temperature, tells the device to collect the partners'
// signal values and walks the partner table.
#include <functional>
#include <memory>

#include "graphs/GraphWindow.h"

class QComboBox;
class QTreeWidget;
class VxSNMPRequest2Edits;

class TFM_IndicationGraph : public TFM_GraphWindow {
  Q_OBJECT

public:
  static const QString kTemperature;  // the temperature series

  explicit TFM_IndicationGraph(QWidget *parent = nullptr);
  ~TFM_IndicationGraph() override;

  // The series of the partner in `slot` (1 to 8) of `group` (0: 802.11a, 1: 802.11g).
  static QString PartnerSeries(int group, int slot, const QString &mac);

  QComboBox *TriggerA;
  QComboBox *TriggerG;
  QTreeWidget *Links;  // the partner rows of the last walk, never shown
  std::unique_ptr<VxSNMPRequest2Edits> TemperatureRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TriggerRequest;
  std::unique_ptr<VxSNMPRequest2Edits> LinksRequest;
  bool Running = false;  // a cycle runs: a tick meanwhile is skipped

public slots:
  void TimerTimer() override;

private:
  void TemperatureDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void TriggerDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void LinksDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void Fail(const QString &message);
  void Step(const std::function<void()> &start);
};
