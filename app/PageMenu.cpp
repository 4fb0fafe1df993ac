/*
 * Holds the one table of menu entries that the page switch and title lookup read, plus the
 * template that turns a page class into an entry's Create function. Each entry gives its menu ('>'
 * marks a submenu), action object name, caption, window title, creator and the OwnedByMainWindow
 * flag. Create builds the page under the given owner, lets the optional set-up act on it, and then
 * calls the page's FormCreate. The table is a function-local static built on the first call, so
 * pointers into it stay valid for the whole run.
 */
#include "PageMenu.h"

#include "advanced/DHCP.h"
#include "advanced/EthernetFilter.h"
#include "advanced/Group.h"
#include "advanced/MultiForm.h"
#include "advanced/Performace.h"
#include "advanced/RogueForm.h"
#include "advanced/WIPACL.h"
#include "advanced/WLANPart.h"
#include "advanced/WMACACL.h"
#include "basic/LanCfg.h"
#include "basic/Wirless.h"
#include "help/AboutForm.h"
#include "home/HomeInformation.h"
#include "status/ClientInformation.h"
#include "status/DevInfo.h"
#include "status/Indication.h"
#include "status/LogForm.h"
#include "status/LogSetForm.h"
#include "status/Static.h"
#include "status/WdsInfo.h"
#include "system/Sytem.h"
#include "tool/Admin.h"
#include "tool/CfgFile.h"
#include "tool/Firmware.h"
#include "tool/SNTP.h"

namespace {
// Creates a page and runs its creation handler, as the window system does before showing it.
template <typename Page>
QDialog *create(QWidget *owner, const VxPageSetUp &setUp) {
  auto *page = new Page(owner);
  // An empty set-up is skipped. A given set-up runs before FormCreate, so the fields it sets, such
  // as time-outs or a server port, are already in place when the page's creation handler runs.
  if (setUp) setUp(page);
  page->FormCreate();
  return page;
}
}  // namespace

const std::vector<VxPageEntry> &PageEntries() {
  static const std::vector<VxPageEntry> entries = {
      {"Home", "hInformation1", "Information", "Home \\ Information", &create<TFM_HomeInformation>, true},
      {"Basic", "bWireless1", "Wireless", "Basic \\ Wireless", &create<TFM_Wirless>, false},
      {"Basic", "bLan1", "LAN", "Basic \\ LAN", &create<TFM_LanCfg>, false},
      {"Advanced", "adPerformance1", "Performance", "Advanced \\ Performance", &create<TFM_Performace>, false},
      {"Advanced", "adGrouping1", "Grouping", "Advanced \\ Grouping", &create<TFM_Group>, false},
      {"Advanced", "adMultiSSID1", "Multi-SSID", "Advanced \\ Multi-SSID", &create<TFM_MultiForm>, false},
      {"Advanced", "RogueAP", "Rogue AP", "Advanced \\ Rogue AP", &create<TFM_RogueForm>, false},
      {"Advanced>Filters", "adEthernetFilters1", "Ethernet MAC ACL", "Advanced \\ Ethernet MAC ACL",
       &create<TFM_EthernetFilter>, false},
      {"Advanced>Filters", "adWirelessMACACL1", "Wireless MAC ACL", "Advanced \\ Wireless MAC ACL",
       &create<TFM_WMACACL>, false},
      {"Advanced>Filters", "adWirelessIPACL1", "Wireless IP ACL", "Advanced \\ Wireless IP ACL", &create<TFM_WIPACL>,
       false},
      {"Advanced>Filters", "adWirelessPartition1", "Wireless Partition", "Advanced \\ WLAN Partition",
       &create<TFM_WLANPart>, false},
      {"Advanced", "DHCPServer1", "DHCP Server", "Advanced \\ DHCP Server", &create<TFM_DHCP>, false},
      {"Tool", "tAdmin2", "Administrator Settings", "Tools \\ Administrator Settings", &create<TFM_Admin>, false},
      {"Tool", "tFirmware1", "Firmware and SSL", "Tool \\ Firmware and SSL", &create<TFM_Firmware>, false},
      {"Tool", "tUpdate1", "Configuration File", "Tool \\ Configuration File", &create<TFM_CfgFile>, false},
      {"Tool", "tSNTP1", "SNTP", "Tool \\ SNTP", &create<TFM_SNTP>, false},
      {"Status", "stDeviceInfo2", "Device Information", "Status \\ Device Information", &create<TFM_DevInfo>, false},
      {"Status", "stIndication1", "Indication", "Status \\ Indication", &create<TFM_Indication>, false},
      {"Status", "stClient1", "Client Information", "Status \\ Client Information", &create<TClientInformation>, false},
      {"Status", "WDSInformation1", "WDS Information", "Status \\ WDS Information", &create<TFM_WdsInfo>, true},
      {"Status", "stStats1", "Stats", "Status \\ Stats", &create<TFM_Static>, false},
      {"Status>Log", "stViewLog1", "View Log", "Status \\ Log", &create<TLogForm>, false},
      {"Status>Log", "stLogSetting1", "Log Settings", "Status \\  Log Settings", &create<TLogSetForm>, false},
      {"Configuration", "cfSaveandActivate1", "Save and Activate", "", nullptr, false},
      {"Configuration", "cfDiscardChanges1", "Discard Changes", "", nullptr, false},
      {"System", "sySystemSetting1", "System Setting", "System \\ System Setting", &create<TFM_Sytem>, false},
      {"Help", "About1", "About", "Help \\ About", &create<TAboutForm>, true},
  };
  // The vector is const and never resized, so every call returns the same object and entry
  // addresses do not move.
  return entries;
}

// This is an exact, case-sensitive comparison with the stored title, unlike FindPageEntry. Only
// entries with a creator count.
const VxPageEntry *PageEntryTitled(const QString &title) {
  for (const VxPageEntry &e : PageEntries())
    if (e.Create && QLatin1String(e.Title) == title) return &e;
  return nullptr;
}
