#include "VxIni.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Blanks as the file format knows them: spaces and tabs (line ends are gone already).
QStringView TrimBlanks(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t' || s[e - 1] == u'\r')) --e;
  return s.mid(b, e - b);
}

// The file's text. Opened without blocking (a FIFO would wait for a writer otherwise), then
// judged by what was opened, so that nothing can be swapped in between the check and the read.
VxIni::LoadStatus readText(const QString &path, QString &text) {
  if (path.isEmpty()) return VxIni::Missing;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? VxIni::Missing : VxIni::Unreadable;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return VxIni::Unreadable;
  if (!S_ISREG(st.st_mode)) return VxIni::NotRegular;
  if (st.st_size > VxIni::MaxFileSize) return VxIni::TooLarge;
  // One byte more than the file's size shows a file that grew since it was looked at; it may
  // grow up to the bound, and one byte past the bound shows it went beyond.
  QByteArray raw(qsizetype(st.st_size) + 1, Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    if (got == raw.size()) {
      if (raw.size() > VxIni::MaxFileSize) break;
      raw.resize(VxIni::MaxFileSize + 1);
    }
    const ssize_t n = ::read(fd, raw.data() + got, size_t(raw.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return VxIni::Unreadable;
    if (n == 0) break;
    got += n;
  }
  if (got > VxIni::MaxFileSize) return VxIni::TooLarge;
  raw.truncate(got);
  // UTF-8 with or without a byte-order mark; invalid bytes are replaced rather than
  // dropping the whole file.
  text = QStringDecoder(QStringDecoder::Utf8)(raw);
  return VxIni::Loaded;
}

QString findValue(const QString &text, const QString &section, const QString &key, const QString &def) {
  const QStringView wantSection = TrimBlanks(section);
  const QStringView wantKey = TrimBlanks(key);
  bool inSection = false;
  bool sectionSeen = false;
  for (QStringView line : QStringView(text).split(u'\n')) {
    line = TrimBlanks(line);
    if (line.isEmpty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      const qsizetype close = line.indexOf(u']');
      if (close < 0) continue;
      // Only the first section of that name counts; a repeated one is not merged.
      if (sectionSeen) break;
      inSection = TrimBlanks(line.mid(1, close - 1)).compare(wantSection, Qt::CaseInsensitive) == 0;
      if (inSection) sectionSeen = true;
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    if (TrimBlanks(line.left(eq)).compare(wantKey, Qt::CaseInsensitive) != 0) continue;
    const QStringView value = TrimBlanks(line.mid(eq + 1));
    if (value.isEmpty()) return def;
    return value.left(VxIni::MaxValueLength).toString();
  }
  return def;
}

}  // namespace

VxIni::LoadStatus VxIni::Load() {
  Text.clear();
  const LoadStatus status = readText(FileName, Text);
  IsLoaded = status == Loaded;
  LoadedName = FileName;
  return status;
}

QString VxIni::ReadString(const QString &section, const QString &key, const QString &def) const {
  if (IsLoaded && LoadedName == FileName) return findValue(Text, section, key, def);
  QString text;
  if (readText(FileName, text) != Loaded) return def;
  return findValue(text, section, key, def);
}
