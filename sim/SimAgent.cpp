/*
 * Simulates a device's SNMP agent on net-snmp: requests under the enterprise arc are answered from
 * the SimDevice's store, and options inject faults such as silence, dropped or delayed requests,
 * forced error statuses, changed answer types and endless tables. Start configures the library
 * inside a private folder, registers Handle for the default and each named context, opens the UDP
 * listener, and routes its receive function through Recv and its session callback through Receive.
 * The caller then loops on RunOnce and polls Dirty. Every callback reaches the agent through
 * g_agent, which holds the most recently constructed instance.
 */
#include "SimAgent.h"
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/agent/net-snmp-agent-includes.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include "VxSNMPDefs.h"
#include "ZavMibRoots.h"

extern "C" netsnmp_session *main_session;  // the agent's listening session (libnetsnmpagent)
extern "C" void init_vacm_config_tokens(void);

namespace {

SimAgent *g_agent = nullptr;  // net-snmp's transport and session callbacks carry no context of ours
// The transport's own receive function, saved by Start so that Recv can call it.
int (*g_recv)(netsnmp_transport *, void *, int, void **, int *) = nullptr;

SimOid ToSim(const oid *name, size_t len) { return SimOid(name, name + len); }

std::string ValueForTrace(const netsnmp_variable_list *vb) {
  char b[64];
  switch (vb->type) {
  case ASN_INTEGER:
    return std::to_string(*vb->val.integer);
  case ASN_COUNTER:
  case ASN_GAUGE:
  case ASN_TIMETICKS:
    // Masked to 32 bits because these types are unsigned; a value stored as a negative long is
    // printed in its unsigned 32-bit form.
    return std::to_string(*vb->val.integer & 0xFFFFFFFFul);
  case ASN_IPADDRESS:
    if (vb->val_len == 4) {
      std::snprintf(b, sizeof b, "%u.%u.%u.%u", vb->val.string[0], vb->val.string[1], vb->val.string[2], vb->val.string[3]);
      return b;
    }
    break;
  case ASN_OCTET_STR: {
    bool printable = true;
    // Only printable ASCII is quoted; any other byte sends the value to the hex form below.
    for (size_t i = 0; i < vb->val_len; ++i) printable = printable && vb->val.string[i] >= 0x20 && vb->val.string[i] < 0x7F;
    if (printable) {
      std::string s = "\"";
      for (size_t i = 0; i < vb->val_len; ++i) {
        char c = char(vb->val.string[i]);
        if (c == '"' || c == '\\') s += '\\';
        s += c;
      }
      return s + "\"";
    }
    break;
  }
  case ASN_NULL:
    return "NULL";
  case ASN_OBJECT_ID: {
    std::string s;
    // val_len counts bytes, so it is divided by the size of one arc.
    for (size_t i = 0; i < vb->val_len / sizeof(oid); ++i) s += (i ? "." : "") + std::to_string(vb->val.objid[i]);
    return "OID:" + s;
  }
  default:
    break;
  }
  // Fallback for other types, for addresses that are not four bytes long and for unprintable text,
  // e.g. 0x00FF.
  std::string s = "0x";
  for (size_t i = 0; i < vb->val_len && vb->val.string; ++i) {
    std::snprintf(b, sizeof b, "%02X", vb->val.string[i]);
    s += b;
  }
  return s;
}

// `type` 0 answers with the catalogue's type. Another (--answer-type) carries the same value where
// it can: a number as Counter32, Gauge32 or UInteger32 (its 32 bits unsigned) or as its decimal
// text, an address or text as its octets; a number type for a text carries the text's length.
void SetVar(netsnmp_variable_list *vb, const SimCell &c, u_char type = 0) {
  const bool number = c.Column->Syntax == integer;
  if (type == ASN_OCTET_STR) {
    // Example: Number 42 answered as OCTET STRING becomes the text "42".
    const std::string octets = number ? std::to_string(c.Value.Number) : c.Value.Bytes;
    snmp_set_var_typed_value(vb, ASN_OCTET_STR, octets.data(), octets.size());
  } else if (type) {
    // Example: Number -1 answered as Counter32 gives 4294967295; the text "abc" answered as
    // Gauge32 gives 3.
    const long v = number ? c.Value.Number & 0xFFFFFFFFl : long(c.Value.Bytes.size());
    snmp_set_var_typed_value(vb, type, &v, sizeof v);
  } else if (number) {
    long v = c.Value.Number;
    snmp_set_var_typed_value(vb, ASN_INTEGER, &v, sizeof v);
  } else {
    snmp_set_var_typed_value(vb, c.Column->Syntax == ipaddress ? ASN_IPADDRESS : ASN_OCTET_STR, c.Value.Bytes.data(),
                             c.Value.Bytes.size());
  }
}

// Remembered now, parsed by init_snmp once every token is registered.
void Config(const std::string &line) {
  std::string copy = line;
  // netsnmp_config_remember takes a writable char buffer, so a copy is passed.
  netsnmp_config_remember(copy.data());
}

}  // namespace

