/*
 * Defines the wireless page's SNMP variable tables: radio settings, RADIUS and accounting servers,
 * WEP keys, WDS partner addresses, multi-SSID objects, the site survey and data-rate status. Each
 * is a constant array of VxSNMPVarDefStatic records closed by an all-null record, with identifiers
 * built under the device root by R_ and integer values labelled wherever an option list is given.
 * Several tables address the same identifiers: tblWirelessAccountA and G repeat arcs 17-19 of
 * tblWirelessPerRadio, and the encryption and auth tables repeat columns 5 and 4 of
 * tblWirelessMssidTable. Changing one such identifier therefore means changing each copy. Nothing
 * here is mutable, so there is no shared state or call order.
 */
#include "PageTablesWireless.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

// Each source file defines this macro for itself; R_("2.1.4") becomes ZAV_ROOT_R ".2.1.4", so the
// root must be a string literal.
#define R_(x) ZAV_ROOT_R "." x

const VxSNMPVarDefStatic tblWirelessPerRadio[] = {
    {R_("2.1.1.1.1.1"), "bSSID", displaystr, invalid, nullptr},
    {R_("2.1.1.1.2.1"), "bSSIDBroadcast", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.3.1"), "bChannel", integer, invalid, nullptr},
    {R_("2.1.1.1.4.1"), "bChannelList", displaystr, invalid, nullptr},
    {R_("2.1.1.1.5.1"), "bRadioFrequency", displaystr, invalid, nullptr},
    {R_("2.1.1.1.6.1"), "bwdsChannelList", displaystr, invalid, nullptr},
    {R_("2.1.1.1.7.1"), "bopMode", integer, invalid, &olOpMode},
    {R_("2.1.1.1.8.1"), "bSecAuthentication", integer, invalid, &olAuthentication},
    {R_("2.1.1.1.9.1"), "bSecEncryption", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.10.1"), "bSecValidKey", integer, invalid, &olValidKey},
    {R_("2.1.1.1.11.1"), "bSecKeyType", integer, invalid, &olASCIIHEX},
    {R_("2.1.1.1.12.1"), "bSecPassPhrase", displaystr, invalid, nullptr},
    {R_("2.1.1.1.13.1"), "bSecCipherType", integer, invalid, &olCipherType},
    {R_("2.1.1.1.14.1"), "bSecGroupKeyUpdateInterval", integer, invalid, nullptr},
    {R_("2.1.1.1.15.1"), "bSecDot1xWepKeyType", integer, invalid, &olStaticDynamic},
    {R_("2.1.1.1.16.1"), "bAutoChannelScan", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.17.1"), "bSecAccountMode", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.18.1"), "bSecAccountServer", displaystr, invalid, nullptr},
    {R_("2.1.1.1.19.1"), "bSecAccountPort", integer, invalid, nullptr},
    {R_("2.1.1.1.1.2"), "bSSID", displaystr, invalid, nullptr},
    {R_("2.1.1.1.2.2"), "bSSIDBroadcast", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.3.2"), "bChannel", integer, invalid, nullptr},
    {R_("2.1.1.1.4.2"), "bChannelList", displaystr, invalid, nullptr},
    {R_("2.1.1.1.5.2"), "bRadioFrequency", displaystr, invalid, nullptr},
    {R_("2.1.1.1.6.2"), "bwdsChannelList", displaystr, invalid, nullptr},
    {R_("2.1.1.1.7.2"), "bopMode", integer, invalid, &olOpMode},
    {R_("2.1.1.1.8.2"), "bSecAuthentication", integer, invalid, &olAuthentication},
    {R_("2.1.1.1.9.2"), "bSecEncryption", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.10.2"), "bSecValidKey", integer, invalid, &olValidKey},
    {R_("2.1.1.1.11.2"), "bSecKeyType", integer, invalid, &olASCIIHEX},
    {R_("2.1.1.1.12.2"), "bSecPassPhrase", displaystr, invalid, nullptr},
    {R_("2.1.1.1.13.2"), "bSecCipherType", integer, invalid, &olCipherType},
    {R_("2.1.1.1.14.2"), "bSecGroupKeyUpdateInterval", integer, invalid, nullptr},
    {R_("2.1.1.1.15.2"), "bSecDot1xWepKeyType", integer, invalid, &olStaticDynamic},
    {R_("2.1.1.1.16.2"), "bAutoChannelScan", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.17.2"), "bSecAccountMode", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.18.2"), "bSecAccountServer", displaystr, invalid, nullptr},
    {R_("2.1.1.1.19.2"), "bSecAccountPort", integer, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Device-wide RADIUS server, port and secret at 2.1.4 to 2.1.6, with no radio instance and
// declared invalid. The backup server uses 2.1.8 to 2.1.11, and the arc 2.1.7 between them holds
// the site-survey objects.
const VxSNMPVarDefStatic tblWirelessRadius[] = {
    {R_("2.1.4"), "bSecRADIUSServer", displaystr, invalid, nullptr},
    {R_("2.1.5"), "bSecRADIUSPort", integer, invalid, nullptr},
    {R_("2.1.6"), "bSecRADIUSSecret", displaystr, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Unlike the primary server's three invalid objects, the backup server's four are readwrite and
// add a status labelled by olDisableEnable.
const VxSNMPVarDefStatic tblWirelessBakRadius[] = {
    {R_("2.1.8"), "bSecBakRADIUSServer", displaystr, readwrite, nullptr},
    {R_("2.1.9"), "bSecBakRADIUSPort", integer, readwrite, nullptr},
    {R_("2.1.10"), "bSecBakRADIUSSecret", displaystr, readwrite, nullptr},
    {R_("2.1.11"), "bSecBakRADIUSStatus", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Instances are the radio followed by the key number, 2.1.3.1.2.<radio>.<key>: keys 1-4 of radio
// 1, then keys 1-4 of radio 2, eight records in all.
const VxSNMPVarDefStatic tblWirelessWepKeys[] = {
    {R_("2.1.3.1.2.1.1"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.1.2"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.1.3"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.1.4"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.2.1"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.2.2"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.2.3"), "bWepKeyValue", displaystr, invalid, nullptr},
    {R_("2.1.3.1.2.2.4"), "bWepKeyValue", displaystr, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Same layout as the WEP keys but with eight slots per radio: 2.1.2.1.2.<radio>.<slot>, sixteen
// macaddress records, radio 1's slots before radio 2's.
const VxSNMPVarDefStatic tblWirelessWdsMacs[] = {
    {R_("2.1.2.1.2.1.1"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.2"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.3"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.4"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.5"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.6"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.7"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.1.8"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.1"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.2"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.3"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.4"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.5"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.6"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.7"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {R_("2.1.2.1.2.2.8"), "bWdsRemoteMacAddress", macaddress, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// A three-record subset of tblWirelessPerRadio holding only arcs 17-19 of radio 1, with the same
// names, syntaxes, invalid access and option list.
const VxSNMPVarDefStatic tblWirelessAccountA[] = {
    {R_("2.1.1.1.17.1"), "bSecAccountMode", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.18.1"), "bSecAccountServer", displaystr, invalid, nullptr},
    {R_("2.1.1.1.19.1"), "bSecAccountPort", integer, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Radio 2 counterpart of tblWirelessAccountA, differing only in the final arc.
const VxSNMPVarDefStatic tblWirelessAccountG[] = {
    {R_("2.1.1.1.17.2"), "bSecAccountMode", integer, invalid, &olDisableEnable},
    {R_("2.1.1.1.18.2"), "bSecAccountServer", displaystr, invalid, nullptr},
    {R_("2.1.1.1.19.2"), "bSecAccountPort", integer, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Arcs 21-23 of the same per-radio table; tblWirelessPerRadio stops at 19 and no table here uses
// arc 20. These are readwrite rather than invalid.
const VxSNMPVarDefStatic tblWirelessBakAccountA[] = {
    {R_("2.1.1.1.21.1"), "bSecBakAccountServer", displaystr, readwrite, nullptr},
    {R_("2.1.1.1.22.1"), "bSecBakAccountPort", integer, readwrite, nullptr},
    {R_("2.1.1.1.23.1"), "bSecBakAccountStatus", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Radio 2 counterpart of tblWirelessBakAccountA; only the last arc differs.
const VxSNMPVarDefStatic tblWirelessBakAccountG[] = {
    {R_("2.1.1.1.21.2"), "bSecBakAccountServer", displaystr, readwrite, nullptr},
    {R_("2.1.1.1.22.2"), "bSecBakAccountPort", integer, readwrite, nullptr},
    {R_("2.1.1.1.23.2"), "bSecBakAccountStatus", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// One adMSSIDState per radio at 3.4.2.1.1.<radio>, writable and labelled by olDisableEnable.
const VxSNMPVarDefStatic tblWirelessMssidState[] = {
    {R_("3.4.2.1.1.1"), "adMSSIDState", integer, readwrite, &olDisableEnable},
    {R_("3.4.2.1.1.2"), "adMSSIDState", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Two row keys: the radio (ifIndex, never requested) and the SSID index 1-8.
const VxSNMPVarDefStatic tblWirelessMssidTable[] = {
    {" ", "ifIndex", integer, notaccess, nullptr},
    {R_("3.4.3.1.1"), "adMSSIDIndex", integer, notaccess, nullptr},
    {R_("3.4.3.1.2"), "adMSSIDIdvState", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.3"), "adMSSIDSSID", displaystr, readwrite, nullptr},
    {R_("3.4.3.1.4"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.5"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.6"), "adMSSIDKeyIndex", integer, readwrite, &olValidKey},
    {R_("3.4.3.1.7"), "adMSSIDKey", displaystr, readwrite, nullptr},
    {R_("3.4.3.1.8"), "adVlanTagID", integer, readwrite, nullptr},
    {R_("3.4.3.1.9"), "adMSSIDCipherType", integer, readwrite, &olCipherType},
    {R_("3.4.3.1.10"), "adMSSIDPassPhrase", displaystr, readwrite, nullptr},
    {R_("3.4.3.1.11"), "adMSSIDKeyType", integer, readwrite, &olASCIIHEX},
    {R_("3.4.3.1.12"), "adMSSIDSuppress", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Column 5 of the multi-SSID table, given as full instances <radio>.<row> for rows 2-8 of each
// radio. Row 1 has no record here, which leaves 14 records with radio 1 first.
const VxSNMPVarDefStatic tblWirelessMssidEncryption[] = {
    {R_("3.4.3.1.5.1.2"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.1.3"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.1.4"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.1.5"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.1.6"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.1.7"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.1.8"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.2"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.3"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.4"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.5"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.6"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.7"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {R_("3.4.3.1.5.2.8"), "adMSSIDEncryption", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Same pattern for column 4, adMSSIDAuth: rows 2-8 of radio 1, then of radio 2, labelled by
// olAuthentication like that column in tblWirelessMssidTable.
const VxSNMPVarDefStatic tblWirelessMssidAuth[] = {
    {R_("3.4.3.1.4.1.2"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.1.3"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.1.4"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.1.5"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.1.6"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.1.7"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.1.8"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.2"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.3"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.4"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.5"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.6"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.7"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {R_("3.4.3.1.4.2.8"), "adMSSIDAuth", integer, readwrite, &olAuthentication},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Refresh objects at 2.1.7.1.1.1.<radio>; unlike the other per-radio pairs here, the two records
// carry different names, bRefresha for radio 1 and bRefreshg for radio 2.
const VxSNMPVarDefStatic tblWirelessSiteRefresh[] = {
    {R_("2.1.7.1.1.1.1"), "bRefresha", integer, readwrite, &olRefreshNothing},
    {R_("2.1.7.1.1.1.2"), "bRefreshg", integer, readwrite, &olRefreshNothing},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Columns 1-9 of the site-survey entry at 2.1.7.2.1, each completed with radio 1. Index is the
// notaccess key, and most display names begin with a space as given. Only " Band" takes an option
// list, olBandSurvey.
const VxSNMPVarDefStatic tblWirelessSiteTableA[] = {
    {R_("2.1.7.2.1.1.1"), "Index", integer, notaccess, nullptr},
    {R_("2.1.7.2.1.2.1"), " Type", displaystr, readonly, nullptr},
    {R_("2.1.7.2.1.3.1"), " Channel", integer, readonly, nullptr},
    {R_("2.1.7.2.1.4.1"), " Signal (%)", integer, readonly, nullptr},
    {R_("2.1.7.2.1.5.1"), " BSSID", macaddress, readonly, nullptr},
    {R_("2.1.7.2.1.6.1"), " Security", displaystr, readonly, nullptr},
    {R_("2.1.7.2.1.7.1"), " SSID", displaystr, readonly, nullptr},
    {R_("2.1.7.2.1.8.1"), " Band", integer, readonly, &olBandSurvey},
    {R_("2.1.7.2.1.9.1"), "bSiteSupportWDS", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Mirror of tblWirelessSiteTableA for radio 2: names, syntaxes, access and the option list on Band
// match record for record.
const VxSNMPVarDefStatic tblWirelessSiteTableG[] = {
    {R_("2.1.7.2.1.1.2"), "Index", integer, notaccess, nullptr},
    {R_("2.1.7.2.1.2.2"), " Type", displaystr, readonly, nullptr},
    {R_("2.1.7.2.1.3.2"), " Channel", integer, readonly, nullptr},
    {R_("2.1.7.2.1.4.2"), " Signal (%)", integer, readonly, nullptr},
    {R_("2.1.7.2.1.5.2"), " BSSID", macaddress, readonly, nullptr},
    {R_("2.1.7.2.1.6.2"), " Security", displaystr, readonly, nullptr},
    {R_("2.1.7.2.1.7.2"), " SSID", displaystr, readonly, nullptr},
    {R_("2.1.7.2.1.8.2"), " Band", integer, readonly, &olBandSurvey},
    {R_("2.1.7.2.1.9.2"), "bSiteSupportWDS", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Arcs 1-12 under 3.1.1, each ending in radio 1. adChannel and adDataRate are readwrite, while
// adChannelList, adDataRateList and adFrequency beside them are readonly.
const VxSNMPVarDefStatic tblWirelessRadioA[] = {
    {R_("3.1.1.1.1"), "adFrequency", displaystr, readonly, nullptr},
    {R_("3.1.1.2.1"), "adChannel", integer, readwrite, nullptr},
    {R_("3.1.1.3.1"), "adChannelList", displaystr, readonly, nullptr},
    {R_("3.1.1.4.1"), "adDataRate", displaystr, readwrite, nullptr},
    {R_("3.1.1.5.1"), "adDataRateList", displaystr, readonly, nullptr},
    {R_("3.1.1.6.1"), "adBeaconInterval", integer, readwrite, nullptr},
    {R_("3.1.1.7.1"), "adDTIM", integer, readwrite, nullptr},
    {R_("3.1.1.8.1"), "adFragmentLength", integer, readwrite, nullptr},
    {R_("3.1.1.9.1"), "adRTSLength", integer, readwrite, nullptr},
    {R_("3.1.1.10.1"), "adTransmitPower", integer, readwrite, &olTransmitPower},
    {R_("3.1.1.11.1"), "adRadioWave", integer, readwrite, &olOffOn},
    {R_("3.1.1.12.1"), "adWMM", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Radio 2 copy of tblWirelessRadioA with last arc 2 in place of 1; transmit power, radio wave and
// WMM keep the same option lists.
const VxSNMPVarDefStatic tblWirelessRadioG[] = {
    {R_("3.1.1.1.2"), "adFrequency", displaystr, readonly, nullptr},
    {R_("3.1.1.2.2"), "adChannel", integer, readwrite, nullptr},
    {R_("3.1.1.3.2"), "adChannelList", displaystr, readonly, nullptr},
    {R_("3.1.1.4.2"), "adDataRate", displaystr, readwrite, nullptr},
    {R_("3.1.1.5.2"), "adDataRateList", displaystr, readonly, nullptr},
    {R_("3.1.1.6.2"), "adBeaconInterval", integer, readwrite, nullptr},
    {R_("3.1.1.7.2"), "adDTIM", integer, readwrite, nullptr},
    {R_("3.1.1.8.2"), "adFragmentLength", integer, readwrite, nullptr},
    {R_("3.1.1.9.2"), "adRTSLength", integer, readwrite, nullptr},
    {R_("3.1.1.10.2"), "adTransmitPower", integer, readwrite, &olTransmitPower},
    {R_("3.1.1.11.2"), "adRadioWave", integer, readwrite, &olOffOn},
    {R_("3.1.1.12.2"), "adWMM", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// A single adDataRateStatus at 3.5.1.1.2.1, readwrite and labelled by olDisableEnable; its radio 2
// twin sits in a table of its own rather than beside it.
const VxSNMPVarDefStatic tblWirelessDataRateStatusA[] = {
    {R_("3.5.1.1.2.1"), "adDataRateStatus", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// adDataRateStatus of radio 2 at 3.5.1.1.2.2, alone in its table like its radio 1 twin.
const VxSNMPVarDefStatic tblWirelessDataRateStatusG[] = {
    {R_("3.5.1.1.2.2"), "adDataRateStatus", integer, readwrite, &olDisableEnable},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Never sent: carries the input formats of edits bound nowhere else.
const VxSNMPVarDefStatic tblWirelessInputFormats[] = {
    {R_("2.1.5"), "bSecRADIUSPort", integer, invalid, nullptr},
    {R_("2.1.1.1.14.2"), "bSecGroupKeyUpdateInterval", integer, invalid, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
