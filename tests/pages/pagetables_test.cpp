// The pages' definition tables: rows in the order the pages address them, each the catalogue's
// definition of that object (identifier, syntax, declared access, the catalogue's own option list).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstring>

#include "PageTablesAdmin.h"
#include "PageTablesDhcp.h"
#include "PageTablesInfo.h"
#include "PageTablesFilters.h"
#include "PageTablesLan.h"
#include "PageTablesLog.h"
#include "PageTablesMaint.h"
#include "PageTablesMulti.h"
#include "PageTablesPerformance.h"
#include "PageTablesRogue.h"
#include "PageTablesStatus.h"
#include "PageTablesWireless.h"
#include "ZavCatalogue.h"

namespace {

// An object catalogued twice under one name (declared invalid in one table, readwrite in others)
// is found with the page's access flag.
const ZavMibObject *catalogued(const VxSNMPVarDefStatic &def) {
  // Stays null when no catalogue entry carries both the row's OID and its name, which the test
  // reports as "is not in the catalogue".
  const ZavMibObject *found = nullptr;
  // Visits every object of every catalogue section, so a match is not limited to the section the
  // page's table draws from; the section argument is ignored.
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    // OID and name must both match with strcmp; an entry that shares only the name or only the OID
    // is passed over.
    if (std::strcmp(o.Def.Oid, def.Oid) != 0 || std::strcmp(o.Def.Name, def.Name) != 0) return;
    // The first match is kept unless a later one agrees on access where the kept one does not.
    // Example: the catalogue holds an entry as invalid, then as readwrite. A readwrite page row
    // first keeps the invalid one, then switches to the readwrite one. An invalid page row keeps
    // the first, since it already agrees. If no match agrees, the first match stays, and the
    // access expectation below fails on it.
    if (!found || (found->Def.Access != def.Access && o.Def.Access == def.Access)) found = &o;
  });
  // Null here means no entry matched both OID and name.
  return found;
}

}  // namespace

