// The wireless page's window: the two radio tabs, each with its groups top to bottom (radio
// settings, WDS partners, site survey, authentication row, security groups), and the controls
// that only carry values. Both tabs are built by the same code from the names below.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Wirless.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSNMPSession.h"
#include "shared/New_req2Edit.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/ProductNames.h"
#include "shared/WirelessSecurity.h"

namespace {

// The design names of each control of a radio: radio 1, radio 2. "%1" stands for a number (key
// 1-4, partner 0-7, secondary SSID 1-7).
struct TRadioNames {
  using Pair = const char *[2];
  // Each Pair holds radio 1's design name at index 0 and radio 2's at index 1. The builders pick
  // one with r.Number - 1, so A takes the first name and G the second.
  Pair Tab, SettingsGroup, SSID, SSIDBcast, Chan, AutoScan, RaFreq, APMode, ChanValue, ChanList, WdsChanList,
      RecordAutoScan, MssidState, DataRateStatus, RtsLen;
  Pair WdsGroup, RemoteMac, RepeaterGroup, RootMac, RootMacCopy, RepeaterSSID, SurveyGroup, SiteList, Scan, SiteDec;
  Pair AuthChoice, Auth, Cipher;
  Pair KeyGroup, Encryption, KeyType, KeySize, ValidKey, Key;
  Pair RadiusGroup, EapCipher, EapGroupKey, RadiusServer, RadiusPort, RadiusSecret, AccountMode, AccountServer,
      AccountPort;
  Pair SecondaryGroup, SecRadiusServer, SecRadiusPort, SecRadiusSecret, RadiusMode, SecAccountMode, SecAccountServer,
      SecAccountPort;
  Pair PskGroup, PskCipher, PskGroupKey, PassPhrase;
  Pair Dot1xGroup, Dot1xEncryption, Dot1xKeyType, Dot1xKeySize, Dot1xValidKey, WepKeyType, Dot1xKey, Dot1xCipher,
      Dot1xRadiusServer, Dot1xRadiusPort, Dot1xRadiusSecret, Dot1xAccountMode, Dot1xAccountServer, Dot1xAccountPort;
  Pair MultEncyt, MultiAuth;
};

// The designated initializers must follow the declaration order of TRadioNames, or the table will
// not compile. Each field is given here because a field left out would hold two null pointers, and
// the builders would pass one on as an object name.
const TRadioNames kNames = {
    .Tab = {"TS_11a", "TS_11g"},
    .SettingsGroup = {"GB_Settingsa", "GB_Settingsg"},
    .SSID = {"Ed_SSIDa", "Ed_SSIDg"},
    .SSIDBcast = {"CB_SSIDBcasta", "CB_SSIDBcastg"},
    .Chan = {"CB_Chana", "CB_Chang"},
    .AutoScan = {"CHK_AtoScana", "CHK_AtoScang"},
    .RaFreq = {"Ed_RaFreqa", "Ed_RaFreqg"},
    .APMode = {"ED_APModeComboBox", "ED_APModeComboBoxg"},
    .ChanValue = {"Ed_Chana", "Ed_Chang"},
    .ChanList = {"Ed_ChanLista", "Ed_ChanListg"},
    .WdsChanList = {"EdWDSChannelList_a", "EdWDSChannelList_g"},
    .RecordAutoScan = {"CHK_RecordAtoScana", "CHK_RecordAtoScang"},
    .MssidState = {"MSSIDaCoBox", "MSSIDgCoBox"},
    .DataRateStatus = {"CB_aDateStatus", "CB_gDateStatus"},
    .RtsLen = {"Ed_RtsLena", "Ed_RtsLeng"},
    .WdsGroup = {"GB_WDSa", "GB_WDSg"},
    .RemoteMac = {"Ed_ReMAddra%1", "Ed_ReMAddrg%1"},
    .RepeaterGroup = {"GB_Repeatera", "GB_Repeaterg"},
    .RootMac = {"Ed_RoMAddra0", "Ed_RoMAddrg0"},
    .RootMacCopy = {"Ed_CRoMAddra0", "Ed_CRoMAddrg0"},
    .RepeaterSSID = {"Ed_SSID", "Ed_SSID_11g"},
    .SurveyGroup = {"GB_SiteSurveya", "GB_SiteSurveyg"},
    .SiteList = {"LV_SiteInfoa", "LV_SiteInfog"},
    .Scan = {"SiteScan", "SiteScang"},
    .SiteDec = {"CB_SiteDeca", "CB_SiteDecg"},
    .AuthChoice = {"Ed_SecAuthaTemp", "Ed_SecAuthgTemp"},
    .Auth = {"Ed_SecAutha", "Ed_SecAuthg"},
    .Cipher = {"CB_Ciphera", "CB_Cipherg"},
    .KeyGroup = {"GroupBox4", "Ecry_Group_g"},
    .Encryption = {"Ed_SecEncypa", "Ed_SecEncypg"},
    .KeyType = {"Ed_KeyType", "Ed_KeyType_g"},
    .KeySize = {"Ed_KeySize", "Ed_KeySize_g"},
    .ValidKey = {"Ed_SecValKeya", "Ed_SecValKeyg"},
    .Key = {"Ed_Key%1a", "Ed_Key%1g"},
    .RadiusGroup = {"GroupBox5", "EAP_Group_g"},
    .EapCipher = {"CiphertypeComboBox", "CiphertypeComboBox_g"},
    .EapGroupKey = {"GroupKeyEdit", "GroupKeyEdit_g"},
    .RadiusServer = {"RadiusServerEdit", "RadiusServerEdit_g"},
    .RadiusPort = {"RadiusportEdit", "RadiusportEdit_g"},
    .RadiusSecret = {"RadiusSecretEdit", "RadiusSecretEdit_g"},
    .AccountMode = {"CB_AccountMode", "Cb_AccountMode_g"},
    .AccountServer = {"Ed_AccountServer", "Ed_AccountServer_g"},
    .AccountPort = {"Ed_AccountPort", "Ed_AccountPort_g"},
    .SecondaryGroup = {"GB_SecRadServer_a", "GB_SecRadServer_g"},
    .SecRadiusServer = {"Ed_SecRadiusServer", "Ed_SecRadiusServer_g"},
    .SecRadiusPort = {"Ed_SecRadiusport", "Ed_SecRadiusport_g"},
    .SecRadiusSecret = {"Ed_SecRadiusSecret", "Ed_SecRadiusSecret_g"},
    .RadiusMode = {"CB_RadiusMode", "CB_RadiusMode_g"},
    .SecAccountMode = {"CB_SecAccountingMode", "CB_SecAccountingMode_g"},
    .SecAccountServer = {"Ed_SecAccountServer", "Ed_SecAccountServer_g"},
    .SecAccountPort = {"Ed_SecAccountPort", "Ed_SecAccountPort_g"},
    .PskGroup = {"GroupBox6", "PSK_Group_g"},
    .PskCipher = {"CipherforPSKBox", "CipherforPSKBox_g"},
    .PskGroupKey = {"GroupKeyPSKEdit", "GroupKeyPSKEdit_g"},
    .PassPhrase = {"PassPhrasePSKEdit", "PassPhrasePSKEdit_g"},
    .Dot1xGroup = {"GB_8021x", "GB_8021x_g"},
    .Dot1xEncryption = {"Ed_8021xEncrypta", "Ed_8021xEncryptg"},
    .Dot1xKeyType = {"CB_8021xKTypea", "CB_8021xKTypeg"},
    .Dot1xKeySize = {"CB_8021xKSizea", "CB_8021xKSizeg"},
    .Dot1xValidKey = {"CB_8021xValKeya", "CB_8021xValKeyg"},
    .WepKeyType = {"CB_8021xTypea", "CB_8021xTypeg"},
    .Dot1xKey = {"Ed_8021xKey%1a", "Ed_8021xKey%1g"},
    .Dot1xCipher = {"CB_8021xCipherTypea", "CB_8021xCipherTypeg"},
    .Dot1xRadiusServer = {"Ed_8021xRadiusServa", "Ed_8021xRadiusServg"},
    .Dot1xRadiusPort = {"Ed_8021xRadiusPorta", "Ed_8021xRadiusPortg"},
    .Dot1xRadiusSecret = {"Ed_8021xRadiusSecra", "Ed_8021xRadiusSecrg"},
    .Dot1xAccountMode = {"Cb_AccountMode_802", "Cb_AccountMode_802g"},
    .Dot1xAccountServer = {"Ed_AccountServer_802", "Ed_AccountServer_802g"},
    .Dot1xAccountPort = {"Ed_AccountPort_802", "Ed_AccountPort_802g"},
    .MultEncyt = {"CB_MultEncyt%1a", "CB_MultEncyt%1g"},
    .MultiAuth = {"CB_MultiAuth%1a", "CB_MultiAuth%1g"},
};

// A numbered name: "Ed_Key%1a" with 2 is "Ed_Key2a" (object names are copied, so a temporary will do).
QByteArray numbered(const char *pattern, int n) { return QString::fromLatin1(pattern).arg(n).toLatin1(); }

// Takes the name as a QByteArray so that a result of numbered() can be passed in directly. Make
// receives only constData(), which points into the temporary and stays valid until the end of the
// full expression that built it. The pointer that Make stores in member is returned, so calls can
// nest inside Hide and g.Row.
template <class W, class... Args>
W *Named(W *&member, QWidget *parent, const QByteArray &name, Args &&...args) {
  return Make(member, parent, name.constData(), std::forward<Args>(args)...);
}

// Appends the items and returns the same box, so a filled combo can be built inside a g.Row list.
// Calling it twice on one box lists every item twice.
QComboBox *Items(QComboBox *box, const QStringList &items) {
  box->addItems(items);
  return box;
}

// Turns on password echo for secret and key fields, and returns the edit so the call can wrap
// g.New or Named in place.
QLineEdit *Secret(QLineEdit *edit) {
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// The rows "Accounting Mode", "Accounting Server", "Accounting Port"; their captions and fields are
// added to `rows`, so that a radio without accounting can hide them.
void accountingRows(VxGrid &g, std::vector<QWidget *> &rows, QComboBox *&mode, const char *modeName, QLineEdit *&server,
                    const char *serverName, QLineEdit *&port, const char *portName) {
  // Each call adds two widgets to rows, the caption label and the field. One accountingRows call
  // therefore adds six widgets, which ShowAccounting later shows or hides together.
  auto row = [&](const char *caption, QWidget *field) {
    QLabel *label = g.Text(QLatin1String(caption));
    g.Row({label, field});
    rows.insert(rows.end(), {label, field});
  };
  row("Accounting Mode", g.New(mode, modeName));
  row("Accounting Server", g.New(server, serverName));
  row("Accounting Port", g.New(port, portName));
}

// Index 0 is "Disable" and index 1 is "Enable", so a combo filled from this list holds the enabled
// state as its index.
const QStringList kDisableEnable = {QStringLiteral("Disable"), QStringLiteral("Enable")};
const QStringList kKeyTypes = {QStringLiteral("ASCII"), QStringLiteral("HEX")};
// The leading space keeps the range caption apart from the interval edit beside it.
const QString kIntervalRange = QStringLiteral(" [ 300 - 18000 ]");

}  // namespace

// Timeout starts from DefaultTimeout and can still be changed before FormCreate builds the
// requests.
TFM_Wirless::TFM_Wirless(QWidget *parent) : QDialog(parent), Timeout(DefaultTimeout) {
  setObjectName(QStringLiteral("FM_Wirless"));
  setWindowTitle(QStringLiteral("Basic \\ Wireless"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  // The tab widget must exist before BuildRadioTab, which uses PC_Wirless as the parent of each
  // radio's tab page.
  Make(PC_Wirless, this, "PC_Wirless");
  // Number and Base are set before BuildRadioTab, which uses Number - 1 to pick each name. The
  // bases 0 and 19 split ReqBand's 38 variables into 19 per radio: A's variables are at 0..18 and
  // G's at 19..37.
  A.Number = 1, A.Band = QLatin1Char('a'), A.Base = 0;
  G.Number = 2, G.Band = QLatin1Char('g'), G.Base = 19;
  BuildRadioTab(A);
  BuildRadioTab(G);
  TS_11a = A.Tab;
  TS_11g = G.Tab;
  // Tab index 0 holds radio 1 (A) and index 1 holds radio 2 (G), in the order the pages are added
  // here.
  PC_Wirless->addTab(TS_11a, kBand11a);
  PC_Wirless->addTab(TS_11g, kBand11g);

  Make(Bt_Apply, this, "Bt_Apply", "Apply");
  Make(Bt_Refresh, this, "Bt_Refresh", "Refresh");
  Make(Bt_Close, this, "Bt_Close", "Close");
  // The multi-SSID table is created hidden. Make returns the new widget, so it can be passed
  // straight to Hide.
  Hide({Make(MultiListView, this, "MultiListView")});
  // NewPageStatusBar also stores panel 0's label through &StatusPanel, so SetStatus has a target.
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {PC_Wirless, ButtonRow({Bt_Apply, Bt_Refresh, Bt_Close}), StatusBar});

  // Timer1 gets a one-second interval but is not started here. Timer gets neither an interval nor
  // a connection.
  Make(Timer1, this, "Timer1");
  Timer1->setInterval(1000);
  Make(Timer, this, "Timer");

  connect(Bt_Apply, &QPushButton::clicked, this, &TFM_Wirless::Bt_ApplyClick);
  connect(Bt_Refresh, &QPushButton::clicked, this, &TFM_Wirless::Bt_RefreshClick);
  connect(Bt_Close, &QPushButton::clicked, this, &TFM_Wirless::Bt_CloseClick);
  connect(PC_Wirless, &QTabWidget::currentChanged, this, &TFM_Wirless::PC_WirlessChange);
  connect(Timer1, &QTimer::timeout, this, &TFM_Wirless::Timer1Timer);
  // Each radio's Scan button and site list has its own slot, one per radio.
  connect(A.Scan, &QPushButton::clicked, this, &TFM_Wirless::SiteScanClick);
  connect(G.Scan, &QPushButton::clicked, this, &TFM_Wirless::SiteScangClick);
  connect(A.SiteList, &QTreeWidget::itemClicked, this, &TFM_Wirless::LV_SiteInfoaClick);
  connect(G.SiteList, &QTreeWidget::itemClicked, this, &TFM_Wirless::LV_SiteInfogClick);
  // ConnectRadio runs only after both tabs are fully built, because it works on the widgets that
  // BuildRadioTab created.
  ConnectRadio(A);
  ConnectRadio(G);

  // Keys arrive from the device as hexadecimal text; SSIDs are at most 32 characters.
  A.KeysInHex = G.KeysInHex = true;
  A.SSID->setMaxLength(32);
  G.SSID->setMaxLength(32);
}

// Builds one radio's tab from kNames, column i. The security groups are created first and the
// settings, WDS and survey groups after them. Every group starts hidden, and the value-carrying
// controls are created last, hidden, with no place in a layout.
void TFM_Wirless::BuildRadioTab(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  r.Tab = new QWidget(PC_Wirless);
  r.Tab->setObjectName(QLatin1String(n.Tab[i]));

  // Security groups side by side: the one the authentication shows, and the secondary servers.
  auto *security = new QHBoxLayout;
  auto *primary = new QVBoxLayout;
  // The elements of a braced list are evaluated left to right. So the Radius group is built before
  // the 802.1x group, and its six accounting widgets come first in r.AccountingRows.
  for (QGroupBox *g : {BuildKeyGroup(r), BuildRadiusGroup(r), BuildPskGroup(r), BuildDot1xGroup(r)})
    primary->addWidget(g);
  primary->addStretch();
  security->addLayout(primary);
  // The secondary servers group gets no stretch and sits at the top, next to whichever primary
  // group the authentication shows.
  security->addWidget(BuildSecondaryGroup(r), 0, Qt::AlignTop);

  auto *column = new QVBoxLayout(r.Tab);
  column->addWidget(BuildSettingsGroup(r));
  column->addWidget(BuildWdsGroup(r));
  // r.RepeaterGroup is created inside BuildWdsGroup, so this line must stay after the call above
  // it.
  column->addWidget(r.RepeaterGroup);
  column->addWidget(BuildSurveyGroup(r));
  column->addWidget(BuildAuthRow(r));
  column->addLayout(security);
  column->addStretch();

  // The security groups appear once the authentication is known; WDS groups by operation mode.
  Hide({r.WdsGroup, r.RepeaterGroup, r.SurveyGroup, r.KeyGroup, r.RadiusGroup, r.SecondaryGroup, r.PskGroup,
        r.Dot1xGroup});

  // Values that are carried, never shown.
  QWidget *t = r.Tab;
  // These controls are parented to the tab but added to no layout. They only carry values between
  // the requests and the visible controls.
  Hide({Named(r.ChanValue, t, n.ChanValue[i]), Named(r.ChanList, t, n.ChanList[i]),
        Named(r.WdsChanList, t, n.WdsChanList[i]), Named(r.RecordAutoScan, t, n.RecordAutoScan[i]),
        Named(r.MssidState, t, n.MssidState[i]), Named(r.DataRateStatus, t, n.DataRateStatus[i]),
        Named(r.RtsLen, t, n.RtsLen[i]), Named(r.Auth, t, n.Auth[i]), Named(r.Cipher, t, n.Cipher[i]),
        Named(r.SiteDec, t, n.SiteDec[i])});
  // Secondary SSIDs are numbered 1..7 and stored from index 0. For example, ssid 3 on radio 1
  // becomes MultEncyt[2], named "CB_MultEncyt3a", and MultiAuth[2], named "CB_MultiAuth3a".
  for (int ssid = 1; ssid <= 7; ++ssid)
    Hide({Named(r.MultEncyt[ssid - 1], t, numbered(n.MultEncyt[i], ssid)),
          Named(r.MultiAuth[ssid - 1], t, numbered(n.MultiAuth[i], ssid))});
}

// Builds the radio's visible settings: SSID, broadcast, channel with its frequency, auto scan and
// AP mode. None of the combos get items here.
QGroupBox *TFM_Wirless::BuildSettingsGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.SettingsGroup, r.Tab, n.SettingsGroup[i], QStringLiteral("Wireless Settings"));
  VxGrid g(r.SettingsGroup);
  g.Row({g.Text(QStringLiteral("SSID")), {g.New(r.SSID, n.SSID[i]), 3}});
  g.Row({g.Text(QStringLiteral("SSID Broadcast ")), g.New(r.SSIDBcast, n.SSIDBcast[i])});
  g.Row({g.Text(QStringLiteral("Channel")), g.New(r.Chan, n.Chan[i]), g.New(r.RaFreq, n.RaFreq[i]),
         g.Text(QStringLiteral("GHz"))});
  g.Row({nullptr, {g.New(r.AutoScan, n.AutoScan[i], QStringLiteral("Auto Channel Scan")), 3}});
  g.Row({g.Text(QStringLiteral("AP Mode")), g.New(r.APMode, n.APMode[i])});
  // The frequency edit only displays a value. The user cannot type into it.
  r.RaFreq->setReadOnly(true);
  r.RaFreq->setMaximumWidth(110);
  return r.SettingsGroup;
}

