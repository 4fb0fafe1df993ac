/*
 * Records, page by page, which instances an apply wrote and which it changed, and which values
 * each control offered and was applied with; Gaps turns the differences into readable lines. Run
 * hands out one record shared by the whole sweep. The recording methods only add to sets, so
 * repeated calls change nothing, and Gaps reads everything at the end.
 */
#include "Coverage.h"

#include "Oracle.h"

namespace Sweep {

Coverage &Coverage::Run() {
  // A function-local static: built on the first call and shared by every later caller until the
  // program ends.
  static Coverage c;
  return c;
}

void Coverage::Written(const QString &page, const QStringList &oids) {
  // Oids arrive as text and are kept as Latin-1 bytes so they compare equal to those given to
  // Varied.
  for (const QString &o : oids) WrittenOids[page].insert(o.toLatin1());
}

void Coverage::Varied(const QString &page, const QByteArray &oid) { VariedOids[page].insert(oid); }

void Coverage::Held(const QString &page, const QString &object) { HeldObjects[page].insert(object); }

void Coverage::Offered(const QString &page, const QString &control, const QStringList &values) {
  for (const QString &v : values) OfferedValues[page][control].insert(v);
}

void Coverage::Applied(const QString &page, const QString &control, const QString &value) {
  AppliedValues[page][control].insert(value);
}

QStringList Coverage::Gaps() const {
  QStringList out;
  for (auto page = WrittenOids.begin(); page != WrittenOids.end(); ++page) {
    QStringList never;
    for (const QByteArray &oid : page.value()) {
      if (VariedOids.value(page.key()).contains(oid)) continue;
      const QString name = NameOf(oid);
      // The object part is the name up to its first dot; a hold on either the full name or that
      // part excuses the instance.
      const QString object = name.section('.', 0, 0);
      if (HeldObjects.value(page.key()).contains(name) || HeldObjects.value(page.key()).contains(object)) continue;
      never << name;
    }
    never.sort();
    if (!never.isEmpty())
      out << QStringLiteral("%1: written but never changed by any row: %2").arg(page.key(), never.join(QStringLiteral(", ")));
  }
  for (auto page = OfferedValues.begin(); page != OfferedValues.end(); ++page)
    for (auto control = page->begin(); control != page->end(); ++control) {
      QStringList missing;
      for (const QString &v : control.value())
        if (!AppliedValues.value(page.key()).value(control.key()).contains(v)) missing << v;
      missing.sort();
      if (!missing.isEmpty())
        out << QStringLiteral("%1: %2 never applied as: %3").arg(page.key(), control.key(), missing.join(QStringLiteral(" | ")));
    }
  return out;
}

}  // namespace Sweep
