#pragma once
// What a page may ask of the main window. The main window implements it; pages reach it through
// `MainForm` and include nothing of the program around them.
#include <QString>

class QWidget;

class TMainFormServices {
public:
  // Address and mask checks shared by every page that writes an address.
  virtual bool IsValidIPAddress(const QString &text) const = 0;
  virtual bool IsValidSubnetMask(const QString &text) const = 0;

  // Panel 0 of the main status bar: "Ready. " after a successful light poll, else the poll's error.
  virtual QString StatusText() const = 0;

  // Device values the main window keeps current while pages are open.
  virtual QString DeviceIPAddress() const = 0;   // the LAN address (IPAddressEdit)
  virtual QString DeviceSubnetMask() const = 0;  // the LAN mask (SubMaskEdit)
  // Until the LAN address and mask have been read once, waits for the read in flight (or starts
  // one), the windows staying painted; a page that needs them must not work without them. True
  // when they are there.
  virtual bool AwaitDeviceLanAddress() = 0;
  virtual QString CountryCode() const = 0;       // Ed_CountryCode
  virtual QString LbsSupport() const = 0;        // Edt_LBSSupport
  // The device address exactly as the host gave it (DeviceAddressText).
  virtual QString DeviceAddress() const = 0;

  // The main window itself: owner of pages that belong to it, and the window the reboot wait
  // disables while it counts down.
  virtual QWidget *Window() = 0;

protected:
  ~TMainFormServices() = default;
};

// The running main window; null before start-up and after it has gone.
extern TMainFormServices *MainForm;

// The main window's status text, or empty without one (what the wait window polls).
QString MainFormStatusText();
