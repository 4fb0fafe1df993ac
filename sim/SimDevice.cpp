/*
 * Simulates the settings and status objects of an access point behind the SNMP agent, keyed by
 * OIDs relative to the device root. Factory fills the store with defaults, the Fill helpers
 * rebuild status tables with partly random values, and Tick recomputes time-dependent and derived
 * objects from the settings. Command acts on a write to an action object (save, reload, reset,
 * TFTP or FTP transfer, table refresh, list edit) and then writes a resting value back. Settings
 * serialises the store without action objects; Activated_ keeps the last saved copy that reload,
 * reboot and revert restore. A reboot request sits in RebootPending_ until TakeRebootRequest reads
 * and clears it, and Booted restarts the uptime count.
 */
#include "SimDevice.h"
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <algorithm>
#include <ctime>
#include <sstream>
#include "SimTransfer.h"
#include "ZavMibRoots.h"

namespace {

// Radios are numbered 1 and 2 and appear as an OID index; the tables below are indexed by that
// number, with an unused empty entry 0.
std::string R(int radio) { return std::to_string(radio); }

// Entry 1 belongs to the radio that Booted logs as 802.11a, entry 2 to the 802.11g radio.
const char *const kRadioSsid[] = {"", "zav5120-11a", "zav5120-11g"};
const char *const kRadioFrequency[] = {"", "5.180GHz", "2.437GHz"};
// Channel and rate lists as the unit reports them: separated by blanks.
const char *const kChannelList[] = {"", "36 40 44 48 52 56 60 64 149 153 157 161 165", "1 2 3 4 5 6 7 8 9 10 11"};
const char *const kDataRateList[] = {"", "Auto 54 48 36 24 18 12 9 6", "Auto 54 48 36 24 18 12 11 9 6 5.5 2 1"};
// Indexed by the authentication number in column 2.1.1.1.8; Tick only indexes it for values 1 to
// 10.
const char *const kAuthText[] = {"", "Open System", "Shared Key", "Open System / Shared Key", "WPA-Enterprise",
                                 "WPA-Personal", "WPA2-Enterprise", "WPA2-Personal", "WPA-Auto-Enterprise",
                                 "WPA-Auto-Personal", "802.1x"};
// Indexed by the cipher number in column 2.1.1.1.13; Tick only indexes it for values 1 to 4.
const char *const kCipherText[] = {"", "Auto", "AES", "TKIP", "WEP"};

// Locally administered addresses: no real maker's prefix.
const std::string kMacBase = "025A56051200";

// Keeps the first ten hex digits of kMacBase and replaces the last byte with the low eight bits of
// last, so Mac(2) gives "025A56051202"; the three-byte buffer holds two digits and the terminator.
std::string Mac(int last) {
  char b[3];
  std::snprintf(b, sizeof b, "%02X", last & 0xFF);
  return kMacBase.substr(0, 10) + b;
}

// The unit's LAN address is the one the module reaches it at; a wildcard or a name stands for loopback.
std::string LanAddress(const SimOptions &o) {
  std::string host = o.Listen.substr(0, o.Listen.rfind(':'));
  unsigned a, b, c, d;
  char tail;
  bool dotted = std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a < 256 && b < 256 && c < 256 && d < 256;
  return !dotted || host == "0.0.0.0" ? "127.0.0.1" : host;
}

}  // namespace

// The device keeps references to the options and the transfer object, so both must outlive it; the
// store is built with the OldFirmware option.
SimDevice::SimDevice(const SimOptions &options, SimTransfer &transfer)
    : Options_(options), Transfer_(transfer), Store_(options.OldFirmware) {}

// Lines read "date time<TAB>[TYPE]message", and callers supply the leading blank of message; once
// the 501st line is added the oldest is dropped, so at most 500 remain.
void SimDevice::Log(const std::string &type, const std::string &message) {
  char when[32];
  std::time_t now = std::time(nullptr);
  std::strftime(when, sizeof when, "%Y/%m/%d %H:%M:%S", std::localtime(&now));
  LogLines_.push_back(std::string(when) + "\t[" + type + "]" + message);
  if (LogLines_.size() > 500) LogLines_.erase(LogLines_.begin());
}

