#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QResource>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPixmap>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "Banner.h"
#include "Launch.h"
#include "MainTables.h"
#include "Validation.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxNamedLock.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSettingsStore.h"
#include "VxSnmpTransport.h"
#include "VxLiveWait.h"
#include "VxStatusLight.h"
#include "ZavMibRoots.h"
#include "PageMenu.h"
#include "shared/RequestOutcome.h"
#include "shared/Waiting.h"

const QString kProductArc = QStringLiteral(ZAV_ROOT_Q);

namespace {

Q_LOGGING_CATEGORY(lcLaunch, "zav.launch")

const char *const kMessageFiles[] = {"snmpclass.err", "snmp.err", "snmp.msg", "vxsnmp.err",
                                     "snmpv3.err",    "snmpusm.err", "common.err"};

VxMessageTable tableOf(const QString &file) {
  if (file == QLatin1String("snmpclass.err")) return VxMessageTable::SnmpClass;
  if (file == QLatin1String("snmp.err")) return VxMessageTable::Snmp;
  if (file == QLatin1String("snmp.msg")) return VxMessageTable::StatusTemplates;
  if (file == QLatin1String("vxsnmp.err")) return VxMessageTable::Library;
  if (file == QLatin1String("snmpv3.err")) return VxMessageTable::SnmpV3;
  if (file == QLatin1String("snmpusm.err")) return VxMessageTable::Usm;
  return VxMessageTable::Common;
}

void loadMessageFiles(const QString &folder) {
  for (const char *name : kMessageFiles) {
    const QString file = QString::fromLatin1(name);
    LoadMessageFile(tableOf(file), folder + file);
  }
}

QLineEdit *hiddenEdit(QWidget *parent, const char *name) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->hide();
  return e;
}

QComboBox *hiddenCombo(QWidget *parent, const char *name) {
  auto *c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->hide();
  return c;
}

// The start-up reads, as bits of PendingStartupReads.
enum StartupRead { kLightsRead = 1, kLanRead = 2, kLbsRead = 4, kCountryRead = 8 };

// The failure of an exchange that could not even be sent (a device name that stopped resolving),
// in the form its answer would have had.
VxSNMPError failedExchange(const VxException &e) {
  VxSNMPError result;
  result.Code = e.HelpContext;
  result.Message = e.Message;
  result.Finished = true;
  return result;
}

// The banner's rows as the window shows them, read in place from the program's resources (no
// decoding, no copy); copied only if the resource is not aligned for an image. Null if missing.
QImage bannerImage() {
  const QResource resource(QString::fromLatin1(kBannerResource));
  const qsizetype bytesPerLine = kBannerSize.width() * 4;
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
      resource.size() != bytesPerLine * kBannerSize.height())
    return {};
  const QImage rows(resource.data(), kBannerSize.width(), kBannerSize.height(), bytesPerLine, QImage::Format_RGB32);
  return reinterpret_cast<quintptr>(resource.data()) % alignof(quint32) == 0 ? rows : rows.copy();
}

}  // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kModelName);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  const QPixmap banner = QPixmap::fromImage(bannerImage());
  auto *central = new QWidget(this);
  Image1 = new QLabel(central);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(banner);
  Image1->setFixedSize(banner.size());
  auto place = [&](VxStatusLight *light, const char *name, QPoint centre) {
    light->setObjectName(QString::fromLatin1(name));
    light->move(centre - QPoint(light->width() / 2, light->height() / 2));
    return light;
  };
  Sh_11g = place(new VxStatusLight(kBand11g, Image1), "Sh_11g", kLight11g);
  Sh_11a = place(new VxStatusLight(kBand11a, Image1), "Sh_11a", kLight11a);
  Sh_Lan = place(new VxStatusLight(QStringLiteral("LAN"), Image1), "Sh_Lan", kLightLan);
  Sh_power = place(new VxStatusLight(QStringLiteral("Power"), Image1), "Sh_power", kLightPower);
  auto *layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  setCentralWidget(central);

  auto *bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("MainStatusBar"));
  MainStatusPanel = new QLabel(bar);
  MainStatusPanel->setObjectName(QStringLiteral("MainStatusPanel0"));
  bar->addWidget(MainStatusPanel, 1);
  bar->setSizeGripEnabled(false);
  setStatusBar(bar);

  IPAddressEdit = hiddenEdit(central, "IPAddressEdit");
  SubMaskEdit = hiddenEdit(central, "SubMaskEdit");
  Ed_CountryCode = hiddenEdit(central, "Ed_CountryCode");
  Edt_LBSSupport = hiddenEdit(central, "Edt_LBSSupport");
  CB_Active = hiddenCombo(central, "CB_Active");
  CB_Discard = hiddenCombo(central, "CB_Discard");
  Cb_DhcpSupport = hiddenCombo(central, "Cb_DhcpSupport");

  Timer1 = new QTimer(this);
  Timer1->setInterval(3000);
  Timer2 = new QTimer(this);
  Timer2->setInterval(500);
  Timer3 = new QTimer(this);
  Timer3->setInterval(100);
  Timer4 = new QTimer(this);
  Timer4->setInterval(2000);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
  connect(Timer3, &QTimer::timeout, this, &TMainForm::Timer3Timer);
  connect(Timer4, &QTimer::timeout, this, &TMainForm::Timer4Timer);
  Timer4->start();

  BuildMenu();
  setFixedSize(sizeHint());
  LiveWait = std::make_unique<VxLiveWait>(this);

  // The program's own message files come first; the host's help folder may replace them later.
  loadMessageFiles(QCoreApplication::applicationDirPath() + QStringLiteral("/errMSg/"));
}

