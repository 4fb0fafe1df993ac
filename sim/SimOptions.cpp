/*
 * Turns the simulator's command line into a SimOptions. ParseSimOptions walks argv once, and an
 * option that takes a value pulls the next argument through its value lambda, so such an option
 * given last fails with a message. Users come from --user specs or from a users file whose words
 * are rejoined with colons and sent through the same ParseSimUser checks. Error and answer-type
 * rules are kept as OID text without a leading dot, together with a number taken from the name
 * tables here. Each failure returns false at once, and options parsed before it stay stored in the
 * output.
 */
#include "SimOptions.h"
#include "SimStore.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// SNMP error-status names with their numbers 1 to 18, searched linearly and matched
// case-sensitively by SimErrorStatusByName.
const struct {
  const char *name;
  int status;
} kStatusNames[] = {
    {"tooBig", 1},
    {"noSuchName", 2},
    {"badValue", 3},
    {"readOnly", 4},
    {"genErr", 5},
    {"noAccess", 6},
    {"wrongType", 7},
    {"wrongLength", 8},
    {"wrongEncoding", 9},
    {"wrongValue", 10},
    {"noCreation", 11},
    {"inconsistentValue", 12},
    {"resourceUnavailable", 13},
    {"commitFailed", 14},
    {"undoFailed", 15},
    {"authorizationError", 16},
    {"notWritable", 17},
    {"inconsistentName", 18},
};

// Accepts only base-10 text that strtol consumes to the end and that falls within lo..hi. For
// example "12x" fails because end stops at 'x', and "-5" fails when lo is 0. On failure out is
// left unchanged.
bool ToInt(const std::string &s, int lo, int hi, int &out) {
  char *end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < lo || v > hi) return false;
  out = int(v);
  return true;
}

// Splitting through getline gives no empty last field for a trailing separator: "ops:" yields just
// "ops". A leading or doubled separator does give an empty field, and empty text gives no parts at
// all.
std::vector<std::string> Split(const std::string &s, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  std::string p;
  while (std::getline(in, p, sep)) parts.push_back(p);
  return parts;
}

// The protocol name must match one of the six listed names exactly, case included.
bool ValidAuth(const std::string &p) {
  for (const char *n : {"MD5", "SHA", "SHA-224", "SHA-256", "SHA-384", "SHA-512"})
    if (p == n) return true;
  return false;
}

}  // namespace

// Numeric text from 0 to 18 is tried first, so "0" returns 0 rather than -1. ParseSimOptions
// therefore rejects any result of 0 or below.
int SimErrorStatusByName(const std::string &name) {
  int v = 0;
  if (ToInt(name, 0, 18, v)) return v;
  for (const auto &s : kStatusNames)
    if (name == s.name) return s.status;
  return -1;
}

int SimAnswerTypeByName(const std::string &name) {
  // ASN.1 tags of the SNMP types.
  const struct {
    const char *name;
    int tag;
  } types[] = {{"counter32", 0x41}, {"gauge32", 0x42}, {"unsigned32", 0x47}, {"octets", 0x04}};
  // An exact name match returns that type's tag, and any other name returns -1.
  for (const auto &t : types)
    if (name == t.name) return t.tag;
  return -1;
}

// Only 1, 3 or 5 colon-separated fields are valid: a name alone, a name with authentication, or a
// name with authentication and privacy. Counts of 2 or 4 would leave a protocol without its pass
// phrase. For example "ops:SHA:secret12" gives 3 fields.
bool ParseSimUser(const std::string &spec, SimUser &u, std::string &error) {
  auto f = Split(spec, ':');
  if (f.empty() || f[0].empty() || f.size() > 5 || f.size() == 2 || f.size() == 4) {
    error = "user must be NAME[:AUTH:AUTHPASS[:PRIV:PRIVPASS]]: " + spec;
    return false;
  }
  // The whole user is reset first, so protocol or pass values from an earlier use of u do not
  // carry over.
  u = SimUser{f[0], "", "", "", ""};
  if (f.size() >= 3) {
    u.AuthProto = f[1];
    u.AuthPass = f[2];
    // The pass phrase length is counted in bytes and must be at least 8.
    if (!ValidAuth(u.AuthProto) || u.AuthPass.size() < 8) {
      error =
          "user " + u.Name + ": authentication must be MD5, SHA or SHA-224..SHA-512 with a pass phrase of 8 or more";
      return false;
    }
  }
  if (f.size() == 5) {
    u.PrivProto = f[3];
    u.PrivPass = f[4];
    // The privacy protocol is compared case-sensitively, so "aes" is rejected.
    if ((u.PrivProto != "DES" && u.PrivProto != "AES") || u.PrivPass.size() < 8) {
      error = "user " + u.Name + ": privacy must be DES or AES with a pass phrase of 8 or more";
      return false;
    }
  }
  return true;
}

