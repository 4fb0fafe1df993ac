#include "DevInfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shared/ProductNames.h"
#include "shared/PageStatusBar.h"
#include "PageTablesInfo.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {

QLineEdit *readOnlyEdit(QWidget *parent, const char *name) {
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

QLabel *label(QWidget *parent, const QString &caption, const char *name = nullptr) {
  auto *l = new QLabel(caption, parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

TFM_DevInfo::TFM_DevInfo(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_DevInfo"));
  setWindowTitle(QStringLiteral("Status \\ Device Information"));

  PC_WirlessTraffic = new QTabWidget(this);
  PC_WirlessTraffic->setObjectName(QStringLiteral("PC_WirlessTraffic"));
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
  Label3 = label(TabSheetA, QStringLiteral("Super Mode"), "Label3");
  Ed_SupModa = readOnlyEdit(TabSheetA, "Ed_SupModa");
  Ed_SupModusa = readOnlyEdit(TabSheetA, "Ed_SupModusa");
  gridA->addWidget(Label3, 5, 0);
  gridA->addWidget(Ed_SupModa, 5, 1);
  gridA->addWidget(Ed_SupModusa, 5, 2);
  auto *gridG = static_cast<QGridLayout *>(TabSheetG->layout());
  Label9 = label(TabSheetG, QStringLiteral("Super Mode"), "Label9");
  Ed_SupModg = readOnlyEdit(TabSheetG, "Ed_SupModg");
  gridG->addWidget(Label9, 5, 0);
  gridG->addWidget(Ed_SupModg, 5, 1);
  for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Ed_SupModa),
                     static_cast<QWidget *>(Ed_SupModusa), static_cast<QWidget *>(Label9),
                     static_cast<QWidget *>(Ed_SupModg)})
    w->setVisible(false);

  GB_DeviceInfo = new QGroupBox(QStringLiteral("Device Info"), this);
  GB_DeviceInfo->setObjectName(QStringLiteral("GB_DeviceInfo"));
  auto *dev = new QGridLayout(GB_DeviceInfo);
  Ed_Firmware = readOnlyEdit(GB_DeviceInfo, "Ed_Firmware");
  Ed_Mac = readOnlyEdit(GB_DeviceInfo, "Ed_Mac");
  Ed_PMac = readOnlyEdit(GB_DeviceInfo, "Ed_PMac");
  Ed_SMac = readOnlyEdit(GB_DeviceInfo, "Ed_SMac");
  Lab_Lan0Mac = label(GB_DeviceInfo, QString(), "Lab_Lan0Mac");
  Lab_Lan0MacEnd = label(GB_DeviceInfo, QString(), "Lab_Lan0MacEnd");
  Lab_Lan1Mac = label(GB_DeviceInfo, QString(), "Lab_Lan1Mac");
  Lab_Lan1MacEnd = label(GB_DeviceInfo, QString(), "Lab_Lan1MacEnd");
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("Firmware Version:")), 0, 0);
  dev->addWidget(Ed_Firmware, 0, 1, 1, 4);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("MAC Address:")), 1, 0);
  dev->addWidget(Ed_Mac, 1, 1, 1, 4);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("WLAN0 MAC Address: ")), 2, 0, 1, 5);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("Primary: ")), 3, 0);
  dev->addWidget(Ed_PMac, 3, 1, 1, 4);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("Secondary:")), 4, 0);
  dev->addWidget(Lab_Lan0Mac, 4, 1);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("~")), 4, 2);
  dev->addWidget(Lab_Lan0MacEnd, 4, 3);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("WLAN1 MAC Address: ")), 5, 0, 1, 5);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("Primary: ")), 6, 0);
  dev->addWidget(Ed_SMac, 6, 1, 1, 4);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("Secondary:")), 7, 0);
  dev->addWidget(Lab_Lan1Mac, 7, 1);
  dev->addWidget(label(GB_DeviceInfo, QStringLiteral("~")), 7, 2);
  dev->addWidget(Lab_Lan1MacEnd, 7, 3);

  GB_Ethernet = new QGroupBox(QStringLiteral("Ethernet "), this);
  GB_Ethernet->setObjectName(QStringLiteral("GB_Ethernet"));
  auto *eth = new QGridLayout(GB_Ethernet);
  Ed_GetIP = readOnlyEdit(GB_Ethernet, "Ed_GetIP");
  Ed_IPaddr = readOnlyEdit(GB_Ethernet, "Ed_IPaddr");
  Ed_SubMask = readOnlyEdit(GB_Ethernet, "Ed_SubMask");
  Ed_Gate = readOnlyEdit(GB_Ethernet, "Ed_Gate");
  eth->addWidget(label(GB_Ethernet, QStringLiteral("Get IP From:")), 0, 0);
  eth->addWidget(Ed_GetIP, 0, 1);
  eth->addWidget(label(GB_Ethernet, QStringLiteral("IP Address: ")), 1, 0);
  eth->addWidget(Ed_IPaddr, 1, 1);
  eth->addWidget(label(GB_Ethernet, QStringLiteral("Subnet Mask:")), 2, 0);
  eth->addWidget(Ed_SubMask, 2, 1);
  eth->addWidget(label(GB_Ethernet, QStringLiteral("Gateway: ")), 3, 0);
  eth->addWidget(Ed_Gate, 3, 1);

  StatusBar = NewPageStatusBar(this, "StatusBar");

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(PC_WirlessTraffic);
  layout->addWidget(GB_DeviceInfo);
  layout->addWidget(GB_Ethernet);
  layout->addWidget(StatusBar);
}

