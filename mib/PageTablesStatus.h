#pragma once
// Definition tables of the status pages: clients, WDS stations, statistics and indication.
#include "VxSNMPVarDef.h"

// Client information: the per-radio counts, the collection command and the station table.
extern const VxSNMPVarDefStatic tblClientCount[];     // stClientNum of both radios
extern const VxSNMPVarDefStatic tblClientTrigger[];   // stGetClient of both radios
extern const VxSNMPVarDefStatic tblClientStations[];  // stClientIndex (key), stSSIDIndex .. stClientPSM

// WDS information: the same three for the WDS stations.
extern const VxSNMPVarDefStatic tblWdsCount[];     // wdsClientNum of both radios
extern const VxSNMPVarDefStatic tblWdsTrigger[];   // wdsClientinfoGet of both radios
extern const VxSNMPVarDefStatic tblWdsStations[];  // Index (key), SSID .. wdsClientinfoChannel

// Statistics: the twenty counters of one radio.
extern const VxSNMPVarDefStatic tblStatisticsA[];
extern const VxSNMPVarDefStatic tblStatisticsG[];
// The byte counters of both radios, for the traffic graph.
extern const VxSNMPVarDefStatic tblTrafficBytes[];

// Indication: temperature, the radios' operation modes, the partner trigger and the partner table.
extern const VxSNMPVarDefStatic tblIndTemperature[];  // sysTemperature
extern const VxSNMPVarDefStatic tblIndRadioMode[];    // bopMode of both radios
extern const VxSNMPVarDefStatic tblIndWdsTrigger[];   // wdsGet of both radios
extern const VxSNMPVarDefStatic tblIndWdsLinks[];     // ifIndex (key), wdsIndex (key), wdsBand, wdsMAC, wdsRSSI
