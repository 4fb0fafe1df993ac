// Catalogue sections: Device information, Statistics, Indication, Clients, Log, Status LED, WDS information, Capabilities.
#include "ZavCatalogue.h"
#include "ZavOptionLists.h"

// As in the other section files, each macro joins a root literal, a dot and the relative path into
// one OID string.
#define R_(x) ZAV_ROOT_R "." x
#define Q_(x) ZAV_ROOT_Q "." x

const ZavMibObject kMibDeviceInformation[] = {
    {{R_("6.1.1.1"), "stFirmwareVersion", displaystr, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.2"), "stMACAddress", macaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.3"), "stGetIPFrom", integer, readonly, &olManualDynamic}, ZavForm::Scalar},
    {{R_("6.1.1.4"), "stIPAddress", ipaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.5"), "stSubnetMask", ipaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.6"), "stDefaultGateway", ipaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.7"), "stEthMACAddress", macaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.8"), "stWlan1MACAddress", macaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.1.9"), "stWlan0MACAddress", macaddress, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.1.2.1.1.1"), "stSSID", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.1.2"), "stSSID", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.2.1"), "stChannel", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.2.2"), "stChannel", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.3.1"), "stDataRate", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.3.2"), "stDataRate", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.4.1"), "stSecLevelAuth", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.4.2"), "stSecLevelAuth", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.5.1"), "stSecLevelPriv", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.1.2.1.5.2"), "stSecLevelPriv", displaystr, readonly, nullptr}, ZavForm::Instance},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// Twenty readonly integer counters sit under 6.2.2.1.1.1, numbered 1 to 20, and each appears as
// two Instance rows, forty rows in all. The counter number is the second-to-last sub-id and the
// instance the last. For example, stRxSuccessRate of instance 2 is 6.2.2.1.1.1.3.2, and
// stReceivedByteCount of instance 1 is 6.2.2.1.1.1.20.1. None of them carries an option list.
const ZavMibObject kMibStatistics[] = {
    {{R_("6.2.2.1.1.1.1.1"), "stTrSuccessRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.1.2"), "stTrSuccessRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.2.1"), "stTrRetryRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.2.2"), "stTrRetryRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.3.1"), "stRxSuccessRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.3.2"), "stRxSuccessRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.4.1"), "stRxDuplicateRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.4.2"), "stRxDuplicateRate", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.5.1"), "stRTSSuccessCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.5.2"), "stRTSSuccessCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.6.1"), "stRTSFailureCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.6.2"), "stRTSFailureCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.7.1"), "stTrFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.7.2"), "stTrFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.8.1"), "stMuticastTrFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.8.2"), "stMuticastTrFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.9.1"), "stTrErrorCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.9.2"), "stTrErrorCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.10.1"), "stTrTotalRetryCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.10.2"), "stTrTotalRetryCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.11.1"), "stTrMutiRetryCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.11.2"), "stTrMutiRetryCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.12.1"), "stRxFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.12.2"), "stRxFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.13.1"), "stMuticastRxFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.13.2"), "stMuticastRxFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.14.1"), "stRxFrameFCSErrorCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.14.2"), "stRxFrameFCSErrorCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.15.1"), "stRxFrameDulicateCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.15.2"), "stRxFrameDulicateCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.16.1"), "stAckRxFailureCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.16.2"), "stAckRxFailureCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.17.1"), "stWEPExcludedFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.17.2"), "stWEPExcludedFrameCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.18.1"), "srWEPICVErrorCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.18.2"), "srWEPICVErrorCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.19.1"), "stTransmitedByteCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.19.2"), "stTransmitedByteCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.20.1"), "stReceivedByteCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.2.2.1.1.1.20.2"), "stReceivedByteCount", integer, readonly, nullptr}, ZavForm::Instance},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

