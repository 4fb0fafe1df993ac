#pragma once
// Judges a page by what its controls show and the unit's whole state: each shown control's object
// must hold what the control shows, encoded here from the object's syntax, and an apply may change
// nothing else.
#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "ShownObjects.h"
#include "SimState.h"

namespace Sweep {

struct Expected {
  QMap<QByteArray, Wire> Values;       // instance -> what the unit must hold
  QMap<QByteArray, QStringList> By;    // instance -> the controls showing it
  QSet<QByteArray> CaseFree;           // hexadecimal texts, the same in either case
  // Controls the page took out of the operator's hands after they were changed (disabled or hidden
  // by a later change): the unit may hold what they show or what it held before.
  QMap<QByteArray, Wire> Or;
  QStringList Problems;                // texts that cannot be held, controls at odds
};

// What the page shows of the unit: every described control that is shown on its tab (whether
// enabled or not); those in `withdrawn` may also have been left as the unit held them. Controls of the page that take input and are neither
// described nor in `ignored` are problems: the table must say what they stand for.
// `device` is the unit's state the page's rules for hidden carriers start from (before an apply, or
// as it is when a page looks at it).
Expected Expect(QDialog *page, const QString &title, const Place &at, const QStringList &withdrawn,
                const QStringList &ignored, const SimState &device);
// Adds a value the unit must hold for a reason of its own (a hidden carrier the page fills).
void ExpectAlso(Expected &e, const QByteArray &oid, const Wire &value, const QString &why);

// An apply from `before` to `after`: every expected instance holds its value, and every instance
// that changed was expected ("nothing else may change").
QStringList JudgeApply(const SimState &before, const SimState &after, const Expected &e);
// A page looking at the unit: every expected instance holds its value.
QStringList JudgeShown(const SimState &device, const Expected &e);

// A readable name of an instance: the catalogue's name and the instance's own part.
QString NameOf(const QByteArray &oid);

}  // namespace Sweep
