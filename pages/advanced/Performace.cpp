/*
 * Two tabs edit the performance settings of the 802.11a radio (Radio 1) and the 802.11g radio
 * (Radio 2), both built from the same TPerfRadioTab structure. SNMP requests move values between
 * the device and controls found by object name, so many hidden controls exist only as binding
 * targets, and the visible channel and rate combos are filled from hidden edits. FormCreate
 * creates every request and then reads in a fixed order: operation mode first because most rules
 * depend on it, then WDS channels, B/G mode, priority, and each radio's parameters, rate control,
 * rates and IGMP. The ApplyXRule methods turn those values into enabled and visible states. The
 * 802.11g rates 5.5, 11, 6, 12 and 24 are bound through hidden combos and copied both ways, and
 * the static SavedRate texts restore them when the B/G mode changes.
 */
#include "Performace.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "PageTablesPerformance.h"
#include "PageTablesWireless.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/ControlState.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"
#include "shared/RequestOutcome.h"

// Shared by every page instance. CopyHiddenRatesToVisible fills them, and CB_bgModegChange reads
// them to restore the Mixed and B-only choices.
QString TFM_Performace::SavedRate5dot5, TFM_Performace::SavedRate11, TFM_Performace::SavedRate6,
    TFM_Performace::SavedRate12, TFM_Performace::SavedRate24;

