/*
 * Holds every value of the simulated device in Cells_, an ordered map from full OID to a cell that
 * points at its SimColumn. The constructor builds Columns_ once from the catalogue. Factory then
 * fills scalars, instances and the fixed-size table rows, and the row helpers add or clear table
 * rows named by a relative prefix. Relative text is either under the R root or starts with "Q."
 * for the Q root, and Abs converts it to a full OID. Gets and walks read through Find and Next,
 * sets go through CheckSet then Put, and settings travel as text lines through Save and Load.
 * Cells keep raw pointers into Columns_, which is only rebuilt inside the constructor.
 */
#include "SimStore.h"
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include "VxOptionList.h"
#include "ZavCatalogue.h"

namespace {

// The trailing dot makes a prefix test match only the root itself, not a sibling whose last arc
// merely begins with the same digits.
const std::string kRootR = std::string(kZavRootR) + ".";
const std::string kRootQ = std::string(kZavRootQ) + ".";

// Object groups that older firmware lacks, relative to the private root.
const char *const kOptionalGroups[] = {
    "2.1.1.1.17.", "2.1.1.1.18.", "2.1.1.1.19.",                 // accounting
    "2.1.1.1.21.", "2.1.1.1.22.", "2.1.1.1.23.",                 // backup accounting
    "2.1.8", "2.1.9", "2.1.10", "2.1.11",                        // backup RADIUS
    "3.5.",                                                      // rate control
    "3.1.1.15.",                                                 // IGMP snooping
    "3.4.3.1.16", "3.4.4.",                                      // priority
    "4.1.1", "4.1.2.",                                           // admin IP limits
    "4.1.9.2",                                                   // WLAN admin
    "4.1.8.",                                                    // manager VLAN
    "4.1.10.",                                                   // admin IP ranges
    "4.1.9.1",                                                   // ping control
    "3.7.",                                                      // DHCP server
};

// Values that only the device sets, although some tables declare them "invalid".
const std::set<std::string> kDeviceOwned = {"bChannelList", "bRadioFrequency", "bwdsChannelList"};

bool Optional(const std::string &rel) {
  for (const char *g : kOptionalGroups) {
    std::string p(g);
    if (rel == p || rel.rfind(p.back() == '.' ? p : p + ".", 0) == 0) return true;
  }
  return false;
}

// The length limit is chosen by object name, and 64 is the default. SetText truncates to this
// limit, and CheckSet rejects longer strings with wrongLength.
size_t MaxLengthOf(const std::string &name) {
  if (name == "bSSID" || name == "adMSSIDSSID" || name == "bWepKeyValue" || name == "adMSSIDKey" || name == "adDataRate")
    return 32;
  if (name == "bSecPassPhrase" || name == "adMSSIDPassPhrase") return 63;
  if (name.find("FileName") != std::string::npos || name.find("filename") != std::string::npos ||
      name == "uFirmwareImageName" || name == "uSSLCertFileName" || name == "uSSLKeyFileName")
    return 128;
  return 64;
}

// Writes two uppercase hex digits per byte, so the bytes 0x0A and 0xFF become "0AFF".
std::string Hex(const std::string &bytes) {
  static const char *d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// The isxdigit checks are needed because %2x alone would accept a leading space or sign. Odd
// lengths are rejected. Empty text gives empty bytes and returns true. On failure out holds the
// bytes decoded so far.
bool Unhex(const std::string &hex, std::string &out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned v = 0;
    if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &v) != 1 || !isxdigit(uchar(hex[i])) || !isxdigit(uchar(hex[i + 1])))
      return false;
    out += char(v);
  }
  return true;
}

bool ParseAddress(const std::string &dotted, std::string &out) {
  unsigned a, b, c, d;
  char tail;
  if (std::sscanf(dotted.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 || b > 255 || c > 255 || d > 255)
    return false;
  out = {char(a), char(b), char(c), char(d)};
  return true;
}

}  // namespace

