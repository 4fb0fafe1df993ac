// Every setting of every page with Apply, changed through the page's own controls as an operator
// changes it, goes out as shown and comes back the same. Each row's page is changed, applied and
// opened afresh several times in turn; every time:
// - the unit's whole state before and after the apply differs exactly in what the page shows: each
//   shown control's object holds the control's value as this test encodes it from the object's
//   syntax (the table in sweep/ShownObjects.cpp says which object a control shows), and nothing
//   else changed;
// - a second Apply without edits changes nothing;
// - the page that applied, a fresh page from the menu and what was shown before Apply agree, and the
//   fresh page shows what the unit holds.
// Across all rows, every object some apply writes was changed by some row, every item of every list
// and both states of every box went out, and every command carried its value.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <iostream>
#include <optional>

#include "VxRadioGroup.h"
#include "sweep/Coverage.h"
#include "sweep/Oracle.h"
#include "sweep/PageDriver.h"
#include "sweep/SweepRun.h"

namespace {

using namespace Sweep;

size_t &rowsRun() {
  static size_t n = 0;
  return n;
}

// The values an operator can give a described control now, for the coverage of its items.
QStringList offeredValues(QWidget *c) {
  QStringList out;
  if (auto *box = qobject_cast<QComboBox *>(c))
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  else if (qobject_cast<QCheckBox *>(c) || qobject_cast<QRadioButton *>(c))
    out << QStringLiteral("checked") << QStringLiteral("unchecked");
  else if (auto *group = qobject_cast<VxRadioGroup *>(c))
    for (int i = 0; i < group->Count(); ++i) out << group->ItemText(i);
  return out;
}

class RoundTrip : public SweepFixture, public ::testing::WithParamInterface<size_t> {
protected:
  // As often as the longest list the row changes has items, and at least four times, so that every
  // box is set and cleared (two-valued controls change every other round, alternating).
  int RoundsFor(QDialog *page, const Row &row) {
    int rounds = 4;
    QStringList ruled = row.Keep;
    for (const Choice &c : row.Choices) ruled << QLatin1String(c.Control);
    for (const Shows &s : ShownObjects(QLatin1String(row.Dialog ? row.Dialog : row.Page))) {
      auto *box = page->findChild<QComboBox *>(QLatin1String(s.Control));
      if (box && Enumerated(s) && !ruled.contains(box->objectName())) rounds = std::max(rounds, box->count());
    }
    return std::min(rounds, 10);
  }

  // What an apply covered: the objects it wrote and changed, and the values of lists and boxes that
  // went out (a control moved to them, its object changed to them).
  void Record(const QString &title, const Place &at, const Shown &before, const Shown &shown, const Expected &expected,
              const SimState &s0, const SimState &s1) {
    QStringList settings;  // commands (no stored setting) are judged by JudgeCommands
    for (const QString &oid : WrittenOids())
      if (s1.Has(oid.toLatin1())) settings << oid;
    Coverage::Run().Written(title, settings);
    const auto diff = SimState::Diff(s0, s1);
    for (const QByteArray &oid : diff.keys()) Coverage::Run().Varied(title, oid);
    for (const Shows &s : ShownObjects(title)) {
      const QString name = QLatin1String(s.Control);
      const QByteArray oid = InstanceOf(s, at);
      if (!Enumerated(s) || !diff.contains(oid) || expected.Values.value(oid) != s1.Value(oid)) continue;
      if (expected.By.value(oid).contains(name) && shown.contains(name) && shown.value(name) != before.value(name))
        Coverage::Run().Applied(title, name, shown.value(name));
    }
  }

