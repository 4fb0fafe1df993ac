#pragma once
// Definition tables of the DHCP server page and its static pool dialog.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblDhcpDynamicPool[];  // adDyIPStart .. adDyStatus
extern const VxSNMPVarDefStatic tblDhcpDelete[];       // staticDeletePoolIP (a MAC address)
extern const VxSNMPVarDefStatic
    tblDhcpStaticPool[];  // Index (row key), IP, MAC, Mask, Gateway, Dns, Wins, Domain, Status
extern const VxSNMPVarDefStatic tblDhcpDynamicLeases[];  // Index (row key), Current Dynamic MAC, IP, Lease
extern const VxSNMPVarDefStatic tblDhcpStaticLeases[];   // Index (row key), Current Static MAC, IP
extern const VxSNMPVarDefStatic tblDhcpFunction[];       // adDyFunction
extern const VxSNMPVarDefStatic tblDhcpDeviceAddress[];  // hIPAddress
