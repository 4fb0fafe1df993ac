/*
 * The Device Information dialog. The constructor builds one tab of read-only edits per radio, plus
 * device and Ethernet groups, and gives each control an object name. FormCreate then creates SNMP
 * requests whose table bindings name those controls to be filled. The radio A and device requests
 * are synchronous. The device answer is used right away: it copies the primary MAC and works out
 * each WLAN's secondary MAC range end. The Refresh buttons reread their radio's table. Request
 * errors appear in the status bar.
 */
#include "DevInfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include "shared/ProductNames.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesInfo.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

TFM_DevInfo::TFM_DevInfo(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_DevInfo"));
  setWindowTitle(QStringLiteral("Status \\ Device Information"));

  Make(PC_WirlessTraffic, this, "PC_WirlessTraffic");
  // BuildRadioTab fills these in caption order: SSID, channel, data rate, authentication, privacy.
  QLineEdit *a[5];
  QLineEdit *g[5];
  TabSheetA = BuildRadioTab(QStringLiteral("a"), a, Bt_Refa);
  TabSheetG = BuildRadioTab(QStringLiteral("g"), g, Bt_Refg);
  TabSheetA->setObjectName(QStringLiteral("TabSheetA"));
  TabSheetG->setObjectName(QStringLiteral("TabSheetG"));
  Ed_SSIDa = a[0], Ed_Channela = a[1], Ed_DatRata = a[2], Ed_SecLevAutha = a[3], Ed_SecLevPria = a[4];
  Ed_SSIDg = g[0], Ed_Channelg = g[1], Ed_DatRatg = g[2], Ed_SecLevAuthg = g[3], Ed_SecLevPrig = g[4];
  PC_WirlessTraffic->addTab(TabSheetA, QStringLiteral("IEEE 802.11a"));
  PC_WirlessTraffic->addTab(TabSheetG, QStringLiteral("IEEE 802.11g"));
  connect(Bt_Refa, &QPushButton::clicked, this, &TFM_DevInfo::Bt_RefaClick);
  connect(Bt_Refg, &QPushButton::clicked, this, &TFM_DevInfo::Bt_RefgClick);

  // The super mode row stays on the form, hidden and never filled.
  auto *gridA = static_cast<QGridLayout *>(TabSheetA->layout());
  // The cast relies on VxGrid having given the tab a QGridLayout. Row 5 is the row that
  // BuildRadioTab leaves free.
  gridA->addWidget(Make(Label3, TabSheetA, "Label3", "Super Mode"), 5, 0);
  gridA->addWidget(Make(Ed_SupModa, TabSheetA, "Ed_SupModa"), 5, 1);
  gridA->addWidget(Make(Ed_SupModusa, TabSheetA, "Ed_SupModusa"), 5, 2);
  auto *gridG = static_cast<QGridLayout *>(TabSheetG->layout());
  gridG->addWidget(Make(Label9, TabSheetG, "Label9", "Super Mode"), 5, 0);
  gridG->addWidget(Make(Ed_SupModg, TabSheetG, "Ed_SupModg"), 5, 1);
  Hide({Label3, Ed_SupModa, Ed_SupModusa, Label9, Ed_SupModg});

  Make(GB_DeviceInfo, this, "GB_DeviceInfo", "Device Info");
  VxGrid dev(GB_DeviceInfo);
  // The "~" sits between the first and the last secondary MAC address of a range.
  auto tilde = [&] { return dev.Text(QStringLiteral("~")); };
  dev.Row({dev.Text("Firmware Version:"), {dev.New(Ed_Firmware, "Ed_Firmware"), 4}});
  dev.Row({dev.Text("MAC Address:"), {dev.New(Ed_Mac, "Ed_Mac"), 4}});
  dev.Row({{dev.Text("WLAN0 MAC Address: "), 5}});
  dev.Row({dev.Text("Primary: "), {dev.New(Ed_PMac, "Ed_PMac"), 4}});
  dev.Row({dev.Text("Secondary:"), dev.New(Lab_Lan0Mac, "Lab_Lan0Mac"), tilde(),
           dev.New(Lab_Lan0MacEnd, "Lab_Lan0MacEnd")});
  dev.Row({{dev.Text("WLAN1 MAC Address: "), 5}});
  dev.Row({dev.Text("Primary: "), {dev.New(Ed_SMac, "Ed_SMac"), 4}});
  dev.Row({dev.Text("Secondary:"), dev.New(Lab_Lan1Mac, "Lab_Lan1Mac"), tilde(),
           dev.New(Lab_Lan1MacEnd, "Lab_Lan1MacEnd")});

  Make(GB_Ethernet, this, "GB_Ethernet", "Ethernet ");
  VxGrid eth(GB_Ethernet);
  eth.Row({eth.Text("Get IP From:"), eth.New(Ed_GetIP, "Ed_GetIP")});
  eth.Row({eth.Text("IP Address: "), eth.New(Ed_IPaddr, "Ed_IPaddr")});
  eth.Row({eth.Text("Subnet Mask:"), eth.New(Ed_SubMask, "Ed_SubMask")});
  eth.Row({eth.Text("Gateway: "), eth.New(Ed_Gate, "Ed_Gate")});
  for (QLineEdit *e : {Ed_SupModa, Ed_SupModusa, Ed_SupModg, Ed_Firmware, Ed_Mac, Ed_PMac, Ed_SMac, Ed_GetIP, Ed_IPaddr,
                       Ed_SubMask, Ed_Gate})
    e->setReadOnly(true);

  StatusBar = NewPageStatusBar(this, "StatusBar");
  PageColumn(this, {PC_WirlessTraffic, GB_DeviceInfo, GB_Ethernet, StatusBar}, false);
}

