#pragma once
// Translation of net-snmp outcomes into the status numbers our error mapping is written for.
// One table, so that every code and text the operator sees comes from our message tables.
#include <cstdint>

// Status numbers of the mapping (SNMP library class statuses, agent error statuses,
// SNMPv3 message-processing and USM statuses).
namespace VxStatusNo {
constexpr int Success = 0;
constexpr int ClassError = -1;
constexpr int ResourceUnavailable = -2;
constexpr int InternalError = -3;
constexpr int Timeout = -5;
constexpr int InvalidPdu = -11;
constexpr int InvalidTarget = -12;
constexpr int InvalidOid = -17;
constexpr int AgentError = -19;
constexpr int TransportFailed = -22;
constexpr int MpUnsupportedSecModel = -1402;
constexpr int MpInvalidMessage = -1405;
constexpr int MpInvalidEngineId = -1406;
constexpr int MpParseError = -1408;
constexpr int UsmError = 1401;
constexpr int UsmUnsupportedSecLevel = 1403;
constexpr int UsmUnknownSecName = 1404;
constexpr int UsmEncryptionError = 1405;
constexpr int UsmDecryptionError = 1406;
constexpr int UsmAuthenticationError = 1407;
constexpr int UsmAuthenticationFailure = 1408;
constexpr int UsmParseError = 1409;
constexpr int UsmUnknownEngineId = 1410;
constexpr int UsmNotInTimeWindow = 1411;
constexpr int UsmUnsupportedAuthProtocol = 1412;
constexpr int UsmUnsupportedPrivProtocol = 1413;
}  // namespace VxStatusNo

struct VxNetSnmpRow {
  int NetSnmpError;   // SNMPERR_* value (reports arrive as such values too)
  int Status;         // status for the mapping
  const char *What;   // what produces it
};

// The table itself (for tests and the README).
const VxNetSnmpRow *NetSnmpTranslationTable(int *count);
// SNMPERR_* value -> status. Unknown values give ClassError.
int TranslateNetSnmpError(int snmpErr);
// An agent's error status (1..18 standard, 19 device-specific) is its own status.
inline int TranslateErrorStatus(long errStat) { return int(errStat); }