// The eight partner MAC edits are laid out in four rows of two. For example, row 0 holds the edit
// captioned "1.", Ed_ReMAddra0 in RemoteMac[0], beside the edit captioned "5.", Ed_ReMAddra4 in
// RemoteMac[4]. The edit names count from 0 while the captions count from 1.
QGroupBox *TFM_Wirless::BuildWdsGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.WdsGroup, r.Tab, n.WdsGroup[i], QStringLiteral(" WDS with AP "));
  VxGrid g(r.WdsGroup);
  g.Row({{g.Text(QStringLiteral("Remote AP MAC Address")), 4}});
  for (int row = 0; row < 4; ++row)
    g.Row({g.Text(QStringLiteral("%1.").arg(row + 1)),
           Named(r.RemoteMac[row], r.WdsGroup, numbered(n.RemoteMac[i], row)),
           g.Text(QStringLiteral("%1.").arg(row + 5)),
           Named(r.RemoteMac[row + 4], r.WdsGroup, numbered(n.RemoteMac[i], row + 4))});

  // The repeater group is part of the form but never shown.
  Named(r.RepeaterGroup, r.Tab, n.RepeaterGroup[i], QStringLiteral(" AP Repeater  "));
  // The repeater group has its own grid. The hidden RootMacCopy is placed in it but is never
  // shown.
  VxGrid rep(r.RepeaterGroup);
  rep.Row({rep.Text(QStringLiteral("Root AP MAC Address")), rep.New(r.RootMac, n.RootMac[i])});
  rep.Row({rep.Text(QStringLiteral("SSID")), rep.New(r.RepeaterSSID, n.RepeaterSSID[i])});
  Hide({rep.New(r.RootMacCopy, n.RootMacCopy[i])});
  return r.WdsGroup;
}

