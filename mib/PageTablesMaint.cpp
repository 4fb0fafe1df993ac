/*
 * Defines the constant definition tables for the maintenance pages: restart and factory reset,
 * configuration file transfer and firmware and certificate updates. The configuration tables and
 * the firmware TFTP tables name the same identifiers under different names and option lists. Each
 * table ends with an all-null row.
 */
#include "PageTablesMaint.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblSystemCommand[] = {
    {R_("4.2.1"), "Restart", integer, readwrite, &olNothingReboot},
    {R_("4.2.2"), "FactoryDefault", integer, readwrite, &olNothingReset},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblCfgTftpAddress[] = {
    {R_("4.3.1.1"), "remotesrvip", ipaddress, readwrite, nullptr},
    {R_("4.3.1.2"), "remotefilename", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblCfgTftpCommand[] = {
    {R_("4.3.1.3"), "tftpcommand", integer, readwrite, &olGetPutNothingLower},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblCfgUpgradeCommand[] = {
    {R_("4.3.1.4"), "upgradesettingcommand", integer, readwrite, &olUpgradeSettingCommandLower},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblFwFtpSettings[] = {
    {R_("4.3.2.1"), "uFTPSrvIP", displaystr, readwrite, nullptr},
    {R_("4.3.2.2"), "uFTPUserName", displaystr, readwrite, nullptr},
    {R_("4.3.2.3"), "uFTPPassword", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblFwFirmware[] = {
    {R_("4.3.2.5.1"), "uFirmwareImageName", displaystr, readwrite, nullptr},
    {R_("4.3.2.5.2"), "uFirmwareUpdate", integer, readwrite, &olFirmwareupgradeNothing},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblFwCertificate[] = {
    {R_("4.3.2.4.1"), "uSSLCertFileName", displaystr, readwrite, nullptr},
    {R_("4.3.2.4.2"), "uSSLKeyFileName", displaystr, readwrite, nullptr},
    {R_("4.3.2.4.3"), "uSSLCertUpdate", integer, readwrite, &olSslcertupdateNothing},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblFwTftpAddress[] = {
    {R_("4.3.1.1"), "uTFTPSrvIP", ipaddress, readwrite, nullptr},
    {R_("4.3.1.2"), "uTFTPFileName", displaystr, readwrite, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblFwTftpCommand[] = {
    {R_("4.3.1.3"), "uTFTPCommand", integer, readwrite, &olGetPutNothing},
    {nullptr, nullptr, 0, 0, nullptr},
};

const VxSNMPVarDefStatic tblFwUpgradeCommand[] = {
    {R_("4.3.1.4"), "uUpgradeSettingCommand", integer, readwrite, &olUpgradeSettingCommand},
    {nullptr, nullptr, 0, 0, nullptr},
};