SimAgent::SimAgent(const SimOptions &options, SimDevice &device) : Options_(options), Device_(device) {
  g_agent = this;
  // Silent from the start with no end; BeSilentFor can later replace this deadline.
  if (Options_.Silent) SilentUntil_ = std::chrono::steady_clock::time_point::max();
  for (const std::string &e : Options_.EndlessTables) Endless_.push_back(SimParseOid(e));
}

SimAgent::~SimAgent() {
  snmp_shutdown("zav-sim");
  if (Trace_) std::fclose(Trace_);
  if (!TempDir_.empty()) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing inside the destructor.
    std::filesystem::remove_all(TempDir_, ec);
  }
  g_agent = nullptr;
}

bool SimAgent::Start(std::string &error) {
  // Opened for appending, so successive runs add to the same trace.
  if (!Options_.TraceFile.empty() && !(Trace_ = std::fopen(Options_.TraceFile.c_str(), "a"))) {
    error = "cannot write the trace file " + Options_.TraceFile;
    return false;
  }
  // No system or user configuration, no MIB files, persistent state in a private folder that goes at exit.
  char tmpl[] = "/tmp/zav-sim.XXXXXX";
  if (!mkdtemp(tmpl)) {
    error = "cannot create a private folder";
    return false;
  }
  TempDir_ = tmpl;
  std::filesystem::create_directory(TempDir_ + "/cert_indexes");  // else the library announces creating it
  // Set before init_agent so the library loads no MIBs and looks for configuration and persistent
  // state only in the private folder.
  setenv("MIBS", "", 1);
  setenv("SNMPCONFPATH", TempDir_.c_str(), 1);
  setenv("SNMP_PERSISTENT_DIR", TempDir_.c_str(), 1);
  netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, TempDir_.c_str());
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
  // Role 0 makes this the master agent rather than a subagent.
  netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_ROLE, 0);
  netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_DONT_LOG_TCPWRAPPERS_CONNECTS, 1);
  snmp_disable_log();
  snmp_enable_stderrlog();
  init_agent("zav-sim");
  // Registers the access-control tokens (view, rocommunity, rwuser and the like) so that init_snmp
  // can parse the lines remembered below.
  init_vacm_config_tokens();
  if (!Options_.EngineId.empty()) Config("engineID " + Options_.EngineId);
  // Communities see the whole tree; users may use any security level and the contexts named.
  Config("view zavall included .1");
  Config("rocommunity " + Options_.ReadCommunity + " default -V zavall");
  Config("rwcommunity " + Options_.WriteCommunity + " default -V zavall");
  for (const SimUser &u : Options_.Users) {
    std::string line = "createUser " + u.Name;
    // Passphrases are quoted so that they may contain spaces.
    if (!u.AuthProto.empty()) line += " " + u.AuthProto + " \"" + u.AuthPass + "\"";
    if (!u.PrivProto.empty()) line += " " + u.PrivProto + " \"" + u.PrivPass + "\"";
    Config(line);
    Config("rwuser " + u.Name + " noauth -V zavall");
    // One further rwuser line per named context grants the same view within that context.
    for (const std::string &c : Options_.Contexts) Config("rwuser " + u.Name + " noauth -V zavall " + c);
  }
  init_snmp("zav-sim");

  // Both roots lie under the enterprise arc; one registration serves them, in every accepted context.
  const SimOid arc = SimParseOid(ZAV_ENTERPRISE_ARC);
  // The empty name stands for the default context.
  std::vector<std::string> contexts{""};
  contexts.insert(contexts.end(), Options_.Contexts.begin(), Options_.Contexts.end());
  for (const std::string &ctx : contexts) {
    std::vector<oid> o(arc.begin(), arc.end());
    netsnmp_handler_registration *reg = netsnmp_create_handler_registration(
        "zav-sim", reinterpret_cast<Netsnmp_Node_Handler *>(&SimAgent::Handle), o.data(), o.size(), HANDLER_CAN_RWRITE);
    if (!ctx.empty()) reg->contextName = strdup(ctx.c_str());
    if (netsnmp_register_handler(reg) != MIB_REGISTERED_OK) {
      error = "cannot register the device MIB";
      return false;
    }
  }

  const std::string spec = "udp:" + Options_.Listen;
  netsnmp_transport *t = netsnmp_transport_open_server("snmp", spec.c_str());
  if (!t) {
    error = "cannot listen on " + Options_.Listen;
    return false;
  }
  // The transport's pointer is swapped, so every datagram passes through Recv before the library
  // sees it.
  g_recv = t->f_recv;
  t->f_recv = &SimAgent::Recv;
  if (netsnmp_register_agent_nsap(t) <= 0 || !main_session) {
    error = "cannot start the agent on " + Options_.Listen;
    return false;
  }
  // Receive wraps handle_snmp_packet and calls it for every message it does not drop.
  main_session->callback = &SimAgent::Receive;
  return true;
}

