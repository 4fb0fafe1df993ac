#pragma once
// Definition tables of the maintenance pages: restart and reset, configuration file, firmware.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblSystemCommand[];     // Restart, FactoryDefault
extern const VxSNMPVarDefStatic tblCfgTftpAddress[];    // remotesrvip, remotefilename
extern const VxSNMPVarDefStatic tblCfgTftpCommand[];    // tftpcommand
extern const VxSNMPVarDefStatic tblCfgUpgradeCommand[]; // upgradesettingcommand
