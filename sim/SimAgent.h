#pragma once
// The SNMP side of zav-sim: net-snmp agent set-up, the MIB handler, trace and injected faults.
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>
#include "SimDevice.h"
#include "SimOptions.h"

struct netsnmp_mib_handler_s;
struct netsnmp_handler_registration_s;
struct netsnmp_agent_request_info_s;
struct netsnmp_request_info_s;
struct snmp_session;
struct snmp_pdu;
struct netsnmp_transport_s;

class SimAgent {
public:
  SimAgent(const SimOptions &options, SimDevice &device);
  ~SimAgent();
  SimAgent(const SimAgent &) = delete;
  SimAgent &operator=(const SimAgent &) = delete;

  bool Start(std::string &error);  // opens the listening address
  void RunOnce();                   // waits for one packet or the next second
  bool Dirty();                     // settings changed since the last call
  void BeSilentFor(int seconds);
  bool SilentNow() const;

private:
  static int Handle(netsnmp_mib_handler_s *, netsnmp_handler_registration_s *, netsnmp_agent_request_info_s *,
                    netsnmp_request_info_s *);
  static int Receive(int op, snmp_session *s, int reqid, snmp_pdu *pdu, void *magic);
  static int Recv(netsnmp_transport_s *t, void *buf, int size, void **opaque, int *olength);
  int ForcedError(const SimOid &oid, bool set) const;
  unsigned char AnswerType(const SimOid &oid) const;  // 0: the catalogue's
  // The next row of a table that never ends, for a get-next inside one of its columns.
  bool EndlessNext(const SimOid &asked, SimOid &next, const SimCell *&cell) const;
  void Trace(const snmp_pdu *pdu);

  const SimOptions &Options_;
  SimDevice &Device_;
  std::FILE *Trace_ = nullptr;
  std::mt19937 Random_{std::random_device{}()};
  std::chrono::steady_clock::time_point SilentUntil_{};
  int SetsAnswered_ = 0;
  std::vector<std::pair<SimOid, SimValue>> Undo_;  // values before the set in progress
  bool Dirty_ = false;
  std::string TempDir_;
  std::vector<SimOid> Endless_;  // entries of the tables that never end
};
