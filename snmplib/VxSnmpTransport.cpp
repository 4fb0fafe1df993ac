#include "VxSnmpTransport.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/snmpusm.h>
#include <net-snmp/library/large_fd_set.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/select.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "VxBlockingWait.h"
#include "VxMessages.h"
#include "VxNetSnmpLibrary.h"
#include "VxNetSnmpStatus.h"
#include "VxOctetText.h"

using namespace VxStatusNo;

namespace {

struct Exchange;
uint64_t ExchangesMade = 0;

struct Entry {
  std::string Key;
  void *Sess = nullptr;
  bool V3 = false;
  bool EngineKnown = false;
  bool Probing = false;
  // The scope names the context engine: an agent found with another engine than the session's is
  // reported, never taken for the device.
  bool PinnedEngine = false;
  std::vector<std::pair<netsnmp_pdu *, Exchange *>> Waiting;  // v3 sends held until discovery ends
  VxSNMPDevice Source;
  int Fd = -1;
};

struct Exchange {
  VxRawCallback Cb;
  Entry *E = nullptr;
  bool Probe = false;
  bool Sending = false;      // inside snmp_sess_async_send: a callback now only records
  bool Blocking = false;     // the exchange a blocking call waits on: its callback only records
  int SyncFailure = 0;       // status of a failure the library reported during the send
  bool Sent = false;         // handed to the library (not waiting for the engine's discovery)
  uint64_t Order = ++ExchangesMade;
};

std::list<Entry> Entries;          // stable addresses for the exchanges' back-pointers
// net-snmp keeps one USM user per (engine, name) for the whole process. The session that last
// installed its keys owns it; another session with the same name re-installs its own before sending.
std::map<std::string, Entry *> UsmOwner;
std::set<Exchange *> LiveExchanges;
bool Closing = false;
std::vector<std::pair<VxRawCallback, VxRawResult>> Posted;
// Depth of reads and time-out runs inside net-snmp. The library is not re-entrant on a session: an
// owner that starts a blocking exchange from its completion would read the session again inside the
// read that is delivering to it. Completions found there are posted and run once the library returns.
int InsideLibrary = 0;
struct InLibrary {
  InLibrary() { ++InsideLibrary; }
  ~InLibrary() { --InsideLibrary; }
  InLibrary(const InLibrary &) = delete;
  InLibrary &operator=(const InLibrary &) = delete;
};

// ---- addresses ---------------------------------------------------------------------------

// A dotted-decimal text must be a valid address; anything else is resolved as a name (IPv4).
bool resolveIPv4(const QString &address, QString &ip) {
  const QByteArray a = address.trimmed().toLatin1();
  if (a.isEmpty()) return false;
  bool numeric = true;
  for (char c : a)
    if (!((c >= '0' && c <= '9') || c == '.')) numeric = false;
  in_addr in{};
  if (numeric) {
    if (inet_pton(AF_INET, a.constData(), &in) != 1) return false;
    ip = QString::fromLatin1(a);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo *res = nullptr;
  if (getaddrinfo(a.constData(), nullptr, &hints, &res) != 0 || !res) return false;
  char buf[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in *>(res->ai_addr)->sin_addr, buf, sizeof buf);
  freeaddrinfo(res);
  ip = QString::fromLatin1(buf);
  return true;
}

// ---- security parameters -----------------------------------------------------------------

struct ProtoOid {
  const oid *Oid;
  size_t Len;
};

bool authProto(int32_t code, ProtoOid &p) {
  switch (code) {
    case 2: p = {NetSnmp().usmHMACMD5AuthProtocol, USM_AUTH_PROTO_MD5_LEN}; return true;
    case 3: p = {NetSnmp().usmHMACSHA1AuthProtocol, USM_AUTH_PROTO_SHA_LEN}; return true;
#ifdef HAVE_EVP_SHA224
    case 4: p = {NetSnmp().usmHMAC128SHA224AuthProtocol, OID_LENGTH(usmHMAC128SHA224AuthProtocol)}; return true;
    case 5: p = {NetSnmp().usmHMAC192SHA256AuthProtocol, OID_LENGTH(usmHMAC192SHA256AuthProtocol)}; return true;
#endif
#ifdef HAVE_EVP_SHA384
    case 6: p = {NetSnmp().usmHMAC256SHA384AuthProtocol, OID_LENGTH(usmHMAC256SHA384AuthProtocol)}; return true;
    case 7: p = {NetSnmp().usmHMAC384SHA512AuthProtocol, OID_LENGTH(usmHMAC384SHA512AuthProtocol)}; return true;
#endif
    default: return false;
  }
}

bool privProto(int32_t code, ProtoOid &p) {
  switch (code) {
#ifndef NETSNMP_DISABLE_DES
    case 2: p = {NetSnmp().usmDESPrivProtocol, USM_PRIV_PROTO_DES_LEN}; return true;
#endif
#ifdef HAVE_AES
    case 3: p = {NetSnmp().usmAESPrivProtocol, USM_PRIV_PROTO_AES_LEN}; return true;
#ifdef NETSNMP_DRAFT_BLUMENTHAL_AES_04
    case 4: p = {NetSnmp().usmAES192PrivProtocol, OID_LENGTH(usmAES192PrivProtocol)}; return true;
    case 5: p = {NetSnmp().usmAES256PrivProtocol, OID_LENGTH(usmAES256PrivProtocol)}; return true;
#endif
#endif
    default: return false;
  }
}

std::string keyOf(const VxTargetSpec &t, const QString &ip) {
  QString k = QStringLiteral("%1|%2|%3|%4|%5").arg(ip).arg(t.Device.Port).arg(t.Security.Version).arg(t.Timeout).arg(t.Retries);
  // Names and pass phrases by their octets: texts that differ only in octets that are no UTF-8
  // are different users.
  const auto octets = [](const QString &text) { return QString::fromLatin1(OctetsOfText(text).toHex()); };
  if (t.Security.Version == 3)
    k += QStringLiteral("|%1|%2|%3|%4|%5|%6|%7")
             .arg(octets(t.Security.SecurityName))
             .arg(t.Security.SecurityLevel)
             .arg(t.Security.SecurityModel)
             .arg(t.Security.AuthProtocol)
             .arg(octets(t.Security.AuthPassword))
             .arg(t.Security.PrivProtocol)
             .arg(octets(t.Security.PrivPassword));
  return k.toStdString();
}

// Opens the session for a target, or returns the status that stops the exchange.
int openEntry(const VxTargetSpec &t, const QString &ip, Entry &e) {
  const VxSNMPSecurity &sec = t.Security;
  netsnmp_session s;
  NetSnmp().snmp_sess_init(&s);
  const QByteArray peer = QStringLiteral("udp:%1:%2").arg(ip).arg(t.Device.Port).toLatin1();
  s.peername = const_cast<char *>(peer.constData());
  // Negative values from a page would mean "library default" to net-snmp: treat them as 0.
  s.timeout = long(std::max<int32_t>(0, t.Timeout)) * 10000L;
  s.retries = std::max<int32_t>(0, t.Retries);
  QByteArray community = OctetsOfText(sec.ReadCommunity);
  QByteArray secName = OctetsOfText(sec.SecurityName);
  switch (sec.Version) {
    case 0: s.version = SNMP_VERSION_1; break;
    case 1: s.version = SNMP_VERSION_2c; break;
    case 3: s.version = SNMP_VERSION_3; break;
    default: return InvalidTarget;
  }
  if (sec.Version != 3) {
    s.community = reinterpret_cast<u_char *>(community.data());
    s.community_len = size_t(community.size());
  } else {
    if (sec.SecurityModel != SNMP_SEC_MODEL_USM) return MpUnsupportedSecModel;
    if (sec.SecurityLevel < 1 || sec.SecurityLevel > 3) return UsmUnsupportedSecLevel;
    s.flags |= SNMP_FLAGS_DONT_PROBE;  // discovery runs through the pump, never blocking the UI
    s.securityModel = SNMP_SEC_MODEL_USM;
    s.securityName = secName.data();
    s.securityNameLen = size_t(secName.size());
    s.securityLevel = sec.SecurityLevel;
    if (sec.SecurityLevel >= SNMP_SEC_LEVEL_AUTHNOPRIV) {
      ProtoOid a{};
      if (!authProto(sec.AuthProtocol, a)) return sec.AuthProtocol == 1 ? UsmUnsupportedSecLevel : UsmUnsupportedAuthProtocol;
      s.securityAuthProto = const_cast<oid *>(a.Oid);
      s.securityAuthProtoLen = a.Len;
      s.securityAuthKeyLen = USM_AUTH_KU_LEN;
      const QByteArray pass = OctetsOfText(sec.AuthPassword);
      if (NetSnmp().generate_Ku(a.Oid, u_int(a.Len), reinterpret_cast<const u_char *>(pass.constData()), size_t(pass.size()),
                      s.securityAuthKey, &s.securityAuthKeyLen) != SNMPERR_SUCCESS)
        return UsmAuthenticationError;
      if (sec.SecurityLevel == SNMP_SEC_LEVEL_AUTHPRIV) {
        ProtoOid p{};
        if (!privProto(sec.PrivProtocol, p)) return sec.PrivProtocol == 1 ? UsmUnsupportedSecLevel : UsmUnsupportedPrivProtocol;
        s.securityPrivProto = const_cast<oid *>(p.Oid);
        s.securityPrivProtoLen = p.Len;
        s.securityPrivKeyLen = USM_PRIV_KU_LEN;
        const QByteArray priv = OctetsOfText(sec.PrivPassword);
        if (NetSnmp().generate_Ku(a.Oid, u_int(a.Len), reinterpret_cast<const u_char *>(priv.constData()), size_t(priv.size()),
                        s.securityPrivKey, &s.securityPrivKeyLen) != SNMPERR_SUCCESS)
          return UsmEncryptionError;
      }
    }
  }
  void *sess = NetSnmp().snmp_sess_open(&s);
  if (!sess) {
    int liberr = 0, snmperr = 0;
    NetSnmp().snmp_error(&s, &liberr, &snmperr, nullptr);
    return TranslateNetSnmpError(snmperr);
  }
  e.Sess = sess;
  e.V3 = sec.Version == 3;
  // The open session is a copy: mark the copy too, or the library probes inside the first send.
  if (e.V3) NetSnmp().snmp_sess_session(sess)->flags |= SNMP_FLAGS_DONT_PROBE;
  e.EngineKnown = !e.V3;
  e.PinnedEngine = e.V3 && !t.Scope.ContextEngineID.isEmpty();
  e.Source = {ip, t.Device.Port};
  netsnmp_transport *tr = NetSnmp().snmp_sess_transport(sess);
  e.Fd = tr ? tr->sock : -1;
  if (e.Fd >= 0 && SessionPump) SessionPump->WatchSocket(e.Fd);
  return Success;
}

// ---- PDUs --------------------------------------------------------------------------------

QByteArray contextEngineOctets(const QString &text) {
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return QByteArray::fromHex(text.mid(2).toLatin1());
  return OctetsOfText(text);
}

void addBinding(netsnmp_pdu *pdu, const VxBinding &b, bool withValue) {
  std::vector<oid> name(b.Oid.begin(), b.Oid.end());
  if (!withValue || b.Value.Type == WT_NULL) {
    NetSnmp().snmp_add_null_var(pdu, name.data(), name.size());
    return;
  }
  const VxWireValue &v = b.Value;
  switch (v.Type) {
    case WT_INTEGER: case WT_COUNTER32: case WT_GAUGE32: case WT_TIMETICKS: case WT_UINTEGER: {
      long n = long(v.Int);
      NetSnmp().snmp_pdu_add_variable(pdu, name.data(), name.size(), v.Type, &n, sizeof n);
      break;
    }
    case WT_COUNTER64: {
      struct counter64 c {};
      c.high = u_long(v.U64 >> 32);
      c.low = u_long(v.U64 & 0xFFFFFFFFu);
      NetSnmp().snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_COUNTER64, &c, sizeof c);
      break;
    }
    case WT_OID: {
      std::vector<oid> o(v.Oid.begin(), v.Oid.end());
      NetSnmp().snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_OBJECT_ID, o.data(), o.size() * sizeof(oid));
      break;
    }
    default:
      NetSnmp().snmp_pdu_add_variable(pdu, name.data(), name.size(), v.Type, v.Octets.constData(), size_t(v.Octets.size()));
  }
}

