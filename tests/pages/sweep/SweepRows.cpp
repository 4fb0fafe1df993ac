/*
 * Builds the sweep's table of rows, one for each page and mode. Each Row names the page, its Apply
 * button, the expected success texts and message boxes, the controls to select or set, the
 * controls to keep as found, and the prior unit values. A few rows carry callbacks made by the
 * helpers here: typeInto fills an add field before Apply, addedToLastFreeSlot says which table
 * slot the unit should then hold, and listed checks the fresh page and the unit's state
 * afterwards. Each helper picks its value by round modulo its list's length. Rows() builds the
 * table once and returns a reference to it.
 */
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
  // The lambda copies the field-name pointer and the texts, so it outlives this call; the pointer
  // must stay valid, as the string literals passed here do. Rounds past the end of the list start
  // over: round 5 with four texts types texts[1].
  return [edit, texts](QDialog *page, int round) {
    auto *e = page->findChild<QLineEdit *>(QLatin1String(edit));
    // ASSERT_TRUE returns from this lambda only. A missing field fails the test and skips the
    // typing, but the caller carries on.
    ASSERT_TRUE(e) << edit;
    e->setFocus(Qt::MouseFocusReason);
    // setText replaces whatever the field held, so a previous round's text never remains in it.
    e->setText(texts[round % texts.size()]);
  };
}

// The fresh page lists the round's entry, and the unit holds it in one of the list's slots.
std::function<void(QDialog *, const SimState &, const QStringList &, int)> listed(const char *view, QStringList shown,
                                                                                  const char *slotColumn,
                                                                                  QStringList deviceForm) {
  return [=](QDialog *fresh, const SimState &device, const QStringList &, int round) {
    // A one-element list, as the static DHCP row passes, gives the same entry in every round.
    const QString entry = shown[round % shown.size()], held = deviceForm[round % deviceForm.size()];
    // With the filter off, Apply adds nothing.
    auto *filter = fresh->findChild<QComboBox *>(QStringLiteral("CB_FilterCtrl"));
    // Without a filter combo on the page, the entry is always expected. With one, it is expected
    // only when the combo's text is anything but "Disable".
    const bool added = !filter || filter->currentText() != QLatin1String("Disable");
    auto *list = fresh->findChild<QTreeWidget *>(QLatin1String(view));
    // When the list view is missing, ASSERT leaves the lambda, so the slot check below is skipped
    // as well.
    ASSERT_TRUE(list) << view;
    bool found = false;
    // Any column of any top-level item may carry the entry, but child items are not searched.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      for (int c = 0; c < list->columnCount(); ++c) found = found || list->topLevelItem(i)->text(c) == entry;
    // The check runs both ways: with the filter off, finding the entry fails just as missing it
    // does with the filter on.
    EXPECT_EQ(found, added) << view << (added ? " does not list " : " lists ") << entry.toStdString();
    bool holds = false;
    // Slots 1 to 16 are tried in turn. A slot absent from the state gives nullopt from Raw, which
    // never equals held, so it counts as not holding the entry. Raw gives octets as upper-case
    // hexadecimal without "0x", and deviceForm must use that same form.
    for (int slot = 1; slot <= 16; ++slot)
      holds = holds || device.Raw((R(slotColumn) + QStringLiteral(".%1").arg(slot)).toLatin1()) == held;
    // The message names the slot column and the value looked for, so a failing round identifies
    // its own entry.
    EXPECT_EQ(holds, added) << "a slot of " << slotColumn << (added ? " should" : " should not") << " hold "
                            << held.toStdString();
  };
}

