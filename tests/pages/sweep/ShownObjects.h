#pragma once
// What each control a page shows stands for on the unit, written down here from the pages' own
// descriptions and not taken from the pages: the object and instance it shows, and how its text is
// held there. The sweeps judge a page by this table and the unit's whole state, so a control bound
// to the wrong object, instance or option is seen although the page agrees with itself.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "SimState.h"

namespace Sweep {

enum class Held {
  BySyntax,  // by the object's syntax: text octets, number, address octets, MAC octets; a list's item
             // by the catalogue's option list, or by Items
  Check,     // a check box: On when checked, Off when not (0: the list's "Enable" and "Disable")
  Bit,       // one bit of a number several check boxes share: On is its weight
  HexText,   // a WEP key: the text of its octets in hexadecimal (either case); typed as characters
             // where the control named by Ref shows "ASCII"
  Address,   // an address the unit keeps as the text of its dotted form
  Rate,      // a data rate shown as "54 Mb" and kept as "54" ("Auto" as it is)
};

struct Shows {
  const char *Control;
  const char *Object;    // the catalogue's name
  const char *Instance;  // below the private root; {r} is the row's radio, {e} its entry (SSID, slot)
  Held How = Held::BySyntax;
  int On = 0, Off = 0;
  const char *Ref = nullptr;
  // "text=value;..." where a list shows texts of its own; "*=value" for every other text.
  const char *Items = nullptr;
  // A bit counts only while the control named by Ref does not show this text.
  const char *Unless = nullptr;
};

// The controls of the page with this window title; empty for a page not described.
const std::vector<Shows> &ShownObjects(const QString &pageTitle);
// Objects a page writes back as it read them (hidden carriers of values it never changes), by name
// or by name and instance ("bopMode[2.1.1.1.7.1]").
const QStringList &WrittenBack(const QString &pageTitle);
// Input controls of a page that are no setting of the unit (a field to add an entry, a selector of
// which radio or row is shown).
const QStringList &NotSettings(const QString &pageTitle);

// Where a row puts its per-radio and per-entry controls.
struct Place {
  int Radio = 1;
  int Entry = 1;
};

// Whether the control chooses among named values (a list of the catalogue or of its own, a box, a
// bit): every one of them must go out in some row.
bool Enumerated(const Shows &s);

// The full instance identifier of an entry at a place.
QByteArray InstanceOf(const Shows &s, const Place &at);

// The value a control showing `text` stands for, as the unit holds it; `shown` gives the other
// controls of the page (key types, the other bits). Nothing, with why, when the text cannot be held.
// `oid` is the entry's instance (InstanceOf): its catalogue object must carry the entry's name.
std::optional<Wire> Encode(const Shows &s, const QByteArray &oid, const QString &text,
                           const QMap<QString, QString> &shown, QString *why);

struct Expected;
// Values of hidden carriers a page fills from what it shows, as the page is described: they are
// added to what the page is expected to have the unit hold. `device` is the unit's state before.
using CarrierRule = std::function<void(const QMap<QString, QString> &shown, const SimState &device, const Place &at,
                                       Expected &e)>;
const CarrierRule &Carriers(const QString &pageTitle);

// Pairs of instances the unit keeps equal (a radio's primary SSID settings and the first row of its
// multi-SSID table), as the unit describes them.
QList<QByteArray> Linked(const QByteArray &oid);

}  // namespace Sweep