netsnmp_pdu *buildPdu(const VxTargetSpec &t, VxPduType type, const std::vector<VxBinding> &bindings,
                      int32_t maxRepetitions) {
  const int command = type == VxPduType::Get       ? SNMP_MSG_GET
                      : type == VxPduType::GetNext ? SNMP_MSG_GETNEXT
                      : type == VxPduType::GetBulk ? SNMP_MSG_GETBULK
                                                   : SNMP_MSG_SET;
  netsnmp_pdu *pdu = NetSnmp().snmp_pdu_create(command);
  if (type == VxPduType::GetBulk) {
    pdu->non_repeaters = 0;
    pdu->max_repetitions = std::max<int32_t>(1, maxRepetitions);
  }
  const VxSNMPSecurity &sec = t.Security;
  if (sec.Version != 3) {
    // Gets go with the read community, sets with the write community.
    const QByteArray c = OctetsOfText(type == VxPduType::Set ? sec.WriteCommunity : sec.ReadCommunity);
    pdu->community = static_cast<u_char *>(NetSnmp().netsnmp_memdup(c.constData(), size_t(c.size()) + 1));
    pdu->community_len = size_t(c.size());
  } else {
    const QByteArray name = OctetsOfText(t.Scope.ContextName);
    if (!name.isEmpty()) {
      pdu->contextName = NetSnmp().netsnmp_strdup(name.constData());
      pdu->contextNameLen = size_t(name.size());
    }
    const QByteArray engine = contextEngineOctets(t.Scope.ContextEngineID);
    if (!engine.isEmpty()) {
      pdu->contextEngineID = static_cast<u_char *>(NetSnmp().netsnmp_memdup(engine.constData(), size_t(engine.size())));
      pdu->contextEngineIDLen = size_t(engine.size());
    }
  }
  for (const VxBinding &b : bindings) addBinding(pdu, b, type == VxPduType::Set);
  return pdu;
}

