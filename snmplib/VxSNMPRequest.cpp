#include "VxSNMPRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "VxBlockingWait.h"
#include "VxBulkWalk.h"
#include "VxMessages.h"
#include "VxNetSnmpStatus.h"
#include "VxNumList.h"
#include "VxSNMPRequestParts.h"
#include "VxSnmpTransport.h"
#include "VxWireTypes.h"

namespace {
int Live = 0;
constexpr int kDestroyWaitMs = 6000;

[[noreturn]] void raiseStatus(int status) {
  const VxStatus st = MapStatus(status);
  throw VxException(st.Code, st.Text);
}

// The text of any code this engine reports: mapped statuses and library codes alike.
QString CodeText(int32_t code) {
  if (code == 0 || (code <= -501 && code >= kLastLibraryCode)) return LibraryText(code);
  if (code <= -101 && code >= -119) return MapStatus(-100 - code).Text;
  if (code <= -201 && code >= -217) return MapStatus(code - 1201).Text;
  if (code <= -301 && code >= -314) return MapStatus(1100 - code).Text;
  if (code <= -401 && code >= -423) return MapStatus(code + 400).Text;
  return LibraryText(-528);
}

// What a blocking exchange waits for, in the operator's words: the device and the objects.
VxAwaited awaited(const VxSNMPDevice &device, const VxSNMPVarList &vars, const std::vector<int> &defs, bool set) {
  QStringList names;
  for (int i : defs) {
    if (names.size() == 4) {
      names << QStringLiteral("%1 more").arg(defs.size() - 4);
      break;
    }
    names << vars.Item(i).Name.trimmed();
  }
  return {device.Address, QLatin1String(set ? "writing " : "reading ") + names.join(QLatin1String(", "))};
}

// The longest the library can take: every try waits the whole time-out.
int waitLimitMs(int32_t timeout, int32_t retries) { return std::max(0, timeout) * 10 * (std::max(0, retries) + 1); }

// A get or a set is answered for exactly the identifiers it carried, in their order. An answer
// for others is no answer to it: its values must never be taken for the asked ones. Get-next
// answers name other identifiers by nature and are judged by the walk.
bool answersRequest(VxPduType type, const VxRawResult &answer, const std::vector<VxBinding> &sent) {
  if (!answer.HasAnswer || (type != VxPduType::Get && type != VxPduType::Set)) return true;
  if (answer.Bindings.size() != sent.size()) return false;
  for (size_t n = 0; n < sent.size(); ++n)
    if (answer.Bindings[n].Oid != sent[n].Oid) return false;
  return true;
}

// What is examined of an answer: nothing of one for other identifiers, as after a time-out.
VxRawResult examinedPart(bool matches, const VxRawResult &answer) {
  if (matches) return answer;
  VxRawResult none;
  none.Source = answer.Source;
  return none;
}

}  // namespace

VxSNMPRequest::VxSNMPRequest()
    : UseGetBulk(DefaultUseGetBulk),
      Timeout(DefaultTimeout),
      Device(SessionDevice),
      Scope(SessionScope),
      Security(SessionSecurity),
      Bulk(std::make_unique<VxBulkWalk>()),
      Token(std::make_shared<VxRequestToken>(VxRequestToken{this})) {
  ++Live;
}

VxSNMPRequest::~VxSNMPRequest() {
  Alive = false;
  // Let pending answers and time-outs of our exchanges arrive, for a bounded time.
  QElapsedTimer waited;
  waited.start();
  while (Outstanding > 0 && waited.elapsed() < kDestroyWaitMs && QCoreApplication::instance()) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Anything still outstanding completes into nothing.
  Token->Req = nullptr;
  --Live;
}

int VxSNMPRequest::LiveCount() { return Live; }

void VxSNMPRequest::Cancel() {
  // Outstanding exchanges hold the old token; emptied, it drops whatever they complete with.
  Token->Req = nullptr;
  Token = std::make_shared<VxRequestToken>(VxRequestToken{this});
  Outstanding = 0;
  Bulk->Restart();
  WalkClock.invalidate();
}