  // One round: the page's settings changed (the row's choices, `extra` among them when given, then
  // every other setting), applied, judged against the unit's whole state, applied again unchanged,
  // and compared with a fresh page from the menu, which becomes `page`.
  void Round(std::unique_ptr<QDialog> &page, const Row &row, int round, std::optional<Choice> extra,
             const QString &extraControl = QString()) {
    const QString title = QLatin1String(row.Dialog ? row.Dialog : row.Page);
    const Place at{row.Radio, row.Entry};
    Row withExtra = row;
    if (extra) {
      // A choice the page has taken out of reach since it was listed waits for the next pass.
      bool reachable = false;
      InDialog(page.get(), row, [&](QDialog *p) {
        auto *c = p->findChild<QWidget *>(extraControl);
        reachable = c && PageDriver::Changeable(c, p);
      });
      if (!reachable) return;
      ExtraName = extraControl.toLatin1();
      withExtra.Choices.push_back({ExtraName.constData(), extra->Value});
    }
    const Row &r = extra ? withExtra : row;
    ++RoundsRun;
    PageDriver::Variation v;
    v.Round = round;
    Shown before, shown, applied;
    QStringList changed, withdrawn, status, second;
    Expected expected;
    SimState s0, s1, s2;
    bool twice = false;
    InDialog(page.get(), row, [&](QDialog *p) {
      before = Snapshot(p, row);
      changed = ChangeSettings(p, r, before, v);
      if (row.BeforeApply) row.BeforeApply(p, round);
      shown = Snapshot(p, row);
      // Settings the page took out of the operator's hands again (disabled or hidden): what they show
      // need not go out.
      withdrawn = Withdrawn(p, shown.keys());
      s0 = Device();
      expected = Expect(p, title, at, Withdrawn(p, changed), Ignored(row), s0);
      if (row.Adds) row.Adds(everyValue(p), s0, round, expected);
      for (const Shows &s : ShownObjects(title))
        if (auto *c = p->findChild<QWidget *>(QLatin1String(s.Control));
            c && c->window() == p && Enumerated(s) && PageDriver::Changeable(c, p))
          Coverage::Run().Offered(title, QLatin1String(s.Control), offeredValues(c));
      Unit->ClearTrace();
      PressApply(p, row, 30000);
      status = PageDriver::StatusTexts(p);
      s1 = Device();
      if (row.Restarts || row.Opener) return;
      // The page that applied, as it shows itself now, and its Apply once more without an edit.
      applied = Snapshot(p, row);
      if (row.Once) return;
      twice = true;
      PageDriver::ClearStatus(p);
      PressApply(p, row, 30000);
      second = PageDriver::StatusTexts(p);
      s2 = Device();
    });
    status += PageDriver::StatusTexts(page.get());
    ChangedInAll += int(changed.size());
    EXPECT_TRUE(ShowsAny(status, row.Success)) << status.join(" | ").toStdString();
    EXPECT_TRUE(expected.Problems.isEmpty()) << expected.Problems.join('\n').toStdString();
    const QStringList judged = JudgeApply(s0, s1, expected);
    EXPECT_TRUE(judged.isEmpty()) << "the unit after Apply, against what the page showed:\n"
                                  << judged.join('\n').toStdString();
    const QStringList commands = JudgeCommands(row, s1) + JudgeWritten(title, expected, s1);
    EXPECT_TRUE(commands.isEmpty()) << commands.join('\n').toStdString();

    Record(title, at, before, shown, expected, s0, s1);
    if (twice) {
      EXPECT_TRUE(ShowsAny(second, row.Success))
          << "a second Apply without edits: " << second.join(" | ").toStdString();
      QStringList again;
      const auto diff2 = SimState::Diff(s1, s2);
      for (auto it = diff2.begin(); it != diff2.end(); ++it)
        again << QStringLiteral("%1: %2 became %3")
                     .arg(NameOf(it.key()), it->first ? it->first->Text() : "-", it->second ? it->second->Text() : "-");
      EXPECT_TRUE(again.isEmpty()) << "a second Apply without edits changed the unit:\n"
                                   << again.join('\n').toStdString();
    }
    // Every box of the round is one the row expects.
    for (const QString &t : BoxTexts()) {
      BoxesSeen.insert(t);
      EXPECT_TRUE(row.Boxes.contains(t)) << "a box the row does not expect: " << t.toStdString();
    }
    Boxes.clear();

    Close(std::move(page));
    if (row.Restarts) {
      ASSERT_TRUE(WaitForUnit(20000)) << "the unit did not come back";
    }
    page = Open(row);
    ASSERT_TRUE(page);
    Shown after;
    Expected fresh;
    const SimState device = Device();
    ASSERT_FALSE(device.Empty());
    // A dialog that adds opens on the next free row: the entry added is seen in the unit's state and
    // by the row's Verify, not in a dialog opened again.
    if (!(row.Opener && row.Once))
      InDialog(page.get(), row, [&](QDialog *p) {
        after = Snapshot(p, row);
        fresh = Expect(p, title, at, {}, Ignored(row), device);
      });
    else
      after = shown;
    for (Shown *view : {&shown, &applied})
      for (auto it = view->begin(); it != view->end(); ++it) it.value() = v.Typed.value(it.value(), it.value());
    const QStringList differences = Differences(shown, after, withdrawn);
    EXPECT_TRUE(differences.isEmpty()) << "shown before Apply vs. a fresh page:\n"
                                       << differences.join('\n').toStdString();
    if (!applied.isEmpty()) {
      const QStringList own = Differences(applied, after, withdrawn);
      EXPECT_TRUE(own.isEmpty()) << "the page after its own Apply vs. a fresh page:\n" << own.join('\n').toStdString();
    }
    const QStringList mismatches = JudgeShown(device, fresh) + fresh.Problems;
    EXPECT_TRUE(mismatches.isEmpty()) << "a fresh page against the unit:\n" << mismatches.join('\n').toStdString();
    if (row.Verify) row.Verify(page.get(), device, changed, round);
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join('\n').toStdString();
    Problems.clear();
  }

