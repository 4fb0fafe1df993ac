// Option lists filling and selecting combo boxes and radio groups; the radio group; the message box seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "VxMessageBox.h"
#include "VxOptionList.h"
#include "VxRadioGroup.h"
#include <QGridLayout>

namespace {

// The list ends at the entry with a null text. Value 5 sits at index 2, so selecting by value and
// by index give different results.
const VxOptionPairDef kModes[] = {{0, "Disable"}, {1, "Enable"}, {5, "Auto"}, {0, nullptr}};

struct SelectRow {
  const char *given;
  int index;
};
// By text (any case), else by value, else nothing.
const SelectRow kSelectRows[] = {
    {"Enable", 1}, {"auto", 2}, {"5", 2}, {"0", 0}, {"7", -1}, {"(NULL)", -1}, {"", -1},
};

// Filling replaces what the box held, so "stale" is gone. Before each selection the index is set
// to 1, so a -1 result shows that an unmatched text clears the selection rather than leaving it.
TEST(OptionWidgets, ComboBoxIsFilledAndSelected) {
  const VxOptionList list(kModes);
  QComboBox box;
  box.addItem("stale");
  list.FillComboBox(&box);
  ASSERT_EQ(box.count(), 3);
  EXPECT_EQ(box.itemText(0), "Disable");
  EXPECT_EQ(box.itemText(2), "Auto");
  for (const SelectRow &r : kSelectRows) {
    box.setCurrentIndex(1);
    list.SelectComboBox(&box, QString::fromLatin1(r.given));
    EXPECT_EQ(box.currentIndex(), r.index) << r.given;
  }
}

// ItemText returns an empty string past the last button. The count of checked buttons must be
// exactly one after a match and zero after a miss.
TEST(OptionWidgets, RadioGroupIsFilledAndSelected) {
  const VxOptionList list(kModes);
  VxRadioGroup group;
  group.AddItem("stale");
  list.FillRadioGroup(&group);
  ASSERT_EQ(group.Count(), 3);
  EXPECT_EQ(group.ItemText(0), "Disable");
  EXPECT_EQ(group.ItemText(2), "Auto");
  EXPECT_EQ(group.ItemText(3), "");
  for (const SelectRow &r : kSelectRows) {
    group.SetItemIndex(1);
    list.SelectRadioGroup(&group, QString::fromLatin1(r.given));
    EXPECT_EQ(group.ItemIndex(), r.index) << r.given;
    int checked = 0;
    for (int i = 0; i < group.Count(); ++i) checked += group.Button(i)->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, r.index < 0 ? 0 : 1) << r.given;
  }
}

// Buttons fill a column before the next one starts, as many to a column as the count needs.
TEST(RadioGroup, ButtonsStandInColumns) {
  // Rows per column is the item count divided by the columns, rounded up. For 5 items in 2 columns
  // that is 3 rows, so buttons 0..2 fill column 0 and 3..4 fill column 1; 3 items in 4 columns use
  // one row.
  struct Case {
    int items, columns;
    std::vector<std::pair<int, int>> cells;  // row, column of each button
  };
  const Case cases[] = {
      {3, 1, {{0, 0}, {1, 0}, {2, 0}}},
      {3, 4, {{0, 0}, {0, 1}, {0, 2}}},
      {2, 2, {{0, 0}, {0, 1}}},
      {5, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 items in %2 columns").arg(c.items).arg(c.columns).toStdString());
    VxRadioGroup group;
    group.SetColumns(c.columns);
    for (int i = 0; i < c.items; ++i) group.AddItem(QString::number(i));
    auto *grid = qobject_cast<QGridLayout *>(group.layout());
    ASSERT_TRUE(grid);
    for (int i = 0; i < c.items; ++i) {
      int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(grid->indexOf(group.Button(i)), &row, &column, &rowSpan, &columnSpan);
      EXPECT_EQ(std::make_pair(row, column), c.cells[size_t(i)]) << "button " << i;
    }
  }
}

// itemIndexChanged fires only on a real change: 2 from the call, 0 from the click, nothing for the
// repeated 0, -1 from the first clear and nothing for the second. After the clear, clicking
// buttons 1 and 2 still leaves only one checked.
TEST(RadioGroup, IndexFollowsClicksAndCalls) {
  VxRadioGroup group("Mode");
  for (const char *t : {"a", "b", "c"}) group.AddItem(t);
  EXPECT_EQ(group.ItemIndex(), -1);
  QSignalSpy changed(&group, &VxRadioGroup::itemIndexChanged);
  group.SetItemIndex(2);
  group.Button(0)->click();
  group.SetItemIndex(0);  // no change, no signal
  group.SetItemIndex(-1);
  group.SetItemIndex(-1);
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed[0][0].toInt(), 2);
  EXPECT_EQ(changed[1][0].toInt(), 0);
  EXPECT_EQ(changed[2][0].toInt(), -1);
  EXPECT_FALSE(group.Button(0)->isChecked());
  group.Button(1)->click();  // still exclusive after the clearing
  group.Button(2)->click();
  EXPECT_FALSE(group.Button(1)->isChecked());
  EXPECT_EQ(group.ItemIndex(), 2);
  group.Clear();
  EXPECT_EQ(group.Count(), 0);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.AddItem("x");
  group.SetItemIndex(0);
  EXPECT_EQ(group.ItemIndex(), 0);
}

// The test handler takes the place of the dialog: it receives every argument of Show, and its
// return value becomes Show's answer. It is cleared right after the call so later tests show real
// boxes.
TEST(MessageBoxSeam, TestHandlerAnswersAndRecords) {
  std::vector<VxMessageBoxCall> calls;
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &c) {
    calls.push_back(c);
    return int(QMessageBox::No);
  });
  QWidget parent;
  const int answer = VxMessageBox::Show(&parent, "Really?", "Warning", QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  VxMessageBox::ClearTestHandler();
  EXPECT_EQ(answer, QMessageBox::No);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Parent, &parent);
  EXPECT_EQ(calls[0].Text, "Really?");
  EXPECT_EQ(calls[0].Title, "Warning");
  EXPECT_EQ(calls[0].Icon, QMessageBox::Question);
  EXPECT_EQ(calls[0].Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(calls[0].DefaultButton, QMessageBox::No);
}

// Show blocks in the modal box's own event loop, and the 10 ms timer runs inside that loop. It
// finds the active QMessageBox, records its text and clicks Retry, which ends the loop with Retry
// as the answer.
TEST(MessageBoxSeam, WithoutHandlerARealModalBoxIsShown) {
  QString shownText;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shownText = box->text();
      box->button(QMessageBox::Retry)->click();
    }
  });
  poll.start(10);
  const int answer = VxMessageBox::Show(nullptr, "Set Error!", "Error", QMessageBox::Critical,
                                        QMessageBox::Retry | QMessageBox::Cancel);
  EXPECT_EQ(answer, QMessageBox::Retry);
  EXPECT_EQ(shownText, "Set Error!");
}

}  // namespace
