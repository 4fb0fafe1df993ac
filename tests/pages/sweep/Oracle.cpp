/*
 * Turns what a page's controls show into the values the unit must hold, and checks a unit state
 * against them. Expect encodes each described control through its entry in ShownObjects, sums bit
 * controls into one number per instance, lets the page's carrier rule and linked twins add values,
 * and lists inputs nothing describes. The file-local expect merges each value and records
 * conflicts. JudgeShown compares a state with the result, and JudgeApply also reports instances
 * that changed without being expected.
 */
#include "Oracle.h"

#include <QLineEdit>

#include "PageDriver.h"
#include "ZavCatalogue.h"

namespace Sweep {

namespace {

// An absent value prints as "<nothing>" in change reports.
QString held(const std::optional<Wire> &w) { return w ? w->Text() : QStringLiteral("<nothing>"); }

// The first value given for an instance stays; a later different value becomes a problem naming
// the controls seen so far and the new source, and the new source joins By either way.
void expect(Expected &e, const QByteArray &oid, const Wire &value, const QString &by) {
  const auto it = e.Values.find(oid);
  if (it != e.Values.end() && *it != value)
    e.Problems << QStringLiteral("%1 is shown as %2 by %3 and as %4 by %5")
                      .arg(NameOf(oid), it->Text(), e.By.value(oid).join(','), value.Text(), by);
  else
    e.Values.insert(oid, value);
  e.By[oid] << by;
}

}  // namespace

QString NameOf(const QByteArray &oid) {
  QString best;
  int bestLength = 0;
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    const QByteArray base = o.Def.Oid;
    // The dot check keeps a base such as 1.2.1 from matching 1.2.10, and only a longer base
    // replaces the best so far.
    if (base.size() > bestLength && (oid == base || oid.startsWith(base + '.'))) {
      bestLength = int(base.size());
      best = QLatin1String(o.Def.Name);
    }
  });
  const QByteArray root = ZAV_ROOT_R ".";
  const QString below = QString::fromLatin1(oid.startsWith(root) ? oid.mid(root.size()) : oid);
  // The bracketed part is the whole oid with the root prefix removed, not only its part after the
  // object's base.
  return best.isEmpty() ? below : best + QStringLiteral("[%1]").arg(below);
}

Expected Expect(QDialog *page, const QString &title, const Place &at, const QStringList &withdrawn,
                const QStringList &ignored, const SimState &device) {
  Expected e;
  QMap<QString, QString> shown;
  // Every input's value by object name, passed to Encode and the carrier rule so one control's
  // encoding can depend on another's.
  for (QWidget *c : PageDriver::InputControls(page))
    if (c->window() == page) shown[c->objectName()] = PageDriver::ValueOf(c);
  QMap<QByteArray, qint64> bits;
  QMap<QByteArray, QStringList> bitsBy;
  QSet<QString> described;
  for (const Shows &s : ShownObjects(title)) {
    described.insert(QLatin1String(s.Control));
    QWidget *control = nullptr;
    // Controls in child dialogs have another window and are skipped; when several match, the last
    // one found is used.
    for (QWidget *c : page->findChildren<QWidget *>(QLatin1String(s.Control)))
      if (c->window() == page) control = c;
    if (!control) {
      e.Problems << QStringLiteral("the page has no control %1").arg(QLatin1String(s.Control));
      continue;
    }
    // Hidden controls are skipped, but a control on a tab that is merely not current still counts.
    if (!PageDriver::ShownOnItsTab(control, page)) continue;
    const QString text = PageDriver::ValueOf(control);
    QString why;
    const QByteArray oid = InstanceOf(s, at);
    const std::optional<Wire> w = Encode(s, oid, text, shown, &why);
    // Noted before the failure check, so the instance compares case-free even if this control
    // could not be encoded.
    if (s.How == Held::HexText) e.CaseFree.insert(oid);
    if (!w) {
      e.Problems << why;
      continue;
    }
    // Bit controls add up: two controls whose encoded numbers are 1 and 4 give the instance 5,
    // checked once all controls are read.
    if (s.How == Held::Bit) {
      bits[oid] += w->Data.toLongLong();
      bitsBy[oid] << QLatin1String(s.Control);
      continue;
    }
    expect(e, oid, *w, QLatin1String(s.Control));
    // Withdrawn after a change, or read-only (a WEP key other than the valid one): not written.
    const auto *edit = qobject_cast<const QLineEdit *>(control);
    // The unit may instead keep what it held, but only when it holds a value for the instance.
    if (withdrawn.contains(QLatin1String(s.Control)) || (edit && edit->isReadOnly()))
      if (const std::optional<Wire> held = device.Value(oid)) e.Or.insert(oid, *held);
  }
  for (auto it = bits.begin(); it != bits.end(); ++it) expect(e, it.key(), Wire::Number(it.value()), bitsBy[it.key()].join('+'));
  if (const CarrierRule &rule = Carriers(title)) rule(shown, device, at, e);
  // keys() is a copy taken first, so twins added here are not followed on to their own twins.
  for (const QByteArray &oid : e.Values.keys())
    for (const QByteArray &twin : Linked(oid)) expect(e, twin, e.Values.value(oid), NameOf(oid));
  for (QWidget *c : PageDriver::InputControls(page))
    if (c->window() == page && PageDriver::ShownOnItsTab(c, page) && !described.contains(c->objectName()) &&
        !ignored.contains(c->objectName()) && !NotSettings(title).contains(c->objectName()))
      e.Problems << QStringLiteral("nothing says what %1 stands for").arg(c->objectName());
  return e;
}

// Like the values Expect gathers, this one is copied to the instance's linked twins.
void ExpectAlso(Expected &e, const QByteArray &oid, const Wire &value, const QString &why) {
  expect(e, oid, value, why);
  for (const QByteArray &twin : Linked(oid)) expect(e, twin, value, NameOf(oid));
}

QStringList JudgeApply(const SimState &before, const SimState &after, const Expected &e) {
  QStringList out = JudgeShown(after, e);
  // Each entry of the diff pairs the value before with the value after.
  const auto diff = SimState::Diff(before, after);
  for (auto it = diff.begin(); it != diff.end(); ++it)
    if (!e.Values.contains(it.key()))
      out << QStringLiteral("%1 changed from %2 to %3, which nothing shown asks for")
                 .arg(NameOf(it.key()), held(it->first), held(it->second));
  return out;
}

QStringList JudgeShown(const SimState &device, const Expected &e) {
  QStringList out;
  for (auto it = e.Values.begin(); it != e.Values.end(); ++it) {
    const std::optional<Wire> now = device.Value(it.key());
    // Without this skip, instances the unit never stores would always be reported.
    if (!now) continue;  // no stored setting (a command, a read-only status value)
    auto same = [&](const Wire &w) {
      return e.CaseFree.contains(it.key()) ? now->Data.toLower() == w.Data.toLower() && now->Type == w.Type : *now == w;
    };
    // Passes when the value matches what the page shows or, for withdrawn and read-only controls,
    // what the unit held before.
    if (!same(it.value()) && !(e.Or.contains(it.key()) && same(e.Or.value(it.key()))))
      out << QStringLiteral("%1 shows %2, the unit holds %3").arg(e.By.value(it.key()).join(','), it->Text(), now->Text()) +
                 QStringLiteral(" (%1)").arg(NameOf(it.key()));
  }
  return out;
}

}  // namespace Sweep