TMainForm::~TMainForm() {
  StopStartupTimers();
  Timer1->stop();
  delete WaitWindow;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::StopStartupTimers() { Timer4->stop(); }

bool TMainForm::IsValidIPAddress(const QString &text) const { return IsValidIPAddressText(text); }

bool TMainForm::IsValidSubnetMask(const QString &text) const { return IsValidSubnetMaskText(text); }

QString TMainForm::StatusText() const { return MainStatusPanel->text(); }

QString TMainForm::DeviceIPAddress() const { return IPAddressEdit->text(); }

QString TMainForm::DeviceSubnetMask() const { return SubMaskEdit->text(); }

bool TMainForm::AwaitDeviceLanAddress() {
  const auto known = [this] { return !IPAddressEdit->text().isEmpty() && !SubMaskEdit->text().isEmpty(); };
  if (known()) return true;
  if (!LanAddressRequest) return false;
  try {
    if (!LanAddressRequest->Busy) LanAddressRequest->Get();
  } catch (const VxException &) {
    return false;  // the read cannot even be sent: the page says the address is missing
  }
  QEventLoop loop;
  connect(this, &TMainForm::LanAddressAnswered, &loop, &QEventLoop::quit);
  // The read ends by its own time-out; SNMPv3 engine discovery before it may take as long again.
  const VxSNMPRequest &read = *LanAddressRequest->Request;
  QTimer::singleShot(2 * std::max(0, read.Timeout) * 10 * (std::max(0, read.Retries) + 1) + 1000, &loop,
                     &QEventLoop::quit);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QApplication::restoreOverrideCursor();
  return known();
}

void TMainForm::WhenStarted(std::function<void()> then) {
  if (StartupReadsDone())
    QTimer::singleShot(0, this, std::move(then));
  else
    AfterStartup.push_back(std::move(then));
}

void TMainForm::StartupReadDone(int read) {
  PendingStartupReads &= ~read;
  if (PendingStartupReads != 0 || !Started) return;
  // From the event loop, never inside the completion that ended the last read: a page opened there
  // would hold every further answer until it closed.
  for (std::function<void()> &then : std::exchange(AfterStartup, {})) QTimer::singleShot(0, this, std::move(then));
}

QString TMainForm::CountryCode() const { return Ed_CountryCode->text(); }

QString TMainForm::LbsSupport() const { return Edt_LBSSupport->text(); }

QString TMainForm::BootCounterFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(folder);
  return folder;
}