// Builds the site survey: the site list with the Scan button below it, aligned right.
QGroupBox *TFM_Wirless::BuildSurveyGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.SurveyGroup, r.Tab, n.SurveyGroup[i], QStringLiteral(" Site Survey "));
  VxGrid g(r.SurveyGroup);
  g.Row({g.New(r.SiteList, n.SiteList[i])});
  g.Row({g.New(r.Scan, n.Scan[i], QStringLiteral("Scan"))});
  g.Layout->setAlignment(r.Scan, Qt::AlignRight);
  // A fixed height keeps the survey group from growing with the number of sites found.
  r.SiteList->setFixedHeight(130);
  return r.SurveyGroup;
}

// The visible authentication list has a row of its own. Stretching column 2 takes up the spare
// width, so the caption and the combo keep to the left.
QWidget *TFM_Wirless::BuildAuthRow(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  QWidget *row = Block(r.Tab);
  VxGrid g(row);
  g.Row({g.Text(QStringLiteral("Authentication")), g.New(r.AuthChoice, n.AuthChoice[i])});
  g.Layout->setColumnStretch(2, 1);
  return row;
}

// Of this group's combos, only the key size list is filled here. Encryption, key type and valid
// key are left empty. Key[k] gets the name for key k + 1; for example, Key[0] is "Ed_Key1a" on
// radio 1.
QGroupBox *TFM_Wirless::BuildKeyGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.KeyGroup, r.Tab, n.KeyGroup[i], QStringLiteral(" Key Settings "));
  VxGrid g(r.KeyGroup);
  g.Row({g.Text(QStringLiteral("Encryption ")), g.New(r.Encryption, n.Encryption[i])});
  g.Row({g.Text(QStringLiteral("Key Type ")), g.New(r.KeyType, n.KeyType[i]), g.Text(QStringLiteral("Key Size")),
         Items(g.New(r.KeySize, n.KeySize[i]), WirelessSecurity::kKeySizeTexts)});
  g.Row({g.Text(QStringLiteral("Valid Key")), g.New(r.ValidKey, n.ValidKey[i])});
  static const char *const captions[4] = {"First Key ", "Second Key", "Third Key ", "Fourth Key "};
  for (int k = 0; k < 4; ++k)
    g.Row({g.Text(QLatin1String(captions[k])), {Secret(Named(r.Key[k], r.KeyGroup, numbered(n.Key[i], k + 1))), 3}});
  return r.KeyGroup;
}

