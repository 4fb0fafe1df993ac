/*
 * Edits the WLAN partition settings of both radios through PartRequest, one six-definition table
 * request read synchronously. The band combo shows one radio's three checkboxes at a time. Every
 * band change reads all six definitions again, and Apply writes only the shown radio's three,
 * marking the others invalid. FormCreate must run after construction to build the request; until
 * then, CB_WbandChange only switches visibility.
 */
#include "WLANPart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "shared/ExplainedRead.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesFilters.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {
constexpr int kPerRadio = 3;  // definitions 0..2 are radio 1's, 3..5 radio 2's
}

TFM_WLANPart::TFM_WLANPart(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_WLANPart"));
  setWindowTitle(QStringLiteral("Advanced \\ WLAN Partition"));

  // Each radio's boxes share one place; only the selected radio's are shown.
  VxGrid g(Block(this));
  g.Row({g.New(La_Wband, "La_Wband", "Wireless Band"), g.New(CB_Wband, "CB_Wband")});
  g.Row({g.New(La_statconnet, "La_statconnet", "Internal Station Connection"),
         g.New(CB_statconneta, "CB_statconneta", "Enabled")});
  g.Row({g.New(La_WLANAccess, "La_WLANAccess", "Ethernet to WLAN Access"),
         g.New(CB_WLANAccessa, "CB_WLANAccessa", "Enabled")});
  g.Row({g.New(La_StationConnect, "La_StationConnect", "Internal Station Connection Between 802.11a & 802.11g"),
         g.New(CB_StationConnecta, "CB_StationConnecta", "Connect Enabled")});
  // The 802.11g boxes sit in the same grid cells as the 802.11a ones, rows 1 to 3 of column 1, and
  // start hidden.
  g.Layout->addWidget(g.New(CB_statconnetg, "CB_statconnetg", "Enabled"), 1, 1);
  g.Layout->addWidget(g.New(CB_WLANAccessg, "CB_WLANAccessg", "Enabled"), 2, 1);
  g.Layout->addWidget(g.New(CB_StationConnectg, "CB_StationConnectg", "Connect Enabled"), 3, 1);
  Hide({CB_statconnetg, CB_WLANAccessg, CB_StationConnectg});
  CB_Wband->addItems({QStringLiteral("IEEE 802.11a"), QStringLiteral("IEEE 802.11g")});
  CB_Wband->setCurrentIndex(0);
  Make(BT_Apply, this, "BT_Apply", "Apply");
  Make(BT_Cancel, this, "BT_Cancel", "Cancel");
  StatusBar = NewPageStatusBar(this, "StatusBar");
  PageColumn(this, {g.Owner, ButtonRow({BT_Apply, BT_Cancel}), StatusBar});

  connect(CB_Wband, &QComboBox::currentIndexChanged, this, &TFM_WLANPart::CB_WbandChange);
  connect(CB_WLANAccessa, &QCheckBox::clicked, this, &TFM_WLANPart::WLANAccessClick);
  connect(CB_WLANAccessg, &QCheckBox::clicked, this, &TFM_WLANPart::WLANAccessClick);
  connect(BT_Apply, &QPushButton::clicked, this, &TFM_WLANPart::BT_ApplyClick);
  connect(BT_Cancel, &QPushButton::clicked, this, &TFM_WLANPart::BT_CancelClick);
}

TFM_WLANPart::~TFM_WLANPart() { PartRequest.reset(); }

void TFM_WLANPart::FormCreate() {
  // Apply stays disabled until Read succeeds.
  BT_Apply->setEnabled(false);
  try {
    // Definitions 0 to 2 bind radio 1's boxes and 3 to 5 bind radio 2's, the order that kPerRadio
    // and BT_ApplyClick rely on.
    PartRequest = VxSNMPRequest2Edits::Over(this, tblWLANPartition, MVT_SV);
    PartRequest->Asynchronous = false;
    PartRequest->BindTable({{0, "adInternalStationConnection", "1", "CB_statconneta", nullptr},
                            {1, "adEthernet2WLANAccess", "1", "CB_WLANAccessa", nullptr},
                            {2, "adInternalStationConnectionBetweenag", "1", "CB_StationConnecta", nullptr},
                            {3, "adInternalStationConnection", "2", "CB_statconnetg", nullptr},
                            {4, "adEthernet2WLANAccess", "2", "CB_WLANAccessg", nullptr},
                            {5, "adInternalStationConnectionBetweenag", "2", "CB_StationConnectg", nullptr}});
  } catch (const VxException &e) {
    // A half-built request is dropped, so CB_WbandChange and BT_ApplyClick see null and skip.
    PartRequest.reset();
    SetStatus(e.Message);
  }
  // Sets the initial visibility and, when a request exists, does the first read.
  CB_WbandChange();
}

void TFM_WLANPart::CB_WbandChange() {
  // Any index other than 1, including -1 with nothing selected, shows the 802.11a boxes.
  const bool a = CB_Wband->currentIndex() != 1;
  for (QCheckBox *box : {CB_statconneta, CB_WLANAccessa, CB_StationConnecta}) box->setVisible(a);
  for (QCheckBox *box : {CB_statconnetg, CB_WLANAccessg, CB_StationConnectg}) box->setVisible(!a);
  if (PartRequest) Read();
}

void TFM_WLANPart::Read() {
  VxSNMPVarList &vars = PartRequest->Request->Variables;
  // Apply may have left some definitions invalid; all six go back to readwrite so the read covers
  // every one of them.
  for (int i = 0; i < vars.Count(); ++i) vars.Item(i).Access = readwrite;
  QString error;
  const bool ok = GetExplained(*PartRequest, error);
  if (!ok) SetStatus(error);
  // A failed read disables Apply, so nothing is written over values that weren't read.
  BT_Apply->setEnabled(ok);
}

void TFM_WLANPart::BT_ApplyClick() {
  if (!PartRequest || !BT_Apply->isEnabled()) return;
  // Only the shown radio's three settings go out.
  const int first = CB_Wband->currentIndex() == 1 ? kPerRadio : 0;
  VxSNMPVarList &vars = PartRequest->Request->Variables;
  for (int i = 0; i < vars.Count(); ++i)
    vars.Item(i).Access = i >= first && i < first + kPerRadio ? readwrite : invalid;
  bool ok = false;
  try {
    ok = PartRequest->SetFromControls(true, true);
  } catch (const VxException &) {
    // An exception shows only as the generic error text below.
    ok = false;
  }
  SetStatus(ok ? QStringLiteral("Setting OK!") : QStringLiteral("Setting Error!"));
}

void TFM_WLANPart::WLANAccessClick(bool checked) {
  // A warning appears only when Ethernet to WLAN access is switched off.
  if (checked) return;
  VxMessageBox::Show(this,
                     QStringLiteral("AP will block all multicast/broadcasts from Ethernet to Wireless,except DHCP's!"),
                     QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
}

void TFM_WLANPart::BT_CancelClick() { reject(); }

void TFM_WLANPart::SetStatus(const QString &text) { StatusBar->showMessage(text); }
