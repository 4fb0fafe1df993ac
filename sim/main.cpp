// zav-sim: a simulated ZAV-5120AP access point for tests, demos and trying the module without a unit.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include "SimAgent.h"
#include "SimDevice.h"
#include "SimOptions.h"
#include "SimTransfer.h"

namespace {

// Written only by the signal handler; volatile sig_atomic_t makes that write visible to the main
// loop.
volatile std::sig_atomic_t g_stop = 0;
// Non-null only while device is alive, so a tick that comes before or after that does nothing.
SimDevice *g_device = nullptr;

void Stop(int) { g_stop = 1; }
void TickAlarm(unsigned int, void *) {
  if (g_device) g_device->Tick();
}

// Returns false only when the file cannot be opened, so the caller can treat a missing state file
// as "no saved state".
bool ReadFile(const std::string &path, std::string &text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Written beside and renamed, so a crash never leaves half a state file.
bool WriteState(const std::string &path, const std::string &text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // The inner block closes the stream before the rename, so the text is written to the temporary
    // file first.
    if (!(out << text)) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  SimOptions options;
  std::string error;
  // Exit code 2 means bad options or a bad state file; 1 means the agent could not start.
  if (!ParseSimOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "zav-sim: %s\n", error.c_str());
    return 2;
  }
  if (options.Help) {
    std::fputs(SimHelpText().c_str(), stdout);
    return 0;
  }
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  // A write to a closed socket then fails with an error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);

  SimTransfer transfer(options);
  SimDevice device(options, transfer);
  g_device = &device;
  // Factory settings come first, so a state file that leaves some settings out still starts from
  // known values.
  device.Factory();
  if (!options.StateFile.empty()) {
    std::string text;
    if (ReadFile(options.StateFile, text)) {
      if (!device.LoadSettings(text, error)) {
        std::fprintf(stderr, "zav-sim: state file %s: %s\n", options.StateFile.c_str(), error.c_str());
        return 2;
      }
      // Runs only after a successful load; when the state file cannot be read, the factory
      // settings stay in force.
      device.ActivateRunning();
    }
  }
  SimAgent agent(options, device);
  if (!agent.Start(error)) {
    std::fprintf(stderr, "zav-sim: %s\n", error.c_str());
    return 1;
  }
  // Repeats every second and drives device.Tick through TickAlarm.
  snmp_alarm_register(1, SA_REPEAT, TickAlarm, nullptr);
  device.Booted();
  // The state file shows the running settings from the start on, also those a restart brought back.
  auto saveState = [&] {
    if (!options.StateFile.empty() && !WriteState(options.StateFile, device.Settings()))
      std::fprintf(stderr, "zav-sim: cannot write the state file %s\n", options.StateFile.c_str());
  };
  saveState();
  std::fprintf(stderr, "zav-sim: listening on %s\n", options.Listen.c_str());

  bool rebooting = false;
  while (!g_stop) {
    agent.RunOnce();
    // A reboot request silences the agent for RebootSeconds. When the silence ends, the device
    // boots again and the state is saved.
    if (device.TakeRebootRequest()) {
      agent.BeSilentFor(options.RebootSeconds);
      rebooting = true;
    }
    if (rebooting && !agent.SilentNow()) {
      device.Booted();
      rebooting = false;
      saveState();
    }
    // Also saves whenever the agent reports itself dirty, so the file follows changes made between
    // reboots.
    if (agent.Dirty()) saveState();
  }
  // Cleared before device goes out of scope, so a late alarm cannot reach a destroyed object.
  g_device = nullptr;
  return 0;
}
