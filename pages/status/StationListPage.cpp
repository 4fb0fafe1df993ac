/*
 * Lists the stations associated with the device for the page kind given by VxStationListKind,
 * refreshing every 10 seconds while shown and also on Refresh. Each cycle writes a collection
 * command to both radios. When that write answers, TriggerDone reads the per-radio counts and
 * starts an asynchronous walk of the station table into the hidden ClientListView, and ListDone
 * rebuilds the visible User_ListView through the subclass's UserRow. Running allows only one cycle
 * at a time. A close waits briefly for a running cycle; if the command is still out, CloseWanted
 * makes its answer close the window.
 */
#include "StationListPage.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "VxListViewCsv.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {
// The window has a fixed size, and resizeEvent places every control by hand from the window's
// width and height.
const int kWidth = 600;
const int kHeight = 340;
}  // namespace

// Kind is held by reference, so the VxStationListKind passed in must outlive the page.
TStationListPage::TStationListPage(const VxStationListKind &kind, QWidget *parent) : QDialog(parent), Kind(kind) {
  setObjectName(QString::fromLatin1(kind.ObjectName));
  setWindowTitle(QString::fromLatin1(kind.Title));

  auto *captionA = new QLabel(QStringLiteral("Station association with 11A:"), this);
  Make(ClientNum_a, this, "ClientNum_a");
  auto *captionG = new QLabel(QStringLiteral("Station association with 11 B/G:"), this);
  Make(ClientNum_g, this, "ClientNum_g");
  captionA->setObjectName(QStringLiteral("La_CountA"));
  captionG->setObjectName(QStringLiteral("La_CountG"));

  Make(ClientListView, this, "ClientListView");
  Make(User_ListView, this, "User_ListView");
  User_ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  User_ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  User_ListView->setRootIsDecorated(false);
  User_ListView->setAllColumnsShowFocus(true);
  User_ListView->setStyleSheet(QStringLiteral(
      "QTreeView::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }"));
  QStringList captions;
  for (const char *c : kind.UserColumns) captions << QString::fromLatin1(c);
  User_ListView->setHeaderLabels(captions);
  User_ListView->header()->setStretchLastSection(false);
  const QFontMetrics metrics(User_ListView->header()->font());
  for (int c = 1; c < captions.size(); ++c)
    User_ListView->setColumnWidth(c, metrics.horizontalAdvance(captions[c]) + 24);
  User_ListView->setColumnHidden(0, true);  // the row number, width 0 in the list
  VxListViewCsv::Offer(User_ListView);
  // ListState lies over the list's rows, and mouse events pass through it to the list.
  Make(ListState, User_ListView, "ListState");
  ListState->setAlignment(Qt::AlignCenter);
  ListState->setWordWrap(true);
  ListState->setAttribute(Qt::WA_TransparentForMouseEvents);
  ClientListView->lower();  // lies exactly under the list the operator sees
  ClientListView->setVisible(false);

  Make(Bt_Rfrsh, this, "Bt_Rfrsh", "Refresh");
  Make(Bt_Close, this, "Bt_Close", "Close");
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  // The hidden combos carry the values of the two collection commands for TriggerRequest.
  Hide({Make(IfGetInfo0, this, "IfGetInfo0"), Make(IfGetInfo1, this, "IfGetInfo1")});
  Make(Timer1, this, "Timer1");
  // 10000 ms; the timer is started in showEvent.
  Timer1->setInterval(10000);
  setFixedSize(kWidth, kHeight);  // fixed border

  connect(Bt_Rfrsh, &QPushButton::clicked, this, &TStationListPage::Bt_RfrshClick);
  connect(Bt_Close, &QPushButton::clicked, this, &TStationListPage::Bt_CloseClick);
  connect(Timer1, &QTimer::timeout, this, &TStationListPage::Timer1Timer);
}

TStationListPage::~TStationListPage() {
  // Requests go first: their completions must find them gone, never the controls half destroyed.
  StationsRequest.reset();
  TriggerRequest.reset();
  CountRequest.reset();
}

