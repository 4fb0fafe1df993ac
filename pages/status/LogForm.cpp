/*
 * Fetches the device's log as a file over TFTP and shows it as a table that can be filtered.
 * FormCreate builds LogRequest and ClearRequest, opens the page's TFTP server and reads both
 * requests. When LogRequest's read completes, LogRequestRead calls GetBtnClick, which begins the
 * fetch on Fetch and then writes the hidden carrier controls to ask the device for LogFile.RD.
 * Fetch reports to FetchFinished, which loads the file and lets ShowEntries split each line with
 * SplitLine into ViewListView and the hidden LBLog; ApplyFilter then narrows the rows. Clearing
 * writes ClearRequest and empties the view only in ClearDone, and UpdateButtons keeps Save and
 * Clear disabled while any fetch, clear or request is busy.
 */
#include "LogForm.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTreeWidget>

#include "shared/DeviceFileFetch.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesLog.h"
#include "VxMessageBox.h"
#include "VxListViewCsv.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "VxTFTPServer.h"

namespace {

const QString kLogFileName = QStringLiteral("LogFile.RD");
const QString kGetFileFail = QStringLiteral("Get file fail!");
// Items set into the hidden combos just before each write.
constexpr int kGet = 0;    // item of GetCoBox
constexpr int kClear = 1;  // item of Bt_Clear

}  // namespace

// "12:00:01\t[SYS]Boot done" gives Time "12:00:01", Type "SYS" and Message "Boot done".
TLogForm::Entry TLogForm::SplitLine(const QString &line) {
  Entry e;
  const qsizetype tab = line.indexOf(QLatin1Char('\t'));
  if (tab < 0) {
    // Not in the device's form: shown whole rather than lost.
    e.Message = line;
    return e;
  }
  e.Time = line.left(tab).trimmed();
  QString rest = line.mid(tab + 1);
  const qsizetype open = rest.indexOf(QLatin1Char('['));
  // A tab but no "[" leaves Type empty and puts all text after the tab into Message.
  if (open < 0) {
    e.Message = rest;
    return e;
  }
  rest = rest.mid(open + 1);
  const qsizetype close = rest.indexOf(QLatin1Char(']'));
  // A "[" without a closing "]" makes everything after it the Type and leaves Message empty.
  e.Type = close < 0 ? rest : rest.left(close);
  if (close >= 0) e.Message = rest.mid(close + 1);
  return e;
}

TLogForm::TLogForm(QWidget *parent) : TFM_TransferPage(parent) {
  setObjectName(QStringLiteral("LogForm"));
  setWindowTitle(QStringLiteral("Status \\ Log"));
  setSizeGripEnabled(true);

  Make(ViewGrpBox, this, "ViewGrpBox", "View Log");
  VxGrid view(ViewGrpBox);
  view.Row({view.New(La_LogType, "La_LogType", "Type"), view.New(CB_LogType, "CB_LogType"),
            view.New(La_LogFilter, "La_LogFilter", "Find"), view.New(Ed_LogFilter, "Ed_LogFilter")});
  // The list spans all four columns; column 3, the Find field, takes the spare width.
  view.Row({{view.New(ViewListView, "ViewListView"), 4}});
  view.Layout->setColumnStretch(3, 1);
  Ed_LogFilter->setClearButtonEnabled(true);
  ViewListView->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Type"), QStringLiteral("Message")});
  ViewListView->setRootIsDecorated(false);
  VxSNMPRequest2Edits::ShowGridLines(ViewListView);
  ViewListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ViewListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ViewListView->setUniformRowHeights(true);
  ViewListView->setAllColumnsShowFocus(true);
  ViewListView->setMinimumSize(560, 300);
  ViewListView->header()->setStretchLastSection(true);
  VxListViewCsv::Offer(ViewListView);  // the entries shown, as CSV
  // Item 0 always stays first; ShowEntries removes only the items after it.
  CB_LogType->addItem(QStringLiteral("All types"));

  Make(Bt_SaveLog, this, "Bt_SaveLog", "Save As...");
  Make(Clear_Btn, this, "Clear_Btn", "Clear");
  Make(CloseBtn, this, "CloseBtn", "Close");
  // These object names must match the names bound in FormCreate, e.g. "ServerEdit" and "GetCoBox".
  Hide({Make(Ed_TfpSrv, this, "ServerEdit"), Make(FileNameEdit, this, "FileNameEdit"), Make(GetCoBox, this, "GetCoBox"),
        Make(Bt_Clear, this, "Bt_Clear"), Make(LBLog, this, "LBLog"), Make(GetBtn, this, "GetBtn", "Get Log")});
  StatusBar = NewPageStatusBar(this, "StatusBar1", &StatusPanel);
  PageColumn(this, {ViewGrpBox, ButtonRow({Bt_SaveLog, Clear_Btn, CloseBtn}), PB_Transfer, StatusBar}, false);

  Fetch = new VxDeviceFileFetch(kLogFileName, this);
  // The default folder; a test may overwrite LogDirectory before FormCreate.
  LogDirectory = VxDeviceFileFetch::DataFolder();
  // Replaceable, e.g. by a test; the default dialog suggests LogFile.txt.
  OD_SaveLog = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save Log"), QStringLiteral("LogFile.txt"));
  };

  connect(Fetch, &VxDeviceFileFetch::Finished, this, [this](bool ok) { FetchFinished(ok); });
  // The filter is reapplied on every type choice and every keystroke.
  connect(CB_LogType, &QComboBox::currentIndexChanged, this, &TLogForm::ApplyFilter);
  connect(Ed_LogFilter, &QLineEdit::textChanged, this, &TLogForm::ApplyFilter);
  connect(GetBtn, &QPushButton::clicked, this, &TLogForm::GetBtnClick);
  connect(Bt_SaveLog, &QPushButton::clicked, this, &TLogForm::Bt_SaveLogClick);
  connect(Clear_Btn, &QPushButton::clicked, this, &TLogForm::Clear_BtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TLogForm::CloseBtnClick);
}

