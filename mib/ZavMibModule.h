#pragma once
// The device MIB as a standard SMIv2 module (ZAV-5120AP-MIB), made from the catalogue and its rows,
// for operators' own SNMP tools. Nothing of the module is written by hand.
#include <QByteArray>
#include <QString>
#include <vector>

inline constexpr const char *kZavMibModuleName = "ZAV-5120AP-MIB";

// How one catalogued definition is named in the module: the object's descriptor, with the instance
// the definition holds (radio, entry, ".0" of a scalar). A column walked from its start has none.
struct ZavMibName {
  QString Catalogue;  // the catalogue's name, e.g. "uTFTPSrvIP" or " Signal (%)"
  QString Mib;        // e.g. "uTFTPSrvIP.0", "bSSID.2", "bSiteSurveySignal.1"
  QByteArray Oid;     // the catalogue's identifier, with what the device appends for scalars
};

// The module's text. False, with the reason, when a catalogue identifier fits no row or scalar.
bool ZavMibModuleText(QString &text, QString *error);
// Every catalogued definition (row keys aside) with its name in the module.
std::vector<ZavMibName> ZavMibNames();
