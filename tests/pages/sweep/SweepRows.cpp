#include "SweepRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "Main.h"
#include "PageDriver.h"
#include "SimState.h"
#include "ZavMibRoots.h"
#include "advanced/DHCP.h"
#include "advanced/StaticIP.h"

namespace Sweep {

namespace {

QString R(const char *suffix) { return QStringLiteral(ZAV_ROOT_R ".") + QLatin1String(suffix); }

// Types an address into a page's "add" field, as the operator does before Apply.
std::function<void(QDialog *)> typeInto(const char *edit, const char *text) {
  return [edit, text](QDialog *page) {
    auto *e = page->findChild<QLineEdit *>(QLatin1String(edit));
    ASSERT_TRUE(e) << edit;
    e->setFocus(Qt::MouseFocusReason);
    e->setText(QLatin1String(text));
  };
}

// The fresh page lists the entry, and the unit holds it in one of the list's slots.
std::function<void(QDialog *, const SimState &, const QStringList &)> listed(const char *view, const char *shown,
                                                                             const char *slotColumn,
                                                                             const char *deviceForm) {
  return [=](QDialog *fresh, const SimState &device, const QStringList &) {
    auto *list = fresh->findChild<QTreeWidget *>(QLatin1String(view));
    ASSERT_TRUE(list) << view;
    bool found = false;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      for (int c = 0; c < list->columnCount(); ++c)
        found = found || list->topLevelItem(i)->text(c) == QLatin1String(shown);
    EXPECT_TRUE(found) << view << " does not list " << shown;
    bool held = false;
    for (int slot = 1; slot <= 16; ++slot)
      held =
          held || device.Raw((R(slotColumn) + QStringLiteral(".%1").arg(slot)).toLatin1()) == QLatin1String(deviceForm);
    EXPECT_TRUE(held) << "no slot of " << slotColumn << " holds " << deviceForm;
  };
}

// The WEP key edits of both radios show ASCII keys as their characters; the unit holds every key as
// the text of its octets in hexadecimal, and the fresh page shows them as typed.
const QStringList kKeyEdits = {"Ed_Key1a", "Ed_Key2a", "Ed_Key3a", "Ed_Key4a",
                               "Ed_Key1g", "Ed_Key2g", "Ed_Key3g", "Ed_Key4g"};
void keysAsTheUnitHolds(QDialog *fresh, const SimState &device, const QStringList &) {
  for (int radio : {1, 2}) {
    auto *type = fresh->findChild<QComboBox *>(QLatin1String(radio == 1 ? "Ed_KeyType" : "Ed_KeyType_g"));
    ASSERT_TRUE(type);
    for (int k = 1; k <= 4; ++k) {
      auto *edit = fresh->findChild<QLineEdit *>(kKeyEdits[(radio - 1) * 4 + k - 1]);
      ASSERT_TRUE(edit);
      const QString shown = edit->text();
      const QString hex =
          type->currentText() == QLatin1String("ASCII") ? QString::fromLatin1(shown.toLatin1().toHex()) : shown;
      const auto held = device.Raw((R("2.1.3.1.2") + QStringLiteral(".%1.%2").arg(radio).arg(k)).toLatin1());
      ASSERT_TRUE(held) << edit->objectName().toStdString();
      EXPECT_EQ(QString::fromLatin1(QByteArray::fromHex(held->toLatin1())).toLower(), hex.toLower())
          << edit->objectName().toStdString();
    }
  }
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
       .Restarts = true},

      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WEP with ASCII keys, 802.11g WPA2-Personal",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "Open System"},
                   {"Ed_SecEncypa", "Enable"},
                   {"Ed_KeyType", "ASCII"},
                   {"Ed_SecAuthgTemp", "WPA2-Personal"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},  // the WDS modes have rows of their own
       .DeviceForm = kKeyEdits,
       .Verify = keysAsTheUnitHolds},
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
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},
       .DeviceForm = kKeyEdits,
       .Verify = keysAsTheUnitHolds},
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a 802.1x with dynamic keys, 802.11g Shared Key with HEX keys",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "802.1x"},
                   {"Ed_8021xEncrypta", "Enable"},
                   {"CB_8021xTypea", "Dynamic"},
                   {"Ed_SecAuthgTemp", "Shared Key"},
                   {"Ed_KeyType_g", "HEX"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},
       .DeviceForm = kKeyEdits,
       .Verify = keysAsTheUnitHolds},
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WDS with AP, 802.11g WDS",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"ED_APModeComboBox", "WDS with AP"},
                   {"Ed_ReMAddra0", "0011AABB2201"},
                   {"Ed_ReMAddra1", "0011AABB2203"},
                   {"ED_APModeComboBoxg", "WDS"},
                   {"Ed_ReMAddrg0", "0011AABB2202"}},
       .DeviceForm = kKeyEdits,
       .Boxes = {"Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!",
                 "Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!"},
       .Verify = keysAsTheUnitHolds},
      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WPA-Auto-Personal, 802.11g WPA-Auto-Enterprise",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "WPA-Auto-Personal"}, {"Ed_SecAuthgTemp", "WPA-Auto-Enterprise"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},
       .DeviceForm = kKeyEdits,
       .Verify = keysAsTheUnitHolds},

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
       .Boxes = {"Warning: It will Reset Data Rate Settings to 11b only Default Status! Continue?"},
       .OnlyTab = 1},
      {.Page = "Advanced \\ Grouping", .Mode = "settings", .Apply = "Bt_Apply", .Success = {"Setting OK!"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a Multi-SSID 1 with WEP",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Multi-SSID 1"}},
       .Choices = {{"SecurityComboTmp", "Open System"}},  // the primary SSID is no enterprise one
       .Keep = {"IfEnabMuSSID"},                          // off, it takes the SSIDs with it: a row of its own
       .Prior = {R("3.4.2.1.1.1"), "i", "1"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g Multi-SSID 2 with WPA2-Personal",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Multi-SSID 2"}},
       .Choices = {{"SecurityComboTmp", "WPA2-Personal"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a Multi-SSID 3 with WPA-Enterprise",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Multi-SSID 3"}},
       .Choices = {{"SecurityCombo", "WPA-Enterprise"}},
       .Keep = {"IfEnabMuSSID"},
       // Enterprise secondary SSIDs share the primary SSID's RADIUS server: the primary is one too.
       .Prior = {R("3.4.2.1.1.1"), "i", "1", R("2.1.1.1.8.1"), "i", "4", R("3.4.3.1.4.1.1"), "i", "4", R("2.1.4.0"),
                 "s", "192.168.20.12"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g primary SSID",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Primary SSID"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1"}},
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
       .Success = {"Get OK!"},  // the mode's "Set OK!", then the list read again with the new entry
       .Keep = {"Ed_MacAdd"},   // the entry to add, not a setting: the list shows it afterwards
       .BeforeApply = typeInto("Ed_MacAdd", "0A1B2C3D4E5F"),
       .Verify = listed("LV_UerMACAddress", "0A1B2C3D4E5F", "3.2.1.2.1.2", "0A1B2C3D4E5F")},
      {.Page = "Advanced \\ Wireless MAC ACL",
       .Mode = "802.11a mode and a new entry",
       .Apply = "Bt_Apply",
       .Success = {"Get OK!"},
       .Keep = {"Ed_MacAdd", "CB_Band"},
       .BeforeApply = typeInto("Ed_MacAdd", "00AB00CD00EF"),
       .Verify = listed("LV_UerMACAddress", "00AB00CD00EF", "3.2.2.2.1.2.1", "00AB00CD00EF")},
      {.Page = "Advanced \\ Wireless MAC ACL",
       .Mode = "802.11g mode and a new entry",
       .Apply = "Bt_Apply",
       .Success = {"Get OK!"},
       .Select = {{"CB_Band", "IEEE802.11g"}},
       .Keep = {"Ed_MacAdd"},
       .BeforeApply = typeInto("Ed_MacAdd", "00AB00CD00F0"),
       .Verify = listed("LV_UerMACAddress", "00AB00CD00F0", "3.2.2.2.1.2.2", "00AB00CD00F0")},
      {.Page = "Advanced \\ Wireless IP ACL",
       .Mode = "mode and a new entry",
       .Apply = "Bt_Apply",
       .Success = {"Get OK!"},
       .Keep = {"Ed_IPAdd"},
       .BeforeApply = typeInto("Ed_IPAdd", "192.168.20.77"),
       .Verify = listed("LV_UerIPAddress", "192.168.20.77", "3.2.3.2.1.2", "C0A8144D")},
      {.Page = "Advanced \\ WLAN Partition",
       .Mode = "802.11a",
       .Apply = "BT_Apply",
       .Success = {"Setting OK!"},
       .Keep = {"CB_Wband"}},  // which radio's settings are shown
      {.Page = "Advanced \\ WLAN Partition",
       .Mode = "802.11g",
       .Apply = "BT_Apply",
       .Success = {"Setting OK!"},
       .Select = {{"CB_Wband", "IEEE 802.11g"}}},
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
       // The old password and its confirmation help to type the new one; the IP limit has its own row.
       .Keep = {"Ed_OPwd", "Ed_CNP", "CkBx_ManagerState", "Ed_FromIP", "Ed_ToIP"},
       .Prior = {R("3.4.1.1.1.1"), "i", "1"},  // the management VLAN needs VLANs on a radio
       .BeforeOpen = [](QWidget *main) { static_cast<TMainForm *>(main)->Edt_LBSSupport->setText("1"); }},
      {.Page = "Tools \\ Administrator Settings",
       .Mode = "managers limited to an address range",
       .Apply = "OK",
       .Success = {"Setting Success!"},
       .Choices = {{"CkBx_ManagerState", "checked"}},
       .Keep = {"Ed_OPwd", "Ed_NPwd", "Ed_CNP", "Ed_FromIP", "Ed_ToIP"},
       .Prior = {R("3.4.1.1.1.1"), "i", "1"},
       // The range goes in with Add, before Apply switches the limit on.
       .BeforeApply =
           [](QDialog *page) {
             page->findChild<QLineEdit *>("Ed_FromIP")->setText("192.168.20.30");
             page->findChild<QLineEdit *>("Ed_ToIP")->setText("192.168.20.40");
             page->findChild<QPushButton *>("Btn_Add")->click();
             EXPECT_TRUE(PageDriver::WaitSettled(page, {}, 15000));
           },
       .Verify = listed("ListView_User", "192.168.20.30", "4.1.10.1.2", "C0A8141E")},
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
