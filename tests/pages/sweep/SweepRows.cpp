#include "SweepRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "Main.h"
#include "PageDriver.h"
#include "Oracle.h"
#include "SimState.h"
#include "ZavMibRoots.h"
#include "advanced/DHCP.h"
#include "advanced/StaticIP.h"

namespace Sweep {

namespace {

QString R(const char *suffix) { return QStringLiteral(ZAV_ROOT_R ".") + QLatin1String(suffix); }

// Types an entry into a page's "add" field, as the operator does before Apply: each round its own.
std::function<void(QDialog *, int)> typeInto(const char *edit, QStringList texts) {
  return [edit, texts](QDialog *page, int round) {
    auto *e = page->findChild<QLineEdit *>(QLatin1String(edit));
    ASSERT_TRUE(e) << edit;
    e->setFocus(Qt::MouseFocusReason);
    e->setText(texts[round % texts.size()]);
  };
}

// The fresh page lists the round's entry, and the unit holds it in one of the list's slots.
std::function<void(QDialog *, const SimState &, const QStringList &, int)> listed(const char *view, QStringList shown,
                                                                                  const char *slotColumn,
                                                                                  QStringList deviceForm) {
  return [=](QDialog *fresh, const SimState &device, const QStringList &, int round) {
    const QString entry = shown[round % shown.size()], held = deviceForm[round % deviceForm.size()];
    // With the filter off, Apply adds nothing.
    auto *filter = fresh->findChild<QComboBox *>(QStringLiteral("CB_FilterCtrl"));
    const bool added = !filter || filter->currentText() != QLatin1String("Disable");
    auto *list = fresh->findChild<QTreeWidget *>(QLatin1String(view));
    ASSERT_TRUE(list) << view;
    bool found = false;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      for (int c = 0; c < list->columnCount(); ++c) found = found || list->topLevelItem(i)->text(c) == entry;
    EXPECT_EQ(found, added) << view << (added ? " does not list " : " lists ") << entry.toStdString();
    bool holds = false;
    for (int slot = 1; slot <= 16; ++slot)
      holds = holds || device.Raw((R(slotColumn) + QStringLiteral(".%1").arg(slot)).toLatin1()) == held;
    EXPECT_EQ(holds, added) << "a slot of " << slotColumn << (added ? " should" : " should not") << " hold "
                            << held.toStdString();
  };
}

// The entry typed before Apply goes into the last free slot of the list's table (all zero), unless the
// filter is off.
std::function<void(const QMap<QString, QString> &, const SimState &, int, Expected &)> addedToLastFreeSlot(
    const char *slotColumn, QStringList octetsHex) {
  return [=](const QMap<QString, QString> &shown, const SimState &before, int round, Expected &e) {
    if (shown.value(QStringLiteral("CB_FilterCtrl")) == QLatin1String("Disable")) return;
    int last = 0;
    for (int slot = 1; slot <= 16; ++slot) {
      const std::optional<Wire> w = before.Value((R(slotColumn) + QStringLiteral(".%1").arg(slot)).toLatin1());
      if (w && w->Data.count('\0') == w->Data.size()) last = slot;
    }
    ASSERT_GT(last, 0) << "no free slot in " << slotColumn;
    ExpectAlso(e, (R(slotColumn) + QStringLiteral(".%1").arg(last)).toLatin1(),
               Wire::Octets(QByteArray::fromHex(octetsHex[round % octetsHex.size()].toLatin1())),
               QStringLiteral("the entry added"));
  };
}

}  // namespace

const std::vector<Row> &Rows() {
  static const std::vector<Row> rows = {
      // ---- Basic ----
      {.Page = "Basic \\ LAN",
       .Mode = "static address",
       .Apply = "BT_LanCfgOk",
       .Success = {"Set Success!"},
       .Choices = {{"ED_IpAddr", "192.168.20.2"},
                   {"ED_SubMask", "255.255.255.0"},
                   {"ED_DefGw", "192.168.20.254"},
                   {"EDT_DNS1", "192.168.20.53"},
                   {"EDT_DNS2", "192.168.20.54"}},
       .Keep = {"CB_IPFrom"},  // its other choice restarts the unit: a row of its own
       .Boxes = {"Warning: Wait for a moment,Please connect with new IP address!."}},
      {.Page = "Basic \\ LAN",
       .Mode = "address from DHCP",
       .Apply = "BT_LanCfgOk",
       .Success = {"Set Success!"},
       .Choices = {{"CB_IPFrom", "Dynamic (DHCP)"}},
       .Boxes = {"Warning: Device will reboot and Orvix will be disconnected,continue?"},
       .Restarts = true,
       .Rounds = 1,
       .Commands = {"cSaveActivate=1"}},

      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WEP with ASCII keys, 802.11g WPA2-Personal",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "Open System"},
                   {"Ed_SecEncypa", "Enable"},
                   {"Ed_KeyType", "ASCII"},
                   {"Ed_SecAuthgTemp", "WPA2-Personal"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},  // the WDS modes have rows of their own
      },
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WPA2-Enterprise with accounting and backup servers, 802.11g 802.1x with static keys",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "WPA2-Enterprise"},
                   {"CB_AccountMode", "Enable"},
                   {"CB_RadiusMode", "Enable"},
                   {"Ed_SecRadiusServer", "192.168.20.13"},
                   {"Ed_SecRadiusport", "1645"},
                   {"Ed_SecRadiusSecret", "backup-secret"},
                   {"CB_SecAccountingMode", "Enable"},
                   {"Ed_SecAccountServer", "192.168.20.14"},
                   {"Ed_SecAccountPort", "1646"},
                   {"Ed_SecAuthgTemp", "802.1x"},
                   {"CB_8021xTypeg", "Static"},
                   {"Ed_8021xEncryptg", "Enable"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"}},
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a 802.1x with dynamic keys, 802.11g Shared Key with HEX keys",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "802.1x"},
                   {"Ed_8021xEncrypta", "Enable"},
                   {"CB_8021xTypea", "Dynamic"},
                   {"Ed_SecAuthgTemp", "Shared Key"},
                   {"Ed_KeyType_g", "HEX"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"}},
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WDS with AP, 802.11g WDS",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"ED_APModeComboBox", "WDS with AP"},
                   {"Ed_ReMAddra0", "0011AABB2201"},
                   {"Ed_ReMAddra1", "0011AABB2203"},
                   {"ED_APModeComboBoxg", "WDS"},
                   {"Ed_ReMAddrg0", "0011AABB2202"}},
       .Boxes = {"Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!",
                 "Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!"}},
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WPA-Auto-Personal, 802.11g WPA-Auto-Enterprise",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "WPA-Auto-Personal"}, {"Ed_SecAuthgTemp", "WPA-Auto-Enterprise"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"}},

      // ---- Advanced ----
      {.Page = "Advanced \\ Performance",
       .Mode = "802.11a",
       .Apply = "Bt_Apply_a",
       .Success = {"Setting Success!"},
       .Keep = {"CB_DateStatus_a"},  // off, it takes the rates with it: the 802.11g row switches it
       .OnlyTab = 0},
      {.Page = "Advanced \\ Performance",
       .Mode = "802.11g",
       .Apply = "Bt_Apply_g",
       .Success = {"Setting Success!"},
       .Boxes = {"Warning: It will Reset Data Rate Settings to 11b only Default Status! Continue?",
                 "Warning: It will Reset Data Rate Settings to 11g only Default Status! Continue?"},
       .OnlyTab = 1},
      {.Page = "Advanced \\ Grouping", .Mode = "settings", .Apply = "Bt_Apply", .Success = {"Setting OK!"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a Multi-SSID 1 with WEP",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Multi-SSID 1"}},
       .Choices = {{"SecurityComboTmp", "Open System"}},  // the primary SSID is no enterprise one
       .Keep = {"IfEnabMuSSID"},                          // off, it takes the SSIDs with it: a row of its own
       .Prior = {R("3.4.2.1.1.1"), "i", "1"},
       .Entry = 2},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g Multi-SSID 2 with WPA2-Personal",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Multi-SSID 2"}},
       .Choices = {{"SecurityComboTmp", "WPA2-Personal"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1"},
       .Radio = 2,
       .Entry = 3},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a Multi-SSID 3 with WPA-Enterprise",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Multi-SSID 3"}},
       .Choices = {{"SecurityCombo", "WPA-Enterprise"}},
       .Keep = {"IfEnabMuSSID"},
       // Enterprise secondary SSIDs share the primary SSID's RADIUS server: the primary is one too.
       .Prior = {R("3.4.2.1.1.1"), "i", "1", R("2.1.1.1.8.1"), "i", "4", R("3.4.3.1.4.1.1"), "i", "4", R("2.1.4.0"),
                 "s", "192.168.20.12"},
       .Entry = 4},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g primary SSID",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Primary SSID"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1"},
       .Radio = 2},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a off",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Primary SSID"}},
       .Choices = {{"IfEnabMuSSID", "unchecked"}},
       .Keep = {"CHK_VLanState"},  // VLANs need multi-SSID: on, it would turn it on again
       .Prior = {R("3.4.2.1.1.1"), "i", "1"}},
      {.Page = "Advanced \\ Rogue AP", .Mode = "detection settings", .Apply = "Apply_Btn", .Success = {"Set Success!"}},
      {.Page = "Advanced \\ Ethernet MAC ACL",
       .Mode = "mode and a new entry",
       .Apply = "Bt_Apply",
       // The mode's "Set OK!", then the list read again with the new entry; with the filter off, no entry.
       .Success = {"Get OK!", "Set OK!"},
       .BeforeApply = typeInto("Ed_MacAdd", {"0A1B2C3D4E5F", "0A1B2C3D4E60", "0A1B2C3D4E61", "0A1B2C3D4E62"}),
       .Once = "a second Apply would add the typed entry again, which the page refuses as a duplicate",
       .Adds = addedToLastFreeSlot("3.2.1.2.1.2", {"0A1B2C3D4E5F", "0A1B2C3D4E60", "0A1B2C3D4E61", "0A1B2C3D4E62"}),
       .Verify = listed("LV_UerMACAddress", {"0A1B2C3D4E5F", "0A1B2C3D4E60", "0A1B2C3D4E61", "0A1B2C3D4E62"}, "3.2.1.2.1.2",
                       {"0A1B2C3D4E5F", "0A1B2C3D4E60", "0A1B2C3D4E61", "0A1B2C3D4E62"})},
      {.Page = "Advanced \\ Wireless MAC ACL",
       .Mode = "802.11a mode and a new entry",
       .Apply = "Bt_Apply",
       .Success = {"Get OK!", "Set OK!"},
       .BeforeApply = typeInto("Ed_MacAdd", {"00AB00CD00EF", "00AB00CD00E0", "00AB00CD00E1", "00AB00CD00E2"}),
       .Once = "a second Apply would add the typed entry again, which the page refuses as a duplicate",
       .Adds = addedToLastFreeSlot("3.2.2.2.1.2.1", {"00AB00CD00EF", "00AB00CD00E0", "00AB00CD00E1", "00AB00CD00E2"}),
       .Verify = listed("LV_UerMACAddress", {"00AB00CD00EF", "00AB00CD00E0", "00AB00CD00E1", "00AB00CD00E2"}, "3.2.2.2.1.2.1",
                       {"00AB00CD00EF", "00AB00CD00E0", "00AB00CD00E1", "00AB00CD00E2"})},
      {.Page = "Advanced \\ Wireless MAC ACL",
       .Mode = "802.11g mode and a new entry",
       .Apply = "Bt_Apply",
       .Success = {"Get OK!", "Set OK!"},
       .Select = {{"CB_Band", "IEEE802.11g"}},
       .BeforeApply = typeInto("Ed_MacAdd", {"00AB00CD00F0", "00AB00CD00F1", "00AB00CD00F2", "00AB00CD00F3"}),
       .Radio = 2,
       .Once = "a second Apply would add the typed entry again, which the page refuses as a duplicate",
       .Adds = addedToLastFreeSlot("3.2.2.2.1.2.2", {"00AB00CD00F0", "00AB00CD00F1", "00AB00CD00F2", "00AB00CD00F3"}),
       .Verify = listed("LV_UerMACAddress", {"00AB00CD00F0", "00AB00CD00F1", "00AB00CD00F2", "00AB00CD00F3"}, "3.2.2.2.1.2.2",
                       {"00AB00CD00F0", "00AB00CD00F1", "00AB00CD00F2", "00AB00CD00F3"})},
      {.Page = "Advanced \\ Wireless IP ACL",
       .Mode = "mode and a new entry",
       .Apply = "Bt_Apply",
       .Success = {"Get OK!", "Set OK!"},
       .BeforeApply = typeInto("Ed_IPAdd", {"192.168.20.77", "192.168.20.78", "192.168.20.79", "192.168.20.80"}),
       .Once = "a second Apply would add the typed entry again, which the page refuses as a duplicate",
       .Adds = addedToLastFreeSlot("3.2.3.2.1.2", {"C0A8144D", "C0A8144E", "C0A8144F", "C0A81450"}),
       .Verify = listed("LV_UerIPAddress", {"192.168.20.77", "192.168.20.78", "192.168.20.79", "192.168.20.80"}, "3.2.3.2.1.2",
                       {"C0A8144D", "C0A8144E", "C0A8144F", "C0A81450"})},
      {.Page = "Advanced \\ WLAN Partition",
       .Mode = "802.11a",
       .Apply = "BT_Apply",
       .Success = {"Setting OK!"},
       .Boxes = {"Warning: AP will block all multicast/broadcasts from Ethernet to Wireless,except DHCP's!"}},
      {.Page = "Advanced \\ WLAN Partition",
       .Mode = "802.11g",
       .Apply = "BT_Apply",
       .Success = {"Setting OK!"},
       .Select = {{"CB_Wband", "IEEE 802.11g"}},
       .Boxes = {"Warning: AP will block all multicast/broadcasts from Ethernet to Wireless,except DHCP's!"},
       .Radio = 2},
      {.Page = "Advanced \\ DHCP Server",
       .Mode = "dynamic pool",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .OnlyTab = 0},
      {.Page = "Advanced \\ DHCP Server",
       .Mode = "static entry",
       .Apply = "Apply",
       .Success = {"Get OK!"},  // the lists read again once the unit took the entry
       .Select = {{"PageControl1", "Static Pool Settings  "}, {"User_ListView", "1"}},
       .Prior = {R("3.7.1.0"), "i", "1"},  // the server on: its static list can be edited
       .Opener = "Bt_Set",
       .Dialog = "FM_StaticIP",
       .AfterOpen =
           [](QDialog *page, QWidget *) {
             auto *dhcp = static_cast<TFM_DHCP *>(page);
             dhcp->StaticIP->WaitCountdown = 1;
             dhcp->StaticIP->Probe = [](const QString &, QString *) { return false; };  // nothing answers
           }},

      // ---- Tool ----
      {.Page = "Tools \\ Administrator Settings",
       .Mode = "account, console, management VLAN, LBS and ping",
       .Apply = "OK",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_NPwd", "s3cret12"},
                   {"Ed_CNP", "s3cret12"},
                   {"CkBx_LBS", "checked"},
                   {"Ed_TrapServIP", "192.168.20.162"}},
       .Keep = {"CkBx_ManagerState"},  // the IP limit has its own row
       .Prior = {R("3.4.1.1.1.1"), "i", "1"},  // the management VLAN needs VLANs on a radio
       .BeforeOpen = [](QWidget *main) { static_cast<TMainForm *>(main)->Edt_LBSSupport->setText("1"); }},
      {.Page = "Tools \\ Administrator Settings",
       .Mode = "managers limited to an address range",
       .Apply = "OK",
       .Success = {"Setting Success!"},
       .Choices = {{"CkBx_ManagerState", "checked"}},
       .Prior = {R("3.4.1.1.1.1"), "i", "1"},
       // A range goes in with Add, before Apply switches the limit on: each round its own.
       .BeforeApply =
           [](QDialog *page, int round) {
             page->findChild<QLineEdit *>("Ed_FromIP")->setText(QStringLiteral("192.168.20.%1").arg(30 + 10 * round));
             page->findChild<QLineEdit *>("Ed_ToIP")->setText(QStringLiteral("192.168.20.%1").arg(39 + 10 * round));
             page->findChild<QPushButton *>("Btn_Add")->click();
             EXPECT_TRUE(PageDriver::WaitSettled(page, {}, 15000));
           },
       .Rounds = 4,  // the list holds four ranges
       .Verify = listed("ListView_User", {"192.168.20.30", "192.168.20.40", "192.168.20.50", "192.168.20.60"},
                        "4.1.10.1.2", {"C0A8141E", "C0A81428", "C0A81432", "C0A8143C"})},
      {.Page = "Tool \\ SNTP", .Mode = "time settings", .Apply = "Bt_Apply", .Success = {"Setting success!"}},

      // ---- Status ----
      {.Page = "Status \\  Log Settings",
       .Mode = "remote log and mail",
       .Apply = "Bt_Apply",
       .Success = {"Set Success!"},
       .Choices = {{"CB_SMTPStatus", "checked"},
                   {"EDT_Server", "192.168.20.25"},
                   {"EDT_Sender", "ops@example.com"},
                   {"EDT_Recipient", "noc@example.net"}}},
      {.Page = "Status \\  Log Settings",
       .Mode = "remote log and mail off",
       .Apply = "Bt_Apply",
       .Success = {"Set Success!"},
       .Choices = {{"CB_SMTPStatus", "unchecked"}, {"LogServerEdit", ""}},
       .Prior = {R("6.5.2.1.0"), "i", "1", R("6.5.2.2.0"), "a", "192.168.20.9", R("6.5.3.1.0"), "i", "2",
                 R("6.5.3.2.0"), "s", "192.168.20.25", R("6.5.3.3.0"), "s", "ops@example.com", R("6.5.3.4.0"), "s",
                 "noc@example.net"}},
  };
  return rows;
}

}  // namespace Sweep