// Order matters here: SSIDs are set before FillClients and FillWdsInfo copy them, the pool start
// before FillLeases reads it, and the rogue results exist before the add command runs. The log is
// cleared and Activated_ is taken only after everything is in place.
void SimDevice::Factory() {
  SimStore &s = Store_;
  const std::string lan = LanAddress(Options_);
  s.Factory();  // the installed firmware stays what it is
  s.SetText("Q.6.1.1.1.6.0", "US");
  s.SetText("1.1.0", "ZAV-5120AP");
  // For each radio: the wireless columns 2.1.1.1.x.r, the performance columns 3.1.1.x.r, eight
  // multi-SSID entries, the rate table and the survey.
  for (int r = 1; r <= 2; ++r) {
    const std::string w = "2.1.1.1.";
    s.SetText(w + "1." + R(r), kRadioSsid[r]);
    s.SetNum(w + "2." + R(r), 1);
    s.SetNum(w + "3." + R(r), r == 1 ? 36 : 6);
    s.SetText(w + "4." + R(r), kChannelList[r]);
    s.SetText(w + "5." + R(r), kRadioFrequency[r]);
    s.SetText(w + "6." + R(r), r == 1 ? "36 40 44 48" : "1 6 11");
    s.SetNum(w + "11." + R(r), 2);
    s.SetNum(w + "14." + R(r), 1800);
    s.SetNum(w + "16." + R(r), 1);
    s.SetText(w + "18." + R(r), "0.0.0.0");
    s.SetNum(w + "19." + R(r), 1813);
    s.SetText(w + "21." + R(r), "0.0.0.0");
    s.SetNum(w + "22." + R(r), 1813);
    const std::string p = "3.1.1.";
    s.SetText(p + "1." + R(r), kRadioFrequency[r]);
    s.SetNum(p + "2." + R(r), r == 1 ? 36 : 6);
    s.SetText(p + "3." + R(r), kChannelList[r]);
    s.SetText(p + "4." + R(r), "Auto");
    s.SetText(p + "5." + R(r), kDataRateList[r]);
    s.SetNum(p + "6." + R(r), 100);
    s.SetNum(p + "7." + R(r), 1);
    s.SetNum(p + "8." + R(r), 2346);
    s.SetNum(p + "9." + R(r), 2347);
    s.SetNum(p + "11." + R(r), 1);
    // Entry 1 of each radio gets 1 in column 2 and the bare SSID; entries 2 to 8 get 0 and the
    // SSID with "-e" added, e.g. "zav5120-11g-3".
    for (int e = 1; e <= 8; ++e) {
      const std::string row = "." + R(r) + "." + std::to_string(e);
      s.SetNum("3.4.3.1.2" + row, e == 1 ? 1 : 0);
      s.SetText("3.4.3.1.3" + row, e == 1 ? std::string(kRadioSsid[r]) : std::string(kRadioSsid[r]) + "-" + std::to_string(e));
      s.SetNum("3.4.3.1.8" + row, e);
      s.SetNum("3.4.3.1.11" + row, 2);
      s.SetNum("3.4.3.1.14" + row, 1);
    }
    DefaultDataRates(r);
    FillSurvey(r);
  }
  s.SetText("2.1.4.0", "127.0.0.1");
  s.SetNum("2.1.5.0", 1812);
  s.SetText("2.1.6.0", "radius-secret");
  s.SetText("2.1.8.0", "0.0.0.0");
  s.SetNum("2.1.9.0", 1812);
  s.SetAddress("2.2.2.0", lan);
  s.SetAddress("2.2.3.0", "255.0.0.0");
  s.SetNum("3.3.2.0", 64);
  s.SetNum("3.6.1.0", 3);
  s.SetNum("3.6.2.0", 1 | 4 | 8);   // bands 11a, 11b, 11g
  s.SetNum("3.6.3.0", 255);         // every security type
  // DHCP pool on the LAN's own network, one static entry in use.
  std::string net = lan.substr(0, lan.find('.'));
  s.SetAddress("3.7.2.1.0", net + ".0.1.100");
  s.SetNum("3.7.2.2.0", 50);
  s.SetAddress("3.7.2.3.0", "255.0.0.0");
  s.SetText("3.7.2.7.0", "zav.example");
  s.SetNum("3.7.2.8.0", 86400);
  s.SetAddress("3.7.3.1.1.1.1", net + ".0.1.20");
  s.SetMac("3.7.3.1.1.2.1", "025A5600AA01");
  s.SetAddress("3.7.3.1.1.3.1", "255.0.0.0");
  s.SetText("3.7.3.1.1.7.1", "zav.example");
  s.SetNum("3.7.3.1.1.8.1", 1);
  s.SetText("4.1.3.0", "admin");
  s.SetText("4.1.4.0", "password");
  s.SetNum("4.1.5.1.0", 1);
  s.SetNum("4.1.5.3.0", 3);
  s.SetNum("4.1.8.2.0", 1);
  s.SetNum("4.1.9.1.0", 1);
  s.SetNum("4.1.9.2.0", 1);
  s.SetNum("4.4.2.0", 27);
  s.SetText("4.4.6.2.0", "SNTPFile.RD");
  s.SetMac("6.1.1.2.0", Mac(0));
  s.SetMac("6.1.1.7.0", Mac(0));
  s.SetMac("6.1.1.8.0", Mac(2));
  s.SetMac("6.1.1.9.0", Mac(1));
  s.SetNum("6.3.1.0", 41);
  s.SetText("6.5.1.2.0", "LogFile.RD");
  s.SetNum("6.5.2.3.0", 1);
  s.SetNum("6.5.2.4.0", 1);
  s.SetNum("6.5.2.5.0", 1);
  s.SetNum("7.1.0", 1);
  FillClients();
  FillWdsInfo();
  FillWdsLinks();
  FillRogueResults();
  // Emptying the known list first makes the add command below find no duplicate and number the new
  // row 1.
  s.ClearRows("3.6.4.2.2.1.");
  s.SetNum("3.6.4.1.2.0", 1);  // the known-AP list starts with the first detected AP
  // Command reads the 1 stored just above as the row to copy and resets the object to 0.
  Command(SimParseOid(std::string(kZavRootR) + ".3.6.4.1.2.0"));
  FillLeases();
  // Anything logged before the reset is dropped, so the log starts with the factory line.
  LogLines_.clear();
  Log("SYSTEM", " Factory settings loaded");
  // The defaults become the activated settings, so a later reload or reboot returns to them.
  Activated_ = Settings();
  // Derived status objects are recomputed from the new defaults.
  Tick();
}

