#include "VxRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

VxRadioGroup::VxRadioGroup(QWidget *parent) : VxRadioGroup(QString(), parent) {}

VxRadioGroup::VxRadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), group(new QButtonGroup(this)), column(new QVBoxLayout(this)) {
  group->setExclusive(true);
  connect(group, &QButtonGroup::idToggled, this, &VxRadioGroup::buttonToggled);
}

void VxRadioGroup::Clear() {
  const QList<QAbstractButton *> buttons = group->buttons();
  for (QAbstractButton *b : buttons) {
    group->removeButton(b);
    delete b;
  }
  setIndex(-1);
}

void VxRadioGroup::AddItem(const QString &text) {
  auto *b = new QRadioButton(text, this);
  const int id = Count();
  group->addButton(b, id);
  column->addWidget(b);
}

int VxRadioGroup::Count() const { return int(group->buttons().size()); }

QRadioButton *VxRadioGroup::Button(int i) const { return qobject_cast<QRadioButton *>(group->button(i)); }

QString VxRadioGroup::ItemText(int i) const {
  const QRadioButton *b = Button(i);
  return b ? b->text() : QString();
}

int VxRadioGroup::ItemIndex() const { return index; }

void VxRadioGroup::SetItemIndex(int i) {
  if (QRadioButton *b = Button(i)) {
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
  if (checked) setIndex(id);
  else if (id == index && !group->checkedButton()) setIndex(-1);
}

void VxRadioGroup::setIndex(int i) {
  if (i == index) return;
  index = i;
  emit itemIndexChanged(i);
}