// The entry typed before Apply goes into the last free slot of the list's table (all zero), unless the
// filter is off.
std::function<void(const QMap<QString, QString> &, const SimState &, int, Expected &)> addedToLastFreeSlot(
    const char *slotColumn, QStringList octetsHex) {
  // shown maps control names to the texts the page showed before Apply. Only CB_FilterCtrl is read
  // here, and when it reads "Disable" no change is expected.
  return [=](const QMap<QString, QString> &shown, const SimState &before, int round, Expected &e) {
    if (shown.value(QStringLiteral("CB_FilterCtrl")) == QLatin1String("Disable")) return;
    // last ends at the highest free slot, or at 0 when no slot is free: with slots 14, 15 and 16
    // free it becomes 16.
    int last = 0;
    for (int slot = 1; slot <= 16; ++slot) {
      // The instance is the column followed by the slot number: column "3.2.1.2.1.2" and slot 16
      // give ZAV_ROOT_R ".3.2.1.2.1.2.16".
      const std::optional<Wire> w = before.Value((R(slotColumn) + QStringLiteral(".%1").arg(slot)).toLatin1());
      // A slot is free when every byte is zero. An empty value also counts as free, since its zero
      // count and its size are both 0. A slot missing from the state is never free.
      if (w && w->Data.count('\0') == w->Data.size()) last = slot;
    }
    // ASSERT_GT leaves the lambda when no slot is free, so nothing is expected for that round.
    ASSERT_GT(last, 0) << "no free slot in " << slotColumn;
    // The round's hexadecimal text is decoded to octets: "0A1B2C3D4E5F" becomes six bytes,
    // expected as an 'x' value in the chosen slot and labelled as the entry added.
    ExpectAlso(e, (R(slotColumn) + QStringLiteral(".%1").arg(last)).toLatin1(),
               Wire::Octets(QByteArray::fromHex(octetsHex[round % octetsHex.size()].toLatin1())),
               QStringLiteral("the entry added"));
  };
}

// The box text as the WDS rows expect it, character for character, including the double space and
// the missing space after "or".
const char *const kWdsWarning = "Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!";

// A wireless row choosing each radio's authentication (and what goes with it), modes kept.
Row wireless(const char *mode, std::vector<Choice> choices, QStringList prior = {}) {
  // Designated initializers must follow Row's member order, so the fields here keep that order,
  // and every member not named takes its default. prior defaults to an empty list, so rows with no
  // prior values pass only a mode and choices.
  return {.Page = "Basic \\ Wireless",
          .Mode = mode,
          .Apply = "Bt_Apply",
          .Success = {"Setting Success!"},
          .Choices = std::move(choices),
          .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},  // the WDS modes have rows of their own
          .Prior = std::move(prior)};
}

}  // namespace

