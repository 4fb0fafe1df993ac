/*
 * Routes a request's failure messages into a string and makes asynchronous writes blocking.
 * KeepLastError replaces the error handler outright. SetAndWait keeps the earlier handler and mode
 * in a local object whose destructor restores them, even when the write throws.
 */
#include "RequestOutcome.h"

#include "VxSNMPRequest2Edits.h"

void KeepLastError(VxSNMPRequest2Controls &request, QString &into) {
  request.Request->ErrorHandler = [&into](const VxSNMPError &e) {
    if (e.Code != 0) into = e.Message;
  };
}

std::unique_ptr<VxSNMPRequest2Edits> BlockingRequest(QWidget *form, const VxSNMPVarDefStatic *table, uint8_t listType,
                                                     QString &lastError) {
  auto request = VxSNMPRequest2Edits::Over(form, table, listType);
  request->Asynchronous = false;
  KeepLastError(*request, lastError);
  return request;
}

// AllPresent is checked only after a successful get.
bool GetSupported(VxSNMPRequest2Controls &request) { return request.Get() && AllPresent(request); }

bool AllPresent(const VxSNMPRequest2Controls &request) {
  const VxSNMPVarList &vars = request.Request->Variables;
  for (int i = 0; i < vars.Count(); ++i)
    if (vars.IsRequested(i) && vars.Item(i).Value == kNullValue) return false;
  return true;
}

bool SetAndWait(VxSNMPRequest2Controls &request, QString &error) {
  struct Restore {
    VxSNMPRequest2Controls &r;
    bool asynchronous;
    std::function<void(const VxSNMPError &)> handler;
    ~Restore() {
      r.Asynchronous = asynchronous;
      r.Request->ErrorHandler = std::move(handler);
    }
  } restore{request, request.Asynchronous, request.Request->ErrorHandler};
  request.Asynchronous = false;
  KeepLastError(request, error);
  return request.SetFromControls(true, true);
}