// The walk's bounds: the row past the last one allowed is no row but the end of the walk.
VxSNMPRequest::Outcome VxSNMPRequest::CountRow(Outcome o) {
  if (!o.Row) return o;
  if (WalkRows >= std::max(0, MaxWalkRows)) {
    o.Code = kWalkTooManyRows;
    o.Row = false;
    o.Finished = true;
    o.Message = BoundText(o.Code);
    return o;
  }
  ++WalkRows;
  return o;
}

bool VxSNMPRequest::WalkTimedOut() const {
  return WalkClock.isValid() && WalkClock.elapsed() > int64_t(std::max(0, WalkTimeLimit)) * 10;
}

QString VxSNMPRequest::BoundText(int32_t code) const {
  QString text = CodeText(code);
  text.replace(QLatin1String("[COUNT]"), QString::number(MaxWalkRows));
  text.replace(QLatin1String("[SECONDS]"), QString::number(WalkTimeLimit / 100.0));
  return text;
}

int32_t VxSNMPRequest::BulkRepetitions() const { return Bulk->LargestRepetitions(); }

int32_t VxSNMPRequest::BulkMedianRepetitions() const { return Bulk->MedianRepetitions(); }

bool VxSNMPRequest::IsWalk() const { return Variables.IsTable(); }

QByteArray VxSNMPRequest::Column(int i) const {
  const QByteArray &oid = Variables.Item(i).Oid;
  return Variables.InstanceSuffix.isEmpty() ? oid : oid + '.' + Variables.InstanceSuffix;
}

QByteArray VxSNMPRequest::KeySuffix() const {
  VxSubIds out;
  for (int k = 0; k < Variables.KeyCount && k < Variables.Count(); ++k)
    EncodeIndex(Variables.Item(k), k == Variables.KeyCount - 1 && Variables.IsImplied(k), out);
  return OidToText(out);
}

// A walk's column has ended when the agent answered outside it, or made no progress in it.
// Sub-identifiers are compared, so column x.1 never runs into x.10.
bool VxSNMPRequest::ColumnEnded(int i, const VxSubIds &column, const VxSubIds &returned,
                                const QByteArray &returnedText) const {
  if (!IsWalk()) return false;
  if (!OidIsBelow(column, returned)) return true;
  return returnedText == Variables.Item(i).Instance;
}

void VxSNMPRequest::Report(int32_t code, const QString &message) {
  ++ReportCount;
  if (!ErrorHandler) return;
  VxSNMPError e;
  e.Code = code;
  e.Message = message.isEmpty() ? CodeText(code) : message;
  e.Finished = true;
  e.Number = int64_t(ReportCount);
  ErrorHandler(e);
}

const VxSubIds *VxSNMPRequest::Parsed(std::vector<ParsedOid> &cache, int i, const QByteArray &text) {
  if (cache.size() < size_t(Variables.Count())) cache.resize(size_t(Variables.Count()));
  ParsedOid &p = cache[size_t(i)];
  if (p.Text != text || p.Ids.empty()) {
    if (!ParseOid(text, p.Ids)) {
      p.Ids.clear();
      p.Text.clear();
      return nullptr;
    }
    p.Text = text;
  }
  return &p.Ids;
}

VxSNMPRequest::Composed VxSNMPRequest::ComposeGet(bool first) {
  Composed c;
  if (Variables.ListType > MVT_UMV) RaiseLibraryError(-515);
  if (!first && !IsWalk()) RaiseLibraryError(-510);
  if (first && IsWalk()) {
    WalkRows = 0;
    WalkClock.start();
  }
  c.Type = Variables.ListType == SVT_SV ? VxPduType::Get
           : Variables.ListType == MVT_SV ? (UseGetNext ? VxPduType::GetNext : VxPduType::Get)
                                          : VxPduType::GetNext;
  for (int i = 0; i < Variables.Count(); ++i) {
    if (!Variables.IsRequested(i)) continue;
    VxSNMPVarDef &d = Variables.Item(i);
    QByteArray oid;
    if (first) {
      d.Instance.clear();
      oid = Column(i);
      if (Variables.ListType == SVT_SV) oid += ".0";
    } else {
      oid = d.Instance.isEmpty() ? Column(i) : d.Instance;
    }
    VxBinding b;
    const VxSubIds *ids = Parsed(first ? ColumnCache : InstanceCache, i, oid);
    if (!ids) raiseStatus(VxStatusNo::InvalidOid);
    b.Oid = *ids;
    c.Bindings.push_back(std::move(b));
    c.Defs.push_back(i);
    if (IsWalk()) {
      const VxSubIds *col = Parsed(ColumnCache, i, Column(i));
      if (!col) raiseStatus(VxStatusNo::InvalidOid);
      c.Columns.push_back(*col);
    } else {
      c.Columns.emplace_back();
    }
  }
  return c;
}