// Each line after the keyword is rejoined with colons, so "user ops SHA secret12" becomes
// "ops:SHA:secret12" before ParseSimUser runs. Users are appended to out.Users as they are read.
// When a later line fails, the users taken from earlier lines stay in the list.
bool ReadSimUsersFile(const std::string &path, SimOptions &out, std::string &error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read users file " + path;
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    std::istringstream words(line);
    std::string kw;
    // The extraction fails on a blank or whitespace-only line, so both kinds are skipped together
    // with comment lines.
    if (!(words >> kw) || kw[0] == '#') continue;
    std::vector<std::string> f;
    for (std::string w; words >> w;) f.push_back(w);
    if (kw != "user" || f.empty()) {
      error = path + ":" + std::to_string(n) + ": expected \"user NAME [AUTH PASS [PRIV PASS]]\"";
      return false;
    }
    std::string spec = f[0];
    for (size_t i = 1; i < f.size(); ++i) spec += ":" + f[i];
    SimUser u;
    if (!ParseSimUser(spec, u, error)) return false;
    out.Users.push_back(u);
  }
  return true;
}

bool ParseSimOptions(int argc, char **argv, SimOptions &o, std::string &error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The lambda advances i past the argument it consumes, so the outer loop resumes after that
    // value.
    auto value = [&](std::string &v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    // --help only sets a flag, and parsing continues, so a later bad option still produces an
    // error.
    if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--silent") {
      o.Silent = true;
    } else if (a == "--old-firmware") {
      o.OldFirmware = true;
    } else if (a == "--listen") {
      if (!value(o.Listen)) return false;
      // Only the presence of a colon is checked here. The address and port are not parsed at this
      // point.
      if (o.Listen.find(':') == std::string::npos) {
        error = "--listen takes ADDRESS:PORT";
        return false;
      }
    } else if (a == "--read-community") {
      if (!value(o.ReadCommunity)) return false;
    } else if (a == "--write-community") {
      if (!value(o.WriteCommunity)) return false;
    } else if (a == "--user") {
      SimUser u;
      if (!value(v) || !ParseSimUser(v, u, error)) return false;
      o.Users.push_back(u);
    } else if (a == "--users-file") {
      if (!value(v) || !ReadSimUsersFile(v, o, error)) return false;
    } else if (a == "--context") {
      if (!value(v)) return false;
      o.Contexts.push_back(v);
    } else if (a == "--reboot-seconds" || a == "--tftp-port" || a == "--ftp-port" || a == "--delay-ms" ||
               a == "--clients") {
      // One handler serves five options. The lower bound is 0 for reboot seconds, delay and
      // clients, and 1 for the two ports. The upper bound is 600000 for the delay, 3600 for reboot
      // seconds, 4096 for clients and 65535 for either port.
      int n = 0;
      int hi = a == "--delay-ms" ? 600000 : a == "--reboot-seconds" ? 3600 : a == "--clients" ? 4096 : 65535;
      if (!value(v) || !ToInt(v, a == "--reboot-seconds" || a == "--delay-ms" || a == "--clients" ? 0 : 1, hi, n)) {
        // When the argument is missing, value() has already written its own message. An empty
        // error therefore means ToInt rejected the number.
        if (error.empty()) error = a + ": bad number " + v;
        return false;
      }
      (a == "--reboot-seconds" ? o.RebootSeconds
       : a == "--tftp-port"    ? o.TftpPort
       : a == "--ftp-port"     ? o.FtpPort
       : a == "--clients"      ? o.Clients
                               : o.DelayMs) = n;
    } else if (a == "--silent-after-sets") {
      // 0 is accepted here and means the first set already goes unanswered. The default of -1 is
      // only ever set in SimOptions.
      if (!value(v) || !ToInt(v, 0, 1000000, o.SilentAfterSets)) {
        if (error.empty()) error = a + ": bad number " + v;
        return false;
      }
    } else if (a == "--counters-from") {
      if (!value(v) || !ToInt(v, 0, 2147483647, o.CountersFrom)) {
        if (error.empty()) error = a + ": bad number " + v;
        return false;
      }
    } else if (a == "--drop-rate") {
      if (!value(v)) return false;
      char *end = nullptr;
      // strtod accepts forms such as "0.25" or "1e-1". The check after it requires the whole text
      // to be consumed and the result to lie from 0 to 1.
      o.DropRate = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || o.DropRate < 0 || o.DropRate > 1) {
        error = "--drop-rate takes a probability from 0 to 1";
        return false;
      }
    } else if (a == "--allow-peer") {
      if (!value(v)) return false;
      o.AllowedPeers.push_back(v);
    } else if (a == "--error" || a == "--error-set") {
      if (!value(v)) return false;
      auto eq = v.find('=');
      int st = eq == std::string::npos ? -1 : SimErrorStatusByName(v.substr(eq + 1));
      if (st <= 0) {
        error = a + " takes OID=STATUS (a status name such as genErr or its number 1..18): " + v;
        return false;
      }
      std::string oid = v.substr(0, eq);
      if (!oid.empty() && oid[0] == '.') oid.erase(0, 1);
      // The third field marks the rule as applying to sets only when the option was --error-set.
      o.Errors.push_back({oid, st, a == "--error-set"});
    } else if (a == "--endless-table") {
      if (!value(v)) return false;
      if (!v.empty() && v[0] == '.') v.erase(0, 1);
      // SimParseOid returns an empty OID for empty text or any non-numeric arc, so "1.3.x" is
      // rejected.
      if (SimParseOid(v).empty()) {
        error = a + " takes the numeric identifier of a table entry: " + v;
        return false;
      }
      o.EndlessTables.push_back(v);
    } else if (a == "--answer-type") {
      if (!value(v)) return false;
      const auto eq = v.find('=');
      const int type = eq == std::string::npos ? -1 : SimAnswerTypeByName(v.substr(eq + 1));
      // Without an '=' the OID text stays empty, so the SimParseOid check below also fails.
      std::string oid = eq == std::string::npos ? std::string() : v.substr(0, eq);
      if (!oid.empty() && oid[0] == '.') oid.erase(0, 1);
      if (type < 0 || SimParseOid(oid).empty()) {
        error = a + " takes OID=TYPE (counter32, gauge32, unsigned32 or octets): " + v;
        return false;
      }
      // The tags from SimAnswerTypeByName are all below 0x48, so the narrowing cast keeps them
      // intact.
      o.AnswerTypes.push_back({oid, static_cast<unsigned char>(type)});
    } else if (a == "--engine-id") {
      if (!value(o.EngineId)) return false;
      // The length is counted in bytes and must be from 1 to 27.
      if (o.EngineId.empty() || o.EngineId.size() > 27) {
        error = a + " takes a text of 1 to 27 characters";
        return false;
      }
    } else if (a == "--trace") {
      if (!value(o.TraceFile)) return false;
    } else if (a == "--state") {
      if (!value(o.StateFile)) return false;
    } else {
      // Any argument that matches no option, including a stray value, ends parsing.
      error = "unknown option " + a + " (see --help)";
      return false;
    }
  }
  return true;
}