void SimDevice::DefaultDataRates(int r) {
  // 11a: OFDM rates only, 6/12/24 basic; 11g: CCK rates basic, OFDM enabled.
  const int a[] = {0, 0, 0, 2, 1, 0, 2, 1, 2, 1, 1, 1};
  const int g[] = {2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1};
  // The twelve entries go to columns 2 to 13 of the radio's rate row, taken from a for radio 1 and
  // g for radio 2.
  for (int i = 0; i < 12; ++i) Store_.SetNum("3.5.2.1." + std::to_string(i + 2) + "." + R(r), r == 1 ? a[i] : g[i]);
  Store_.SetNum("3.5.1.1.2." + R(r), 1);
}

// Three neighbours per radio, each a row indexed radio.n, with a random signal value on every
// refresh.
void SimDevice::FillSurvey(int r) {
  SimStore &s = Store_;
  s.ClearRows("2.1.7.2.1.", r);
  const char *ssids[] = {"neighbour-office", "cafe-guest", "warehouse-wds"};
  for (int n = 1; n <= 3; ++n) {
    const std::string row = "." + R(r) + "." + std::to_string(n);
    s.AddRow("2.1.7.2.1.", std::to_string(n), r);
    s.SetText("2.1.7.2.1.2" + row, n == 2 ? "Ad Hoc" : "AP");
    // Radio 1 gets channels 36+4n, i.e. 40, 44, 48; radio 2 gets 1+5(n-1), i.e. 1, 6, 11.
    s.SetNum("2.1.7.2.1.3" + row, r == 1 ? 36 + 4 * n : 1 + 5 * (n - 1));
    // Random_() % 60 is 0 to 59, so the value lies between 30 and 89.
    s.SetNum("2.1.7.2.1.4" + row, 30 + int(Random_() % 60));
    // Built as text, e.g. radio 2, neighbour 3: "025A560" + "2" + "00" + "3" + "0" gives
    // "025A56020030".
    s.SetMac("2.1.7.2.1.5" + row, "025A560" + std::to_string(r) + "00" + std::to_string(n) + "0");
    s.SetText("2.1.7.2.1.6" + row, n == 1 ? "WPA2-Personal" : n == 2 ? "None" : "WEP");
    s.SetText("2.1.7.2.1.7" + row, ssids[n - 1]);
    s.SetNum("2.1.7.2.1.8" + row, r == 1 ? 0 : 3);
    s.SetNum("2.1.7.2.1.9" + row, n == 3 ? 1 : 0);
  }
}

// Makes Options_.Clients rows; zero or a negative count leaves the table empty.
void SimDevice::FillClients() {
  SimStore &s = Store_;
  s.ClearRows("6.4.2.1.");
  struct Client {
    int radio, band, auth, psm;  // band as the client table codes it: 0=A, 1=B, 2=G
  };
  const Client first[] = {{1, 0, 7, 0}, {2, 2, 1, 1}, {2, 1, 5, 0}};
  // Beyond the first three (--clients): a third on 11a, the rest on 11g, every authentication in turn.
  for (int n = 1; n <= Options_.Clients; ++n) {
    // Beyond three, n = 4 gives radio 1, band 0, auth 5, psm 0; n = 5 gives radio 2, band 2, auth
    // 6, psm 1; n = 6 gives radio 2, band 1, auth 7, psm 0.
    const Client c = n <= 3       ? first[n - 1]
                     : n % 3 == 1 ? Client{1, 0, 1 + n % 10, n % 2}
                                  : Client{2, 1 + n % 2, 1 + n % 10, n % 2};
    const std::string row = "." + std::to_string(n);
    char mac[17];
    // The row number fills the last four hex digits, e.g. n = 10 gives "025A56C1000A".
    std::snprintf(mac, sizeof mac, "025A56C1%04X", unsigned(n));
    s.AddRow("6.4.2.1.", std::to_string(n));
    s.SetMac("6.4.2.1.2" + row, mac);
    s.SetNum("6.4.2.1.3" + row, c.band);
    s.SetNum("6.4.2.1.4" + row, c.auth);
    s.SetNum("6.4.2.1.5" + row, 40 + int(Random_() % 50));
    s.SetNum("6.4.2.1.6" + row, c.psm);
    // Copies the SSID of the client's radio, so the SSIDs must be set before this runs.
    s.SetText("6.4.2.1.7" + row, s.Text("2.1.1.1.1." + R(c.radio)));
  }
}

