#pragma once
// Where a request's file lies once every symbolic link on its way is followed.
#include <QString>

// The path to open for `relative` (a name already cleared of "..", see SafeRelativeName) below
// the served `directory` (empty: the working folder), or false when the file would lie outside
// that folder after following links. A write must not go through a link at its last step at all:
// the file would be created or replaced wherever the link points.
bool ResolveServedPath(const QString &directory, const QString &relative, bool write, QString &path);
