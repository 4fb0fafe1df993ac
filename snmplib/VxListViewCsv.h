#pragma once
// A list view's rows as CSV: the shown columns' captions as the header row, then one line per row
// (RFC 4180: fields with commas, quotes or line breaks quoted, quotes doubled, CR LF line ends,
// UTF-8). Offered in the list view's context menu, to the clipboard and into a file; every list
// view bound to a request gets it, and a page offers it on any other list view with Offer().
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QTreeWidget;

class VxListViewCsv : public QObject {
  Q_OBJECT

public:
  // The export of `view`, created on first call and owned by the view.
  static VxListViewCsv *Offer(QTreeWidget *view);

  // One CSV line (without its line end).
  static QString Line(const QStringList &cells);
  // The whole list: header row and rows, each line ended by CR LF.
  QString Text() const;

  void CopyToClipboard() const;
  // Writes the list into `path` whole or not at all; false with the reason in `error`.
  bool SaveTo(const QString &path, QString *error) const;
  // Asks for a file and saves into it; a failure is shown to the operator.
  void SaveAs();

  QAction *CopyAction;
  QAction *SaveAction;
  // The file dialog; tests answer it. Empty result: cancelled.
  std::function<QString()> ChooseSaveFile;

private:
  explicit VxListViewCsv(QTreeWidget *view);
  QTreeWidget *View;
};