const ZavMibObject kMibIndication[] = {
    {{" ", "ifIndex", integer, notaccess, nullptr}, ZavForm::RowKey},
    {{R_("6.3.1"), "sysTemperature", integer, readonly, nullptr}, ZavForm::Scalar},
    {{R_("6.3.2.1.1.1"), "wdsGet", integer, readwrite, &olNothingGet}, ZavForm::Instance},
    {{R_("6.3.2.1.1.2"), "wdsGet", integer, readwrite, &olNothingGet}, ZavForm::Instance},
    {{R_("6.3.3.1.1"), "wdsIndex", integer, notaccess, nullptr}, ZavForm::Column},
    {{R_("6.3.3.1.2"), "wdsBand", integer, readonly, &olBandWds}, ZavForm::Column},
    {{R_("6.3.3.1.3"), "wdsMAC", macaddress, readonly, nullptr}, ZavForm::Column},
    {{R_("6.3.3.1.4"), "wdsRSSI", integer, readonly, nullptr}, ZavForm::Column},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

const ZavMibObject kMibClients[] = {
    {{R_("6.4.1.1.1.1"), "stGetClient", integer, readwrite, &olNothingAcquire}, ZavForm::Instance},
    {{R_("6.4.1.1.1.2"), "stGetClient", integer, readwrite, &olNothingAcquire}, ZavForm::Instance},
    {{R_("6.4.2.1.1"), "stClientIndex", integer, notaccess, nullptr}, ZavForm::Column},
    {{R_("6.4.2.1.2"), "stClientMAC", macaddress, readonly, nullptr}, ZavForm::Column},
    {{R_("6.4.2.1.3"), "stClientBand", integer, readonly, nullptr}, ZavForm::Column},
    {{R_("6.4.2.1.4"), "stClientAuth", integer, readonly, &olAuthentication}, ZavForm::Column},
    {{R_("6.4.2.1.5"), "stClientRSSI", integer, readonly, nullptr}, ZavForm::Column},
    {{R_("6.4.2.1.6"), "stClientPSM", integer, readonly, nullptr}, ZavForm::Column},
    {{R_("6.4.2.1.7"), "stSSIDIndex", displaystr, readonly, nullptr}, ZavForm::Column},
    {{R_("6.4.3.1.1.1"), "stClientNum", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.4.3.1.1.2"), "stClientNum", integer, readonly, nullptr}, ZavForm::Instance},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// The entries fall into three sub-trees. 6.5.1 holds the TFTP server address, the file name and
// getLog. 6.5.2 holds the remote logging state, its server, the three level objects and
// clearLocalLog. 6.5.3 holds the SMTP settings. The level objects share olDisableEnable with
// remoteLogState. smtpServerIP is typed as text, while the other server addresses here are
// ipaddress.
const ZavMibObject kMibLog[] = {
    {{R_("6.5.1.1"), "logTftpServerIP", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("6.5.1.2"), "logFileName", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("6.5.1.3"), "getLog", integer, readwrite, &olGetNothing}, ZavForm::Scalar},
    {{R_("6.5.2.1"), "remoteLogState", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("6.5.2.2"), "logServerIP", ipaddress, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("6.5.2.3"), "systemLevel", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("6.5.2.4"), "wirelessLevel", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("6.5.2.5"), "noticeLevel", integer, readwrite, &olDisableEnable}, ZavForm::Scalar},
    {{R_("6.5.2.6"), "clearLocalLog", integer, readwrite, &olNothingClear}, ZavForm::Scalar},
    {{R_("6.5.3.1"), "smtpState", integer, readwrite, &olSmtpState}, ZavForm::Scalar},
    {{R_("6.5.3.2"), "smtpServerIP", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("6.5.3.3"), "smtpSender", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{R_("6.5.3.4"), "smtpRecipient", displaystr, readwrite, nullptr}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// This is the same stLED definition as tblStatusLed in MainTables.cpp, kept as a separate literal
// that an edit to the other copy does not change. Its OID ends at 6.6, one level shorter than its
// neighbours' OIDs.
const ZavMibObject kMibStatusLED[] = {
    {{R_("6.6"), "stLED", integer, readonly, nullptr}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

const ZavMibObject kMibWDSInformation[] = {
    {{R_("6.7.1.1.1.1"), "wdsClientinfoGet", integer, readwrite, &olWdsClientinfoGet}, ZavForm::Instance},
    {{R_("6.7.1.1.1.2"), "wdsClientinfoGet", integer, readwrite, &olWdsClientinfoGet}, ZavForm::Instance},
    {{R_("6.7.2.1.1"), "Index", integer, notaccess, nullptr}, ZavForm::Column},
    {{R_("6.7.2.1.2"), "Band", integer, readonly, &olBandWds}, ZavForm::Column},
    {{R_("6.7.2.1.3"), "MAC", macaddress, readonly, nullptr}, ZavForm::Column},
    {{R_("6.7.2.1.4"), "wdsClientinfoRSSI", integer, readonly, nullptr}, ZavForm::Column},
    {{R_("6.7.2.1.5"), "wdsClientinfoAuth", integer, readonly, &olWdsAuthentication}, ZavForm::Column},
    {{R_("6.7.2.1.6"), "wdsClientinfoChannel", integer, readonly, nullptr}, ZavForm::Column},
    {{R_("6.7.2.1.7"), "SSID", displaystr, readonly, nullptr}, ZavForm::Column},
    {{R_("6.7.3.1.1.1"), "wdsClientNum", integer, readonly, nullptr}, ZavForm::Instance},
    {{R_("6.7.3.1.1.2"), "wdsClientNum", integer, readonly, nullptr}, ZavForm::Instance},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};

// This duplicates tblLbsSupport in MainTables.cpp literal for literal. Like every array here, it
// ends with the all-null row carrying form Scalar.
const ZavMibObject kMibCapabilities[] = {
    {{R_("7.1"), "lbssupport", integer, readonly, nullptr}, ZavForm::Scalar},
    {{nullptr, nullptr, 0, 0, nullptr}, ZavForm::Scalar},
};
