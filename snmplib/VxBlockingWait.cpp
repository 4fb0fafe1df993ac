/*
 * Keeps one process-wide observer pointer and a count of open VxBlockingWaitScope objects. A scope
 * raises the count and tells the observer a wait begins. Its destructor reports the end to that
 * same observer and then lowers the count.
 */
#include "VxBlockingWait.h"

namespace {
VxBlockingWaitObserver *Observer = nullptr;
int Depth = 0;
}  // namespace

void SetBlockingWaitObserver(VxBlockingWaitObserver *observer) { Observer = observer; }

VxBlockingWaitObserver *BlockingWaitObserver() { return Observer; }

bool HaveBlockingWaitObserver() { return Observer != nullptr; }

VxBlockingWaitScope::VxBlockingWaitScope(const VxAwaited &what, int limitMs) : Observer(::Observer) {
  ++Depth;
  if (Observer) Observer->WaitBegins(what, limitMs);
}

VxBlockingWaitScope::~VxBlockingWaitScope() {
  if (Observer) Observer->WaitEnds();
  --Depth;
}

bool BlockingWaitInProgress() { return Depth > 0; }

void ServeBlockingWait() {
  if (Observer) Observer->Waiting();
}
