/*
 * Binds the entries of a request's variable list to Qt controls, or a table's rows to a list view,
 * and moves values between the two. Bindings are made by index or by named rows (BindRows), which
 * check each name, instance and control before binding. On a get, DoBeforeGet rebuilds and clears
 * the list view, and each received value either fills the bound controls (ShowValues) or adds a
 * row. Before a set, DoReadControls empties the values, copies the selected row and reads the
 * written controls through NormaliseValue. ColumnOrder maps list columns to variables for building
 * columns, filling rows and copying a selected row back.
 */
#include "VxSNMPRequest2Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "VxAddressText.h"
#include "VxEditConstraint.h"
#include "VxListViewCsv.h"
#include "VxMessages.h"
#include "VxOptionList.h"
#include "VxRadioGroup.h"
#include "VxSNMPValue.h"

VxSNMPRequest2Edits::VxSNMPRequest2Edits(QWidget *form)
    : VxSNMPRequest2Controls(form), Constraints(std::make_unique<VxEditConstraint>(form, true)) {}

// Runs before the derived members go away, so no completion that arrives while the base destructor
// waits for outstanding exchanges reaches this object; the base destructor calls it again, which
// only resets an empty Life.
VxSNMPRequest2Edits::~VxSNMPRequest2Edits() { BeginDestroy(); }

std::unique_ptr<VxSNMPRequest2Edits> VxSNMPRequest2Edits::Over(QWidget *form, const VxSNMPVarDefStatic *table,
                                                               uint8_t listType, int32_t keyCount) {
  auto request = std::make_unique<VxSNMPRequest2Edits>(form);
  // Replaces the variable list that the base constructor's request started with by one built from
  // the static definition table.
  request->Request->Variables = VxSNMPVarList(table, listType, keyCount);
  return request;
}

// ---- binding ---------------------------------------------------------------------------------

void VxSNMPRequest2Edits::BindListView(QTreeWidget *view, bool selectToEdit) {
  ListView = view;
  SelectToEdit = selectToEdit;
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  ShowGridLines(view);
  // Selection is the connection's context object, so the lambda stops being called once Selection
  // is destroyed. An exception raised while showing the row is turned into a get report, because
  // it must not unwind through Qt's signal dispatch.
  QObject::connect(view, &QTreeWidget::currentItemChanged, &Selection,
                   [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
                     // A selection is a Qt signal: what the controls cannot show is reported.
                     try {
                       DoSelectItem(current, current != nullptr);
                     } catch (const VxException &e) {
                       ReportGet(e.Message);
                     }
                   });
  VxListViewCsv::Offer(view);  // every bound list can be copied and saved as CSV
  // Columns are built here, at binding time, so the view shows its captions before the first get.
  BuildColumns();
}

// Grid lines between cells, as operators read these lists like tables.
void VxSNMPRequest2Edits::ShowGridLines(QTreeWidget *view) {
  view->setStyleSheet(QStringLiteral(
      "QTreeView::item { border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }"));
}

void VxSNMPRequest2Edits::BindLabel(int index, QLabel *label) { BindControl(index, label); }

void VxSNMPRequest2Edits::BindControl(int index, QWidget *control) { Bindings.push_back({index, control}); }

void VxSNMPRequest2Edits::BindComboBox(int index, QComboBox *box) {
  const VxOptionList *options = Request->Variables.Item(index).Options;
  // -520: a combo box needs the variable's option list to fill its items.
  if (!options) RaiseLibraryError(-520);
  box->setEditable(false);
  options->FillComboBox(box);
  BindControl(index, box);
}

void VxSNMPRequest2Edits::BindRadioGroup(int index, VxRadioGroup *group) {
  const VxOptionList *options = Request->Variables.Item(index).Options;
  if (!options) RaiseLibraryError(-520);
  options->FillRadioGroup(group);
  BindControl(index, group);
}

void VxSNMPRequest2Edits::BindEdit(int index, const QString &format, QLineEdit *edit) {
  Constraints->Attach(format, edit);
  BindControl(index, edit);
}