bool TMainForm::FormCreate(const QStringList &arguments) {
  try {
    InitSnmpLibrary(BootCounterFolder());
  } catch (const VxException &e) {
    StopStartupTimers();
    VxMessageBox::Show(this, e.Message, kModelName, QMessageBox::Critical, QMessageBox::Ok);
    return false;
  }
  SessionSecurity.Version = 0;

  const VxSettingsStore store;
  QString storeError;
  if (!store.Check(&storeError)) {
    // Without it the configuration folder would be lost in silence, and a .cfg file of the working
    // folder taken instead: the start stops and says why.
    StopStartupTimers();
    VxMessageBox::Show(this, storeError, kModelName, QMessageBox::Critical, QMessageBox::Ok);
    return false;
  }
  const QString helpPath = store.ReadValue(VxSettingsStore::HelpPathKey, kProductArc).value_or(QString());
  HelpDirectory = helpPath.size() > 12 ? helpPath.left(helpPath.size() - 12) : QString();
  if (!HelpDirectory.isEmpty() && !HelpDirectory.endsWith('/')) HelpDirectory += '/';
  for (const char *name : {"common.err", "snmp.err", "snmpv3.err", "snmpusm.err", "snmpclass.err", "vxsnmp.err", "snmp.msg"})
    LoadMessageFile(tableOf(QString::fromLatin1(name)), HelpDirectory + QStringLiteral("errmsg/") + QString::fromLatin1(name));

  if (const auto exe = store.ReadValue(VxSettingsStore::ExePathKey, VxSettingsStore::PathValueName)) {
    ConfigDirectory = *exe;
    if (!ConfigDirectory.isEmpty() && !ConfigDirectory.endsWith('/')) ConfigDirectory += '/';
    ConfigDirectory += QStringLiteral("../Conf/MBF/");
  }
  if (const auto mib = store.ReadValue(VxSettingsStore::MibFileKey, VxSettingsStore::PathValueName))
    ConfigDirectory = *mib;

  if (arguments.isEmpty()) {
    StopStartupTimers();
    VxMessageBox::Show(this, QStringLiteral("This module is only used in the Orvix or HP-Openview."), kModelName,
                       QMessageBox::NoIcon, QMessageBox::Ok);
    return false;
  }

  VxLaunchState launch;
  QString error;
  if (!ApplyLaunchArguments(arguments, ConfigDirectory, launch, &error)) {
    // Without a complete session context nothing may talk to the device: say why and end.
    StopStartupTimers();
    VxMessageBox::Show(this, error, kModelName, QMessageBox::Critical, QMessageBox::Ok);
    return false;
  }
  // Not worth a box in the operator's way, but the host's administrator should hear of it.
  for (const QString &warning : launch.Warnings) qCWarning(lcLaunch).noquote() << warning;
  DeviceAddressText = launch.DeviceAddressText;
  VersionText = launch.VersionText;
  setWindowTitle(kModelName + QStringLiteral(" : ") + DeviceAddressText);

  InstanceLock = std::make_unique<VxNamedLock>(windowTitle());
  if (!InstanceLock->TryAcquire()) {
    const bool another = InstanceLock->HeldElsewhere();
    const QString why = InstanceLock->ErrorString();
    InstanceLock.reset();
    StopStartupTimers();
    if (another)
      VxMessageBox::Show(this, kAnotherModuleRunning, QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
    else  // no other module: the lock itself cannot be taken, and the operator must learn why
      VxMessageBox::Show(this, why, kModelName, QMessageBox::Critical, QMessageBox::Ok);
    return false;
  }

  try {
    CreateRequests();
  } catch (const VxException &e) {
    // An address that is none, or a name that does not resolve: nothing can reach the device.
    DropRequests();
    InstanceLock.reset();
    StopStartupTimers();
    VxMessageBox::Show(this, e.Message, kModelName, QMessageBox::Critical, QMessageBox::Ok);
    return false;
  }
  Started = true;
  StartupReadDone(0);  // the reads that answered during the start count
  Timer1Timer();
  Timer1->start();
  Timer4->start();
  return true;
}

void TMainForm::DropRequests() {
  for (auto *request : {&LedRequest, &LanAddressRequest, &ConfigCommandRequest, &CountryCodeRequest, &LbsSupportRequest,
                        &DhcpSupportRequest})
    request->reset();
}

void TMainForm::CreateRequests() {
  // Exchanges that cannot be sent fail quietly into their status texts; at start-up a device that
  // cannot even be named ends the start instead.
  if (!VxSnmpTransport::Resolves(SessionDevice.Address)) RaiseLibraryError(-509);
  PendingStartupReads = kLightsRead | kLanRead | kLbsRead | kCountryRead;
  LedRequest = std::make_unique<VxSNMPRequest2Edits>(this);
  LedRequest->Request->Variables = VxSNMPVarList(tblStatusLed, SVT_SV, 0);
  LedRequest->Request->Timeout = 600;
  LedRequest->Request->Retries = 0;
  LedRequest->AttachStatusPanel(MainStatusPanel);
  LedRequest->OnGetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { LedRequestGetDone(s, r); };

  LanAddressRequest = std::make_unique<VxSNMPRequest2Edits>(this);
  LanAddressRequest->Request->Variables = VxSNMPVarList(tblLanAddress, SVT_SV, 0);
  LanAddressRequest->BindEdit(1, QStringLiteral("%s"), IPAddressEdit);
  LanAddressRequest->BindEdit(2, QStringLiteral("%s"), SubMaskEdit);
  LanAddressRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &) {
    emit LanAddressAnswered();
    StartupReadDone(kLanRead);
  };
  LanAddressRequest->Get();

  ConfigCommandRequest = std::make_unique<VxSNMPRequest2Edits>(this);
  ConfigCommandRequest->Request->Variables = VxSNMPVarList(tblConfigCommands, SVT_SV, 0);
  ConfigCommandRequest->BindComboBox(0, CB_Active);
  ConfigCommandRequest->BindComboBox(1, CB_Discard);
  ConfigCommandRequest->OnSetDone = [this](VxSNMPRequest2Controls *s, const VxSNMPError &r) { ConfigCommandRequestSetDone(s, r); };
  ActivatePending = false;

  LbsSupportRequest = std::make_unique<VxSNMPRequest2Edits>(this);
  LbsSupportRequest->Request->Variables = VxSNMPVarList(tblLbsSupport, SVT_SV, 0);
  LbsSupportRequest->BindEdit(0, QStringLiteral("%s"), Edt_LBSSupport);
  LbsSupportRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &) { StartupReadDone(kLbsRead); };
  LbsSupportRequest->Get();

  CountryCodeRequest = std::make_unique<VxSNMPRequest2Edits>(this);
  CountryCodeRequest->Request->Variables = VxSNMPVarList(tblCountryCode, SVT_SV, 0);
  CountryCodeRequest->BindEdit(0, QStringLiteral("%s"), Ed_CountryCode);
  CountryCodeRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &) {
    StartupReadDone(kCountryRead);
  };
  CountryCodeRequest->Get();

  DhcpSupportRequest = std::make_unique<VxSNMPRequest2Edits>(this);
  DhcpSupportRequest->Asynchronous = false;
  DhcpSupportRequest->Request->Variables = VxSNMPVarList(tblDhcpSupport, SVT_SV, 0);
  DhcpSupportRequest->BindComboBox(0, Cb_DhcpSupport);
  DhcpSupported = GetSupported(*DhcpSupportRequest);  // older firmware lacks it, over every SNMP version
}

