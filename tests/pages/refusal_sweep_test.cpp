// No refused or lost write ever reads as success. For every page with Apply, in every mode (each a
// row), every object the row's apply writes is refused by the unit in turn, and separately the unit
// falls silent at each set request of the apply: the page never shows a success text, says what
// failed, and the refused object keeps the value the unit held.
#include <QRegularExpression>
#include <iostream>

#include "sweep/PageDriver.h"
#include "sweep/SweepRun.h"
#include "VxSNMPSession.h"

namespace {

// Every text with which a page announces a write that went through.
const QStringList kSuccessTexts = {"Setting Success!", "Setting success!", "Set OK!",
                                   "Setting OK!",      "Set Success!",     "Multi-SSID set success!",
                                   "Delete OK!",       "success",          "Success"};
// Words of a page that says something failed.
const QRegularExpression kFailure(QStringLiteral("error|fail|timed out|refused|not |no answer|illegal|could"),
                                  QRegularExpression::CaseInsensitiveOption);

class RefusalSweep : public SweepFixture, public ::testing::WithParamInterface<size_t> {
protected:
  struct Outcome {
    QStringList Said;     // what the apply showed: status texts it changed, and its boxes
    QStringList Shown;    // every status text afterwards
    QStringList Written;  // objects the apply wrote
    QStringList Before;   // objects written before it (on opening, by a step before Apply)
    int SetsBefore = 0;   // set requests before it
  };

  // Opens the row's page on the running unit, changes its settings as the round trip does and applies.
  Outcome ChangeAndApply(const Sweep::Row &row) {
    Outcome out;
    Boxes.clear();
    std::unique_ptr<QDialog> page = Open(row);
    if (!page) return out;
    const auto pageStatus = PageDriver::StatusByPlace(page.get());
    InDialog(page.get(), row, [&](QDialog *p) {
      const Shown before = Snapshot(p, row);
      PageDriver::Variation v;
      ChangeSettings(p, row, before, v);
      if (row.BeforeApply) row.BeforeApply(p, 0);
      out.Before = WrittenOids();
      out.SetsBefore = int(Unit->TraceOf(QStringLiteral("SET")).size());
      Unit->ClearTrace();
      Boxes.clear();
      const auto status = PageDriver::StatusByPlace(p);
      PressApply(p, row, 60000);
      if (p != page.get()) {
        out.Said = PageDriver::ChangedTexts(status, PageDriver::StatusByPlace(p));
        out.Shown = PageDriver::StatusTexts(p);
      }
    });
    out.Shown += PageDriver::StatusTexts(page.get());
    out.Said += PageDriver::ChangedTexts(pageStatus, PageDriver::StatusByPlace(page.get())) + BoxTexts();
    out.Written = WrittenOids();
    Close(std::move(page));
    return out;
  }

  // The page claims nothing it did not get, and says what went wrong.
  static void ExpectFailureSaid(const Outcome &o, const Sweep::Row &row) {
    EXPECT_FALSE(ShowsAny(o.Said, kSuccessTexts + row.Success)) << o.Said.join(" | ").toStdString();
    bool said = false;
    for (const QString &s : o.Said) said = said || kFailure.match(s).hasMatch();
    EXPECT_TRUE(said) << "nothing says what failed: " << o.Said.join(" | ").toStdString();
  }
};

TEST_P(RefusalSweep, NoRefusedOrLostWriteReadsAsSuccess) {
  const Sweep::Row &row = Sweep::Rows()[GetParam()];
  // What this apply writes, against a unit that takes everything.
  ASSERT_TRUE(StartUnit(row));
  const Outcome accepted = ChangeAndApply(row);
  ASSERT_TRUE(ShowsAny(accepted.Shown, row.Success)) << accepted.Shown.join(" | ").toStdString();
  ASSERT_FALSE(accepted.Written.isEmpty());
  const int setPdus = int(Unit->TraceOf(QStringLiteral("SET")).size());
  ASSERT_TRUE(Problems.isEmpty()) << Problems.join('\n').toStdString();

  // Each object refused in turn, with the unit's errors one after another.
  static const char *const statuses[] = {"genErr", "wrongValue", "notWritable", "noAccess", "resourceUnavailable"};
  int refused = 0;
  for (const QString &oid : accepted.Written) {
    // Objects written before Apply (an address range added first) are refused to that step, not to it.
    if (accepted.Before.contains(oid)) continue;
    const char *status = statuses[refused++ % std::size(statuses)];
    SCOPED_TRACE(QStringLiteral("%1 refused with %2").arg(oid, QLatin1String(status)).toStdString());
    ASSERT_TRUE(StartUnit(row, {"--error-set", oid + '=' + QLatin1String(status)}));
    const std::optional<QString> held = Device().Raw(oid.toLatin1());
    const Outcome o = ChangeAndApply(row);
    ExpectFailureSaid(o, row);
    EXPECT_EQ(Device().Raw(oid.toLatin1()), held) << "the refused object changed";
    EXPECT_TRUE(o.Written.contains(oid)) << "the refused object was not even sent";
  }

  // The unit lost at each set request of the apply.
  ShortTimeout = 30;
  const int32_t savedTimeout = DefaultTimeout;
  DefaultTimeout = 30;
  for (int answered = 0; answered < setPdus; ++answered) {
    SCOPED_TRACE(QStringLiteral("silent after %1 set requests of the apply").arg(answered).toStdString());
    ASSERT_TRUE(StartUnit(row, {"--silent-after-sets", QString::number(accepted.SetsBefore + answered)}));
    ExpectFailureSaid(ChangeAndApply(row), row);
  }
  DefaultTimeout = savedTimeout;
  std::cout << "[refusal sweep] " << row.Page << " (" << row.Mode << "): " << refused << " of "
            << accepted.Written.size() << " objects refused in turn, " << setPdus << " set requests\n";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, RefusalSweep, ::testing::Range(size_t(0), Sweep::Rows().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                           return RowName(Sweep::Rows()[info.param]);
                         });

}  // namespace
