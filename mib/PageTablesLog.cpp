/*
 * Defines the constant definition tables for the log pages: fetching the log over TFTP, clearing
 * it, the level and remote log settings, and mail delivery. Each table ends with an all-null row.
 */
#include "PageTablesLog.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblLogGet[] = {
    {R_("6.5.1.1"), "logTftpServerIP", ipaddress, readwrite, nullptr},
    {R_("6.5.1.2"), "logFileName", displaystr, readwrite, nullptr},
    {R_("6.5.1.3"), "getLog", integer, readwrite, &olGetNothing},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblLogClear[] = {
    {R_("6.5.2.6"), "clearLocalLog", integer, readwrite, &olNothingClear},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Rows are in the order 3, 4, 5, 1, 2 of the last identifier part, so the array, not the
// identifier, decides which row comes first.
const VxSNMPVarDefStatic tblLogLevel[] = {
    {R_("6.5.2.3"), "systemLevel", integer, readwrite, &olDisableEnable},
    {R_("6.5.2.4"), "wirelessLevel", integer, readwrite, &olDisableEnable},
    {R_("6.5.2.5"), "noticeLevel", integer, readwrite, &olDisableEnable},
    {R_("6.5.2.1"), "remoteLogState", integer, readwrite, &olDisableEnable},
    {R_("6.5.2.2"), "logServerIP", ipaddress, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// smtpServerIP is typed displaystr, so it holds text where logServerIP above is an ipaddress.
const VxSNMPVarDefStatic tblLogSmtp[] = {
    {R_("6.5.3.1"), "smtpState", integer, readwrite, &olSmtpState},
    {R_("6.5.3.2"), "smtpServerIP", displaystr, readwrite, nullptr},
    {R_("6.5.3.3"), "smtpSender", displaystr, readwrite, nullptr},
    {R_("6.5.3.4"), "smtpRecipient", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
