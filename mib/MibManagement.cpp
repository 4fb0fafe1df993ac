// Catalogue sections: Administration, System, File transfer, Time, Configuration commit.
#include "ZavCatalogue.h"
#include "ZavOptionLists.h"

// R_ and Q_ build full OID string literals from a root, a dot and the relative path.
#define R_(x) ZAV_ROOT_R "." x
#define Q_(x) ZAV_ROOT_Q "." x

const ZavMibObject kMibAdministration[] = {
    {{R_("4.1.1"), "limitAdminIPStatus", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.2.1.2.1"), "adminIP", ipaddress, readwrite, nullptr}, ZavForm::Instance},
    {{R_("4.1.2.1.2.2"), "adminIP", ipaddress, readwrite, nullptr}, ZavForm::Instance},
    {{R_("4.1.3"), "admUserName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.1.4"), "admPassword", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.1.5.1"), "telnet", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.5.2"), "ssh", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.5.3"), "timeout", integer, readwrite, &olAdminTimeout}, ZavForm::Scalar},
    {{R_("4.1.6.4"), "lbsTrapServerIP", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.1.6.5"), "lbsUserStaNotify", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.8.1"), "admManagerVLANIDStatus", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.8.2"), "admManagerVLANID", integer, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.1.9.1"), "ctlPingcontrol", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.9.2"), "ctlAdminApWithWlan", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.1.10.1.1"), "ID", integer, notaccess, nullptr}, ZavForm::Column},
    {{R_("4.1.10.1.2"), "From", ipaddress, readwrite, nullptr}, ZavForm::Column},
    {{R_("4.1.10.1.3"), "To", ipaddress, readwrite, nullptr}, ZavForm::Column},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// Both are writable integers whose accepted values come from an option list rather than free
// entry.
const ZavMibObject kMibSystem[] = {
    {{R_("4.2.1"), "Restart", integer, readwrite, &olNothingReboot}, ZavForm::Scalar},
    {{R_("4.2.2"), "FactoryDefault", integer, readwrite, &olNothingReset}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

const ZavMibObject kMibFileTransfer[] = {
    {{R_("4.3.1.1"), "uTFTPSrvIP", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.1.1"), "remotesrvip", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.1.2"), "uTFTPFileName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.1.2"), "remotefilename", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.1.3"), "uTFTPCommand", integer, readwrite, &olGetPutNothing}, ZavForm::Scalar},
    {{R_("4.3.1.3"), "tftpcommand", integer, readwrite, &olGetPutNothingLower}, ZavForm::Scalar},
    {{R_("4.3.1.4"), "uUpgradeSettingCommand", integer, readwrite, &olUpgradeSettingCommand}, ZavForm::Scalar},
    {{R_("4.3.1.4"), "upgradesettingcommand", integer, readwrite, &olUpgradeSettingCommandLower}, ZavForm::Scalar},
    {{R_("4.3.2.1"), "uFTPSrvIP", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.2.2"), "uFTPUserName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.2.3"), "uFTPPassword", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.2.4.1"), "uSSLCertFileName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.2.4.2"), "uSSLKeyFileName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.2.4.3"), "uSSLCertUpdate", integer, readwrite, &olSslcertupdateNothing}, ZavForm::Scalar},
    {{R_("4.3.2.5.1"), "uFirmwareImageName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.3.2.5.2"), "uFirmwareUpdate", integer, readwrite, &olFirmwareupgradeNothing}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// sntpTZoneIdx is an integer constrained by olTimeZone. timeOfDay is the only readonly object in
// this section, and sub-id 4.4.3 is not listed.
const ZavMibObject kMibTime[] = {
    {{R_("4.4.1"), "sntpServerIP", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.4.2"), "sntpTZoneIdx", integer, readwrite, &olTimeZone}, ZavForm::Scalar},
    {{R_("4.4.4"), "dayLightSaving", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("4.4.5"), "timeOfDay", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{R_("4.4.6.1"), "sntpTFTPServerIP", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.4.6.2"), "sntpListFileName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("4.4.6.3"), "sntpGetList", integer, readwrite, &olNothingGet}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// These are the same two commit objects, with the same OIDs and option lists, as tblConfigCommands
// in MainTables.cpp. They are kept as separate literals, so an edit to either copy is not seen by
// the other.
const ZavMibObject kMibConfigurationCommit[] = {
    {{R_("5.1"), "cSaveActivate", integer, readwrite, &olNothingActivate}, ZavForm::Scalar},
    {{R_("5.2"), "cDiscardChanges", integer, readwrite, &olNothingDiscard}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};
