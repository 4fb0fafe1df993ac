/*
 * With a list view, each received set becomes a row whose first cell is replaced by RowNumber. It
 * is skipped when the FilterIndex column equals FilterText, and skipped rows take no number; an
 * out-of-range index filters nothing.
 */
#include "New_req2Edit.h"

#include <QTreeWidget>

void New_req2Edit::DoValueReceived() {
  if (!ListView) {
    VxSNMPRequest2Edits::DoValueReceived();
    return;
  }
  if (FilterIndex >= 0 && FilterIndex < Request->Variables.Count() &&
      Request->Variables.Item(FilterIndex).Value == FilterText)
    return;
  AddRow();
  LetUiBreathe();
}

void New_req2Edit::AddRow() {
  QStringList cells = RowCells();
  if (!cells.isEmpty()) cells[0] = QString::number(RowNumber);
  VxSNMPRequest2Edits::AddRow(cells);
  ++RowNumber;
}