VxWireValue wireOf(const netsnmp_variable_list *v) {
  VxWireValue w;
  w.Type = v->type;
  switch (v->type) {
    case ASN_INTEGER: w.Int = v->val.integer ? int32_t(*v->val.integer) : 0; break;
    case ASN_COUNTER: case ASN_GAUGE: case ASN_TIMETICKS: case ASN_UINTEGER:
      w.Int = v->val.integer ? int64_t(uint32_t(*v->val.integer)) : 0;
      break;
    case ASN_COUNTER64:
      if (v->val.counter64) w.U64 = (uint64_t(v->val.counter64->high & 0xFFFFFFFFu) << 32) | (v->val.counter64->low & 0xFFFFFFFFu);
      break;
    case ASN_OBJECT_ID:
      if (v->val.objid)
        for (size_t k = 0; k < v->val_len / sizeof(oid); ++k) w.Oid.push_back(uint32_t(v->val.objid[k]));
      break;
    case ASN_OCTET_STR: case ASN_IPADDRESS: case ASN_OPAQUE: case ASN_NSAP:
      if (v->val.string) w.Octets = QByteArray(reinterpret_cast<const char *>(v->val.string), int(v->val_len));
      break;
    default:
      break;  // NULL and the exception values carry nothing
  }
  return w;
}

