/*
 * Keeps an ordered vector of variable definitions, filled from static tables or single
 * definitions. It finds a definition by caption and identifier ending, and sorts each entry by its
 * access bits: requested, written, implied, or a shown or hidden column. Copies share the
 * definitions and the option lists they point to.
 */
#include "VxSNMPVarList.h"

VxSNMPVarList::VxSNMPVarList() = default;

VxSNMPVarList::VxSNMPVarList(const VxSNMPVarDefStatic *table, uint8_t listType, int32_t keyCount)
    : KeyCount(keyCount), ListType(listType) {
  Append(table);
}

// Owned option lists are never copied: they stay with the list that created them.
VxSNMPVarList::VxSNMPVarList(const VxSNMPVarList &other)
    : InstanceSuffix(other.InstanceSuffix), KeyCount(other.KeyCount), ListType(other.ListType),
      Description(other.Description), Defs(other.Defs) {}

// Assign skips InstanceSuffix, so it is copied here on its own.
VxSNMPVarList &VxSNMPVarList::operator=(const VxSNMPVarList &other) {
  if (this != &other) {
    Assign(other);
    InstanceSuffix = other.InstanceSuffix;
  }
  return *this;
}

void VxSNMPVarList::Append(const VxSNMPVarDefStatic *table) {
  // Stops at the first record with a null Oid; a null table appends nothing.
  for (const VxSNMPVarDefStatic *d = table; d && d->Oid; ++d) Defs.emplace_back(*d);
}

void VxSNMPVarList::Append(const VxSNMPVarDef &def) { Defs.push_back(def); }

void VxSNMPVarList::Assign(const VxSNMPVarList &other) {
  if (this == &other) return;
  ListType = other.ListType;
  KeyCount = other.KeyCount;
  Description = other.Description;
  Defs = other.Defs;
}

int VxSNMPVarList::Find(const QString &name, QByteArrayView instance) const {
  int found = -1;
  for (int i = 0; i < Count(); ++i) {
    const VxSNMPVarDef &d = Item(i);
    if (d.Name != name) continue;
    if (!instance.isEmpty()) {
      const QByteArray &oid = d.Oid;
      // For example, Oid "1.3.6.1.2" with instance "1.2" gives at 6, and oid[5] is '.', so it
      // matches. The dot test rejects "12" ending in "2", and at < 1 rejects an Oid equal to the
      // instance.
      const qsizetype at = oid.size() - instance.size();
      if (at < 1 || oid.at(at - 1) != '.' || QByteArrayView(oid).sliced(at) != instance) continue;
    }
    // A second match returns -2 at once.
    if (found >= 0) return -2;
    found = i;
  }
  return found;
}

static bool isInvalid(int32_t a) { return (a & invalid) != 0; }

bool VxSNMPVarList::IsRequested(int i) const {
  const int32_t a = Item(i).Access;
  return !isInvalid(a) && (a & readonly);
}

bool VxSNMPVarList::IsWritten(int i) const {
  const int32_t a = Item(i).Access;
  if (isInvalid(a)) return false;
  // In a table list the first KeyCount definitions are keys, written even without writeonly
  // access.
  return (a & writeonly) || (IsTable() && i < KeyCount);
}

bool VxSNMPVarList::IsImplied(int i) const {
  const int32_t a = Item(i).Access;
  return !isInvalid(a) && (a & implied);
}

bool VxSNMPVarList::IsColumnShown(int i) const {
  const int32_t a = Item(i).Access;
  if (isInvalid(a) || (a & hidden)) return false;
  return (a & (notaccess | derived | readonly)) != 0;
}

bool VxSNMPVarList::IsColumnHidden(int i) const {
  const int32_t a = Item(i).Access;
  // Equality, not a bit test: only an access of exactly writeonly hides for that reason, so shown
  // and hidden are not complements.
  return a == writeonly || isInvalid(a) || (a & hidden);
}

int VxSNMPVarList::ShownColumnCount() const {
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += IsColumnShown(i);
  return n;
}

int VxSNMPVarList::HiddenColumnCount() const {
  int n = 0;
  for (int i = 0; i < Count(); ++i) n += IsColumnHidden(i);
  return n;
}
