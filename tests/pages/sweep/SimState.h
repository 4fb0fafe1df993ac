#pragma once
// The simulated unit's stored settings as its state file holds them ("OID i N" or "OID x HEX"): the
// whole state, compared as the unit holds it, without the module's own value conversions.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// One stored value: a number ('i', its decimal text) or octets ('x').
struct Wire {
  char Type = 'i';
  QByteArray Data;
  bool operator==(const Wire &o) const { return Type == o.Type && Data == o.Data; }
  bool operator!=(const Wire &o) const { return !(*this == o); }
  // "5", or the octets as text where they are printable, else in hexadecimal ("0x0A0B").
  QString Text() const;
  static Wire Number(qint64 n) { return {'i', QByteArray::number(n)}; }
  static Wire Octets(const QByteArray &b) { return {'x', b}; }
};

class SimState {
public:
  static SimState Read(const QString &path);

  bool Empty() const { return Values.isEmpty(); }
  bool Has(const QByteArray &oid) const { return Values.contains(oid); }
  std::optional<Wire> Value(const QByteArray &oid) const;
  // The instance's value as the file gives it (decimal, or the octets in upper-case hexadecimal).
  std::optional<QString> Raw(const QByteArray &oid) const;
  const QMap<QByteArray, Wire> &All() const { return Values; }

  // Every instance whose value differs between the two states, or that only one of them holds.
  static QMap<QByteArray, std::pair<std::optional<Wire>, std::optional<Wire>>> Diff(const SimState &before,
                                                                                    const SimState &after);

private:
  QMap<QByteArray, Wire> Values;
};
