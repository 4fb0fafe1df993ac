#pragma once
// Binds the definitions of a request's list to a page's controls, or the whole list to a list view;
// by position, by catalogue name, or from a page's binding table.
#include <QObject>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "VxSNMPRequest2Controls.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class VxEditConstraint;
class VxRadioGroup;

struct VxControlBinding {
  int Index;
  QWidget *Control;
};

// A variable of a request named as the catalogue names it; per-radio and table variables add their
// instance ("1", "2", "2.3").
struct VxVar {
  VxVar(const char *name, const char *instance = nullptr) : Name(name), Instance(instance) {}
  const char *Name;
  const char *Instance;
};

// One line of a page's binding table: which variable of the request goes to which control, in the
// order and with the formats the page's request table gives.
struct VxBindingRow {
  int Position;          // the variable's position in the request; -1: found by name alone
  const char *Object;    // its catalogue name
  const char *Instance;  // nullptr for scalars
  const char *Control;   // the control's object name on the page
  const char *Format;    // edit format ("%s", "%u{n1x65535}", ...); nullptr for any other control
};

// A binding that names what the request does not hold, or a control the page does not have: a
// mistake in the page's code, raised while the page is created and never shown as a device error.
class VxBindingError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

class VxSNMPRequest2Edits : public VxSNMPRequest2Controls {
public:
  explicit VxSNMPRequest2Edits(QWidget *form);
  ~VxSNMPRequest2Edits() override;
  // A request for `form` over a copy of a definition table.
  static std::unique_ptr<VxSNMPRequest2Edits> Over(QWidget *form, const VxSNMPVarDefStatic *table,
                                                   uint8_t listType = SVT_SV, int32_t keyCount = 0);

  void BindListView(QTreeWidget *view, bool selectToEdit);
  void BindLabel(int index, QLabel *label);
  void BindControl(int index, QWidget *control);
  void BindComboBox(int index, QComboBox *box);
  void BindRadioGroup(int index, VxRadioGroup *group);
  void BindEdit(int index, const QString &format, QLineEdit *edit);

  // The same bindings by name; a name the request does not hold raises VxBindingError.
  int IndexOf(const VxVar &var) const;
  VxSNMPVarDef &Var(const VxVar &var);
  void BindLabel(const VxVar &var, QLabel *label) { BindLabel(IndexOf(var), label); }
  void BindControl(const VxVar &var, QWidget *control) { BindControl(IndexOf(var), control); }
  void BindComboBox(const VxVar &var, QComboBox *box) { BindComboBox(IndexOf(var), box); }
  void BindRadioGroup(const VxVar &var, VxRadioGroup *group) { BindRadioGroup(IndexOf(var), group); }
  void BindEdit(const VxVar &var, const QString &format, QLineEdit *edit) { BindEdit(IndexOf(var), format, edit); }
  // Binds every row of a page's binding table, checking each position against its name and finding
  // each control among the form's children by its object name.
  void BindTable(std::initializer_list<VxBindingRow> rows);
  template <size_t N>
  void BindTable(const VxBindingRow (&rows)[N]) {
    BindRows(rows, N);
  }

  void ShowValues(int index);
  void ReadControls(int index);
  void EnableControls(bool enabled);

  // The look of every list of the pages: grid lines between the cells.
  static void ShowGridLines(QTreeWidget *view);

  // The value text a control's text stands for, normalised through the syntax of definition `def`.
  static QString NormaliseValue(const VxSNMPVarDef &def, const QString &text);

  std::function<void()> BeforeGet, BeforeSet, AfterGet, AfterSet;
  QTreeWidget *ListView = nullptr;
  std::vector<VxControlBinding> Bindings;
  std::unique_ptr<VxEditConstraint> Constraints;
  bool SelectToEdit = true;

protected:
  void DoBeforeGet() override;
  void DoBeforeSet() override;
  void DoValueReceived() override;
  void DoReadControls() override;
  void DoAfterGet() override;
  void DoAfterSet() override;
  virtual void DoSelectItem(QTreeWidgetItem *item, bool selected);

  // Definitions in list-view column order: hidden columns first, then shown ones.
  std::vector<int> ColumnOrder() const;
  void BuildColumns();
  QTreeWidgetItem *AddRow(const QStringList &cells);
  QStringList RowCells() const;
  void CopySelectedRow();
  // Lets the window repaint while a walk fills the list; false when the object went away meanwhile.
  bool LetUiBreathe();

private:
  void BindRows(const VxBindingRow *rows, size_t count);
  [[noreturn]] void BindingError(const QString &what) const;

  QObject Selection;  // owns the list view connection, so it ends with this object
};
