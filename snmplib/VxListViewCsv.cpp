/*
 * Adds CSV export to a QTreeWidget. The constructor puts Copy and Save actions into the view's
 * context menu, and both build their text through Text, which takes the shown columns' captions
 * and the top-level rows and quotes each field through Line. SaveTo writes through QSaveFile, so a
 * failed write leaves no partial file; SaveAs asks ChooseSaveFile for a path and reports a failure
 * in a message box.
 */
#include "VxListViewCsv.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>
#include <QTreeWidget>

#include "VxMessageBox.h"

// Parented to the view, so the export and its actions are deleted with the view.
VxListViewCsv::VxListViewCsv(QTreeWidget *view) : QObject(view), View(view) {
  setObjectName(QStringLiteral("ListViewCsv"));
  CopyAction = new QAction(QStringLiteral("Copy as CSV"), view);
  SaveAction = new QAction(QStringLiteral("Save as CSV..."), view);
  view->addAction(CopyAction);
  view->addAction(SaveAction);
  // Replaces whatever context menu policy the view had, so its menu shows its actions.
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(CopyAction, &QAction::triggered, this, &VxListViewCsv::CopyToClipboard);
  connect(SaveAction, &QAction::triggered, this, &VxListViewCsv::SaveAs);
  ChooseSaveFile = [view] {
    return QFileDialog::getSaveFileName(view->window(), QStringLiteral("Save as CSV"), QString(),
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
  };
}

VxListViewCsv *VxListViewCsv::Offer(QTreeWidget *view) {
  // Only direct children are searched, so a second Offer on the same view returns the first export
  // and adds no duplicate actions.
  if (auto *existing = view->findChild<VxListViewCsv *>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  return new VxListViewCsv(view);
}

QString VxListViewCsv::Line(const QStringList &cells) {
  QStringList fields;
  for (const QString &cell : cells) {
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')) ||
        cell.contains(QLatin1Char('\r'))) {
      // Example: the cell a"b,c becomes "a""b,c".
      fields << QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    } else {
      fields << cell;
    }
  }
  return fields.join(QLatin1Char(','));
}

QString VxListViewCsv::Text() const {
  // Only what the operator sees: columns hidden by the page or the binding stay out.
  QList<int> columns;
  for (int c = 0; c < View->columnCount(); ++c)
    if (!View->isColumnHidden(c)) columns << c;
  QStringList cells;
  for (int c : columns) cells << View->headerItem()->text(c);
  QString text = Line(cells) + QStringLiteral("\r\n");
  // Only top-level items are written; child items stay out.
  for (int r = 0; r < View->topLevelItemCount(); ++r) {
    const QTreeWidgetItem *item = View->topLevelItem(r);
    cells.clear();
    for (int c : columns) cells << item->text(c);
    text += Line(cells) + QStringLiteral("\r\n");
  }
  return text;
}

void VxListViewCsv::CopyToClipboard() const {
  const QString text = Text();
  auto *data = new QMimeData;
  data->setText(text);
  data->setData(QStringLiteral("text/csv"), text.toUtf8());
  // The clipboard takes ownership of the mime data.
  QGuiApplication::clipboard()->setMimeData(data);
}

bool VxListViewCsv::SaveTo(const QString &path, QString *error) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(Text().toUtf8()) < 0 || !file.commit()) {
    if (error) *error = file.errorString();
    // Discards the temporary file so the target is left as it was.
    file.cancelWriting();
    return false;
  }
  return true;
}

void VxListViewCsv::SaveAs() {
  // A missing ChooseSaveFile is treated like a cancelled dialog.
  const QString path = ChooseSaveFile ? ChooseSaveFile() : QString();
  if (path.isEmpty()) return;
  QString error;
  if (!SaveTo(path, &error))
    VxMessageBox::Show(View->window(), QStringLiteral("Could not save %1: %2").arg(path, error),
                       QStringLiteral("Error"), QMessageBox::Critical, QMessageBox::Ok);
}