// An empty OID signals failure. A single leading dot is dropped. Each arc must be 1 to 10 digits
// and at most 0xFFFFFFFF, so "4294967296" is rejected despite having 10 digits. A trailing dot
// gives no empty final part and is accepted.
SimOid SimParseOid(const std::string &dotted) {
  SimOid oid;
  std::string s = dotted;
  if (!s.empty() && s[0] == '.') s.erase(0, 1);
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, '.')) {
    if (part.empty() || part.size() > 10 || part.find_first_not_of("0123456789") != std::string::npos) return {};
    unsigned long v = std::stoul(part);
    if (v > 0xFFFFFFFFul) return {};
    oid.push_back(uint32_t(v));
  }
  return oid;
}

// Produces dotted text without a leading dot, and an empty OID gives empty text.
std::string SimOidText(const SimOid &oid) {
  std::string s;
  for (size_t i = 0; i < oid.size(); ++i) s += (i ? "." : "") + std::to_string(oid[i]);
  return s;
}

// Row-key and not-accessible objects get no column. An object whose access is "invalid" is
// writable unless the device owns it. When the same OID appears in several tables, the entries
// merge into one column that is writable if any of those tables writes it.
SimStore::SimStore(bool oldFirmware) : Old_(oldFirmware) {
  std::map<std::string, size_t> byOid;
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    if (o.Form == ZavForm::RowKey || o.Def.Access == notaccess) return;
    std::string full = o.Def.Oid;
    std::string rel = full.rfind(kRootR, 0) == 0 ? full.substr(kRootR.size()) : "Q." + full.substr(kRootQ.size());
    if (Old_ && Optional(rel)) return;
    bool writable = o.Def.Access == readwrite || (o.Def.Access == invalid && !kDeviceOwned.count(o.Def.Name));
    auto it = byOid.find(full);
    if (it != byOid.end()) {  // an alias: the object is writable when any of its tables writes it
      Columns_[it->second].Writable = Columns_[it->second].Writable || writable;
      return;
    }
    SimColumn c;
    c.Name = o.Def.Name;
    c.Oid = SimParseOid(full);
    c.Syntax = o.Def.Syntax;
    c.Writable = writable;
    c.Options = o.Def.Options;
    c.MaxLength = MaxLengthOf(c.Name);
    c.IsColumn = o.Form == ZavForm::Column;
    c.Scalar = o.Form == ZavForm::Scalar;
    // Any name containing "Port" is capped at 65535. The two VLAN identifiers are capped at 4094.
    if (c.Name.find("Port") != std::string::npos) c.Max = 65535;
    if (c.Name == "adVlanTagID" || c.Name == "admManagerVLANID") c.Max = 4094;
    byOid[full] = Columns_.size();
    Columns_.push_back(c);
  });
  // Multi-SSID entries catalogued both as columns and as instances are one object on the device.
  std::vector<SimColumn> kept;
  // This pass is quadratic. An instance entry lying below a column's OID is dropped, so its cells
  // come only from AddRow on that column. For example a column X and an instance X.3 leave only X.
  for (const SimColumn &c : Columns_) {
    bool inTable = false;
    for (const SimColumn &col : Columns_)
      inTable = inTable || (col.IsColumn && !c.IsColumn && c.Oid.size() > col.Oid.size() &&
                            std::equal(col.Oid.begin(), col.Oid.end(), c.Oid.begin()));
    if (!inTable) kept.push_back(c);
  }
  Columns_ = std::move(kept);
}

// "Q.5.1" resolves under the Q root and any other text under the R root. Text that does not parse
// yields an empty OID, which matches no cell.
SimOid SimStore::Abs(const std::string &rel) const {
  if (rel.rfind("Q.", 0) == 0) return SimParseOid(kRootQ + rel.substr(2));
  return SimParseOid(kRootR + rel);
}

SimCell *SimStore::Cell(const std::string &rel) {
  auto it = Cells_.find(Abs(rel));
  return it == Cells_.end() ? nullptr : &it->second;
}

const SimCell *SimStore::CellC(const std::string &rel) const {
  auto it = Cells_.find(Abs(rel));
  return it == Cells_.end() ? nullptr : &it->second;
}

long SimStore::Num(const std::string &rel) const {
  const SimCell *c = CellC(rel);
  return c ? c->Value.Number : 0;
}

std::string SimStore::Text(const std::string &rel) const {
  const SimCell *c = CellC(rel);
  return c ? c->Value.Bytes : std::string();
}

