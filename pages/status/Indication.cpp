/*
 * Builds the Indication window by hand, reads the device once while the page is created, and then
 * polls the temperature every second while the window is shown. FormCreate reads the radio modes
 * into hidden combo boxes, writes the WDS trigger, and walks the partner table into the hidden
 * LV_Wds tree. FillSlots then copies each tree row into one of the sixteen slots, and ApplyLayout
 * sizes the two partner groups and the window from the modes and row counts. Those three requests
 * run with Asynchronous off. The temperature request does not, and its completion, OnEndingGet,
 * updates the bar and labels and releases CloseFlag. Errors from both paths meet in the status bar
 * through ReadError and TemperatureError.
 */
#include "Indication.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "shared/GraphLoader.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesStatus.h"
#include "TableRows.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {
const int kGroupLeft = 8;
// 524 - 16 = 508, which leaves an 8-pixel margin on each side together with kGroupLeft.
const int kGroupWidth = TFM_Indication::kWidth - 16;
const int kGroupTopA = 88;
// Pixels per slot row; each partner group holds four rows of two slots.
const int kSlotRow = 48;
// The x of the left and the right slot column inside a group.
const int kSlotColumns[2] = {16, 272};
const int kTemperatureMin = -40;  // what the bar's end labels read
const int kTemperatureMax = 120;

QLabel *textAt(QWidget *parent, const QString &text, int x, int y) {
  auto *label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}
}  // namespace

const QString TFM_Indication::kNoTemperature = QStringLiteral("--");