int SimAgent::Recv(netsnmp_transport *t, void *buf, int size, void **opaque, int *olength) {
  int n = g_recv(t, buf, size, opaque, olength);
  if (n > 0 && g_agent && g_agent->SilentNow()) return -1;  // read and forgotten: a rebooting unit hears nothing
  return n;
}

int SimAgent::Receive(int op, netsnmp_session *s, int reqid, netsnmp_pdu *pdu, void *magic) {
  if (op == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu && g_agent) {
    g_agent->Trace(pdu);
    // Traced before the drop test, so the trace also lists requests that are then ignored;
    // returning 1 without handle_snmp_packet leaves the request unanswered.
    if (g_agent->Options_.DropRate > 0 &&
        std::uniform_real_distribution<double>(0, 1)(g_agent->Random_) < g_agent->Options_.DropRate)
      return 1;
    // The sleep blocks the whole agent loop, so every other pending request waits as well.
    if (g_agent->Options_.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_agent->Options_.DelayMs));
  }
  // A unit lost in the middle of a change: the sets after the first N, and everything after them, go unanswered.
  if (op == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu && pdu->command == SNMP_MSG_SET && g_agent &&
      g_agent->Options_.SilentAfterSets >= 0 && g_agent->SetsAnswered_++ >= g_agent->Options_.SilentAfterSets) {
    // SetsAnswered_ advances only when SilentAfterSets is set. Example with 2: the first two sets
    // see 0 and 1 and are answered, and the third sees 2, silences the agent for good and goes
    // unanswered. Sets dropped above are never counted.
    g_agent->SilentUntil_ = std::chrono::steady_clock::time_point::max();
    return 1;
  }
  return handle_snmp_packet(op, s, reqid, pdu, magic);
}

void SimAgent::Trace(const netsnmp_pdu *pdu) {
  if (!Trace_) return;
  // Responses, traps, reports and other PDU types are not traced.
  const char *type = pdu->command == SNMP_MSG_GET       ? "GET"
                     : pdu->command == SNMP_MSG_GETNEXT ? "GETNEXT"
                     : pdu->command == SNMP_MSG_GETBULK ? "GETBULK"
                     : pdu->command == SNMP_MSG_SET     ? "SET"
                                                        : nullptr;
  if (!type) return;
  // Any version other than 1 or 2c is written as v3.
  const char *version = pdu->version == SNMP_VERSION_1 ? "v1" : pdu->version == SNMP_VERSION_2c ? "v2c" : "v3";
  // Version 3 names the user and the others the community; both are length-counted fields, not
  // NUL-terminated strings.
  std::string who = pdu->version == SNMP_VERSION_3
                        ? std::string(pdu->securityName ? pdu->securityName : "", pdu->securityNameLen)
                        : std::string(reinterpret_cast<const char *>(pdu->community), pdu->community_len);
  std::string line = std::string(type) + " " + version + " " + who;
  for (const netsnmp_variable_list *vb = pdu->variables; vb; vb = vb->next_variable) {
    line += " " + SimOidText(ToSim(vb->name, vb->name_length));
    if (pdu->command == SNMP_MSG_SET) line += "=" + ValueForTrace(vb);
  }
  std::fprintf(Trace_, "%s\n", line.c_str());
  // Flushed after each line so the trace can be read while the agent runs.
  std::fflush(Trace_);
}

