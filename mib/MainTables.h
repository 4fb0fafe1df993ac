#pragma once
// Definition tables of the main window's requests.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblStatusLed[];        // stLED
extern const VxSNMPVarDefStatic tblLanAddress[];       // bGetIPFrom .. bDNSServer2: 1 address, 2 mask
extern const VxSNMPVarDefStatic tblConfigCommands[];   // cSaveActivate, cDiscardChanges
extern const VxSNMPVarDefStatic tblCountryCode[];      // countryCode
extern const VxSNMPVarDefStatic tblLbsSupport[];       // lbssupport
extern const VxSNMPVarDefStatic tblDhcpSupport[];      // adDyFunction
