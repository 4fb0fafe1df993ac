// Walk steps of the request engine by GETBULK, blocking and asynchronous. Each step still stands
// for one get-next: its answer is examined exactly as a get-next answer would be.
#include "VxBulkWalk.h"
#include "VxMessages.h"
#include "VxNetSnmpStatus.h"
#include "VxSNMPRequestParts.h"

bool VxSNMPRequest::WalksInBulk(const VxTargetSpec &target, const Composed &c) const {
  return UseGetBulk && IsWalk() && c.Type == VxPduType::GetNext && !c.Bindings.empty() && VxBulkWalk::Allowed(target);
}

// One blocking walk step: from the objects the last GETBULK brought, by a new GETBULK, or by
// get-next when the agent will not answer GETBULK.
VxRawResult VxSNMPRequest::WalkExchange(const VxTargetSpec &target, const Composed &c) {
  if (!WalksInBulk(target, c)) return VxSnmpTransport::Exchange(target, c.Type, c.Bindings);
  VxRawResult answer;
  if (Bulk->Serve(c.Bindings, answer)) return answer;
  for (;;) {
    const int32_t repetitions = Bulk->Repetitions(target, c.Bindings);
    const VxRawResult bulk = VxSnmpTransport::Exchange(target, VxPduType::GetBulk, c.Bindings, repetitions);
    switch (Bulk->Take(target, c.Bindings, repetitions, bulk, answer)) {
      case VxBulkWalk::Verdict::Answered:
        return answer;
      case VxBulkWalk::Verdict::Failed:
        return bulk;
      case VxBulkWalk::Verdict::Retry:
        continue;
      case VxBulkWalk::Verdict::GetNext:
        answer = VxSnmpTransport::Exchange(target, VxPduType::GetNext, c.Bindings);
        if (VxAnswerMovesForward(c.Bindings, answer)) VxBulkWalk::Refused(target);
        return answer;
    }
  }
}

// One asynchronous walk step; returns as VxSnmpTransport::Send does (0: the completion will follow).
int VxSNMPRequest::SendBulkStep(const VxTargetSpec &target, const std::shared_ptr<Composed> &sent,
                                VxSNMPCompletion completion, void *owner) {
  std::shared_ptr<VxRequestToken> token = Token;
  VxRawResult answer;
  if (Bulk->Serve(sent->Bindings, answer)) {
    // Through the pump, as an agent's answer comes: the owner starts the next step from its completion.
    VxSnmpTransport::Post(
        [token, sent, completion, owner](const VxRawResult &r) { Answered(token, *sent, completion, owner, true, r); },
        std::move(answer));
    return 0;
  }
  const int32_t repetitions = Bulk->Repetitions(target, sent->Bindings);
  auto taken = [token, target, sent, completion, owner, repetitions](const VxRawResult &bulk) {
    VxSNMPRequest *self = token->Req;
    if (!self) return;
    VxRawResult answer;
    switch (self->Bulk->Take(target, sent->Bindings, repetitions, bulk, answer)) {
      case VxBulkWalk::Verdict::Answered:
        Answered(token, *sent, completion, owner, true, answer);
        return;
      case VxBulkWalk::Verdict::Failed:
        Answered(token, *sent, completion, owner, true, bulk);
        return;
      case VxBulkWalk::Verdict::Retry:
        self->SendAgain(
            [self, target, sent, completion, owner] { return self->SendBulkStep(target, sent, completion, owner); },
            sent, completion, owner, bulk);
        return;
      case VxBulkWalk::Verdict::GetNext:
        self->SendAgain(
            [token, target, sent, completion, owner] {
              return VxSnmpTransport::Send(target, VxPduType::GetNext, sent->Bindings,
                                           [token, target, sent, completion, owner](const VxRawResult &r) {
                                             if (token->Req && VxAnswerMovesForward(sent->Bindings, r))
                                               VxBulkWalk::Refused(target);
                                             Answered(token, *sent, completion, owner, true, r);
                                           });
            },
            sent, completion, owner, bulk);
        return;
    }
  };
  return VxSnmpTransport::Send(target, VxPduType::GetBulk, sent->Bindings, taken, repetitions);
}

// The step goes on with another exchange, still counted as the one outstanding. A request whose
// destruction has begun starts none: the step ends with the answer it has. A send that fails ends
// the step with its code, as a failed first send would.
void VxSNMPRequest::SendAgain(const std::function<int()> &send, const std::shared_ptr<Composed> &sent,
                              VxSNMPCompletion completion, void *owner, const VxRawResult &last) {
  if (!Alive) {
    Answered(Token, *sent, completion, owner, true, last);
    return;
  }
  int32_t code = 0;
  try {
    const int status = send();
    if (status == 0) return;
    code = MapStatus(status).Code;
  } catch (const VxException &e) {
    code = e.HelpContext;
  }
  --Outstanding;
  Report(code);
  DeliverLater(code, completion, owner);
}