std::string SimStore::Address(const std::string &rel) const {
  const SimCell *c = CellC(rel);
  if (!c || c->Value.Bytes.size() != 4) return "0.0.0.0";
  return ValueText(ipaddress, c->Value);
}

// The setters silently do nothing when the cell does not exist, for example in a table row not yet
// added.
void SimStore::SetNum(const std::string &rel, long v) {
  if (SimCell *c = Cell(rel)) c->Value.Number = v;
}

void SimStore::SetText(const std::string &rel, const std::string &s) {
  // Text is truncated to the column's limit, so a 40-character SSID is stored as its first 32
  // characters.
  if (SimCell *c = Cell(rel)) c->Value.Bytes = s.substr(0, c->Column->MaxLength);
}

void SimStore::SetAddress(const std::string &rel, const std::string &dotted) {
  std::string b;
  // Text that is not a dotted address leaves the old value in place.
  if (SimCell *c = Cell(rel); c && ParseAddress(dotted, b)) c->Value.Bytes = b;
}

void SimStore::SetMac(const std::string &rel, const std::string &hex12) {
  std::string b;
  // Exactly 12 hex digits are required, giving the 6 bytes of a MAC address.
  if (SimCell *c = Cell(rel); c && hex12.size() == 12 && Unhex(hex12, b)) c->Value.Bytes = b;
}

void SimStore::Copy(const std::string &fromRel, const std::string &toRel) {
  const SimCell *from = CellC(fromRel);
  // Both the number and the bytes are copied, and only when both cells exist.
  if (SimCell *to = Cell(toRel); from && to) to->Value = from->Value;
}

// Address columns start as zero bytes of their proper length. An enumerated integer starts at its
// first option, so a later CheckSet on the unchanged value still passes.
static SimValue EmptyValue(const SimColumn &c) {
  SimValue v;
  if (c.Syntax == ipaddress) v.Bytes = std::string(4, '\0');
  if (c.Syntax == macaddress) v.Bytes = std::string(6, '\0');
  if (c.Syntax == integer && c.Options && c.Options->Count()) v.Number = c.Options->Item(0).Value;
  return v;
}

// For each column under the prefix, every cell strictly below the column's OID is erased. This
// relies on the ordered map keeping a column's instances together just after it. A radio of 0
// selects all columns; any other value keeps only columns whose last arc equals it.
void SimStore::ClearRows(const std::string &prefix, int radio) {
  const SimOid p = Abs(prefix);
  for (const SimColumn &c : Columns_) {
    if (!c.IsColumn || c.Oid.size() < p.size() || !std::equal(p.begin(), p.end(), c.Oid.begin())) continue;
    if (radio && c.Oid.back() != uint32_t(radio)) continue;
    auto it = Cells_.upper_bound(c.Oid);
    while (it != Cells_.end() && it->first.size() > c.Oid.size() && std::equal(c.Oid.begin(), c.Oid.end(), it->first.begin()))
      it = Cells_.erase(it);
  }
}

// Creates, or resets to its empty value, the cell at column OID plus suffix for each matching
// column. The cell stores &c, which points into Columns_ through the range loop's reference.
void SimStore::AddRow(const std::string &prefix, const std::string &suffix, int radio) {
  const SimOid p = Abs(prefix), s = SimParseOid(suffix);
  for (const SimColumn &c : Columns_) {
    if (!c.IsColumn || c.Oid.size() < p.size() || !std::equal(p.begin(), p.end(), c.Oid.begin())) continue;
    if (radio && c.Oid.back() != uint32_t(radio)) continue;
    SimOid oid = c.Oid;
    oid.insert(oid.end(), s.begin(), s.end());
    Cells_[oid] = SimCell{&c, EmptyValue(c)};
  }
}

// Unlike ClearRows and AddRow, this has no radio filter: the suffix is erased in every column
// under the prefix.
void SimStore::RemoveRow(const std::string &prefix, const std::string &suffix) {
  const SimOid p = Abs(prefix), sfx = SimParseOid(suffix);
  for (const SimColumn &c : Columns_) {
    if (!c.IsColumn || c.Oid.size() < p.size() || !std::equal(p.begin(), p.end(), c.Oid.begin())) continue;
    SimOid oid = c.Oid;
    oid.insert(oid.end(), sfx.begin(), sfx.end());
    Cells_.erase(oid);
  }
}

