/*
 * Shows the wireless traffic counters of two radios on two tabs, each tab holding the same 18
 * read-only edits in four groups. BuildRadioTab lays out a tab from kCounters and kGroups.
 * FormCreate then builds a request for each visible tab, binds statistics definition i to edit i,
 * and reads it at once. Each refresh is a Get: the values land in the bound edits, and OnGetDone
 * writes the outcome to that radio's status panel. Graph opens the traffic graph through
 * VxGraphLoader.
 */
#include "Static.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "shared/GraphLoader.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/ProductNames.h"
#include "PageTablesStatus.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {

// One shown counter: its caption, the base name of its edit, and whether a "%" label follows it.
struct Counter {
  const char *Caption;
  const char *Edit;  // without the radio's letter
  bool Percent;
};

// In the order of the statistics tables: definition i is shown in edit i.
const Counter kCounters[TFM_Static::kShownCounters] = {
    {"Transmit Success Rate", "Ed_TranSuRat", true},
    {"Transmit Retry Rate", "Ed_TranReRat", true},
    {"Receive Success Rate", "Ed_RcvSuRat", true},
    {"Receive Duplicate Rate", "Ed_RcvDuRat", true},
    {"RTS Success Count", "Ed_RTSSuCnt", false},
    {"RTS Failure Count", "Ed_RTSFaCnt", false},
    {"Transmitted Frame Count", "Ed_TranFrCnt", false},
    {"Multicast Transmitted Frame Count", "Ed_McastTranFrCnt", false},
    {"Transmitted Error Count ", "Ed_TranErrCnt", false},
    {"Transmitted Total Retry Count ", "Ed_TranTtlRtyCnt", false},
    {"Transmitted Multiple Retry Count ", "Ed_TranMulRtyCnt", false},
    {"Received Frame Count", "Ed_RcvFrmCnt", false},
    {"Multicast Received Frame Count", "Ed_MRcvFrmCnt", false},
    {"Received Frame FCS Error Count", "Ed_RcvFrmErrCnt", false},
    {"Received Frame Duplicate Count", "Ed_RcvFrmDupCnt", false},
    {"Ack Rcv failure Count", "Ed_AckRcvfCnt", false},
    {"WEP Excluded Frame Count", "Ed_WEPEFrmCnt", false},
    {"WEP ICV Error Count", "Ed_WEPIErrCnt", false},
};

// The four groups of a tab: caption and the counters it holds.
struct Group {
  const char *Caption;
  // From and To are inclusive indexes into kCounters.
  int From, To;
};
// The ranges 0-5, 6-10, 11-15 and 16-17 cover all 18 counters exactly once, so every edit of a tab
// is created by this table.
const Group kGroups[] = {{"ThroughPut ", 0, 5},
                         {"Transmitted Frame Count ", 6, 10},
                         {"Received Frame Count", 11, 15},
                         {"Wep Frame Error Count", 16, 17}};

}  // namespace

TFM_Static::TFM_Static(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Static"));
  setWindowTitle(QStringLiteral("Status \\ Stats"));

  Make(PC_Static, this, "PC_Static");
  // The suffix makes edit names such as Ed_TranSuRata and Ed_TranSuRatg; BuildRadioTab fills the
  // edit array and the Refresh button pointer.
  TabSheetA = BuildRadioTab(QStringLiteral("a"), EditsA, Bt_RfrshA);
  TabSheetG = BuildRadioTab(QStringLiteral("g"), EditsG, Bt_RfrshG);
  // The tabs and buttons are named here because the builder names only the edits.
  TabSheetA->setObjectName(QStringLiteral("TabSheetA"));
  TabSheetG->setObjectName(QStringLiteral("TabSheetG"));
  Bt_RfrshA->setObjectName(QStringLiteral("Bt_RfrshA"));
  Bt_RfrshG->setObjectName(QStringLiteral("Bt_RfrshG"));
  PC_Static->addTab(TabSheetA, kBand11a);
  PC_Static->addTab(TabSheetG, kBand11g);
  Make(Bt_Graph, this, "Bt_Graph", "Graph...");
  VxGraphLoader::Offer(Bt_Graph);
  StatusBar = NewPageStatusBar(this, "StatusBar");
  StatusPanelA = new QLabel(StatusBar);
  StatusPanelG = new QLabel(StatusBar);
  StatusPanelA->setObjectName(QStringLiteral("StatusPanelA"));
  StatusPanelG->setObjectName(QStringLiteral("StatusPanelG"));
  // Both panels stretch equally, so each radio's outcome gets half of the bar.
  StatusBar->addWidget(StatusPanelA, 1);
  StatusBar->addWidget(StatusPanelG, 1);
  PageColumn(this, {PC_Static, ButtonRow({Bt_Graph}), StatusBar});

  connect(Bt_RfrshA, &QPushButton::clicked, this, &TFM_Static::Bt_RfrshAClick);
  connect(Bt_RfrshG, &QPushButton::clicked, this, &TFM_Static::Bt_RfrshGClick);
  connect(Bt_Graph, &QPushButton::clicked, this, &TFM_Static::Bt_GraphClick);
}

