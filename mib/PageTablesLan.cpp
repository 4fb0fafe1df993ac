/*
 * Defines the constant definition tables for the LAN settings page: how the address is obtained,
 * the address fields, two DNS servers and the commit actions. Each table ends with an all-null
 * row.
 */
#include "PageTablesLan.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblLanAddressCfg[] = {
    {R_("2.2.1"), "bGetIPFrom", integer, readwrite, &olStaticManualDynamicDHCP},
    {R_("2.2.2"), "bIPAddress", ipaddress, readwrite, nullptr},
    {R_("2.2.3"), "bSubnetMask", ipaddress, readwrite, nullptr},
    {R_("2.2.4"), "bDefaultGateway", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Each DNS server has its own table, at 2.2.5 and 2.2.6.
const VxSNMPVarDefStatic tblLanDNS1[] = {
    {R_("2.2.5"), "bDNSServer1", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblLanDNS2[] = {
    {R_("2.2.6"), "bDNSServer2", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The commit rows sit under the 5.x branch, apart from the 2.2.x address rows. Each commit row's
// option list starts with Nothing.
const VxSNMPVarDefStatic tblLanCommit[] = {
    {R_("5.1"), "cSaveActivate", integer, readwrite, &olNothingActivate},
    {R_("5.2"), "cDiscardChanges", integer, readwrite, &olNothingDiscard},
    {nullptr, nullptr, 0, 0, nullptr},
};
