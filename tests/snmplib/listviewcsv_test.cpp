// Lists as CSV: what a real CSV reader (Python's csv module) reads back from the file and from the
// clipboard, only the shown columns, the offer on every bound list view, and a save that fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include "VxListViewCsv.h"
#include "VxMessageBox.h"
#include "VxSNMPRequest2Edits.h"

namespace {

// Rows as Python's csv module reads the file: a list of lists of strings.
QList<QStringList> readByPython(const QString &path) {
  // strict=True makes Python's reader fail on bad quoting, and newline='' keeps line breaks inside
  // quoted cells. The rows come back as JSON on stdout. On a timeout or non-zero exit, a failure
  // is recorded and the empty list returned cannot match.
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                           QStringLiteral("import csv, json, sys\n"
                                                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                                          "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                                           path});
  if (!python.waitForFinished(20000) || python.exitCode() != 0) {
    ADD_FAILURE() << "python3: " << python.readAllStandardError().toStdString();
    return {};
  }
  QList<QStringList> rows;
  for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList cells;
    for (const QJsonValue &cell : row.toArray()) cells << cell.toString();
    rows << cells;
  }
  return rows;
}

// The cells mix commas, quotes, leading and trailing spaces, non-ASCII text, bare newlines and
// CRLF, so both the quoting and the UTF-8 output are exercised.
const QStringList kHeader = {QStringLiteral("SSID"), QStringLiteral("MAC "), QStringLiteral("Note, \"quoted\"")};
const QList<QStringList> kRows = {
    {QStringLiteral("plain"), QStringLiteral("025A56C10001"), QStringLiteral("")},
    {QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral("\"")},
    {QStringLiteral("Gr\u00FC\u00DFe \u2713 \u65E5\u672C"), QStringLiteral(" spaced "), QStringLiteral("line\nbreak")},
    {QStringLiteral("trailing,"), QStringLiteral("\"\","), QStringLiteral("caf\u00E9\r\nnext")},
};

// The list: a hidden first column, which the operator does not see and the CSV leaves out.
void fill(QTreeWidget &view) {
  // Column 0 holds row numbers from 1 and is hidden, so the CSV must drop it.
  view.setHeaderLabels(QStringList{QStringLiteral("Index")} + kHeader);
  view.setColumnHidden(0, true);
  int n = 0;
  for (const QStringList &row : kRows) new QTreeWidgetItem(&view, QStringList{QString::number(++n)} + row);
}

}  // namespace

// Offer returns the same export on a second call and adds Copy and Save as context-menu actions.
// ChooseSaveFile is stubbed, so no dialog opens. The clipboard's plain text and its text/csv data
// must both equal the saved file's bytes.
TEST(ListViewCsv, FileAndClipboardReadBackByARealCsvReader) {
  QTreeWidget view;
  fill(view);
  VxListViewCsv *csv = VxListViewCsv::Offer(&view);
  EXPECT_EQ(VxListViewCsv::Offer(&view), csv) << "one export per list view";
  EXPECT_EQ(view.contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(view.actions(), (QList<QAction *>{csv->CopyAction, csv->SaveAction}));
  EXPECT_EQ(csv->CopyAction->text(), "Copy as CSV");
  EXPECT_EQ(csv->SaveAction->text(), "Save as CSV...");

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("clients.csv"));
  csv->ChooseSaveFile = [&] { return path; };
  csv->SaveAction->trigger();

  csv->CopyAction->trigger();
  const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(copied);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  EXPECT_EQ(copied->text().toUtf8(), saved);
  EXPECT_EQ(copied->data(QStringLiteral("text/csv")), saved);
  // Rows end in CRLF, a cell with a comma or quote is wrapped and its quotes doubled, "MAC " keeps
  // its space unquoted, and an empty cell stays empty.
  EXPECT_TRUE(saved.startsWith("SSID,MAC ,\"Note, \"\"quoted\"\"\"\r\nplain,025A56C10001,\r\n")) << saved.toStdString();

  // The reader that judges the file is a real one; without it the read-back cannot be checked.
  if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
    GTEST_SKIP() << "python3 is missing: the file was not read back by Python's csv module";
  EXPECT_EQ(readByPython(path), QList<QStringList>{kHeader} + kRows);
}

// With no rows, the output is the quoted header line and its CRLF alone.
TEST(ListViewCsv, AnEmptyListGivesTheHeaderAlone) {
  QTreeWidget view;
  view.setHeaderLabels(kHeader);
  EXPECT_EQ(VxListViewCsv::Offer(&view)->Text(), "SSID,MAC ,\"Note, \"\"quoted\"\"\"\r\n");
}

// BindListView must attach the export itself, and the CSV lists the bound columns by name.
TEST(ListViewCsv, EveryBoundListViewOffersIt) {
  const VxSNMPVarDefStatic rows[] = {
      {" ", "Index", integer, notaccess, nullptr},
      {"1.3.6.1.4.1.32473.11.37.4.6.4.2.1.2", "MAC", macaddress, readonly, nullptr},
      {nullptr, nullptr, 0, 0, nullptr},
  };
  QWidget form;
  auto *view = new QTreeWidget(&form);
  auto request = VxSNMPRequest2Edits::Over(&form, rows, MVT_UMV, 1);
  request->BindListView(view, true);
  ASSERT_TRUE(view->findChild<VxListViewCsv *>());
  EXPECT_EQ(view->actions().size(), 2);
  EXPECT_EQ(VxListViewCsv::Offer(view)->Text(), "Index,MAC\r\n");
}

// Saving into a folder that does not exist shows one Error box naming the path and leaves no file.
// An empty path from the chooser counts as cancelled and shows nothing, so only one box. SaveTo
// then reports the failure through its return value and a non-empty error.
TEST(ListViewCsv, AFailedSaveIsShownAndLeavesNoFile) {
  QTreeWidget view;
  fill(view);
  VxListViewCsv *csv = VxListViewCsv::Offer(&view);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing-folder/clients.csv"));
  QStringList shown;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown << call.Title + QStringLiteral(": ") + call.Text;
    return int(QMessageBox::Ok);
  });
  csv->ChooseSaveFile = [&] { return path; };
  csv->SaveAs();
  csv->ChooseSaveFile = [] { return QString(); };  // cancelled: nothing happens
  csv->SaveAs();
  VxMessageBox::ClearTestHandler();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("Error: Could not save " + path + ": ")) << shown[0].toStdString();
  EXPECT_FALSE(QFile::exists(path));
  QString error;
  EXPECT_FALSE(csv->SaveTo(path, &error));
  EXPECT_FALSE(error.isEmpty());
}
