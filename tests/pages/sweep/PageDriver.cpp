/*
 * Operates Qt pages as an operator would for the sweep: finds input controls, reads each as text,
 * sets them through clicks, keystrokes and emitted signals, and proposes a different value for
 * each round of changes. Variation carries the state of one change: the values already given
 * (Used), the round number, a counter for two-valued controls, and padded addresses mapped back to
 * their plain form. Other helpers read the page's request bindings and status bar texts, and wait
 * until no request of the page or its dialogs is busy.
 */
#include "PageDriver.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <limits>

#include "Validation.h"
#include "shared/PageLayout.h"
#include "VxEditConstraint.h"
#include "VxOptionList.h"
#include "VxRadioGroup.h"
#include "VxSNMPRequest2Edits.h"

namespace PageDriver {

namespace {

// A tab's page: a child of the stack inside a tab widget. The stack hides the tabs not shown.
bool isTabPage(const QWidget *w) {
  // A QTabWidget keeps its pages in a QStackedWidget, so a tab page's parent is that stack and its
  // grandparent the tab widget.
  const QWidget *stack = w->parentWidget();
  return stack && qobject_cast<const QStackedWidget *>(stack) &&
         qobject_cast<const QTabWidget *>(stack->parentWidget());
}

bool insideCompound(const QWidget *w, const QDialog *page) {
  // Parts of views, combo boxes, spin boxes and radio groups, such as a spin box's own line edit,
  // belong to that compound and are not inputs of their own.
  for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
    if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
        qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const VxRadioGroup *>(p))
      return true;
  return false;
}

bool isInput(const QWidget *w) {
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
         qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w) ||
         qobject_cast<const VxRadioGroup *>(w);
}

const EditConstraint_s *constraintOf(QLineEdit *edit, QDialog *page) {
  // The first constraint entry found among the page's edit requests; nullptr when no request
  // constrains this edit.
  for (VxSNMPRequest2Controls *r : VxSNMPRequest2Controls::Of(page))
    if (auto *e = dynamic_cast<VxSNMPRequest2Edits *>(r))
      if (const EditConstraint_s *c = e->Constraints->Entry(edit)) return c;
  return nullptr;
}

// Each character moved `by` places within its class, so that the text keeps its length and form.
QString rotated(const QString &text, int by) {
  static const QRegularExpression hexOnly(QStringLiteral("^[0-9A-Fa-f]+$"));
  // A text of digits alone also matches, so its digits step through all 16: "19" moved by 1
  // becomes "2A".
  const bool hex = hexOnly.match(text).hasMatch();
  auto step = [](char16_t u, char16_t first, int size, int by) { return QChar(char16_t(first + (u - first + by) % size)); };
  QString out = text;
  for (QChar &c : out) {
    const char16_t u = c.unicode();
    if (hex && ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f'))) {
      // Or-ing 0x20 lowercases an uppercase letter, so A-F and a-f give 10-15.
      const int d = u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10;
      const int n = (d + by) % 16;
      // Case is kept: "A9" moved by 1 becomes "BA", and "Zz9" outside hex moved by 2 becomes
      // "Bb1"; characters of no class stay.
      c = QChar(n < 10 ? char16_t('0' + n) : char16_t((u >= 'a' ? 'a' : 'A') + n - 10));
    } else if (u >= '0' && u <= '9') {
      c = step(u, '0', 10, by);
    } else if (u >= 'a' && u <= 'z') {
      c = step(u, 'a', 26, by);
    } else if (u >= 'A' && u <= 'Z') {
      c = step(u, 'A', 26, by);
    }
  }
  return out;
}

const QRegularExpression &dottedForm() {
  // Four groups of one to three digits; values above 255 are not rejected here.
  static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  return dotted;
}

// The same address with every part written with three digits, as some operators type them.
QString padded(const QString &address) {
  QStringList parts;
  for (const QString &p : address.split('.')) parts << p.rightJustified(3, '0');
  return parts.join('.');
}