  // The described lists, radio groups and boxes of the row's page that the row may change, with each of
  // their values that no apply of this run has sent yet.
  QList<std::pair<QString, QString>> Missing(QDialog *page, const Row &row, const QString &title) {
    QList<std::pair<QString, QString>> out;
    InDialog(page, row, [&](QDialog *p) {
      QStringList ruled = row.Keep + NotSettings(title);
      for (const Choice &c : row.Choices) ruled << QLatin1String(c.Control);
      for (const Choice &c : row.Select) ruled << QLatin1String(c.Control);
      for (const Shows &s : ShownObjects(title)) {
        auto *control = p->findChild<QWidget *>(QLatin1String(s.Control));
        if (!control || control->window() != p || !Enumerated(s) || ruled.contains(control->objectName())) continue;
        if (row.OnlyTab >= 0 && PageDriver::TabIndexOf(control, p) != row.OnlyTab) continue;
        if (!PageDriver::Changeable(control, p)) continue;
        for (const QString &item : offeredValues(control))
          if (!Coverage::Run().WasApplied(title, control->objectName(), item))
            out << std::pair(control->objectName(), item);
      }
    });
    return out;
  }

  int RoundsRun = 0, ChangedInAll = 0;
  QSet<QString> BoxesSeen;
  QByteArray ExtraName;

  QStringList Ignored(const Row &row) {
    QStringList out;
    for (const Choice &c : row.Select) out << QLatin1String(c.Control);
    return out;
  }

  static QMap<QString, QString> everyValue(QDialog *page) {
    QMap<QString, QString> out;
    for (QWidget *c : PageDriver::InputControls(page)) out[c->objectName()] = PageDriver::ValueOf(c);
    return out;
  }

  // Commands written by the apply (instances the unit stores no setting for) carry the row's values,
  // and every command the row names went out.
  // Every stored setting the apply sent stands for something shown, or is one the page writes back as
  // it holds it: a write of an object nothing shown asks for is a fault even where it changes nothing.
  QStringList JudgeWritten(const QString &title, const Expected &e, const SimState &device) {
    QStringList out;
    for (const QString &oid : WrittenOids()) {
      const QByteArray id = oid.toLatin1();
      if (!device.Has(id) || e.Values.contains(id)) continue;
      const QString name = NameOf(id);
      if (WrittenBack(title).contains(name) || WrittenBack(title).contains(name.section('[', 0, 0))) continue;
      out << QStringLiteral("%1 was written, though nothing shown stands for it").arg(name);
    }
    return out;
  }

  QStringList JudgeCommands(const Row &row, const SimState &device) {
    QStringList out, seen;
    for (const auto &[oid, value] : Writes()) {
      if (device.Has(oid.toLatin1())) continue;
      const QString said = NameOf(oid.toLatin1()).section('[', 0, 0) + '=' + value;
      seen << said;
      if (!row.Commands.contains(said))
        out << QStringLiteral("command %1 was written, which the row does not expect").arg(said);
    }
    for (const QString &c : row.Commands)
      if (!seen.contains(c)) out << QStringLiteral("command %1 was not written").arg(c);
    return out;
  }
};

TEST_P(RoundTrip, WhatIsShownGoesOutAndComesBack) {
  if (GetParam() == Rows().size()) {
    if (rowsRun() < Rows().size()) GTEST_SKIP() << "the coverage is judged over every row";
    const QStringList gaps = Coverage::Run().Gaps();
    EXPECT_TRUE(gaps.isEmpty()) << gaps.join('\n').toStdString();
    return;
  }
  const Row &row = Rows()[GetParam()];
  // A row whose settings are in a dialog of the page is judged by the dialog's controls.
  const QString title = QLatin1String(row.Dialog ? row.Dialog : row.Page);
  const Place at{row.Radio, row.Entry};
  for (const QString &h : row.Held) Coverage::Run().Held(title, h.section(": ", 0, 0).trimmed());
  ASSERT_TRUE(StartUnit(row));
  std::unique_ptr<QDialog> page = Open(row);
  ASSERT_TRUE(page);
  int rounds = row.Rounds;
  InDialog(page.get(), row, [&](QDialog *p) { rounds = rounds ? rounds : RoundsFor(p, row); });
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    SCOPED_TRACE(QStringLiteral("round %1 of %2").arg(round + 1).arg(rounds).toStdString());
    Round(page, row, round, {});
  }
  // Then every item of the row's lists and radio groups, and each state of its boxes, that no apply of
  // this run has sent yet: a round each, with that choice added to the row's own. Twice over, since a
  // list switched in the first pass (a function turned off) may have held others back.
  for (int pass = 0; pass < 2 && !row.Restarts && !HasFailure(); ++pass)
    for (const auto &[control, item] : Missing(page.get(), row, title)) {
      if (HasFailure()) break;
      SCOPED_TRACE(QStringLiteral("%1 set to '%2'").arg(control, item).toStdString());
      Round(page, row, rounds, Choice{nullptr, item}, control);
    }
  for (const QString &b : row.Boxes)
    EXPECT_TRUE(BoxesSeen.contains(b) || HasFailure()) << "the box never came: " << b.toStdString();
  ++rowsRun();
  std::cout << "[round trip] " << row.Page << " (" << row.Mode << "): " << RoundsRun << " rounds, " << ChangedInAll
            << " settings changed\n";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, RoundTrip, ::testing::Range(size_t(0), Sweep::Rows().size() + 1),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                           return info.param == Sweep::Rows().size() ? std::string("EveryRowCovered")
                                                                     : RowName(Sweep::Rows()[info.param]);
                         });

}  // namespace
