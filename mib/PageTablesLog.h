#pragma once
// Definition tables of the log view and log settings pages.
#include "VxSNMPVarDef.h"

extern const VxSNMPVarDefStatic tblLogGet[];    // logTftpServerIP, logFileName, getLog
extern const VxSNMPVarDefStatic tblLogClear[];  // clearLocalLog
extern const VxSNMPVarDefStatic tblLogLevel[];  // systemLevel, wirelessLevel, noticeLevel, remoteLogState, logServerIP
extern const VxSNMPVarDefStatic tblLogSmtp[];   // smtpState, smtpServerIP, smtpSender, smtpRecipient
