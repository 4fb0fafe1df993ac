#include "VxBulkWalk.h"

#include <algorithm>
#include <string>

#include "VxNetSnmpStatus.h"
#include "VxOctetText.h"

namespace {

// An SNMP message that fits one Ethernet frame (1500 octets less the IP and UDP headers): larger
// answers travel as IP fragments, and over a lossy radio link one lost fragment loses the answer.
constexpr int32_t kDatagram = 1472;
// No agent needs more; net-snmp's agent serves no more than this by default either.
constexpr int32_t kMaxRepetitions = 100;
constexpr int kTooBig = 1;  // the agent's error status

// What the run has learned of one agent.
struct Agent {
  bool Refused = false;
  int32_t MessageLimit = kDatagram;  // the answers asked for are about this big
  int32_t FitsAt = 0;                // the largest answer that came back whole
  int32_t TooBigAt = INT32_MAX;      // the smallest answer the agent called too big
};

std::map<std::string, Agent> &agents() {
  static std::map<std::string, Agent> known;
  return known;
}

Agent &agentOf(const VxTargetSpec &t) {
  const std::string key =
      QStringLiteral("%1|%2|%3").arg(t.Device.Address).arg(t.Device.Port).arg(t.Security.Version).toStdString();
  return agents()[key];
}

// ---- encoded sizes (BER), to tell how many rows fit a datagram ----------------------------

int32_t subIdOctets(uint64_t v) {
  int32_t n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}

int32_t tlv(int32_t content) {
  const int32_t length = content < 0x80 ? 1 : content < 0x100 ? 2 : content < 0x10000 ? 3 : 4;
  return 1 + length + content;
}

int32_t oidContent(const VxSubIds &oid) {
  if (oid.size() < 2) return 1;
  int32_t n = subIdOctets(uint64_t(oid[0]) * 40 + oid[1]);
  for (size_t k = 2; k < oid.size(); ++k) n += subIdOctets(oid[k]);
  return n;
}

int32_t integerContent(int64_t v) {
  int32_t n = 1;
  while (n < 9 && (v > 127 || v < -128)) {
    v >>= 8;
    ++n;
  }
  return n;
}

int32_t valueContent(const VxWireValue &v) {
  switch (v.Type) {
    case WT_INTEGER:
    case WT_COUNTER32:
    case WT_GAUGE32:
    case WT_TIMETICKS:
    case WT_UINTEGER:
      return integerContent(v.Int);
    case WT_COUNTER64:
      return v.U64 > uint64_t(INT64_MAX) ? 9 : integerContent(int64_t(v.U64));
    case WT_OID:
      return oidContent(v.Oid);
    case WT_NULL:
    case WT_NOSUCHOBJECT:
    case WT_NOSUCHINSTANCE:
    case WT_ENDOFMIBVIEW:
      return 0;
    default:
      return int32_t(v.Octets.size());
  }
}

int32_t bindingOctets(const VxBinding &b) { return tlv(tlv(oidContent(b.Oid)) + tlv(valueContent(b.Value))); }

// Before the first answer: the asked identifiers with a two-octet row index and a modest value.
int32_t guessedRepetition(const std::vector<VxBinding> &request) {
  int32_t n = 0;
  for (const VxBinding &b : request) n += tlv(tlv(oidContent(b.Oid) + 2) + 18);
  return n;
}

// Everything of a response message but its bindings, generously: header, community or USM
// parameters (engine identifier, the longest digest, salt), context and cipher padding.
int32_t messageOverhead(const VxTargetSpec &t) {
  if (t.Security.Version != 3) return 40 + int32_t(OctetsOfText(t.Security.ReadCommunity).size());
  return 240 + int32_t(OctetsOfText(t.Security.SecurityName).size() + OctetsOfText(t.Scope.ContextName).size());
}

bool endOfView(const VxBinding &b) { return b.Value.Type == WT_ENDOFMIBVIEW; }

}  // namespace

bool VxBulkWalk::Allowed(const VxTargetSpec &target) {
  const uint8_t v = target.Security.Version;
  return (v == 1 || v == 3) && !agentOf(target).Refused;
}

void VxBulkWalk::Refused(const VxTargetSpec &target) { agentOf(target).Refused = true; }

void VxBulkWalk::ForgetAgents() { agents().clear(); }

// The row size measured stays: a request walks the same columns every time.
void VxBulkWalk::Restart() {
  Next.clear();
  RetryBelow = 0;
  Largest = 0;
  Asked.clear();
}

int32_t VxBulkWalk::MedianRepetitions() const {
  int total = 0;
  for (const auto &[repetitions, times] : Asked) total += times;
  int seen = 0;
  for (const auto &[repetitions, times] : Asked)
    if ((seen += times) * 2 > total) return repetitions;
  return 0;
}