void fillAnswer(VxRawResult &r, const netsnmp_pdu *pdu) {
  r.HasAnswer = true;
  r.Status = pdu->errstat == SNMP_ERR_NOERROR ? Success : TranslateErrorStatus(pdu->errstat);
  r.ErrorIndex = int32_t(pdu->errindex);
  for (const netsnmp_variable_list *v = pdu->variables; v; v = v->next_variable) {
    VxBinding b;
    for (size_t k = 0; k < v->name_length; ++k) b.Oid.push_back(uint32_t(v->name[k]));
    b.Value = wireOf(v);
    r.Bindings.push_back(std::move(b));
  }
}

// ---- SNMPv3 discovery ---------------------------------------------------------------------

void ensureProbeUser() {
  if (NetSnmp().usm_get_user(nullptr, 0, const_cast<char *>(""))) return;
  usmUser *u = NetSnmp().usm_create_user();
  if (!u) return;
  u->name = NetSnmp().netsnmp_strdup("");
  u->secName = NetSnmp().netsnmp_strdup("");
  u->authProtocol = NetSnmp().snmp_duplicate_objid(NetSnmp().usmNoAuthProtocol, OID_LENGTH(usmNoAuthProtocol));
  u->authProtocolLen = OID_LENGTH(usmNoAuthProtocol);
  u->privProtocol = NetSnmp().snmp_duplicate_objid(NetSnmp().usmNoPrivProtocol, OID_LENGTH(usmNoPrivProtocol));
  u->privProtocolLen = OID_LENGTH(usmNoPrivProtocol);
  NetSnmp().usm_add_user(u);
}

netsnmp_pdu *probePdu() {
  ensureProbeUser();
  netsnmp_pdu *pdu = NetSnmp().snmp_pdu_create(SNMP_MSG_GET);
  pdu->version = SNMP_VERSION_3;
  pdu->securityName = NetSnmp().netsnmp_strdup("");
  pdu->securityNameLen = 0;
  pdu->securityLevel = SNMP_SEC_LEVEL_NOAUTH;
  pdu->securityModel = SNMP_SEC_MODEL_USM;
  return pdu;
}

// Puts this session's user and keys into the USM user list, replacing another session's.
int installUser(Entry &e) {
  netsnmp_session *s = NetSnmp().snmp_sess_session(e.Sess);
  const std::string key = std::string(reinterpret_cast<const char *>(s->securityEngineID), s->securityEngineIDLen) +
                          '\0' + std::string(s->securityName ? s->securityName : "", s->securityNameLen);
  auto it = UsmOwner.find(key);
  if (it != UsmOwner.end() && it->second == &e) return Success;
  if (usmUser *old = NetSnmp().usm_get_user(s->securityEngineID, s->securityEngineIDLen, s->securityName)) {
    NetSnmp().usm_remove_user(old);
    NetSnmp().usm_free_user(old);
  }
  s->flags &= ~SNMP_FLAGS_USER_CREATED;  // else the library skips a session it has served once
  if (NetSnmp().create_user_from_session(s) != SNMPERR_SUCCESS) return UsmError;
  UsmOwner[key] = &e;
  return Success;
}

