/*
 * Enforces typed input rules on line edits from printf-like specifiers. Attach cuts a format into
 * one specifier per edit, and ParseSpecifier turns each one into an EditConstraint_s held in
 * Entries. The edit's textChanged signal drives CheckChange, which strips refused characters while
 * typing. Focus-out events drive CheckExit, which checks length, count and range, warns, and puts
 * back LastValid. Entries are looked up again after any call that can run events, because a
 * destroyed edit drops its entry through detach.
 */
#include "VxEditConstraint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxNumList.h"

namespace {

// Texts the binding layer writes while a value is missing; they are never checked.
bool isMarker(const QString &t) { return t == QLatin1String("(NOTDONE)") || t == QLatin1String("(NULL)"); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Marked noreturn: every malformed specifier leaves ParseSpecifier through here with error -2.
[[noreturn]] void badSpecifier() { RaiseCommonError(-2); }

constexpr double kUint32Max = 4294967295.0;

// Reads at least one decimal digit at i; large values stop at the int32 maximum.
int32_t readDigits(const QString &s, qsizetype &i) {
  const qsizetype first = i;
  int64_t v = 0;
  while (i < s.size() && isDigit(s.at(i))) {
    // Each step is capped, so v never grows past INT32_MAX: "99999999999" yields 2147483647.
    v = std::min<int64_t>(v * 10 + (s.at(i).unicode() - '0'), INT32_MAX);
    ++i;
  }
  if (i == first) badSpecifier();
  return int32_t(v);
}

bool numberChar(QChar c) { return isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('.'); }

// Takes the longest run of digits, '-' and '.', which must hold a digit and convert to a finite
// double: "-" alone or "1-2" raise -2.
double readNumber(const QString &s, qsizetype &i) {
  const qsizetype first = i;
  bool digit = false;
  while (i < s.size() && numberChar(s.at(i))) digit |= isDigit(s.at(i++));
  if (!digit) badSpecifier();
  bool ok = false;
  const double v = s.mid(first, i - first).toDouble(&ok);
  if (!ok || !std::isfinite(v)) badSpecifier();
  return v;
}

// General number format for the bounds in messages: 1, 4094, 4294967295, -2147483648.
QString numberText(double v) { return QString::number(v, 'g', 15); }

// Truncates and clamps into 0..4294967295 for the list check: a bound of -5 becomes 0 and 1e12
// becomes 4294967295.
uint32_t asUint32(double v) { return uint32_t(std::clamp(std::trunc(v), 0.0, kUint32Max)); }

// The running program's file name, used as the title of warning boxes.
QString caption() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

}  // namespace

VxEditConstraint::VxEditConstraint(QWidget *form, bool remember) : Form(form), Remember(remember) {}

// Edits that outlive this object stop calling into it: their filter and their connections to it
// are removed.
VxEditConstraint::~VxEditConstraint() {
  for (const auto &e : Entries) {
    e->Edit->removeEventFilter(this);
    disconnect(e->Edit, nullptr, this, nullptr);
  }
}

// Example: "%n.{l4fn1x255}" gives type n with delimiter '.', MaxLength 4 with the exact-length
// flag, Min 1 and Max 255; the 'n' before '1' is read as the minimum, not as a flag.
EditConstraint_s VxEditConstraint::ParseSpecifier(const QString &spec) {
  if (spec.size() < 2 || spec.at(0) != QLatin1Char('%')) badSpecifier();
  EditConstraint_s e;
  const QChar type = spec.at(1);
  if (!QStringLiteral("fhinsu").contains(type)) badSpecifier();
  e.Type = char(type.unicode());
  switch (e.Type) {
    case 'u':
    // Types s and h keep Min and Max at 0; exitMessage never reads the bounds for those types.
    case 'n': e.Min = 0; e.Max = kUint32Max; break;
    case 'i': e.Min = -2147483648.0; e.Max = 2147483647.0; break;
    case 'f': e.Min = -DBL_MAX; e.Max = DBL_MAX; break;
    default: break;
  }
  qsizetype p = 2;
  if (e.Type == 'n') {
    if (p >= spec.size()) badSpecifier();
    // The delimiter is the character right after "%n" and must be present.
    e.Delimiter = spec.at(p++);
  }
  // A specifier without braces keeps the type's default bounds and no options.
  if (p == spec.size()) return e;
  // The braces must close at the very end of the specifier; a lone "{" raises -2.
  if (spec.at(p) != QLatin1Char('{') || spec.size() - p < 2 || !spec.endsWith(QLatin1Char('}'))) badSpecifier();
  const QString body = spec.mid(p + 1, spec.size() - p - 2);
  qsizetype i = 0;
  while (i < body.size()) {
    // Options may repeat and the last one wins: "{x10x20}" sets Max to 20.
    switch (body.at(i++).unicode()) {
      case 'e':
        if (i >= body.size()) badSpecifier();
        e.ExitChar = body.at(i++);
        break;
      case 'l': {
        e.MaxLength = readDigits(body, i);
        // At most three flag letters may follow the length digits; any other character ends the
        // flags and is read as the next option.
        for (int letters = 0; letters < 3 && i < body.size(); ++letters) {
          const QChar c = body.at(i);
          if (c == QLatin1Char('a')) e.Flags |= EditConstraint_s::AutoAdvance;
          else if (c == QLatin1Char('f')) e.Flags |= EditConstraint_s::ExactLength;
          // An n followed by a number is the next option (the minimum), not a flag.
          else if (c == QLatin1Char('n') && !(i + 1 < body.size() && numberChar(body.at(i + 1))))
            e.Flags |= EditConstraint_s::NotEmpty;
          else break;
          ++i;
        }
        break;
      }
      case 'n': e.Min = readNumber(body, i); break;
      case 'x': e.Max = readNumber(body, i); break;
      case 'w': e.Width = readDigits(body, i); break;
      default: badSpecifier();
    }
  }
  return e;
}

void VxEditConstraint::Attach(const QString &format, const QList<QLineEdit *> &edits) {
  QStringList specs;
  qsizetype start = 0;
  // Starting at 1 keeps a leading '%' from cutting off an empty first piece: "%u%s{l8}" gives "%u"
  // and "%s{l8}". Any text before the first '%' stays in the first piece.
  for (qsizetype i = 1; i <= format.size(); ++i) {
    if (i == format.size() || format.at(i) == QLatin1Char('%')) {
      specs << format.mid(start, i - start);
      start = i;
    }
  }
  // An empty format still yields one specifier, which ParseSpecifier refuses because it is shorter
  // than two characters.
  if (specs.isEmpty()) specs << QString();
  std::vector<EditConstraint_s> parsed;
  for (const QString &s : specs) parsed.push_back(ParseSpecifier(s));
  // Specifiers or edits beyond the shorter of the two lists are ignored, and null edits are
  // skipped.
  const qsizetype n = std::min<qsizetype>(qsizetype(parsed.size()), edits.size());
  for (qsizetype k = 0; k < n; ++k)
    if (edits.at(k)) attachOne(parsed[size_t(k)], edits.at(k));
}

void VxEditConstraint::Attach(const QString &format, QLineEdit *edit) { Attach(format, QList<QLineEdit *>{edit}); }

void VxEditConstraint::attachOne(const EditConstraint_s &spec, QLineEdit *edit) {
  EditConstraint_s *e = Entry(edit);
  if (e) {
    // Attached again: a new rule, the same history and hooks.
    QString lastValid = e->LastValid;
    VxEditHook change = e->ChangeHandler, exit = e->ExitHandler;
    *e = spec;
    e->LastValid = lastValid;
    e->ChangeHandler = change;
    e->ExitHandler = exit;
  } else {
    Entries.push_back(std::make_unique<EditConstraint_s>(spec));
    e = Entries.back().get();
    // Each edit is connected and filtered only on its first attach; a later attach reuses these
    // connections.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { CheckChange(edit); });
    // Once the edit is destroyed its entry is gone, so later lookups of that edit return null.
    connect(edit, &QObject::destroyed, this, [this, edit] { detach(edit); });
    edit->installEventFilter(this);
  }
  e->Edit = edit;
  // A width of 0 leaves the edit's width unchanged.
  if (e->Width > 0) edit->setFixedWidth(e->Width);
  // For type n the limit counts numbers, not characters.
  if (e->MaxLength > 0 && e->Type != 'n') edit->setMaxLength(std::min(e->MaxLength, 32767));
}

void VxEditConstraint::detach(QLineEdit *edit) {
  // Erasing the unique_ptr frees the entry, so pointers to it that callers got from Entry must not
  // outlive this call.
  Entries.erase(std::remove_if(Entries.begin(), Entries.end(), [edit](const auto &e) { return e->Edit == edit; }),
                Entries.end());
}

// A linear search; null for an edit that was never attached or has been destroyed, and every
// caller checks for that.
EditConstraint_s *VxEditConstraint::Entry(const QLineEdit *edit) {
  for (const auto &e : Entries)
    if (e->Edit == edit) return e.get();
  return nullptr;
}

void VxEditConstraint::SetChangeHandler(QLineEdit *edit, VxEditHook hook) {
  if (EditConstraint_s *e = Entry(edit)) e->ChangeHandler = std::move(hook);
}

void VxEditConstraint::SetExitHandler(QLineEdit *edit, VxEditHook hook) {
  if (EditConstraint_s *e = Entry(edit)) e->ExitHandler = std::move(hook);
}

// Whether character i may follow the characters before it.
bool VxEditConstraint::accepts(const EditConstraint_s &e, const QString &text, qsizetype i) const {
  // Judged against the kept text up to i: for type n, "1..2" refuses the second '.', and a leading
  // delimiter is refused; for type f a second '.' is refused. Types s and unknown types accept
  // every character.
  const QChar c = text.at(i);
  switch (e.Type) {
    case 'h':
      return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
             (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    case 'u': return isDigit(c);
    case 'i': return isDigit(c) || (c == QLatin1Char('-') && i == 0);
    case 'f':
      return isDigit(c) || (c == QLatin1Char('-') && i == 0) ||
             (c == QLatin1Char('.') && !text.left(i).contains(QLatin1Char('.')));
    case 'n': return isDigit(c) || (c == e.Delimiter && i > 0 && text.at(i - 1) != e.Delimiter);
    default: return true;
  }
}

// Example: type u, text "12a3" with the cursor at 4 keeps "123", refuses 'a' and puts the cursor
// at 3. Markers and empty text are never checked.
void VxEditConstraint::CheckChange(QLineEdit *edit) {
  EditConstraint_s *e = Entry(edit);
  const QString text = edit->text();
  if (!e || isMarker(text) || text.isEmpty()) return;

  // Every refused character goes, judged against the characters kept before it, as if each removal
  // had run the check again on the shorter text.
  QString kept;
  kept.reserve(text.size());
  bool exitTyped = false;
  QList<QChar> refused;
  int cursor = edit->cursorPosition();
  const int oldCursor = cursor;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    bool keep = true;
    if (!e->ExitChar.isNull() && c == e->ExitChar) {
      exitTyped = true;
      keep = false;
    } else {
      kept.append(c);
      keep = accepts(*e, kept, kept.size() - 1);
      if (!keep) {
        kept.chop(1);
        refused << c;
      }
    }
    // Only characters removed before the old cursor move it back, so the caret stays after the
    // same kept character.
    if (!keep && i < oldCursor) --cursor;
  }

  if (kept != text) {
    edit->setText(kept);  // runs this check again; nothing is left to remove then
    edit->setCursorPosition(cursor);
  }
  for (QChar c : refused) {
    QApplication::beep();
    // Beeps and signals come after setText, once per refused character and in typing order.
    emit characterRefused(edit, c);
  }
  if (exitTyped) {
    // A typed exit character moves focus on without running the change hook or auto-advance.
    moveToNext(edit);
    return;
  }
  if (kept != text) return;  // the nested check has already run the rest

  // A change hook answering false also stops auto-advance.
  if (e->ChangeHandler && !e->ChangeHandler(edit)) return;
  // Auto-advance fires only when the length is exactly MaxLength; type n is excluded because its
  // limit counts numbers.
  if (e->Flags & EditConstraint_s::AutoAdvance && e->MaxLength > 0 && e->Type != 'n' &&
      edit->text().size() == e->MaxLength)
    moveToNext(edit);
}

void VxEditConstraint::moveToNext(QLineEdit *edit) {
  // The next control of the edit's window that takes the focus by tab.
  QWidget *window = edit->window();
  // The focus chain is walked once around and stops back at the edit; when no control qualifies,
  // the focus stays where it is.
  for (QWidget *w = edit->nextInFocusChain(); w && w != edit; w = w->nextInFocusChain()) {
    if (w->window() == window && w->isEnabled() && w->isVisibleTo(window) && !w->focusProxy() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// Returns the message number of a refused text (0 when accepted) and the filled message.
int VxEditConstraint::exitMessage(const EditConstraint_s &e, const QString &text, QString &message) const {
  // Reads message -n from the common texts, replaces each placeholder and returns n, so message
  // numbers run from 3 to 11.
  const auto fill = [&message](int n, std::initializer_list<std::pair<const char *, QString>> values) {
    message = CommonText(-n);
    for (const auto &[key, value] : values) message.replace(QLatin1String(key), value);
    return n;
  };
  // Empty text passes every check unless NotEmpty is set; it is never range-checked.
  if (text.isEmpty()) return e.Flags & EditConstraint_s::NotEmpty ? fill(3, {}) : 0;
  switch (e.Type) {
    case 'u':
    case 'i':
    case 'f': {
      bool ok = false;
      const double v = text.toDouble(&ok);
      // Example: "%i{n1x10}" with text "11" gives message 8 with [MIN] 1 and [MAX] 10. Text that
      // is no number gets the same message.
      if (!ok || !std::isfinite(v) || v < e.Min || v > e.Max)
        return fill(8, {{"[MIN]", numberText(e.Min)}, {"[MAX]", numberText(e.Max)}});
      return 0;
    }
    case 's':
    case 'h': {
      if (e.MaxLength <= 0) return 0;
      // The offset of 2 picks the h messages: s uses 4 and 5, h uses 6 and 7.
      const int hex = e.Type == 'h' ? 2 : 0;
      const QString len = QString::number(e.MaxLength);
      if (e.Flags & EditConstraint_s::ExactLength) {
        if (text.size() != e.MaxLength) return fill(5 + hex, {{"[LEN]", len}});
      } else if (text.size() > e.MaxLength) {
        return fill(4 + hex, {{"[MAXLEN]", len}});
      }
      return 0;
    }
    case 'n': {
      VxNumList<uint32_t> list;
      list.Delimiter = e.Delimiter;
      list.Parse(text);
      const QString delimiter(e.Delimiter);
      const QString count = QString::number(e.MaxLength);
      if (e.MaxLength > 0) {
        if (e.Flags & EditConstraint_s::ExactLength) {
          if (list.Count() != e.MaxLength) return fill(10, {{"[COUNT]", count}, {"[DELIMITER]", delimiter}});
        } else if (list.Count() > e.MaxLength) {
          return fill(9, {{"[MAXCOUNT]", count}, {"[DELIMITER]", delimiter}});
        }
      }
      // Min and Max are converted to uint32 for the list check, so the message shows the converted
      // bounds.
      const uint32_t lo = asUint32(e.Min), hi = asUint32(e.Max);
      if (list.Overflow || !list.InRange(lo, hi))
        return fill(11, {{"[MIN]", QString::number(lo)}, {"[MAX]", QString::number(hi)}, {"[DELIMITER]", delimiter}});
      return 0;
    }
    default: return 0;
  }
}

// Always answers false: shows the warning, puts back LastValid and returns the focus to the edit.
bool VxEditConstraint::refuse(EditConstraint_s &e, const QString &message) {
  QLineEdit *edit = e.Edit;
  VxMessageBox::Show(Form, message, caption(), QMessageBox::Warning, QMessageBox::Ok);
  // The box may have run events; look the entry up again.
  EditConstraint_s *still = Entry(edit);
  if (!still) return false;
  edit->setText(still->LastValid);
  if (inFocusOut) {
    // Focus cannot be taken back while it is still leaving.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
  } else {
    edit->setFocus(Qt::OtherFocusReason);
  }
  return false;
}

bool VxEditConstraint::CheckExit(QLineEdit *edit) {
  EditConstraint_s *e = Entry(edit);
  const QString text = edit->text();
  // Markers are accepted without running any check or hook.
  if (!e || isMarker(text)) return true;
  QString message;
  if (exitMessage(*e, text, message) != 0) return refuse(*e, message);
  // Accepted empty text is not stored as LastValid.
  if (text.isEmpty()) return true;  // allowed empty: nothing to remember
  if (e->ExitHandler && !e->ExitHandler(edit)) {
    // The hook may have run events, so the entry is looked up again before LastValid is read.
    if ((e = Entry(edit))) edit->setText(e->LastValid);
    return false;
  }
  // Only a text accepted by every check and by the exit hook becomes LastValid, and only when
  // Remember is set.
  if ((e = Entry(edit)) && Remember) e->LastValid = text;
  return true;
}

bool VxEditConstraint::eventFilter(QObject *watched, QEvent *event) {
  // inFocusOut blocks nested checks: the message box and the focus change in refuse can send
  // further FocusOut events while a check runs.
  if (event->type() == QEvent::FocusOut && !inFocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Another window (a message box, a menu) taking the focus is not leaving the field.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && Entry(edit)) {
      inFocusOut = true;
      CheckExit(edit);
      inFocusOut = false;
    }
  }
  // The event always passes on; the filter never swallows focus events.
  return QObject::eventFilter(watched, event);
}
