/*
 * Each tick reads the four byte counters in one request, unless the previous read is still busy.
 * Each counter's VxCounterRate turns successive readings and the steady elapsed time into bytes
 * per second. Only readings that yield a rate become points, in kbit/s, on the series of the same
 * index.
 */
#include "TrafficGraph.h"

#include <QDateTime>
#include <QLabel>

#include "graphs/LiveChart.h"
#include "PageTablesStatus.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

const QString TFM_TrafficGraph::kSeries[4] = {QStringLiteral("802.11a transmit"), QStringLiteral("802.11a receive"),
                                              QStringLiteral("802.11g transmit"), QStringLiteral("802.11g receive")};

TFM_TrafficGraph::TFM_TrafficGraph(QWidget *parent)
    : TFM_GraphWindow(parent, "FM_TrafficGraph", QStringLiteral("Status \\ Stats \\ Traffic Graph"),
                      QStringLiteral("kbit/s"), true) {
  Clock.start();
  try {
    Request = VxSNMPRequest2Edits::Over(this, tblTrafficBytes, MVT_SV);
    Request->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { ReadingDone(s, r); };
    // If building the request throws, Request stays empty and every tick returns at once.
    Start();
  } catch (const VxException &e) {
    StatusPanel->setText(e.Message);
  }
}

TFM_TrafficGraph::~TFM_TrafficGraph() { Request.reset(); }

void TFM_TrafficGraph::TimerTimer() {
  if (!Request || Request->Busy) return;  // the last reading is still due: this tick is skipped
  try {
    Request->Get();
  } catch (const VxException &e) {
    StatusPanel->setText(e.Message);
  }
}

void TFM_TrafficGraph::ReadingDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
  if (result.Code != 0) {
    // A failed read leaves Rates untouched and adds no points.
    ShowFailed(sender, result);
    return;
  }
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 elapsed = Clock.elapsed();  // steady, unlike the wall clock
  const VxSNMPVarList &vars = Request->Request->Variables;
  // A rate of 125000 bytes per second shows as 125000 × 8 / 1000 = 1000 kbit/s.
  for (int i = 0; i < 4; ++i) {
    if (const auto bytesPerSecond = Rates[i].Add(vars.Item(i).Value, elapsed))
      Chart->Append(kSeries[i], now, *bytesPerSecond * 8 / 1000);
  }
  // The wall-clock time labels both the points and the status, while the steady clock drives only
  // the rates.
  ShowRead(now);
}