// Ends the exchanges already sent on the session with `status` now instead of at their time-out.
// The library keeps their requests, which end into nothing.
void failSent(Entry &e, int status) {
  std::vector<Exchange *> sent;
  for (Exchange *x : LiveExchanges)
    if (x->E == &e && x->Sent && !x->Probe && x->Cb) sent.push_back(x);
  std::sort(sent.begin(), sent.end(), [](const Exchange *a, const Exchange *b) { return a->Order < b->Order; });
  for (Exchange *x : sent) {
    VxRawCallback cb = std::move(x->Cb);
    x->Cb = {};
    VxRawResult r;
    r.Status = status;
    r.Source = e.Source;
    if (x->Blocking)
      cb(r);  // only records; its caller returns once the library does
    else
      VxSnmpTransport::Post(std::move(cb), r);
  }
}

// After the agent has told its engine identifier: localise the user's keys for it. An agent at the
// same address with another engine than before is another unit, or the unit reset: what was sent
// to the old engine ends with the report's status, and the session goes on with the new one,
// unless the scope names the engine (then every exchange reports it until the old one is back).
int finishDiscovery(Entry &e, const netsnmp_pdu *report) {
  netsnmp_session *s = NetSnmp().snmp_sess_session(e.Sess);
  if (report && report->securityEngineIDLen) {
    const bool known = s->securityEngineIDLen != 0;
    const bool same = known && s->securityEngineIDLen == report->securityEngineIDLen &&
                      std::memcmp(s->securityEngineID, report->securityEngineID, report->securityEngineIDLen) == 0;
    if (known && !same) {
      failSent(e, UsmUnknownEngineId);
      if (e.PinnedEngine) return UsmUnknownEngineId;
      // The library took the context engine from the first discovery too: it follows.
      if (s->contextEngineIDLen == s->securityEngineIDLen &&
          std::memcmp(s->contextEngineID, s->securityEngineID, s->securityEngineIDLen) == 0) {
        NetSnmp().netsnmp_free(s->contextEngineID);
        s->contextEngineID =
            static_cast<u_char *>(NetSnmp().netsnmp_memdup(report->securityEngineID, report->securityEngineIDLen));
        s->contextEngineIDLen = report->securityEngineIDLen;
      }
      NetSnmp().netsnmp_free(s->securityEngineID);
      s->securityEngineID = nullptr;
      s->securityEngineIDLen = 0;
    }
    if (s->securityEngineIDLen == 0) {
      s->securityEngineID =
          static_cast<u_char *>(NetSnmp().netsnmp_memdup(report->securityEngineID, report->securityEngineIDLen));
      s->securityEngineIDLen = report->securityEngineIDLen;
    }
  }
  if (s->securityEngineIDLen == 0) return UsmUnknownEngineId;
  e.EngineKnown = true;
  return installUser(e);
}

int asyncCallback(int op, netsnmp_session *, int, netsnmp_pdu *pdu, void *magic);
void rediscover(Entry &e);

int sendNow(Entry &e, netsnmp_pdu *pdu, Exchange *x) {
  if (e.V3 && e.EngineKnown) {
    const int st = installUser(e);
    if (st != Success) {
      NetSnmp().snmp_free_pdu(pdu);
      return st;
    }
  }
  x->Sending = true;
  const int reqid = NetSnmp().snmp_sess_async_send(e.Sess, pdu, asyncCallback, x);
  x->Sending = false;
  x->Sent = reqid != 0;
  if (reqid == 0) {
    int liberr = 0, snmperr = 0;
    char *msg = nullptr;
    NetSnmp().snmp_sess_error(e.Sess, &liberr, &snmperr, &msg);
    NetSnmp().netsnmp_free(msg);
    NetSnmp().snmp_free_pdu(pdu);  // a refused send leaves the PDU with us, also after a send-failed callback
    if (x->SyncFailure) return x->SyncFailure;
    return snmperr == SNMPERR_SUCCESS ? TransportFailed : TranslateNetSnmpError(snmperr);
  }
  if (x->SyncFailure) return x->SyncFailure;  // request queued but already failed: nothing will follow
  return Success;
}

