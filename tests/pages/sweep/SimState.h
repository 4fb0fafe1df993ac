#pragma once
// The simulated unit's running settings as its state file holds them ("OID i N" or "OID x HEX"),
// read back into the texts the module shows, without the module's own value conversions.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

struct VxSNMPVarDef;

class SimState {
public:
  static SimState Read(const QString &path);

  bool Empty() const { return Values.isEmpty(); }
  bool Has(const QByteArray &oid) const { return Values.contains(oid); }
  // The instance's value as text, or nothing when the file has no such writable instance.
  std::optional<QString> Raw(const QByteArray &oid) const;
  // The instance the definition was last read from, as the module shows a value of its syntax.
  std::optional<QString> TextFor(const VxSNMPVarDef &def) const;

private:
  struct Value {
    char Type = 'i';
    QByteArray Data;  // decimal text for 'i', octets for 'x'
  };
  QMap<QByteArray, Value> Values;
};
