/*
 * Defines the multi-SSID page's own constant definition tables, and the rest comes from the
 * performance and wireless tables. Each table ends with an all-null row.
 */
#include "PageTablesMulti.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblMultiGroupKeys[] = {
    {R_("2.1.1.1.14.1"), "bSecGroupKeyUpdateInterval", integer, readwrite, nullptr},
    {R_("2.1.1.1.14.2"), "bSecGroupKeyUpdateInterval", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// These are the same identifiers and access as tblAdminVlanState.
const VxSNMPVarDefStatic tblMultiVlanStates[] = {
    {R_("3.4.1.1.1.1"), "adVlanState", integer, readwrite, &olDisableEnable},
    {R_("3.4.1.1.1.2"), "adVlanState", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// These identifiers end at the column number with no instance, unlike the per-radio rows above
// that end in .1 or .2.
const VxSNMPVarDefStatic tblMultiPriorityColumns[] = {
    {R_("3.4.3.1.13"), "adMSSIDWmm", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.14"), "adMSSIDdyVlanState", integer, readwrite, &olManualDynamic},
    {R_("3.4.3.1.15"), "adMSSIDEthernetWithoutTag", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.16"), "adMSSIDPriority", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
