#pragma once
// FTP Settings: the FTP server, user name and password the device is to use, accepted only once
// the server has taken the login.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFM_FTP : public QDialog {
  Q_OBJECT

public:
  explicit TFM_FTP(QWidget *parent = nullptr);

  QGroupBox *GroupBox1;
  QLabel *Label2;
  QLineEdit *Ed_FtpSrv;
  QLabel *Label3;
  QLineEdit *Ed_UserName;
  QLabel *Label4;
  QLineEdit *Ed_Password;
  QLabel *Label1;
  QPushButton *Bt_OK;

  // Results: what the server accepted, and whether it did.
  QString FtpServer;
  QString UserName;
  QString Password;
  bool Confirmed = false;

  // Where the login is tried, and for how long at most.
  quint16 FtpPort = 21;
  int LoginTimeoutMs = 10000;

  // Tries the login with the three edits; on success takes them as the results and closes.
  void LogIn();

public slots:
  void Bt_OKClick();
};