// Scalars get the ".0" instance, and instance objects keep their own OID. The fixed rows are 16
// per filter table, 16 per radio in the third table, 2 × 8 rows "r.e", 8 static-pool rows and 5
// administrator ranges. Under old firmware the optional groups have no columns, so AddRow adds
// nothing for them.
void SimStore::Factory() {
  Cells_.clear();
  for (const SimColumn &c : Columns_) {
    if (c.IsColumn) continue;
    SimOid oid = c.Oid;
    if (c.Scalar) oid.push_back(0);
    Cells_[oid] = SimCell{&c, EmptyValue(c)};
  }
  // Tables of fixed size: filter slots, multi-SSID entries, static pool, administrator ranges. Free slots hold zeros.
  for (int n = 1; n <= 16; ++n) {
    AddRow("3.2.1.2.1.", std::to_string(n));
    AddRow("3.2.3.2.1.", std::to_string(n));
    for (int r = 1; r <= 2; ++r) AddRow("3.2.2.2.1.", std::to_string(n), r);
  }
  for (int r = 1; r <= 2; ++r)
    for (int e = 1; e <= 8; ++e) AddRow("3.4.3.1.", std::to_string(r) + "." + std::to_string(e));
  for (int n = 1; n <= 8; ++n) AddRow("3.7.3.1.1.", std::to_string(n));
  for (int n = 1; n <= 5; ++n) AddRow("4.1.10.1.", std::to_string(n));
}

// Lists the suffixes under the given column in map order, which is numeric arc by arc. For example
// cells col.1 and col.10 give "1" then "10". The scan stops at the first key not under the column.
std::vector<std::string> SimStore::RowSuffixes(const std::string &firstColumn) const {
  std::vector<std::string> rows;
  const SimOid c = Abs(firstColumn);
  for (auto it = Cells_.upper_bound(c); it != Cells_.end(); ++it) {
    if (it->first.size() <= c.size() || !std::equal(c.begin(), c.end(), it->first.begin())) break;
    rows.push_back(SimOidText(SimOid(it->first.begin() + long(c.size()), it->first.end())));
  }
  return rows;
}

const SimCell *SimStore::Find(const SimOid &oid) const {
  auto it = Cells_.find(oid);
  return it == Cells_.end() ? nullptr : &it->second;
}

// Returns the first cell strictly after oid, which is the get-next answer, or null when the walk
// is past the last cell.
const std::pair<const SimOid, SimCell> *SimStore::Next(const SimOid &oid) const {
  auto it = Cells_.upper_bound(oid);
  return it == Cells_.end() ? nullptr : &*it;
}

// Returns true when oid lies strictly below some known object. CheckSet uses this to answer
// noCreation rather than notWritable for an absent cell.
bool SimStore::KnownPrefix(const SimOid &oid) const {
  for (const SimColumn &c : Columns_)
    if (oid.size() > c.Oid.size() && std::equal(c.Oid.begin(), c.Oid.end(), oid.begin())) return true;
  return false;
}