// Edit names get the suffix, for example "Ed_SSIDa"; the bindings in FormCreate name the edits by
// these names.
QWidget *TFM_DevInfo::BuildRadioTab(const QString &suffix, QLineEdit *edits[5], QPushButton *&refresh) {
  static const char *const captions[5] = {"Service Set ID", "Channel", "Data Rate", "Authentication", "Privacy"};
  static const char *const names[5] = {"Ed_SSID", "Ed_Channel", "Ed_DatRat", "Ed_SecLevAuth", "Ed_SecLevPri"};
  auto *tab = new QWidget(PC_WirlessTraffic);
  VxGrid g(tab);
  for (int i = 0; i < 5; ++i) {
    edits[i] = new QLineEdit(tab);
    edits[i]->setObjectName(QString::fromLatin1(names[i]) + suffix);
    edits[i]->setReadOnly(true);
    g.Row({g.Text(QString::fromLatin1(captions[i])), {edits[i], 2}});
  }
  refresh = new QPushButton(QStringLiteral("Refresh"), tab);
  refresh->setObjectName(QStringLiteral("Bt_Ref") + suffix);
  // Setting Rows to 6 puts the Refresh button on row 6, which leaves row 5 empty.
  g.Rows = 6;  // row 5 is the hidden super mode row
  g.Row({nullptr, nullptr, refresh});
  return tab;
}

TFM_DevInfo::~TFM_DevInfo() {
  // Requests go first: their completions must find them gone, never the controls half destroyed.
  RadioGRequest.reset();
  RadioARequest.reset();
  DeviceRequest.reset();
}

bool TFM_DevInfo::TabVisible(QWidget *tab) const {
  const int index = PC_WirlessTraffic->indexOf(tab);
  // indexOf gives -1 for a tab not in the widget. A tab that is present but hidden also counts as
  // not visible.
  return index >= 0 && PC_WirlessTraffic->isTabVisible(index);
}

void TFM_DevInfo::ShowError(const QString &message) { StatusBar->showMessage(message); }

