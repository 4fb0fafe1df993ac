/*
 * Runs the simulator as a child process on a loopback port picked at construction, tracing to a
 * file in its own folder; Start waits until its standard error reports that it is listening. Tests
 * then read values and make sets through the net-snmp tools with the fixture's communities. They
 * also read the trace, where ClearTrace hides the lines already written, so Trace and TraceOf show
 * only later ones.
 */
#include "ZavSimFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

namespace {

QString simBinary() {
  const QByteArray env = qgetenv("ZAV_SIM");
  // ZAV_SIM, when set, replaces the path of the simulator in the build folder.
  return env.isEmpty() ? QStringLiteral(ZAV_BUILD_DIR "/zav-sim") : QString::fromLocal8Bit(env);
}

}  // namespace

ZavSimFixture::ZavSimFixture(const QStringList &extraArgs) : Args_(extraArgs), Port_(FreeLoopbackPort()) {}

ZavSimFixture::~ZavSimFixture() { Stop(); }

QString ZavSimFixture::Target() const { return QStringLiteral("127.0.0.1:%1").arg(Port_); }

bool ZavSimFixture::Start() {
  const QString log = Dir_.filePath(QStringLiteral("stderr.txt"));
  Process_.setStandardOutputFile(QProcess::nullDevice());
  Process_.setStandardErrorFile(log);  // a file: a full pipe would stall the simulator
  Process_.start(simBinary(), QStringList{"--listen", Target(), "--trace", Dir_.filePath(QStringLiteral("trace.txt")),
                                          "--read-community", ReadCommunity, "--write-community", WriteCommunity} +
                                  Args_);
  if (!Process_.waitForStarted(5000)) return false;
  QElapsedTimer t;
  t.start();
  // Polls every 20 ms for up to 10 s, and gives up early if the process exits.
  while (t.elapsed() < 10000 && Process_.state() != QProcess::NotRunning) {
    QFile f(log);
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains("zav-sim: listening on")) return true;
    QThread::msleep(20);
  }
  return false;
}

void ZavSimFixture::Stop() {
  if (Process_.state() == QProcess::NotRunning) return;
  Process_.terminate();
  if (!Process_.waitForFinished(5000)) {
    Process_.kill();
    Process_.waitForFinished(2000);
  }
}

QString ZavSimFixture::Log() const {
  QFile f(Dir_.filePath(QStringLiteral("stderr.txt")));
  const QString written = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
  // A simulator that never started writes nothing, so Qt's error string goes first.
  return Process_.error() == QProcess::FailedToStart ? Process_.errorString() + '\n' + written : written;
}

QStringList ZavSimFixture::AllTrace() const {
  QFile f(Dir_.filePath(QStringLiteral("trace.txt")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList ZavSimFixture::Trace() const { return AllTrace().mid(TraceSkip_); }

QStringList ZavSimFixture::TraceOf(const QString &type) const {
  QStringList out;
  for (const QString &line : Trace())
    if (line.startsWith(type + ' ')) out << line;
  return out;
}

// Counts the lines written so far; from then on Trace skips that many.
void ZavSimFixture::ClearTrace() { TraceSkip_ = int(AllTrace().size()); }

QString ZavSimFixture::Value(const QString &oid) const {
  const SnmpToolResult r =
      RunSnmpTool({"snmpget", "-v2c", "-c", ReadCommunity, "-Oqv", "-t", "2", "-r", "1", Target(), oid});
  QString v = r.output.trimmed();
  // Strips the quotes that net-snmp prints around strings; if the tool fails, the value is empty.
  if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2).trimmed();
  return r.exitCode == 0 ? v : QString();
}

SnmpToolResult ZavSimFixture::Set(const QStringList &oidTypeValue) const {
  return RunSnmpTool(QStringList{"snmpset", "-v2c", "-c", WriteCommunity, "-t", "5", "-r", "0", Target()} + oidTypeValue);
}