void TStationListPage::FormCreate() {
  try {
    CountRequest = VxSNMPRequest2Edits::Over(this, Kind.Counts, MVT_SV);
    // Synchronous, so the counts are shown before FormCreate continues and before the first cycle
    // starts.
    CountRequest->Asynchronous = false;
    CountRequest->BindLabel(0, ClientNum_a);
    CountRequest->BindLabel(1, ClientNum_g);
    CountRequest->Get();

    TriggerRequest = VxSNMPRequest2Edits::Over(this, Kind.Trigger, MVT_SV, 1);
    TriggerRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { TriggerDone(s, r); };
    // Both command variables stay out of any write until StartCycle has set the combos.
    TriggerRequest->Request->Variables.Item(0).Access = invalid;
    TriggerRequest->Request->Variables.Item(1).Access = invalid;
    TriggerRequest->BindComboBox(0, IfGetInfo0);  // fills both with the command's two choices
    TriggerRequest->BindComboBox(1, IfGetInfo1);
    StationsRequest = VxSNMPRequest2Edits::Over(this, Kind.Stations, MVT_UMV, 1);
    // Caps the walk at the most stations the device can list.
    StationsRequest->Request->MaxWalkRows = Kind.MaxRows;
    StationsRequest->BindListView(ClientListView, true);
    StationsRequest->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { ListDone(s, r); };
    StationsRequest->AttachStatusBar(StatusBar);
    User_ListView->clear();
    ListState->setText(QStringLiteral("Reading..."));
    // Running starts out true, so StartCycle refuses any tick or click that comes before this
    // point.
    Running = false;
    StartCycle();
  } catch (const VxException &e) {
    Running = false;
    ShowFailed(e.Message);
  }
}

// ---- the refresh cycle ----------------------------------------------------------------------------

void TStationListPage::Bt_RfrshClick() { StartCycle(); }

void TStationListPage::Timer1Timer() { StartCycle(); }

void TStationListPage::StartCycle() {
  // A tick or click while a cycle runs is skipped: a second walk over the same list would garble it.
  if (Running || !TriggerRequest) return;
  // Set before the write, so any tick or click during the cycle is skipped until TriggerDone or
  // ListDone clears it.
  Running = true;
  SetStatus(QStringLiteral("Refresh..."));
  try {
    VxSNMPVarList &vars = TriggerRequest->Request->Variables;
    // The variables are marked invalid while the combos are set, and readwrite again just before
    // the write.
    vars.Item(0).Access = invalid;
    vars.Item(1).Access = invalid;
    IfGetInfo0->setCurrentIndex(1);  // "acquire" / "Get": writes 1
    IfGetInfo1->setCurrentIndex(1);
    vars.Item(0).Access = readwrite;
    vars.Item(1).Access = readwrite;
    // The answer arrives in TriggerDone through OnSetDone.
    TriggerRequest->SetFromControls(true, true);
  } catch (const VxException &e) {
    // A throw ends the cycle here, so the next tick or click may start a new one.
    Running = false;
    ShowFailed(e.Message);
  }
}

void TStationListPage::TriggerDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  // A close that FormCloseQuery refused while the command was out is carried out now, without
  // reading the list.
  if (CloseWanted) {
    Running = false;
    QTimer::singleShot(0, this, [this] { close(); });  // the close asked for while the command was out
    return;
  }
  // A failed command ends the cycle without reading the counts or the stations.
  if (result.Code != 0) {
    Running = false;
    ShowFailed(result.Message);
    return;
  }
  try {
    // The counts are read synchronously. The station walk runs on, and Running stays true until
    // ListDone.
    CountRequest->Get();
    StationsRequest->Get();
  } catch (const VxException &e) {
    Running = false;
    ShowFailed(e.Message);
  }
}

void TStationListPage::ListDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  // The walk's answer ends the cycle, whatever its outcome.
  Running = false;
  if (result.Code == 0 || IsWalkCut(result.Code))
    RebuildUserList();
  else
    ShowFailed(result.Message);
  SetStatus(result.Message);
}

