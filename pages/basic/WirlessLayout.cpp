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

// The design names of one radio's controls; "%1" stands for a number (key 1-4, partner 0-7, SSID 1-7).
struct TRadioNames {
  const char *Tab, *SettingsGroup, *SSID, *SSIDBcast, *Chan, *AutoScan, *RaFreq, *APMode, *ChanValue, *ChanList,
      *WdsChanList, *RecordAutoScan, *MssidState, *DataRateStatus, *RtsLen;
  const char *WdsGroup, *RemoteMac, *RepeaterGroup, *RootMac, *RootMacCopy, *RepeaterSSID, *SurveyGroup, *SiteList,
      *Scan, *SiteDec;
  const char *AuthChoice, *Auth, *Cipher;
  const char *KeyGroup, *Encryption, *KeyType, *KeySize, *ValidKey, *Key;
  const char *RadiusGroup, *EapCipher, *EapGroupKey, *RadiusServer, *RadiusPort, *RadiusSecret, *AccountMode,
      *AccountServer, *AccountPort;
  const char *SecondaryGroup, *SecRadiusServer, *SecRadiusPort, *SecRadiusSecret, *RadiusMode, *SecAccountMode,
      *SecAccountServer, *SecAccountPort;
  const char *PskGroup, *PskCipher, *PskGroupKey, *PassPhrase;
  const char *Dot1xGroup, *Dot1xEncryption, *Dot1xKeyType, *Dot1xKeySize, *Dot1xValidKey, *WepKeyType, *Dot1xKey,
      *Dot1xCipher, *Dot1xRadiusServer, *Dot1xRadiusPort, *Dot1xRadiusSecret, *Dot1xAccountMode, *Dot1xAccountServer,
      *Dot1xAccountPort;
  const char *MultEncyt, *MultiAuth;
};

const TRadioNames kNamesA = {
    "TS_11a", "GB_Settingsa", "Ed_SSIDa", "CB_SSIDBcasta", "CB_Chana", "CHK_AtoScana", "Ed_RaFreqa",
    "ED_APModeComboBox", "Ed_Chana", "Ed_ChanLista", "EdWDSChannelList_a", "CHK_RecordAtoScana", "MSSIDaCoBox",
    "CB_aDateStatus", "Ed_RtsLena",
    "GB_WDSa", "Ed_ReMAddra%1", "GB_Repeatera", "Ed_RoMAddra0", "Ed_CRoMAddra0", "Ed_SSID", "GB_SiteSurveya",
    "LV_SiteInfoa", "SiteScan", "CB_SiteDeca",
    "Ed_SecAuthaTemp", "Ed_SecAutha", "CB_Ciphera",
    "GroupBox4", "Ed_SecEncypa", "Ed_KeyType", "Ed_KeySize", "Ed_SecValKeya", "Ed_Key%1a",
    "GroupBox5", "CiphertypeComboBox", "GroupKeyEdit", "RadiusServerEdit", "RadiusportEdit", "RadiusSecretEdit",
    "CB_AccountMode", "Ed_AccountServer", "Ed_AccountPort",
    "GB_SecRadServer_a", "Ed_SecRadiusServer", "Ed_SecRadiusport", "Ed_SecRadiusSecret", "CB_RadiusMode",
    "CB_SecAccountingMode", "Ed_SecAccountServer", "Ed_SecAccountPort",
    "GroupBox6", "CipherforPSKBox", "GroupKeyPSKEdit", "PassPhrasePSKEdit",
    "GB_8021x", "Ed_8021xEncrypta", "CB_8021xKTypea", "CB_8021xKSizea", "CB_8021xValKeya", "CB_8021xTypea",
    "Ed_8021xKey%1a", "CB_8021xCipherTypea", "Ed_8021xRadiusServa", "Ed_8021xRadiusPorta", "Ed_8021xRadiusSecra",
    "Cb_AccountMode_802", "Ed_AccountServer_802", "Ed_AccountPort_802",
    "CB_MultEncyt%1a", "CB_MultiAuth%1a",
};