int SimAgent::ForcedError(const SimOid &o, bool set) const {
  // Matches the OID itself or anything below it: "1.3.6.1.4" covers "1.3.6.1.4.1" but not
  // "1.3.6.1.41". The first matching entry wins, and SetOnly entries apply only to sets.
  const std::string text = SimOidText(o);
  for (const auto &e : Options_.Errors)
    if ((set || !e.SetOnly) && (text == e.Oid || text.rfind(e.Oid + ".", 0) == 0)) return e.Status;
  return 0;
}

unsigned char SimAgent::AnswerType(const SimOid &o) const {
  // Same prefix rule as ForcedError; 0 keeps the catalogue's own type.
  const std::string text = SimOidText(o);
  for (const SimAnswerType &t : Options_.AnswerTypes)
    if (text == t.Oid || text.rfind(t.Oid + ".", 0) == 0) return t.Type;
  return 0;
}

bool SimAgent::EndlessNext(const SimOid &asked, SimOid &next, const SimCell *&cell) const {
  for (const SimOid &entry : Endless_) {
    // The asked OID must lie strictly below an entry; the arc right after the entry picks the
    // column.
    if (asked.size() <= entry.size() || !std::equal(entry.begin(), entry.end(), asked.begin())) continue;
    SimOid column(asked.begin(), asked.begin() + long(entry.size()) + 1);
    const auto *first = Device_.Store().Next(column);  // the column's first row gives every row's values
    // The column must hold an object in the store; otherwise the first matching entry answers
    // false, and later entries are not tried.
    if (!first || first->first.size() <= column.size() ||
        !std::equal(column.begin(), column.end(), first->first.begin()))
      return false;
    const uint32_t row = asked.size() > column.size() ? asked[column.size()] : 0;
    next = column;
    next.push_back(row + 1);
    cell = &first->second;
    return true;
  }
  return false;
}