void TFM_DevInfo::FormCreate() {
  try {
    if (TabVisible(TabSheetA)) {
      // Only the 802.11a tab has its caption replaced, by kBand11a.
      PC_WirlessTraffic->setTabText(PC_WirlessTraffic->indexOf(TabSheetA), kBand11a);
      RadioARequest = VxSNMPRequest2Edits::Over(this, tblStatusRadioA, MVT_SV);
      RadioARequest->Asynchronous = false;
      // Each entry gives the column, field, instance ("1" for radio A, "2" for radio G), edit name
      // and format.
      RadioARequest->BindTable({{0, "stSSID", "1", "Ed_SSIDa", "%s"},
                                {1, "stChannel", "1", "Ed_Channela", "%s"},
                                {2, "stDataRate", "1", "Ed_DatRata", "%s"},
                                {3, "stSecLevelAuth", "1", "Ed_SecLevAutha", "%s"},
                                {4, "stSecLevelPriv", "1", "Ed_SecLevPria", "%s"}});
      RadioARequest->AttachStatusBar(StatusBar);
      RadioARequest->Get();
    }
    if (TabVisible(TabSheetG)) {
      RadioGRequest = VxSNMPRequest2Edits::Over(this, tblStatusRadioG, MVT_SV);
      RadioGRequest->BindTable({{0, "stSSID", "2", "Ed_SSIDg", "%s"},
                                {1, "stChannel", "2", "Ed_Channelg", "%s"},
                                {2, "stDataRate", "2", "Ed_DatRatg", "%s"},
                                {3, "stSecLevelAuth", "2", "Ed_SecLevAuthg", "%s"},
                                {4, "stSecLevelPriv", "2", "Ed_SecLevPrig", "%s"}});
      RadioGRequest->AttachStatusBar(StatusBar);
      RadioGRequest->Get();  // the edits fill when the answer arrives
    }
    DeviceRequest = VxSNMPRequest2Edits::Over(this, tblStatusDevice);
    // Synchronous because the lines after Get read Ed_PMac and the Lab_ fields it fills.
    DeviceRequest->Asynchronous = false;
    // Device fields are not per radio, so they have no instance. The two Lab_ entries have no
    // format.
    DeviceRequest->BindTable({{0, "stFirmwareVersion", nullptr, "Ed_Firmware", "%s"},
                              {1, "stMACAddress", nullptr, "Ed_Mac", "%s"},
                              {2, "stGetIPFrom", nullptr, "Ed_GetIP", "%s"},
                              {3, "stIPAddress", nullptr, "Ed_IPaddr", "%s"},
                              {4, "stSubnetMask", nullptr, "Ed_SubMask", "%s"},
                              {5, "stDefaultGateway", nullptr, "Ed_Gate", "%s"},
                              {6, "stEthMACAddress", nullptr, "Ed_PMac", "%s"},
                              {7, "stWlan1MACAddress", nullptr, "Lab_Lan1Mac", nullptr},
                              {8, "stWlan0MACAddress", nullptr, "Lab_Lan0Mac", nullptr}});
    DeviceRequest->Get();
    // WLAN1's primary shows the same text as Ed_PMac, which is filled from stEthMACAddress.
    Ed_SMac->setText(Ed_PMac->text());
    // Each secondary range ends six addresses after its start.
    Lab_Lan0MacEnd->setText(MacRangeEnd(Lab_Lan0Mac->text(), 6));
    Lab_Lan1MacEnd->setText(MacRangeEnd(Lab_Lan1Mac->text(), 6));
  } catch (const VxException &e) {
    ShowError(e.Message);
  }
}

void TFM_DevInfo::Bt_RefaClick() {
  // The request is null when its tab was hidden at FormCreate, or when FormCreate has not run.
  if (!RadioARequest) return;
  try {
    RadioARequest->Get();
  } catch (const VxException &e) {
    ShowError(e.Message);
  }
}

void TFM_DevInfo::Bt_RefgClick() {
  if (!RadioGRequest) return;
  try {
    RadioGRequest->Get();
  } catch (const VxException &e) {
    ShowError(e.Message);
  }
}

// Adds n to the address as a hex number, one character at a time from the right, carrying into the
// next character. For example, "00AABBCCDDFE" plus 6 gives E+6=20, so digit 4 carry 1; then
// F+1=16, so 0 carry 1; then D+1 gives E, which ends the carry. The result is "00AABBCCDE04".
QString TFM_DevInfo::MacRangeEnd(const QString &mac, int n) {
  // No address read: nothing to add to, and nothing to warn about.
  if (mac.isEmpty()) return QString();
  QString digits = mac;
  int add = n;
  for (qsizetype i = digits.size() - 1; i >= 0 && add > 0; --i) {
    bool ok = false;
    int value = QString(digits[i]).toInt(&ok, 16);
    // A character that is not a hex digit counts as 0 and is replaced by a digit if the carry
    // reaches it.
    if (!ok) value = 0;
    value += add;
    add = value / 16;
    digits[i] = QChar::fromLatin1("0123456789ABCDEF"[value % 16]);
  }
  // A carry past the leftmost character, as with "FFFFFFFFFFFF" plus 6, gives a warning and twelve
  // zeros.
  if (add > 0) {
    VxMessageBox::Show(this, QStringLiteral("Invalid MAC!"), QStringLiteral("Warning"), QMessageBox::Warning,
                       QMessageBox::Ok);
    return QStringLiteral("000000000000");
  }
  // Characters the carry never reached are upper-cased here too.
  return digits.toUpper();
}
