/*
 * Defines the constant definition tables for the DHCP server page and its static pool dialog:
 * dynamic pool settings, static pool rows, current leases and the function switch. Rows follow the
 * same layout as the other page tables: identifier, name, value type, access, option list. Each
 * table ends with an all-null row, which the unbounded extern declarations leave as the only end
 * marker.
 */
#include "PageTablesDhcp.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblDhcpDynamicPool[] = {
    {R_("3.7.2.1"), "adDyIPStart", ipaddress, readwrite, nullptr},
    {R_("3.7.2.2"), "adDyRange", integer, readwrite, nullptr},
    {R_("3.7.2.3"), "adDyMask", ipaddress, readwrite, nullptr},
    {R_("3.7.2.4"), "adDyGateway", ipaddress, readwrite, nullptr},
    {R_("3.7.2.5"), "adDyWins", ipaddress, readwrite, nullptr},
    {R_("3.7.2.6"), "adDyDns", ipaddress, readwrite, nullptr},
    {R_("3.7.2.7"), "adDyDomain", displaystr, readwrite, nullptr},
    {R_("3.7.2.8"), "adDyLease", integer, readwrite, nullptr},
    {R_("3.7.2.9"), "adDyStatus", integer, readwrite, &olOffOnUpper},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The delete entry's type is macaddress, so a static pool entry is named by its MAC address, not
// by its IP.
const VxSNMPVarDefStatic tblDhcpDelete[] = {
    {R_("3.7.3.2"), "staticDeletePoolIP", macaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The first row has a single space where an object identifier would be and is notaccess. The
// header calls it the row key, and the same placeholder opens both lease tables.
const VxSNMPVarDefStatic tblDhcpStaticPool[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {R_("3.7.3.1.1.1"), "IP", ipaddress, readwrite, nullptr},
    {R_("3.7.3.1.1.2"), "MAC", macaddress, readwrite, nullptr},
    {R_("3.7.3.1.1.3"), "Mask", ipaddress, readwrite, nullptr},
    {R_("3.7.3.1.1.4"), "Gateway", ipaddress, readwrite, nullptr},
    {R_("3.7.3.1.1.5"), "Dns", ipaddress, readwrite, nullptr},
    {R_("3.7.3.1.1.6"), "Wins", ipaddress, readwrite, nullptr},
    {R_("3.7.3.1.1.7"), "Domain", displaystr, readwrite, nullptr},
    {R_("3.7.3.1.1.8"), "Status", integer, readwrite, &olOffOnUpper},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Every row after the key is readonly. The lease column holds an integer with no option list.
const VxSNMPVarDefStatic tblDhcpDynamicLeases[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {R_("3.7.4.1.1.1"), "Current Dynamic MAC", macaddress, readonly, nullptr},
    {R_("3.7.4.1.1.2"), "Current Dynamic Assigned IP", ipaddress, readonly, nullptr},
    {R_("3.7.4.1.1.3"), "Current Dynamic Lease", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblDhcpStaticLeases[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {R_("3.7.4.2.1.1"), "Current Static MAC", macaddress, readonly, nullptr},
    {R_("3.7.4.2.1.2"), "Current Static Assigned IP", ipaddress, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblDhcpFunction[] = {
    {R_("3.7.1"), "adDyFunction", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Same identifier and name as the last row of tblHomeInformation.
const VxSNMPVarDefStatic tblDhcpDeviceAddress[] = {
    {R_("1.5"), "hIPAddress", ipaddress, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