// ---- binding by name ------------------------------------------------------------------------

void VxSNMPRequest2Edits::BindingError(const QString &what) const {
  QStringList held;
  const VxSNMPVarList &vars = Request->Variables;
  for (int i = 0; i < vars.Count(); ++i) held << vars.Item(i).Name;
  const QString page = Form ? Form->objectName() : QString();
  throw VxBindingError(
      QStringLiteral("%1: %2 (the request holds %3)")
          .arg(page, what, held.isEmpty() ? QStringLiteral("nothing") : held.join(QStringLiteral(", ")))
          .toStdString());
}

namespace {
QString varText(const char *name, const char *instance) {
  QString text = QLatin1Char('\'') + QLatin1String(name) + QLatin1Char('\'');
  if (instance) text += QStringLiteral(" instance ") + QLatin1String(instance);
  return text;
}
}  // namespace

int VxSNMPRequest2Edits::IndexOf(const VxVar &var) const {
  // Find returns -1 when no variable matches and -2 when several do; a null instance matches by
  // name alone.
  const int i =
      Request->Variables.Find(QLatin1String(var.Name), var.Instance ? QByteArrayView(var.Instance) : QByteArrayView());
  // BindingError always throws, so only a non-negative index is ever returned.
  if (i == -1) BindingError(QStringLiteral("no variable ") + varText(var.Name, var.Instance));
  if (i == -2)
    BindingError(QStringLiteral("more than one variable ") + varText(var.Name, var.Instance) +
                 QStringLiteral(": name its instance"));
  return i;
}

VxSNMPVarDef &VxSNMPRequest2Edits::Var(const VxVar &var) { return Request->Variables.Item(IndexOf(var)); }

void VxSNMPRequest2Edits::BindTable(std::initializer_list<VxBindingRow> rows) { BindRows(rows.begin(), rows.size()); }

void VxSNMPRequest2Edits::BindRows(const VxBindingRow *rows, size_t count) {
  for (size_t r = 0; r < count; ++r) {
    const VxBindingRow &row = rows[r];
    int index = row.Position;
    // A negative Position means find the variable by name. A given position must hold that name
    // and, with an instance such as "1", an Oid ending in ".1"; otherwise the row is refused.
    if (index < 0) {
      index = IndexOf({row.Object, row.Instance});
    } else if (index >= Request->Variables.Count() ||
               Request->Variables.Item(index).Name != QLatin1String(row.Object) ||
               (row.Instance && !Request->Variables.Item(index).Oid.endsWith(QByteArray(".") + row.Instance))) {
      BindingError(QStringLiteral("position %1 is not ").arg(index) + varText(row.Object, row.Instance));
    }
    // The control is looked up by object name among all of the form's descendants, not only its
    // direct children.
    QWidget *control = Form ? Form->findChild<QWidget *>(QLatin1String(row.Control)) : nullptr;
    if (!control)
      BindingError(QStringLiteral("no control '%1' for ").arg(QLatin1String(row.Control)) +
                   varText(row.Object, row.Instance));
    // Only line edits take a format, which sets their input constraint; a format on any other
    // control is refused. Combo boxes and radio groups get their items from the option list, and
    // other controls are bound plain.
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
      if (!row.Format) BindingError(QStringLiteral("edit '%1' has no format").arg(QLatin1String(row.Control)));
      BindEdit(index, QLatin1String(row.Format), edit);
    } else if (row.Format) {
      BindingError(QStringLiteral("'%1' is no edit but has format %2")
                       .arg(QLatin1String(row.Control), QLatin1String(row.Format)));
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
      BindComboBox(index, box);
    } else if (auto *group = qobject_cast<VxRadioGroup *>(control)) {
      BindRadioGroup(index, group);
    } else {
      BindControl(index, control);
    }
  }
}

// ---- values and controls ---------------------------------------------------------------------

