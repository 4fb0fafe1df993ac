/*
 * Two column lists, each ending in an all-null entry and led by its not-accessible index column.
 * The remaining columns follow in the order the pages walk them, not by column number.
 */
#pragma once
// The station tables of the client and WDS information pages as those pages walk them (key first),
// for tests and benchmarks that walk zav-sim.
#include "VxSNMPVarDef.h"
#include "ZavMibRoots.h"

// Column 7 comes straight after the index, before columns 2 to 6.
inline const VxSNMPVarDefStatic kClientStations[] = {
    {ZAV_ROOT_R ".6.4.2.1.1", "stClientIndex", integer, notaccess, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.7", "stSSIDIndex", displaystr, readonly, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.2", "stClientMAC", macaddress, readonly, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.3", "stClientBand", integer, readonly, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.4", "stClientAuth", integer, readonly, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.5", "stClientRSSI", integer, readonly, nullptr},
    {ZAV_ROOT_R ".6.4.2.1.6", "stClientPSM", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Column 7 again follows the index here, but then come columns 3, 2, 5, 4 and 6, an order that
// differs from the client table's.
inline const VxSNMPVarDefStatic kWdsStations[] = {
    {ZAV_ROOT_R ".6.7.2.1.1", "Index", integer, notaccess, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.7", "SSID", displaystr, readonly, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.3", "MAC", macaddress, readonly, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.2", "Band", integer, readonly, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.5", "wdsClientinfoAuth", integer, readonly, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.4", "wdsClientinfoRSSI", integer, readonly, nullptr},
    {ZAV_ROOT_R ".6.7.2.1.6", "wdsClientinfoChannel", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
