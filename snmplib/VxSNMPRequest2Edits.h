#pragma once
// Binds the definitions of a request's list to a page's controls, or the whole list to a list view.
#include <QObject>
#include <functional>
#include <memory>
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

class VxSNMPRequest2Edits : public VxSNMPRequest2Controls {
public:
  explicit VxSNMPRequest2Edits(QWidget *form);
  ~VxSNMPRequest2Edits() override;

  void BindListView(QTreeWidget *view, bool selectToEdit);
  void BindLabel(int index, QLabel *label);
  void BindControl(int index, QWidget *control);
  void BindComboBox(int index, QComboBox *box);
  void BindRadioGroup(int index, VxRadioGroup *group);
  void BindEdit(int index, const QString &format, QLineEdit *edit);

  void ShowValues(int index);
  void ReadControls(int index);
  void EnableControls(bool enabled);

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
  QObject Selection;  // owns the list view connection, so it ends with this object
};
