#pragma once
// Network namespaces for tests that need hosts of their own: built with iproute2's ip (root
// only), entered by one thread for a while, and deleted again. Namespaces are named
// "<prefix><letter>-<pid>", so that leftovers of runs that died can be found and removed.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace TestNetns {

// Why namespaces cannot be built here; empty when they can be tried.
inline QString Unavailable() {
  if (::geteuid() != 0) return QStringLiteral("building network namespaces needs root");
  if (QStandardPaths::findExecutable("ip").isEmpty() &&
      QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin"}).isEmpty())
    return QStringLiteral("the ip tool (iproute2) is not installed");
  return QString();
}

inline bool Ip(const QStringList &args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start("ip", args);
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Namespaces of an earlier run whose process is gone.
inline void RemoveLeftovers(const QString &prefix) {
  QProcess p;
  p.start("ip", {"netns", "list"});
  if (!p.waitForFinished(10000)) return;
  const QRegularExpression mine("^(" + QRegularExpression::escape(prefix) + "[A-Z]-(\\d+))\\b",
                                QRegularExpression::MultilineOption);
  for (auto it = mine.globalMatch(QString::fromLocal8Bit(p.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    if (!QFile::exists("/proc/" + m.captured(2))) Ip({"netns", "del", m.captured(1)});
  }
}

// Moves the calling thread into a namespace for its lifetime; sockets opened meanwhile, and
// processes started meanwhile, stay in that namespace.
class Inside {
public:
  explicit Inside(const QString &ns) {
    home_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int fd = ::open(QFile::encodeName("/run/netns/" + ns).constData(), O_RDONLY | O_CLOEXEC);
    ok_ = home_ >= 0 && fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
    if (fd >= 0) ::close(fd);
  }
  ~Inside() {
    if (home_ >= 0) {
      if (ok_ && ::setns(home_, CLONE_NEWNET) != 0) std::abort();  // never run on in a test namespace
      ::close(home_);
    }
  }
  Inside(const Inside &) = delete;
  Inside &operator=(const Inside &) = delete;
  bool ok() const { return ok_; }

private:
  int home_ = -1;
  bool ok_ = false;
};

}  // namespace TestNetns
