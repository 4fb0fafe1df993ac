#include "SnmpTools.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

SnmpToolResult RunSnmpTool(const QStringList &args, int timeoutMs) {
  SnmpToolResult result;
  if (args.isEmpty()) {
    result.output = "no tool given";
    return result;
  }
  // An empty configuration path keeps /etc/snmp/snmp.conf and ~/.snmp out; the persistent
  // folder keeps the tools from writing to /var/lib/snmp.
  QTemporaryDir scratch;
  // Present from the start, so that the tool does not announce creating it.
  QDir(scratch.path()).mkpath("cert_indexes");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MIBS", "");
  env.insert("MIBDIRS", scratch.path());
  env.insert("SNMPCONFPATH", scratch.path());
  env.insert("SNMP_PERSISTENT_DIR", scratch.path());

  QProcess proc;
  proc.setProcessEnvironment(env);
  proc.start(args.first(), args.mid(1));
  if (!proc.waitForStarted(10000)) {
    result.output = QString("%1 did not start: %2").arg(args.first(), proc.errorString());
    return result;
  }
  proc.closeWriteChannel();
  if (!proc.waitForFinished(timeoutMs)) {
    proc.kill();
    proc.waitForFinished(3000);
    result.output = QString::fromLocal8Bit(proc.readAllStandardOutput() + proc.readAllStandardError()) +
                    QString("\n%1 did not finish within %2 ms").arg(args.first()).arg(timeoutMs);
    return result;
  }
  result.output = QString::fromLocal8Bit(proc.readAllStandardOutput() + proc.readAllStandardError());
  result.exitCode = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
  return result;
}