void complete(Exchange *x, const VxRawResult &r) {
  LiveExchanges.erase(x);
  std::unique_ptr<Exchange> own(x);
  if (Closing || !x->Cb) return;
  if (InsideLibrary > 0 && !x->Blocking) {
    VxSnmpTransport::Post(std::move(x->Cb), r);
    return;
  }
  try {
    x->Cb(r);
  } catch (...) {
    // The request engine turns its own errors into results; nothing may unwind into net-snmp.
  }
}

void probeDone(Entry &e, const VxRawResult &probeResult, const netsnmp_pdu *report) {
  e.Probing = false;
  int status = probeResult.Status;
  if (status == Success || report) status = finishDiscovery(e, report);
  auto waiting = std::move(e.Waiting);
  e.Waiting.clear();
  for (auto &[pdu, x] : waiting) {
    int st = status;
    if (st == Success) {
      st = sendNow(e, pdu, x);
      if (st == Success) continue;
    } else {
      NetSnmp().snmp_free_pdu(pdu);
    }
    VxRawResult r;
    r.Status = st;
    r.Source = e.Source;
    complete(x, r);
  }
}

int asyncCallback(int op, netsnmp_session *session, int, netsnmp_pdu *pdu, void *magic) {
  auto *x = static_cast<Exchange *>(magic);
  if (!LiveExchanges.count(x)) return 1;
  VxRawResult r;
  r.Source = x->E->Source;
  const netsnmp_pdu *report = nullptr;
  bool otherEngine = false;
  switch (op) {
    case NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE:
      if (pdu->command == SNMP_MSG_REPORT) {
        const int type = NetSnmp().snmpv3_get_report_type(pdu);
        r.Status = TranslateNetSnmpError(type);
        report = pdu;
        // Our keys for the agent's new engine were still known to the library (from another
        // session): the report could be read, and it says the same.
        otherEngine = type == SNMPERR_UNKNOWN_ENG_ID;
      } else {
        fillAnswer(r, pdu);
      }
      break;
    case NETSNMP_CALLBACK_OP_TIMED_OUT: r.Status = Timeout; break;
    case NETSNMP_CALLBACK_OP_SEND_FAILED: r.Status = TransportFailed; break;
    case NETSNMP_CALLBACK_OP_DISCONNECT: r.Status = TransportFailed; break;
    default:
      return 1;  // resend notices and security errors: the exchange goes on
  }
  (void)session;
  if (x->Sending) {
    x->SyncFailure = r.Status == Success ? TransportFailed : r.Status;
    return 1;
  }
  if (x->Probe) {
    Entry &e = *x->E;
    LiveExchanges.erase(x);
    delete x;
    if (!Closing) probeDone(e, r, report);
    return 1;
  }
  Entry &e = *x->E;
  complete(x, r);
  if (otherEngine) rediscover(e);
  return 1;
}

// ---- entries -----------------------------------------------------------------------------

bool sameTarget(const VxTargetSpec &a, const VxTargetSpec &b) {
  const VxSNMPSecurity &x = a.Security, &y = b.Security;
  return a.Device.Address == b.Device.Address && a.Device.Port == b.Device.Port && a.Timeout == b.Timeout &&
         a.Retries == b.Retries && x.Version == y.Version && x.SecurityName == y.SecurityName &&
         x.SecurityLevel == y.SecurityLevel && x.SecurityModel == y.SecurityModel && x.AuthProtocol == y.AuthProtocol &&
         x.AuthPassword == y.AuthPassword && x.PrivProtocol == y.PrivProtocol && x.PrivPassword == y.PrivPassword;
}

// The target of the previous exchange: a walk asks for the same one row after row.
VxTargetSpec LastSpec;
Entry *LastEntry = nullptr;

Entry &entryFor(const VxTargetSpec &t, int &status) {
  static Entry failed;
  // Names are resolved again for every exchange, as an address may move; addresses need not be.
  if (LastEntry && sameTarget(t, LastSpec) && !t.Device.Address.isEmpty() && t.Device.Address[0].isDigit()) {
    status = Success;
    return *LastEntry;
  }
  QString ip;
  if (!resolveIPv4(t.Device.Address, ip)) RaiseLibraryError(-509);
  const std::string key = keyOf(t, ip);
  for (Entry &e : Entries)
    if (e.Key == key) {
      status = Success;
      LastSpec = t;
      LastEntry = &e;
      return e;
    }
  Entry e;
  e.Key = key;
  status = openEntry(t, ip, e);
  if (status != Success) return failed;
  Entries.push_back(std::move(e));
  LastSpec = t;
  LastEntry = &Entries.back();
  return Entries.back();
}

unsigned droppedUnknown();
void heardUnknown(Entry &e);