// The agent said the object after `a` is `b`: nothing lies between them, so the get-next of any
// identifier from `a` up to `b` is `b`, and past the end of the view stays past it.
bool VxBulkWalk::Serve(const std::vector<VxBinding> &request, VxRawResult &answer) const {
  if (Next.empty() || request.empty()) return false;
  std::vector<VxBinding> bindings;
  bindings.reserve(request.size());
  for (const VxBinding &asked : request) {
    auto it = Next.upper_bound(asked.Oid);
    if (it == Next.begin()) return false;
    --it;
    const VxBinding &next = it->second;
    if (endOfView(next))
      bindings.push_back(VxBinding{asked.Oid, next.Value});
    else if (OidCompare(asked.Oid, next.Oid) < 0)
      bindings.push_back(next);
    else
      return false;
  }
  answer = VxRawResult{};
  answer.HasAnswer = true;
  answer.Bindings = std::move(bindings);
  answer.Source = Source;
  return true;
}

// One repetition as the last answer measured it, or as guessed before the first.
int32_t VxBulkWalk::RowOctets(const std::vector<VxBinding> &request) const {
  return std::max<int32_t>(1, RepetitionBytes > 0 ? RepetitionBytes : guessedRepetition(request));
}

int32_t VxBulkWalk::Repetitions(const VxTargetSpec &target, const std::vector<VxBinding> &request) const {
  int32_t n = (agentOf(target).MessageLimit - messageOverhead(target)) / RowOctets(request);
  if (RetryBelow > 0) n = std::min(n, RetryBelow - 1);
  return std::clamp<int32_t>(n, 1, kMaxRepetitions);
}

VxBulkWalk::Verdict VxBulkWalk::Take(const VxTargetSpec &target, const std::vector<VxBinding> &request,
                                     int32_t repetitions, const VxRawResult &bulk, VxRawResult &answer) {
  Next.clear();
  Largest = std::max(Largest, repetitions);
  ++Asked[repetitions];
  if (!bulk.HasAnswer) return Verdict::Failed;
  Agent &agent = agentOf(target);
  const size_t columns = request.size();
  const std::vector<VxBinding> &got = bulk.Bindings;
  if (bulk.Status == kTooBig && repetitions > 1) {
    const int32_t perRow = RowOctets(request);
    agent.TooBigAt = std::min(agent.TooBigAt, messageOverhead(target) + repetitions * perRow);
    RetryBelow = repetitions / 2 + 1;
    agent.MessageLimit = messageOverhead(target) + (RetryBelow - 1) * perRow;
    return Verdict::Retry;
  }
  if (bulk.Status != VxStatusNo::Success || columns == 0 || got.size() < columns) return Verdict::GetNext;

  // Each column's objects follow one another in the answer, every `columns` bindings.
  for (size_t c = 0; c < columns; ++c) {
    const VxSubIds *previous = &request[c].Oid;
    for (size_t k = c; k < got.size(); k += columns) {
      if (endOfView(got[k])) {
        // A get-next names its own identifier at the end of the view.
        Next.emplace(*previous, VxBinding{*previous, got[k].Value});
        break;
      }
      if (OidCompare(got[k].Oid, *previous) <= 0) {
        Next.clear();
        return Verdict::GetNext;  // going backwards: a walk could never follow it
      }
      Next.emplace(*previous, got[k]);
      previous = &got[k].Oid;
    }
  }
  Source = bulk.Source;
  RetryBelow = 0;

  // Learn the size of a row. An answer cut short (net-snmp's agent cuts an answer too big) lowers
  // the limit to what it did send; a full one lets it grow back, halfway to what was too big before.
  const size_t rows = got.size() / columns;
  int32_t octets = 0;
  for (size_t k = 0; k < rows * columns; ++k) octets += bindingOctets(got[k]);
  RepetitionBytes = std::max<int32_t>(1, octets / int32_t(rows));
  const int32_t sent = messageOverhead(target) + octets;
  agent.FitsAt = std::max(agent.FitsAt, std::min(sent, agent.TooBigAt - 1));
  const bool endedAll =
      std::all_of(got.begin() + long((rows - 1) * columns), got.begin() + long(rows * columns), endOfView);
  if (int32_t(rows) < repetitions && !endedAll)
    agent.MessageLimit = std::min(agent.MessageLimit, sent);
  else if (int32_t(rows) >= repetitions)
    agent.MessageLimit = agent.TooBigAt == INT32_MAX
                             ? std::min(kDatagram, agent.MessageLimit + agent.MessageLimit / 4)
                             : std::min(kDatagram, agent.FitsAt + (agent.TooBigAt - agent.FitsAt) / 2);
  return Serve(request, answer) ? Verdict::Answered : Verdict::GetNext;
}

bool VxAnswerMovesForward(const std::vector<VxBinding> &request, const VxRawResult &answer) {
  if (!answer.HasAnswer || answer.Status != VxStatusNo::Success || answer.Bindings.size() < request.size())
    return false;
  for (size_t n = 0; n < request.size(); ++n) {
    const VxBinding &b = answer.Bindings[n];
    if (!b.Value.IsException() && OidCompare(b.Oid, request[n].Oid) <= 0) return false;
  }
  return true;
}