const TRadioNames kNamesG = {
    "TS_11g", "GB_Settingsg", "Ed_SSIDg", "CB_SSIDBcastg", "CB_Chang", "CHK_AtoScang", "Ed_RaFreqg",
    "ED_APModeComboBoxg", "Ed_Chang", "Ed_ChanListg", "EdWDSChannelList_g", "CHK_RecordAtoScang", "MSSIDgCoBox",
    "CB_gDateStatus", "Ed_RtsLeng",
    "GB_WDSg", "Ed_ReMAddrg%1", "GB_Repeaterg", "Ed_RoMAddrg0", "Ed_CRoMAddrg0", "Ed_SSID_11g", "GB_SiteSurveyg",
    "LV_SiteInfog", "SiteScang", "CB_SiteDecg",
    "Ed_SecAuthgTemp", "Ed_SecAuthg", "CB_Cipherg",
    "Ecry_Group_g", "Ed_SecEncypg", "Ed_KeyType_g", "Ed_KeySize_g", "Ed_SecValKeyg", "Ed_Key%1g",
    "EAP_Group_g", "CiphertypeComboBox_g", "GroupKeyEdit_g", "RadiusServerEdit_g", "RadiusportEdit_g",
    "RadiusSecretEdit_g", "Cb_AccountMode_g", "Ed_AccountServer_g", "Ed_AccountPort_g",
    "GB_SecRadServer_g", "Ed_SecRadiusServer_g", "Ed_SecRadiusport_g", "Ed_SecRadiusSecret_g", "CB_RadiusMode_g",
    "CB_SecAccountingMode_g", "Ed_SecAccountServer_g", "Ed_SecAccountPort_g",
    "PSK_Group_g", "CipherforPSKBox_g", "GroupKeyPSKEdit_g", "PassPhrasePSKEdit_g",
    "GB_8021x_g", "Ed_8021xEncryptg", "CB_8021xKTypeg", "CB_8021xKSizeg", "CB_8021xValKeyg", "CB_8021xTypeg",
    "Ed_8021xKey%1g", "CB_8021xCipherTypeg", "Ed_8021xRadiusServg", "Ed_8021xRadiusPortg", "Ed_8021xRadiusSecrg",
    "Cb_AccountMode_802g", "Ed_AccountServer_802g", "Ed_AccountPort_802g",
    "CB_MultEncyt%1g", "CB_MultiAuth%1g",
};

const TRadioNames &namesOf(const TWirlessRadio &r) { return r.Number == 1 ? kNamesA : kNamesG; }

// Numbered names ("Ed_Key%1a" with 2 is "Ed_Key2a") live as long as the program: object names are copied.
QByteArray numbered(const char *pattern, int n) { return QString::fromLatin1(pattern).arg(n).toLatin1(); }

template <class W, class... Args> W *Named(W *&member, QWidget *parent, const QByteArray &name, Args &&...args) {
  return Make(member, parent, name.constData(), std::forward<Args>(args)...);
}

QComboBox *Items(QComboBox *box, const QStringList &items) {
  box->addItems(items);
  return box;
}

QLineEdit *Secret(QLineEdit *edit) {
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

const QStringList kDisableEnable = {QStringLiteral("Disable"), QStringLiteral("Enable")};
const QStringList kKeyTypes = {QStringLiteral("ASCII"), QStringLiteral("HEX")};
const QString kIntervalRange = QStringLiteral(" [ 300 - 18000 ]");

}  // namespace