// The cipher choices are indexed 0 Auto, 1 AES, 2 TKIP. The three accounting rows at the end go
// into r.AccountingRows.
QGroupBox *TFM_Wirless::BuildRadiusGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.RadiusGroup, r.Tab, n.RadiusGroup[i], QStringLiteral(" Radius Server Settings "));
  VxGrid g(r.RadiusGroup);
  g.Row({g.Text(QStringLiteral("Cipher Type")),
         Items(g.New(r.EapCipher, n.EapCipher[i]),
               {QStringLiteral("Auto"), QStringLiteral("AES"), QStringLiteral("TKIP")})});
  g.Row({g.Text(QStringLiteral("Group Key Update Interval  ")), g.New(r.EapGroupKey, n.EapGroupKey[i]),
         g.Text(kIntervalRange)});
  g.Row({g.Text(QStringLiteral("Radius Server ")), g.New(r.RadiusServer, n.RadiusServer[i])});
  g.Row({g.Text(QStringLiteral("Radius Port (1-65535)")), g.New(r.RadiusPort, n.RadiusPort[i])});
  g.Row({g.Text(QStringLiteral("Radius Secret")), Secret(g.New(r.RadiusSecret, n.RadiusSecret[i]))});
  accountingRows(g, r.AccountingRows, r.AccountMode, n.AccountMode[i], r.AccountServer, n.AccountServer[i],
                 r.AccountPort, n.AccountPort[i]);
  return r.RadiusGroup;
}

