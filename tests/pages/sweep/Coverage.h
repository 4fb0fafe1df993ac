#pragma once
// What the rounds of every row have covered, page by page, and what they have not: objects an apply
// wrote but no apply ever changed, items of lists never applied, boxes never set or never cleared.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Sweep {

class Coverage {
public:
  static Coverage &Run();  // one for the whole run of the sweep

  void Written(const QString &page, const QStringList &oids);
  void Varied(const QString &page, const QByteArray &oid);
  void Held(const QString &page, const QString &object);
  // Values an operator could give the control (a list's items, "checked" and "unchecked", a radio
  // group's choices), and the values it was applied with while its object changed to them.
  void Offered(const QString &page, const QString &control, const QStringList &values);
  void Applied(const QString &page, const QString &control, const QString &value);

  // Everything not covered, one line each.
  QStringList Gaps() const;

private:
  QMap<QString, QSet<QByteArray>> WrittenOids, VariedOids;
  QMap<QString, QSet<QString>> HeldObjects;
  QMap<QString, QMap<QString, QSet<QString>>> OfferedValues, AppliedValues;
};

}  // namespace Sweep