// The set's PDU for these included definitions and values; the list is put back as it was when
// composing fails, so a refused set never leaves definitions switched off or overwritten.
VxSNMPRequest::Composed VxSNMPRequest::ComposeSetFor(const VxSNMPVarList &saved, const QString &included,
                                                     const QStringList *values) {
  try {
    PrepareSet(included, values);
    ApplyFormula(true);
    return ComposeSet();
  } catch (...) {
    Variables = saved;
    throw;
  }
}

void VxSNMPRequest::PrepareSet(const QString &included, const QStringList *values) {
  if (included.isEmpty()) return;
  VxNumList<int32_t> list;
  list.Delimiter = ',';
  list.Parse(included);
  for (int i = 0; i < Variables.Count(); ++i) {
    VxSNMPVarDef &d = Variables.Item(i);
    const int pos = list.IndexOf(i);
    if (pos < 0) {
      d.Access |= invalid;
      continue;
    }
    d.Access &= ~int32_t(invalid);
    if (values && pos < values->size()) d.Value = values->at(pos);
  }
}

VxSNMPRequest::Composed VxSNMPRequest::ComposeSet() {
  Composed c;
  c.Type = VxPduType::Set;
  if (Variables.ListType > MVT_UMV) RaiseLibraryError(-515);
  const QByteArray suffix = IsWalk() ? KeySuffix() : QByteArray();
  for (int i = 0; i < Variables.Count(); ++i) {
    if (!Variables.IsWritten(i) || (IsWalk() && i < Variables.KeyCount)) continue;
    QByteArray oid = Column(i);
    if (Variables.ListType == SVT_SV)
      oid += ".0";
    else if (IsWalk())
      oid += '.' + suffix;
    VxBinding b;
    if (!ParseOid(oid, b.Oid)) raiseStatus(VxStatusNo::InvalidOid);
    b.Value = ValueTextToWire(Variables.Item(i));
    c.Bindings.push_back(std::move(b));
    c.Defs.push_back(i);
  }
  return c;
}

void VxSNMPRequest::DecodeKeys(const VxSubIds &sub) {
  size_t pos = 0;
  for (int k = 0; k < Variables.KeyCount; ++k) {
    if (k >= Variables.Count() || pos >= sub.size()) RaiseLibraryError(-514);
    VxSNMPVarDef &key = Variables.Item(k);
    if (!Variables.IsRequested(k))
      key.Instance = Column(k) + '.' + OidToText(VxSubIds(sub.begin() + long(pos), sub.end()));
    key.Value = DecodeIndex(key, k == Variables.KeyCount - 1 && Variables.IsImplied(k), sub, pos);
  }
}

