#pragma once
// An ordered list of definitions handed to one request; pages address definitions by index.
#include <memory>
#include <vector>
#include "VxSNMPVarDef.h"
#include "VxOptionList.h"

class VxSNMPVarList {
public:
  VxSNMPVarList();
  VxSNMPVarList(const VxSNMPVarDefStatic *table, uint8_t listType, int32_t keyCount);
  VxSNMPVarList(const VxSNMPVarList &other);
  VxSNMPVarList &operator=(const VxSNMPVarList &other);

  void Append(const VxSNMPVarDefStatic *table);
  void Append(const VxSNMPVarDef &def);
  // Copies list type, key count, description and the definitions; keeps InstanceSuffix.
  void Assign(const VxSNMPVarList &other);

  int Count() const { return int(Defs.size()); }
  VxSNMPVarDef &Item(int i) { return Defs[size_t(i)]; }
  const VxSNMPVarDef &Item(int i) const { return Defs[size_t(i)]; }

  // The position of the definition called `name` whose identifier ends in `instance` (e.g. "1" for
  // the first radio, "2.3" for entry 3 of the second; empty: any). -1 when none is, -2 when several are.
  int Find(const QString &name, QByteArrayView instance = {}) const;

  bool IsRequested(int i) const;
  bool IsWritten(int i) const;
  bool IsImplied(int i) const;
  bool IsColumnShown(int i) const;
  bool IsColumnHidden(int i) const;
  int ShownColumnCount() const;
  int HiddenColumnCount() const;
  bool IsTable() const { return ListType == MVT_FMV || ListType == MVT_UMV; }

  QByteArray InstanceSuffix;
  int32_t KeyCount = 0;
  uint8_t ListType = SVT_SV;
  QString Description;

private:
  std::vector<VxSNMPVarDef> Defs;
  std::vector<std::unique_ptr<VxOptionList>> OwnedOptions;  // never filled by this system
};
