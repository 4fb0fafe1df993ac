/*
 * Keeps its buttons in an exclusive QButtonGroup whose ids 0 to n-1 double as item indexes, and
 * lays them out in a grid of columns. index mirrors the checked id, and itemIndexChanged fires
 * only when it changes. Toggles reach index through buttonToggled, while Clear and an out-of-range
 * SetItemIndex set -1 directly.
 */
#include "VxRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

VxRadioGroup::VxRadioGroup(QWidget *parent) : VxRadioGroup(QString(), parent) {}

VxRadioGroup::VxRadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), group(new QButtonGroup(this)), grid(new QGridLayout(this)) {
  group->setExclusive(true);
  // idToggled fires both for the button losing its check and for the one gaining it.
  connect(group, &QButtonGroup::idToggled, this, &VxRadioGroup::buttonToggled);
}

void VxRadioGroup::Clear() {
  const QList<QAbstractButton *> buttons = group->buttons();
  for (QAbstractButton *b : buttons) {
    group->removeButton(b);
    delete b;
  }
  // index is reset here directly rather than waiting for a toggle.
  setIndex(-1);
}

void VxRadioGroup::AddItem(const QString &text) {
  auto *b = new QRadioButton(text, this);
  // The id is the count before adding, so ids stay 0 to n-1 in the order of the option list's
  // pairs.
  const int id = Count();
  group->addButton(b, id);
  arrange();
}

void VxRadioGroup::SetColumns(int count) {
  columns = count < 1 ? 1 : count;
  arrange();
}

// As many buttons to a column as the count needs; a column is full before the next one starts.
void VxRadioGroup::arrange() {
  const int count = Count();
  // This is a ceiling division: 7 buttons in 3 columns give 3 per column, so button 4 goes to row
  // 1, column 1, and button 6 to row 0, column 2.
  const int perColumn = count == 0 ? 1 : (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    grid->removeWidget(Button(i));
    grid->addWidget(Button(i), i % perColumn, i / perColumn);
  }
}

int VxRadioGroup::Count() const { return int(group->buttons().size()); }

// An unknown id yields null, which makes ItemText and SetItemIndex treat the index as out of
// range.
QRadioButton *VxRadioGroup::Button(int i) const { return qobject_cast<QRadioButton *>(group->button(i)); }

QString VxRadioGroup::ItemText(int i) const {
  const QRadioButton *b = Button(i);
  return b ? b->text() : QString();
}

int VxRadioGroup::ItemIndex() const { return index; }

void VxRadioGroup::SetItemIndex(int i) {
  if (QRadioButton *b = Button(i)) {
    // Checking emits idToggled, and buttonToggled updates index from it.
    b->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  if (QAbstractButton *checked = group->checkedButton()) {
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
  }
  setIndex(-1);
}

void VxRadioGroup::buttonToggled(int id, bool checked) {
  if (checked)
    setIndex(id);
  else if (id == index && !group->checkedButton())
    setIndex(-1);
}

void VxRadioGroup::setIndex(int i) {
  // Skips the signal when the index is unchanged.
  if (i == index) return;
  index = i;
  emit itemIndexChanged(i);
}