// Runs this session's reads and time-outs until `done` is set. With an observer the socket is
// watched in short slices and the observer runs between them; the library still decides from its
// own clock when a request is retried or has timed out.
void waitOn(Entry &e, const bool &done) {
  const bool serve = HaveBlockingWaitObserver();
  const timeval slice{0, kBlockingWaitSliceMs * 1000};
  while (!done) {
    int numfds = 0, block = 1;
    timeval tv{};
    netsnmp_large_fd_set fds;
    NetSnmp().netsnmp_large_fd_set_init(&fds, FD_SETSIZE);
    NetSnmp().snmp_sess_select_info2(e.Sess, &numfds, &fds, &tv, &block);
    if (block) tv = {0, 100000};  // nothing scheduled: look again soon rather than hang
    if (serve && timercmp(&tv, &slice, >)) tv = slice;
    const int n = NetSnmp().netsnmp_large_fd_set_select(numfds, &fds, nullptr, nullptr, &tv);
    const int err = errno;
    {
      InLibrary inside;
      const unsigned dropped = droppedUnknown();
      if (n > 0) NetSnmp().snmp_sess_read2(e.Sess, &fds);
      else if (n == 0) NetSnmp().snmp_sess_timeout(e.Sess);
      if (droppedUnknown() != dropped) heardUnknown(e);
    }
    NetSnmp().netsnmp_large_fd_set_cleanup(&fds);
    if (n < 0 && err != EINTR) return;
    if (serve && !done) ServeBlockingWait();
  }
}

// Sends the probe that asks the agent for its engine; the exchanges waiting for it go out once it is
// answered. Otherwise the status of the failed send.
int startProbe(Entry &e) {
  auto *probe = new ::Exchange{{}, &e, true};
  LiveExchanges.insert(probe);
  e.Probing = true;
  probe->Sending = true;
  netsnmp_pdu *probeRequest = probePdu();
  const int reqid = NetSnmp().snmp_sess_async_send(e.Sess, probeRequest, asyncCallback, probe);
  probe->Sending = false;
  if (reqid == 0) NetSnmp().snmp_free_pdu(probeRequest);
  if (reqid != 0 && !probe->SyncFailure) return Success;
  int liberr = 0, snmperr = 0;
  char *msg = nullptr;
  NetSnmp().snmp_sess_error(e.Sess, &liberr, &snmperr, &msg);
  NetSnmp().netsnmp_free(msg);
  const int st = probe->SyncFailure ? probe->SyncFailure : TranslateNetSnmpError(snmperr);
  LiveExchanges.erase(probe);
  delete probe;
  e.Probing = false;
  return st == Success ? TransportFailed : st;
}

// Messages the library dropped because their engine or user is unknown to it. An agent back with
// another engine (a unit reset or swapped at the address) reports our requests under an engine and
// user the library has no keys for: without a look at this count requests would time out for good.
unsigned droppedUnknown() {
  return NetSnmp().snmp_get_statistic(STAT_USMSTATSUNKNOWNENGINEIDS) +
         NetSnmp().snmp_get_statistic(STAT_USMSTATSUNKNOWNUSERNAMES);
}

// The agent of a session whose engine is known reported an unknown engine: it is asked for its
// engine again at once, and what is sent meanwhile waits for the answer.
void rediscover(Entry &e) {
  if (!e.V3 || !e.EngineKnown || e.Probing || Closing) return;
  e.EngineKnown = false;
  if (startProbe(e) != Success) e.EngineKnown = true;
}

// The agent sent a message the library dropped (droppedUnknown) while exchanges were outstanding.
void heardUnknown(Entry &e) {
  const bool outstanding = std::any_of(LiveExchanges.begin(), LiveExchanges.end(), [&e](const ::Exchange *x) {
    return x->E == &e && x->Sent && !x->Probe && x->Cb;
  });
  if (outstanding) rediscover(e);
}

// Hands a PDU to the session: at once, or after the agent's engine has been discovered (SNMPv3),
// which runs as an exchange of its own. On failure the exchange `x` is gone and the status says why.
int handOver(Entry &e, netsnmp_pdu *pdu, ::Exchange *x) {
  if (e.V3 && !e.EngineKnown) {
    e.Waiting.emplace_back(pdu, x);
    if (e.Probing) return Success;
    const int st = startProbe(e);
    if (st == Success) return Success;
    auto waiting = std::move(e.Waiting);
    e.Waiting.clear();
    for (auto &[p, w] : waiting) {
      NetSnmp().snmp_free_pdu(p);
      LiveExchanges.erase(w);
      delete w;
    }
    return st;
  }
  const int st = sendNow(e, pdu, x);
  if (st != Success) {
    LiveExchanges.erase(x);
    delete x;
  }
  return st;
}

}  // namespace

