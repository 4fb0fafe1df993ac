#pragma once
// The module's main window: banner with the device's four lights, status line, the menu of pages,
// and the two device-wide commands. Reached program-wide through `MainForm`.
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "shared/MainFormServices.h"
#include "shared/ProductNames.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class TFM_Waiting;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
class VxLiveWait;
class VxNamedLock;
class VxStatusLight;
struct VxPageEntry;
struct VxSNMPError;

extern const QString kProductArc;  // the product's object identifier in dotted text
inline const QString kAnotherModuleRunning = QStringLiteral("Another ZAV5120AP module is running!");

class TMainForm : public QMainWindow, public TMainFormServices {
  Q_OBJECT

public:
  // Builds the window and its controls and loads the message files of the program folder.
  // Nothing talks to the device until FormCreate runs.
  explicit TMainForm(QWidget *parent = nullptr);
  ~TMainForm() override;

  TFM_Waiting *WaitingWindow() const { return WaitWindow; }

  // Start-up: library, settings store, launch arguments, single instance, requests, polling.
  // Returns false when start-up stopped (the reason has been shown); the window then does nothing.
  bool FormCreate(const QStringList &arguments);
  // Where the SNMP library keeps its boot counter: with the user's data, since the working
  // directory may not be writable. The program hands it to PrepareSnmpLibrary before building the
  // window, so the library's set-up overlaps the window's.
  static QString BootCounterFolder();

  // What pages may ask of the main window.
  bool IsValidIPAddress(const QString &text) const override;
  bool IsValidSubnetMask(const QString &text) const override;
  QString StatusText() const override;
  QString DeviceIPAddress() const override;
  QString DeviceSubnetMask() const override;
  bool AwaitDeviceLanAddress() override;
  QString CountryCode() const override;
  QString LbsSupport() const override;
  QString DeviceAddress() const override { return DeviceAddressText; }
  QWidget *Window() override { return this; }

  // Device values kept current for the pages (outside the visible area).
  QLineEdit *IPAddressEdit = nullptr;
  QLineEdit *SubMaskEdit = nullptr;
  QLineEdit *Ed_CountryCode = nullptr;
  QLineEdit *Edt_LBSSupport = nullptr;
  QComboBox *CB_Active = nullptr;
  QComboBox *CB_Discard = nullptr;
  QComboBox *Cb_DhcpSupport = nullptr;
  QString DeviceAddressText;
  QString VersionText;
  QString ConfigDirectory;
  QString HelpDirectory;
  bool ActivatePending = false;
  bool DhcpSupported = false;

  QLabel *Image1 = nullptr;
  VxStatusLight *Sh_11g = nullptr;
  VxStatusLight *Sh_11a = nullptr;
  VxStatusLight *Sh_Lan = nullptr;
  VxStatusLight *Sh_power = nullptr;
  QLabel *MainStatusPanel = nullptr;  // panel 0 of MainStatusBar
  QTimer *Timer1 = nullptr;  // light poll, 3000 ms
  QTimer *Timer2 = nullptr;  // power and radio blinking, 500 ms
  QTimer *Timer3 = nullptr;  // LAN blinking, 100 ms
  QTimer *Timer4 = nullptr;  // LAN address, mask and country code refresh, 2000 ms

  std::unique_ptr<VxSNMPRequest2Edits> LedRequest;
  std::unique_ptr<VxSNMPRequest2Edits> LanAddressRequest;
  std::unique_ptr<VxSNMPRequest2Edits> ConfigCommandRequest;
  std::unique_ptr<VxSNMPRequest2Edits> CountryCodeRequest;
  std::unique_ptr<VxSNMPRequest2Edits> LbsSupportRequest;
  std::unique_ptr<VxSNMPRequest2Edits> DhcpSupportRequest;

  // The light word as the lights show it (bit meanings as in stLED).
  void ApplyLightWord(int word);

  // Opens a page as if the operator chose its menu entry (returns when the page has closed).
  // False when the menu does not offer it now: not built, or not supported by the device.
  bool OpenMenuPage(const VxPageEntry &entry);

  // Runs `then` from the event loop once every start-up read (lights, LAN address, country code,
  // LBS support) has been answered or has failed: what a page opened for the host may rely on.
  void WhenStarted(std::function<void()> then);
  bool StartupReadsDone() const { return PendingStartupReads == 0 && Started; }

signals:
  void LanAddressAnswered();

public slots:
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void cfSaveandActivate1Click();
  void cfDiscardChanges1Click();

private:
  void BuildMenu();
  void CreateRequests();
  void DropRequests();
  void SendConfigCommand();
  void LedRequestGetDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  // One of the start-up reads has been answered or has failed.
  void StartupReadDone(int read);
  void ConfigCommandRequestSetDone(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void OpenPage(QDialog *page);
  void StopStartupTimers();

  QMenu *AdvancedMenu = nullptr;
  QAction *DHCPServer1 = nullptr;
  TFM_Waiting *WaitWindow = nullptr;
  std::unique_ptr<VxNamedLock> InstanceLock;  // one module per device, held while the window lives
  std::unique_ptr<VxLiveWait> LiveWait;       // windows stay painted while an exchange blocks
  bool Started = false;
  int PendingStartupReads = 0;  // bits of the start-up reads not answered yet
  std::vector<std::function<void()>> AfterStartup;
};
