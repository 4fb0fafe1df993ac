#include "VxIni.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Blanks as the file format knows them: spaces and tabs (line ends are gone already).
QStringView TrimBlanks(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t' || s[e - 1] == u'\r')) --e;
  return s.mid(b, e - b);
}

}  // namespace

QString VxIni::ReadString(const QString &section, const QString &key, const QString &def) const {
  QFile file(FileName);
  if (FileName.isEmpty() || !file.open(QIODevice::ReadOnly)) return def;
  const QByteArray raw = file.readAll();
  // UTF-8 with or without a byte-order mark; invalid bytes are replaced rather than
  // dropping the whole file.
  const QString text = QStringDecoder(QStringDecoder::Utf8)(raw);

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
    return value.left(MaxValueLength).toString();
  }
  return def;
}