// Stores an answer into the definitions. For a walk, decides whether a row arrived or the walk is over.
VxSNMPRequest::Outcome VxSNMPRequest::Examine(int32_t code, const VxRawResult &answer, const Composed &sent,
                                              bool async) {
  Outcome out;
  out.Code = code;
  // Without an answer (time-out), the request's own bindings stand in, carrying no values.
  std::vector<VxBinding> empty;
  if (!answer.HasAnswer) {
    empty = sent.Bindings;
    for (VxBinding &b : empty) b.Value = VxWireValue();
  }
  const std::vector<VxBinding> &bindings = answer.HasAnswer ? answer.Bindings : empty;
  if (answer.HasAnswer && bindings.size() < sent.Bindings.size()) {
    // An agent that drops bindings cannot be followed; a walk would never end.
    out.Code = MapStatus(VxStatusNo::InvalidPdu).Code;
    return out;
  }

  if (code == -102 && IsWalk()) {
    for (size_t n = 0; n < sent.Bindings.size(); ++n) {
      if (bindings[n].Oid == sent.Bindings[n].Oid) {
        // The agent echoed our request at the end of its view: the walk is complete.
        out.Code = 0;
        out.Finished = true;
        return out;
      }
    }
    if (async) return out;
    Report(code);
  }

  static const VxSubIds noColumn;
  // The whole answer is judged before anything of it is stored: a refused answer leaves every
  // definition as it was.
  if (answer.HasAnswer) {
    for (size_t n = 0; n < sent.Bindings.size(); ++n) {
      const int i = sent.Defs[n];
      const VxSNMPVarDef &d = Variables.Item(i);
      const VxBinding &b = bindings[n];
      const VxSubIds &col = IsWalk() ? sent.Columns[n] : noColumn;
      if (IsWalk() && !b.Value.IsException() && OidIsBelow(col, b.Oid)) {
        const int order = OidCompare(b.Oid, sent.Bindings[n].Oid);
        if (order < 0) {
          out.Code = MapStatus(VxStatusNo::InvalidPdu).Code;  // identifiers going backwards: no end in sight
          return out;
        }
        if (order == 0 && code == 0) {
          out.Code = kWalkRepeated;  // no progress: the rest of the table cannot be reached
          return out;
        }
      }
      if (code == 0 && CheckTypes && !WireTypeFits(d.Syntax, b.Value) &&
          !ColumnEnded(i, col, b.Oid, OidToText(b.Oid))) {
        out.Code = kWrongValueType;
        out.Message = CodeText(kWrongValueType)
                          .replace(QLatin1String("[NAME]"), d.Name.trimmed())
                          .replace(QLatin1String("[TYPE]"), RefusedWireText(d.Syntax, b.Value));
        return out;
      }
    }
  }

  int ended = 0;
  VxSubIds rowSuffix;
  bool haveRow = false;
  QByteArray keySuffix;
  bool haveKeySuffix = false;
  for (size_t n = 0; n < sent.Bindings.size(); ++n) {
    const int i = sent.Defs[n];
    VxSNMPVarDef &d = Variables.Item(i);
    const VxBinding &b = bindings[n];
    const VxSubIds &col = IsWalk() ? sent.Columns[n] : noColumn;
    const QByteArray returned = OidToText(b.Oid);
    if (ColumnEnded(i, col, b.Oid, returned)) {
      ++ended;
      if (!haveKeySuffix) {
        keySuffix = KeySuffix();
        haveKeySuffix = true;
      }
      d.Value = kNotDoneValue;
      d.Instance = Column(i) + '.' + keySuffix;
      continue;
    }
    d.Value = WireToValueText(b.Value, d);
    d.Instance = returned;
    if (InstanceCache.size() < size_t(Variables.Count())) InstanceCache.resize(size_t(Variables.Count()));
    InstanceCache[size_t(i)] = {returned, b.Oid};
    if (IsWalk() && !haveRow) {
      rowSuffix.assign(b.Oid.begin() + long(col.size()), b.Oid.end());
      haveRow = true;
    }
  }
  if (sent.Bindings.empty() && IsWalk()) {
    out.Finished = true;
    return out;
  }
  if (IsWalk() && ended == int(sent.Bindings.size())) {
    out.Finished = true;
    return out;
  }
  if (IsWalk()) DecodeKeys(rowSuffix);
  ApplyFormula(false);
  out.Finished = !IsWalk();
  out.Row = IsWalk();
  return out;
}

bool VxSNMPRequest::GetStep(bool first, bool &success) {
  if (!Alive) {
    success = false;
    return false;
  }
  if (Variables.ListType > MVT_UMV) {
    success = false;
    Report(-515);
    return false;
  }
  if (!first && IsWalk() && WalkTimedOut()) {
    success = false;
    Report(kWalkTooLong, BoundText(kWalkTooLong));
    return false;
  }
  Composed c = ComposeGet(first);
  const VxTargetSpec target{Device, Scope, Security, Timeout, Retries};
  if (first) Bulk->Restart();
  VxRawResult r;
  {
    const VxBlockingWaitScope waiting(awaited(Device, Variables, c.Defs, false), waitLimitMs(Timeout, Retries));
    r = WalkExchange(target, c);
  }
  const bool matches = answersRequest(c.Type, r, c.Bindings);
  int32_t code = MapStatus(r.Status).Code;
  if (code == 0 && !matches) code = MapStatus(VxStatusNo::InvalidPdu).Code;
  if (code != 0 && !(IsWalk() && code == -102)) {
    success = false;
    Report(code);
  }
  const Outcome o = CountRow(Examine(code, examinedPart(matches, r), c, false));
  if (o.Code != 0 && o.Code != code) {
    success = false;
    Report(o.Code, o.Message);
  }
  return o.Row;
}

