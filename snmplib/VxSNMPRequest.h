#pragma once
// The library's unit of SNMP work: one variable list, its own copy of the session context, and
// whole-PDU get, get-next, set and table walks, blocking or asynchronous.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "VxOid.h"
#include "VxSNMPSession.h"
#include "VxSNMPVarList.h"

struct VxSNMPError {
  int32_t Code = 0;
  int32_t ErrorIndex = 0;
  QString Message;
  VxSNMPDevice Source;
  bool Finished = false;
  int64_t Number = 0;
};

// Called once for every asynchronous exchange, from the event pump.
using VxSNMPCompletion = void (*)(void *Owner, const VxSNMPError &Result, VxSNMPVarList &Variables);

struct VxRawResult;
struct VxRequestToken;
struct VxTargetSpec;
class VxBulkWalk;

class VxSNMPRequest {
public:
  VxSNMPRequest();
  ~VxSNMPRequest();
  VxSNMPRequest(const VxSNMPRequest &) = delete;
  VxSNMPRequest &operator=(const VxSNMPRequest &) = delete;

  // One blocking get exchange or walk step. Returns true when a walk delivered a row.
  bool GetStep(bool first, bool &success);
  // Asynchronous exchanges end in exactly one completion, also when nothing could be sent (an
  // address that does not resolve gives -509 there, through ErrorHandler first); only errors of
  // composing the PDU are raised.
  void StartGet(VxSNMPCompletion completion, void *owner, bool first);
  // One set exchange. `included`: definition indexes joined by ","; `values`: texts for them.
  bool SetValues(bool &success, bool readBack, const QString &included = QString(), const QStringList *values = nullptr);
  void StartSet(VxSNMPCompletion completion, void *owner, bool readBack, const QString &included = QString(),
                const QStringList *values = nullptr);

  // Drops every outstanding exchange: its answer or time-out, when it comes, reaches nobody. The
  // request stays usable; a walk in progress is over.
  void Cancel();

  QString ExpandReferences(const QString &text, bool quote, QChar marker) const;
  bool Accept() const;
  void ApplyFormula(bool beforeSet);

  // Requests alive in this process (tests use it to see that none leaks).
  static int LiveCount();
  // The largest max-repetitions the walk in progress has asked, and the median of those it asked
  // (benchmarks report them).
  int32_t BulkRepetitions() const;
  int32_t BulkMedianRepetitions() const;

  std::function<void(const VxSNMPError &)> ErrorHandler;
  bool UseGetNext = false;
  bool UseGetBulk;  // walks over SNMPv2c and v3 by GETBULK; copied from DefaultUseGetBulk
  int32_t Timeout;
  int32_t Retries = 1;
  VxSNMPDevice Device;
  VxSNMPScope Scope;
  VxSNMPSecurity Security;
  VxSNMPVarList Variables;
  QString Condition;
  bool Alive = true;
  int32_t Outstanding = 0;
  uint64_t ReportCount = 0;
  // Bounds of a walk: one that delivers more rows, or runs longer (hundredths of a second), ends
  // with an error, so that a device whose table never ends cannot keep a page reading for ever.
  // Answers of a type that does not fit their definition's syntax fail the exchange. Only a tool
  // that walks a whole subtree of many kinds of objects as one column (a benchmark) switches it off.
  bool CheckTypes = true;
  int32_t MaxWalkRows = kDefaultMaxWalkRows;
  int32_t WalkTimeLimit = kDefaultWalkTimeLimit;
  static constexpr int32_t kDefaultMaxWalkRows = 65536;
  static constexpr int32_t kDefaultWalkTimeLimit = 30000;

private:
  struct Outcome {
    int32_t Code = 0;
    bool Finished = true;
    bool Row = false;
    QString Message;  // the text of Code with its details; empty: the table text
  };
  struct Composed;

  bool IsWalk() const;
  QByteArray Column(int i) const;
  QByteArray KeySuffix() const;
  bool ColumnEnded(int i, const VxSubIds &column, const VxSubIds &returned, const QByteArray &returnedText) const;
  Composed ComposeGet(bool first);
  Composed ComposeSet();
  Composed ComposeSetFor(const VxSNMPVarList &saved, const QString &included, const QStringList *values);
  void PrepareSet(const QString &included, const QStringList *values);
  Outcome Examine(int32_t code, const VxRawResult &answer, const Composed &sent, bool async);
  void DecodeKeys(const VxSubIds &rowSuffix);
  void Report(int32_t code, const QString &message = QString());
  // A walk's next row, or the end of the walk at its bounds.
  Outcome CountRow(Outcome o);
  bool WalkTimedOut() const;
  QString BoundText(int32_t code) const;
  void StartExchange(Composed &&c, VxSNMPCompletion completion, void *owner, bool storeValues);
  static void Answered(const std::shared_ptr<VxRequestToken> &token, const Composed &sent, VxSNMPCompletion completion,
                       void *owner, bool storeValues, const VxRawResult &r);
  bool WalksInBulk(const VxTargetSpec &target, const Composed &c) const;
  VxRawResult WalkExchange(const VxTargetSpec &target, const Composed &c);
  int SendBulkStep(const VxTargetSpec &target, const std::shared_ptr<Composed> &sent, VxSNMPCompletion completion,
                   void *owner);
  void SendAgain(const std::function<int()> &send, const std::shared_ptr<Composed> &sent, VxSNMPCompletion completion,
                 void *owner, const VxRawResult &last);
  void DeliverLater(int32_t code, VxSNMPCompletion completion, void *owner, const QString &message = QString());

  // Parsed identifiers of the last walk step, so that the next step need not parse texts again.
  struct ParsedOid {
    QByteArray Text;
    VxSubIds Ids;
  };
  const VxSubIds *Parsed(std::vector<ParsedOid> &cache, int i, const QByteArray &text);
  std::vector<ParsedOid> ColumnCache, InstanceCache;

  int32_t WalkRows = 0;     // rows the walk in progress has delivered
  QElapsedTimer WalkClock;  // since the walk's first step
  std::unique_ptr<VxBulkWalk> Bulk;
  std::shared_ptr<VxRequestToken> Token;
};
