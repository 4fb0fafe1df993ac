#pragma once
// The static pool dialog of the DHCP server page: one static assignment (an address bound to a MAC
// address, with its mask, gateway, servers and domain). It refuses an address that answers a ping,
// lies in the dynamic pool, is the device's own or is assigned already.
#include <QDialog>
#include <functional>

#include "VxReachability.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TFM_DHCP;

class TFM_StaticIP : public QDialog {
  Q_OBJECT

public:
  explicit TFM_StaticIP(TFM_DHCP *page);

  QLabel *Label1;
  QLineEdit *Ed_AsgIP;
  QLabel *Label2;
  QLineEdit *Ed_AsgMac;
  QLabel *Label3;
  QLineEdit *Ed_SubMask;
  QLabel *Label4;
  QLineEdit *Ed_Gatway;
  QLabel *Label5;
  QLineEdit *Ed_Wins;
  QLabel *Label6;
  QLineEdit *Ed_DNS;
  QLabel *Label7;
  QLineEdit *Ed_DomNa;
  QLabel *Label8;
  QComboBox *CB_Stat;
  QPushButton *Apply;
  QStatusBar *StatusBar1;
  // Carry values; never shown. Ed_OldIP enabled means adding, disabled means editing.
  QLabel *LA_Index;
  QLineEdit *Ed_OldIP;
  QLineEdit *ED_OldMAC;

  // Whether an address is in use: an ICMP echo exchange. *error gets the resolver's complaint.
  VxReachability Reachability;
  std::function<bool(const QString &host, QString *error)> Probe;
  // The wait after the write, in ticks of the wait window.
  int WaitCountdown = 15;

public slots:
  void ApplyClick();

private:
  bool CheckAddresses();
  bool CheckTable(bool adding, bool &writeIP, bool &writeMac);
  void Write(bool writeIP, bool writeMac);
  void Refuse(const QString &text, const QString &title, QLineEdit *edit = nullptr, bool empty = false);

  TFM_DHCP *Page;
};