std::string SimHelpText() {
  return R"(zav-sim: a simulated ZAV-5120AP access point (SNMP agent with the device's private MIB)

Usage: zav-sim [options]

  --listen ADDRESS:PORT     UDP address to answer on (default 127.0.0.1:1161)
  --read-community NAME     SNMPv1/v2c read community (default salven)
  --write-community NAME    SNMPv1/v2c write community (default tormund); it may also read
  --user NAME[:AUTH:PASS[:PRIV:PASS]]
                            SNMPv3 USM user with read and write access; AUTH is MD5, SHA,
                            SHA-224, SHA-256, SHA-384 or SHA-512, PRIV is DES or AES (repeatable)
  --users-file FILE         SNMPv3 users, one "user NAME [AUTH PASS [PRIV PASS]]" per line
  --context NAME            an SNMPv3 context name to accept besides the empty one (repeatable)
  --reboot-seconds N        how long a restart or reset keeps the agent silent (default 20)
  --tftp-port N             port of the TFTP servers the device contacts (default 69)
  --ftp-port N              port of the FTP servers the device contacts (default 21)
  --allow-peer ADDRESS      also allow transfers to this address; only 127.0.0.0/8 is allowed
                            otherwise, and no name but localhost (repeatable)
  --state FILE              keep the device's settings in FILE across runs (default: factory
                            state at every start)
  --trace FILE              write one line per received request PDU to FILE
  --silent                  answer nothing at all
  --delay-ms N              wait N ms before answering each request
  --drop-rate P             drop each request with probability P (0..1) without an answer
  --silent-after-sets N     answer the first N set requests (0 or more), then nothing at all:
                            a unit lost in the middle of a change
  --error OID=STATUS        answer every get, get-next or set of OID with STATUS (a name such as genErr,
                            noSuchName, notWritable, or its number) (repeatable)
  --error-set OID=STATUS    the same for sets only; gets of OID answer as ever (repeatable)
  --endless-table OID       the table whose entry is OID never ends: a get-next in one of its
                            columns answers the next row, for ever, with the values of its first
                            row (repeatable)
  --answer-type OID=TYPE    answer gets and walks of OID (and the instances under it) with another
                            SNMP type than the device's, the same value: counter32, gauge32 or
                            unsigned32 (numbers), octets (addresses as their four octets, numbers
                            as their decimal text) (repeatable)
  --engine-id TEXT          the SNMPv3 engine identifier, made from TEXT (1 to 27 characters);
                            otherwise a new one at every start, as a unit reset or swapped
  --old-firmware            leave out the optional object groups, as firmware before they existed
  --clients N               associated clients in the client table, 0 to 4096 (default 3)
  --counters-from N         start the statistics counters at N (0..2147483647), to watch them wrap
  --help                    show this text
)";
}
