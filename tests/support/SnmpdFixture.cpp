#include "SnmpdFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QThread>
#include <QUdpSocket>

#include "SnmpTools.h"

namespace {
const char kSnmpd[] = "/usr/sbin/snmpd";
constexpr int kStartAttempts = 4;
constexpr int kAnswerWaitMs = 10000;

// A port the kernel just handed out for 127.0.0.1; another process may still take it before
// the agent binds, which Start() answers by trying again.
uint16_t PickFreeUdpPort() {
  QUdpSocket probe;
  if (!probe.bind(QHostAddress::LocalHost, 0)) return 0;
  const uint16_t port = probe.localPort();
  probe.close();
  return port;
}
}  // namespace

SnmpdFixture::SnmpdFixture() : dir_(QDir::tempPath() + "/zav-snmpd-XXXXXX") {}

SnmpdFixture::~SnmpdFixture() { Stop(); }

QString SnmpdFixture::Target() const { return QString("127.0.0.1:%1").arg(port_); }

QString SnmpdFixture::LogText() const {
  QFile f(dir_.filePath("snmpd.log"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(f.readAll());
}

bool SnmpdFixture::IsRunning() const { return proc_ && proc_->state() != QProcess::NotRunning; }

bool SnmpdFixture::WriteConfig(QString *error) const {
  // sysContact and sysLocation stay unset: the agent refuses sets of values fixed here.
  // The persistent folder is separate: on shutdown the agent writes its state to
  // <persistent dir>/snmpd.conf, which must not be this file.
  const QByteArray config =
      "rocommunity salven 127.0.0.1\n"
      "rwcommunity tormund 127.0.0.1\n"
      "createUser md5des MD5 authpass123 DES privpass123\n"
      "createUser shaaes SHA authpass123 AES privpass123\n"
      "createUser sha256aes256 SHA-256 authpass123 AES256 privpass123\n"
      "createUser noauth\n"
      "createUser authonly SHA authpass123\n"
      "createUser sha224aes192 SHA-224 authpass123 AES192 privpass123\n"
      "createUser sha384aes SHA-384 authpass123 AES privpass123\n"
      "createUser sha512aes256 SHA-512 authpass123 AES256 privpass123\n"
      "rwuser md5des priv\n"
      "rwuser shaaes priv\n"
      "rwuser sha256aes256 priv\n"
      "rwuser noauth noauth\n"
      "rwuser authonly auth\n"
      "rwuser sha224aes192 priv\n"
      "rwuser sha384aes priv\n"
      "rwuser sha512aes256 priv\n"
      // One line per datagram would fill the log during a walk.
      "dontLogTCPWrappersConnects yes\n"
      // No AgentX master socket under /var/agentx, shared by every agent on the machine.
      "master no\n" +
      extra_;
  QFile f(dir_.filePath("agent.conf"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(config) != config.size()) {
    *error = "cannot write " + f.fileName() + ": " + f.errorString();
    return false;
  }
  return true;
}

bool SnmpdFixture::Start(QString *error) {
  QString scratch;
  if (!error) error = &scratch;
  Stop();
  if (!dir_.isValid()) {
    *error = "cannot create a temporary folder: " + dir_.errorString();
    return false;
  }
  if (!QFile::exists(kSnmpd)) {
    *error = QString("%1 is missing (Debian package snmpd)").arg(kSnmpd);
    return false;
  }
  if (!WriteConfig(error)) return false;
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
    bool portTaken = false;
    if (StartOnce(error, &portTaken)) return true;
    if (!portTaken) return false;
  }
  return false;
}

bool SnmpdFixture::Restart(QString *error, bool forgetState) {
  QString scratch;
  if (!error) error = &scratch;
  Stop();
  if (forgetState) QDir(dir_.filePath("persist")).removeRecursively();
  if (!WriteConfig(error)) return false;
  // The port was the agent's a moment ago; another process may have taken it meanwhile.
  const uint16_t port = port_;
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
    bool portTaken = false;
    if (StartOnce(error, &portTaken, port)) return true;
    if (!portTaken) return false;
    QThread::msleep(200);
  }
  return false;
}

bool SnmpdFixture::StartOnce(QString *error, bool *portTaken, uint16_t port) {
  port_ = port ? port : PickFreeUdpPort();
  if (port_ == 0) {
    *error = "cannot pick a free UDP port on 127.0.0.1";
    return false;
  }
  QDir(dir_.path()).mkpath("persist/cert_indexes");
  QFile::remove(dir_.filePath("snmpd.log"));
  QFile::remove(dir_.filePath("snmpd.pid"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SNMP_PERSISTENT_DIR", dir_.filePath("persist"));
  env.insert("SNMPCONFPATH", dir_.path());
  env.insert("MIBS", "");
  env.insert("MIBDIRS", dir_.path());

  proc_ = std::make_unique<QProcess>();
  proc_->setProcessEnvironment(env);
  proc_->setWorkingDirectory(dir_.path());
  // Anything the agent prints before its log is open lands in the same file.
  proc_->setStandardOutputFile(dir_.filePath("snmpd.out"));
  proc_->setStandardErrorFile(dir_.filePath("snmpd.out"), QIODevice::Append);
  const QStringList args = {
      "-f",                                   // stay in the foreground, our child
      "-C", "-c", dir_.filePath("agent.conf"),  // our configuration only
      "-Lf", dir_.filePath("snmpd.log"),
      "-p", dir_.filePath("snmpd.pid"),
      "-m", "",                               // no MIBs: nothing here resolves names
      "-I", "-smux",                          // SMUX would bind TCP 199, shared by all agents
      QString("udp:127.0.0.1:%1").arg(port_),
  };
  proc_->start(kSnmpd, args);
  if (!proc_->waitForStarted(5000)) {
    *error = QString("%1 did not start: %2").arg(kSnmpd, proc_->errorString());
    proc_.reset();
    return false;
  }
  if (WaitUntilAnswering(error)) return true;

  QFile out(dir_.filePath("snmpd.out"));
  const QString early = out.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(out.readAll()) : QString();
  const QString log = LogText();
  *portTaken = log.contains("Error opening specified endpoint") || early.contains("Error opening specified endpoint");
  Stop();
  *error += QString("\nsnmpd %1 log:\n%2%3").arg(args.join(' '), early, log);
  return false;
}

bool SnmpdFixture::WaitUntilAnswering(QString *error) {
  QDeadlineTimer deadline(kAnswerWaitMs);
  QString last;
  while (!deadline.hasExpired()) {
    if (proc_->state() == QProcess::NotRunning || proc_->waitForFinished(0)) {
      *error = QString("snmpd exited (code %1) before answering on %2").arg(proc_->exitCode()).arg(Target());
      return false;
    }
    const SnmpToolResult r = RunSnmpTool(
        {"snmpget", "-v2c", "-c", kReadCommunity, "-t", "0.5", "-r", "0", "-On", Target(), kSysDescrOid});
    if (r.exitCode == 0 && r.output.contains(QString(".") + kSysDescrOid)) return true;
    last = r.output;
    QThread::msleep(50);
  }
  *error = QString("snmpd on %1 did not answer within %2 ms; last snmpget said: %3")
               .arg(Target())
               .arg(kAnswerWaitMs)
               .arg(last.trimmed());
  return false;
}

void SnmpdFixture::Stop() {
  if (!proc_) return;
  if (proc_->state() != QProcess::NotRunning) {
    proc_->terminate();
    if (!proc_->waitForFinished(3000)) {
      proc_->kill();
      proc_->waitForFinished(3000);
    }
  }
  proc_.reset();
}

QString SnmpdFixture::RunSnmpCommand(const QStringList &args, int *exitCode) const {
  const SnmpToolResult r = RunSnmpTool(args);
  if (exitCode) *exitCode = r.exitCode;
  return r.output;
}
