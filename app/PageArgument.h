#pragma once
// "--page": the host names a page to open once start-up has finished, by its window title
// ("Basic \ LAN") or by its place in the menu ("Basic/LAN").
#include <QString>
#include <QStringList>

struct VxPageEntry;

// Takes "--page VALUE" or "--page=VALUE" out of `arguments` (the host's switches must never see
// it: "Home/Information" holds "/I") and finds the page; `page` stays null when there is none.
// False, with the message for the operator, when "--page" has no value, is given twice, or names
// no page this build can open.
bool TakePageArgument(QStringList &arguments, const VxPageEntry *&page, QString *error);

// The menu entry of a page by title or menu path; blanks around the separators and case do not
// matter. Null when no page of the menu has that name (menu commands are no pages).
const VxPageEntry *FindPageEntry(const QString &name);

// The message for a page that cannot be opened: why, and every page that can.
QString PageArgumentError(const QString &name);

// Where the page sits in the menu: "Advanced/Filters/Ethernet MAC ACL".
QString PageMenuPath(const VxPageEntry &entry);