namespace {

const QString kAuto = QStringLiteral("Auto");
const QString kMb = QStringLiteral(" Mb");
const QStringList kDisableEnable = {QStringLiteral("Disable"), QStringLiteral("Enable")};
const QStringList kDisableEnableBasic = {QStringLiteral("Disable"), QStringLiteral("Enable"), QStringLiteral("Basic")};

// Indexed by the rate positions below. A tab's Rates, RateValues and RateCaptions use the same
// positions.
const char *const kRateCaptions[12] = {"1Mb/Sec",  "2Mb/Sec",  "5.5Mb/Sec", "11Mb/Sec", "6Mb/Sec",  "9Mb/Sec",
                                       "12Mb/Sec", "18Mb/Sec", "24Mb/Sec",  "36Mb/Sec", "48Mb/Sec", "54Mb/Sec"};
// Positions in the rate order 1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54 Mb/s.
enum { R1, R2, R5dot5, R11, R6, R9, R12, R18, R24, R36, R48, R54 };
// Paired in order with the hidden combos in the constructor. 5.5 goes to CB_DRate3 and 24 to
// CB_DRate9, each name being position + 1 without a band suffix.
const int kIndirectRates[] = {R5dot5, R11, R6, R12, R24};  // 802.11g rates bound through hidden combos

// Indexes of CB_bgModeg.
enum BgMode { Mixed = 0, BOnly = 1, GOnly = 2 };

// A text that is no number counts as 0.
int number(const QLineEdit *edit) {
  // An empty or non-numeric text gives 0, which fails every range in RangeMessage because each
  // lower bound is at least 1.
  bool ok = false;
  const int n = edit->text().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

// ---- construction --------------------------------------------------------------------------------

TFM_Performace::TFM_Performace(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Performace"));
  setWindowTitle(QStringLiteral("Advanced \\ Performance"));

  Make(PC_Performace, this, "PC_Performace");
  // Radio must be set before BuildTab, which picks object names by it.
  A.Radio = 1;
  G.Radio = 2;
  BuildTab(A);
  BuildTab(G);
  TabSheetA = A.Tab;
  TabSheetG = G.Tab;
  PC_Performace->addTab(TabSheetA, QStringLiteral("IEEE 802.11a"));
  PC_Performace->addTab(TabSheetG, QStringLiteral("IEEE 802.11g"));
  Make(CB_DRate3, this, "CB_DRate3");
  Make(CB_DRate4, this, "CB_DRate4");
  Make(CB_DRate5, this, "CB_DRate5");
  Make(CB_DRate7, this, "CB_DRate7");
  Make(CB_DRate9, this, "CB_DRate9");
  Hide({CB_DRate3, CB_DRate4, CB_DRate5, CB_DRate7, CB_DRate9});
  QComboBox *hidden[] = {CB_DRate3, CB_DRate4, CB_DRate5, CB_DRate7, CB_DRate9};
  // This overwrites the five 802.11g positions that BuildRateGroup set, so the rate request,
  // created later in FormCreate, binds the hidden combos instead of the visible ones.
  for (int k = 0; k < 5; ++k) G.RateValues[kIndirectRates[k]] = hidden[k];
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {PC_Performace, StatusBar});

  connect(PC_Performace, &QTabWidget::currentChanged, this, &TFM_Performace::PC_PerformaceChange);
  connect(A.Apply, &QPushButton::clicked, this, &TFM_Performace::Bt_Apply_aClick);
  connect(G.Apply, &QPushButton::clicked, this, &TFM_Performace::Bt_Apply_gClick);
  connect(A.Refresh, &QPushButton::clicked, this, &TFM_Performace::Bt_Refresh_aClick);
  connect(G.Refresh, &QPushButton::clicked, this, &TFM_Performace::Bt_Refresh_gClick);
  connect(A.ResetRates, &QPushButton::clicked, this, &TFM_Performace::BT_RDateRate_aClick);
  connect(G.ResetRates, &QPushButton::clicked, this, &TFM_Performace::BT_RDateRate_gClick);
  // activated fires only on the operator's choices, so programmatic index changes do not re-run
  // the B/G reset.
  connect(CB_bgModeg, &QComboBox::activated, this, &TFM_Performace::CB_bgModegChange);
  for (TPerfRadioTab *t : {&A, &G}) {
    // The operator's channel choice is the channel written.
    connect(t->Chan, &QComboBox::textActivated, t->ChanValue, &QLineEdit::setText);
    // Switching rate control on or off re-applies the enabling rule at once.
    connect(t->RateStatus, &QComboBox::activated, this, [this, t] { ApplyRateControlRule(*t); });
    for (QLineEdit *e : {t->BeInt, t->DTIM, t->FragLen, t->RTS}) e->installEventFilter(this);
  }
  // The operator's changes to the five indirect rates reach the bound hidden combos immediately.
  for (int r : kIndirectRates) connect(G.Rates[r], &QComboBox::activated, this, [this] { CopyVisibleRatesToHidden(); });
}

void TFM_Performace::BuildTab(TPerfRadioTab &t) {
  const bool a = t.Radio == 1;
  const char s = a ? 'a' : 'g';
  // Design names: most end in the band letter, some in "_a"/"_g", a few are numbered.
  auto n = [s](const char *base) { return QByteArray(base) + s; };
  auto u = [s](const char *base) { return QByteArray(base) + '_' + s; };
  t.Tab = new QWidget(this);
  t.Tab->setObjectName(a ? "TabSheetA" : "TabSheetG");

  t.Params = new QGroupBox(t.Tab);
  t.Params->setObjectName(a ? "GroupBox1" : "GroupBox2");
  VxGrid g(t.Params);
  g.Row({g.Text("Frequency"), g.New(t.Freq, n("Ed_Freq")), g.Text("GHz")});
  g.Row({g.Text("Channel"), g.New(t.Chan, n("CB_Chan"))});
  g.Row({g.Text("Data Rate"), g.New(t.DtRt, n("CB_DtRt"))});
  g.Row({g.Text("Beacon Interval (20 - 1000)"), g.New(t.BeInt, n("Ed_BeInt"))});
  g.Row({g.Text("DTIM (1 - 255)"), g.New(t.DTIM, n("Ed_DTIM"))});
  g.Row({g.Text("Fragment Length (256 - 2346)"), g.New(t.FragLen, n("Ed_FragLen"))});
  g.Row({g.New(t.RtsLabel, a ? "Label7" : "Label18", "RTS Length (1- 2346)"), g.New(t.RTS, n("Ed_RTS"))});
  g.Row({g.Text("Transmit Power"), g.New(t.TranP, n("CB_TranP"))});
  g.Row({g.Text("Radio"), g.New(t.RadioWave, n("CB_Radio"))});
  g.Row({g.Text("WMM"), g.New(t.WMM, n("CB_WMM"))});
  // Only the 802.11g tab carries a visible B/G mode row.
  if (a) {
    g.Row({g.New(Lab_bgModea, "Lab_bgModea", "Wireless B/G Mode"), g.New(CB_bgModea, "CB_bgModea")});
    g.Row({g.New(Lab_Antenna, "Lab_Antenna", "Antenna"), g.New(CB_Antenna, "CB_Antenna")});
    Hide({Lab_bgModea, CB_bgModea, Lab_Antenna, CB_Antenna});  // neither row belongs to this page
  } else {
    g.Row({g.New(Lab_bgModeg, "Lab_bgModeg", "Wireless B/G Mode"), g.New(CB_bgModeg, "CB_bgModeg")});
  }
  g.Row({g.New(t.IgmpLabel, a ? "Label50" : "Label49", "IGMP Snooping"),
         g.New(t.Snooping, a ? "CB_Snooping" : "CB_Snooping_g")});
  // The following controls are never shown. They hold what the requests read and write: channel
  // and rate values, the lists that fill the visible combos, the AP mode, the WDS channels, the
  // scan state and the priority.
  g.New(t.ChanValue, n("Ed_Chan"));
  g.New(t.ChanList, n("Ed_ChList"));
  g.New(t.DtRtValue, n("Ed_DtRt"));
  g.New(t.DtList, n("Ed_DtList"));
  g.New(t.ApMode, n("CBXApmode"));
  g.New(t.WdsChList, n("Ed_WdsChList"));
  g.New(t.Scan, n("CB_Scan"));
  g.New(t.Priority, a ? "CB_11aPriority" : "CB_11gPriority");
  Hide({t.ChanValue, t.ChanList, t.DtRtValue, t.DtList, t.ApMode, t.WdsChList, t.Scan, t.Priority});
  t.Freq->setReadOnly(true);

  QGroupBox *rates = BuildRateGroup(t);
  Make(t.Apply, t.Tab, u("Bt_Apply").constData(), "Apply");
  Make(t.Refresh, t.Tab, u("Bt_Refresh").constData(), "Refresh");
  // The taller 802.11g tab sets the size of both; the 802.11a tab keeps its rows together at the top.
  PageColumn(t.Tab, {t.Params, rates, ButtonRow({t.Apply, t.Refresh})}, false)->addStretch();
}

QGroupBox *TFM_Performace::BuildRateGroup(TPerfRadioTab &t) {
  const bool a = t.Radio == 1;
  const char s = a ? 'a' : 'g';
  Make(t.RateGroup, t.Tab, a ? "GroupBox4" : "GroupBox3", "Advance Data Rate Settings");
  VxGrid g(t.RateGroup);
  g.Row({{g.Text("Enable Data Rate Control"), 2}, {g.New(t.RateStatus, QByteArray("CB_DateStatus_") + s), 2}});
  g.Row({{g.Text("Data Rate(Mb/Sec):"), 8}});
  for (int row = 0; row < 3; ++row) {
    std::vector<VxCell> cells;
    for (int c = 0; c < 4; ++c) {
      const int r = row * 4 + c;
      t.RateCaptions[r] = g.Text(QString::fromLatin1(kRateCaptions[r]));
      // The names run CB_DRate1_a to CB_DRate12_g, one per rate position.
      g.New(t.Rates[r], QByteArray("CB_DRate") + QByteArray::number(r + 1) + '_' + s);
      t.RateValues[r] = t.Rates[r];
      cells.emplace_back(t.RateCaptions[r]);
      cells.emplace_back(t.Rates[r]);
    }
    g.Row({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7]});
  }
  if (a)  // the 802.11a radio has no CCK rates
    for (int r : {R1, R2, R5dot5, R11}) Hide({t.RateCaptions[r], t.Rates[r]});
  else  // the visible combos bound through hidden ones start with every choice
    for (int r : kIndirectRates) Offer(t.Rates[r], kDisableEnableBasic);
  g.Row({{g.New(t.ResetRates, QByteArray("BT_RDateRate_") + s, "Reset Data Rate Settings"), 4}});
  Hide({g.New(t.ResetValue, QByteArray("CB_resetdatarate_") + s)});
  return t.RateGroup;
}

