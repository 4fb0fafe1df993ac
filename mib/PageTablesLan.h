#pragma once
// Definition tables of the LAN settings page.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblLanAddressCfg[];  // bGetIPFrom, bIPAddress, bSubnetMask, bDefaultGateway
extern const VxSNMPVarDefStatic tblLanDNS1[];        // bDNSServer1
extern const VxSNMPVarDefStatic tblLanDNS2[];        // bDNSServer2
extern const VxSNMPVarDefStatic tblLanCommit[];      // cSaveActivate, cDiscardChanges