// The checks run in order: the cell exists, the column is writable, the type matches the syntax,
// then the value fits. Enumerated integers must equal one option, and other integers must lie from
// Min to Max. Strings may hold bytes of 0x80 and above but no control characters. For example a
// 33-byte SSID fails with wrongLength.
int SimStore::CheckSet(const SimOid &oid, int asnType, const SimValue &v) const {
  const SimCell *cell = Find(oid);
  if (!cell) return KnownPrefix(oid) ? SNMP_ERR_NOCREATION : SNMP_ERR_NOTWRITABLE;
  const SimColumn &c = *cell->Column;
  if (!c.Writable) return SNMP_ERR_NOTWRITABLE;
  switch (c.Syntax) {
  case integer:
    if (asnType != ASN_INTEGER) return SNMP_ERR_WRONGTYPE;
    if (c.Options) {
      for (int i = 0; i < c.Options->Count(); ++i)
        if (c.Options->Item(i).Value == v.Number) return SNMP_ERR_NOERROR;
      return SNMP_ERR_WRONGVALUE;
    }
    return v.Number < c.Min || v.Number > c.Max ? SNMP_ERR_WRONGVALUE : SNMP_ERR_NOERROR;
  case ipaddress:
    if (asnType != ASN_IPADDRESS) return SNMP_ERR_WRONGTYPE;
    return v.Bytes.size() == 4 ? SNMP_ERR_NOERROR : SNMP_ERR_WRONGLENGTH;
  case macaddress:
    if (asnType != ASN_OCTET_STR) return SNMP_ERR_WRONGTYPE;
    return v.Bytes.size() == 6 ? SNMP_ERR_NOERROR : SNMP_ERR_WRONGLENGTH;
  default:
    if (asnType != ASN_OCTET_STR) return SNMP_ERR_WRONGTYPE;
    if (v.Bytes.size() > c.MaxLength) return SNMP_ERR_WRONGLENGTH;
    for (unsigned char ch : v.Bytes)  // a display string holds printable characters only
      if (ch < 0x20 || ch == 0x7F) return SNMP_ERR_WRONGVALUE;
    return SNMP_ERR_NOERROR;
  }
}

// Performs no checks of its own, so callers run CheckSet first. A missing cell is ignored.
void SimStore::Put(const SimOid &oid, const SimValue &v) {
  auto it = Cells_.find(oid);
  if (it != Cells_.end()) it->second.Value = v;
}

// Integers become decimal and 4-byte addresses become dotted text. Any other address length and
// all MACs become hex, and strings are returned as they are.
std::string SimStore::ValueText(int syntax, const SimValue &v) {
  switch (syntax) {
  case integer:
    return std::to_string(v.Number);
  case ipaddress: {
    if (v.Bytes.size() != 4) return Hex(v.Bytes);
    std::string s;
    for (size_t i = 0; i < 4; ++i) s += (i ? "." : "") + std::to_string(uchar(v.Bytes[i]));
    return s;
  }
  case macaddress:
    return Hex(v.Bytes);
  default:
    return v.Bytes;
  }
}

// Only writable cells are saved, one per line in OID order, as "OID i NUMBER" or "OID x HEX".
// Empty bytes leave nothing after the x, which Unhex reads back as empty.
std::string SimStore::Save() const {
  std::string out;
  for (const auto &[oid, cell] : Cells_) {
    if (!cell.Column->Writable) continue;
    out += SimOidText(oid) + (cell.Column->Syntax == integer ? " i " + std::to_string(cell.Value.Number)
                                                             : " x " + Hex(cell.Value.Bytes)) + "\n";
  }
  return out;
}

// Every line is parsed and checked before anything is applied, so one bad line leaves the store
// unchanged. A line needs a cell that already exists and that passes CheckSet, which rules out
// read-only objects and rows not yet added.
bool SimStore::Load(const std::string &text, std::string &error) {
  std::istringstream in(text);
  std::string line;
  std::vector<std::pair<SimOid, SimValue>> values;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string oidText, type, value;
    words >> oidText >> type >> value;
    SimOid oid = SimParseOid(oidText);
    SimValue v;
    bool ok = !oid.empty() && (type == "i" || type == "x");
    if (ok && type == "i") {
      char *end = nullptr;
      v.Number = std::strtol(value.c_str(), &end, 10);
      ok = !value.empty() && !*end;
    } else if (ok) {
      ok = Unhex(value, v.Bytes);
    }
    const SimCell *cell = ok ? Find(oid) : nullptr;
    // Rows of the tables the device fills itself are not settings; anything else must pass a set's checks.
    if (!cell || CheckSet(oid, cell->Column->Syntax == integer ? ASN_INTEGER
                                : cell->Column->Syntax == ipaddress ? ASN_IPADDRESS : ASN_OCTET_STR, v)) {
      error = "line " + std::to_string(n) + ": " + line;
      return false;
    }
    values.emplace_back(oid, v);
  }
  // All lines have already passed their checks, so this final pass stores them without further
  // tests.
  for (const auto &[oid, v] : values) Put(oid, v);
  return true;
}
