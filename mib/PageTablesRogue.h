#pragma once
// Definition tables of the rogue AP page and the grouping page.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblRogueRadioA[];     // hRadioWave of radio 1
extern const VxSNMPVarDefStatic tblRogueRadioG[];     // hRadioWave of radio 2
extern const VxSNMPVarDefStatic tblRogueDetection[];  // bssTypeDetected, bandTypeDetected, securityTypeDetected
extern const VxSNMPVarDefStatic tblRogueDetect[];     // rogueAPDetect
extern const VxSNMPVarDefStatic tblRogueAdd[];        // addRogueAPtoAPList
extern const VxSNMPVarDefStatic tblRogueDelResult[];  // deleteRogueAPFromResult
extern const VxSNMPVarDefStatic tblRogueDelList[];    // deleteRogueAPfromAPList
// ifIndex (key), Type, CH, BSSID, Security, Mode, SSID of the detection result and of the known APs
extern const VxSNMPVarDefStatic tblRogueResult[];
extern const VxSNMPVarDefStatic tblRogueKnown[];
extern const VxSNMPVarDefStatic tblGroup[];  // adLoadBalance, adUserLimit, adLinkIntegrate
