#pragma once
// While a blocking exchange waits for its answer the thread is the user interface's. The program
// may install an observer that keeps its windows painted and says what is awaited; the exchange
// itself (requests, order, time-outs) is the same with or without one.
#include <QString>

// What an exchange waits for, in the operator's words: the device, and what is read or written there.
struct VxAwaited {
  QString Device;  // "127.0.0.1"
  QString Action;  // "reading bGetIPFrom, bIPAddress, bSubnetMask, bDefaultGateway"
};

class VxBlockingWaitObserver {
public:
  virtual ~VxBlockingWaitObserver() = default;
  // An exchange starts waiting: `what` for the operator, `limitMs` the longest it can take.
  virtual void WaitBegins(const VxAwaited &what, int limitMs) = 0;
  // Called every few milliseconds while the answer is due. It must not start SNMP work.
  virtual void Waiting() = 0;
  virtual void WaitEnds() = 0;
};

// The observer of every blocking exchange from now on; null for none. Not owned.
void SetBlockingWaitObserver(VxBlockingWaitObserver *observer);
VxBlockingWaitObserver *BlockingWaitObserver();
bool HaveBlockingWaitObserver();

// How long the exchange waits on its socket at most before the observer is called again.
inline constexpr int kBlockingWaitSliceMs = 10;

// Marks one blocking exchange, for the request engine.
class VxBlockingWaitScope {
public:
  VxBlockingWaitScope(const VxAwaited &what, int limitMs);
  ~VxBlockingWaitScope();
  VxBlockingWaitScope(const VxBlockingWaitScope &) = delete;
  VxBlockingWaitScope &operator=(const VxBlockingWaitScope &) = delete;

private:
  VxBlockingWaitObserver *Observer;  // the one told of the beginning hears of the end
};

// Lets the observer run, for the layer that waits on the socket.
void ServeBlockingWait();
// A blocking exchange is outstanding: the event pump leaves completions for afterwards.
bool BlockingWaitInProgress();
