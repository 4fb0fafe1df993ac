#pragma once
// Definition tables of the maintenance pages: restart and reset, configuration file, firmware.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblSystemCommand[];     // Restart, FactoryDefault
extern const VxSNMPVarDefStatic tblCfgTftpAddress[];    // remotesrvip, remotefilename
extern const VxSNMPVarDefStatic tblCfgTftpCommand[];    // tftpcommand
extern const VxSNMPVarDefStatic tblCfgUpgradeCommand[]; // upgradesettingcommand
extern const VxSNMPVarDefStatic tblFwFtpSettings[];     // uFTPSrvIP, uFTPUserName, uFTPPassword
extern const VxSNMPVarDefStatic tblFwFirmware[];        // uFirmwareImageName, uFirmwareUpdate
extern const VxSNMPVarDefStatic tblFwCertificate[];     // uSSLCertFileName, uSSLKeyFileName, uSSLCertUpdate
extern const VxSNMPVarDefStatic tblFwTftpAddress[];     // uTFTPSrvIP, uTFTPFileName
extern const VxSNMPVarDefStatic tblFwTftpCommand[];     // uTFTPCommand
extern const VxSNMPVarDefStatic tblFwUpgradeCommand[];  // uUpgradeSettingCommand
