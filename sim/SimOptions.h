#pragma once
// Command line of zav-sim.
#include <string>
#include <vector>

struct SimUser {
  std::string Name;
  std::string AuthProto;  // "", MD5, SHA, SHA-224, SHA-256, SHA-384, SHA-512
  std::string AuthPass;
  std::string PrivProto;  // "", DES, AES
  std::string PrivPass;
};

struct SimErrorRule {
  std::string Oid;  // numeric, as sent
  int Status = 0;   // SNMP error-status
  bool SetOnly = false;  // gets answer as ever
};

// Gets and walks of Oid (and the instances under it) answer with another SNMP type than the
// catalogue's, as agents that answer counts as Counter32 do.
struct SimAnswerType {
  std::string Oid;         // numeric, as sent
  unsigned char Type = 0;  // an ASN.1 tag: Counter32, Gauge32, UInteger32 or OCTET STRING
};

struct SimOptions {
  std::string Listen = "127.0.0.1:1161";
  std::string ReadCommunity = "salven";
  std::string WriteCommunity = "tormund";
  std::vector<SimUser> Users;
  std::vector<std::string> Contexts;
  int RebootSeconds = 20;
  int TftpPort = 69;
  int FtpPort = 21;
  std::vector<std::string> AllowedPeers;
  bool Silent = false;
  int DelayMs = 0;
  double DropRate = 0.0;
  int SilentAfterSets = -1;  // -1: never; else the sets after this many, and all after them, go unanswered
  std::vector<SimErrorRule> Errors;
  std::vector<std::string> EndlessTables;  // table entries whose rows never end (numeric, as sent)
  std::vector<SimAnswerType> AnswerTypes;
  std::string EngineId;      // the SNMPv3 engine identifier as text; empty: a new one at every start
  bool OldFirmware = false;  // optional object groups absent
  int Clients = 3;           // rows of the client table
  int CountersFrom = 0;      // where the statistics counters start
  std::string TraceFile;
  std::string StateFile;
  bool Help = false;
};

// Parses argv; on a bad option returns false with a message in error.
bool ParseSimOptions(int argc, char **argv, SimOptions &out, std::string &error);
// Reads "user NAME [AUTH AUTHPASS [PRIV PRIVPASS]]" lines of a users file into out.Users.
bool ReadSimUsersFile(const std::string &path, SimOptions &out, std::string &error);
bool ParseSimUser(const std::string &spec, SimUser &user, std::string &error);
int SimErrorStatusByName(const std::string &name);  // -1 when unknown
int SimAnswerTypeByName(const std::string &name);   // the ASN.1 tag; -1 when unknown
std::string SimHelpText();