std::optional<QString> otherAddress(const QString &typed, Variation &v) {
  // Leading zeros go first, so a padded address is varied like its plain form.
  const QString text = PlainAddress(typed);
  const QRegularExpressionMatch m = dottedForm().match(text);
  if (!m.hasMatch()) return std::nullopt;
  QString out;
  if (m.captured(1) == QLatin1String("255")) {  // a mask: another mask
    // The first mask from this list that is neither the current one nor given to another control
    // in this change.
    for (const char *mask : {"255.255.255.0", "255.255.0.0", "255.255.255.128", "255.255.254.0", "255.255.255.192",
                             "255.255.252.0", "255.255.255.224", "255.0.0.0"})
      if (text != QLatin1String(mask) && !v.Used.contains(QLatin1String(mask))) {
        out = QLatin1String(mask);
        break;
      }
    if (out.isEmpty()) return std::nullopt;
  } else {
    // Loopback addresses are no device's: the same place in a private network instead.
    const bool unset = text == QLatin1String("0.0.0.0");
    const QString first = unset ? QStringLiteral("10") : m.captured(1) == QLatin1String("127") ? QStringLiteral("10") : m.captured(1);
    const QString prefix = unset ? QStringLiteral("10.20.30.") : QStringLiteral("%1.%2.%3.").arg(first, m.captured(2), m.captured(3));
    const int last = unset ? 39 : m.captured(4).toInt();
    for (int k = 1; k < 250 && out.isEmpty(); ++k) {
      // With last 39 the candidates run 40, 41, and so on; after 253 they wrap to 1, and at most
      // 249 are tried.
      const int n = (last - 1 + k) % 253 + 1;  // 1..253 without the current one
      const QString candidate = prefix + QString::number(n);
      if (candidate != text && !v.Used.contains(candidate)) out = candidate;
    }
    if (out.isEmpty()) return std::nullopt;
  }
  // Used keeps the plain address even when the padded form is typed.
  v.Used.insert(out);
  if (v.Round % 2 == 1) {  // every other round typed with three digits a part
    const QString form = padded(out);
    // Typed maps the padded text back to the plain address the unit is expected to hold.
    v.Typed[form] = out;
    return form;
  }
  return out;
}

std::optional<QString> otherNumber(const QString &text, const EditConstraint_s *c, Variation &v) {
  // Without a constraint whose Max exceeds Min, any number from 1 upward is allowed.
  const bool ranged = c && c->Max > c->Min;
  const qint64 lo = ranged ? qint64(c->Min) : 1, hi = ranged ? qint64(c->Max) : std::numeric_limits<qint64>::max();
  // An empty field starts from the lowest allowed number; text that is not a number gives up.
  bool ok = text.isEmpty();
  const qint64 n = text.isEmpty() ? lo : text.toLongLong(&ok);
  if (!ok) return std::nullopt;
  // One less, unless that is 0 (few settings take 0 where they held 1), then further away; never a
  // number another control was given in this change.
  for (qint64 k = 1; k < 1000; ++k)
    for (qint64 candidate : {n - k, n + k}) {
      // Tries n-1, n+1, n-2, n+2 and so on: with text "5", range 1..10 and "4" already used, the
      // result is "6"; from "1", 0 is rejected and "2" follows.
      if (candidate < std::max<qint64>(lo, 1) || candidate > hi) continue;
      if (v.Used.contains(QString::number(candidate))) continue;
      v.Used.insert(QString::number(candidate));
      return QString::number(candidate);
    }
  return std::nullopt;
}

// Lists and boxes of two values change every other time (alternately between neighbours, so that two
// of them never move together); lists of more items step to the next item no other list of the same
// items was given.
bool binaryTurn(Variation &v) { return (v.Binary++ + v.Round) % 2 == 0; }