// ---- status lights ---------------------------------------------------------------------------

void TMainForm::Timer1Timer() {
  if (!LedRequest) return;
  try {
    LedRequest->Get();
  } catch (const VxException &e) {
    LedRequestGetDone(LedRequest.get(), failedExchange(e));
  }
}

void TMainForm::ApplyLightWord(int word) {
  auto set = [word](VxStatusLight *light, int onBit, int blinkBit) {
    light->SetColor(word & onBit ? VxStatusLight::On : VxStatusLight::Off);
    light->SetBlinking(word & blinkBit);
  };
  set(Sh_power, 1, 2);
  set(Sh_Lan, 4, 8);
  set(Sh_11g, 16, 32);
  set(Sh_11a, 64, 128);
}

void TMainForm::LedRequestGetDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  if (result.Code != 0) {
    Timer2->stop();
    Timer3->stop();
    MainStatusPanel->setText(result.Message);
    for (VxStatusLight *l : {Sh_11g, Sh_11a, Sh_Lan, Sh_power}) {
      l->SetColor(VxStatusLight::Off);
      l->SetBlinking(false);
    }
    StartupReadDone(kLightsRead);
    return;
  }
  bool ok = false;
  int word = LedRequest->Request->Variables.Item(0).Value.trimmed().toInt(&ok);
  if (!ok) word = 0;
  MainStatusPanel->setText(QStringLiteral("Ready. "));
  ApplyLightWord(word);
  Timer2->start();
  Timer3->start();
  StartupReadDone(kLightsRead);
}

void TMainForm::Timer2Timer() {
  for (VxStatusLight *l : {Sh_power, Sh_11a, Sh_11g})
    if (l->Blinking()) l->Toggle();
}

void TMainForm::Timer3Timer() {
  if (Sh_Lan->Blinking()) Sh_Lan->Toggle();
}

void TMainForm::Timer4Timer() {
  // Before start-up has created the requests there is nothing to refresh.
  if (!LanAddressRequest || !CountryCodeRequest) return;
  for (VxSNMPRequest2Edits *request : {LanAddressRequest.get(), CountryCodeRequest.get()}) {
    try {
      request->Get();
    } catch (const VxException &) {
      // The fields keep their last values, as after a refresh that timed out; the light poll
      // shows the device's trouble.
    }
  }
}

// ---- device-wide commands --------------------------------------------------------------------

void TMainForm::cfSaveandActivate1Click() {
  if (!ConfigCommandRequest) return;
  VxSNMPVarList &vars = ConfigCommandRequest->Request->Variables;
  vars.Item(0).Access = readwrite;
  vars.Item(1).Access = invalid;
  CB_Active->setCurrentIndex(1);
  ActivatePending = true;
  SendConfigCommand();
}

