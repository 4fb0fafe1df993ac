/*
 * Defines the constant definition tables for the status pages: home information, one table for
 * each of the two radios, and device details. Every row is readonly, and each table ends with an
 * all-null row. A radio's rows differ from the other radio's only in the last identifier part.
 */
#include "PageTablesInfo.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

// The firmware version and IP address rows reuse the identifiers of tblAdminVersion and
// tblDhcpDeviceAddress.
const VxSNMPVarDefStatic tblHomeInformation[] = {
    {R_("1.1"), "hModelName", displaystr, readonly, nullptr},
    {R_("1.2"), "hSystemTime", displaystr, readonly, nullptr},
    {R_("1.3"), "hSysUpTime", displaystr, readonly, nullptr},
    {R_("1.4"), "hFirmVersion", displaystr, readonly, nullptr},
    {R_("1.5"), "hIPAddress", ipaddress, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Per-radio objects carry their radio as the instance: 1 is 802.11a, 2 is 802.11g.
const VxSNMPVarDefStatic tblStatusRadioA[] = {
    {R_("6.1.2.1.1.1"), "stSSID", displaystr, readonly, nullptr},
    {R_("6.1.2.1.2.1"), "stChannel", integer, readonly, nullptr},
    {R_("6.1.2.1.3.1"), "stDataRate", displaystr, readonly, nullptr},
    {R_("6.1.2.1.4.1"), "stSecLevelAuth", displaystr, readonly, nullptr},
    {R_("6.1.2.1.5.1"), "stSecLevelPriv", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Mirrors tblStatusRadioA row for row with each instance changed from .1 to .2, so an edit to one
// table must be repeated in the other.
const VxSNMPVarDefStatic tblStatusRadioG[] = {
    {R_("6.1.2.1.1.2"), "stSSID", displaystr, readonly, nullptr},
    {R_("6.1.2.1.2.2"), "stChannel", integer, readonly, nullptr},
    {R_("6.1.2.1.3.2"), "stDataRate", displaystr, readonly, nullptr},
    {R_("6.1.2.1.4.2"), "stSecLevelAuth", displaystr, readonly, nullptr},
    {R_("6.1.2.1.5.2"), "stSecLevelPriv", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblStatusDevice[] = {
    {R_("6.1.1.1"), "stFirmwareVersion", displaystr, readonly, nullptr},
    {R_("6.1.1.2"), "stMACAddress", macaddress, readonly, nullptr},
    {R_("6.1.1.3"), "stGetIPFrom", integer, readonly, &olManualDynamic},
    {R_("6.1.1.4"), "stIPAddress", ipaddress, readonly, nullptr},
    {R_("6.1.1.5"), "stSubnetMask", ipaddress, readonly, nullptr},
    {R_("6.1.1.6"), "stDefaultGateway", ipaddress, readonly, nullptr},
    {R_("6.1.1.7"), "stEthMACAddress", macaddress, readonly, nullptr},
    {R_("6.1.1.8"), "stWlan1MACAddress", macaddress, readonly, nullptr},
    {R_("6.1.1.9"), "stWlan0MACAddress", macaddress, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