TFM_Wirless::TFM_Wirless(QWidget *parent) : QDialog(parent), Timeout(DefaultTimeout) {
  setObjectName(QStringLiteral("FM_Wirless"));
  setWindowTitle(QStringLiteral("Basic \\ Wireless"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  Make(PC_Wirless, this, "PC_Wirless");
  A.Number = 1, A.Band = QLatin1Char('a'), A.Base = 0;
  G.Number = 2, G.Band = QLatin1Char('g'), G.Base = 19;
  BuildRadioTab(A);
  BuildRadioTab(G);
  TS_11a = A.Tab;
  TS_11g = G.Tab;
  PC_Wirless->addTab(TS_11a, kBand11a);
  PC_Wirless->addTab(TS_11g, kBand11g);

  Make(Bt_Apply, this, "Bt_Apply", "Apply");
  Make(Bt_Refresh, this, "Bt_Refresh", "Refresh");
  Make(Bt_Close, this, "Bt_Close", "Close");
  Hide({Make(MultiListView, this, "MultiListView")});
  StatusBar = NewPageStatusBar(this, "StatusBar", &StatusPanel);
  PageColumn(this, {PC_Wirless, ButtonRow({Bt_Apply, Bt_Refresh, Bt_Close}), StatusBar});

  Make(Timer1, this, "Timer1");
  Timer1->setInterval(1000);
  Make(Timer, this, "Timer");

  connect(Bt_Apply, &QPushButton::clicked, this, &TFM_Wirless::Bt_ApplyClick);
  connect(Bt_Refresh, &QPushButton::clicked, this, &TFM_Wirless::Bt_RefreshClick);
  connect(Bt_Close, &QPushButton::clicked, this, &TFM_Wirless::Bt_CloseClick);
  connect(PC_Wirless, &QTabWidget::currentChanged, this, &TFM_Wirless::PC_WirlessChange);
  connect(Timer1, &QTimer::timeout, this, &TFM_Wirless::Timer1Timer);
  connect(A.Scan, &QPushButton::clicked, this, &TFM_Wirless::SiteScanClick);
  connect(G.Scan, &QPushButton::clicked, this, &TFM_Wirless::SiteScangClick);
  connect(A.SiteList, &QTreeWidget::itemClicked, this, &TFM_Wirless::LV_SiteInfoaClick);
  connect(G.SiteList, &QTreeWidget::itemClicked, this, &TFM_Wirless::LV_SiteInfogClick);
  ConnectRadio(A);
  ConnectRadio(G);

  // Keys arrive from the device as hexadecimal text; SSIDs are at most 32 characters.
  A.KeysInHex = G.KeysInHex = true;
  A.SSID->setMaxLength(32);
  G.SSID->setMaxLength(32);
}

void TFM_Wirless::BuildRadioTab(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  r.Tab = new QWidget(PC_Wirless);
  r.Tab->setObjectName(QLatin1String(n.Tab));

  // Security groups side by side: the one the authentication shows, and the secondary servers.
  auto *security = new QHBoxLayout;
  auto *primary = new QVBoxLayout;
  for (QGroupBox *g : {BuildKeyGroup(r), BuildRadiusGroup(r), BuildPskGroup(r), BuildDot1xGroup(r)}) primary->addWidget(g);
  primary->addStretch();
  security->addLayout(primary);
  security->addWidget(BuildSecondaryGroup(r), 0, Qt::AlignTop);

  auto *column = new QVBoxLayout(r.Tab);
  column->addWidget(BuildSettingsGroup(r));
  column->addWidget(BuildWdsGroup(r));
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
  Hide({Named(r.ChanValue, t, n.ChanValue), Named(r.ChanList, t, n.ChanList), Named(r.WdsChanList, t, n.WdsChanList),
        Named(r.RecordAutoScan, t, n.RecordAutoScan), Named(r.MssidState, t, n.MssidState),
        Named(r.DataRateStatus, t, n.DataRateStatus), Named(r.RtsLen, t, n.RtsLen), Named(r.Auth, t, n.Auth),
        Named(r.Cipher, t, n.Cipher), Named(r.SiteDec, t, n.SiteDec)});
  for (int i = 0; i < 7; ++i)
    Hide({Named(r.MultEncyt[i], t, numbered(n.MultEncyt, i + 1)), Named(r.MultiAuth[i], t, numbered(n.MultiAuth, i + 1))});
}

QGroupBox *TFM_Wirless::BuildSettingsGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.SettingsGroup, r.Tab, n.SettingsGroup, QStringLiteral("Wireless Settings"));
  VxGrid g(r.SettingsGroup);
  g.Row({g.Text(QStringLiteral("SSID")), {g.New(r.SSID, n.SSID), 3}});
  g.Row({g.Text(QStringLiteral("SSID Broadcast ")), g.New(r.SSIDBcast, n.SSIDBcast)});
  g.Row({g.Text(QStringLiteral("Channel")), g.New(r.Chan, n.Chan), g.New(r.RaFreq, n.RaFreq), g.Text(QStringLiteral("GHz"))});
  g.Row({nullptr, {g.New(r.AutoScan, n.AutoScan, QStringLiteral("Auto Channel Scan")), 3}});
  g.Row({g.Text(QStringLiteral("AP Mode")), g.New(r.APMode, n.APMode)});
  r.RaFreq->setReadOnly(true);
  return r.SettingsGroup;
}