TFM_Performace::~TFM_Performace() {
  // Requests go first, so that no completion meets the controls half destroyed.
  ReqScan.reset();
  ReqBgMode.reset();
  // Both tabs' requests are dropped in the same way. ReqOpMode, whose mode every rule reads, goes
  // last.
  for (TPerfRadioTab *t : {&G, &A}) {
    t->ReqIgmp.reset();
    t->ReqRates.reset();
    t->ReqRateReset.reset();
    t->ReqRateStatus.reset();
    t->ReqRadio.reset();
  }
  ReqPriority.reset();
  ReqWdsChannels.reset();
  ReqOpMode.reset();
}

// ---- creation -----------------------------------------------------------------------------------

void TFM_Performace::FormCreate() {
  try {
    CreateRequests();
    // The operation mode is read first. ApplyOpModeRule, ReadRadio and the 802.11g rate rules all
    // test IsWds on the AP mode combos that this read fills.
    ReqOpMode->Get();
    ApplyOpModeRule(A);
    ApplyOpModeRule(G);
    // The WDS channel lists must be present before ReadRadio's FillChannels may choose them.
    ReqWdsChannels->Get();
    Hide({Lab_bgModea, CB_bgModea});
    // The B/G mode read can complete later. Its rules run in OnGetDone.
    ReqBgMode->Get();
    PrioritySupported = GetSupported(*ReqPriority);
    ReadRadio(A, true);
    A.RateControlSupported = GetSupported(*A.ReqRateStatus);
    ReadRates(A);
    // The rate group is shown only if the device answers for the rate-control object.
    A.RateGroup->setVisible(A.RateControlSupported);
    ReadIgmp(A, true);
    ReadRadio(G, true);
    G.RateControlSupported = GetSupported(*G.ReqRateStatus);
    ReadRates(G);
    G.RateGroup->setVisible(G.RateControlSupported);
    ReadIgmp(G, true);
    ReqScan->Get();
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
  PC_PerformaceChange();
}

void TFM_Performace::CreateRequests() {
  auto blocking = [this](const VxSNMPVarDefStatic *table) { return BlockingRequest(this, table, MVT_SV, LastError); };
  ReqOpMode = blocking(tblOpModes);
  // Each row gives an index, a variable, an instance ("1" is 802.11a, "2" is 802.11g), a control
  // name and a format.
  ReqOpMode->BindTable({{0, "bopMode", "1", "CBXApmodea", nullptr}, {1, "bopMode", "2", "CBXApmodeg", nullptr}});

  ReqWdsChannels = blocking(tblWirelessPerRadio);
  ReqWdsChannels->BindTable(
      {{-1, "bwdsChannelList", "1", "Ed_WdsChLista", "%s"}, {-1, "bwdsChannelList", "2", "Ed_WdsChListg", "%s"}});
  // The channel lists are only read, never written back.
  ReqWdsChannels->Var({"bwdsChannelList", "1"}).Access = readonly;
  ReqWdsChannels->Var({"bwdsChannelList", "2"}).Access = readonly;

  ReqBgMode = VxSNMPRequest2Edits::Over(this, tblPerfBgModes, MVT_SV);
  ReqBgMode->BindTable({{1, "adbgMode", "2", "CB_bgModeg", nullptr}});
  // Only the 802.11g instance of the B/G mode is bound to a control. The 802.11a instance is
  // marked invalid.
  ReqBgMode->Var({"adbgMode", "1"}).Access = invalid;
  ReqBgMode->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &result) {
    if (result.Code != 0) {
      SetStatus(result.Message);
      return;
    }
    ApplyBgModeRule();
    // The 802.11g rates offer "Basic" by the B/G mode: read before the mode was known, they are
    // offered again and shown as the device holds them.
    if (G.RateControlSupported && !G.ReqRates->Busy) {
      ApplyGRateListRule();
      CopyHiddenRatesToVisible();
    }
  };

  ReqPriority = blocking(tblPriorityStates);
  ReqPriority->BindTable({{0, "adMSSIDPriorityState", "1", "CB_11aPriority", nullptr},
                          {1, "adMSSIDPriorityState", "2", "CB_11gPriority", nullptr}});

  CreateRadioRequests(A);
  CreateRadioRequests(G);

  ReqScan = VxSNMPRequest2Edits::Over(this, tblWirelessPerRadio, MVT_SV);
  ReqScan->BindTable(
      {{-1, "bAutoChannelScan", "1", "CB_Scana", nullptr}, {-1, "bAutoChannelScan", "2", "CB_Scang", nullptr}});
  ReqScan->Var({"bAutoChannelScan", "1"}).Access = readwrite;
  ReqScan->Var({"bAutoChannelScan", "2"}).Access = readwrite;
  ReqScan->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &result) {
    if (result.Code != 0) {
      SetStatus(result.Message);
      return;
    }
    ApplyAutoChannelRule(A);
    ApplyAutoChannelRule(G);
  };
}