std::optional<QString> nextItem(const QStringList &items, int current, Variation &v) {
  if (items.size() < 2) return std::nullopt;
  if (items.size() == 2) {
    if (!binaryTurn(v)) return std::nullopt;
    return items[(current + 1) % 2];
  }
  // The key ties a chosen item to lists with exactly these items, so identical lists in one change
  // get different items.
  const QString set = items.join(QLatin1Char('|')) + QLatin1Char('=');
  for (int k = 1; k < items.size(); ++k) {
    const QString candidate = items[(current + k + items.size()) % items.size()];
    if (v.Used.contains(set + candidate)) continue;
    v.Used.insert(set + candidate);
    return candidate;
  }
  // Once every other item was taken, the next item is given anyway: with items a, b, c at a, the
  // lists get b, then c, then b again.
  return items[(current + 1 + items.size()) % items.size()];
}

QList<QRadioButton *> groupOf(QRadioButton *b) {
  QList<QRadioButton *> out;
  for (QObject *o : b->parentWidget()->children())
    if (auto *r = qobject_cast<QRadioButton *>(o); r && r->autoExclusive()) out << r;
  return out;
}

}  // namespace

QList<QWidget *> InputControls(QDialog *page) {
  QList<QWidget *> out;
  // Inputs inside child dialogs are included; callers compare window() to keep the page's own.
  for (QWidget *w : page->findChildren<QWidget *>())
    if (isInput(w) && !insideCompound(w, page)) out << w;
  return out;
}

bool ShownOnItsTab(const QWidget *control, const QDialog *page) {
  for (const QWidget *w = control; w && w != page; w = w->parentWidget())
    if (w->isHidden() && !isTabPage(w)) return false;
  return true;
}

QList<QTabWidget *> Tabs(QDialog *page) { return page->findChildren<QTabWidget *>(); }

int TabIndexOf(const QWidget *control, QDialog *page) {
  const QTabWidget *top = nullptr;
  int index = -1;
  // The loop goes on to the outermost tab page, so the index is that page's position in its tab
  // widget; -1 when the control is on no tab.
  for (const QWidget *w = control; w && w != page; w = w->parentWidget())
    if (isTabPage(w)) {
      top = qobject_cast<const QTabWidget *>(w->parentWidget()->parentWidget());
      index = top->indexOf(const_cast<QWidget *>(w));
    }
  return index;
}

void ShowTabOf(QWidget *control, QDialog *page) {
  QList<QWidget *> tabPages;
  for (QWidget *w = control; w && w != page; w = w->parentWidget())
    if (isTabPage(w)) tabPages.prepend(w);
  for (QWidget *t : tabPages) {
    auto *tabs = qobject_cast<QTabWidget *>(t->parentWidget()->parentWidget());
    if (tabs->currentWidget() != t) tabs->setCurrentWidget(t);
  }
}

QString ValueOf(const QWidget *control) {
  if (auto *e = qobject_cast<const QLineEdit *>(control)) return e->text();
  if (auto *b = qobject_cast<const QComboBox *>(control))
    return b->currentIndex() < 0 ? QStringLiteral("<none>") : b->currentText();
  if (auto *c = qobject_cast<const QCheckBox *>(control))
    return c->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
  if (auto *r = qobject_cast<const QRadioButton *>(control))
    return r->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
  if (auto *g = qobject_cast<const VxRadioGroup *>(control))
    return g->ItemIndex() < 0 ? QStringLiteral("<none>") : g->ItemText(g->ItemIndex());
  return QString();
}

bool Changeable(const QWidget *control, const QDialog *page) {
  if (!ShownOnItsTab(control, page) || !control->isEnabled()) return false;
  if (auto *e = qobject_cast<const QLineEdit *>(control)) return !e->isReadOnly();
  return true;
}