void SimDevice::FillWdsInfo() {
  SimStore &s = Store_;
  s.ClearRows("6.7.2.1.");
  // Two rows, where row n takes the channel and SSID of radio n at the time of the refresh.
  for (int n = 1; n <= 2; ++n) {
    const std::string row = "." + std::to_string(n);
    s.AddRow("6.7.2.1.", std::to_string(n));
    s.SetNum("6.7.2.1.2" + row, n == 1 ? 0 : 2);
    s.SetMac("6.7.2.1.3" + row, "025A56D1000" + std::to_string(n));
    s.SetNum("6.7.2.1.4" + row, 45 + int(Random_() % 40));
    s.SetNum("6.7.2.1.5" + row, n == 1 ? 6 : 0);
    s.SetNum("6.7.2.1.6" + row, n == 1 ? s.Num("2.1.1.1.3.1") : s.Num("2.1.1.1.3.2"));
    s.SetText("6.7.2.1.7" + row, s.Text("2.1.1.1.1." + R(n)));
  }
}

void SimDevice::FillWdsLinks() {
  SimStore &s = Store_;
  s.ClearRows("6.3.3.1.");
  for (int r = 1; r <= 2; ++r) {
    const std::string row = "." + R(r) + ".1";
    // One link row per radio, indexed r.1, with a random value from 45 to 84 in column 4.
    s.AddRow("6.3.3.1.", R(r) + ".1");
    s.SetNum("6.3.3.1.2" + row, r == 1 ? 0 : 2);
    s.SetMac("6.3.3.1.3" + row, "025A56D1000" + R(r));
    s.SetNum("6.3.3.1.4" + row, 45 + int(Random_() % 40));
  }
}

void SimDevice::FillRogueResults() {
  SimStore &s = Store_;
  s.ClearRows("3.6.4.1.4.1.");
  const char *ssids[] = {"rogue-lobby", "printer-direct", "hotspot-5g"};
  for (int n = 1; n <= 3; ++n) {
    const std::string row = "." + std::to_string(n);
    s.AddRow("3.6.4.1.4.1.", std::to_string(n));
    s.SetText("3.6.4.1.4.1.2" + row, n == 2 ? "Ad Hoc" : "AP");
    // 1+5n gives channels 6 and 11 for the first two results; the third is set to 149.
    s.SetNum("3.6.4.1.4.1.3" + row, n == 3 ? 149 : 1 + 5 * n);
    s.SetMac("3.6.4.1.4.1.5" + row, "025A56E1000" + std::to_string(n));
    s.SetNum("3.6.4.1.4.1.7" + row, n == 3 ? 0 : 3);
    s.SetText("3.6.4.1.4.1.8" + row, ssids[n - 1]);
    s.SetNum("3.6.4.1.4.1.9" + row, n == 1 ? 5 : 0);
  }
}

void SimDevice::FillLeases() {
  SimStore &s = Store_;
  s.ClearRows("3.7.4.1.1.");
  s.ClearRows("3.7.4.2.1.");
  std::string start = s.Address("3.7.2.1.0");
  // head keeps the text up to and including the last dot, and last is the number after it.
  std::string head = start.substr(0, start.rfind('.') + 1);
  int last = std::stoi(start.substr(start.rfind('.') + 1));
  for (int n = 1; n <= 2; ++n) {
    const std::string row = "." + std::to_string(n);
    s.AddRow("3.7.4.1.1.", std::to_string(n));
    s.SetMac("3.7.4.1.1.1" + row, "025A56F1000" + std::to_string(n));
    s.SetAddress("3.7.4.1.1.2" + row, head + std::to_string(std::min(254, last + n - 1)));
    s.SetNum("3.7.4.1.1.3" + row, 3600 * n);
  }
  // The single static lease matches static-entry row 1: the same MAC as Factory sets there, and
  // the address copied from that row.
  s.AddRow("3.7.4.2.1.", "1");
  s.SetMac("3.7.4.2.1.1.1", "025A5600AA01");
  s.SetAddress("3.7.4.2.1.2.1", s.Address("3.7.3.1.1.1.1"));
}

