#pragma once
// The access point's behaviour: factory settings, live status values and the effects of its commands.
#include <chrono>
#include <random>
#include <string>
#include <vector>
#include "SimOptions.h"
#include "SimStore.h"

class SimTransfer;

class SimDevice {
public:
  SimDevice(const SimOptions &options, SimTransfer &transfer);

  SimStore &Store() { return Store_; }
  void Factory();          // factory settings, activated as they are
  void Tick();             // clock, counters and mirrors of the running settings
  // The effect of a written command object (oid already holds the new value); an SNMP error status or 0.
  int Command(const SimOid &oid);
  bool IsCommand(const SimOid &oid) const;
  void Linked(const SimOid &oid);  // a written value shown by a second object follows it

  // Settings file contents for --state and configuration transfers.
  std::string Settings() const;
  bool LoadSettings(const std::string &text, std::string &error);
  void ActivateRunning() { Activated_ = Settings(); }

  // Set by restart and reset; the agent goes silent once the answer is out.
  bool TakeRebootRequest();
  void Booted();  // the agent answers again
  void Log(const std::string &type, const std::string &message);

private:
  void FillSurvey(int radio);
  void FillClients();
  void FillWdsInfo();
  void FillWdsLinks();
  void FillRogueResults();
  void FillLeases();
  void DefaultDataRates(int radio);
  std::string SntpFile() const;
  std::string LogFile() const;
  int Tftp(const std::string &serverKey, const std::string &fileKey, bool put, const std::string &data,
           std::string *received);
  int InstallFirmware(const std::string &image);

  const SimOptions &Options_;
  SimTransfer &Transfer_;
  SimStore Store_;
  std::string Activated_;  // settings as last activated
  std::string Fetched_;    // the file of the last TFTP get
  bool HaveFetched_ = false;
  std::string Firmware_ = "1.2.07";
  std::vector<std::string> LogLines_;
  std::chrono::steady_clock::time_point Boot_ = std::chrono::steady_clock::now();
  bool RebootPending_ = false;
  std::mt19937 Random_{5120};
};
