/*
 * Defines the status pages' SNMP variable tables as constant arrays of VxSNMPVarDefStatic records,
 * each closed by an all-null record. Each record gives an identifier built under the device root
 * by R_, a name, a syntax, an access, and where integer values carry labels, an option list from
 * ZavOptionLists. Per-radio objects are either listed with instance 1 before instance 2, or split
 * into A and G tables. The station and link tables put their notaccess key definitions first.
 * Every table is constant, so there is no shared state and no call order.
 */
#include "PageTablesStatus.h"

#include "ZavMibRoots.h"
#include "ZavOptionLists.h"

// Joins the device root, a dot and the relative arcs into one string literal at compile time, so
// ZAV_ROOT_R must itself expand to a literal; for example R_("6.3.1") becomes ZAV_ROOT_R ".6.3.1".
#define R_(x) ZAV_ROOT_R "." x

// Per-radio objects carry their radio as the instance: 1 is 802.11a, 2 is 802.11g.
const VxSNMPVarDefStatic tblClientCount[] = {
    {R_("6.4.3.1.1.1"), "stClientNum", integer, readonly, nullptr},
    {R_("6.4.3.1.1.2"), "stClientNum", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// stGetClient of each radio is readwrite and labelled by olNothingAcquire; it is one of the four
// writable tables here, with tblWdsTrigger, tblIndRadioMode and tblIndWdsTrigger.
const VxSNMPVarDefStatic tblClientTrigger[] = {
    {R_("6.4.1.1.1.1"), "stGetClient", integer, readwrite, &olNothingAcquire},
    {R_("6.4.1.1.1.2"), "stGetClient", integer, readwrite, &olNothingAcquire},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The notaccess key stClientIndex comes first, but the other columns do not follow arc order:
// stSSIDIndex (arc 7) sits second. Position in the array and arc number are therefore independent.
// Only stClientAuth carries an option list.
const VxSNMPVarDefStatic tblClientStations[] = {
    {R_("6.4.2.1.1"), "stClientIndex", integer, notaccess, nullptr},
    {R_("6.4.2.1.7"), "stSSIDIndex", displaystr, readonly, nullptr},
    {R_("6.4.2.1.2"), "stClientMAC", macaddress, readonly, nullptr},
    {R_("6.4.2.1.3"), "stClientBand", integer, readonly, nullptr},
    {R_("6.4.2.1.4"), "stClientAuth", integer, readonly, &olAuthentication},
    {R_("6.4.2.1.5"), "stClientRSSI", integer, readonly, nullptr},
    {R_("6.4.2.1.6"), "stClientPSM", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Same shape as the client tables, under 6.7 instead of 6.4: in both subtrees arc 3 holds the
// counts, arc 1 the trigger and arc 2 the station table.
const VxSNMPVarDefStatic tblWdsCount[] = {
    {R_("6.7.3.1.1.1"), "wdsClientNum", integer, readonly, nullptr},
    {R_("6.7.3.1.1.2"), "wdsClientNum", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// wdsClientinfoGet of radio 1 and 2, writable, labelled by its own olWdsClientinfoGet rather than
// the client trigger's olNothingAcquire.
const VxSNMPVarDefStatic tblWdsTrigger[] = {
    {R_("6.7.1.1.1.1"), "wdsClientinfoGet", integer, readwrite, &olWdsClientinfoGet},
    {R_("6.7.1.1.1.2"), "wdsClientinfoGet", integer, readwrite, &olWdsClientinfoGet},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Arcs run 1, 7, 3, 2, 5, 4, 6, so MAC (arc 3) precedes Band (arc 2), unlike the client table.
// Band and the auth column take WDS-specific option lists, while RSSI and channel stay plain
// integers.
const VxSNMPVarDefStatic tblWdsStations[] = {
    {R_("6.7.2.1.1"), "Index", integer, notaccess, nullptr},
    {R_("6.7.2.1.7"), "SSID", displaystr, readonly, nullptr},
    {R_("6.7.2.1.3"), "MAC", macaddress, readonly, nullptr},
    {R_("6.7.2.1.2"), "Band", integer, readonly, &olBandWds},
    {R_("6.7.2.1.5"), "wdsClientinfoAuth", integer, readonly, &olWdsAuthentication},
    {R_("6.7.2.1.4"), "wdsClientinfoRSSI", integer, readonly, nullptr},
    {R_("6.7.2.1.6"), "wdsClientinfoChannel", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Counters are arcs 1-20 under 6.2.2.1.1.1, each completed with radio 1 as its last arc.
// tblStatisticsG repeats them with 2, so the two tables stay alike record for record.
const VxSNMPVarDefStatic tblStatisticsA[] = {
    {R_("6.2.2.1.1.1.1.1"), "stTrSuccessRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.2.1"), "stTrRetryRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.3.1"), "stRxSuccessRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.4.1"), "stRxDuplicateRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.5.1"), "stRTSSuccessCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.6.1"), "stRTSFailureCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.7.1"), "stTrFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.8.1"), "stMuticastTrFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.9.1"), "stTrErrorCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.10.1"), "stTrTotalRetryCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.11.1"), "stTrMutiRetryCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.12.1"), "stRxFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.13.1"), "stMuticastRxFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.14.1"), "stRxFrameFCSErrorCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.15.1"), "stRxFrameDulicateCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.16.1"), "stAckRxFailureCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.17.1"), "stWEPExcludedFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.18.1"), "srWEPICVErrorCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.19.1"), "stTransmitedByteCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.20.1"), "stReceivedByteCount", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Identical to tblStatisticsA except for the final arc, 2; its last two records share their
