/*
 * Plots the radios' transmit and receive rates as four live series in kbit/s. Each 2-second tick
 * of Timer starts a read of the four byte counters, unless the previous read is still running. The
 * completion, ReadingDone, passes each counter value and the monotonic Clock time to its
 * VxCounterRate. A rate that comes back is plotted at the wall-clock time.
 */
#include "TrafficGraph.h"

#include <QDateTime>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "shared/LiveChart.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesStatus.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

const QString TFM_TrafficGraph::kSeries[4] = {QStringLiteral("802.11a transmit"), QStringLiteral("802.11a receive"),
                                              QStringLiteral("802.11g transmit"), QStringLiteral("802.11g receive")};

TFM_TrafficGraph::TFM_TrafficGraph(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_TrafficGraph"));
  setWindowTitle(QStringLiteral("Status \\ Stats \\ Traffic Graph"));
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  Chart = new VxLiveChart(QStringLiteral("kbit/s"), true, this);
  Chart->setObjectName(QStringLiteral("Chart"));
  Chart->setMinimumSize(640, 360);
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {Chart, StatusBar}, false);
  Make(Timer, this, "Timer");
  Timer->setInterval(2000);
  connect(Timer, &QTimer::timeout, this, &TFM_TrafficGraph::TimerTimer);

  Clock.start();
  try {
    Request = VxSNMPRequest2Edits::Over(this, tblTrafficBytes, MVT_SV);
    Request->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { ReadingDone(s, r); };
    // The first reading goes out at once, without waiting for the first interval.
    TimerTimer();
    Timer->start();
  } catch (const VxException &e) {
    // When building the request or its first read throws, the timer is never started and the page
    // only shows why.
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
    StatusPanel->setText(sender->StatusText(result.Message));
    return;
  }
  // The wall clock places the point on the chart; rates are computed from the monotonic Clock,
  // which clock changes do not move.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 elapsed = Clock.elapsed();
  const VxSNMPVarList &vars = Request->Request->Variables;
  for (int i = 0; i < 4; ++i) {
    // Bytes per second to kbit/s: 125000 bytes/s gives 125000 * 8 / 1000 = 1000.
    if (const auto bytesPerSecond = Rates[i].Add(vars.Item(i).Value, elapsed))
      Chart->Append(kSeries[i], now, *bytesPerSecond * 8 / 1000);
  }
  StatusPanel->setText(QStringLiteral("Read at ") +
                       QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("hh:mm:ss")));
}
