/*
 * Defines the constant definition tables for the radio performance page. The per-radio tables come
 * in pairs, A with instance .1 and G with instance .2, identical except for that last part. Each
 * table ends with an all-null row, the only end marker the unbounded extern declarations leave.
 */
#include "PageTablesPerformance.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

// These are the same identifiers as tblAdminApMode, but marked readwrite where the admin table
// marks them invalid.
const VxSNMPVarDefStatic tblOpModes[] = {
    {R_("2.1.1.1.7.1"), "bopMode", integer, readwrite, &olOpMode},
    {R_("2.1.1.1.7.2"), "bopMode", integer, readwrite, &olOpMode},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblPriorityStates[] = {
    {R_("3.4.4.1.1.1"), "adMSSIDPriorityState", integer, readwrite, &olDisableEnable},
    {R_("3.4.4.1.1.2"), "adMSSIDPriorityState", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblPerfBgModes[] = {
    {R_("3.1.1.14.1"), "adbgMode", integer, readwrite, &olMixed11BOnly11GOnly},
    {R_("3.1.1.14.2"), "adbgMode", integer, readwrite, &olMixed11BOnly11GOnly},
    {nullptr, nullptr, 0, 0, nullptr},
};

// adDataRateSetDefault uses olNothingSet; the radio is the last part, .1 here and .2 in
// tblPerfRateResetG.
const VxSNMPVarDefStatic tblPerfRateResetA[] = {
    {R_("3.5.1.1.3.1"), "adDataRateSetDefault", integer, readwrite, &olNothingSet},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The rows follow the header's rate order, but the column numbers don't: 11 Mb is column 7 yet
// comes before 6 Mb at column 5. Rates 1, 2, 5.5, 11, 6, 12 and 24 use olDisableEnableBasic, while
// 9, 18, 36, 48 and 54 use olDisableEnable.
const VxSNMPVarDefStatic tblPerfRatesA[] = {
    {R_("3.5.2.1.2.1"), "adDataRate1Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.3.1"), "adDataRate2Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.4.1"), "adDataRate5dot5Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.7.1"), "adDataRate11Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.5.1"), "adDataRate6Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.6.1"), "adDataRate9Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.8.1"), "adDataRate12Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.9.1"), "adDataRate18Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.10.1"), "adDataRate24Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.11.1"), "adDataRate36Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.12.1"), "adDataRate48Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.13.1"), "adDataRate54Mb", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblPerfIgmpA[] = {
    {R_("3.1.1.15.1"), "adIgmpSnooping", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblPerfRateResetG[] = {
    {R_("3.5.1.1.3.2"), "adDataRateSetDefault", integer, readwrite, &olNothingSet},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Matches tblPerfRatesA row for row, including each rate's option list, with instance .2 instead
// of .1.
const VxSNMPVarDefStatic tblPerfRatesG[] = {
    {R_("3.5.2.1.2.2"), "adDataRate1Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.3.2"), "adDataRate2Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.4.2"), "adDataRate5dot5Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.7.2"), "adDataRate11Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.5.2"), "adDataRate6Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.6.2"), "adDataRate9Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.8.2"), "adDataRate12Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.9.2"), "adDataRate18Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.10.2"), "adDataRate24Mb", integer, readwrite, &olDisableEnableBasic},
    {R_("3.5.2.1.11.2"), "adDataRate36Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.12.2"), "adDataRate48Mb", integer, readwrite, &olDisableEnable},
    {R_("3.5.2.1.13.2"), "adDataRate54Mb", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblPerfIgmpG[] = {
    {R_("3.1.1.15.2"), "adIgmpSnooping", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};