bool VxSNMPRequest::SetValues(bool &success, bool readBack, const QString &included, const QStringList *values) {
  if (!Alive) {
    success = false;
    return false;
  }
  const VxSNMPVarList saved(Variables);
  Composed c = ComposeSetFor(saved, included, values);
  const VxTargetSpec target{Device, Scope, Security, Timeout, Retries};
  VxRawResult r;
  try {
    const VxBlockingWaitScope waiting(awaited(Device, Variables, c.Defs, true), waitLimitMs(Timeout, Retries));
    r = VxSnmpTransport::Exchange(target, c.Type, c.Bindings);
  } catch (...) {
    Variables = saved;
    throw;
  }
  Variables = saved;
  const bool matches = answersRequest(c.Type, r, c.Bindings);
  int32_t code = MapStatus(r.Status).Code;
  if (code == 0 && !matches) code = MapStatus(VxStatusNo::InvalidPdu).Code;
  if (code != 0) {
    success = false;
    Report(code);
  }
  if (!readBack) return false;
  return Examine(code, examinedPart(matches, r), c, false).Row;
}

// Completion of one asynchronous exchange. Errors of the answer's processing become the result:
// nothing escapes into the event loop, and the owner always hears of its exchange.
void VxSNMPRequest::Answered(const std::shared_ptr<VxRequestToken> &token, const Composed &sent,
                             VxSNMPCompletion completion, void *owner, bool storeValues, const VxRawResult &r) {
  VxSNMPRequest *self = token->Req;
  if (!self) return;  // the request is gone: drop the late answer
  VxSNMPError result;
  result.Code = MapStatus(r.Status).Code;
  if (result.Code == 0 && !answersRequest(sent.Type, r, sent.Bindings))
    result.Code = MapStatus(VxStatusNo::InvalidPdu).Code;
  result.ErrorIndex = r.ErrorIndex;
  result.Source = r.Source;
  result.Finished = true;
  const bool walk = self->IsWalk();
  if ((result.Code == 0 && storeValues) || (result.Code == -102 && walk)) {
    try {
      const Outcome o = self->CountRow(self->Examine(result.Code, r, sent, true));
      result.Code = o.Code;
      result.Message = o.Message;
      result.Finished = o.Finished || o.Code != 0;
    } catch (const VxException &e) {
      result.Code = e.HelpContext;
      result.Finished = true;
    } catch (...) {
      result.Code = MapStatus(VxStatusNo::InternalError).Code;
      result.Finished = true;
    }
  }
  if (result.Message.isEmpty()) result.Message = CodeText(result.Code);
  // Counted down before the owner runs, so an owner that destroys its request here does not wait for itself.
  --self->Outstanding;
  if (completion) completion(owner, result, self->Variables);
}

void VxSNMPRequest::StartExchange(Composed &&c, VxSNMPCompletion completion, void *owner, bool storeValues) {
  const VxTargetSpec target{Device, Scope, Security, Timeout, Retries};
  auto sent = std::make_shared<Composed>(std::move(c));
  std::shared_ptr<VxRequestToken> token = Token;
  int32_t code = 0;
  try {
    const int status = WalksInBulk(target, *sent)
                           ? SendBulkStep(target, sent, completion, owner)
                           : VxSnmpTransport::Send(target, sent->Type, sent->Bindings,
                                                   [token, sent, completion, owner, storeValues](const VxRawResult &r) {
                                                     Answered(token, *sent, completion, owner, storeValues, r);
                                                   });
    if (status == 0) {
      ++Outstanding;
      return;
    }
    code = MapStatus(status).Code;
  } catch (const VxException &e) {
    // A device name that stopped resolving: the exchange fails like one the library refused. Its
    // owner hears of it where it hears of every failure; nothing is raised into the slot, timer or
    // completion that started it.
    code = e.HelpContext;
  }
  Report(code);
  DeliverLater(code, completion, owner);
}