TLogForm::~TLogForm() {
  // Requests first, so that no completion meets the page half destroyed; then the server.
  ClearRequest.reset();
  LogRequest.reset();
  TftpServer.reset();
}

void TLogForm::FormCreate() {
  try {
    LogRequest = VxSNMPRequest2Edits::Over(this, tblLogGet);
    LogRequest->BindTable({{0, "logTftpServerIP", nullptr, "ServerEdit", "%s"},
                           {1, "logFileName", nullptr, "FileNameEdit", "%s"},
                           {2, "getLog", nullptr, "GetCoBox", nullptr}});
    // The write's result goes to Fetch, and the read's result decides whether a fetch starts.
    LogRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { Fetch->SetDone(r); };
    LogRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { LogRequestRead(r); };

    ClearRequest = VxSNMPRequest2Edits::Over(this, tblLogClear);
    ClearRequest->BindComboBox("clearLocalLog", Bt_Clear);
    ClearRequest->OnSetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &r) { ClearDone(r); };
    ClearRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &) { UpdateButtons(); };
  } catch (const VxException &e) {
    // Both are dropped so that every later guard, which checks for null, treats the page as unable
    // to fetch or clear.
    LogRequest.reset();
    ClearRequest.reset();
    SetStatus(e.Message);
  }
  OpenTftpServer(5000);
  Fetch->Folder = LogDirectory;
  // Derived only after Folder is set, which is why LogDirectory must be set before FormCreate.
  LogFilePath = Fetch->FilePath();
  // With no request, nothing is fetched, and Save and Clear stay disabled.
  if (!LogRequest) {
    UpdateButtons();
    return;
  }
  SetStatus(QStringLiteral("Refresh..."));
  // Both requests are read first, as the device expects; the log is asked for once its request was read.
  try {
    LogRequest->Get();
    ClearRequest->Get();
  } catch (const VxException &e) {
    FetchFailed();
    // Set after FetchFailed, so the exception's message replaces "Get file fail!".
    SetStatus(e.Message);
  }
  UpdateButtons();
}

void TLogForm::LogRequestRead(const VxSNMPError &result) {
  if (result.Code != 0) {
    FetchFailed();
    return;
  }
  GetBtnClick();
}

// ---- fetching the log ----------------------------------------------------------------------------

void TLogForm::GetBtnClick() {
  // One fetch at a time; a call during a running fetch does nothing.
  if (!LogRequest || Fetch->Running()) return;
  FileNameEdit->setText(kLogFileName);
  // Checked in order: server, address, then the fetch begun. A failure at any step reports a
  // failed fetch.
  if (!TftpServer || !SelectServerAddress() || !BeginFetch(*Fetch)) {
    FetchFailed();
    return;
  }
  GetCoBox->setCurrentIndex(kGet);
  try {
    // The fetch is begun before this write, so the page is already waiting when the device is
    // asked; a throw must therefore cancel it.
    LogRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    Fetch->Cancel();
    FetchFailed();
    SetStatus(e.Message);
    return;
  }
  UpdateButtons();
}

void TLogForm::TransferStatus(const VxTFTPMsg &msg) { Fetch->TransferStatus(msg); }

void TLogForm::FetchFinished(bool ok) {
  // A fetch reported as done whose file cannot be read still counts as failed.
  if (ok && LoadLogFile()) {
    SetStatus(QStringLiteral("Get OK!"));
  } else {
    FetchFailed();
  }
  UpdateButtons();
}

// A failed fetch shows nothing: no earlier copy is ever taken for the device's log.
void TLogForm::FetchFailed() {
  ShowEntries({});
  Loaded = false;
  SetStatus(kGetFileFail);
  UpdateButtons();
}

