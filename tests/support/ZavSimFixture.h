#pragma once
// Runs build/zav-sim on a free loopback port with a request trace, for end-to-end page tests.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "SnmpTools.h"

class ZavSimFixture {
public:
  explicit ZavSimFixture(const QStringList &extraArgs = {});
  ~ZavSimFixture();
  ZavSimFixture(const ZavSimFixture &) = delete;
  ZavSimFixture &operator=(const ZavSimFixture &) = delete;

  bool Start();  // true once the agent says it listens
  void Stop();
  int Port() const { return Port_; }
  QString Target() const;  // "127.0.0.1:PORT"
  QString Log() const;     // what the simulator wrote to standard error, or why it did not start

  // Trace lines ("TYPE VERSION WHO OID[=VALUE] ...") received since the last ClearTrace.
  QStringList Trace() const;
  QStringList TraceOf(const QString &type) const;  // only lines of one PDU type, e.g. "SET"
  void ClearTrace();

  // The value of one instance as net-snmp's snmpget prints it alone (quotes removed).
  QString Value(const QString &oid) const;
  // snmpset with the write community; arguments as snmpset takes them (OID TYPE VALUE ...).
  SnmpToolResult Set(const QStringList &oidTypeValue) const;

  QString ReadCommunity = QStringLiteral("salven");
  QString WriteCommunity = QStringLiteral("tormund");

private:
  QStringList AllTrace() const;

  QProcess Process_;
  QStringList Args_;
  int Port_;
  QTemporaryDir Dir_;
  int TraceSkip_ = 0;
};

int FreeLoopbackPort();
