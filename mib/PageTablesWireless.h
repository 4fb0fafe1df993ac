#pragma once
// Definition tables of the wireless page. Per-radio objects carry their radio as the instance:
// 1 is the IEEE 802.11a radio, 2 the IEEE 802.11g radio.
#include "VxSNMPVarDef.h"

// The 19 per-radio wireless columns for radio 1, then for radio 2, all declared invalid.
extern const VxSNMPVarDefStatic tblWirelessPerRadio[];
extern const VxSNMPVarDefStatic tblWirelessRadius[];           // bSecRADIUSServer, bSecRADIUSPort, bSecRADIUSSecret
extern const VxSNMPVarDefStatic tblWirelessBakRadius[];        // bSecBakRADIUSServer .. bSecBakRADIUSStatus
extern const VxSNMPVarDefStatic tblWirelessWepKeys[];          // bWepKeyValue keys 1-4 of radio 1, then of radio 2
extern const VxSNMPVarDefStatic tblWirelessWdsMacs[];          // bWdsRemoteMacAddress 1-8 of radio 1, then of radio 2
extern const VxSNMPVarDefStatic tblWirelessAccountA[];         // bSecAccountMode, Server, Port of radio 1
extern const VxSNMPVarDefStatic tblWirelessAccountG[];         // ... of radio 2
extern const VxSNMPVarDefStatic tblWirelessBakAccountA[];      // bSecBakAccountServer, Port, Status of radio 1
extern const VxSNMPVarDefStatic tblWirelessBakAccountG[];      // ... of radio 2
extern const VxSNMPVarDefStatic tblWirelessMssidState[];       // adMSSIDState of radio 1 and 2
extern const VxSNMPVarDefStatic tblWirelessMssidTable[];       // row keys, adMSSIDIndex .. adMSSIDSuppress
extern const VxSNMPVarDefStatic tblWirelessMssidEncryption[];  // adMSSIDEncryption rows 2-8 of radio 1, then of radio 2
extern const VxSNMPVarDefStatic tblWirelessMssidAuth[];        // adMSSIDAuth rows 2-8 of radio 1, then of radio 2
extern const VxSNMPVarDefStatic tblWirelessSiteRefresh[];      // bRefresha, bRefreshg
extern const VxSNMPVarDefStatic tblWirelessSiteTableA[];       // the site-survey table of radio 1 (one key)
extern const VxSNMPVarDefStatic tblWirelessSiteTableG[];       // ... of radio 2
extern const VxSNMPVarDefStatic tblWirelessRadioA[];  // the twelve radio objects of radio 1, adFrequency .. adWMM
extern const VxSNMPVarDefStatic tblWirelessRadioG[];  // ... of radio 2
extern const VxSNMPVarDefStatic tblWirelessDataRateStatusA[];  // adDataRateStatus of radio 1
extern const VxSNMPVarDefStatic tblWirelessDataRateStatusG[];  // ... of radio 2
extern const VxSNMPVarDefStatic tblWirelessInputFormats[];     // bSecRADIUSPort, bSecGroupKeyUpdateInterval of radio 2
