#pragma once
// Definition tables of the administrator settings page and of the time page.
#include "VxSNMPVarDef.h"

// Administrator settings
extern const VxSNMPVarDefStatic tblAdminApMode[];       // bopMode 1, 2 (declared invalid; the page switches them on)
extern const VxSNMPVarDefStatic tblAdminVersion[];      // hFirmVersion
extern const VxSNMPVarDefStatic tblAdminConsole[];      // telnet, timeout, ssh
extern const VxSNMPVarDefStatic tblAdminIP[];           // adminIP 1, 2
extern const VxSNMPVarDefStatic tblAdminAccount[];      // admUserName, admPassword
extern const VxSNMPVarDefStatic tblAdminWlan[];         // ctlAdminApWithWlan
extern const VxSNMPVarDefStatic tblAdminVlanState[];    // adVlanState 1, 2
extern const VxSNMPVarDefStatic tblAdminManagerVlan[];  // admManagerVLANIDStatus, admManagerVLANID
extern const VxSNMPVarDefStatic tblAdminIPRange[];      // ID (row key), From, To
extern const VxSNMPVarDefStatic tblAdminLimit[];        // limitAdminIPStatus
extern const VxSNMPVarDefStatic tblAdminLbs[];          // lbsTrapServerIP, lbsUserStaNotify
extern const VxSNMPVarDefStatic tblAdminPing[];         // ctlPingcontrol

// Time
extern const VxSNMPVarDefStatic tblSntpTime[];  // sntpServerIP, sntpTZoneIdx, dayLightSaving, timeOfDay
extern const VxSNMPVarDefStatic tblSntpList[];  // sntpTFTPServerIP, sntpListFileName, sntpGetList
