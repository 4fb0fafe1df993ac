#pragma once
// Drives a page of the menu as an operator does, knowing of it only what it declares of itself: the
// requests it made with their bindings, its tabs and its input controls.
#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTabWidget;
class QWidget;
struct VxSNMPVarDef;

namespace PageDriver {

// The input controls of the page that the operator sees on some tab: edits, combo boxes, check
// boxes, radio buttons and radio groups (not those inside list views or combo boxes).
QList<QWidget *> InputControls(QDialog *page);
// Whether the control would be seen with its tab current (hidden group boxes hide it).
bool ShownOnItsTab(const QWidget *control, const QDialog *page);
// Makes the tab holding the control current, as a click on the tab does.
void ShowTabOf(QWidget *control, QDialog *page);
// The tab widgets of the page and the number of their tabs.
QList<QTabWidget *> Tabs(QDialog *page);
// Index of the top-level tab holding the control; -1 outside any tab.
int TabIndexOf(const QWidget *control, QDialog *page);

// What a control shows, as one text: an edit's text, a combo box's item ("<none>" without one),
// "checked"/"unchecked" for check boxes and radio buttons, a radio group's item.
QString ValueOf(const QWidget *control);
// Sets a control as the operator does: chooses the item, clicks the box, types into the edit and
// leaves it with Tab. False, with why, when the control does not show the value afterwards.
bool SetAs(QWidget *control, const QString &value, QString *why = nullptr);
// How the values of one change are chosen: the round (a page is changed several times, so that every
// item of a list, both states of a box and typed forms of addresses all go out), and the values other
// controls were given in it, which no control is given twice.
struct Variation {
  int Round = 0;
  int Binary = 0;  // lists and boxes of two values met so far in this change
  QSet<QString> Used;
  // Addresses typed in another form than their plain dotted one (the form typed -> the address).
  QMap<QString, QString> Typed;
};
// Another value an operator could give the control, of the same kind and format and not given to
// another control in this change; none when there is no other (a one-item combo box) or the driver
// cannot tell what the edit holds. Lists step to their next item, addresses and numbers move by a
// step that keeps them apart from those already given.
std::optional<QString> OtherValue(QWidget *control, QDialog *page, Variation &v);
// The plain dotted form of an address typed otherwise ("010.020.030.041" -> "10.20.30.41").
QString PlainAddress(const QString &text);
// Whether the operator can change it now: shown, enabled, not read-only.
bool Changeable(const QWidget *control, const QDialog *page);

// One binding of a request of the page that carries a single device instance (no table walk).
struct BoundValue {
  const VxSNMPVarDef *Def;
  QWidget *Control;
};
std::vector<BoundValue> ScalarBindings(QDialog *page);
// The text a bound control stands for on the wire side: its value normalised through the syntax.
QString BoundText(const BoundValue &b);

// Every status text of the page: status-bar messages and panels.
QStringList StatusTexts(const QDialog *page);
// The same, by the status bar or panel that shows it.
QMap<const QObject *, QString> StatusByPlace(const QDialog *page);
// Empties every status text of the page, so that the next one to appear is the next outcome's.
void ClearStatus(QDialog *page);
// The texts of `after` that are new or other than `before` showed in the same place.
QStringList ChangedTexts(const QMap<const QObject *, QString> &before, const QMap<const QObject *, QString> &after);
// True when no request of the page has an exchange running.
bool RequestsIdle(const QDialog *page);
// Waits until the page's requests are idle and `ready` holds, for `ms` at most.
bool WaitSettled(QDialog *page, const std::function<bool()> &ready, int ms);
// Shortens every request's time-out (hundredths of a second) to at most `timeout`.
void ShortenTimeouts(QDialog *page, int timeout);

}  // namespace PageDriver