void VxSNMPRequest2Edits::ShowValues(int index) {
  for (const VxControlBinding &b : Bindings) {
    // An index of -1 shows every binding; otherwise only the bindings of that variable.
    if (index != -1 && b.Index != index) continue;
    const VxSNMPVarDef &d = Request->Variables.Item(b.Index);
    // Entries whose access carries the invalid bit leave their controls as they are.
    if (d.Access & invalid) continue;
    const QString &text = d.Value;
    if (auto *label = qobject_cast<QLabel *>(b.Control)) {
      label->setText(text);
    } else if (auto *check = qobject_cast<QCheckBox *>(b.Control)) {
      if (d.Options) {
        // The value may arrive as option text or as option value. Any index of 1 or more checks
        // the box, so a list whose first option means off works; a value found neither way gives
        // -1 and unchecks it.
        int i = d.Options->IndexOfText(text);
        if (i < 0) i = d.Options->IndexOfValue(text);
        check->setChecked(i >= 1);
      } else if (d.Syntax == boolean) {
        check->setChecked(text == QLatin1String("true"));
      } else {
        // -517: a check box fits only a variable with options or boolean syntax.
        RaiseLibraryError(-517);
      }
    } else if (auto *box = qobject_cast<QComboBox *>(b.Control)) {
      if (d.Options)
        d.Options->SelectComboBox(box, text);
      else
        box->setCurrentIndex(box->findText(text));
    } else if (auto *group = qobject_cast<VxRadioGroup *>(b.Control)) {
      if (!d.Options) RaiseLibraryError(-520);
      d.Options->SelectRadioGroup(group, text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(b.Control)) {
      edit->setText(text);
    } else {
      // -521: no other kind of control can be filled.
      RaiseLibraryError(-521);
    }
  }
}

namespace {
QString controlText(const VxSNMPVarDef &d, QWidget *control) {
  if (auto *label = qobject_cast<QLabel *>(control)) return label->text();
  if (auto *check = qobject_cast<QCheckBox *>(control)) {
    if (d.Options) {
      const int i = check->isChecked() ? 1 : 0;
      // Unchecked reads option 0 and checked reads option 1; an option list shorter than that
      // gives empty text.
      return i < d.Options->Count() ? d.Options->Item(i).Text : QString();
    }
    if (d.Syntax == boolean) return check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    RaiseLibraryError(-517);
  }
  if (auto *box = qobject_cast<QComboBox *>(control)) return box->currentIndex() < 0 ? QString() : box->currentText();
  if (auto *group = qobject_cast<VxRadioGroup *>(control)) return group->ItemText(group->ItemIndex());
  if (auto *edit = qobject_cast<QLineEdit *>(control)) return edit->text();
  RaiseLibraryError(-521);
}

// Syntaxes whose value travels as one number of four octets.
bool isFourOctet(int32_t s) {
  return s == integer || s == counter || s == guage || s == uinteger || s == timeticks || s == boolean;
}
}  // namespace

// What the device will get for a control's text: the text is turned into the octets of the syntax
// and back, so that the value shown after a write is the value sent.
QString VxSNMPRequest2Edits::NormaliseValue(const VxSNMPVarDef &def, const QString &shown) {
  // Option text is first turned into its value and the result turned back at the end, so a combo
  // box keeps showing the option text.
  QString text = def.Options ? def.Options->TextToValue(shown) : shown;
  const int32_t s = def.Syntax;
  QString result;
  // The null value is kept as null, except that a display string becomes empty text.
  if (text == kNullValue && s != null) {
    result = s == displaystr ? QString() : kNullValue;
  } else if (isFourOctet(s)) {
    int64_t n = 0;
    if (s == boolean && (text == QLatin1String("true") || text == QLatin1String("false"))) {
      n = text == QLatin1String("true");
    } else if (!LeadingNumber(text, n)) {
      RaiseLibraryError(-518);
    }
    // Four octets hold it: anything else would go out as another number than the one shown.
    const bool isSigned = s == integer || s == boolean;
    // For example "4294967296" for a counter, or "-1" for an unsigned integer, would not fit in
    // four octets and is refused with -518.
    if ((isSigned && (n < INT32_MIN || n > INT32_MAX)) || (!isSigned && (n < 0 || n > int64_t(UINT32_MAX))))
      RaiseLibraryError(-518);
    if (s == boolean)
      result = n ? QStringLiteral("true") : QStringLiteral("false");
    else if (s == timeticks)
      result = TimeTicksText(uint32_t(n));
    else
      result = QString::number(n);
  } else if (s == ipaddress || s == nsapaddr) {
    // At least four dot-separated parts are needed and parts after the fourth are ignored.
    const QStringList parts = text.split('.', Qt::SkipEmptyParts);
    if (parts.size() < 4) RaiseLibraryError(-518);
    QStringList out;
    for (int k = 0; k < 4; ++k) {
      // Read as the address check reads it ("0x0A" is 10); what no reading makes a number is refused.
      qint64 n = 0;
      if (!ParseAddressPart(parts[k], n)) RaiseLibraryError(-518);
      // Each part is brought into 0 to 255: 300 gives 44, and -1 gives ((-1 % 256) + 256) % 256 =
      // 255.
      out << QString::number(((n % 256) + 256) % 256);
    }
    result = out.join('.');
  } else if (s == macaddress || s == octetstr || s == bitstr || s == opaque) {
    const QByteArray octets = HexToOctets(text);
    // No octets at all becomes the null value; a MAC address needs at least six octets.
    if (octets.isEmpty())
      result = kNullValue;
    else if (s == macaddress && octets.size() < 6)
      RaiseLibraryError(-518);
    else
      result = HexText(octets);
  } else if (s == displaystr) {
    result = text;
  } else {
    // The remaining syntaxes go through the same conversions as a set.
    const VxWireValue w = TextToWire(text, s);
    result = w.Type == WT_NULL ? kNullValue : WireToText(w, s);
  }
  return def.Options ? def.Options->ValueToText(result) : result;
}

void VxSNMPRequest2Edits::ReadControls(int index) {
  VxSNMPVarList &vars = Request->Variables;
  for (int i = 0; i < vars.Count(); ++i) {
    if (index != -1 && i != index) continue;
    // Only variables that are written are read back; the others keep whatever value they already
    // hold.
    if (!vars.IsWritten(i)) continue;
    for (const VxControlBinding &b : Bindings) {
      if (b.Index != i) continue;
      VxSNMPVarDef &d = vars.Item(i);
      d.Value = NormaliseValue(d, controlText(d, b.Control));
      // When several controls are bound to one variable, only the first binding counts.
      break;
    }
  }
}

void VxSNMPRequest2Edits::EnableControls(bool enabled) {
  for (const VxControlBinding &b : Bindings) b.Control->setEnabled(enabled);
}

// ---- list view --------------------------------------------------------------------------------

std::vector<int> VxSNMPRequest2Edits::ColumnOrder() const {
  const VxSNMPVarList &vars = Request->Variables;
  // Hidden columns come first, then shown ones; variables that are neither do not appear. With
  // variable 2 hidden and 0 and 1 shown, the order is 2, 0, 1, and list column c holds variable
  // order[c].
  std::vector<int> order;
  for (int i = 0; i < vars.Count(); ++i)
    if (vars.IsColumnHidden(i)) order.push_back(i);
  for (int i = 0; i < vars.Count(); ++i)
    if (vars.IsColumnShown(i)) order.push_back(i);
  return order;
}

void VxSNMPRequest2Edits::BuildColumns() {
  if (!ListView) return;
  const VxSNMPVarList &vars = Request->Variables;
  const int needed = vars.HiddenColumnCount() + vars.ShownColumnCount();
  // A fresh tree widget has one column captioned "1": that is no design of the page.
  const bool untouched = ListView->columnCount() == 1 && ListView->headerItem()->text(0) == QLatin1String("1");
  // Columns the page designed stay as laid out when there are enough of them; they are rebuilt
  // when untouched or too few.
  if (!untouched && ListView->columnCount() >= needed) return;  // designed columns stay as laid out
  ListView->clear();
  const std::vector<int> order = ColumnOrder();
  QStringList captions;
  for (int i : order) captions << vars.Item(i).Name;
  ListView->setColumnCount(int(order.size()));
  ListView->setHeaderLabels(captions);
  QHeaderView *header = ListView->header();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  const int hiddenCount = vars.HiddenColumnCount();
  const QFontMetrics metrics(header->font());
  for (int c = 0; c < int(order.size()); ++c) {
    // Hidden columns keep zero width, and each shown column is as wide as its caption plus 24
    // pixels.
    if (c < hiddenCount) {
      ListView->setColumnWidth(c, 0);
      ListView->setColumnHidden(c, true);
    } else {
      ListView->setColumnHidden(c, false);
      ListView->setColumnWidth(c, metrics.horizontalAdvance(captions[c]) + 24);
    }
  }
}

QStringList VxSNMPRequest2Edits::RowCells() const {
  QStringList cells;
  for (int i : ColumnOrder()) cells << Request->Variables.Item(i).Value;
  return cells;
}

QTreeWidgetItem *VxSNMPRequest2Edits::AddRow(const QStringList &cells) {
  auto *item = new QTreeWidgetItem(ListView, cells);
  return item;
}

void VxSNMPRequest2Edits::CopySelectedRow() {
  if (!ListView) return;
  QTreeWidgetItem *item = ListView->currentItem();
  // The current item need not be selected, so the first selected item is used instead.
  if (!item || !item->isSelected()) item = ListView->selectedItems().value(0);
  if (!item) return;
  const std::vector<int> order = ColumnOrder();
  // This relies on the view's columns following ColumnOrder, as BuildColumns lays them out.
  for (size_t c = 0; c < order.size(); ++c) Request->Variables.Item(order[c]).Value = item->text(int(c));
}

bool VxSNMPRequest2Edits::LetUiBreathe() {
  const std::weak_ptr<char> life = LifeToken();
  // Processing events can run handlers that destroy this object, and the life token shows whether
  // it survived. GetDone checks Life itself after DoValueReceived.
  QCoreApplication::processEvents();
  return !life.expired();
}

// ---- slots ------------------------------------------------------------------------------------

void VxSNMPRequest2Edits::DoBeforeGet() {
  if (ListView) {
    // Columns are checked before each get because the variable list may have changed since
    // binding.
    BuildColumns();
    ListView->clear();
  }
  if (BeforeGet) BeforeGet();
}

void VxSNMPRequest2Edits::DoBeforeSet() {
  if (BeforeSet) BeforeSet();
}

void VxSNMPRequest2Edits::DoValueReceived() {
  if (!ListView) {
    ShowValues(-1);
    return;
  }
  // Each walk step appends one row built from the variables' current values.
  AddRow(RowCells());
  LetUiBreathe();
}

void VxSNMPRequest2Edits::DoReadControls() {
  VxSNMPVarList &vars = Request->Variables;
  // Every value is emptied first; the selected row then fills the table columns, and the written
  // controls override those they are bound to.
  for (int i = 0; i < vars.Count(); ++i) vars.Item(i).Value.clear();
  CopySelectedRow();
  ReadControls(-1);
}

void VxSNMPRequest2Edits::DoAfterGet() {
  // When select-to-edit applies to this list type, the controls stay disabled after a get until a
  // row is selected, which enables them again.
  if (ListView && SelectToEdit && Request->Variables.ListType == MVT_FMV) EnableControls(false);
  if (AfterGet) AfterGet();
}

void VxSNMPRequest2Edits::DoAfterSet() {
  if (AfterSet) AfterSet();
}

void VxSNMPRequest2Edits::DoSelectItem(QTreeWidgetItem *item, bool selected) {
  // currentItemChanged passes null when the view loses its current item, for example after a
  // clear.
  if (!item || !selected) return;
  if (SelectToEdit) EnableControls(true);
  const std::vector<int> order = ColumnOrder();
  for (size_t c = 0; c < order.size(); ++c) Request->Variables.Item(order[c]).Value = item->text(int(c));
  ShowValues(-1);
}