void TFM_Performace::CreateRadioRequests(TPerfRadioTab &t) {
  const bool a = t.Radio == 1;
  auto blocking = [this](const VxSNMPVarDefStatic *table) { return BlockingRequest(this, table, MVT_SV, LastError); };
  t.ReqRadio = blocking(a ? tblWirelessRadioA : tblWirelessRadioG);
  // Control names end in the band letter; they live as long as the binding call.
  std::deque<QByteArray> names;
  // A deque keeps earlier elements in place as new ones are added, so every pointer handed to
  // BindTable stays valid until the call returns.
  auto n = [&](const char *base) { return names.emplace_back(QByteArray(base) + (a ? 'a' : 'g')).constData(); };
  const char *r = a ? "1" : "2";
  t.ReqRadio->BindTable({{0, "adFrequency", r, n("Ed_Freq"), "%s"},
                         {1, "adChannel", r, n("Ed_Chan"), "%u"},
                         {2, "adChannelList", r, n("Ed_ChList"), "%s"},
                         {3, "adDataRate", r, n("Ed_DtRt"), "%s"},
                         {4, "adDataRateList", r, n("Ed_DtList"), "%s"},
                         {5, "adBeaconInterval", r, n("Ed_BeInt"), "%u"},
                         {6, "adDTIM", r, n("Ed_DTIM"), "%u"},
                         {7, "adFragmentLength", r, n("Ed_FragLen"), "%u"},
                         {8, "adRTSLength", r, n("Ed_RTS"), "%u"},
                         {9, "adTransmitPower", r, n("CB_TranP"), nullptr},
                         {10, "adRadioWave", r, n("CB_Radio"), nullptr},
                         {11, "adWMM", r, n("CB_WMM"), nullptr}});
  t.ReqRadio->AttachStatusPanel(StatusPanel);

  t.ReqRateStatus = blocking(a ? tblWirelessDataRateStatusA : tblWirelessDataRateStatusG);
  t.ReqRateStatus->BindComboBox(0, t.RateStatus);
  t.ReqRateReset = blocking(a ? tblPerfRateResetA : tblPerfRateResetG);
  t.ReqRateReset->BindComboBox(0, t.ResetValue);
  t.ReqRates = blocking(a ? tblPerfRatesA : tblPerfRatesG);
  // This binds RateValues, so for 802.11g five positions go to the hidden combos.
  for (int r = 0; r < 12; ++r) t.ReqRates->BindComboBox(r, t.RateValues[r]);
  t.ReqIgmp = blocking(a ? tblPerfIgmpA : tblPerfIgmpG);
  t.ReqIgmp->BindComboBox(0, t.Snooping);
}