// Call after any change that status objects depend on; each call rewrites clock, uptime, firmware,
// mirrored LAN addresses, per-radio summaries, counters and client counts.
void SimDevice::Tick() {
  SimStore &s = Store_;
  using namespace std::chrono;
  const long up = long(duration_cast<seconds>(steady_clock::now() - Boot_).count());
  char b[64];
  std::time_t now = std::time(nullptr);
  std::strftime(b, sizeof b, "%Y/%m/%d %H:%M:%S", std::localtime(&now));
  s.SetText("1.2.0", b);
  s.SetText("4.4.5.0", b);
  // For example up = 90061 prints "1 day(s) 01:01:01".
  std::snprintf(b, sizeof b, "%ld day(s) %02ld:%02ld:%02ld", up / 86400, up / 3600 % 24, up / 60 % 60, up % 60);
  s.SetText("1.3.0", b);
  s.SetText("1.4.0", Firmware_);
  s.SetText("6.1.1.1.0", Firmware_);
  s.SetAddress("1.5.0", s.Address("2.2.2.0"));
  s.SetNum("6.1.1.3.0", s.Num("2.2.1.0"));
  s.SetAddress("6.1.1.4.0", s.Address("2.2.2.0"));
  s.SetAddress("6.1.1.5.0", s.Address("2.2.3.0"));
  s.SetAddress("6.1.1.6.0", s.Address("2.2.4.0"));
  long led = 1 | 4;
  for (int r = 1; r <= 2; ++r) {
    const bool on = s.Num("3.1.1.11." + R(r)) == 1;
    if (on) led |= r == 1 ? 64 : 16;
    s.SetText("6.1.2.1.1." + R(r), s.Text("2.1.1.1.1." + R(r)));
    s.SetNum("6.1.2.1.2." + R(r), s.Num("2.1.1.1.3." + R(r)));
    s.SetText("6.1.2.1.3." + R(r), s.Text("3.1.1.4." + R(r)));
    long auth = s.Num("2.1.1.1.8." + R(r));
    // An authentication number outside 1 to 10 shows as empty text.
    s.SetText("6.1.2.1.4." + R(r), auth >= 1 && auth <= 10 ? kAuthText[auth] : "");
    long cipher = s.Num("2.1.1.1.13." + R(r));
    // Column 9 at 0 shows "Disable"; otherwise any authentication number up to 3 shows "WEP", and
    // higher ones show the cipher text for 1 to 4 or empty text.
    s.SetText("6.1.2.1.5." + R(r), s.Num("2.1.1.1.9." + R(r)) == 0 ? "Disable"
                                   : auth <= 3 ? "WEP" : cipher >= 1 && cipher <= 4 ? kCipherText[cipher] : "");
    // Counters grow with the uptime at a steady rate per radio and wrap at 2^31, staying INTEGERs
    // in the positive range; rates stay in percent.
    const long long k = on ? r : 0;
    const long rates[] = {96, 3, 98, 1};
    for (int i = 1; i <= 20; ++i) {
      // Counters 1 to 4 are fixed; counter i from 5 on grows by up*k*(37i+11), plus up*k*1400 for
      // 19 and 20. Radio 2, i = 5, up = 10 gives CountersFrom + 3920.
      long v = i <= 4 ? rates[i - 1]
                      : long((Options_.CountersFrom + up * k * (37 * i + 11) + (i == 19 || i == 20 ? up * k * 1400 : 0)) %
                             2147483648LL);
      s.SetNum("6.2.2.1.1.1." + std::to_string(i) + "." + R(r), v);
    }
    int clients = 0;
    // Clients with band 0 count for radio 1, every other band for radio 2.
    for (const auto &row : s.RowSuffixes("6.4.2.1.3"))
      if ((s.Num("6.4.2.1.3." + row) == 0) == (r == 1)) ++clients;
    s.SetNum("6.4.3.1.1." + R(r), clients);
    // WDS rows are split in half between the radios, the odd one going to radio 1: three rows give
    // 2 and 1.
    s.SetNum("6.7.3.1.1." + R(r), long(s.RowSuffixes("6.7.2.1.2").size()) / 2 + (r == 1 ? long(s.RowSuffixes("6.7.2.1.2").size()) % 2 : 0));
  }
  s.SetNum("6.6.0", led);
  // Cycles through 41, 42 and 43, changing every 30 seconds of uptime.
  s.SetNum("6.3.1.0", 41 + (up / 30) % 3);
}

// Command objects are actions, not settings: a restored file must not replay or show them.
std::string SimDevice::Settings() const {
  // Each saved line is read as the OID text up to its first blank followed by the value; lines
  // whose OID is a command object are left out.
  std::istringstream in(Store_.Save());
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (!IsCommand(SimParseOid(line.substr(0, line.find(' '))))) out += line + "\n";
  return out;
}

bool SimDevice::LoadSettings(const std::string &text, std::string &error) { return Store_.Load(text, error); }

// Returns the pending flag and clears it, so each request is reported only once.
bool SimDevice::TakeRebootRequest() {
  bool r = RebootPending_;
  RebootPending_ = false;
  return r;
}

void SimDevice::Booted() {
  Boot_ = std::chrono::steady_clock::now();
  Log("SYSTEM", " System started, firmware " + Firmware_);
  for (int r = 1; r <= 2; ++r)
    if (Store_.Num("3.1.1.11." + R(r)) == 1)
      Log("WIRELESS", std::string(r == 1 ? " 802.11a" : " 802.11g") + " radio started on channel " +
                          std::to_string(Store_.Num("2.1.1.1.3." + R(r))));
  Tick();
}