QWidget *TFM_DevInfo::BuildRadioTab(const QString &suffix, QLineEdit *edits[5], QPushButton *&refresh) {
  static const char *const captions[5] = {"Service Set ID", "Channel", "Data Rate", "Authentication", "Privacy"};
  static const char *const names[5] = {"Ed_SSID", "Ed_Channel", "Ed_DatRat", "Ed_SecLevAuth", "Ed_SecLevPri"};
  auto *tab = new QWidget(PC_WirlessTraffic);
  auto *grid = new QGridLayout(tab);
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(label(tab, QString::fromLatin1(captions[i])), i, 0);
    edits[i] = readOnlyEdit(tab, "");
    edits[i]->setObjectName(QString::fromLatin1(names[i]) + suffix);
    grid->addWidget(edits[i], i, 1, 1, 2);
  }
  refresh = new QPushButton(QStringLiteral("Refresh"), tab);
  refresh->setObjectName(QStringLiteral("Bt_Ref") + suffix);
  grid->addWidget(refresh, 6, 2);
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
  return index >= 0 && PC_WirlessTraffic->isTabVisible(index);
}

void TFM_DevInfo::ShowError(const QString &message) { StatusBar->showMessage(message); }

void TFM_DevInfo::FormCreate() {
  try {
    if (TabVisible(TabSheetA)) {
      PC_WirlessTraffic->setTabText(PC_WirlessTraffic->indexOf(TabSheetA), kBand11a);
      RadioARequest = std::make_unique<VxSNMPRequest2Edits>(this);
      RadioARequest->Request->Variables = VxSNMPVarList(tblStatusRadioA, MVT_SV, 0);
      RadioARequest->Asynchronous = false;
      RadioARequest->BindEdit(0, QStringLiteral("%s"), Ed_SSIDa);
      RadioARequest->BindEdit(1, QStringLiteral("%s"), Ed_Channela);
      RadioARequest->BindEdit(2, QStringLiteral("%s"), Ed_DatRata);
      RadioARequest->BindEdit(3, QStringLiteral("%s"), Ed_SecLevAutha);
      RadioARequest->BindEdit(4, QStringLiteral("%s"), Ed_SecLevPria);
      RadioARequest->AttachStatusBar(StatusBar);
      RadioARequest->Get();
    }
    if (TabVisible(TabSheetG)) {
      RadioGRequest = std::make_unique<VxSNMPRequest2Edits>(this);
      RadioGRequest->Request->Variables = VxSNMPVarList(tblStatusRadioG, MVT_SV, 0);
      RadioGRequest->BindEdit(0, QStringLiteral("%s"), Ed_SSIDg);
      RadioGRequest->BindEdit(1, QStringLiteral("%s"), Ed_Channelg);
      RadioGRequest->BindEdit(2, QStringLiteral("%s"), Ed_DatRatg);
      RadioGRequest->BindEdit(3, QStringLiteral("%s"), Ed_SecLevAuthg);
      RadioGRequest->BindEdit(4, QStringLiteral("%s"), Ed_SecLevPrig);
      RadioGRequest->AttachStatusBar(StatusBar);
      RadioGRequest->Get();  // the edits fill when the answer arrives
    }
    DeviceRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    DeviceRequest->Request->Variables = VxSNMPVarList(tblStatusDevice, SVT_SV, 0);
    DeviceRequest->Asynchronous = false;
    DeviceRequest->BindEdit(0, QStringLiteral("%s"), Ed_Firmware);
    DeviceRequest->BindEdit(1, QStringLiteral("%s"), Ed_Mac);
    DeviceRequest->BindEdit(2, QStringLiteral("%s"), Ed_GetIP);
    DeviceRequest->BindEdit(3, QStringLiteral("%s"), Ed_IPaddr);
    DeviceRequest->BindEdit(4, QStringLiteral("%s"), Ed_SubMask);
    DeviceRequest->BindEdit(5, QStringLiteral("%s"), Ed_Gate);
    DeviceRequest->BindEdit(6, QStringLiteral("%s"), Ed_PMac);
    DeviceRequest->BindLabel(7, Lab_Lan1Mac);
    DeviceRequest->BindLabel(8, Lab_Lan0Mac);
    DeviceRequest->Get();
    Ed_SMac->setText(Ed_PMac->text());
    Lab_Lan0MacEnd->setText(MacRangeEnd(Lab_Lan0Mac->text(), 6));
    Lab_Lan1MacEnd->setText(MacRangeEnd(Lab_Lan1Mac->text(), 6));
  } catch (const VxException &e) {
    ShowError(e.Message);
  }
}

void TFM_DevInfo::Bt_RefaClick() {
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

QString TFM_DevInfo::MacRangeEnd(const QString &mac, int n) {
  // No address read: nothing to add to, and nothing to warn about.
  if (mac.isEmpty()) return QString();
  QString digits = mac;
  int add = n;
  for (qsizetype i = digits.size() - 1; i >= 0 && add > 0; --i) {
    bool ok = false;
    int value = QString(digits[i]).toInt(&ok, 16);
    if (!ok) value = 0;
    value += add;
    add = value / 16;
    digits[i] = QChar::fromLatin1("0123456789ABCDEF"[value % 16]);
  }
  if (add > 0) {
    VxMessageBox::Show(this, QStringLiteral("Invalid MAC!"), QStringLiteral("Warning"), QMessageBox::Warning,
                       QMessageBox::Ok);
    return QStringLiteral("000000000000");
  }
  return digits.toUpper();
}