// Builds the secondary group as two blocks, so that ShowBackup can hide the RADIUS rows and the
// accounting rows separately. The accounting widgets are collected in a local vector that is then
// discarded. They are therefore not in r.AccountingRows, and ShowAccounting never touches them;
// they follow SecAccountRows alone.
QGroupBox *TFM_Wirless::BuildSecondaryGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.SecondaryGroup, r.Tab, n.SecondaryGroup[i], QStringLiteral("Secondary  Radius Server Settings "));
  r.SecRadiusRows = Block(r.SecondaryGroup);
  VxGrid g(r.SecRadiusRows);
  g.Row({g.Text(QStringLiteral("Radius Server ")), g.New(r.SecRadiusServer, n.SecRadiusServer[i])});
  g.Row({g.Text(QStringLiteral("Radius Port (1-65535)")), g.New(r.SecRadiusPort, n.SecRadiusPort[i])});
  g.Row({g.Text(QStringLiteral("Radius Secret")), Secret(g.New(r.SecRadiusSecret, n.SecRadiusSecret[i]))});
  g.Row({g.Text(QStringLiteral("Radius Mode")), g.New(r.RadiusMode, n.RadiusMode[i])});
  r.SecAccountRows = Block(r.SecondaryGroup);
  VxGrid a(r.SecAccountRows);
  std::vector<QWidget *> shownWithTheGroup;
  accountingRows(a, shownWithTheGroup, r.SecAccountMode, n.SecAccountMode[i], r.SecAccountServer, n.SecAccountServer[i],
                 r.SecAccountPort, n.SecAccountPort[i]);
  auto *column = new QVBoxLayout(r.SecondaryGroup);
  column->addWidget(r.SecRadiusRows);
  column->addWidget(r.SecAccountRows);
  // Radio 2's secondary RADIUS settings mirror radio 1's, which alone are bound.
  if (r.Number == 2) Items(r.RadiusMode, kDisableEnable);
  return r.SecondaryGroup;
}

