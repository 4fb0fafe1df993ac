/*
 * Defines the constant definition tables for the administrator settings page and the time page.
 * Each row holds an object identifier under ZAV_ROOT_R, a name, a value type, an access kind and
 * an option list or nullptr. Each table ends with an all-null row. The header declares the arrays
 * without a bound, so other files can't take their size, and the null row is the only end marker
 * they get; it must stay last.
 */
#include "PageTablesAdmin.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

// Joins the root, a dot and the suffix into one string literal at compile time, so R_("1.4")
// becomes ZAV_ROOT_R ".1.4". This works only while ZAV_ROOT_R expands to a string literal.
#define R_(x) ZAV_ROOT_R "." x

// These are the same two identifiers as tblOpModes in PageTablesPerformance.cpp, but with invalid
// access instead of readwrite. The trailing .1 and .2 select the radio.
const VxSNMPVarDefStatic tblAdminApMode[] = {
    {R_("2.1.1.1.7.1"), "bopMode", integer, invalid, &olOpMode},
    {R_("2.1.1.1.7.2"), "bopMode", integer, invalid, &olOpMode},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminVersion[] = {
    {R_("1.4"), "hFirmVersion", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminConsole[] = {
    {R_("4.1.5.1"), "telnet", integer, readwrite, &olDisableEnable},
    {R_("4.1.5.3"), "timeout", integer, readwrite, &olAdminTimeout},
    {R_("4.1.5.2"), "ssh", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminIP[] = {
    {R_("4.1.2.1.2.1"), "adminIP", ipaddress, readwrite, nullptr},
    {R_("4.1.2.1.2.2"), "adminIP", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminAccount[] = {
    {R_("4.1.3"), "admUserName", displaystr, readwrite, nullptr},
    {R_("4.1.4"), "admPassword", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminWlan[] = {
    {R_("4.1.9.2"), "ctlAdminApWithWlan", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminVlanState[] = {
    {R_("3.4.1.1.1.1"), "adVlanState", integer, readwrite, &olDisableEnable},
    {R_("3.4.1.1.1.2"), "adVlanState", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminManagerVlan[] = {
    {R_("4.1.8.1"), "admManagerVLANIDStatus", integer, readwrite, &olDisableEnable},
    {R_("4.1.8.2"), "admManagerVLANID", integer, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The ID row is notaccess while From and To are readwrite. The identifiers end at the column
// number and carry no row instance.
const VxSNMPVarDefStatic tblAdminIPRange[] = {
    {R_("4.1.10.1.1"), "ID", integer, notaccess, nullptr},
    {R_("4.1.10.1.2"), "From", ipaddress, readwrite, nullptr},
    {R_("4.1.10.1.3"), "To", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminLimit[] = {
    {R_("4.1.1"), "limitAdminIPStatus", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminLbs[] = {
    {R_("4.1.6.4"), "lbsTrapServerIP", ipaddress, readwrite, nullptr},
    {R_("4.1.6.5"), "lbsUserStaNotify", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblAdminPing[] = {
    {R_("4.1.9.1"), "ctlPingcontrol", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// sntpTZoneIdx is an integer that takes its values from olTimeZone, and timeOfDay is the only
// readonly row.
const VxSNMPVarDefStatic tblSntpTime[] = {
    {R_("4.4.1"), "sntpServerIP", ipaddress, readwrite, nullptr},
    {R_("4.4.2"), "sntpTZoneIdx", integer, readwrite, &olTimeZone},
    {R_("4.4.4"), "dayLightSaving", integer, readwrite, &olDisableEnable},
    {R_("4.4.5"), "timeOfDay", displaystr, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblSntpList[] = {
    {R_("4.4.6.1"), "sntpTFTPServerIP", ipaddress, readwrite, nullptr},
    {R_("4.4.6.2"), "sntpListFileName", displaystr, readwrite, nullptr},
    {R_("4.4.6.3"), "sntpGetList", integer, readwrite, &olNothingGet},
    {nullptr, nullptr, 0, 0, nullptr},
};