// The same setting seen through two objects: the primary SSID's multi-SSID entry (radio.1) and the
// radio's own objects, the radio channel and the performance channel.
void SimDevice::Linked(const SimOid &oid) {
  // With entry set, the b side adds ".1", the radio's first multi-SSID entry; the last link ties
  // the radio channel to the performance channel.
  static const struct {
    const char *a, *b;  // column prefixes; the radio number follows, and ".1" on the multi-SSID side
    bool entry;
  } kLinks[] = {
      {"2.1.1.1.1.", "3.4.3.1.3.", true},   {"2.1.1.1.8.", "3.4.3.1.4.", true},  {"2.1.1.1.9.", "3.4.3.1.5.", true},
      {"2.1.1.1.10.", "3.4.3.1.6.", true},  {"2.1.1.1.13.", "3.4.3.1.9.", true}, {"2.1.1.1.12.", "3.4.3.1.10.", true},
      {"2.1.1.1.11.", "3.4.3.1.11.", true}, {"2.1.1.1.3.", "3.1.1.2.", false},
  };
  const std::string root = std::string(kZavRootR) + ".", text = SimOidText(oid);
  // Objects outside the device root never have a linked twin.
  if (text.rfind(root, 0) != 0) return;
  const std::string rel = text.substr(root.size());
  for (const auto &l : kLinks) {
    for (int r = 1; r <= 2; ++r) {
      const std::string a = l.a + R(r), b = l.b + R(r) + (l.entry ? ".1" : "");
      // The side written is the source and the other the target: writing 3.4.3.1.3.2.1 copies its
      // value into 2.1.1.1.1.2. If the source cell is missing, nothing is copied.
      const std::string from = rel == a ? a : rel == b ? b : "", to = rel == a ? b : a;
      if (from.empty()) continue;
      const SimCell *src = Store_.Find(SimParseOid(root + from));
      if (src) Store_.Put(SimParseOid(root + to), src->Value);
    }
  }
}

