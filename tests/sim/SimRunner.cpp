/*
 * Runs the simulator binary as a child process for one test and drives it through net-snmp's
 * command-line tools. The constructor fixes the port, picking a free loopback UDP port when given
 * 0. Start launches the binary with --listen on that target followed by the extra arguments, then
 * polls the stderr file in LogDir_ until the simulator says it is listening. WaitAnswering and
 * WaitSilent poll with a short snmpget of the object at root .1.1.0. Get, Set and Walk wrap the
 * matching tools, using the communities the header gives as defaults, and the destructor calls
 * Stop.
 */
#include "SimRunner.h"
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include "ZavMibRoots.h"

// The kernel picks the port because sin_port is left 0; getsockname reads it back. The socket is
// closed before returning, so the port is only known to be unused at that moment. If socket, bind
// or getsockname fails, the result is 0.
int FreeLoopbackUdpPort() {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}

QString SimBinary() {
  // ZAV_SIM names another binary; when it is unset or empty, zav-sim in the build directory is
  // used.
  QByteArray env = qgetenv("ZAV_SIM");
  return env.isEmpty() ? QString(ZAV_BUILD_DIR "/zav-sim") : QString::fromLocal8Bit(env);
}

QString RootR() { return QString(kZavRootR); }

// A port of 0 asks for a free one; a given port lets several runners in turn listen on the same
// target.
SimRunner::SimRunner(const QStringList &extraArgs, int port) : Args_(extraArgs), Port_(port ? port : FreeLoopbackUdpPort()) {}

SimRunner::~SimRunner() { Stop(); }

QString SimRunner::Target() const { return QString("127.0.0.1:%1").arg(Port_); }

bool SimRunner::Start() {
  Process_.setStandardOutputFile(QProcess::nullDevice());
  // The file is appended to and never truncated, so Log() rereads everything the process has
  // written so far, including earlier runs in the same runner.
  Process_.setStandardErrorFile(LogDir_.filePath("stderr.txt"), QIODevice::Append);
  Process_.start(SimBinary(), QStringList{"--listen", Target()} + Args_);
  if (!Process_.waitForStarted(5000)) return false;
  // Ready once it says so: faults may keep it from answering any probe.
  QElapsedTimer t;
  t.start();
  // Polls every 20 ms for up to 10 s. If the process exits first, for example on a refused command
  // line, the loop ends and Start returns false.
  while (t.elapsed() < 10000 && Process_.state() != QProcess::NotRunning) {
    if (Log().contains("zav-sim: listening on")) return true;
    QThread::msleep(20);
  }
  return false;
}

void SimRunner::Stop() {
  // Returns at once when nothing runs, so the destructor's call after an explicit Stop does
  // nothing. Otherwise it asks the process to end and kills it after 5 s.
  if (Process_.state() == QProcess::NotRunning) return;
  Process_.terminate();
  if (!Process_.waitForFinished(5000)) {
    Process_.kill();
    Process_.waitForFinished(2000);
  }
}

QString SimRunner::Log() {
  QFile f(LogDir_.filePath("stderr.txt"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// Each probe waits 0.2 s with no retry. Returns false as soon as the process has exited rather
// than waiting out the timeout.
bool SimRunner::WaitAnswering(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    if (Process_.state() == QProcess::NotRunning) return false;
    auto r = RunSnmpTool({"snmpget", "-v2c", "-c", "salven", "-t", "0.2", "-r", "0", Target(), RootR() + ".1.1.0"});
    if (r.exitCode == 0) return true;
  }
  return false;
}

// Only a failure whose output says "Timeout" counts as silence; an error status is still an
// answer. The process state is not checked here.
bool SimRunner::WaitSilent(int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    auto r = RunSnmpTool({"snmpget", "-v2c", "-c", "salven", "-t", "0.2", "-r", "0", Target(), RootR() + ".1.1.0"});
    if (r.exitCode != 0 && r.output.contains("Timeout")) return true;
  }
  return false;
}

// -On prints numeric identifiers, which the tests compare with strings built from RootR(). Get and
// Walk allow 2 s with one retry.
SnmpToolResult SimRunner::Get(const QString &oid, const QString &community, const QString &version) {
  return RunSnmpTool({"snmpget", "-v" + version, "-c", community, "-On", "-t", "2", "-r", "1", Target(), oid});
}

// Set waits 5 s and sends once (-r 0). The caller's object, type and value triples follow the
// target.
SnmpToolResult SimRunner::Set(const QStringList &oidTypeValue, const QString &community, const QString &version) {
  return RunSnmpTool(QStringList{"snmpset", "-v" + version, "-c", community, "-On", "-t", "5", "-r", "0", Target()} + oidTypeValue);
}

SnmpToolResult SimRunner::Walk(const QString &root, const QString &community, const QString &version) {
  return RunSnmpTool({"snmpwalk", "-v" + version, "-c", community, "-On", "-t", "2", "-r", "1", Target(), root});
}
