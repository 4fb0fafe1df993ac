#include "VxSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>


VxSettingsStore::VxSettingsStore() {
  const QString fromEnv = qEnvironmentVariable(FileEnvVar);
  fileName_ = fromEnv.isEmpty() ? SystemFileName() : fromEnv;
}

VxSettingsStore::VxSettingsStore(const QString &fileName) : fileName_(fileName) {}

QString VxSettingsStore::SystemFileName() {
  QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
  // Relative entries are invalid by the XDG rules and would depend on the working folder.
  dirs.removeIf([](const QString &d) { return !QDir::isAbsolutePath(d); });
  if (dirs.isEmpty()) dirs << QStringLiteral("/etc/xdg");
  for (const QString &d : dirs) {
    const QString candidate = QDir(d).filePath(RelativeFileName);
    if (QFileInfo::exists(candidate)) return candidate;
  }
  return QDir(dirs.first()).filePath(RelativeFileName);
}

std::optional<QString> VxSettingsStore::ReadValue(const QString &key, const QString &valueName) const {
  if (!QFileInfo(fileName_).isFile() || valueName.isEmpty() || valueName.contains(u'/')) return std::nullopt;
  const QString wanted = QStringList{key.split(u'/', Qt::SkipEmptyParts).join(u'/'), valueName}.join(u'/');
  QSettings s(fileName_, QSettings::IniFormat);
  // QSettings compares case-sensitively; the host's store does not. An exact spelling
  // wins over one that differs only in case.
  QString found;
  for (const QString &k : s.allKeys()) {
    if (k == wanted) { found = k; break; }
    if (found.isEmpty() && k.compare(wanted, Qt::CaseInsensitive) == 0) found = k;
  }
  if (found.isEmpty()) return std::nullopt;
  const QVariant v = s.value(found);
  // The INI format splits an unquoted value at commas; a path such as
  // "/opt/Tavrix, Inc/help" must come back whole, not empty.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
  return v.toString();
}
