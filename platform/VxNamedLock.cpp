#include "VxNamedLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

VxNamedLock::VxNamedLock(const QString &name) : name_(name), path_(FilePathFor(name)) {}

VxNamedLock::~VxNamedLock() { Release(); }

QString VxNamedLock::RuntimeFolder() {
  const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!dir.isEmpty() && QDir::isAbsolutePath(dir) && QFileInfo(dir).isDir()) return QDir::cleanPath(dir);
  return QStringLiteral("/tmp");
}

QString VxNamedLock::FilePathFor(const QString &name) {
  // Names are case-sensitive, like the system mutexes they stand in for.
  const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
  return RuntimeFolder() + QStringLiteral("/zav5120ap-") + QString::fromLatin1(digest.left(32)) +
         QStringLiteral(".lock");
}

bool VxNamedLock::TryAcquire() {
  if (fd_ >= 0) return true;
  error_.clear();
  heldElsewhere_ = false;
  const QByteArray path = QFile::encodeName(path_);
  // O_NOFOLLOW: in a shared /tmp a planted symlink must not redirect the open.
  int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  int err = errno;
  if (fd < 0 && err == EACCES) {  // another user's file in a sticky folder may not be opened with O_CREAT
    fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) err = errno;  // no file to fall back on: creating it was refused
  }
  if (fd < 0) {
    const QString why = err == ELOOP ? QStringLiteral("it is a symbolic link, which the lock never follows")
                                     : QString::fromLocal8Bit(strerror(err));
    error_ = QStringLiteral("Cannot open lock file %1: %2").arg(path_, why);
    return false;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc < 0 && errno == EINTR);
  if (rc < 0) {
    const int err = errno;
    ::close(fd);
    heldElsewhere_ = err == EWOULDBLOCK;
    error_ = heldElsewhere_ ? QStringLiteral("Lock file %1 is held by another process").arg(path_)
                            : QStringLiteral("Cannot lock %1: %2").arg(path_, QString::fromLocal8Bit(strerror(err)));
    return false;
  }
  fd_ = fd;
  return true;
}

void VxNamedLock::Release() {
  // The file stays: removing it would let a third process lock a fresh file while a
  // second one still waits on the old one.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
