/*
 * Each timer tick runs one chained cycle of three requests. The temperature read's completion sets
 * both radios' triggers, and that set's completion walks the partner table. Every step starts
 * through Step, so a thrown error ends the cycle just as a failed completion does. Running is true
 * from the tick until the cycle ends or fails, and ticks in between are skipped. Temperatures go
 * on the left axis, which hugs the values, and each partner's signal goes on the right axis, fixed
 * at 0 to 100.
 */
#include "IndicationGraph.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QTreeWidget>

#include "graphs/LiveChart.h"
#include "shared/PageLayout.h"
#include "status/Indication.h"
#include "PageTablesStatus.h"
#include "TableRows.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

const QString TFM_IndicationGraph::kTemperature = QStringLiteral("Temperature");

TFM_IndicationGraph::TFM_IndicationGraph(QWidget *parent)
    : TFM_GraphWindow(parent, "FM_IndicationGraph", QStringLiteral("Status \\ Indication \\ Graph"),
                      QStringLiteral("Temperature (\u00B0C)"), false) {
  Chart->AddRightAxis(QStringLiteral("Signal (%)"), 0, 100);
  // The trigger boxes and the link list only carry values for the requests, so they stay hidden.
  Hide({Make(TriggerA, this, "TriggerA"), Make(TriggerG, this, "TriggerG"), Make(Links, this, "Links")});
  try {
    TemperatureRequest = VxSNMPRequest2Edits::Over(this, tblIndTemperature);
    TemperatureRequest->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TemperatureDone(s, r); };
    TriggerRequest = VxSNMPRequest2Edits::Over(this, tblIndWdsTrigger, MVT_SV);
    TriggerRequest->BindComboBox(0, TriggerA);
    TriggerRequest->BindComboBox(1, TriggerG);
    TriggerRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TriggerDone(s, r); };
    LinksRequest = VxSNMPRequest2Edits::Over(this, tblIndWdsLinks, MVT_UMV, 2);
    // The walk stops after kWdsPartnerRows rows.
    LinksRequest->Request->MaxWalkRows = kWdsPartnerRows;
    LinksRequest->BindListView(Links, true);
    LinksRequest->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { LinksDone(s, r); };
    Start();
  } catch (const VxException &e) {
    StatusPanel->setText(e.Message);
  }
}

TFM_IndicationGraph::~TFM_IndicationGraph() {
  LinksRequest.reset();
  TriggerRequest.reset();
  TemperatureRequest.reset();
}

// Any group other than 0 counts as 802.11g. For example, PartnerSeries(1, 3, "001122334455") gives
// "802.11g MAC3 001122334455".
QString TFM_IndicationGraph::PartnerSeries(int group, int slot, const QString &mac) {
  return QStringLiteral("%1 MAC%2 %3")
      .arg(group == 0 ? QStringLiteral("802.11a") : QStringLiteral("802.11g"))
      .arg(slot)
      .arg(mac);
}

void TFM_IndicationGraph::TimerTimer() {
  // A cycle under way, or a constructor whose requests failed to build, makes the tick do nothing.
  if (Running || !TemperatureRequest) return;
  Running = true;
  Step([this] { TemperatureRequest->Get(); });
}

// Starts one step of the cycle; an error raised on the way ends the cycle.
void TFM_IndicationGraph::Step(const std::function<void()> &start) {
  try {
    start();
  } catch (const VxException &e) {
    Fail(e.Message);
  }
}

void TFM_IndicationGraph::Fail(const QString &message) {
  Running = false;
  StatusPanel->setText(message);
}

void TFM_IndicationGraph::TemperatureDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
  if (result.Code != 0) {
    Running = false;
    ShowFailed(sender, result);
    return;
  }
  int celsius = 0;
  // A value Celsius cannot convert adds no point, but the cycle still goes on to the partners.
  if (TFM_Indication::Celsius(TemperatureRequest->Request->Variables.Item(0).Value, celsius))
    Chart->Append(kTemperature, QDateTime::currentMSecsSinceEpoch(), celsius);
  TriggerA->setCurrentIndex(1);  // "Get" for both radios
  TriggerG->setCurrentIndex(1);
  // Both boxes hold index 1 before the set reads them from the controls.
  Step([this] { TriggerRequest->SetFromControls(true, true); });
}

void TFM_IndicationGraph::TriggerDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
  if (result.Code != 0) {
    Running = false;
    ShowFailed(sender, result);
    return;
  }
  Step([this] { LinksRequest->Get(); });
}

void TFM_IndicationGraph::LinksDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
  if (result.Code != 0) {
    Running = false;
    ShowFailed(sender, result);
    return;
  }
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  for (int r = 0; r < Links->topLevelItemCount(); ++r) {
    QStringList row;
    for (int c = 0; c < Links->columnCount(); ++c) row << Links->topLevelItem(r)->text(c);
    int group = 0, slot = 0;
    bool ok = false;
    // Column 4 holds the signal and column 3 the MAC. A row whose slot or signal cannot be read
    // adds no point, and the other rows still do.
    const int signal = row.value(4).toInt(&ok);
    if (TFM_Indication::SlotOf(row, group, slot) && ok)
      Chart->Append(PartnerSeries(group, slot, row[3]), now, signal, true);
  }
  // Only here, or on a failure, does Running clear, which lets the next tick start a cycle.
  Running = false;
  StatusPanel->setText(QStringLiteral("Read at ") +
                       QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("hh:mm:ss")));
}
