#pragma once
// The layer under the request engine: net-snmp sessions, one per distinct target, shared by all
// requests; SNMPv3 engine discovery without blocking; translation of every outcome to a status.
#include <QString>
#include <functional>
#include <vector>

#include "VxSNMPSession.h"
#include "VxSNMPValue.h"

enum class VxPduType { Get, GetNext, Set, GetBulk };

struct VxBinding {
  VxSubIds Oid;
  VxWireValue Value;
};

struct VxTargetSpec {
  VxSNMPDevice Device;
  VxSNMPScope Scope;
  VxSNMPSecurity Security;
  int32_t Timeout = 100;  // hundredths of a second
  int32_t Retries = 1;
};

struct VxRawResult {
  int Status = 0;          // status for MapStatus: 0, an agent error status, or a translated failure
  int32_t ErrorIndex = 0;
  bool HasAnswer = false;  // a response PDU arrived (its bindings are in Bindings)
  std::vector<VxBinding> Bindings;
  VxSNMPDevice Source;
};

using VxRawCallback = std::function<void(const VxRawResult &)>;

namespace VxSnmpTransport {
// Blocking exchange; raises -509 for an address that is neither IPv4 nor resolvable.
// `maxRepetitions` is used by GetBulk only (no non-repeaters).
VxRawResult Exchange(const VxTargetSpec &target, VxPduType type, const std::vector<VxBinding> &bindings,
                     int32_t maxRepetitions = 0);
// Asynchronous exchange. Returns 0 when handed over (the callback runs exactly once, from the pump),
// otherwise the status of the failed send (the callback is not called). Raises -509 like Exchange.
int Send(const VxTargetSpec &target, VxPduType type, const std::vector<VxBinding> &bindings, VxRawCallback cb,
         int32_t maxRepetitions = 0);
// Whether `address` is an IPv4 address or a name that resolves now (what every exchange needs).
bool Resolves(const QString &address);
// Hands `result` to `cb` from the pump's next run, as an agent's answer would come: never inside
// another completion, and held while a completion shows a modal box.
void Post(VxRawCallback cb, VxRawResult result);
// One run of the pump: delivers what was posted, reads every ready socket and fires due
// retransmissions and time-outs.
void ProcessPendingEvents();
// Number of net-snmp sessions currently open (for tests).
int OpenSessionCount();
// Closes every session (outstanding exchanges complete with the closing status first).
void CloseAll();
}  // namespace VxSnmpTransport