// The function-local static is built on the first call only, and C++11 guarantees that build runs
// once even if threads race. Later calls return the same vector, which lives until the program
// ends.
const std::vector<Row> &Rows() {
  // Each braced entry is one Row. Prior lists instance, type letter and value in threes, the same
  // shape as a state file line, so R("2.1.1.1.8.1"), "i", "7" is one value and "x" values are
  // hexadecimal octets. Choices pairs a control with the item, text, or "checked"/"unchecked" to
  // give it. Select pairs controls with items picked first. Keep names controls left as found.
  // Boxes has one text per box, so the row putting both radios into WDS lists its warning twice.
  // Held entries read "name[instance]: reason".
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
      {.Page = "Basic \\ LAN",
       .Mode = "second DNS server removed",
       .Apply = "BT_LanCfgOk",
       .Success = {"Set Success!"},
       .Choices = {{"EDT_DNS2", ""}},
       .Keep = {"CB_IPFrom", "EDT_DNS1"},
       .Boxes = {"Warning: Wait for a moment,Please connect with new IP address!."},
       .Prior = {R("2.2.5.0"), "a", "192.168.20.53", R("2.2.6.0"), "a", "192.168.20.54"},
       .Rounds = 1},
      {.Page = "Basic \\ LAN",
       .Mode = "static address again",
       .Apply = "BT_LanCfgOk",
       .Success = {"Set Success!"},
       .Choices = {{"CB_IPFrom", "Static (Manual)"}, {"ED_IpAddr", "192.168.30.2"}, {"ED_DefGw", "192.168.30.254"}},
       .Boxes = {"Warning: Wait for a moment,Please connect with new IP address!."},
       .Prior = {R("2.2.1.0"), "i", "2"}},

      {.Page = "Basic \\ Wireless",
       .Mode = "802.11a WEP with ASCII keys, 802.11g WPA2-Personal",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"Ed_SecAuthaTemp", "Open System"},
                   {"Ed_SecEncypa", "Enable"},
                   {"Ed_KeyType", "ASCII"},
                   {"Ed_SecAuthgTemp", "WPA2-Personal"}},
       .Keep = {"ED_APModeComboBox", "ED_APModeComboBoxg"},  // the WDS modes have rows of their own
       .Prior = {R("2.1.1.1.8.1"), "i", "7"}},
      wireless("802.11a Shared Key, 802.11g Open System",
               {{"Ed_SecAuthaTemp", "Shared Key"}, {"Ed_SecAuthgTemp", "Open System"}},
               {R("2.1.1.1.8.2"), "i", "7"}),
      wireless("802.11a and 802.11g Open System / Shared Key",
               {{"Ed_SecAuthaTemp", "Open System / Shared Key"}, {"Ed_SecAuthgTemp", "Open System / Shared Key"}}),
      wireless("802.11a WPA-Enterprise, 802.11g WPA-Personal",
               {{"Ed_SecAuthaTemp", "WPA-Enterprise"}, {"Ed_SecAuthgTemp", "WPA-Personal"}}),
      wireless("802.11a WPA-Personal, 802.11g WPA-Enterprise",
               {{"Ed_SecAuthaTemp", "WPA-Personal"}, {"Ed_SecAuthgTemp", "WPA-Enterprise"}}),
      wireless("802.11a WPA2-Personal, 802.11g WPA2-Enterprise",
               {{"Ed_SecAuthaTemp", "WPA2-Personal"}, {"Ed_SecAuthgTemp", "WPA2-Enterprise"}}),
      wireless("802.11a WPA-Auto-Enterprise, 802.11g WPA-Auto-Personal",
               {{"Ed_SecAuthaTemp", "WPA-Auto-Enterprise"}, {"Ed_SecAuthgTemp", "WPA-Auto-Personal"}}),
      wireless("802.11a 802.1x with static keys from dynamic ones, 802.11g 802.1x unencrypted",
               {{"Ed_SecAuthaTemp", "802.1x"},
                {"Ed_8021xEncrypta", "Enable"},
                {"CB_8021xTypea", "Static"},
                {"Ed_SecAuthgTemp", "802.1x"},
                {"CB_8021xTypeg", "Dynamic"},
                {"Ed_8021xEncryptg", "Disable"}},
               {R("2.1.1.1.15.1"), "i", "1", R("2.1.1.1.9.2"), "i", "1"}),
      wireless("802.11a Open System unencrypted, 802.11g 802.1x with static keys from dynamic ones",
               {{"Ed_SecAuthaTemp", "Open System"},
                {"Ed_SecEncypa", "Disable"},
                {"Ed_SecAuthgTemp", "802.1x"},
                {"Ed_8021xEncryptg", "Enable"},
                {"CB_8021xTypeg", "Static"}},
               {R("2.1.1.1.9.1"), "i", "1", R("2.1.1.1.8.2"), "i", "10", R("2.1.1.1.15.2"), "i", "1"}),
      wireless("802.11a 802.1x unencrypted, 802.11g Open System unencrypted",
               {{"Ed_SecAuthaTemp", "802.1x"}, {"Ed_8021xEncrypta", "Disable"}, {"Ed_SecAuthgTemp", "Open System"},
                {"Ed_SecEncypg", "Disable"}},
               {R("2.1.1.1.9.1"), "i", "1", R("2.1.1.1.9.2"), "i", "1", R("2.1.1.1.8.2"), "i", "7"}),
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
       .Mode = "802.11a WDS, 802.11g WDS with AP",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"ED_APModeComboBox", "WDS"},
                   {"Ed_ReMAddra0", "0011AABB2211"},
                   {"ED_APModeComboBoxg", "WDS with AP"},
                   {"Ed_ReMAddrg0", "0011AABB2212"},
                   {"Ed_ReMAddrg1", "0011AABB2213"}},
       .Boxes = {kWdsWarning}},
      {.Page = "Basic \\ Wireless",
       .Mode = "both radios back to Access Point",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"ED_APModeComboBox", "Access Point"}, {"ED_APModeComboBoxg", "Access Point"}},
       // RTS lengths of 2 to 255 are for WDS links only: in Access Point mode they become 2346.
       .Prior = {R("2.1.1.1.7.1"), "i", "3", R("2.1.1.1.7.2"), "i", "2", R("2.1.2.1.2.1.1"), "x", "0011AABB2221",
                 R("2.1.2.1.2.2.1"), "x", "0011AABB2222", R("3.1.1.9.1"), "i", "100", R("3.1.1.9.2"), "i", "200"}},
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
       .OnlyTab = 0,
       .Prior = {R("2.1.1.1.16.1"), "i", "0"},  // no automatic channel scan: the channel can be chosen
       .Held = {"adDataRate1Mb[3.5.2.1.2.1]: not shown for 802.11a; Apply writes the rates back as read",
                "adDataRate2Mb[3.5.2.1.3.1]: as 1 Mb/s", "adDataRate5dot5Mb[3.5.2.1.4.1]: as 1 Mb/s",
                "adDataRate11Mb[3.5.2.1.7.1]: as 1 Mb/s",
                "adDataRate6Mb[3.5.2.1.5.1]: never offered for a change (disabled with and without rate control)",
                "adDataRate12Mb[3.5.2.1.8.1]: as 6 Mb/s", "adDataRate24Mb[3.5.2.1.10.1]: as 6 Mb/s"}},
      {.Page = "Advanced \\ Performance",
       .Mode = "802.11g",
       .Apply = "Bt_Apply_g",
       .Success = {"Setting Success!"},
       .Boxes = {"Warning: It will Reset Data Rate Settings to 11b only Default Status! Continue?",
                 "Warning: It will Reset Data Rate Settings to 11g only Default Status! Continue?",
                 "Warning: It will Reset Data Rate Settings to Mixed Default Status! Continue?"},
       .OnlyTab = 1,
       .Prior = {R("2.1.1.1.16.2"), "i", "0"},
       .Held = {"adDataRate1Mb[3.5.2.1.2.2]: never offered for a change on the 802.11g tab (always disabled)",
                "adDataRate2Mb[3.5.2.1.3.2]: as 1 Mb/s"}},
      {.Page = "Advanced \\ Performance",
       .Mode = "802.11a rates under rate control",
       .Apply = "Bt_Apply_a",
       .Success = {"Setting Success!"},
       .Keep = {"CB_DateStatus_a"},  // the rates are offered under rate control only
       .OnlyTab = 0,
       .Prior = {R("3.5.1.1.2.1"), "i", "1"}},
      {.Page = "Advanced \\ Performance",
       .Mode = "802.11g rates in 11b only",
       .Apply = "Bt_Apply_g",
       .Success = {"Setting Success!"},
       .Keep = {"CB_bgModeg", "CB_DateStatus_g"},  // the 5.5 and 11 Mb/s rates are offered in this mode only
       .OnlyTab = 1,
       .Prior = {R("3.1.1.14.2"), "i", "1", R("3.5.1.1.2.2"), "i", "1"}},
      {.Page = "Advanced \\ Performance",
       .Mode = "802.11g rates in mixed mode",
       .Apply = "Bt_Apply_g",
       .Success = {"Setting Success!"},
       .Keep = {"CB_bgModeg", "CB_DateStatus_g"},  // the 6, 12 and 24 Mb/s rates are offered here
       .OnlyTab = 1,
       .Prior = {R("3.1.1.14.2"), "i", "0", R("3.5.1.1.2.2"), "i", "1"}},
      {.Page = "Advanced \\ Grouping", .Mode = "settings", .Apply = "Bt_Apply", .Success = {"Setting OK!"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a Multi-SSID 1 with WEP",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Multi-SSID 1"}},
       .Choices = {{"SecurityComboTmp", "Open System"}},  // the primary SSID is no enterprise one
       .Keep = {"IfEnabMuSSID"},                          // off, it takes the SSIDs with it: a row of its own
       .Prior = {R("3.4.2.1.1.1"), "i", "1", R("3.4.3.1.4.1.2"), "i", "7"},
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
       .Mode = "802.11g switched on, both radios out of WDS",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Primary SSID"}},
       .Choices = {{"IfEnabMuSSID", "checked"}},
       .Boxes = {"Warning: If you enable Multi-SSID,AP Mode will be Access Point!"},
       .Prior = {R("2.1.1.1.7.1"), "i", "3", R("2.1.1.1.7.2"), "i", "3"},
       .Radio = 2,
       .Rounds = 1},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a switched on, out of WDS",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Primary SSID"}},
       .Choices = {{"IfEnabMuSSID", "checked"}},
       .Boxes = {"Warning: If you enable Multi-SSID,AP Mode will be Access Point!"},
       .Prior = {R("2.1.1.1.7.1"), "i", "3"},
       .Rounds = 1},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a Multi-SSID 5 through every security of the full list",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Multi-SSID 5"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.1"), "i", "1", R("2.1.1.1.8.1"), "i", "6", R("3.4.3.1.4.1.1"), "i", "6", R("2.1.4.0"),
                 "s", "192.168.20.12"},
       .Entry = 6,
       .Held = {"bSecRADIUSServer: the page writes the primary SSID's RADIUS server as read; its fields are never enabled here",
                "bSecRADIUSPort: as the server", "bSecRADIUSSecret: as the server"},
      },
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g Multi-SSID 7 through every security of the full list",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Multi-SSID 7"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1", R("2.1.1.1.8.2"), "i", "8", R("3.4.3.1.4.2.1"), "i", "8", R("2.1.4.0"),
                 "s", "192.168.20.12"},
       .Radio = 2,
       .Entry = 8,
       .Held = {"bSecRADIUSServer: the page writes the primary SSID's RADIUS server as read; its fields are never enabled here",
                "bSecRADIUSPort: as the server", "bSecRADIUSSecret: as the server"},
      },
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g Multi-SSID 6 through every security of the restricted list",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Multi-SSID 6"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1"},
       .Radio = 2,
       .Entry = 7},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g Multi-SSID 3 with Shared Key",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Multi-SSID 3"}},
       .Choices = {{"SecurityComboTmp", "Shared Key"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1"},
       .Radio = 2,
       .Entry = 4},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11g Multi-SSID 1 with WPA2-Enterprise and VLANs",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11g"}, {"MSSIDIdxCombo", "Multi-SSID 1"}},
       .Choices = {{"SecurityCombo", "WPA2-Enterprise"}, {"CHK_VLanState", "checked"}},
       .Keep = {"IfEnabMuSSID"},
       .Prior = {R("3.4.2.1.1.2"), "i", "1", R("2.1.1.1.8.2"), "i", "6", R("3.4.3.1.4.2.1"), "i", "6", R("2.1.4.0"), "s",
                 "192.168.20.12"},
       .Radio = 2,
       .Entry = 2,
       .Held = {"bSecRADIUSServer: the page writes the primary SSID's RADIUS server as read; its fields are never enabled here",
                "bSecRADIUSPort: as the server", "bSecRADIUSSecret: as the server"}},
      {.Page = "Advanced \\ Multi-SSID",
       .Mode = "802.11a off",
       .Apply = "SaveButton",
       .Success = {"Multi-SSID set success!"},
       .Select = {{"BandComboBox", "IEEE 802.11a"}, {"MSSIDIdxCombo", "Primary SSID"}},
       .Choices = {{"IfEnabMuSSID", "unchecked"}},
       .Keep = {"CHK_VLanState"},  // VLANs need multi-SSID: on, it would turn it on again
       .Prior = {R("3.4.2.1.1.1"), "i", "1"}},
      {.Page = "Advanced \\ Rogue AP", .Mode = "detection settings", .Apply = "Apply_Btn", .Success = {"Set Success!"}},
      {.Page = "Advanced \\ Rogue AP",
       .Mode = "every security type of access points",
       .Apply = "Apply_Btn",
       .Success = {"Set Success!"},
       .Keep = {"BSSTypRadGrp"},  // an ad hoc network has no WPA security types to look for
       .Prior = {R("3.6.1.0"), "i", "1", R("3.6.3.0"), "i", "255"}},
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
       .Keep = {"CB_Fuction1", "CB_Fuction2"},  // off, it takes the pool's fields with it: a row of its own
       .OnlyTab = 0,
       .Prior = {R("3.7.1.0"), "i", "1"}},
      {.Page = "Advanced \\ DHCP Server",
       .Mode = "server switched on",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"CB_Fuction1", "Enable"}},
       .OnlyTab = 0,
       .Rounds = 1},
      {.Page = "Advanced \\ DHCP Server",
       .Mode = "server switched off",
       .Apply = "Bt_Apply",
       .Success = {"Setting Success!"},
       .Choices = {{"CB_Fuction1", "Disable"}},
       .OnlyTab = 0,
       .Prior = {R("3.7.1.0"), "i", "1"},
       .Rounds = 1},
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
             // The callback receives the page as a QDialog. static_cast does no check, so this
             // row's page must really be a TFM_DHCP.
             auto *dhcp = static_cast<TFM_DHCP *>(page);
             dhcp->StaticIP->WaitCountdown = 1;
             // Probe is replaced with one that returns false for every address and never writes
             // its output string. StaticIP must already be set when AfterOpen runs, because it is
             // dereferenced here without a check.
             dhcp->StaticIP->Probe = [](const QString &, QString *) { return false; };  // nothing answers
           }},
      {.Page = "Advanced \\ DHCP Server",
       .Mode = "static entry added",
       .Apply = "Apply",
       .Success = {"Get OK!"},
       .Select = {{"PageControl1", "Static Pool Settings  "}},
       .Choices = {{"Ed_AsgIP", "10.20.30.40"},
                   {"Ed_AsgMac", "025A5600BB02"},
                   {"Ed_SubMask", "255.255.255.0"},
                   {"Ed_Gatway", "10.20.30.1"},
                   {"Ed_DNS", "10.20.30.53"},
                   {"Ed_Wins", "10.20.30.54"}},
       .Prior = {R("3.7.1.0"), "i", "1"},
       .Opener = "Bt_Add",
       .Dialog = "FM_StaticIP",
       .AfterOpen =
           [](QDialog *page, QWidget *) {
             // This is the same setup as the static entry row above: the page is cast to TFM_DHCP,
             // its StaticIP countdown is set, and every probe is answered false.
             auto *dhcp = static_cast<TFM_DHCP *>(page);
             dhcp->StaticIP->WaitCountdown = 1;
             dhcp->StaticIP->Probe = [](const QString &, QString *) { return false; };
           },
       .Entry = 2,  // the first free row of the table
       .Rounds = 1,
       .Once = "Add opens the next free row: the entry added is judged by the unit's state and the list",
       .Verify = listed("User_ListView", {"10.20.30.40"}, "3.7.3.1.1.1", {"0A141E28"})},
      {.Page = "Advanced \\ DHCP Server",
       .Mode = "static entry deleted",
       .Apply = "Bt_Del",
       .Success = {"Get OK!", "Set OK!"},
       .Select = {{"PageControl1", "Static Pool Settings  "}, {"User_ListView", "1"}},
       .Keep = {"CB_Fuction1", "CB_Fuction2"},  // the server stays on: Delete needs it
       .OnlyTab = 1,
       // A second entry, listed first once the first is gone.
       .Prior = {R("3.7.1.0"), "i", "1", R("3.7.3.1.1.1.2"), "a", "10.0.1.21", R("3.7.3.1.1.2.2"), "x", "025A5600AA02",
                 R("3.7.3.1.1.3.2"), "a", "255.0.0.0", R("3.7.3.1.1.8.2"), "i", "1"},
       .Rounds = 1,
       .Once = "the entry is gone: a second Delete has nothing selected",
       .Commands = {"staticDeletePoolIP=0x025A5600AA01"},
       // The unit empties the row of the MAC named.
       .Adds =
           [](const QMap<QString, QString> &, const SimState &, int, Expected &e) {
             // Row 1 of the static table is expected empty in columns 1 to 8. Column 8 is the
             // number 0, column 7 is QByteArray(0, '\0'), column 2 is QByteArray(6, '\0'), and the
             // other columns are QByteArray(4, '\0'). The instance is built as
             // ".3.7.3.1.1.<column>.1", with the column before the row, so the second entry set up
             // in Prior falls outside this expectation.
             for (int column = 1; column <= 8; ++column)
               ExpectAlso(e, QStringLiteral(ZAV_ROOT_R ".3.7.3.1.1.%1.1").arg(column).toLatin1(),
                          column == 8 ? Wire::Number(0) : Wire::Octets(QByteArray(column == 7 ? 0 : column == 2 ? 6 : 4, '\0')),
                          QStringLiteral("the entry deleted"));
           },
       .Ready = "Bt_Apply"},  // the lists are read; Delete waits for an entry to be selected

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
             // Only rounds 0 to 3 type and add a range. Any later round leaves the page as it is
             // for Apply.
             if (round >= 4) return;  // the list holds four ranges
             // Round r gives 192.168.20.(30 + 10r) to 192.168.20.(39 + 10r), so round 0 adds .30
             // to .39 and round 3 adds .60 to .69. The From addresses match Verify's list, where
             // last octets 30, 40, 50 and 60 appear as 1E, 28, 32 and 3C. These three controls
             // must exist on the page, because findChild's results are used directly.
             page->findChild<QLineEdit *>("Ed_FromIP")->setText(QStringLiteral("192.168.20.%1").arg(30 + 10 * round));
             page->findChild<QLineEdit *>("Ed_ToIP")->setText(QStringLiteral("192.168.20.%1").arg(39 + 10 * round));
             // Clicking Add after both fields are set is what puts the range in the list. Apply
             // afterwards writes the list back as shown.
             page->findChild<QPushButton *>("Btn_Add")->click();
             // WaitSettled gets an empty second argument and 15000 as its limit. EXPECT_TRUE
             // reports a page that does not settle but still lets the round go on to Apply.
             EXPECT_TRUE(PageDriver::WaitSettled(page, {}, 15000));
           },
       .Rounds = 4,  // the list holds four ranges
       .Held = {"From: Apply writes the ranges back as listed; Add, before it, changes them (checked by Verify)",
                "To: as From"},
       .Verify = listed("ListView_User", {"192.168.20.30", "192.168.20.40", "192.168.20.50", "192.168.20.60"},
                        "4.1.10.1.2", {"C0A8141E", "C0A81428", "C0A81432", "C0A8143C"})},
      {.Page = "Tools \\ Administrator Settings",
       .Mode = "limit and LBS switched off",
       .Apply = "OK",
       .Success = {"Setting Success!"},
       .Choices = {{"CkBx_ManagerState", "unchecked"}, {"CkBx_LBS", "unchecked"}},
       .Prior = {R("3.4.1.1.1.1"), "i", "1", R("4.1.1.0"), "i", "1", R("4.1.6.5.0"), "i", "1", R("4.1.10.1.2.1"), "a",
                 "192.168.20.30", R("4.1.10.1.3.1"), "a", "192.168.20.39"},
       .BeforeOpen = [](QWidget *main) { static_cast<TMainForm *>(main)->Edt_LBSSupport->setText("1"); },
       .Rounds = 1},
      {.Page = "Tool \\ SNTP", .Mode = "time settings", .Apply = "Bt_Apply", .Success = {"Setting success!"}},

      // ---- Status ----
      {.Page = "Status \\  Log Settings",
       .Mode = "remote log and mail",
       .Apply = "Bt_Apply",
       .Success = {"Set Success!"},
       .Choices = {{"CB_SMTPStatus", "checked"}},
       .Keep = {"CB_SMTPStatus"},
       .Prior = {R("6.5.3.2.0"), "s", "192.168.20.25", R("6.5.3.3.0"), "s", "ops@example.com", R("6.5.3.4.0"), "s",
                 "noc@example.net"}},
      {.Page = "Status \\  Log Settings",
       .Mode = "remote log and mail off",
       .Apply = "Bt_Apply",
       .Success = {"Set Success!"},
       .Choices = {{"CB_SMTPStatus", "unchecked"}, {"LogServerEdit", ""}},
       .Prior = {R("6.5.2.1.0"), "i", "1", R("6.5.2.2.0"), "a", "192.168.20.9", R("6.5.3.1.0"), "i", "2",
                 R("6.5.3.2.0"), "s", "192.168.20.25", R("6.5.3.3.0"), "s", "ops@example.com", R("6.5.3.4.0"), "s",
                 "noc@example.net"}},
  };
  // Every call returns this same table by reference, never a copy.
  return rows;
}

}  // namespace Sweep