// A failed send still ends the exchange for its owner: one completion, from the loop, with the code.
void VxSNMPRequest::DeliverLater(int32_t code, VxSNMPCompletion completion, void *owner, const QString &message) {
  ++Outstanding;
  std::shared_ptr<VxRequestToken> token = Token;
  // A timer rather than a queued call: timers wait while a blocking exchange is outstanding, so a
  // completion never runs in the middle of one.
  QTimer::singleShot(1, [token, code, completion, owner, message]() {
    VxSNMPRequest *self = token->Req;
    if (!self) return;
    --self->Outstanding;
    VxSNMPError result;
    result.Code = code;
    result.Message = message.isEmpty() ? CodeText(code) : message;
    result.Finished = true;
    result.Number = int64_t(self->ReportCount);
    if (!completion) return;
    try {
      completion(owner, result, self->Variables);
    } catch (...) {
      // Runs from the event loop: the owner reports its own errors, nothing may unwind into Qt.
    }
  });
}

void VxSNMPRequest::StartGet(VxSNMPCompletion completion, void *owner, bool first) {
  if (!Alive) return;
  if (Variables.ListType > MVT_UMV) {
    Report(-515);
    DeliverLater(-515, completion, owner);
    return;
  }
  if (!first && IsWalk() && WalkTimedOut()) {
    const QString message = BoundText(kWalkTooLong);
    Report(kWalkTooLong, message);
    DeliverLater(kWalkTooLong, completion, owner, message);
    return;
  }
  Composed c = ComposeGet(first);
  if (first) Bulk->Restart();
  StartExchange(std::move(c), completion, owner, true);
}

void VxSNMPRequest::StartSet(VxSNMPCompletion completion, void *owner, bool readBack, const QString &included,
                             const QStringList *values) {
  if (!Alive) return;
  const VxSNMPVarList saved(Variables);
  Composed c = ComposeSetFor(saved, included, values);
  Variables = saved;
  StartExchange(std::move(c), completion, owner, readBack);
}

QString VxSNMPRequest::ExpandReferences(const QString &text, bool quote, QChar marker) const {
  QString out = text;
  int at = 0;
  while ((at = out.indexOf(marker, at)) >= 0) {
    int end = at + 1;
    while (end < out.size() && out[end].isDigit()) ++end;
    const int n = end > at + 1 ? out.mid(at + 1, end - at - 1).toInt() : 0;
    if (n < 0 || n >= Variables.Count()) RaiseLibraryError(-513);
    const VxSNMPVarDef &d = Variables.Item(n);
    QString v = d.Options ? d.Options->TextToValue(d.Value) : d.Value;
    if (d.Value == kNullValue) RaiseLibraryError(-512);
    switch (d.Syntax) {
      case boolean:
      case bool8:
      case bool16:
        v = v == QLatin1String("true") ? "1" : "0";
        break;
      case integer:
      case counter:
      case guage:
      case counter64:
      case uinteger:
      case double_:
      case int8:
      case uint8:
      case int16:
      case uint16:
        break;
      case timeticks:
        v = QString::number(TimeTicksFromText(v));
        break;
      case bcdatetime: {
        double days = 0;
        if (!BcDateTimeFromText(v, days)) RaiseLibraryError(-513);
        v = DoubleText(days);
        break;
      }
      default:
        if (!quote) RaiseLibraryError(-513);
        v = '"' + v + '"';
    }
    out.replace(at, end - at, v);
    at += int(v.size());
  }
  return out;
}

// No table or request of this system carries a condition or a formula; a non-empty one is refused
// rather than silently ignored.
bool VxSNMPRequest::Accept() const {
  if (Condition.isEmpty()) return true;
  ExpandReferences(Condition, true, '$');
  RaiseCommonError(-1);
}

void VxSNMPRequest::ApplyFormula(bool beforeSet) {
  for (int i = 0; i < Variables.Count(); ++i) {
    const VxSNMPVarDef &d = Variables.Item(i);
    const QString &f = beforeSet ? d.SetFormula : d.GetFormula;
    if (f.isEmpty()) continue;
    ExpandReferences(f, false, '$');
    RaiseCommonError(-1);
  }
}