QGroupBox *TFM_Wirless::BuildWdsGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.WdsGroup, r.Tab, n.WdsGroup, QStringLiteral(" WDS with AP "));
  VxGrid g(r.WdsGroup);
  g.Row({{g.Text(QStringLiteral("Remote AP MAC Address")), 4}});
  for (int row = 0; row < 4; ++row)
    g.Row({g.Text(QStringLiteral("%1.").arg(row + 1)), Named(r.RemoteMac[row], r.WdsGroup, numbered(n.RemoteMac, row)),
           g.Text(QStringLiteral("%1.").arg(row + 5)),
           Named(r.RemoteMac[row + 4], r.WdsGroup, numbered(n.RemoteMac, row + 4))});

  // The repeater group is part of the form but never shown.
  Named(r.RepeaterGroup, r.Tab, n.RepeaterGroup, QStringLiteral(" AP Repeater  "));
  VxGrid rep(r.RepeaterGroup);
  rep.Row({rep.Text(QStringLiteral("Root AP MAC Address")), rep.New(r.RootMac, n.RootMac)});
  rep.Row({rep.Text(QStringLiteral("SSID")), rep.New(r.RepeaterSSID, n.RepeaterSSID)});
  Hide({rep.New(r.RootMacCopy, n.RootMacCopy)});
  return r.WdsGroup;
}

QGroupBox *TFM_Wirless::BuildSurveyGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.SurveyGroup, r.Tab, n.SurveyGroup, QStringLiteral(" Site Survey "));
  VxGrid g(r.SurveyGroup);
  g.Row({g.New(r.SiteList, n.SiteList)});
  g.Row({g.New(r.Scan, n.Scan, QStringLiteral("Scan"))});
  g.Layout->setAlignment(r.Scan, Qt::AlignRight);
  r.SiteList->setMinimumHeight(110);
  return r.SurveyGroup;
}

QWidget *TFM_Wirless::BuildAuthRow(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  QWidget *row = Block(r.Tab);
  VxGrid g(row);
  g.Row({g.Text(QStringLiteral("Authentication")), g.New(r.AuthChoice, n.AuthChoice)});
  g.Layout->setColumnStretch(2, 1);
  return row;
}

QGroupBox *TFM_Wirless::BuildKeyGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.KeyGroup, r.Tab, n.KeyGroup, QStringLiteral(" Key Settings "));
  VxGrid g(r.KeyGroup);
  g.Row({g.Text(QStringLiteral("Encryption ")), g.New(r.Encryption, n.Encryption)});
  g.Row({g.Text(QStringLiteral("Key Type ")), g.New(r.KeyType, n.KeyType), g.Text(QStringLiteral("Key Size")),
         Items(g.New(r.KeySize, n.KeySize), WirelessSecurity::kKeySizeTexts)});
  g.Row({g.Text(QStringLiteral("Valid Key")), g.New(r.ValidKey, n.ValidKey)});
  static const char *const captions[4] = {"First Key ", "Second Key", "Third Key ", "Fourth Key "};
  for (int k = 0; k < 4; ++k)
    g.Row({g.Text(QLatin1String(captions[k])), {Secret(Named(r.Key[k], r.KeyGroup, numbered(n.Key, k + 1))), 3}});
  return r.KeyGroup;
}

