#pragma once
// The device's objects: every readable instance of the catalogue with its value, and the rules a set must pass.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VxOptionList;

using SimOid = std::vector<uint32_t>;
SimOid SimParseOid(const std::string &dotted);  // empty on a malformed text
std::string SimOidText(const SimOid &oid);

// What every instance of one catalogued object shares.
struct SimColumn {
  std::string Name;
  SimOid Oid;  // the catalogue's identifier (column or instance)
  int Syntax = 0;
  bool Writable = false;
  const VxOptionList *Options = nullptr;
  size_t MaxLength = 0;  // display strings
  long Min = 0, Max = 2147483647;
  bool IsColumn = false;  // rows are appended by the device
  bool Scalar = false;    // served with ".0"
};

struct SimValue {
  long Number = 0;    // integer
  std::string Bytes;  // display string, 4 address octets or 6 MAC octets
  bool operator==(const SimValue &) const = default;
};

struct SimCell {
  const SimColumn *Column = nullptr;
  SimValue Value;
};

class SimStore {
public:
  explicit SimStore(bool oldFirmware);

  void Factory();  // every value back to zero, the fixed tables with free rows
  SimStore(const SimStore &) = delete;
  SimStore &operator=(const SimStore &) = delete;
  const SimCell *Find(const SimOid &oid) const;
  // The first instance after oid in identifier order, or null at the end.
  const std::pair<const SimOid, SimCell> *Next(const SimOid &oid) const;
  bool KnownPrefix(const SimOid &oid) const;  // oid names an object (column or scalar) without a valid instance
  // An SNMP error status for a set of this value with this ASN.1 type (0 when acceptable).
  int CheckSet(const SimOid &oid, int asnType, const SimValue &v) const;
  void Put(const SimOid &oid, const SimValue &v);

  // Access by identifier relative to the private root ("5.1.0") or with a leading "Q.".
  long Num(const std::string &rel) const;
  std::string Text(const std::string &rel) const;  // display strings
  std::string Address(const std::string &rel) const;  // dotted
  void SetNum(const std::string &rel, long v);
  void SetText(const std::string &rel, const std::string &s);
  void SetAddress(const std::string &rel, const std::string &dotted);
  void SetMac(const std::string &rel, const std::string &hex12);
  void Copy(const std::string &fromRel, const std::string &toRel);

  // Rows of a table, addressed by the column identifiers relative to the root and a row suffix.
  // radio > 0 picks the columns whose identifier ends in that radio number.
  void ClearRows(const std::string &columnPrefix, int radio = 0);
  void AddRow(const std::string &columnPrefix, const std::string &suffix, int radio = 0);
  void RemoveRow(const std::string &columnPrefix, const std::string &suffix);
  std::vector<std::string> RowSuffixes(const std::string &firstColumn) const;

  // Settings: writable instances as text lines "OID TYPE VALUE", read back by Load.
  std::string Save() const;
  bool Load(const std::string &text, std::string &error);

  static std::string ValueText(int syntax, const SimValue &v);  // trace form
  const std::map<SimOid, SimCell> &Cells() const { return Cells_; }
  size_t ColumnCount() const { return Columns_.size(); }

private:
  SimOid Abs(const std::string &rel) const;
  SimCell *Cell(const std::string &rel);
  const SimCell *CellC(const std::string &rel) const;

  bool Old_;
  std::vector<SimColumn> Columns_;  // stable after construction
  std::map<SimOid, SimCell> Cells_;
};
