#pragma once
// A system-wide named lock that the kernel drops with the process: an flock on a file
// in the runtime folder ($XDG_RUNTIME_DIR, else /tmp). The file name is derived from a
// hash of the name, so any name (it comes from the command line) stays inside that
// folder and within file-name limits.
#include <QString>

class VxNamedLock {
public:
  explicit VxNamedLock(const QString &name);
  ~VxNamedLock();
  VxNamedLock(const VxNamedLock &) = delete;
  VxNamedLock &operator=(const VxNamedLock &) = delete;

  // True when this object now holds the lock. False when another holder (another
  // process, or another VxNamedLock in this one) has it (HeldElsewhere), or the lock
  // file cannot be opened or locked; ErrorString() then names the file and the reason.
  bool TryAcquire();
  bool IsHeld() const { return fd_ >= 0; }
  bool HeldElsewhere() const { return heldElsewhere_; }
  void Release();

  QString Name() const { return name_; }
  QString FilePath() const { return path_; }
  QString ErrorString() const { return error_; }

  static QString RuntimeFolder();
  static QString FilePathFor(const QString &name);

private:
  QString name_;
  QString path_;
  QString error_;
  bool heldElsewhere_ = false;
  int fd_ = -1;
};