int SimAgent::Handle(netsnmp_mib_handler *, netsnmp_handler_registration *, netsnmp_agent_request_info *reqinfo,
                     netsnmp_request_info *requests) {
  // The callback carries no pointer to us, so the global instance serves every request.
  SimAgent &self = *g_agent;
  SimStore &store = self.Device_.Store();
  switch (reqinfo->mode) {
  case MODE_GET:
    for (netsnmp_request_info *r = requests; r; r = r->next) {
      const SimOid o = ToSim(r->requestvb->name, r->requestvb->name_length);
      if (int st = self.ForcedError(o, false)) {
        netsnmp_set_request_error(reqinfo, r, st);
      } else if (const SimCell *c = store.Find(o)) {
        SetVar(r->requestvb, *c, self.AnswerType(o));
      } else {
        // noSuchInstance when the store knows a prefix of the OID, noSuchObject otherwise.
        netsnmp_set_request_error(reqinfo, r, store.KnownPrefix(o) ? SNMP_NOSUCHINSTANCE : SNMP_NOSUCHOBJECT);
      }
    }
    break;
  case MODE_GETNEXT:
    for (netsnmp_request_info *r = requests; r; r = r->next) {
      SimOid endless;
      const SimCell *row = nullptr;
      // Endless columns are checked before the store, so they take over whatever the store holds
      // there.
      if (self.EndlessNext(ToSim(r->requestvb->name, r->requestvb->name_length), endless, row)) {
        std::vector<oid> o(endless.begin(), endless.end());
        snmp_set_var_objid(r->requestvb, o.data(), o.size());
        SetVar(r->requestvb, *row, self.AnswerType(endless));
        continue;
      }
      const auto *next = store.Next(ToSim(r->requestvb->name, r->requestvb->name_length));
      if (!next) continue;  // past our objects: the agent answers from what follows, or endOfMibView
      if (int st = self.ForcedError(next->first, false)) {  // a walk into the object fails there
        netsnmp_set_request_error(reqinfo, r, st);
        continue;
      }
      std::vector<oid> o(next->first.begin(), next->first.end());
      snmp_set_var_objid(r->requestvb, o.data(), o.size());
      SetVar(r->requestvb, next->second, self.AnswerType(next->first));
    }
    break;
  case MODE_SET_RESERVE1:
    // Undo_ starts empty for each set; this phase only validates, and nothing is written yet.
    self.Undo_.clear();
    for (netsnmp_request_info *r = requests; r; r = r->next) {
      const netsnmp_variable_list *vb = r->requestvb;
      const SimOid o = ToSim(vb->name, vb->name_length);
      SimValue v;
      if (vb->type == ASN_INTEGER && vb->val.integer) v.Number = *vb->val.integer;
      else if (vb->val.string) v.Bytes.assign(reinterpret_cast<const char *>(vb->val.string), vb->val_len);
      // A forced error takes precedence over the store's own check.
      int st = self.ForcedError(o, true);
      if (!st) st = store.CheckSet(o, vb->type, v);
      if (st) netsnmp_set_request_error(reqinfo, r, st);
    }
    break;
  case MODE_SET_ACTION: {
    std::vector<netsnmp_request_info *> commands;
    for (netsnmp_request_info *r = requests; r; r = r->next) {
      const netsnmp_variable_list *vb = r->requestvb;
      const SimOid o = ToSim(vb->name, vb->name_length);
      const SimCell *c = store.Find(o);
      // OIDs the store holds no cell for are skipped without any change.
      if (!c) continue;
      // The old value is saved before Put so that the undo phase can restore it.
      self.Undo_.emplace_back(o, c->Value);
      SimValue v;
      if (vb->type == ASN_INTEGER) v.Number = *vb->val.integer;
      else v.Bytes.assign(reinterpret_cast<const char *>(vb->val.string), vb->val_len);
      store.Put(o, v);
      if (self.Device_.IsCommand(o)) commands.push_back(r);
    }
    // Commands act once every value of the PDU is in place; a failed one fails the whole set.
    for (netsnmp_request_info *r : commands) {
      int st = self.Device_.Command(ToSim(r->requestvb->name, r->requestvb->name_length));
      if (st) {
        netsnmp_set_request_error(reqinfo, r, st);
        // The first failure stops the remaining commands.
        break;
      }
    }
    break;
  }
  case MODE_SET_UNDO:
    // Restored newest first, so an OID set twice in one PDU ends at the value it had before the
    // set.
    for (auto it = self.Undo_.rbegin(); it != self.Undo_.rend(); ++it) store.Put(it->first, it->second);
    self.Undo_.clear();
    break;
  case MODE_SET_COMMIT:
    for (netsnmp_request_info *r = requests; r; r = r->next)
      self.Device_.Linked(ToSim(r->requestvb->name, r->requestvb->name_length));
    self.Undo_.clear();
    // Read and cleared by Dirty.
    self.Dirty_ = true;
    break;
  default:
    break;
  }
  // Errors travel per request through netsnmp_set_request_error; the handler itself always reports
  // success.
  return SNMP_ERR_NOERROR;
}

void SimAgent::RunOnce() {
  // Blocks until a request or a timer is due, then processes it.
  agent_check_and_process(1);
}

bool SimAgent::Dirty() {
  bool d = Dirty_;
  Dirty_ = false;
  return d;
}

// Replaces any earlier deadline, including the endless one set after too many sets.
void SimAgent::BeSilentFor(int seconds) { SilentUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds); }

bool SimAgent::SilentNow() const {
  // The Silent option holds whatever SilentUntil_ says, so BeSilentFor cannot end it.
  return Options_.Silent || std::chrono::steady_clock::now() < SilentUntil_;
}
