// Every setting of every page with Apply, changed through the page's own controls as an operator
// changes it, goes out as shown and comes back the same: a fresh page from the menu shows every
// setting as it was shown before Apply (changed or not), and the unit holds what its controls show.
// The pages and their controls come from the pages themselves; a row names the page and its mode.
#include <iostream>

#include "sweep/PageDriver.h"
#include "sweep/SweepRun.h"

namespace {

class RoundTrip : public SweepFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(RoundTrip, WhatIsShownGoesOutAndComesBack) {
  const Sweep::Row &row = Sweep::Rows()[GetParam()];
  ASSERT_TRUE(StartUnit(row));
  std::unique_ptr<QDialog> page = Open(row);
  ASSERT_TRUE(page);
  Shown before, shown;
  QStringList changed, withdrawn, status, written;
  InDialog(page.get(), row, [&](QDialog *p) {
    before = Snapshot(p, row);
    changed = ChangeSettings(p, row, before);
    if (row.BeforeApply) row.BeforeApply(p);
    shown = Snapshot(p, row);
    withdrawn = Withdrawn(p, changed);
    Unit->ClearTrace();
    PressApply(p, row, 30000);
    status = PageDriver::StatusTexts(p);
  });
  status += PageDriver::StatusTexts(page.get());
  written = WrittenOids();
  EXPECT_FALSE(changed.isEmpty()) << "nothing was changed";
  for (const QString &name : changed) {
    EXPECT_NE(shown.value(name), before.value(name)) << name.toStdString() << " did not keep its change";
  }
  EXPECT_TRUE(ShowsAny(status, row.Success)) << status.join(" | ").toStdString();
  Close(std::move(page));
  if (row.Restarts) {
    ASSERT_TRUE(WaitForUnit(20000)) << "the unit did not come back";
  }

  std::unique_ptr<QDialog> fresh = Open(row);
  ASSERT_TRUE(fresh);
  Shown after;
  InDialog(fresh.get(), row, [&](QDialog *p) { after = Snapshot(p, row); });
  const QStringList differences = Differences(shown, after, withdrawn);
  EXPECT_TRUE(differences.isEmpty()) << "shown before Apply vs. a fresh page:\n"
                                     << differences.join('\n').toStdString();
  const SimState device = Device();
  ASSERT_FALSE(device.Empty());
  const QStringList mismatches = DeviceMismatches(fresh.get(), row, device);
  EXPECT_TRUE(mismatches.isEmpty()) << mismatches.join('\n').toStdString();
  if (row.Verify) row.Verify(fresh.get(), device, changed);
  EXPECT_EQ(BoxTexts(), row.Boxes);
  EXPECT_TRUE(Problems.isEmpty()) << Problems.join('\n').toStdString();
  std::cout << "[round trip] " << row.Page << " (" << row.Mode << "): " << changed.size() - withdrawn.size()
            << " settings changed, " << shown.size() - withdrawn.size() << " compared, " << written.size()
            << " objects written\n";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, RoundTrip, ::testing::Range(size_t(0), Sweep::Rows().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                           return RowName(Sweep::Rows()[info.param]);
                         });

}  // namespace
