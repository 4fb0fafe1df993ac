#include "WdsInfo.h"

#include "PageTablesStatus.h"
#include "TableRows.h"

namespace {
const VxStationListKind kWds = {
    "FM_WdsInfo",   "Status \\ WDS Information",
    tblWdsCount,    tblWdsTrigger,
    tblWdsStations, {"Index", "SSID", "MAC ", "Band", "Authentication", "Signal", "Channel"},
    kWdsPartnerRows};
}  // namespace

TFM_WdsInfo::TFM_WdsInfo(QWidget *parent) : TStationListPage(kWds, parent) {}

// Raw cells: index, SSID, MAC, band (its option text), authentication, signal, channel.
QStringList TFM_WdsInfo::UserRow(const QStringList &raw) const {
  if (raw.size() < 7 || raw[2] == QLatin1String("000000000000")) return {};
  return {raw[0], raw[1], raw[2], raw[3], raw[4], raw[5] + QStringLiteral("  %"), raw[6]};
}