// The list is replaced by a complete walk, and by the rows of a table that did not end (the status
// says so); any other failure empties it and says why, so that an empty list always means that the
// device has no stations.
void TStationListPage::RebuildUserList() {
  User_ListView->clear();
  int number = 1;
  for (int r = 0; r < ClientListView->topLevelItemCount(); ++r) {
    const QTreeWidgetItem *raw = ClientListView->topLevelItem(r);
    QStringList cells;
    for (int c = 0; c < ClientListView->columnCount(); ++c) cells << raw->text(c);
    QStringList shown = UserRow(cells);
    // Rows that UserRow leaves out take no number: with three raw rows and the second left out,
    // the shown rows are numbered 1 and 2.
    if (shown.isEmpty()) continue;
    shown[0] = QString::number(number++);
    new QTreeWidgetItem(User_ListView, shown);
  }
  // Wide enough for what arrived (a MAC address, a long SSID), never narrower than the caption.
  for (int c = 1; c < User_ListView->columnCount(); ++c) {
    const int captionWidth = User_ListView->columnWidth(c);
    User_ListView->resizeColumnToContents(c);
    // Example: a caption width of 80 with contents needing 130 gives 130, while contents needing
    // 50 keep 80.
    User_ListView->setColumnWidth(c, std::max(captionWidth, User_ListView->columnWidth(c)));
  }
  ListState->clear();
  ListState->setVisible(false);
}

void TStationListPage::ShowFailed(const QString &message) {
  SetStatus(message);
  User_ListView->clear();
  // ListState covers the emptied list and shows the reason it is empty.
  ListState->setText(QStringLiteral("The list could not be read: ") + message);
  ListState->setVisible(true);
}

void TStationListPage::SetStatus(const QString &text) { StatusPanel->setText(text); }

// ---- window ---------------------------------------------------------------------------------------

void TStationListPage::Bt_CloseClick() { close(); }

bool TStationListPage::FormCloseQuery() {
  Timer1->stop();  // stopped when the window closes, and while a refused close waits
  CloseWanted = true;
  // A table that never ends must not hold the window: its walk ends here, and no row follows.
  if (StationsRequest && StationsRequest->StopWalk()) Running = false;
  // Nothing is out, so the window closes at once.
  if (!Running) return true;
  // The command is still answering, so this waits up to a second for it. If it is still out after
  // that, the close is refused and TriggerDone closes the window when the answer comes.
  PauseForCycle();
  return !Running;
}

void TStationListPage::PauseForCycle() {
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  // Polls every 20 ms and quits once the cycle has ended or a second has passed.
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!Running || waited.elapsed() >= 1000) loop.quit();
  });
  poll.start(20);
  // User input is held back during the wait, so no click can start a cycle or a second close.
  // Other events, such as the request's answers, still run and can clear Running.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TStationListPage::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Started on each show; FormCloseQuery stops it.
  Timer1->start();
}

void TStationListPage::closeEvent(QCloseEvent *event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TStationListPage::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

void TStationListPage::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  const int w = width(), h = height();
  const int row = 12;
  auto place = [](QWidget *widget, int x, int y) {
    widget->setGeometry(x, y, widget->sizeHint().width(), widget->sizeHint().height());
  };
  // The captions are found by the object names the constructor gave them.
  QLabel *captionA = findChild<QLabel *>(QStringLiteral("La_CountA"));
  QLabel *captionG = findChild<QLabel *>(QStringLiteral("La_CountG"));
  place(captionA, 17, row);
  // Each count sits 8 pixels right of its caption and is 60 pixels wide.
  ClientNum_a->setGeometry(captionA->geometry().right() + 8, row, 60, captionA->sizeHint().height());
  place(captionG, w / 2, row);
  ClientNum_g->setGeometry(captionG->geometry().right() + 8, row, 60, captionG->sizeHint().height());
  // Both lists share one rectangle, so the raw list stays exactly under the shown one; at 600 by
  // 340 the rectangle is 566 by 208.
  for (QTreeWidget *list : {ClientListView, User_ListView}) list->setGeometry(17, 40, w - 34, h - 132);
  const int header = User_ListView->header()->sizeHint().height();
  // ListState covers the rows but not the header.
  ListState->setGeometry(0, header, User_ListView->width(), User_ListView->height() - header);
  for (QPushButton *b : {Bt_Rfrsh, Bt_Close}) b->resize(std::max(75, b->sizeHint().width()), 25);
  // Positions scale with the window: at 600 by 340, Refresh is at x 111 and Close at x 352, both
  // at y 255.
  Bt_Rfrsh->move(w * 5 / 27, h - 85);
  Bt_Close->move(w * 37 / 63, h - 85);
  StatusBar->setGeometry(0, h - StatusBar->sizeHint().height(), w, StatusBar->sizeHint().height());
}