namespace VxSnmpTransport {

VxRawResult Exchange(const VxTargetSpec &target, VxPduType type, const std::vector<VxBinding> &bindings,
                     int32_t maxRepetitions) {
  VxRawResult r;
  int status = Success;
  Entry &e = entryFor(target, status);
  if (status != Success) {
    r.Status = status;
    return r;
  }
  r.Source = e.Source;
  // The exchange runs through the same path as an asynchronous one (the SNMPv3 engine discovery
  // included), waiting here on this session only: the answer is taken straight from the library's
  // PDU, without the copy a synchronous call makes.
  struct Wait {
    bool Done = false;
    VxRawResult Result;
  } wait;
  auto *x = new ::Exchange{[&wait](const VxRawResult &res) {
                             wait.Result = res;
                             wait.Done = true;
                           },
                           &e, false};
  x->Blocking = true;
  LiveExchanges.insert(x);
  const int st = handOver(e, buildPdu(target, type, bindings, maxRepetitions), x);
  if (st != Success) {
    r.Status = st;
    return r;
  }
  waitOn(e, wait.Done);
  if (!wait.Done) {
    // The wait broke off: the exchange may still complete later, into nothing.
    if (LiveExchanges.count(x)) x->Cb = {};
    r.Status = TransportFailed;
    return r;
  }
  wait.Result.Source = e.Source;
  return wait.Result;
}

int Send(const VxTargetSpec &target, VxPduType type, const std::vector<VxBinding> &bindings, VxRawCallback cb,
         int32_t maxRepetitions) {
  int status = Success;
  Entry &e = entryFor(target, status);
  if (status != Success) return status;
  auto *x = new ::Exchange{std::move(cb), &e, false};
  LiveExchanges.insert(x);
  return handOver(e, buildPdu(target, type, bindings, maxRepetitions), x);
}

bool Resolves(const QString &address) {
  QString ip;
  return resolveIPv4(address, ip);
}

void Post(VxRawCallback cb, VxRawResult result) {
  Posted.emplace_back(std::move(cb), std::move(result));
  if (SessionPump) QMetaObject::invokeMethod(SessionPump.get(), &SnmpEventProcessor::ProcessNow, Qt::QueuedConnection);
}

void ProcessPendingEvents() {
  // Snapshot: completions may open further sessions.
  std::vector<Entry *> list;
  int maxFd = -1;
  for (Entry &e : Entries) {
    list.push_back(&e);
    maxFd = std::max(maxFd, e.Fd);
  }
  if (!list.empty()) {
    InLibrary inside;  // what the reads complete is posted, and runs below
    std::vector<pollfd> fds;
    for (Entry *e : list)
      if (e->Fd >= 0) fds.push_back({e->Fd, POLLIN, 0});
    if (!fds.empty() && ::poll(fds.data(), nfds_t(fds.size()), 0) > 0) {
      netsnmp_large_fd_set set;
      NetSnmp().netsnmp_large_fd_set_init(&set, maxFd + 1);
      for (const pollfd &p : fds)
        if (p.revents & (POLLIN | POLLERR)) NetSnmp().netsnmp_large_fd_setfd(p.fd, &set);
      for (Entry *e : list)
        if (e->Fd >= 0 && NetSnmp().netsnmp_large_fd_is_set(e->Fd, &set)) {
          const unsigned dropped = droppedUnknown();
          NetSnmp().snmp_sess_read2(e->Sess, &set);
          if (droppedUnknown() != dropped) heardUnknown(*e);
        }
      NetSnmp().netsnmp_large_fd_set_cleanup(&set);
    }
    for (Entry *e : list) NetSnmp().snmp_sess_timeout(e->Sess);
  }
  // Completions, in the order they came. Those they post in turn wait for the next run.
  std::vector<std::pair<VxRawCallback, VxRawResult>> ready;
  ready.swap(Posted);
  for (auto &[cb, r] : ready) {
    try {
      cb(r);
    } catch (...) {
      // As for answers from the network: nothing unwinds into the pump.
    }
  }
}

int OpenSessionCount() { return int(Entries.size()); }

void CloseAll() {
  Closing = true;
  for (Entry &e : Entries) {
    for (auto &[pdu, x] : e.Waiting) NetSnmp().snmp_free_pdu(pdu);
    e.Waiting.clear();
    NetSnmp().snmp_sess_close(e.Sess);
  }
  Entries.clear();
  Posted.clear();
  UsmOwner.clear();
  LastEntry = nullptr;
  for (::Exchange *x : LiveExchanges) delete x;
  LiveExchanges.clear();
  Closing = false;
}

}  // namespace VxSnmpTransport