bool SetAs(QWidget *control, const QString &value, QString *why) {
  auto *page = qobject_cast<QDialog *>(control->window());
  // The tab is shown first so that the control is visible and can take focus and keystrokes.
  if (page) ShowTabOf(control, page);
  auto fail = [&](const QString &text) {
    if (why) *why = control->objectName() + QStringLiteral(": ") + text;
    return false;
  };
  // Tab widgets and trees have no value of their own and are always acted on.
  const bool valued = !qobject_cast<QTabWidget *>(control) && !qobject_cast<QTreeWidget *>(control);
  // A control already showing the value passes even when disabled or read-only.
  if (valued && ValueOf(control) == value) return true;  // nothing to do, whether it may be changed or not
  if (!control->isEnabled()) return fail(QStringLiteral("disabled"));
  if (page && !ShownOnItsTab(control, page)) return fail(QStringLiteral("not shown"));
  if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == value) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        return true;
      }
    return fail(QStringLiteral("has no tab '%1'").arg(value));
  }
  if (auto *list = qobject_cast<QTreeWidget *>(control)) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem *item = list->topLevelItem(i);
      for (int c = 0; c < item->columnCount(); ++c)
        if (item->text(c) == value) {
          // setCurrentItem does not emit itemClicked, which only a mouse click raises, so it is
          // emitted here for the page's handlers.
          list->setFocus(Qt::MouseFocusReason);
          list->setCurrentItem(item);
          item->setSelected(true);
          emit list->itemClicked(item, c);
          QCoreApplication::processEvents();
          return true;
        }
    }
    return fail(QStringLiteral("has no row with '%1'").arg(value));
  }
  if (auto *box = qobject_cast<QComboBox *>(control)) {
    const int i = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) return fail(QStringLiteral("has no item '%1'").arg(value));
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit these signals, which the combo box raises only on user action;
    // the page's handlers listen to them.
    emit box->activated(i);
    emit box->textActivated(box->itemText(i));
  } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
    if (ValueOf(check) != value) check->click();
  } else if (auto *radio = qobject_cast<QRadioButton *>(control)) {
    // A click can only check a radio button.
    if (value == QLatin1String("checked") && !radio->isChecked()) radio->click();
  } else if (auto *group = qobject_cast<VxRadioGroup *>(control)) {
    int i = 0;
    while (i < group->Count() && group->ItemText(i) != value) ++i;
    if (i == group->Count()) return fail(QStringLiteral("has no item '%1'").arg(value));
    // Clicking the item's button lets the group react as to an operator's choice.
    group->Button(i)->click();
  } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
    if (edit->isReadOnly()) return fail(QStringLiteral("read-only"));
    edit->setFocus(Qt::MouseFocusReason);
    // Ctrl+A selects the whole text so the typing or Delete that follows replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (value.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, value);
    QTest::keyClick(edit, Qt::Key_Tab);  // leaving the field runs its checks and copies
    if (edit->hasFocus()) edit->clearFocus();
  }
  QCoreApplication::processEvents();
  // The page's handlers may have rejected or rewritten the value; the check reads the control
  // again after the queued events ran.
  if (ValueOf(control) != value) return fail(QStringLiteral("set to '%1' but shows '%2'").arg(value, ValueOf(control)));
  return true;
}

QString PlainAddress(const QString &text) {
  const QRegularExpressionMatch m = dottedForm().match(text);
  if (!m.hasMatch()) return text;
  QStringList parts;
  for (int i = 1; i <= 4; ++i) parts << QString::number(m.captured(i).toInt());
  return parts.join('.');
}

