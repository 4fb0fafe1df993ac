/*
 * Fixed SNMP definition tables for the main window's requests: each array holds a few objects and
 * ends with an all-null row. Each entry gives the OID string, name, value type, access, and an
 * option list or nullptr. Several rows repeat catalogue rows as separate literals, so a change in
 * one place does not reach the other.
 */
#include "MainTables.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

// Adjacent string literals join, so ZAV_ROOT_R must expand to a string literal; R_("6.6") becomes
// that root followed by ".6.6".
#define R_(x) ZAV_ROOT_R "." x
#define Q_(x) ZAV_ROOT_Q "." x

const VxSNMPVarDefStatic tblStatusLed[] = {
    {R_("6.6"), "stLED", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblLanAddress[] = {
    {R_("2.2.1"), "bGetIPFrom", integer, readwrite, &olStaticManualDynamicDHCP},
    {R_("2.2.2"), "bIPAddress", ipaddress, readwrite, nullptr},
    {R_("2.2.3"), "bSubnetMask", ipaddress, readwrite, nullptr},
    {R_("2.2.4"), "bDefaultGateway", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblConfigCommands[] = {
    {R_("5.1"), "cSaveActivate", integer, readwrite, &olNothingActivate},
    {R_("5.2"), "cDiscardChanges", integer, readwrite, &olNothingDiscard},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblCountryCode[] = {
    {Q_("6.1.1.1.6"), "countryCode", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblLbsSupport[] = {
    {R_("7.1"), "lbssupport", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblDhcpSupport[] = {
    {R_("3.7.1"), "adDyFunction", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};
