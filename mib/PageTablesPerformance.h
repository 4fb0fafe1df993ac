#pragma once
// Definition tables of the radio performance page and those it shares with the multi-SSID page. The
// per-radio wireless columns, the radio objects and the rate control states are the wireless page's
// tables (PageTablesWireless.h).
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblOpModes[];         // bopMode of radio 1 and 2
extern const VxSNMPVarDefStatic tblPriorityStates[];  // adMSSIDPriorityState of radio 1 and 2
extern const VxSNMPVarDefStatic tblPerfBgModes[];     // adbgMode of radio 1 and 2
extern const VxSNMPVarDefStatic tblPerfRateResetA[];  // adDataRateSetDefault
extern const VxSNMPVarDefStatic tblPerfRateResetG[];
// The twelve rates in the order 1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54 Mb/s.
extern const VxSNMPVarDefStatic tblPerfRatesA[];
extern const VxSNMPVarDefStatic tblPerfRatesG[];
extern const VxSNMPVarDefStatic tblPerfIgmpA[];  // adIgmpSnooping
extern const VxSNMPVarDefStatic tblPerfIgmpG[];
