/*
 * Defines the constant definition tables for the access control list pages and the wireless
 * partition page. Each filter has a mode row using olDisableAcceptReject and a slot table of an
 * index column plus an address column. The index columns are notaccess, and each table ends with
 * an all-null row.
 */
#include "PageTablesFilters.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblEthAccessControl[] = {
    {R_("3.2.1.1"), "adEthernetAccessControl", integer, readwrite, &olDisableAcceptReject},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblEthFilterSlots[] = {
    {R_("3.2.1.2.1.1"), "adEthernetFilterMACIndex", integer, notaccess, nullptr},
    {R_("3.2.1.2.1.2"), "adEthernetFilterMACAddr", macaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblWIPAccessControl[] = {
    {R_("3.2.3.1"), "adWirelessIPAccessControl", integer, readwrite, &olDisableAcceptReject},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblWIPSlots[] = {
    {R_("3.2.3.2.1.1"), "adWirelessIPIndex", integer, notaccess, nullptr},
    {R_("3.2.3.2.1.2"), "adWirelessIPAddr", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The radio is the last identifier part here, .1 for the first and .2 for the second. Both rows
// are declared invalid, as are all six partition rows.
const VxSNMPVarDefStatic tblWMacAccessControl[] = {
    {R_("3.2.2.1.1.1.1"), "adWirelessMacAccessControl", integer, invalid, &olDisableAcceptReject},
    {R_("3.2.2.1.1.1.2"), "adWirelessMacAccessControl", integer, invalid, &olDisableAcceptReject},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Here the radio comes after the column number. 3.2.2.2.1.1.1 is column 1, the index, of radio 1,
// and tblWMacSlotsG ends the same columns in .2.
const VxSNMPVarDefStatic tblWMacSlotsA[] = {
    {R_("3.2.2.2.1.1.1"), "adWirelessMACIndex", integer, notaccess, nullptr},
    {R_("3.2.2.2.1.2.1"), "adWirelessMACAddr", macaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblWMacSlotsG[] = {
    {R_("3.2.2.2.1.1.2"), "adWirelessMACIndex", integer, notaccess, nullptr},
    {R_("3.2.2.2.1.2.2"), "adWirelessMACAddr", macaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Rows cover columns 1, 2 and 3 of radio 1, then the same columns of radio 2. Row i and row i+3
// are the same setting on the two radios.
const VxSNMPVarDefStatic tblWLANPartition[] = {
    {R_("3.2.4.1.1.1"), "adInternalStationConnection", integer, invalid, &olDisableEnable},
    {R_("3.2.4.1.2.1"), "adEthernet2WLANAccess", integer, invalid, &olDisableEnable},
    {R_("3.2.4.1.3.1"), "adInternalStationConnectionBetweenag", integer, invalid, &olDisableEnable},
    {R_("3.2.4.1.1.2"), "adInternalStationConnection", integer, invalid, &olDisableEnable},
    {R_("3.2.4.1.2.2"), "adEthernet2WLANAccess", integer, invalid, &olDisableEnable},
    {R_("3.2.4.1.3.2"), "adInternalStationConnectionBetweenag", integer, invalid, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};