// Reads the radio's parameters and fills its channel and rate lists. The RTS rule of the access
// point mode applies to what creation shows only.
void TFM_Performace::ReadRadio(TPerfRadioTab &t, bool atCreation) {
  LastError.clear();
  t.RadioRead = t.ReqRadio->Get();
  // Apply stays disabled until the radio's parameters have been read once.
  t.Apply->setEnabled(t.RadioRead);
  if (!t.RadioRead) SetStatus(LastError);
  FillChannels(t, atCreation && IsWds(t));
  if (atCreation && !IsWds(t)) {
    const int rts = number(t.RTS);
    // In access point mode, an RTS of 2 to 255 lies below the allowed 256 and is shown as 2346.
    // For example, 100 becomes 2346, while 1 stays 1.
    if (rts >= 2 && rts <= 255) t.RTS->setText(QStringLiteral("2346"));
  }
  FillRates(t);
}

void TFM_Performace::ReadRates(TPerfRadioTab &t) {
  t.ReqRates->Get();
  // Only the 802.11g rates pass through the hidden combos and the B/G list rule.
  if (t.Radio == 1) return;
  ApplyGRateListRule();
  CopyHiddenRatesToVisible();
}

// `layout`: without the object the row goes and the rows below move up.
void TFM_Performace::ReadIgmp(TPerfRadioTab &t, bool layout) {
  const bool ok = GetSupported(*t.ReqIgmp);
  if (!layout) return;
  // Only a layout call records support and shows or hides the row. Other calls just re-read the
  // value.
  t.IgmpSupported = ok;
  t.IgmpLabel->setVisible(ok);
  t.Snooping->setVisible(ok);
}

// ---- lists and rules -----------------------------------------------------------------------------

void TFM_Performace::FillChannels(TPerfRadioTab &t, bool wdsChannels) {
  const QString list = (wdsChannels ? t.WdsChList : t.ChanList)->text();
  t.Chan->clear();
  // A space-separated list such as "36 40 44" gives three items. The current item is set from the
  // channel value, and is -1 when that value is not in the list.
  t.Chan->addItems(list.split(QLatin1Char(' '), Qt::SkipEmptyParts));
  t.Chan->setCurrentIndex(t.Chan->findText(t.ChanValue->text()));
}

QStringList TFM_Performace::RateEntries(const QString &list, bool sorted) {
  QStringList tokens = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (sorted) {
    // "Auto" first; then the rates by value, equal ones in the device's order; a token that is no
    // number keeps its place after them.
    auto rank = [](const QString &token) {
      bool ok = false;
      const double v = token.toDouble(&ok);
      // Example: "54 Auto 6 x 11" sorts to Auto, 6, 11, 54, x and gives "Auto", "6 Mb", "11 Mb",
      // "54 Mb", "x Mb". The 802.11a list keeps the device's order.
      return token == kAuto ? std::pair(0, 0.0) : ok ? std::pair(1, v) : std::pair(2, 0.0);
    };
    std::stable_sort(tokens.begin(), tokens.end(),
                     [&](const QString &x, const QString &y) { return rank(x) < rank(y); });
  }
  QStringList entries;
  for (const QString &token : tokens) entries << (token == kAuto ? token : token + kMb);
  return entries;
}

void TFM_Performace::FillRates(TPerfRadioTab &t) {
  t.DtRt->clear();
  t.DtRt->addItems(RateEntries(t.DtList->text(), t.Radio == 2));
  const QString rate = t.DtRtValue->text();
  // A stored "54" is looked up as "54 Mb". An unmatched rate falls back to the first entry.
  t.DtRt->setCurrentIndex(t.DtRt->findText(rate == kAuto ? rate : rate + kMb));
  if (t.DtRt->currentIndex() < 0 && t.DtRt->count() > 0) t.DtRt->setCurrentIndex(0);
}