TFM_Indication::TFM_Indication(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Indication"));
  setWindowTitle(QStringLiteral("Status \\ Indication"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  BuildTemperatureGroup();
  GroupBox2 = BuildSlotGroup("GroupBox2", QStringLiteral("WLAN 802.11A RSSI Indication "), kGroupTopA, 'a', SlotsA);
  // The designed top, 88 + 4*48 + 17 = 305; ApplyLayout moves this group once the partners are
  // known.
  GroupBox3 = BuildSlotGroup("GroupBox3", QStringLiteral("WLAN 802.11G RSSI Indication "),
                             kGroupTopA + 4 * kSlotRow + 17, 'g', SlotsG);
  StatusBar1 = NewPageStatusBar(this, "StatusBar1");
  // Working controls the operator never uses.
  Hide({Make(ED_APModeComboBox_a, this, "ED_APModeComboBox_a"), Make(ED_APModeComboBox_g, this, "ED_APModeComboBox_g"),
        Make(ED_wdsGetComboBoxa, this, "ED_wdsGetComboBoxa"), Make(ED_wdsGetComboBoxg, this, "ED_wdsGetComboBoxg"),
        Make(LV_Wds, this, "LV_Wds")});
  // The timer runs only from showEvent until FormCloseQuery accepts a close.
  Make(Timer1, this, "Timer1");
  Timer1->setInterval(1000);
  // Designed height until ApplyLayout. The status bar is docked after this call so that it uses
  // the final height.
  setFixedSize(kWidth, kDesignedHeight);
  DockStatusBar();

  connect(Timer1, &QTimer::timeout, this, &TFM_Indication::Timer1Timer);
  connect(Bt_Graph, &QPushButton::clicked, this, &TFM_Indication::Bt_GraphClick);
}

void TFM_Indication::BuildTemperatureGroup() {
  Make(GroupBox1, this, "GroupBox1", "Indication ");
  GroupBox1->setGeometry(kGroupLeft, 8, kGroupWidth, 76);
  textAt(GroupBox1, QStringLiteral("Temperature Indication:"), 16, 24);
  Make(ProgressBar1, GroupBox1, "ProgressBar1");
  // The range matches the end labels; OnEndingGet clamps any reading outside it.
  ProgressBar1->setRange(kTemperatureMin, kTemperatureMax);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(170, 22, 180, 18);
  ProgressBar1->setValue(kTemperatureMin);
  textAt(GroupBox1, QStringLiteral("-40\u00B0C"), 170, 44);
  // A label's width is known only after adjustSize, so it is made first and then moved so its
  // right edge meets the bar's end at 170 + 180 = 350.
  QLabel *high = textAt(GroupBox1, QStringLiteral("120\u00B0C"), 0, 44);
  high->move(350 - high->width(), 44);
  Make(LA_Tempteration, GroupBox1, "LA_Tempteration", "50");
  LA_Tempteration->setGeometry(360, 22, 34, 18);
  LA_Tempteration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  textAt(GroupBox1, QStringLiteral("\u00B0C"), 397, 24);
  Make(LA_TemperationH, GroupBox1, "LA_TemperationH", "235");
  LA_TemperationH->setGeometry(360, 42, 34, 18);
  LA_TemperationH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  textAt(GroupBox1, QStringLiteral("\u00B0F"), 397, 44);
  Make(Bt_Graph, GroupBox1, "Bt_Graph", "Graph...");
  // 508 - 88 = 420, ten pixels in from the group's right edge.
  Bt_Graph->setGeometry(kGroupWidth - 88, 30, 78, 25);
  VxGraphLoader::Offer(Bt_Graph);
}

// Slot n sits in column (n-1)%2 and row (n-1)/2, so slot 5 lands at x 16, y 14 + 48*2 = 110.
// Control names carry the radio letter and the number, e.g. LA_MACg3. Every slot starts hidden;
// only FillSlots shows one.
QGroupBox *TFM_Indication::BuildSlotGroup(const char *name, const QString &caption, int top, QChar radio,
                                          VxRssiSlot *partners) {
  QGroupBox *group = nullptr;
  Make(group, this, name, caption);
  group->setGeometry(kGroupLeft, top, kGroupWidth, 4 * kSlotRow + 16);
  for (int n = 1; n <= 8; ++n) {
    VxRssiSlot &s = partners[n - 1];
    const int x = kSlotColumns[(n - 1) % 2], y = 14 + kSlotRow * ((n - 1) / 2);
    const QString number = QString::number(n);
    s.Caption = textAt(group, QStringLiteral("MAC") + number + QLatin1Char(':'), x, y);
    Make(s.Mac, group, qPrintable(QStringLiteral("LA_MAC") + radio + number));
    // The MAC label takes the caption's height so the two share one text line.
    s.Mac->setGeometry(x + 40, y, 120, s.Caption->height());
    Make(s.Bar, group, qPrintable(QStringLiteral("PB_RSSI") + radio + number));
    s.Bar->setRange(0, 100);
    s.Bar->setTextVisible(false);
    s.Bar->setGeometry(x, y + 16, 170, 12);
    s.Zero = textAt(group, QStringLiteral("0%"), x, y + 29);
    s.Hundred = textAt(group, QStringLiteral("100%"), x, y + 29);
    // Right-aligns "100%" with the bar's end at x + 170.
    s.Hundred->move(x + 170 - s.Hundred->width(), y + 29);
    Make(s.Value, group, qPrintable(QStringLiteral("LA_RSSIIndication") + radio + number), "0");
    s.Value->setStyleSheet(QStringLiteral("color: blue"));
    s.Value->setGeometry(x + 174, y + 13, 28, 18);
    s.Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s.Percent = textAt(group, QStringLiteral("%"), x + 204, y + 14);
    Hide({s.Caption, s.Mac, s.Bar, s.Zero, s.Hundred, s.Value, s.Percent});
  }
  return group;
}

TFM_Indication::~TFM_Indication() {
  // The graph and the requests go first: their completions must never meet the controls half destroyed.
  delete Graph;
  LinksRequest.reset();
  TriggerRequest.reset();
  ModeRequest.reset();
  TemperatureRequest.reset();
}

// Makes one of the startup reads synchronous and records its first failure for the status bar.
std::unique_ptr<VxSNMPRequest2Edits> TFM_Indication::Blocking(const VxSNMPVarDefStatic *table, uint8_t listType,
                                                              int keyCount) {
  auto request = VxSNMPRequest2Edits::Over(this, table, listType, keyCount);
  request->Asynchronous = false;
  // A read that failed is said so; the layout alone would show it as radios without partners.
  request->Request->ErrorHandler = [this](const VxSNMPError &e) {
    // Only the first failure is kept, so a failing mode read is not overwritten by the later
    // trigger or walk.
    if (e.Code != 0 && ReadError.isEmpty()) ReadError = e.Message;
  };
  return request;
}

void TFM_Indication::FormCreate() {
  try {
    TemperatureRequest = VxSNMPRequest2Edits::Over(this, tblIndTemperature);
    TemperatureRequest->BindLabel(0, LA_Tempteration);
    TemperatureRequest->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { OnEndingGet(s, r); };
    TemperatureRequest->Get();
    // Closing is refused from here until OnEndingGet runs.
    CloseFlag = false;

    ModeRequest = Blocking(tblIndRadioMode, MVT_SV, 0);
    ModeRequest->BindComboBox(0, ED_APModeComboBox_a);
    ModeRequest->BindComboBox(1, ED_APModeComboBox_g);
    ModeRequest->Get();

    // The device collects the partners' signal values when told to, whatever the radios' modes.
    TriggerRequest = Blocking(tblIndWdsTrigger, MVT_SV, 0);
    TriggerRequest->BindComboBox(0, ED_wdsGetComboBoxa);
    TriggerRequest->BindComboBox(1, ED_wdsGetComboBoxg);
    // Both trigger combos are set to item 1 before SetFromControls writes them. The trigger is
    // written before the partner table is walked below.
    ED_wdsGetComboBoxa->setCurrentIndex(1);
    ED_wdsGetComboBoxg->setCurrentIndex(1);
    TriggerRequest->SetFromControls(true, true);

    LinksRequest = Blocking(tblIndWdsLinks, MVT_UMV, 2);
    // The walk stops after kWdsPartnerRows rows.
    LinksRequest->Request->MaxWalkRows = kWdsPartnerRows;
    LinksRequest->BindListView(LV_Wds, true);
    LinksRequest->Get();

    // Both read LV_Wds; ApplyLayout also reads the mode combos. If an exception skips them, the
    // window keeps its designed layout with every slot hidden.
    FillSlots();
    ApplyLayout();
  } catch (const VxException &e) {
    VxMessageBox::Show(this, e.Message, QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                       QMessageBox::Critical, QMessageBox::Ok);
  }
  // Runs after an exception too, so a ReadError recorded before the throw still reaches the status
  // bar.
  ShowStatus();
}

// ---- temperature --------------------------------------------------------------------------------

bool TFM_Indication::Celsius(const QString &value, int &celsius) {
  bool ok = false;
  // Base 10: "-5" gives -5, while "25.5" or "" gives false.
  celsius = value.toInt(&ok, 10);
  return ok;
}

// Integer arithmetic truncates toward zero: 37 gives 333/5 = 66, so 98; -7 gives -63/5 = -12, so
// 20.
int TFM_Indication::Fahrenheit(int celsius) { return celsius * 9 / 5 + 32; }

// A temperature that did not arrive is shown as missing, never as a made-up value.
void TFM_Indication::OnEndingGet(VxSNMPRequest2Controls *sender, const VxSNMPError &result) {
  // The first completion permits closing, whatever its result.
  CloseFlag = true;
  int c = 0;
  if (result.Code != 0) {
    ShowNoTemperature(sender->StatusText(result.Message));
  } else if (!Celsius(TemperatureRequest->Request->Variables.Item(0).Value, c)) {
    ShowNoTemperature(QStringLiteral("The device sent no temperature."));
  } else {
    // Only the bar is clamped: 130 puts the bar at 120 while the labels read 130 and 266.
    ProgressBar1->setValue(std::clamp(c, kTemperatureMin, kTemperatureMax));
    LA_Tempteration->setText(QString::number(c));
    LA_TemperationH->setText(QString::number(Fahrenheit(c)));
    // Only the temperature's error is cleared; ReadError stays until the page is rebuilt.
    TemperatureError.clear();
  }
  ShowStatus();
}

void TFM_Indication::ShowNoTemperature(const QString &why) {
  // The reason is only stored; the caller must call ShowStatus to display it.
  ProgressBar1->setValue(kTemperatureMin);
  LA_Tempteration->setText(kNoTemperature);
  LA_TemperationH->setText(kNoTemperature);
  TemperatureError = why;
}

void TFM_Indication::ShowStatus() {
  QStringList parts;
  if (!ReadError.isEmpty()) parts << QStringLiteral("WDS partners not read: ") + ReadError;
  if (!TemperatureError.isEmpty()) parts << TemperatureError;
  // Parts are joined with two spaces; with both errors empty, the bar's message is emptied.
  StatusBar1->showMessage(parts.join(QStringLiteral("  ")));
}

void TFM_Indication::Timer1Timer() {
  // A tick while the last read is still out is skipped.
  if (!TemperatureRequest || TemperatureRequest->Busy) return;
  try {
    TemperatureRequest->Get();
  } catch (const VxException &e) {
    // An exception from Get is shown as a missing temperature instead of leaving the timer slot.
    ShowNoTemperature(e.Message);
    ShowStatus();
  }
}

// ---- partner slots and layout ----------------------------------------------------------------------

bool TFM_Indication::SlotOf(const QStringList &row, int &group, int &slot) {
  // Radio and band must agree: "1" with "A" is group 0 and "2" with "G" is group 1, while "1" with
  // "G" fills no slot.
  if (row.size() < 5) return false;
  if (row[0] == QLatin1String("1") && row[2] == QLatin1String("A"))
    group = 0;
  else if (row[0] == QLatin1String("2") && row[2] == QLatin1String("G"))
    group = 1;
  else
    return false;
  static const QStringList numbers = {"1", "2", "3", "4", "5", "6", "7", "8"};
  // indexOf gives -1 for anything but "1" to "8", such as "9" or "01", so slot becomes 0 and the
  // row is rejected; "3" gives slot 3.
  slot = int(numbers.indexOf(row[1])) + 1;
  return slot > 0;
}

void TFM_Indication::FillSlots() {
  for (int r = 0; r < LV_Wds->topLevelItemCount(); ++r) {
    const QTreeWidgetItem *item = LV_Wds->topLevelItem(r);
    QStringList row;
    for (int c = 0; c < LV_Wds->columnCount(); ++c) row << item->text(c);
    int group = 0, n = 0;
    if (!SlotOf(row, group, n)) continue;
    // Two rows for the same slot: the later one overwrites the earlier.
    VxRssiSlot &s = (group == 0 ? SlotsA : SlotsG)[n - 1];
    s.Mac->setText(row[3]);
    s.Value->setText(row[4]);
    bool ok = false;
    const int value = s.Value->text().toInt(&ok);
    // The label keeps the raw text while the bar is clamped: "57" gives 57, "150" gives 100, and
    // "n/a" gives 0.
    s.Bar->setValue(std::clamp(ok ? value : 0, 0, 100));
    // Only slots that received a row become visible; the rest stay hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{s.Caption, s.Mac, s.Bar, s.Zero, s.Hundred, s.Value, s.Percent})
      w->setVisible(true);
  }
}

VxIndicationLayout TFM_Indication::Layout(int modeA, int modeG, int rowsA, int rowsG) {
  // Two slots per row, rounded up: 3 partners need 2 rows.
  const int rA = (rowsA + 1) / 2, rG = (rowsG + 1) / 2;
  const bool a = modeA != 0, g = modeG != 0;
  // Access Point on both radios leaves only the temperature group, in a window 128 high.
  if (!a && !g) return {false, 0, false, 0, 0, 128};
  // For example, rowsA 3 gives rA 2, so HeightA is 112 and the window 253.
  if (a && !g) return {true, 48 * rA + 16, false, 0, 0, 48 * rA + 157};
  // With A hidden, G takes A's top of 88.
  if (!a && g) return {false, 0, true, 88, 48 * rG + 16, 48 * rG + 157};
  // G starts one pixel below A's bottom: 88 + (48*rA + 16) + 1 = 48*rA + 105.
  return {true, 48 * rA + 16, true, 48 * rA + 105, 48 * rG + 16, 48 * (rA + rG) + 163};
}

void TFM_Indication::ApplyLayout() {
  int rowsA = 0, rowsG = 0;
  // Rows are counted by column 0 alone, so a row that SlotOf rejects still adds to the height.
  for (int r = 0; r < LV_Wds->topLevelItemCount(); ++r) {
    const QString radio = LV_Wds->topLevelItem(r)->text(0);
    rowsA += radio == QLatin1String("1");
    rowsG += radio == QLatin1String("2");
  }
  const VxIndicationLayout l =
      Layout(ED_APModeComboBox_a->currentIndex(), ED_APModeComboBox_g->currentIndex(), rowsA, rowsG);
  GroupBox2->setVisible(l.ShowA);
  GroupBox2->setGeometry(kGroupLeft, kGroupTopA, kGroupWidth, l.HeightA);
  GroupBox3->setVisible(l.ShowG);
  GroupBox3->setGeometry(kGroupLeft, l.TopG, kGroupWidth, l.HeightG);
  setFixedSize(kWidth, l.WindowHeight);
  DockStatusBar();
}

void TFM_Indication::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  DockStatusBar();
}

void TFM_Indication::DockStatusBar() {
  const int h = StatusBar1->sizeHint().height();
  // The bar spans the full width along the bottom edge.
  StatusBar1->setGeometry(0, height() - h, width(), h);
}

// ---- window ---------------------------------------------------------------------------------------

void TFM_Indication::Bt_GraphClick() {
  VxGraphLoader::Show(Graph, Bt_Graph, this, &VxGraphFactory::NewIndicationGraph);
}

void TFM_Indication::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The timer restarts on every show; only an accepted close stops it.
  Timer1->start();
}

bool TFM_Indication::FormCloseQuery() {
  if (!CloseFlag) return false;
  Timer1->stop();
  return true;
}

void TFM_Indication::closeEvent(QCloseEvent *event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

// Escape arrives through reject, not closeEvent, so it passes the same check.
void TFM_Indication::reject() {
  if (FormCloseQuery()) QDialog::reject();
}