std::optional<QString> OtherValue(QWidget *control, QDialog *page, Variation &v) {
  if (auto *box = qobject_cast<QComboBox *>(control)) {
    if (box->count() == 0) return std::nullopt;
    // A box with no current item gets its first item.
    if (box->currentIndex() < 0) return box->itemText(0);
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return nextItem(items, box->currentIndex(), v);
  }
  if (auto *check = qobject_cast<QCheckBox *>(control)) {
    if (!binaryTurn(v)) return std::nullopt;
    return check->isChecked() ? QStringLiteral("unchecked") : QStringLiteral("checked");
  }
  if (auto *radio = qobject_cast<QRadioButton *>(control)) {
    // A checked radio button cannot be unchecked by a click, and one with a disabled partner is
    // left alone.
    if (radio->isChecked()) return std::nullopt;
    for (QRadioButton *r : groupOf(radio))
      if (r != radio && !r->isEnabled()) return std::nullopt;
    return QStringLiteral("checked");
  }
  if (auto *group = qobject_cast<VxRadioGroup *>(control)) {
    QStringList items;
    for (int i = 0; i < group->Count(); ++i) items << group->ItemText(i);
    if (group->ItemIndex() < 0) return items.isEmpty() ? std::nullopt : std::optional<QString>(items[0]);
    return nextItem(items, group->ItemIndex(), v);
  }
  auto *edit = qobject_cast<QLineEdit *>(control);
  if (!edit) return std::nullopt;
  const QString text = edit->text();
  if (auto address = otherAddress(text, v)) return address;
  const EditConstraint_s *c = constraintOf(edit, page);
  static const QRegularExpression digits(QStringLiteral("^\\d*$"));
  // Numeric constraint types 'u' and 'i', or a text of digits alone, vary as numbers; an empty
  // numeric field starts from its lowest value.
  if ((c && (c->Type == 'u' || c->Type == 'i')) || (!text.isEmpty() && digits.match(text).hasMatch()))
    return otherNumber(text, c, v);
  if (text.isEmpty()) {
    // An empty field says nothing of its form; its definition does, or the length it must have.
    for (const BoundValue &b : ScalarBindings(page))
      if (b.Control == edit && b.Def->Syntax == ipaddress) return otherAddress(QStringLiteral("0.0.0.0"), v);
    // The typing limit caps maxLength when it is positive; QLineEdit's default maxLength is 32767,
    // so unlimited fields skip the hex fill.
    const int limit = TypingLimit(edit) > 0 ? std::min(TypingLimit(edit), edit->maxLength()) : edit->maxLength();
    if (limit <= 64) {  // a key, secret or name of that length: hexadecimal digits fit every one of them
      // Fields side by side get different values (partners, keys): the digits follow the field's name.
      quint32 seed = qHash(edit->objectName()) ^ quint32(v.Round * 7919);
      for (;;) {
        QString fill;
        for (int i = 0; i < limit; ++i) {
          // A linear congruential step; the seed keeps advancing, so a fill already used is
          // followed by a new one.
          seed = seed * 1103515245u + 12345u;
          fill += QLatin1Char("0123456789ABCDEF"[(seed >> 16) % 16]);
        }
        if (!v.Used.contains(fill)) {
          v.Used.insert(fill);
          return fill;
        }
      }
    }
    for (const BoundValue &b : ScalarBindings(page))
      if (b.Control == edit && b.Def->Syntax == displaystr) {
        // Round 2 and field "editHostName" give "rt2-name".
        const QString name = QStringLiteral("rt%1-").arg(v.Round) + edit->objectName().right(4).toLower();
        v.Used.insert(name);
        return name;
      }
    return std::nullopt;
  }
  // A text longer than the field now takes (a key whose type changed) is cut to what it takes.
  const int fits = TypingLimit(edit) > 0 ? std::min(TypingLimit(edit), edit->maxLength()) : edit->maxLength();
  // The shift grows with the round, so each round gives another text; at most 39 shifts are tried.
  for (int by = 1 + v.Round; by < 40 + v.Round; ++by) {
    const QString other = rotated(text, by).left(fits);
    // Rotation leaves text with no letters or digits as it was, so the field cannot be varied.
    if (other == text) return std::nullopt;
    if (v.Used.contains(other)) continue;
    v.Used.insert(other);
    return other;
  }
  return std::nullopt;
}

std::vector<BoundValue> ScalarBindings(QDialog *page) {
  std::vector<BoundValue> out;
  for (VxSNMPRequest2Controls *r : VxSNMPRequest2Controls::Of(page)) {
    auto *e = dynamic_cast<VxSNMPRequest2Edits *>(r);
    // Table requests and their bindings are left out.
    if (!e || e->Request->Variables.IsTable()) continue;
    for (const VxControlBinding &b : e->Bindings) {
      const VxSNMPVarDef &d = e->Request->Variables.Item(b.Index);
      // Invalid-access variables and labels, which only display values, are skipped.
      if ((d.Access & invalid) || qobject_cast<QLabel *>(b.Control)) continue;
      out.push_back({&d, b.Control});
    }
  }
  return out;
}

