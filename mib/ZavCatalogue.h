#pragma once
// The device MIB catalogue: every object the module reads or writes, grouped by MIB section.
#include <cstdint>
#include "VxSNMPVarDef.h"
#include "ZavMibRoots.h"

// How the device completes a definition's identifier into an instance.
enum class ZavForm : uint8_t {
  Scalar,    // ".0" appended
  Instance,  // the identifier already holds its instance (radio number, entry)
  Column,    // a table column; the device appends the row index
  RowKey,    // the blank key definition standing for a row index; never requested
};

struct ZavMibObject {
  VxSNMPVarDefStatic Def;
  ZavForm Form;
};

// A section's objects end with a record whose Def.Oid is null.
struct ZavMibSection {
  const char *Title;
  const ZavMibObject *Objects;
};

extern const ZavMibObject kMibProductObjects[];
extern const ZavMibObject kMibHomeInformation[];
extern const ZavMibObject kMibWirelessSettingsPerRadio[];
extern const ZavMibObject kMibRADIUSAndAccountingServers[];
extern const ZavMibObject kMibSiteSurvey[];
extern const ZavMibObject kMibLAN[];
extern const ZavMibObject kMibRadioPerformance[];
extern const ZavMibObject kMibFiltersAndPartition[];
extern const ZavMibObject kMibGrouping[];
extern const ZavMibObject kMibMultiSSIDAndVLAN[];
extern const ZavMibObject kMibDataRates[];
extern const ZavMibObject kMibRogueAccessPoints[];
extern const ZavMibObject kMibDHCPServer[];
extern const ZavMibObject kMibAdministration[];
extern const ZavMibObject kMibSystem[];
extern const ZavMibObject kMibFileTransfer[];
extern const ZavMibObject kMibTime[];
extern const ZavMibObject kMibConfigurationCommit[];
extern const ZavMibObject kMibDeviceInformation[];
extern const ZavMibObject kMibStatistics[];
extern const ZavMibObject kMibIndication[];
extern const ZavMibObject kMibClients[];
extern const ZavMibObject kMibLog[];
extern const ZavMibObject kMibStatusLED[];
extern const ZavMibObject kMibWDSInformation[];
extern const ZavMibObject kMibCapabilities[];

// Every section in MIB order; ends with a record whose Title is null.
extern const ZavMibSection kZavCatalogue[];

// Visits every catalogued definition in section order.
template <typename F> void ZavForEachObject(F &&f) {
  for (const ZavMibSection *s = kZavCatalogue; s->Title; ++s)
    for (const ZavMibObject *o = s->Objects; o->Def.Oid; ++o) f(*s, *o);
}