// identifiers with tblTrafficBytes.
const VxSNMPVarDefStatic tblStatisticsG[] = {
    {R_("6.2.2.1.1.1.1.2"), "stTrSuccessRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.2.2"), "stTrRetryRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.3.2"), "stRxSuccessRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.4.2"), "stRxDuplicateRate", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.5.2"), "stRTSSuccessCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.6.2"), "stRTSFailureCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.7.2"), "stTrFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.8.2"), "stMuticastTrFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.9.2"), "stTrErrorCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.10.2"), "stTrTotalRetryCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.11.2"), "stTrMutiRetryCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.12.2"), "stRxFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.13.2"), "stMuticastRxFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.14.2"), "stRxFrameFCSErrorCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.15.2"), "stRxFrameDulicateCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.16.2"), "stAckRxFailureCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.17.2"), "stWEPExcludedFrameCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.18.2"), "srWEPICVErrorCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.19.2"), "stTransmitedByteCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.20.2"), "stReceivedByteCount", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Repeats arcs 19 and 20 of both statistics tables, ordered radio 1 transmit, radio 1 receive,
// radio 2 transmit, radio 2 receive, so all four byte counts come from one table.
const VxSNMPVarDefStatic tblTrafficBytes[] = {
    {R_("6.2.2.1.1.1.19.1"), "stTransmitedByteCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.20.1"), "stReceivedByteCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.19.2"), "stTransmitedByteCount", integer, readonly, nullptr},
    {R_("6.2.2.1.1.1.20.2"), "stReceivedByteCount", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The only single-record table in this file; its identifier ends at 6.3.1 with no radio arc.
const VxSNMPVarDefStatic tblIndTemperature[] = {
    {R_("6.3.1"), "sysTemperature", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Addresses the same bopMode identifiers as tblWirelessPerRadio (2.1.1.1.7.1 and 2.1.1.1.7.2), but
// declares them readwrite where that table declares them invalid; both label the values with
// olOpMode.
const VxSNMPVarDefStatic tblIndRadioMode[] = {
    {R_("2.1.1.1.7.1"), "bopMode", integer, readwrite, &olOpMode},
    {R_("2.1.1.1.7.2"), "bopMode", integer, readwrite, &olOpMode},
    {nullptr, nullptr, 0, 0, nullptr},
};

// wdsGet of each radio under 6.3.2, writable and labelled by olNothingGet; the partner links under
// 6.3.3 follow in tblIndWdsLinks.
const VxSNMPVarDefStatic tblIndWdsTrigger[] = {
    {R_("6.3.2.1.1.1"), "wdsGet", integer, readwrite, &olNothingGet},
    {R_("6.3.2.1.1.2"), "wdsGet", integer, readwrite, &olNothingGet},
    {nullptr, nullptr, 0, 0, nullptr},
};

// The first key is the radio's interface index: never requested, filled from each row's instance.
const VxSNMPVarDefStatic tblIndWdsLinks[] = {
    {" ", "ifIndex", integer, notaccess, nullptr},
    {R_("6.3.3.1.1"), "wdsIndex", integer, notaccess, nullptr},
    {R_("6.3.3.1.2"), "wdsBand", integer, readonly, &olBandWds},
    {R_("6.3.3.1.3"), "wdsMAC", macaddress, readonly, nullptr},
    {R_("6.3.3.1.4"), "wdsRSSI", integer, readonly, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