// For each page table, every row must be found in the catalogue with the same syntax, access and
// option list. Its OID must end in the table's instance suffix, and the row names, read in order,
// must spell out the expected string exactly.
TEST(PageTables, EveryRowIsTheCataloguesDefinitionInThePagesOrder) {
  // One page table together with the expectations it is checked against.
  struct Table {
    // Used only as the trace label, so failures say which table they came from.
    const char *name;
    // The page's rows, read until a row whose Oid is null.
    const VxSNMPVarDefStatic *rows;
    const char *names;     // in the order the page binds them by index
    const char *instance;  // the radio instance of per-radio rows
  };
  // Both statistics tables list the same twenty objects in the same order and differ only in
  // instance, so one string serves both.
  const char *const statistics =
      "stTrSuccessRate stTrRetryRate stRxSuccessRate stRxDuplicateRate stRTSSuccessCount stRTSFailureCount "
      "stTrFrameCount stMuticastTrFrameCount stTrErrorCount stTrTotalRetryCount stTrMutiRetryCount stRxFrameCount "
      "stMuticastRxFrameCount stRxFrameFCSErrorCount stRxFrameDulicateCount stAckRxFailureCount "
      "stWEPExcludedFrameCount srWEPICVErrorCount stTransmitedByteCount stReceivedByteCount";
  // An empty instance suffix leaves the OID ending unchecked, since every OID ends with the empty
  // string. ".1" and ".2" pin every row of a table to one radio. A name written twice, as in
  // "bopMode bopMode", means the page binds that object in two rows. The 19 names repeated in
  // tblWirelessPerRadio therefore expect 38 rows. Names that contain spaces, such as "Signal (%)",
  // make the string unsuitable for counting rows by splitting on spaces.
  const Table tables[] = {
      {"home", tblHomeInformation, "hModelName hSystemTime hSysUpTime hFirmVersion hIPAddress", ""},
      {"radio A", tblStatusRadioA, "stSSID stChannel stDataRate stSecLevelAuth stSecLevelPriv", ".1"},
      {"radio G", tblStatusRadioG, "stSSID stChannel stDataRate stSecLevelAuth stSecLevelPriv", ".2"},
      {"device", tblStatusDevice,
       "stFirmwareVersion stMACAddress stGetIPFrom stIPAddress stSubnetMask stDefaultGateway stEthMACAddress "
       "stWlan1MACAddress stWlan0MACAddress",
       ""},
      {"LAN address", tblLanAddressCfg, "bGetIPFrom bIPAddress bSubnetMask bDefaultGateway", ""},
      {"DNS1", tblLanDNS1, "bDNSServer1", ""},
      {"DNS2", tblLanDNS2, "bDNSServer2", ""},
      {"commit", tblLanCommit, "cSaveActivate cDiscardChanges", ""},
      // maintenance pages
      {"tblSystemCommand", tblSystemCommand, "Restart FactoryDefault", ""},
      {"tblCfgTftpAddress", tblCfgTftpAddress, "remotesrvip remotefilename", ""},
      {"tblCfgTftpCommand", tblCfgTftpCommand, "tftpcommand", ""},
      {"tblCfgUpgradeCommand", tblCfgUpgradeCommand, "upgradesettingcommand", ""},
      {"tblFwFtpSettings", tblFwFtpSettings, "uFTPSrvIP uFTPUserName uFTPPassword", ""},
      {"tblFwFirmware", tblFwFirmware, "uFirmwareImageName uFirmwareUpdate", ""},
      {"tblFwCertificate", tblFwCertificate, "uSSLCertFileName uSSLKeyFileName uSSLCertUpdate", ""},
      {"tblFwTftpAddress", tblFwTftpAddress, "uTFTPSrvIP uTFTPFileName", ""},
      {"tblFwTftpCommand", tblFwTftpCommand, "uTFTPCommand", ""},
      {"tblFwUpgradeCommand", tblFwUpgradeCommand, "uUpgradeSettingCommand", ""},
      // log pages
      {"tblLogGet", tblLogGet, "logTftpServerIP logFileName getLog", ""},
      {"tblLogClear", tblLogClear, "clearLocalLog", ""},
      {"tblLogLevel", tblLogLevel, "systemLevel wirelessLevel noticeLevel remoteLogState logServerIP", ""},
      {"tblLogSmtp", tblLogSmtp, "smtpState smtpServerIP smtpSender smtpRecipient", ""},
      // access control lists and partition
      {"tblEthAccessControl", tblEthAccessControl, "adEthernetAccessControl", ""},
      {"tblEthFilterSlots", tblEthFilterSlots, "adEthernetFilterMACIndex adEthernetFilterMACAddr", ""},
      {"tblWIPAccessControl", tblWIPAccessControl, "adWirelessIPAccessControl", ""},
      {"tblWIPSlots", tblWIPSlots, "adWirelessIPIndex adWirelessIPAddr", ""},
      {"tblWMacAccessControl", tblWMacAccessControl, "adWirelessMacAccessControl adWirelessMacAccessControl", ""},
      {"tblWMacSlotsA", tblWMacSlotsA, "adWirelessMACIndex adWirelessMACAddr", ".1"},
      {"tblWMacSlotsG", tblWMacSlotsG, "adWirelessMACIndex adWirelessMACAddr", ".2"},
      {"tblWLANPartition", tblWLANPartition,
       "adInternalStationConnection adEthernet2WLANAccess adInternalStationConnectionBetweenag "
       "adInternalStationConnection adEthernet2WLANAccess adInternalStationConnectionBetweenag",
       ""},
      // rogue APs and grouping
      {"tblRogueRadioA", tblRogueRadioA, "hRadioWave", ".1"},
      {"tblRogueRadioG", tblRogueRadioG, "hRadioWave", ".2"},
      {"tblRogueDetection", tblRogueDetection, "bssTypeDetected bandTypeDetected securityTypeDetected", ""},
      {"tblRogueDetect", tblRogueDetect, "rogueAPDetect", ""},
      {"tblRogueAdd", tblRogueAdd, "addRogueAPtoAPList", ""},
      {"tblRogueDelResult", tblRogueDelResult, "deleteRogueAPFromResult", ""},
      {"tblRogueDelList", tblRogueDelList, "deleteRogueAPfromAPList", ""},
      {"tblRogueResult", tblRogueResult, "ifIndex Type CH BSSID Security Mode SSID", ""},
      {"tblRogueKnown", tblRogueKnown, "ifIndex Type CH BSSID Security Mode SSID", ""},
      {"tblGroup", tblGroup, "adLoadBalance adUserLimit adLinkIntegrate", ""},
      // administrator, time and DHCP server pages
      {"tblAdminApMode", tblAdminApMode, "bopMode bopMode", ""},
      {"tblAdminVersion", tblAdminVersion, "hFirmVersion", ""},
      {"tblAdminConsole", tblAdminConsole, "telnet timeout ssh", ""},
      {"tblAdminIP", tblAdminIP, "adminIP adminIP", ""},
      {"tblAdminAccount", tblAdminAccount, "admUserName admPassword", ""},
      {"tblAdminWlan", tblAdminWlan, "ctlAdminApWithWlan", ""},
      {"tblAdminVlanState", tblAdminVlanState, "adVlanState adVlanState", ""},
      {"tblAdminManagerVlan", tblAdminManagerVlan, "admManagerVLANIDStatus admManagerVLANID", ""},
      {"tblAdminIPRange", tblAdminIPRange, "ID From To", ""},
      {"tblAdminLimit", tblAdminLimit, "limitAdminIPStatus", ""},
      {"tblAdminLbs", tblAdminLbs, "lbsTrapServerIP lbsUserStaNotify", ""},
      {"tblAdminPing", tblAdminPing, "ctlPingcontrol", ""},
      {"tblSntpTime", tblSntpTime, "sntpServerIP sntpTZoneIdx dayLightSaving timeOfDay", ""},
      {"tblSntpList", tblSntpList, "sntpTFTPServerIP sntpListFileName sntpGetList", ""},
      {"tblDhcpDynamicPool", tblDhcpDynamicPool,
       "adDyIPStart adDyRange adDyMask adDyGateway adDyWins adDyDns adDyDomain adDyLease adDyStatus", ""},
      {"tblDhcpDelete", tblDhcpDelete, "staticDeletePoolIP", ""},
      {"tblDhcpStaticPool", tblDhcpStaticPool, "Index IP MAC Mask Gateway Dns Wins Domain Status", ""},
      {"tblDhcpDynamicLeases", tblDhcpDynamicLeases,
       "Index Current Dynamic MAC Current Dynamic Assigned IP Current Dynamic Lease", ""},
      {"tblDhcpStaticLeases", tblDhcpStaticLeases, "Index Current Static MAC Current Static Assigned IP", ""},
      {"tblDhcpFunction", tblDhcpFunction, "adDyFunction", ""},
      {"tblDhcpDeviceAddress", tblDhcpDeviceAddress, "hIPAddress", ""},
      // status pages
      {"tblClientCount", tblClientCount, "stClientNum stClientNum", ""},
      {"tblClientTrigger", tblClientTrigger, "stGetClient stGetClient", ""},
      {"tblClientStations", tblClientStations,
       "stClientIndex stSSIDIndex stClientMAC stClientBand stClientAuth stClientRSSI stClientPSM", ""},
      {"tblWdsCount", tblWdsCount, "wdsClientNum wdsClientNum", ""},
      {"tblWdsTrigger", tblWdsTrigger, "wdsClientinfoGet wdsClientinfoGet", ""},
      {"tblWdsStations", tblWdsStations, "Index SSID MAC Band wdsClientinfoAuth wdsClientinfoRSSI wdsClientinfoChannel",
       ""},
      {"tblStatisticsA", tblStatisticsA, statistics, ".1"},
      {"tblStatisticsG", tblStatisticsG, statistics, ".2"},
      {"tblTrafficBytes", tblTrafficBytes,
       "stTransmitedByteCount stReceivedByteCount stTransmitedByteCount stReceivedByteCount", ""},
      {"tblIndTemperature", tblIndTemperature, "sysTemperature", ""},
      {"tblIndRadioMode", tblIndRadioMode, "bopMode bopMode", ""},
      {"tblIndWdsTrigger", tblIndWdsTrigger, "wdsGet wdsGet", ""},
      {"tblIndWdsLinks", tblIndWdsLinks, "ifIndex wdsIndex wdsBand wdsMAC wdsRSSI", ""},
      // performance page
      {"tblOpModes", tblOpModes, "bopMode bopMode", ""},
      {"tblPriorityStates", tblPriorityStates, "adMSSIDPriorityState adMSSIDPriorityState", ""},
      {"tblPerfBgModes", tblPerfBgModes, "adbgMode adbgMode", ""},
      {"tblPerfRateResetA", tblPerfRateResetA, "adDataRateSetDefault", ".1"},
      {"tblPerfRatesA", tblPerfRatesA,
       "adDataRate1Mb adDataRate2Mb adDataRate5dot5Mb adDataRate11Mb adDataRate6Mb adDataRate9Mb adDataRate12Mb "
       "adDataRate18Mb adDataRate24Mb adDataRate36Mb adDataRate48Mb adDataRate54Mb",
       ".1"},
      {"tblPerfIgmpA", tblPerfIgmpA, "adIgmpSnooping", ".1"},
      {"tblPerfRateResetG", tblPerfRateResetG, "adDataRateSetDefault", ".2"},
      {"tblPerfRatesG", tblPerfRatesG,
       "adDataRate1Mb adDataRate2Mb adDataRate5dot5Mb adDataRate11Mb adDataRate6Mb adDataRate9Mb adDataRate12Mb "
       "adDataRate18Mb adDataRate24Mb adDataRate36Mb adDataRate48Mb adDataRate54Mb",
       ".2"},
      {"tblPerfIgmpG", tblPerfIgmpG, "adIgmpSnooping", ".2"},
      // multi-SSID page
      {"tblMultiGroupKeys", tblMultiGroupKeys, "bSecGroupKeyUpdateInterval bSecGroupKeyUpdateInterval", ""},
      {"tblMultiVlanStates", tblMultiVlanStates, "adVlanState adVlanState", ""},
      {"tblMultiPriorityColumns", tblMultiPriorityColumns,
       "adMSSIDWmm adMSSIDdyVlanState adMSSIDEthernetWithoutTag adMSSIDPriority", ""},
      // wireless page
      {"tblWirelessPerRadio", tblWirelessPerRadio,
       "bSSID bSSIDBroadcast bChannel bChannelList bRadioFrequency bwdsChannelList bopMode bSecAuthentication "
       "bSecEncryption bSecValidKey bSecKeyType bSecPassPhrase bSecCipherType bSecGroupKeyUpdateInterval "
       "bSecDot1xWepKeyType bAutoChannelScan bSecAccountMode bSecAccountServer bSecAccountPort "
       "bSSID bSSIDBroadcast bChannel bChannelList bRadioFrequency bwdsChannelList bopMode bSecAuthentication "
       "bSecEncryption bSecValidKey bSecKeyType bSecPassPhrase bSecCipherType bSecGroupKeyUpdateInterval "
       "bSecDot1xWepKeyType bAutoChannelScan bSecAccountMode bSecAccountServer bSecAccountPort",
       ""},
      {"tblWirelessRadius", tblWirelessRadius, "bSecRADIUSServer bSecRADIUSPort bSecRADIUSSecret", ""},
      {"tblWirelessBakRadius", tblWirelessBakRadius,
       "bSecBakRADIUSServer bSecBakRADIUSPort bSecBakRADIUSSecret bSecBakRADIUSStatus", ""},
      {"tblWirelessWepKeys", tblWirelessWepKeys,
       "bWepKeyValue bWepKeyValue bWepKeyValue bWepKeyValue bWepKeyValue bWepKeyValue bWepKeyValue bWepKeyValue", ""},
      {"tblWirelessWdsMacs", tblWirelessWdsMacs,
       "bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress "
       "bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress "
       "bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress "
       "bWdsRemoteMacAddress bWdsRemoteMacAddress bWdsRemoteMacAddress",
       ""},
      {"tblWirelessAccountA", tblWirelessAccountA, "bSecAccountMode bSecAccountServer bSecAccountPort", ".1"},
      {"tblWirelessAccountG", tblWirelessAccountG, "bSecAccountMode bSecAccountServer bSecAccountPort", ".2"},
      {"tblWirelessBakAccountA", tblWirelessBakAccountA, "bSecBakAccountServer bSecBakAccountPort bSecBakAccountStatus",
       ".1"},
      {"tblWirelessBakAccountG", tblWirelessBakAccountG, "bSecBakAccountServer bSecBakAccountPort bSecBakAccountStatus",
       ".2"},
      {"tblWirelessMssidState", tblWirelessMssidState, "adMSSIDState adMSSIDState", ""},
      {"tblWirelessMssidTable", tblWirelessMssidTable,
       "ifIndex adMSSIDIndex adMSSIDIdvState adMSSIDSSID adMSSIDAuth adMSSIDEncryption adMSSIDKeyIndex adMSSIDKey "
       "adVlanTagID adMSSIDCipherType adMSSIDPassPhrase adMSSIDKeyType adMSSIDSuppress",
       ""},
      {"tblWirelessMssidEncryption", tblWirelessMssidEncryption,
       "adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption "
       "adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption adMSSIDEncryption "
       "adMSSIDEncryption adMSSIDEncryption",
       ""},
      {"tblWirelessMssidAuth", tblWirelessMssidAuth,
       "adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth "
       "adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth adMSSIDAuth",
       ""},
      {"tblWirelessSiteRefresh", tblWirelessSiteRefresh, "bRefresha bRefreshg", ""},
      {"tblWirelessSiteTableA", tblWirelessSiteTableA,
       "Index  Type  Channel  Signal (%)  BSSID  Security  SSID  Band bSiteSupportWDS", ".1"},
      {"tblWirelessSiteTableG", tblWirelessSiteTableG,
       "Index  Type  Channel  Signal (%)  BSSID  Security  SSID  Band bSiteSupportWDS", ".2"},
      {"tblWirelessRadioA", tblWirelessRadioA,
       "adFrequency adChannel adChannelList adDataRate adDataRateList adBeaconInterval adDTIM adFragmentLength "
       "adRTSLength adTransmitPower adRadioWave adWMM",
       ".1"},
      {"tblWirelessRadioG", tblWirelessRadioG,
       "adFrequency adChannel adChannelList adDataRate adDataRateList adBeaconInterval adDTIM adFragmentLength "
       "adRTSLength adTransmitPower adRadioWave adWMM",
       ".2"},
      {"tblWirelessDataRateStatusA", tblWirelessDataRateStatusA, "adDataRateStatus", ".1"},
      {"tblWirelessDataRateStatusG", tblWirelessDataRateStatusG, "adDataRateStatus", ".2"},
      {"tblWirelessInputFormats", tblWirelessInputFormats, "bSecRADIUSPort bSecGroupKeyUpdateInterval", ""},
  };
  // Each table is checked in turn. An ASSERT failure inside the loop returns from the whole test,
  // so later tables go unchecked after a missing catalogue entry.
  for (const Table &t : tables) {
    // Labels every failure raised in this iteration with the table's name, including failures from
    // the name comparison after the row loop.
    SCOPED_TRACE(t.name);
    // Collects the row names so their order can be compared after the loop in a single check.
    QStringList names;
    // The walk ends at the first row whose Oid is null. Every table must end with such a row, and
    // the rows before it are the ones checked.
    for (const VxSNMPVarDefStatic *d = t.rows; d->Oid; ++d) {
      // The name is read as Latin-1 and recorded before the lookup, so the collected order follows
      // the table exactly.
      names << QString::fromLatin1(d->Name);
      // An object catalogued under two access flags resolves to the entry matching this row's
      // access when one exists.
      const ZavMibObject *o = catalogued(*d);
      // ASSERT rather than EXPECT, because o is dereferenced in the next lines and must not be
      // null there.
      ASSERT_TRUE(o) << d->Name << " " << d->Oid << " is not in the catalogue";
      // Syntax, access and options are compared one by one, and each failure names the row. A
      // mismatch in one does not stop the others from being checked.
      EXPECT_EQ(d->Syntax, o->Def.Syntax) << d->Name;
      EXPECT_EQ(d->Access, o->Def.Access) << d->Name;
      EXPECT_EQ(d->Options, o->Def.Options) << d->Name;
      // Example: a radio G row whose OID ends in ".2" passes, and one ending in ".1" fails. For
      // tables with an empty instance this expectation always holds.
      EXPECT_TRUE(QByteArray(d->Oid).endsWith(t.instance)) << d->Oid;
    }
    // The names are joined with single spaces and compared against the whole expected string. One
    // comparison therefore catches a missing, extra, renamed or reordered row. A table whose first
    // row has a null Oid yields an empty string here.
    EXPECT_EQ(names.join(' '), QString::fromLatin1(t.names));
  }
}
