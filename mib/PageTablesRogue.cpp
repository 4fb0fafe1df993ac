/*
 * Defines the constant definition tables for the rogue access point pages and the group settings.
 * They cover the per-radio radio switch, the detection criteria, action rows for detecting, adding
 * and deleting, and two listing tables keyed by a placeholder row. Each table ends with an
 * all-null row.
 */
#include "PageTablesRogue.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

// hRadioWave uses olOffOn; tblRogueRadioG is the same row with instance .2.
const VxSNMPVarDefStatic tblRogueRadioA[] = {
    {R_("3.1.1.11.1"), "hRadioWave", integer, readwrite, &olOffOn},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblRogueRadioG[] = {
    {R_("3.1.1.11.2"), "hRadioWave", integer, readwrite, &olOffOn},
    {nullptr, nullptr, 0, 0, nullptr},
};

// These three identifiers end in .0, which the other scalar rows here don't. The strings are used
// exactly as written.
const VxSNMPVarDefStatic tblRogueDetection[] = {
    {R_("3.6.1.0"), "bssTypeDetected", integer, readwrite, &olAPBSSAdHocBoth},
    {R_("3.6.2.0"), "bandTypeDetected", integer, readwrite, nullptr},
    {R_("3.6.3.0"), "securityTypeDetected", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblRogueDetect[] = {
    {R_("3.6.4.1.1"), "rogueAPDetect", integer, readwrite, &olNothingDetect},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblRogueAdd[] = {
    {R_("3.6.4.1.2"), "addRogueAPtoAPList", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblRogueDelResult[] = {
    {R_("3.6.4.1.3"), "deleteRogueAPFromResult", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblRogueDelList[] = {
    {R_("3.6.4.2.1"), "deleteRogueAPfromAPList", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The row order puts Security, column 9, before Mode, column 7, and columns 1, 4 and 6 have no
// identifier row after the placeholder key. tblRogueKnown uses the same columns under 3.6.4.2.2.1.
const VxSNMPVarDefStatic tblRogueResult[] = {
    {" ", "ifIndex", integer, notaccess, nullptr},
    {R_("3.6.4.1.4.1.2"), "Type", displaystr, readonly, nullptr},
    {R_("3.6.4.1.4.1.3"), "CH", integer, readonly, nullptr},
    {R_("3.6.4.1.4.1.5"), "BSSID", macaddress, readonly, nullptr},
    {R_("3.6.4.1.4.1.9"), "Security", integer, readonly, &olRogueSecurity},
    {R_("3.6.4.1.4.1.7"), "Mode", integer, readonly, &olBandSurvey},
    {R_("3.6.4.1.4.1.8"), "SSID", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblRogueKnown[] = {
    {" ", "ifIndex", integer, notaccess, nullptr},
    {R_("3.6.4.2.2.1.2"), "Type", displaystr, readonly, nullptr},
    {R_("3.6.4.2.2.1.3"), "CH", integer, readonly, nullptr},
    {R_("3.6.4.2.2.1.5"), "BSSID", macaddress, readonly, nullptr},
    {R_("3.6.4.2.2.1.9"), "Security", integer, readonly, &olRogueSecurity},
    {R_("3.6.4.2.2.1.7"), "Mode", integer, readonly, &olBandSurvey},
    {R_("3.6.4.2.2.1.8"), "SSID", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// adLoadBalance, adUserLimit and adLinkIntegrate use 3.3.1, 3.3.2 and 3.3.4; 3.3.3 has no row.
const VxSNMPVarDefStatic tblGroup[] = {
    {R_("3.3.1"), "adLoadBalance", integer, readwrite, &olDisableEnable},
    {R_("3.3.2"), "adUserLimit", integer, readwrite, nullptr},
    {R_("3.3.4"), "adLinkIntegrate", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};