// Any AP mode index above 0 counts as WDS.
bool TFM_Performace::IsWds(const TPerfRadioTab &t) const { return t.ApMode->currentIndex() > 0; }

void TFM_Performace::ApplyOpModeRule(TPerfRadioTab &t) {
  if (IsWds(t)) {
    t.RtsLabel->setText(QStringLiteral("RTS Length(1-2346)"));
    // WDS forces rate control to index 0 and locks it.
    t.RateStatus->setCurrentIndex(0);
    t.RateStatus->setEnabled(false);
  } else {
    t.RtsLabel->setText(QStringLiteral("RTS Length(256-2346)"));
    t.RateStatus->setEnabled(true);
  }
}

// The channel is chosen by hand only while the scan combo's index is 0 or below, which includes an
// unread combo.
void TFM_Performace::ApplyAutoChannelRule(TPerfRadioTab &t) { t.Chan->setEnabled(t.Scan->currentIndex() <= 0); }

void TFM_Performace::ApplyRateControlRule(TPerfRadioTab &t) {
  QComboBox *const *r = t.Rates;
  const bool on = t.RateStatus->currentIndex() == 1;
  if (!on) {
    for (QComboBox *box : t.Rates) box->setEnabled(false);
    t.ResetRates->setEnabled(false);
    t.DtRt->setEnabled(true);
    return;
  }
  // On 802.11a the 6, 12 and 24 rates stay locked. On 802.11g, 1 and 2 are always locked, 5.5 and
  // 11 open only in B-only mode, and 6, 12 and 24 open except in G-only mode.
  if (t.Radio == 1) {
    SetEnabled({r[R6], r[R12], r[R24]}, false);
  } else {
    const int mode = CB_bgModeg->currentIndex();
    SetEnabled({r[R1], r[R2]}, false);
    SetEnabled({r[R5dot5], r[R11]}, mode == BOnly);
    SetEnabled({r[R6], r[R12], r[R24]}, mode != GOnly);
  }
  SetEnabled({r[R9], r[R18], r[R36], r[R48], r[R54], t.ResetRates}, true);
  // With rate control on, the data rate goes back to the first entry and is locked. On 802.11g
  // that entry is "Auto" whenever the list has it.
  t.DtRt->setCurrentIndex(t.DtRt->count() > 0 ? 0 : -1);
  t.DtRt->setEnabled(false);
}

void TFM_Performace::ApplyBgModeRule() {
  const bool bOnly = CB_bgModeg->currentIndex() == BOnly;
  // B-only mode hides the OFDM rates, positions 6 to 54.
  for (int r = R6; r <= R54; ++r) {
    G.RateCaptions[r]->setVisible(!bOnly);
    G.Rates[r]->setVisible(!bOnly);
  }
  G.ResetRates->setVisible(true);
  ApplyRateControlRule(G);
}

// Which 802.11g rates may be basic rates depends on the B/G mode; only an access point offers it.
void TFM_Performace::ApplyGRateListRule() {
  if (IsWds(G)) return;
  QComboBox *const *r = G.Rates;
  const int mode = CB_bgModeg->currentIndex();
  const bool control = G.RateStatus->currentIndex() == 1;
  for (QComboBox *box : {r[R6], r[R12], r[R24]}) {
    // In G-only mode, 6, 12 and 24 offer Basic but stay locked. In B-only mode, 5.5 and 11 lose
    // Basic and open when rate control is on.
    Offer(box, mode == GOnly ? kDisableEnableBasic : kDisableEnable);
    box->setEnabled(mode != GOnly && control);
  }
  for (QComboBox *box : {r[R5dot5], r[R11]}) {
    Offer(box, mode == BOnly ? kDisableEnable : kDisableEnableBasic);
    box->setEnabled(mode == BOnly && control);
  }
}

void TFM_Performace::CopyHiddenRatesToVisible() {
  // Copied by index, so a visible combo must list its items in the same order as the hidden one.
  for (int r : kIndirectRates) G.Rates[r]->setCurrentIndex(G.RateValues[r]->currentIndex());
  SavedRate5dot5 = G.Rates[R5dot5]->currentText();
  SavedRate11 = G.Rates[R11]->currentText();
  SavedRate6 = CB_DRate5->currentText();
  SavedRate12 = CB_DRate7->currentText();
  SavedRate24 = CB_DRate9->currentText();
}

void TFM_Performace::CopyVisibleRatesToHidden() {
  // Copied by text. A text that is missing from the hidden combo leaves it with nothing selected.
  for (int r : kIndirectRates) G.RateValues[r]->setCurrentIndex(G.RateValues[r]->findText(G.Rates[r]->currentText()));
}

