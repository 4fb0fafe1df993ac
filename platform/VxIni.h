#pragma once
// Reader for initialisation files (the per-device .cfg file and the like).
//
// Sections and keys match without regard to case; values come back with leading and
// trailing blanks removed, exactly as written otherwise: no escapes, no quote removal,
// no splitting into lists. A value is at most MaxValueLength characters long.
#include <QString>

class VxIni {
public:
  static constexpr int MaxValueLength = 4095;

  QString FileName;

  VxIni() = default;
  explicit VxIni(const QString &fileName) : FileName(fileName) {}

  // The value of key in section, or def when the file, the section or the key is
  // missing or the value is empty. The first matching key of the first matching
  // section wins.
  QString ReadString(const QString &section, const QString &key, const QString &def) const;
};
