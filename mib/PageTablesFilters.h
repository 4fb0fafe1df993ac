#pragma once
// Definition tables of the access control list pages and the wireless partition page.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblEthAccessControl[];   // adEthernetAccessControl
extern const VxSNMPVarDefStatic tblEthFilterSlots[];     // adEthernetFilterMACIndex (key), adEthernetFilterMACAddr
extern const VxSNMPVarDefStatic tblWIPAccessControl[];   // adWirelessIPAccessControl
extern const VxSNMPVarDefStatic tblWIPSlots[];           // adWirelessIPIndex (key), adWirelessIPAddr
extern const VxSNMPVarDefStatic tblWMacAccessControl[];  // adWirelessMacAccessControl of radio 1, then radio 2
extern const VxSNMPVarDefStatic tblWMacSlotsA[];         // adWirelessMACIndex (key), adWirelessMACAddr of radio 1
extern const VxSNMPVarDefStatic tblWMacSlotsG[];         // the same of radio 2
// adInternalStationConnection, adEthernet2WLANAccess, adInternalStationConnectionBetweenag of
// radio 1, then of radio 2
extern const VxSNMPVarDefStatic tblWLANPartition[];