void TMainForm::ConfigCommandRequestSetDone(VxSNMPRequest2Controls *, const VxSNMPError &result) {
  // A command that never went out (no agent answered or was even asked: the device's name does
  // not resolve) restarts nothing: the status line says why, where the light poll's errors show.
  if (result.Code != 0 && result.Source.Address.isEmpty()) {
    ActivatePending = false;
    MainStatusPanel->setText(result.Message);
    return;
  }
  if (!ActivatePending) return;
  delete WaitWindow;
  WaitWindow = new TFM_Waiting(nullptr);
  WaitWindow->DeviceStatus = [this] { return StatusText(); };
  WaitWindow->ShowOver(this);
  ActivatePending = false;
}

void TMainForm::cfDiscardChanges1Click() {
  if (!ConfigCommandRequest) return;
  if (VxMessageBox::Show(this, QStringLiteral("All of your changes will be discarded! continue?"), QStringLiteral("Warning"),
                         QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  VxSNMPVarList &vars = ConfigCommandRequest->Request->Variables;
  vars.Item(1).Access = readwrite;
  vars.Item(0).Access = invalid;
  CB_Discard->setCurrentIndex(1);
  SendConfigCommand();
}

// A command that cannot be composed says why in the status line; one that cannot be sent ends in
// ConfigCommandRequestSetDone like any other.
void TMainForm::SendConfigCommand() {
  try {
    ConfigCommandRequest->SetFromControls(true, true);
  } catch (const VxException &e) {
    ActivatePending = false;
    MainStatusPanel->setText(e.Message);
  }
}

bool TMainForm::OpenMenuPage(const VxPageEntry &entry) {
  QAction *action = menuBar()->findChild<QAction *>(QString::fromLatin1(entry.Item));
  if (action && action == DHCPServer1) DHCPServer1->setVisible(DhcpSupported);  // as the menu shows it
  if (!action || !action->isEnabled() || !action->isVisible()) return false;
  action->trigger();
  return true;
}

void TMainForm::OpenPage(QDialog *page) {
  // Owned here, so that an error raised out of the page's loop cannot leave it open behind its box.
  const std::unique_ptr<QDialog> owned(page);
  owned->exec();
}

// ---- menu --------------------------------------------------------------------------------------

void TMainForm::BuildMenu() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  QMap<QString, QMenu *> menus;
  std::function<QMenu *(const QString &)> menuFor = [&](const QString &path) -> QMenu * {
    if (menus.contains(path)) return menus[path];
    const int slash = int(path.lastIndexOf('>'));
    QMenu *m = slash < 0 ? bar->addMenu(path) : menuFor(path.left(slash))->addMenu(path.mid(slash + 1));
    m->setObjectName(path);
    menus[path] = m;
    return m;
  };
  for (const VxPageEntry &e : PageEntries()) {
    QMenu *m = menuFor(QString::fromLatin1(e.Menu));
    QAction *a = m->addAction(QString::fromLatin1(e.Caption));
    a->setObjectName(QString::fromLatin1(e.Item));
    const QString item = QString::fromLatin1(e.Item);
    if (item == QLatin1String("cfSaveandActivate1")) {
      connect(a, &QAction::triggered, this, &TMainForm::cfSaveandActivate1Click);
    } else if (item == QLatin1String("cfDiscardChanges1")) {
      connect(a, &QAction::triggered, this, &TMainForm::cfDiscardChanges1Click);
    } else if (e.Create) {
      connect(a, &QAction::triggered, this, [this, e] {
        // Errors of a page's creation are shown, never let loose in the event loop.
        try {
          OpenPage(e.Create(e.OwnedByMainWindow ? this : nullptr, {}));
        } catch (const VxException &x) {
          VxMessageBox::Show(this, x.Message, kModelName, QMessageBox::Critical, QMessageBox::Ok);
        } catch (const VxBindingError &x) {
          // A page that binds what its requests lack is a fault of the build: say so, keep running.
          VxMessageBox::Show(this, QString::fromStdString(x.what()), kModelName, QMessageBox::Critical, QMessageBox::Ok);
        }
      });
    } else {
      a->setEnabled(false);  // the page is not part of this build yet
    }
    if (item == QLatin1String("DHCPServer1")) DHCPServer1 = a;
  }
  AdvancedMenu = menus.value(QStringLiteral("Advanced"));
  if (AdvancedMenu)
    connect(AdvancedMenu, &QMenu::aboutToShow, this, [this] {
      if (DHCPServer1) DHCPServer1->setVisible(DhcpSupported);
    });
  if (DHCPServer1) DHCPServer1->setVisible(false);
}