void TFM_Performace::CB_bgModegChange() {
  ApplyBgModeRule();
  QComboBox *const *r = G.Rates;
  const int mode = CB_bgModeg->currentIndex();
  const bool control = G.RateStatus->currentIndex() == 1;
  auto inform = [this](const char *mode) {
    VxMessageBox::Show(
        this,
        QStringLiteral("It will Reset Data Rate Settings to %1 Default Status! Continue?").arg(QLatin1String(mode)),
        kWarning, QMessageBox::Warning, QMessageBox::Ok);
  };
  auto basicOnly = [](std::initializer_list<QComboBox *> boxes) {
    for (QComboBox *box : boxes) {
      Offer(box, kDisableEnableBasic);
      SelectText(box, QStringLiteral("Basic"), 2);
      box->setEnabled(false);
    }
  };
  SetEnabled({r[R1], r[R2]}, false);
  // B-only restores 5.5 and 11 from the saved texts, falling back to index 1. G-only forces all
  // five to Basic. Mixed forces 5.5 and 11 to Basic and restores 6, 12 and 24.
  if (mode == BOnly) {
    Offer(r[R5dot5], kDisableEnable);
    Offer(r[R11], kDisableEnable);
    SelectText(r[R5dot5], SavedRate5dot5, 1);
    SelectText(r[R11], SavedRate11, 1);
    if (control) {
      inform("11b only");
      SetEnabled({r[R5dot5], r[R11]}, true);
    }
  } else if (mode == GOnly) {
    basicOnly({r[R5dot5], r[R11], r[R6], r[R12], r[R24]});
    if (control) inform("11g only");
  } else {
    basicOnly({r[R5dot5], r[R11]});
    const QString saved[] = {SavedRate6, SavedRate12, SavedRate24};
    int k = 0;
    for (QComboBox *box : {r[R6], r[R12], r[R24]}) {
      Offer(box, kDisableEnable);
      SelectText(box, saved[k++], 1);
      box->setEnabled(control);
    }
    if (control) inform("Mixed");
  }
  if (control) {
    G.DtRt->setCurrentIndex(G.DtRt->count() > 0 ? 0 : -1);
    G.DtRt->setEnabled(false);
  } else {
    for (QComboBox *box : G.Rates) box->setEnabled(false);
    G.ResetRates->setEnabled(false);
  }
  // The new choices reach the bound hidden combos so that the next apply writes them.
  CopyVisibleRatesToHidden();
}