QGroupBox *TFM_Wirless::BuildRadiusGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.RadiusGroup, r.Tab, n.RadiusGroup, QStringLiteral(" Radius Server Settings "));
  VxGrid g(r.RadiusGroup);
  g.Row({g.Text(QStringLiteral("Cipher Type")),
         Items(g.New(r.EapCipher, n.EapCipher), {QStringLiteral("Auto"), QStringLiteral("AES"), QStringLiteral("TKIP")})});
  g.Row({g.Text(QStringLiteral("Group Key Update Interval  ")), g.New(r.EapGroupKey, n.EapGroupKey), g.Text(kIntervalRange)});
  g.Row({g.Text(QStringLiteral("Radius Server ")), g.New(r.RadiusServer, n.RadiusServer)});
  g.Row({g.Text(QStringLiteral("Radius Port (1-65535)")), g.New(r.RadiusPort, n.RadiusPort)});
  g.Row({g.Text(QStringLiteral("Radius Secret")), Secret(g.New(r.RadiusSecret, n.RadiusSecret))});
  r.AccountModeLabel = g.Text(QStringLiteral("Accounting Mode"));
  r.AccountServerLabel = g.Text(QStringLiteral("Accounting Server"));
  r.AccountPortLabel = g.Text(QStringLiteral("Accounting Port"));
  g.Row({r.AccountModeLabel, g.New(r.AccountMode, n.AccountMode)});
  g.Row({r.AccountServerLabel, g.New(r.AccountServer, n.AccountServer)});
  g.Row({r.AccountPortLabel, g.New(r.AccountPort, n.AccountPort)});
  return r.RadiusGroup;
}

QGroupBox *TFM_Wirless::BuildSecondaryGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.SecondaryGroup, r.Tab, n.SecondaryGroup, QStringLiteral("Secondary  Radius Server Settings "));
  r.SecRadiusRows = Block(r.SecondaryGroup);
  VxGrid g(r.SecRadiusRows);
  g.Row({g.Text(QStringLiteral("Radius Server ")), g.New(r.SecRadiusServer, n.SecRadiusServer)});
  g.Row({g.Text(QStringLiteral("Radius Port (1-65535)")), g.New(r.SecRadiusPort, n.SecRadiusPort)});
  g.Row({g.Text(QStringLiteral("Radius Secret")), Secret(g.New(r.SecRadiusSecret, n.SecRadiusSecret))});
  g.Row({g.Text(QStringLiteral("Radius Mode")), g.New(r.RadiusMode, n.RadiusMode)});
  r.SecAccountRows = Block(r.SecondaryGroup);
  VxGrid a(r.SecAccountRows);
  a.Row({a.Text(QStringLiteral("Accounting Mode")), a.New(r.SecAccountMode, n.SecAccountMode)});
  a.Row({a.Text(QStringLiteral("Accounting Server")), a.New(r.SecAccountServer, n.SecAccountServer)});
  a.Row({a.Text(QStringLiteral("Accounting Port")), a.New(r.SecAccountPort, n.SecAccountPort)});
  auto *column = new QVBoxLayout(r.SecondaryGroup);
  column->addWidget(r.SecRadiusRows);
  column->addWidget(r.SecAccountRows);
  // Radio 2's secondary RADIUS settings mirror radio 1's, which alone are bound.
  if (r.Number == 2) Items(r.RadiusMode, kDisableEnable);
  return r.SecondaryGroup;
}

QGroupBox *TFM_Wirless::BuildPskGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.PskGroup, r.Tab, n.PskGroup, QStringLiteral(" PassPhrase Settings "));
  VxGrid g(r.PskGroup);
  g.Row({g.Text(QStringLiteral("Cipher Type")), g.New(r.PskCipher, n.PskCipher)});
  g.Row({g.Text(QStringLiteral("Group Key Update Interval")), g.New(r.PskGroupKey, n.PskGroupKey), g.Text(kIntervalRange)});
  g.Row({g.Text(QStringLiteral("PassPhrase ")), {Secret(g.New(r.PassPhrase, n.PassPhrase)), 2}});
  return r.PskGroup;
}

