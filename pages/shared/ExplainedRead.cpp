/*
 * Swaps in a handler that records a nonzero error's message, runs the blocking get, then puts the
 * earlier handler back for later exchanges.
 */
#include "ExplainedRead.h"

#include "VxMessages.h"
#include "VxSNMPRequest2Controls.h"

bool GetExplained(VxSNMPRequest2Controls &request, QString &error) {
  error.clear();
  const auto saved = request.Request->ErrorHandler;
  request.Request->ErrorHandler = [&error](const VxSNMPError &e) {
    if (e.Code != 0) error = e.Message;
  };
  bool ok = false;
  try {
    ok = request.Get();
  } catch (const VxException &e) {
    error = e.Message;
  }
  request.Request->ErrorHandler = saved;
  return ok;
}
