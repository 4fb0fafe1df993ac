/*
 * Maps net-snmp's SNMPERR_* results onto the status numbers MapStatus expects, through one static
 * table searched in order. Several net-snmp values share a status. For example, both parse errors
 * become MpParseError (-1408), which MapStatus reports as code -207 with SnmpV3 position 6.
 * NetSnmpTranslationTable exposes the same array, so a listing shows exactly the rows the
 * translation uses.
 */
#include "VxNetSnmpStatus.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

using namespace VxStatusNo;

namespace {
// Each row pairs a net-snmp value with a status and a short description, and the description plays
// no part in translation. The value a report brings and the one raised locally by the USM code
// often share one status, as with the two unknown-user rows.
const VxNetSnmpRow kRows[] = {
    {SNMPERR_SUCCESS, Success, "exchange completed"},
    {SNMPERR_TIMEOUT, Timeout, "no answer within time-out and retries"},
    {SNMPERR_BAD_SENDTO, TransportFailed, "datagram could not be sent"},
    {SNMPERR_BAD_RECVFROM, TransportFailed, "datagram could not be received"},
    {SNMPERR_NO_SOCKET, TransportFailed, "no socket for the target"},
    {SNMPERR_ABORT, TransportFailed, "exchange aborted by the transport"},
    {SNMPERR_MALLOC, ResourceUnavailable, "out of memory"},
    {SNMPERR_BAD_SESSION, InternalError, "session not usable"},
    {SNMPERR_BAD_VERSION, InvalidTarget, "version not supported"},
    {SNMPERR_TOO_LONG, InvalidPdu, "request too long to encode"},
    {SNMPERR_BAD_ASN1_BUILD, InvalidPdu, "request could not be encoded"},
    {SNMPERR_NULL_PDU, InvalidPdu, "empty request"},
    {SNMPERR_VAR_TYPE, InvalidPdu, "value of unknown type"},
    {SNMPERR_BAD_NAME, InvalidOid, "bad object identifier"},
    {SNMPERR_LONG_OID, InvalidOid, "object identifier too long"},
    {SNMPERR_BAD_PARSE, MpParseError, "answer could not be decoded"},
    {SNMPERR_ASN_PARSE_ERR, MpParseError, "answer could not be decoded"},
    {SNMPERR_UNKNOWN_SEC_MODEL, MpUnsupportedSecModel, "report: unknown security model"},
    {SNMPERR_INVALID_MSG, MpInvalidMessage, "report: invalid message"},
    {SNMPERR_BAD_ENG_ID, MpInvalidEngineId, "engine identifier not usable"},
    {SNMPERR_UNKNOWN_REPORT, AgentError, "report of an unknown kind"},
    {SNMPERR_UNKNOWN_USER_NAME, UsmUnknownSecName, "report: usmStatsUnknownUserNames"},
    {SNMPERR_USM_UNKNOWNSECURITYNAME, UsmUnknownSecName, "user not known locally"},
    {SNMPERR_BAD_SEC_NAME, UsmUnknownSecName, "security name not usable"},
    {SNMPERR_UNSUPPORTED_SEC_LEVEL, UsmUnsupportedSecLevel, "report: usmStatsUnsupportedSecLevels"},
    {SNMPERR_USM_UNSUPPORTEDSECURITYLEVEL, UsmUnsupportedSecLevel, "level not possible for the user"},
    {SNMPERR_BAD_SEC_LEVEL, UsmUnsupportedSecLevel, "security level not usable"},
    {SNMPERR_AUTHENTICATION_FAILURE, UsmAuthenticationFailure, "report: usmStatsWrongDigests"},
    {SNMPERR_USM_AUTHENTICATIONFAILURE, UsmAuthenticationFailure, "answer failed authentication"},
    {SNMPERR_NOT_IN_TIME_WINDOW, UsmNotInTimeWindow, "report: usmStatsNotInTimeWindows"},
    {SNMPERR_USM_NOTINTIMEWINDOW, UsmNotInTimeWindow, "answer not in time window"},
    {SNMPERR_UNKNOWN_ENG_ID, UsmUnknownEngineId, "report: usmStatsUnknownEngineIDs"},
    {SNMPERR_USM_UNKNOWNENGINEID, UsmUnknownEngineId, "engine not known"},
    {SNMPERR_DECRYPTION_ERR, UsmDecryptionError, "report: usmStatsDecryptionErrors"},
    {SNMPERR_USM_DECRYPTIONERROR, UsmDecryptionError, "answer could not be decrypted"},
    {SNMPERR_USM_ENCRYPTIONERROR, UsmEncryptionError, "request could not be encrypted"},
    {SNMPERR_USM_PARSEERROR, UsmParseError, "security parameters could not be decoded"},
    {SNMPERR_USM_GENERICERROR, UsmError, "USM failure"},
    {SNMPERR_SC_GENERAL_FAILURE, UsmError, "security module failure"},
    {SNMPERR_SC_NOT_CONFIGURED, UsmError, "security module not configured"},
    {SNMPERR_KT_NOT_AVAILABLE, UsmError, "key tools not available"},
    {SNMPERR_OID_NONINCREASING, InvalidPdu, "walk answer whose identifier does not increase"},
    {SNMPERR_NO_VARS, InvalidPdu, "answer with fewer bindings than requested"},
    {SNMPERR_GENERR, ClassError, "general failure"},
};
}  // namespace

// Writes the row count through count, which must not be null, and returns the array itself, which
// lives for the whole program.
const VxNetSnmpRow *NetSnmpTranslationTable(int *count) {
  *count = int(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

// The first row with the value wins, so a value listed twice would take its earlier status.
int TranslateNetSnmpError(int snmpErr) {
  for (const VxNetSnmpRow &r : kRows)
    if (r.NetSnmpError == snmpErr) return r.Status;
  // Unknown values become ClassError (-1), which MapStatus reports as code -401 with SnmpClass
  // position 0.
  return ClassError;
}