bool TLogForm::LoadLogFile() {
  QFile file(LogFilePath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QStringList lines;
  // "a\r\n\r\nb" gives the lines "a" and "b": the "\r" of CRLF endings is cut and blank lines are
  // dropped.
  for (QByteArray raw : file.readAll().split('\n')) {
    if (raw.endsWith('\r')) raw.chop(1);
    if (!raw.trimmed().isEmpty()) lines << QString::fromUtf8(raw);
  }
  ShowEntries(lines);
  // An empty file still counts as loaded, so Save stays usable.
  Loaded = true;
  return true;
}

void TLogForm::ShowEntries(const QStringList &lines) {
  LBLog->clear();
  LBLog->addItems(lines);
  ViewListView->clear();
  QStringList types;
  for (const QString &line : lines) {
    const Entry e = SplitLine(line);
    new QTreeWidgetItem(ViewListView, {e.Time, e.Type, e.Message});
    if (!e.Type.isEmpty() && !types.contains(e.Type)) types << e.Type;
  }
  // Only Time and Type are sized; Message stretches to the edge.
  for (int c = 0; c < 2; ++c) ViewListView->resizeColumnToContents(c);
  // The chosen type stays chosen while the new log still holds it.
  const QString chosen = CB_LogType->currentIndex() > 0 ? CB_LogType->currentText() : QString();
  // Each type is kept once, then sorted case-insensitively.
  types.sort(Qt::CaseInsensitive);
  // Keeps each removal and addition below from firing ApplyFilter; it runs once at the end
  // instead.
  const QSignalBlocker quiet(CB_LogType);
  while (CB_LogType->count() > 1) CB_LogType->removeItem(1);
  CB_LogType->addItems(types);
  // findText gives -1 when the chosen type is gone, and max turns that into 0, "All types".
  CB_LogType->setCurrentIndex(std::max(0, int(CB_LogType->findText(chosen))));
  ApplyFilter();
}

// ---- narrowing the view --------------------------------------------------------------------------

void TLogForm::ApplyFilter() {
  const QString type = CB_LogType->currentIndex() > 0 ? CB_LogType->currentText() : QString();
  const QString text = Ed_LogFilter->text();
  for (int i = 0; i < ViewListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem *item = ViewListView->topLevelItem(i);
    bool shown = type.isEmpty() || item->text(1) == type;
    if (shown && !text.isEmpty()) {
      shown = false;
      // Type "SYS" with text "boot" shows a row only if its type is SYS and any of its three
      // columns contains "boot" in any case.
      for (int c = 0; c < 3 && !shown; ++c) shown = item->text(c).contains(text, Qt::CaseInsensitive);
    }
    item->setHidden(!shown);
  }
}

// ---- saving and clearing -------------------------------------------------------------------------

void TLogForm::Bt_SaveLogClick() {
  if (!Loaded) return;
  const QString path = OD_SaveLog ? OD_SaveLog() : QString();
  if (path.isEmpty()) return;
  QFile source(LogFilePath);
  // Copies the fetched file's bytes, not the filtered view. QSaveFile replaces the target only on
  // commit, so a failed save leaves an existing file as it was.
  QSaveFile target(path);
  QString error;
  if (!source.open(QIODevice::ReadOnly))
    error = source.errorString();
  else if (!target.open(QIODevice::WriteOnly))
    error = target.errorString();
  else if (target.write(source.readAll()) < 0 || !target.commit())
    error = target.errorString();
  if (!error.isEmpty()) {
    VxMessageBox::Show(this, QStringLiteral("The log could not be saved to %1: %2").arg(path, error),
                       QStringLiteral("Error"), QMessageBox::Critical, QMessageBox::Ok);
    return;
  }
  SetStatus(QStringLiteral("Log saved to %1").arg(path));
}

void TLogForm::Clear_BtnClick() {
  if (!ClearRequest || Clearing || Fetch->Running()) return;
  Bt_Clear->setCurrentIndex(kClear);
  try {
    ClearRequest->SetFromControls(false, true);
  } catch (const VxException &e) {
    SetStatus(e.Message);
    return;
  }
  // Set only once the write has started; a throw leaves Clearing false.
  Clearing = true;
  UpdateButtons();
}

// The view is emptied only once the device has said that its log is empty.
void TLogForm::ClearDone(const VxSNMPError &result) {
  Clearing = false;
  if (result.Code != 0) {
    SetStatus(result.Message);
  } else {
    ShowEntries({});
    Loaded = false;
    SetStatus(QStringLiteral("Clear OK!"));
  }
  UpdateButtons();
}

void TLogForm::UpdateButtons() {
  // Idle means no fetch, no clear and neither request busy.
  const bool idle =
      !Fetch->Running() && !Clearing && !(LogRequest && LogRequest->Busy) && !(ClearRequest && ClearRequest->Busy);
  Clear_Btn->setEnabled(ClearRequest && idle);
  Bt_SaveLog->setEnabled(Loaded && idle);
}

// close() still passes through the window's closeEvent.
void TLogForm::CloseBtnClick() { close(); }