QGroupBox *TFM_Wirless::BuildDot1xGroup(TWirlessRadio &r) {
  const TRadioNames &n = namesOf(r);
  Named(r.Dot1xGroup, r.Tab, n.Dot1xGroup, QStringLiteral(" 802.1x Settings"));
  VxGrid g(r.Dot1xGroup);
  g.Row({g.Text(QStringLiteral("Encryption ")), Items(g.New(r.Dot1xEncryption, n.Dot1xEncryption), kDisableEnable),
         g.Text(QStringLiteral("Wep Key Type")), g.New(r.WepKeyType, n.WepKeyType)});
  g.Row({g.Text(QStringLiteral("Key Type ")), Items(g.New(r.Dot1xKeyType, n.Dot1xKeyType), kKeyTypes),
         g.Text(QStringLiteral("Key Size")), Items(g.New(r.Dot1xKeySize, n.Dot1xKeySize), WirelessSecurity::kKeySizeTexts)});
  g.Row({g.Text(QStringLiteral("Valid Key")),
         Items(g.New(r.Dot1xValidKey, n.Dot1xValidKey), WirelessSecurity::kValidKeyTexts)});
  static const char *const captions[4] = {"First Key ", "Second Key ", "Third Key ", "Fourth Key "};
  for (int k = 0; k < 4; ++k)
    g.Row({g.Text(QLatin1String(captions[k])), {Secret(Named(r.Dot1xKey[k], r.Dot1xGroup, numbered(n.Dot1xKey, k + 1))), 3}});
  g.Row({g.Text(QStringLiteral("Cipher Type")), Items(g.New(r.Dot1xCipher, n.Dot1xCipher), {QStringLiteral("WEP")})});
  g.Row({g.Text(QStringLiteral("Radius Server")), g.New(r.Dot1xRadiusServer, n.Dot1xRadiusServer)});
  g.Row({g.Text(QStringLiteral("Radius Port")), g.New(r.Dot1xRadiusPort, n.Dot1xRadiusPort)});
  g.Row({g.Text(QStringLiteral("Radius Secret")), Secret(g.New(r.Dot1xRadiusSecret, n.Dot1xRadiusSecret))});
  r.Dot1xAccountModeLabel = g.Text(QStringLiteral("Accounting Mode"));
  r.Dot1xAccountServerLabel = g.Text(QStringLiteral("Accounting Server"));
  r.Dot1xAccountPortLabel = g.Text(QStringLiteral("Accounting Port"));
  g.Row({r.Dot1xAccountModeLabel, g.New(r.Dot1xAccountMode, n.Dot1xAccountMode)});
  g.Row({r.Dot1xAccountServerLabel, g.New(r.Dot1xAccountServer, n.Dot1xAccountServer)});
  g.Row({r.Dot1xAccountPortLabel, g.New(r.Dot1xAccountPort, n.Dot1xAccountPort)});
  return r.Dot1xGroup;
}

// Accounting controls only where the radio has the accounting objects.
void TFM_Wirless::ShowAccounting(TWirlessRadio &r) {
  for (QWidget *w : std::initializer_list<QWidget *>{r.AccountModeLabel, r.AccountMode, r.AccountServerLabel,
                                                     r.AccountServer, r.AccountPortLabel, r.AccountPort,
                                                     r.Dot1xAccountModeLabel, r.Dot1xAccountMode,
                                                     r.Dot1xAccountServerLabel, r.Dot1xAccountServer,
                                                     r.Dot1xAccountPortLabel, r.Dot1xAccountPort})
    w->setVisible(r.AccountingSupported);
}

// Secondary servers only where the device has them: their edits would hold no device values and
// would not be written.
void TFM_Wirless::ShowBackup(TWirlessRadio &r) {
  r.SecRadiusRows->setVisible(A.BackupSupported && G.BackupSupported);
  r.SecAccountRows->setVisible(r.BackupSupported);
}