// Creates the tab's edits into edits[0..17] and returns its Refresh button through refresh. The
// array is only written, never read, so it needs no prior content.
QWidget *TFM_Static::BuildRadioTab(const QString &suffix, QLineEdit **edits, QPushButton *&refresh) {
  auto *tab = new QWidget(PC_Static);
  VxGrid tabGrid(tab);
  int tabRow = 0;
  // Each group goes to grid cell (tabRow/2, tabRow%2), so groups 0 to 3 land in (0,0), (0,1),
  // (1,0) and (1,1).
  for (const Group &group : kGroups) {
    auto *box = new QGroupBox(QString::fromLatin1(group.Caption), tab);
    VxGrid g(box);
    for (int i = group.From; i <= group.To; ++i) {
      edits[i] = new QLineEdit(box);
      edits[i]->setObjectName(QString::fromLatin1(kCounters[i].Edit) + suffix);
      edits[i]->setReadOnly(true);
      edits[i]->setMinimumWidth(110);
      g.Row({g.Text(QString::fromLatin1(kCounters[i].Caption)), edits[i],
             kCounters[i].Percent ? g.Text(QStringLiteral("%")) : nullptr});
    }
    // Two groups side by side in each of two rows.
    tabGrid.Layout->addWidget(box, tabRow / 2, tabRow % 2, Qt::AlignTop);
    ++tabRow;
  }
  refresh = new QPushButton(QStringLiteral("Refresh"), tab);
  // Not auto-default, so the button does not become the dialog's default button when it has focus.
  refresh->setAutoDefault(false);
  // Placed in row 2, below both rows of groups, in the right column.
  tabGrid.Layout->addWidget(refresh, 2, 1, Qt::AlignRight);
  return tab;
}

TFM_Static::~TFM_Static() {
  // The graph and the requests go first: their completions must never meet the controls half destroyed.
  delete Graph;
  RequestG.reset();
  RequestA.reset();
}

bool TFM_Static::TabVisible(QWidget *tab) const {
  // indexOf gives -1 for a widget that is not a tab, and such a widget counts as not visible.
  const int index = PC_Static->indexOf(tab);
  return index >= 0 && PC_Static->isTabVisible(index);
}

std::unique_ptr<VxSNMPRequest2Edits> TFM_Static::BuildRequest(QWidget *tab, bool radioA) {
  // Resets the tab caption to the band name.
  PC_Static->setTabText(PC_Static->indexOf(tab), radioA ? kBand11a : kBand11g);
  auto request = VxSNMPRequest2Edits::Over(this, radioA ? tblStatisticsA : tblStatisticsG, MVT_SV);
  QLineEdit **edits = radioA ? EditsA : EditsG;
  // Definition i goes to edit i, which relies on kCounters being in table order.
  for (int i = 0; i < kShownCounters; ++i) request->BindEdit(i, QStringLiteral("%s"), edits[i]);
  // Each read says how it went: a failed read never leaves the last values standing as current.
  QLabel *panel = radioA ? StatusPanelA : StatusPanelG;
  const QString band = radioA ? kBand11a : kBand11g;
  // A result Code of 0 shows "Get OK!". Any other code shows the sender's status text for the
  // error message, prefixed with the band.
  request->OnGetDone = [panel, band](VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
    panel->setText(band + QStringLiteral(": ") +
                   (result.Code == 0 ? QStringLiteral("Get OK!") : sender->StatusText(result.Message)));
  };
  return request;
}

void TFM_Static::FormCreate() {
  try {
    if (TabVisible(TabSheetA)) {
      RequestA = BuildRequest(TabSheetA, true);
      // A tab that is not visible gets no request, and its Refresh button then does nothing
      // because Refresh ignores a null request.
      Refresh(RequestA.get(), StatusPanelA);
    }
    if (TabVisible(TabSheetG)) {
      RequestG = BuildRequest(TabSheetG, false);
      Refresh(RequestG.get(), StatusPanelG);
    }
    EditsA[0]->setReadOnly(true);
  } catch (const VxException &) {
  }
}

void TFM_Static::Refresh(VxSNMPRequest2Edits *request, QLabel *panel) {
  if (!request || request->Busy) return;  // the answer to the last click is still due
  try {
    // Set before Get, so an exception from Get overwrites it with its message; otherwise OnGetDone
    // replaces it when the answer comes.
    panel->setText(QStringLiteral("Refresh..."));
    request->Get();
  } catch (const VxException &e) {
    panel->setText(e.Message);
  }
}

void TFM_Static::Bt_RfrshAClick() { Refresh(RequestA.get(), StatusPanelA); }

void TFM_Static::Bt_RfrshGClick() { Refresh(RequestG.get(), StatusPanelG); }

// Graph is a QPointer, so it reads null once the graph window is destroyed.
void TFM_Static::Bt_GraphClick() { VxGraphLoader::Show(Graph, Bt_Graph, this, &VxGraphFactory::NewTrafficGraph); }
