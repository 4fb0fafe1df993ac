#include "VxSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the file's content is no settings file, or empty when it is one as far as the octets go.
QString contentFault(const QByteArray &raw) {
  if (raw.contains('\0')) return QStringLiteral("it holds NUL bytes, which no settings file has");
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(raw);
  if (utf8.hasError()) return QStringLiteral("it is not UTF-8 text");
  return QString();
}

}  // namespace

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

bool VxSettingsStore::Check(QString *error) const {
  const auto fail = [&](const QString &why) {
    if (error) *error = QStringLiteral("The settings file %1 cannot be read: %2").arg(fileName_, why);
    return false;
  };
  // Opened without blocking (a FIFO would wait for a writer) and judged by what was opened.
  const int fd = ::open(QFile::encodeName(fileName_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;  // no store: nothing is set
    return fail(QString::fromLocal8Bit(strerror(errno)));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(QString::fromLocal8Bit(strerror(errno)));
  if (S_ISDIR(st.st_mode)) return fail(QStringLiteral("it is a folder"));
  if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("it is not a regular file"));
  if (st.st_size > MaxFileSize) return fail(QStringLiteral("it is larger than %1 bytes").arg(MaxFileSize));
  QByteArray raw(qsizetype(st.st_size), Qt::Uninitialized);
  qsizetype got = 0;
  while (got < raw.size()) {
    const ssize_t n = ::read(fd, raw.data() + got, size_t(raw.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(QString::fromLocal8Bit(strerror(errno)));
    if (n == 0) break;
    got += n;
  }
  raw.truncate(got);
  const QString fault = contentFault(raw);
  if (!fault.isEmpty()) return fail(fault);
  QSettings settings(fileName_, QSettings::IniFormat);
  (void)settings.allKeys();
  if (settings.status() == QSettings::AccessError) return fail(QStringLiteral("access denied"));
  if (settings.status() == QSettings::FormatError) return fail(QStringLiteral("it is not a valid INI file"));
  return true;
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
