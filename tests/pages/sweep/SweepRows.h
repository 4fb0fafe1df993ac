#pragma once
// One row per page of the menu that has Apply (one per mode where one apply cannot carry every
// setting): which page, which button, the choices that set up the mode, and the few controls that are
// not device settings. Everything else is found on the page itself: its input controls on every tab,
// its requests and their bindings.
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class SimState;

namespace Sweep {

struct Expected;

// A control set to a value, as the operator sets it (an item's text, "checked", a text to type; a
// tab's caption; for a list, the text of a cell of the row to select).
struct Choice {
  const char *Control;
  QString Value;
};

struct Row {
  const char *Page;     // window title, as the menu opens it
  const char *Mode;     // what this row covers
  const char *Apply;    // the button that writes
  QStringList Success;  // the status text of an apply that went through
  // Where the operator goes before changing anything, on the page and on every fresh page that
  // checks it (a band, an SSID, a tab); these controls are not settings themselves.
  std::vector<Choice> Select;
  // Settings given a value first, in order: the choices that make the mode.
  std::vector<Choice> Choices;
  // Input controls that are not the device's settings or that the mode rules (with why, in the row).
  QStringList Keep;
  // The boxes ("Title: text") that changing the settings and applying them show, answered Ok.
  QStringList Boxes;
  // Only the controls of this tab of the page's tab widget are changed; -1 for every tab.
  int OnlyTab = -1;
  // The simulator's arguments for this row beyond the test's own.
  QStringList SimArgs;
  // The unit's settings before the page opens, as snmpset arguments take them (OID TYPE VALUE ...,
  // TYPE i, s or a); the unit starts with them.
  QStringList Prior;
  // The settings are in a dialog that this button of the page opens (modally), named Dialog; the
  // changes, Apply and the fresh look all happen in it.
  const char *Opener = nullptr;
  const char *Dialog = nullptr;
  // Runs before the page is made: what the main window knows of the unit.
  std::function<void(QWidget *mainWindow)> BeforeOpen;
  // Runs once the page is made, before anything else: waits made short, probes answered.
  std::function<void(QDialog *page, QWidget *mainWindow)> AfterOpen;
  // The apply restarts the unit: the fresh page waits for it to answer again.
  bool Restarts = false;
  // Runs after the generic changes, before Apply (a second step the operator takes), with the round.
  std::function<void(QDialog *, int round)> BeforeApply;
  // The radio (1: IEEE 802.11a, 2: IEEE 802.11g) and the entry (an SSID of the radio, a slot of a
  // table) whose settings the page shows.
  int Radio = 1;
  int Entry = 1;
  // How often the page is opened, changed and applied in turn; 0: as often as its longest list has
  // items (at least four, so that every box is set and cleared).
  int Rounds = 0;
  // Why the row is applied once and not a second time unchanged (a restart, an entry added).
  const char *Once = nullptr;
  // Objects the apply writes that this row leaves as they were on purpose ("object: why").
  QStringList Held;
  // Commands the apply writes and the values they must carry ("object=value"); they are no stored
  // setting, so the unit's state does not show them.
  QStringList Commands;
  // What the apply writes beyond the controls shown, as the row's own step makes it (an entry added
  // to a list): added to what the unit must hold, from the unit's state before and the round.
  std::function<void(const QMap<QString, QString> &shown, const SimState &before, int round, Expected &e)> Adds;
  // Further checks of the fresh page and the device (lists, device forms).
  std::function<void(QDialog *fresh, const SimState &device, const QStringList &changed, int round)> Verify;
};

// Every page of the menu that has Apply, each mode a row.
const std::vector<Row> &Rows();

}  // namespace Sweep