std::string SimDevice::SntpFile() const {
  // One line per zone, in list order: "1" where daylight saving applies, "0" elsewhere.
  static const int kDst[75] = {0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0,
                               0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0,
                               1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
  std::string out;
  // Each line is "flag index" with CRLF, the index counting from 1 to 75.
  for (int i = 0; i < 75; ++i) out += std::to_string(kDst[i]) + " " + std::to_string(i + 1) + "\r\n";
  return out;
}

std::string SimDevice::LogFile() const {
  std::string out;
  // Oldest line first, each ended with CRLF.
  for (const auto &l : LogLines_) out += l + "\r\n";
  return out;
}

int SimDevice::Tftp(const std::string &serverKey, const std::string &fileKey, bool put, const std::string &data,
                    std::string *received) {
  // Server address and file name are read from the given store keys; an empty name fails without
  // trying a transfer.
  const std::string server = Store_.Address(serverKey), file = Store_.Text(fileKey);
  std::string error;
  // received is written only on a get, so it must point to a string when put is false.
  bool ok = !file.empty() && (put ? Transfer_.TftpPut(server, file, data, error)
                                  : Transfer_.TftpGet(server, file, *received, error));
  if (file.empty()) error = "no file name";
  Log("SYSTEM", std::string(" TFTP ") + (put ? "put " : "get ") + file + " " + server + (ok ? " done" : " failed: " + error));
  if (!ok) std::fprintf(stderr, "zav-sim: TFTP %s %s at %s failed: %s\n", put ? "put" : "get", file.c_str(), server.c_str(), error.c_str());
  // The outcome is logged either way and also printed to stderr on failure; the SNMP status goes
  // back to Command.
  return ok ? SNMP_ERR_NOERROR : SNMP_ERR_GENERR;
}

int SimDevice::InstallFirmware(const std::string &image) {
  // An image starts with the line "ZAV-5120AP firmware VERSION".
  const std::string magic = "ZAV-5120AP firmware ";
  // Without a newline, npos makes head the whole image.
  size_t eol = image.find('\n');
  std::string head = image.substr(0, eol);
  if (!head.empty() && head.back() == '\r') head.pop_back();
  std::string version = head.rfind(magic, 0) == 0 ? head.substr(magic.size()) : "";
  // The version must be non-empty, at most 32 characters and free of blanks and tabs: "ZAV-5120AP
  // firmware 2.1.0\r" installs "2.1.0". Lines after the first are not used.
  if (version.empty() || version.size() > 32 || version.find_first_of(" \t") != std::string::npos) {
    Log("SYSTEM", " Firmware update refused: not a firmware image");
    std::fprintf(stderr, "zav-sim: firmware update refused: not a firmware image\n");
    return SNMP_ERR_GENERR;
  }
  Firmware_ = version;
  Log("SYSTEM", " Firmware " + version + " installed");
  // Tick shows the new version in both firmware objects at once.
  Tick();
  return SNMP_ERR_NOERROR;
}

bool SimDevice::IsCommand(const SimOid &oid) const {
  static const char *const kCommands[] = {
      "5.1.0", "5.2.0", "4.2.1.0", "4.2.2.0", "4.3.1.3.0", "4.3.1.4.0", "4.3.2.4.3.0", "4.3.2.5.2.0", "4.4.6.3.0",
      "6.5.1.3.0", "6.5.2.6.0", "2.1.7.1.1.1.1", "2.1.7.1.1.1.2", "6.4.1.1.1.1", "6.4.1.1.1.2", "6.7.1.1.1.1",
      "6.7.1.1.1.2", "6.3.2.1.1.1", "6.3.2.1.1.2", "3.6.4.1.1.0", "3.6.4.1.2.0", "3.6.4.1.3.0", "3.6.4.2.1.0",
      "3.7.3.2.0", "3.5.1.1.3.1", "3.5.1.1.3.2"};
  const std::string text = SimOidText(oid), root = std::string(kZavRootR) + ".";
  // Objects outside the device root are never commands.
  if (text.rfind(root, 0) != 0) return false;
  for (const char *c : kCommands)
    if (text.substr(root.size()) == c) return true;
  return false;
}

// Runs after a write to a command object: reads the written value from the store, acts, then
// stores a resting value. The relative text is cut at the root length, so oid is expected under
// the device root; radio is the last index, used by per-radio commands.
int SimDevice::Command(const SimOid &oid) {
  SimStore &s = Store_;
  const std::string rel = SimOidText(oid).substr(std::string(kZavRootR).size() + 1);
  const long v = s.Num(rel);
  const int radio = int(oid.back());
  int rc = SNMP_ERR_NOERROR;
  std::string error;
  if (rel == "5.1.0") {
    if (v == 1) {
      // Save: the current settings become the activated copy and a reboot is requested.
      Activated_ = Settings();
      Log("SYSTEM", " Settings saved and activated");
      RebootPending_ = true;
    }
    s.SetNum(rel, 0);
  } else if (rel == "5.2.0") {
    // Reload: the activated copy replaces the current settings; a failed load answers with a
    // general error.
    if (v == 1 && !LoadSettings(Activated_, error)) rc = SNMP_ERR_GENERR;
    s.SetNum(rel, 0);
  } else if (rel == "4.2.1.0") {
    // Reboot: unsaved changes are dropped by loading the activated copy before the reboot.
    if (v == 1) {
      LoadSettings(Activated_, error);
      RebootPending_ = true;
    }
    s.SetNum(rel, 2);
  } else if (rel == "4.2.2.0") {
    if (v == 1) {
      Factory();
      RebootPending_ = true;
    }
    s.SetNum(rel, 2);
  } else if (rel == "4.3.1.3.0") {
    if (v == 1) {
      // 1 fetches a file by TFTP for 4.3.1.4.0; 2 uploads the settings under the header line that
      // 4.3.1.4.0 requires when loading a configuration.
      rc = Tftp("4.3.1.1.0", "4.3.1.2.0", false, "", &Fetched_);
      HaveFetched_ = rc == SNMP_ERR_NOERROR;
    } else if (v == 2) {
      rc = Tftp("4.3.1.1.0", "4.3.1.2.0", true, "# ZAV-5120AP configuration\n" + Settings(), nullptr);
    }
    s.SetNum(rel, 3);
  } else if (rel == "4.3.1.4.0") {
    if (v == 1) {
      // Installing needs a fetched file; without one the answer is a general error.
      rc = HaveFetched_ ? InstallFirmware(Fetched_) : SNMP_ERR_GENERR;
    } else if (v == 2) {
      // A configuration is loaded only from a fetched file starting with the header line; once
      // loaded it also becomes the activated copy.
      if (!HaveFetched_ || Fetched_.rfind("# ZAV-5120AP configuration\n", 0) != 0 || !LoadSettings(Fetched_, error)) {
        Log("SYSTEM", " Configuration file refused " + error);
        std::fprintf(stderr, "zav-sim: configuration file refused %s\n", error.c_str());
        rc = SNMP_ERR_GENERR;
      } else {
        Activated_ = Settings();
        Log("SYSTEM", " Configuration file loaded");
      }
    } else if (v == 3) {
      LoadSettings(Activated_, error);
      RebootPending_ = true;
    } else if (v == 4) {
      Factory();
      RebootPending_ = true;
    }
    if (v == 1 || v == 2 || v == 4) HaveFetched_ = false;  // a fetched file serves one update
    s.SetNum(rel, 5);
  } else if (rel == "4.3.2.4.3.0" || rel == "4.3.2.5.2.0") {
    if (v == 1) {
      const bool cert = rel == "4.3.2.4.3.0";
      std::string host = s.Text("4.3.2.1.0"), user = s.Text("4.3.2.2.0"), pass = s.Text("4.3.2.3.0"), a, b;
      // A certificate needs both files fetched and non-empty, and nothing is installed; a firmware
      // file goes to InstallFirmware.
      bool ok = cert ? Transfer_.FtpGet(host, user, pass, s.Text("4.3.2.4.1.0"), a, error) &&
                           Transfer_.FtpGet(host, user, pass, s.Text("4.3.2.4.2.0"), b, error) && !a.empty() && !b.empty()
                     : Transfer_.FtpGet(host, user, pass, s.Text("4.3.2.5.1.0"), a, error);
      Log("SYSTEM", std::string(" FTP ") + (cert ? "certificate" : "firmware") + " from " + host + (ok ? " done" : " failed: " + error));
      if (!ok) std::fprintf(stderr, "zav-sim: FTP transfer from %s failed: %s\n", host.c_str(), error.c_str());
      rc = !ok ? SNMP_ERR_GENERR : cert ? SNMP_ERR_NOERROR : InstallFirmware(a);
    }
    s.SetNum(rel, 2);
  } else if (rel == "4.4.6.3.0") {
    if (v == 1) rc = Tftp("4.4.6.1.0", "4.4.6.2.0", true, SntpFile(), nullptr);
    s.SetNum(rel, 0);
  } else if (rel == "6.5.1.3.0") {
    if (v == 1) rc = Tftp("6.5.1.1.0", "6.5.1.2.0", true, LogFile(), nullptr);
    s.SetNum(rel, 2);
  } else if (rel == "6.5.2.6.0") {
    if (v == 1) LogLines_.clear();
    s.SetNum(rel, 2);
  } else if (rel.rfind("2.1.7.1.1.1.", 0) == 0) {
    // The radio is the last index: 2.1.7.1.1.1.2 refreshes radio 2's survey.
    if (v == 1) FillSurvey(radio);
    s.SetNum(rel, 2);
  } else if (rel.rfind("6.4.1.1.1.", 0) == 0) {
    if (v == 1) FillClients();
    s.SetNum(rel, 0);
  } else if (rel.rfind("6.7.1.1.1.", 0) == 0) {
    if (v == 1) FillWdsInfo();
    s.SetNum(rel, 2);
  } else if (rel.rfind("6.3.2.1.1.", 0) == 0) {
    if (v == 1) FillWdsLinks();
    s.SetNum(rel, 0);
  } else if (rel == "3.6.4.1.1.0") {
    if (v == 1) {
      FillRogueResults();
      // The count is the number of rows in column 5 of the fresh results, three after
      // FillRogueResults.
      const size_t found = s.RowSuffixes("3.6.4.1.4.1.5").size();
      Log("NOTICE", " Rogue AP detection: " + std::to_string(found) + " access points found");
    }
    s.SetNum(rel, 0);
  } else if (rel == "3.6.4.1.2.0" || rel == "3.6.4.1.3.0" || rel == "3.6.4.2.1.0") {
    // The value names a row: add a detected AP to the known list, or delete a row of either list.
    const std::string n = std::to_string(v);
    const bool fromResult = rel != "3.6.4.2.1.0";
    const std::string table = fromResult ? "3.6.4.1.4.1." : "3.6.4.2.2.1.";
    const auto rows = s.RowSuffixes(table + "5");
    // v must name an existing row of the table; otherwise nothing changes, but the object is still
    // reset to 0.
    if (v > 0 && std::find(rows.begin(), rows.end(), n) != rows.end()) {
      if (rel == "3.6.4.1.2.0") {
        const auto known = s.RowSuffixes("3.6.4.2.2.1.5");
        bool present = false;
        // A detected AP counts as known when its column 5 text equals that of any known row.
        for (const auto &k : known) present = present || s.Text("3.6.4.2.2.1.5." + k) == s.Text(table + "5." + n);
        if (!present) {
          // The new row number is one past the last suffix in the known list: rows 1 and 3 give 4,
          // an empty list gives 1.
          const std::string row = std::to_string(known.empty() ? 1 : std::stoi(known.back()) + 1);
          s.AddRow("3.6.4.2.2.1.", row);
          for (int c : {2, 3, 5, 7, 8, 9})
            s.Copy(table + std::to_string(c) + "." + n, "3.6.4.2.2.1." + std::to_string(c) + "." + row);
        }
      } else {
        // 3.6.4.1.3.0 deletes from the detected list, 3.6.4.2.1.0 from the known list.
        s.RemoveRow(table, n);
      }
    }
    s.SetNum(rel, 0);
  } else if (rel == "3.7.3.2.0") {
    // Each static-entry row whose column 2 bytes equal the written value is blanked in all eight
    // columns: column 2 to six zero bytes, column 7 to empty text, the others to four zero bytes.
    // A value of six zero bytes clears nothing.
    const std::string mac = s.Find(oid)->Value.Bytes;
    for (const auto &row : s.RowSuffixes("3.7.3.1.1.1")) {
      const SimCell *c = s.Find(SimParseOid(std::string(kZavRootR) + ".3.7.3.1.1.2." + row));
      if (c && c->Value.Bytes == mac && mac != std::string(6, '\0')) {
        for (int col = 1; col <= 8; ++col) {
          SimOid cell = SimParseOid(std::string(kZavRootR) + ".3.7.3.1.1." + std::to_string(col) + "." + row);
          s.Put(cell, SimValue{0, col == 7 ? "" : std::string(col == 2 ? 6 : 4, '\0')});
        }
      }
    }
    // The object reads back as zeros after the deletion.
    s.SetMac(rel, "000000000000");
  } else if (rel.rfind("3.5.1.1.3.", 0) == 0) {
    // Restores the radio's rate table to the defaults of DefaultDataRates.
    if (v == 1) DefaultDataRates(radio);
    s.SetNum(rel, 0);
  }
  return rc;
}
