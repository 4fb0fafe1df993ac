#pragma once
// Definition tables of the status pages: home information and device information.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblHomeInformation[];  // hModelName .. hIPAddress
extern const VxSNMPVarDefStatic tblStatusRadioA[];     // stSSID .. stSecLevelPriv of the 802.11a radio
extern const VxSNMPVarDefStatic tblStatusRadioG[];     // the same for the 802.11g radio
extern const VxSNMPVarDefStatic tblStatusDevice[];     // stFirmwareVersion .. stWlan0MACAddress