void TFM_Performace::PC_PerformaceChange() {
  try {
    // Runs on every tab switch and once after creation, re-applying every rule to both tabs.
    for (TPerfRadioTab *t : {&A, &G}) {
      t->BeInt->setMaxLength(4);
      t->DTIM->setMaxLength(3);
      t->FragLen->setMaxLength(4);
      t->RTS->setMaxLength(4);
      ApplyOpModeRule(*t);
      ApplyRateControlRule(*t);
      if (t->IgmpSupported && t->ReqIgmp) ReadIgmp(*t, false);
      // An enabled priority forces WMM to index 1 and locks it.
      const bool priority = PrioritySupported && t->Priority->currentIndex() == 1;
      if (priority) t->WMM->setCurrentIndex(1);
      t->WMM->setEnabled(!priority);
    }
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

// ---- checks --------------------------------------------------------------------------------------

QString TFM_Performace::RangeMessage(const TPerfRadioTab &t, const QLineEdit *edit) const {
  int lo = 0, hi = 0;
  if (edit == t.BeInt)
    lo = 20, hi = 1000;
  else if (edit == t.DTIM)
    lo = 1, hi = 255;
  else if (edit == t.FragLen)
    lo = 256, hi = 2346;
  else if (edit == t.RTS)
    lo = IsWds(t) ? 1 : 256, hi = 2346;
  else
    return QString();
  const int n = number(edit);
  if (n >= lo && n <= hi) return QString();
  return QStringLiteral("Please input a number between %1 and %2.").arg(lo).arg(hi);
}

TPerfRadioTab *TFM_Performace::TabOf(const QObject *edit) {
  for (TPerfRadioTab *t : {&A, &G})
    if (edit == t->BeInt || edit == t->DTIM || edit == t->FragLen || edit == t->RTS) return t;
  return nullptr;
}

// Leaving a numeric field checks its range at once.
bool TFM_Performace::eventFilter(QObject *watched, QEvent *event) {
  // The message box takes the focus and causes a second focus-out. Checking keeps that one from
  // being checked again.
  if (event->type() == QEvent::FocusOut && !Checking) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    auto *edit = qobject_cast<QLineEdit *>(watched);
    TPerfRadioTab *t = TabOf(watched);
    // Focus lost to another window or to a popup is not checked.
    if (edit && t && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      const QString message = RangeMessage(*t, edit);
      if (!message.isEmpty()) {
        Checking = true;
        VxMessageBox::Show(this, message, kWarning, QMessageBox::Warning, QMessageBox::Ok);
        Checking = false;
        if (edit == t->RTS) edit->clear();
        // Focus is returned after the current event has finished, so it is not lost again while
        // the focus change is still being handled.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- apply, refresh, reset -----------------------------------------------------------------------

void TFM_Performace::ApplyClick(TPerfRadioTab &t) {
  if (!t.ReqRadio || !t.RadioRead || ReqBgMode->Busy) return;  // nothing read to write back, or a read still runs
  // Only the first out-of-range field is reported. That field is cleared and nothing is written.
  for (QLineEdit *edit : {t.BeInt, t.DTIM, t.FragLen, t.RTS}) {
    const QString message = RangeMessage(t, edit);
    if (message.isEmpty()) continue;
    VxMessageBox::Show(this, message, kError, QMessageBox::Critical, QMessageBox::Ok);
    edit->clear();
    edit->setFocus();
    return;
  }
  const QString band = t.Radio == 1 ? QStringLiteral("IEEE802.11a") : QStringLiteral("IEEE802.11g");
  bool ok = false;
  try {
    ok = WriteRadio(t);
  } catch (const VxException &e) {
    LastError = e.Message;
  }
  SetStatus(band + (ok ? QStringLiteral(" Setting Success!") : QStringLiteral(" Setting Error!")));
  // After a successful 802.11g write, the tab is re-read to show what the device holds.
  if (ok && t.Radio == 2) Bt_Refresh_gClick();
}

// The tab's writes, each only after the previous one succeeded. The B/G mode is written before the
// rates it governs and its answer is awaited, so that the result shown is the device's.
bool TFM_Performace::WriteRadio(TPerfRadioTab &t) {
  if (t.Chan->currentIndex() >= 0) t.ChanValue->setText(t.Chan->currentText());
  QString rate = t.DtRt->currentText();
  // "54 Mb" becomes "54" and "5.5 Mb" becomes "5.5". "Auto" does not end in "Mb" and is kept.
  if (rate.size() > 3 && rate.endsWith(QLatin1String("Mb"))) rate.chop(3);
  t.DtRtValue->setText(rate);
  if (t.Radio == 2) CopyVisibleRatesToHidden();
  if (!t.ReqRadio->SetFromControls(true, true)) return false;
  // The shared B/G mode is written from either tab.
  if (!SetAndWait(*ReqBgMode, LastError)) return false;
  if (t.RateControlSupported &&
      (!t.ReqRateStatus->SetFromControls(true, true) || !t.ReqRates->SetFromControls(true, true)))
    return false;
  return !t.IgmpSupported || t.ReqIgmp->SetFromControls(true, true);
}

void TFM_Performace::Bt_Refresh_aClick() {
  try {
    ReadRadio(A, false);
    if (A.RateControlSupported) {
      A.ReqRateStatus->Get();
      ReadRates(A);
    }
    if (A.IgmpSupported) ReadIgmp(A, false);
    // The B/G mode and scan reads do not wait here. Their rules run when each answer arrives.
    StartAsyncReads();
    ApplyRateControlRule(A);
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

void TFM_Performace::Bt_Refresh_gClick() {
  try {
    ReadRadio(G, false);
    if (G.RateControlSupported) G.ReqRateStatus->Get();
    if (G.IgmpSupported) ReadIgmp(G, false);
    StartAsyncReads();
    // The 802.11g rates are read after the B/G read has started. Whichever finishes second applies
    // the list rule with both values known.
    if (G.RateControlSupported) ReadRates(G);
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

void TFM_Performace::StartAsyncReads() {
  // A read that is already running is not started twice.
  if (!ReqBgMode->Busy) ReqBgMode->Get();
  if (!ReqScan->Busy) ReqScan->Get();
}

void TFM_Performace::ResetRatesClick(TPerfRadioTab &t) {
  if (VxMessageBox::Show(this, QStringLiteral("It will Reset Data Rate Settings to Default Status! Continue?"),
                         kWarning, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  try {
    // Index 1 asks the device to reset; the rates are read again afterwards.
    t.ResetValue->setCurrentIndex(1);
    LastError.clear();
    // The set answers once the device has restored its defaults; a failure is the device's word.
    if (!t.ReqRateReset->SetFromControls(true, true)) SetStatus(LastError);
    ReadRates(t);
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

// Every status, error and success text goes to the same panel.
void TFM_Performace::SetStatus(const QString &text) { StatusPanel->setText(text); }
