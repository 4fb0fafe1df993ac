/*
 * The Client Information status page, built on TStationListPage with the kClients description.
 * UserRow turns each raw station row into the displayed texts. Timer2 starts each time the page is
 * shown; after two idle ticks it checks every second whether either client-count label has text.
 * If neither does, it warns, marks the page Unsupported and closes it; FormCloseQuery then lets
 * the close through without the base class's check.
 */
#include "ClientInformation.h"

#include <QLabel>
#include <QTimer>

#include "shared/PageLayout.h"
#include "PageTablesStatus.h"
#include "TableRows.h"
#include "VxMessageBox.h"

namespace {
const VxStationListKind kClients = {
    "ClientInformation", "Status \\ Client Information",
    tblClientCount,      tblClientTrigger,
    tblClientStations,   {"Index", "SSID", "MAC", "Band", "Authentication", "Signal", "Power Saving Mode"},
    kClientRows};

QString bandText(const QString &raw) {
  if (raw == QLatin1String("0")) return QStringLiteral("A");
  if (raw == QLatin1String("1")) return QStringLiteral("B");
  if (raw == QLatin1String("2")) return QStringLiteral("G");
  // Any band code other than 0, 1 or 2 shows as a single space.
  return QStringLiteral(" ");
}

QString powerSavingText(const QString &raw) {
  if (raw == QLatin1String("0")) return QStringLiteral("Off");
  if (raw == QLatin1String("1")) return QStringLiteral("On");
  return QStringLiteral(" ");
}
}  // namespace

TClientInformation::TClientInformation(QWidget *parent) : TStationListPage(kClients, parent) {
  Make(Timer2, this, "Timer2");
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TClientInformation::Timer2Timer);
}

void TClientInformation::FormCreate() {
  TStationListPage::FormCreate();
  // With the count at 2, the first two ticks only count down, so the check first runs on the third
  // tick, about three seconds after showing.
  Countdown = 2;
}

// Raw cells: index, SSID, MAC, band, authentication, signal, power-saving mode.
QStringList TClientInformation::UserRow(const QStringList &raw) const {
  // A row with fewer than seven cells, or whose second cell is twelve zeros, gives an empty list.
  if (raw.size() < 7 || raw[1] == QLatin1String("000000000000")) return {};
  return {raw[0], raw[1], raw[2], bandText(raw[3]), raw[4], raw[5] + QStringLiteral("  %"), powerSavingText(raw[6])};
}

// Firmware that lacks the client list answers the counts with nothing: say so and close.
void TClientInformation::Timer2Timer() {
  if (Countdown > 0) {
    --Countdown;
    return;
  }
  // The timer keeps running while either label has text, so the check repeats every second.
  if (!ClientNum_a->text().isEmpty() || !ClientNum_g->text().isEmpty()) return;
  Timer2->stop();
  VxMessageBox::Show(this, QStringLiteral("Maybe this firmware is so old that client info function is not supported."),
                     QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
  // Unsupported must be set before close(), so that FormCloseQuery accepts this close.
  Unsupported = true;
  close();
}

bool TClientInformation::FormCloseQuery() {
  Timer2->stop();  // stopped when the window closes, and while a refused close waits
  if (Unsupported) return true;
  return TStationListPage::FormCloseQuery();
}

void TClientInformation::showEvent(QShowEvent *event) {
  TStationListPage::showEvent(event);
  Timer2->start();
}