// Builds the passphrase group. Its cipher combo is left empty here.
QGroupBox *TFM_Wirless::BuildPskGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.PskGroup, r.Tab, n.PskGroup[i], QStringLiteral(" PassPhrase Settings "));
  VxGrid g(r.PskGroup);
  g.Row({g.Text(QStringLiteral("Cipher Type")), g.New(r.PskCipher, n.PskCipher[i])});
  g.Row({g.Text(QStringLiteral("Group Key Update Interval")), g.New(r.PskGroupKey, n.PskGroupKey[i]),
         g.Text(kIntervalRange)});
  g.Row({g.Text(QStringLiteral("PassPhrase ")), {Secret(g.New(r.PassPhrase, n.PassPhrase[i])), 2}});
  return r.PskGroup;
}

// Builds the 802.1x group. Apart from the Wep Key Type combo, its lists are filled here, and its
// only cipher type is WEP.
QGroupBox *TFM_Wirless::BuildDot1xGroup(TWirlessRadio &r) {
  const TRadioNames &n = kNames;
  const int i = r.Number - 1;
  Named(r.Dot1xGroup, r.Tab, n.Dot1xGroup[i], QStringLiteral(" 802.1x Settings"));
  VxGrid g(r.Dot1xGroup);
  g.Row({g.Text(QStringLiteral("Encryption ")), Items(g.New(r.Dot1xEncryption, n.Dot1xEncryption[i]), kDisableEnable),
         g.Text(QStringLiteral("Wep Key Type")), g.New(r.WepKeyType, n.WepKeyType[i])});
  g.Row({g.Text(QStringLiteral("Key Type ")), Items(g.New(r.Dot1xKeyType, n.Dot1xKeyType[i]), kKeyTypes),
         g.Text(QStringLiteral("Key Size")),
         Items(g.New(r.Dot1xKeySize, n.Dot1xKeySize[i]), WirelessSecurity::kKeySizeTexts)});
  g.Row({g.Text(QStringLiteral("Valid Key")),
         Items(g.New(r.Dot1xValidKey, n.Dot1xValidKey[i]), WirelessSecurity::kValidKeyTexts)});
  static const char *const captions[4] = {"First Key ", "Second Key ", "Third Key ", "Fourth Key "};
  for (int k = 0; k < 4; ++k)
    g.Row({g.Text(QLatin1String(captions[k])),
           {Secret(Named(r.Dot1xKey[k], r.Dot1xGroup, numbered(n.Dot1xKey[i], k + 1))), 3}});
  g.Row(
      {g.Text(QStringLiteral("Cipher Type")), Items(g.New(r.Dot1xCipher, n.Dot1xCipher[i]), {QStringLiteral("WEP")})});
  g.Row({g.Text(QStringLiteral("Radius Server")), g.New(r.Dot1xRadiusServer, n.Dot1xRadiusServer[i])});
  g.Row({g.Text(QStringLiteral("Radius Port")), g.New(r.Dot1xRadiusPort, n.Dot1xRadiusPort[i])});
  g.Row({g.Text(QStringLiteral("Radius Secret")), Secret(g.New(r.Dot1xRadiusSecret, n.Dot1xRadiusSecret[i]))});
  // This is the second accountingRows call on the same vector, so r.AccountingRows ends with 12
  // widgets: the Radius group's six followed by the 802.1x group's six.
  accountingRows(g, r.AccountingRows, r.Dot1xAccountMode, n.Dot1xAccountMode[i], r.Dot1xAccountServer,
                 n.Dot1xAccountServer[i], r.Dot1xAccountPort, n.Dot1xAccountPort[i]);
  return r.Dot1xGroup;
}

// Accounting controls only where the radio has the accounting objects.
void TFM_Wirless::ShowAccounting(TWirlessRadio &r) {
  // AccountingSupported is not set during construction, so this must run after it has been set.
  // Only the twelve widgets collected in AccountingRows are affected.
  for (QWidget *w : r.AccountingRows) w->setVisible(r.AccountingSupported);
}

// Secondary servers only where the device has them: their edits would hold no device values and
// would not be written.
void TFM_Wirless::ShowBackup(TWirlessRadio &r) {
  // The secondary RADIUS rows appear only when both radios have backup servers. The secondary
  // accounting rows follow this radio's own flag. For example, with A.BackupSupported true and
  // G.BackupSupported false, neither tab shows the secondary RADIUS rows, but A's tab still shows
  // its secondary accounting rows.
  r.SecRadiusRows->setVisible(A.BackupSupported && G.BackupSupported);
  r.SecAccountRows->setVisible(r.BackupSupported);
}
