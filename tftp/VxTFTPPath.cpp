#include "VxTFTPPath.h"

#include <QFileInfo>

namespace {

bool within(const QString &root, const QString &path) {
  if (path == root) return true;
  return path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// The real location of the nearest folder on the way that exists (the others cannot hold links).
QString nearestExisting(QString folder) {
  for (;;) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (!real.isEmpty()) return real;
    const QString up = QFileInfo(folder).absolutePath();
    if (up == folder) return QString();
    folder = up;
  }
}

}  // namespace

bool ResolveServedPath(const QString &directory, const QString &relative, bool write, QString &path) {
  path = directory + relative;
  // The folder itself is taken as given, links and all; only what lies below it is judged.
  const QString root = QFileInfo(directory.isEmpty() ? QStringLiteral(".") : directory).canonicalFilePath();
  if (root.isEmpty()) return true;  // no folder: opening fails as for any missing file
  const QFileInfo file(path);
  const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return within(root, nearestExisting(file.absolutePath()));
  if (!within(root, folder)) return false;
  if (file.isSymLink()) {
    if (write) return false;
    const QString target = file.canonicalFilePath();
    if (target.isEmpty()) return true;  // a dangling link: nothing to read
    if (!within(root, target)) return false;
    path = target;
    return true;
  }
  path = folder + u'/' + file.fileName();
  return true;
}
