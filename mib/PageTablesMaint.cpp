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
