#pragma once
// Definition tables of the multi-SSID and VLAN page. It shares the operation modes and priority
// states with the performance page (PageTablesPerformance.h), and the per-radio wireless columns,
// accounting, RADIUS server, multi-SSID states and the multi-SSID table's columns up to
// adMSSIDSuppress with the wireless page (PageTablesWireless.h).
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblMultiGroupKeys[];   // bSecGroupKeyUpdateInterval of radio 1 and 2
extern const VxSNMPVarDefStatic tblMultiVlanStates[];  // adVlanState of radio 1 and 2
// The multi-SSID table's columns that firmware with priority support adds after adMSSIDSuppress:
// adMSSIDWmm, adMSSIDdyVlanState, adMSSIDEthernetWithoutTag, adMSSIDPriority.
extern const VxSNMPVarDefStatic tblMultiPriorityColumns[];
