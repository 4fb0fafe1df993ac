// The option list's widget helpers, kept out of the widget-free library.
#include <QComboBox>

#include "VxOptionList.h"
#include "VxRadioGroup.h"

// Items are added in list order, so a combo index equals a pair index, which SelectComboBox relies
// on.
void VxOptionList::FillComboBox(QComboBox *box) const {
  if (!box) return;
  box->clear();
  for (const VxOptionPair &p : Pairs) box->addItem(p.Text);
}

void VxOptionList::FillRadioGroup(VxRadioGroup *group) const {
  if (!group) return;
  group->Clear();
  for (const VxOptionPair &p : Pairs) group->AddItem(p.Text);
}

void VxOptionList::SelectComboBox(QComboBox *box, const QString &text) const {
  // An index of -1 from SelectIndex leaves the box with no current item.
  if (box) box->setCurrentIndex(SelectIndex(text));
}

void VxOptionList::SelectRadioGroup(VxRadioGroup *group, const QString &text) const {
  // As for the combo box, -1 checks no button.
  if (group) group->SetItemIndex(SelectIndex(text));
}
