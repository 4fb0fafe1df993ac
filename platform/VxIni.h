#pragma once
// Reader for initialisation files (the per-device .cfg file and the like).
//
// Sections and keys match without regard to case; values come back with leading and
// trailing blanks removed, exactly as written otherwise: no escapes, no quote removal,
// no splitting into lists. A value is at most MaxValueLength characters long.
//
// Only regular files of at most MaxFileSize bytes are read: a link to a device, a FIFO or a
// huge file must neither hang nor exhaust the reader.
#include <QString>
#include <QtGlobal>

class VxIni {
public:
  static constexpr int MaxValueLength = 4095;
  // Far beyond what any file of keys and values needs.
  static constexpr qint64 MaxFileSize = 1024 * 1024;

  enum LoadStatus { Loaded, Missing, NotRegular, TooLarge, Unreadable };

  QString FileName;

  VxIni() = default;
  explicit VxIni(const QString &fileName) : FileName(fileName) {}

  // Reads the file once; ReadString then answers from what was read, without touching the
  // file again. Without Load every ReadString reads the file anew.
  LoadStatus Load();

  // The value of key in section, or def when the file, the section or the key is
  // missing or the value is empty, or the file cannot be read as above. The first
  // matching key of the first matching section wins.
  QString ReadString(const QString &section, const QString &key, const QString &def) const;

private:
  bool IsLoaded = false;
  QString LoadedName;  // what Load read; another FileName is read anew
  QString Text;
};
