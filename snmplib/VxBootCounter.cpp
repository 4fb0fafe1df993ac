/*
 * Keeps per-engine SNMPv3 boot counts in a text file that several processes share. Each public
 * call takes an exclusive flock on a companion ".lock" file and reads every line through
 * readUnlocked. Calls that write rebuild the file through writeUnlocked into a ".tmp" file, which
 * is synced and then renamed over the original. Engine identifiers become line keys through
 * EncodeEngineId.
 */
#include "VxBootCounter.h"

#include <QFile>
#include <QList>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>

namespace {

// Holds an exclusive flock on "<path>.lock" for the lifetime of the guard.
class FileLock {
public:
  explicit FileLock(const QString &path) {
    // O_CREAT creates the lock file on first use, and flock blocks until any other holder releases
    // it. If either step fails, Fd stays -1, which Held reports.
    Fd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Fd >= 0 && ::flock(Fd, LOCK_EX) != 0) {
      ::close(Fd);
      Fd = -1;
    }
  }
  ~FileLock() {
    if (Fd >= 0) ::close(Fd);
  }
  bool Held() const { return Fd >= 0; }

private:
  int Fd = -1;
};

// Each readLine call takes at most kMaxLine + 1 octets, so a longer line comes back in pieces,
// each handled as a line of its own.
constexpr int kMaxLine = 99;
// Only the first 32 octets of an identifier go into its key.
constexpr int kMaxEngineId = 32;

QList<QByteArray> readLines(QFile &f) {
  QList<QByteArray> lines;
  while (!f.atEnd()) {
    QByteArray line = f.readLine(kMaxLine + 1);
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    lines << line;
  }
  return lines;
}

// Finds the first non-comment line whose text before the first blank equals key. A value that is
// not a number, or that exceeds 0x7FFFFFFF, gives BadFormat. When lines is given, it receives
// every line as read, so the writer can keep them.
VxBootRead readUnlocked(const QString &path, const QByteArray &key, uint32_t &boots, QList<QByteArray> *lines) {
  boots = 0;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return VxBootRead::CannotOpen;
  const QList<QByteArray> all = readLines(f);
  if (lines) *lines = all;
  for (const QByteArray &line : all) {
    if (line.startsWith('#')) continue;
    const int blank = line.indexOf(' ');
    if (blank < 0 || line.left(blank) != key) continue;
    bool ok = false;
    const qulonglong v = line.mid(blank + 1).trimmed().toULongLong(&ok);
    if (!ok || v > 0x7FFFFFFFull) return VxBootRead::BadFormat;
    boots = uint32_t(v);
    return VxBootRead::Ok;
  }
  return VxBootRead::NoEntry;
}

// The first line with the key is replaced in place and later duplicates are dropped; if no line
// has the key, the new line is appended. For example, key K with boots 5 turns "# c", "K 4", "L 2"
// into "# c", "K 5", "L 2".
bool writeUnlocked(const QString &path, const QByteArray &key, uint32_t boots, const QList<QByteArray> &old) {
  QByteArray out;
  bool replaced = false;
  const QByteArray ours = key + ' ' + QByteArray::number(boots);
  for (const QByteArray &line : old) {
    const int blank = line.indexOf(' ');
    if (!line.startsWith('#') && blank >= 0 && line.left(blank) == key) {
      if (!replaced) out += ours + '\n';
      replaced = true;
      continue;
    }
    out += line + '\n';
  }
  if (!replaced) out += ours + '\n';

  const QString tmp = path + QStringLiteral(".tmp");
  QFile f(tmp);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  if (f.write(out) != out.size() || !f.flush()) {
    f.close();
    QFile::remove(tmp);
    return false;
  }
  ::fsync(f.handle());
  f.close();
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(tmp);
    return false;
  }
  return true;
}

}  // namespace

// Each octet becomes two characters: 64 plus its high nibble, then 64 plus its low nibble, all
// within '@'..'O' and never a blank. For example, 0x80 gives "H@" and 0x1F gives "AO".
QByteArray EncodeEngineId(const QByteArray &engineId) {
  QByteArray out;
  for (char c : engineId.left(kMaxEngineId)) {
    const uint8_t b = uint8_t(c);
    out += char(64 + (b >> 4));
    out += char(64 + (b & 0x0F));
  }
  return out;
}

VxBootRead ReadBootCounter(const QString &path, const QByteArray &engineId, uint32_t &boots) {
  FileLock lock(path);
  return readUnlocked(path, EncodeEngineId(engineId), boots, nullptr);
}

bool SaveBootCounter(const QString &path, const QByteArray &engineId, uint32_t boots) {
  FileLock lock(path);
  if (!lock.Held()) return false;
  QList<QByteArray> lines;
  uint32_t ignored;
  // The result is ignored because lines is needed only to keep the other entries; a missing file
  // yields no lines, and the new file holds just this entry.
  readUnlocked(path, EncodeEngineId(engineId), ignored, &lines);
  return writeUnlocked(path, EncodeEngineId(engineId), boots, lines);
}

int IncrementBootCounter(const QString &path, const QByteArray &engineId, uint32_t &boots) {
  FileLock lock(path);
  if (!lock.Held()) return -508;
  const QByteArray key = EncodeEngineId(engineId);
  QList<QByteArray> lines;
  uint32_t old = 0;
  const VxBootRead r = readUnlocked(path, key, old, &lines);
  if (r == VxBootRead::BadFormat) return -507;
  // A missing file or a missing entry counts from 0, so the first count is 1. A malformed entry
  // was refused above rather than overwritten.
  if (r == VxBootRead::CannotOpen) lines.clear();
  // old is at most 0x7FFFFFFF, so old + 1 always fits in uint32_t.
  boots = old + 1;
  return writeUnlocked(path, key, boots, lines) ? 0 : -508;
}
