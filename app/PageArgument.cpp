/*
 * Pulls the page switch out of the launch arguments and resolves its value against the table from
 * PageEntries. Window titles and menu paths are both reduced by pathParts to lists of lower-case
 * parts, so separators, spacing and case do not matter when matching. TakePageArgument uses
 * FindPageEntry, and falls back to PageArgumentError when no buildable entry matches.
 * PageArgumentError runs the lookup again to tell an unbuilt page from an unknown name, and lists
 * every page that has a Create function.
 */
#include "PageArgument.h"

#include <QRegularExpression>

#include "Launch.h"
#include "PageMenu.h"

namespace {

const QString kSwitch = QStringLiteral("--page");

// "Basic \ LAN", "basic/lan" and "Basic > LAN" all become {"basic", "lan"}.
QStringList pathParts(const QString &text) {
  static const QRegularExpression separators(QStringLiteral("[\\\\/>]"));
  QStringList parts;
  for (const QString &p : text.split(separators)) {
    const QString part = p.simplified().toLower();
    if (!part.isEmpty()) parts << part;
  }
  return parts;
}

// Menu commands such as Save and Activate have an empty title, so they are never matched or
// listed.
bool isPage(const VxPageEntry &e) { return e.Title && *e.Title; }

const QString kExample = QStringLiteral("--page needs the name of a page, for example --page \"Basic \\ LAN\"");

}  // namespace

// The '>' in the menu field becomes '/', so "Advanced>Filters" plus "Wireless MAC ACL" gives
// "Advanced/Filters/Wireless MAC ACL".
QString PageMenuPath(const VxPageEntry &e) {
  return QString::fromLatin1(e.Menu).replace(QLatin1Char('>'), QLatin1Char('/')) + QLatin1Char('/') +
         QString::fromLatin1(e.Caption);
}

bool TakePageArgument(QStringList &arguments, const VxPageEntry *&entry, QString *error) {
  entry = nullptr;
  QString page;
  bool found = false;
  // i only advances past arguments that are not the switch. After a removal the same index holds
  // the next argument, so nothing is skipped.
  for (int i = 0; i < arguments.size();) {
    const QString &a = arguments[i];
    QString value;
    int taken = 0;
    if (a == kSwitch) {
      // A trailing "--page" with nothing after it fails at once.
      if (i + 1 >= arguments.size()) {
        if (error) *error = kExample;
        return false;
      }
      value = arguments[i + 1];
      taken = 2;
    } else if (a.startsWith(kSwitch + QLatin1Char('='))) {
      value = a.mid(kSwitch.size() + 1);
      taken = 1;
    } else {
      ++i;
      continue;
    }
    // A second occurrence fails even if it names the same page.
    if (found) {
      if (error) *error = QStringLiteral("--page may be given once only");
      return false;
    }
    found = true;
    page = value;
    arguments.remove(i, taken);
  }
  if (!found) return true;
  // "--page=" or a blank value is refused with the example text instead of being looked up.
  if (page.trimmed().isEmpty()) {
    if (error) *error = kExample;
    return false;
  }
  entry = FindPageEntry(page);
  // A matching entry without Create is refused like an unknown name, and entry is reset so the
  // caller never receives it.
  if (entry && entry->Create) return true;
  entry = nullptr;
  if (error) *error = PageArgumentError(page);
  return false;
}

const VxPageEntry *FindPageEntry(const QString &name) {
  const QStringList wanted = pathParts(name);
  if (wanted.isEmpty()) return nullptr;
  for (const VxPageEntry &e : PageEntries()) {
    if (!isPage(e)) continue;
    if (pathParts(QString::fromLatin1(e.Title)) == wanted || pathParts(PageMenuPath(e)) == wanted) return &e;
  }
  return nullptr;
}

QString PageArgumentError(const QString &name) {
  const VxPageEntry *e = FindPageEntry(name);
  QString text = e ? QStringLiteral("The page \"%1\" is not part of this version of the module.\n")
                         .arg(QString::fromLatin1(e->Title))
                   : QStringLiteral("There is no page \"%1\".\n").arg(ShownArgument(name));
  text += QStringLiteral("Pages that --page opens, by window title or menu path:\n");
  for (const VxPageEntry &p : PageEntries()) {
    if (!isPage(p) || !p.Create) continue;
    // The quoted title is padded to 34 columns on the right (negative width), so the menu paths
    // line up in a column.
    text += QStringLiteral("  %1   %2\n")
                .arg(QStringLiteral("\"%1\"").arg(QString::fromLatin1(p.Title)), -34)
                .arg(PageMenuPath(p));
  }
  return text;
}
