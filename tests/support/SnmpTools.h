// Runs net-snmp's command-line tools (snmpget, snmpset, snmpwalk, ...) as independent judges
// of what our code and our fixtures put on the wire.
#pragma once

#include <QString>
#include <QStringList>

struct SnmpToolResult {
  int exitCode = -1;  // -1: the tool could not be started or did not finish in time
  QString output;     // standard output followed by standard error
};

// args[0] is the tool (e.g. "snmpget"), the rest its arguments. The tool runs without MIBs
// and without any system or user configuration, with its persistent files in a temporary
// folder, so that OIDs print numerically ("iso.3.6...", or ".1.3.6..." with -On).
SnmpToolResult RunSnmpTool(const QStringList &args, int timeoutMs = 60000);