QString BoundText(const BoundValue &b) {
  QString text;
  if (auto *check = qobject_cast<QCheckBox *>(b.Control)) {
    const int i = check->isChecked() ? 1 : 0;
    // A check box maps to option 0 or 1 of the definition when it has that many options, otherwise
    // to "true" or "false".
    text = b.Def->Options && i < b.Def->Options->Count()
               ? b.Def->Options->Item(i).Text
               : (check->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
  } else {
    text = ValueOf(b.Control);
    if (text == QLatin1String("<none>")) return text;
  }
  // An unset address, and a free MAC entry, are shown as empty fields.
  if (text.isEmpty() && b.Def->Syntax == ipaddress) text = QStringLiteral("0.0.0.0");
  if (text.isEmpty() && b.Def->Syntax == macaddress) text = QStringLiteral("000000000000");
  try {
    // Normalising can throw for text the variable cannot take; the marker text reports it instead.
    return VxSNMPRequest2Edits::NormaliseValue(*b.Def, text);
  } catch (...) {
    return QStringLiteral("<cannot go out: '%1'>").arg(text);
  }
}

QStringList StatusTexts(const QDialog *page) {
  QStringList out;
  for (const QStatusBar *bar : page->findChildren<QStatusBar *>()) {
    if (!bar->currentMessage().isEmpty()) out << bar->currentMessage();
    for (const QLabel *label : bar->findChildren<QLabel *>())
      if (!label->text().isEmpty() && label->isVisibleTo(bar)) out << label->text();
  }
  return out;
}

QMap<const QObject *, QString> StatusByPlace(const QDialog *page) {
  QMap<const QObject *, QString> out;
  for (const QStatusBar *bar : page->findChildren<QStatusBar *>()) {
    out[bar] = bar->currentMessage();
    for (const QLabel *label : bar->findChildren<QLabel *>())
      if (label->isVisibleTo(bar)) out[label] = label->text();
  }
  return out;
}

void ClearStatus(QDialog *page) {
  for (QStatusBar *bar : page->findChildren<QStatusBar *>()) {
    bar->clearMessage();
    for (QLabel *label : bar->findChildren<QLabel *>()) label->clear();
  }
}

QStringList ChangedTexts(const QMap<const QObject *, QString> &before, const QMap<const QObject *, QString> &after) {
  QStringList out;
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!it.value().isEmpty() && before.value(it.key()) != it.value()) out << it.value();
  return out;
}

namespace {
// The requests of the page and of the dialogs it keeps (a dialog's controls may be bound by them).
std::vector<VxSNMPRequest2Controls *> requestsOf(const QDialog *page) {
  std::vector<VxSNMPRequest2Controls *> all = VxSNMPRequest2Controls::Of(page);
  for (const QDialog *dialog : page->findChildren<QDialog *>()) {
    const std::vector<VxSNMPRequest2Controls *> more = VxSNMPRequest2Controls::Of(dialog);
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}
}  // namespace

bool RequestsIdle(const QDialog *page) {
  for (const VxSNMPRequest2Controls *r : requestsOf(page))
    if (r->Busy) return false;
  return true;
}

bool WaitSettled(QDialog *page, const std::function<bool()> &ready, int ms) {
  QElapsedTimer t;
  t.start();
  // Two settled checks in a row are needed: events run by the first may start a request that the
  // second sees busy.
  int calm = 0;  // checks in a row, each after the events due, that found the page settled
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents();
    calm = RequestsIdle(page) && (!ready || ready()) ? calm + 1 : 0;
    if (calm >= 2) return true;
    // The wait happens only while unsettled; a first calm check goes straight to the second.
    // Returns false once ms run out.
    if (calm == 0) QTest::qWait(10);
  }
  return false;
}

void ShortenTimeouts(QDialog *page, int timeout) {
  for (VxSNMPRequest2Controls *r : requestsOf(page))
    if (r->Request->Timeout > timeout) r->Request->Timeout = timeout;
}

}  // namespace PageDriver
