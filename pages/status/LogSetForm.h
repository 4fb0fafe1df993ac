#pragma once
// Status \ Log Settings: which activities the device logs, the remote log (syslog) server and the
// e-mail (SMTP) notification.
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class VxSNMPRequest2Edits;

class TLogSetForm : public QDialog {
  Q_OBJECT

public:
  // The mail address check of the SMTP sender and recipient.
  static bool IsValidMailAddress(const QString &text);

  explicit TLogSetForm(QWidget *parent = nullptr);
  ~TLogSetForm() override;

  // Builds and reads both requests; Apply is offered only over values read from the device.
  void FormCreate();

  QGroupBox *GroupBox1;
  QLabel *Label2;
  QLineEdit *LogServerEdit;
  QGroupBox *GroupBox2;
  QCheckBox *SysLevCeBox;
  QCheckBox *WirelessLevCeBox;
  QCheckBox *NoticeLevCeBox;
  QComboBox *RemoteStateComBox;  // carries the remote log state; never shown
  QGroupBox *GroupBox3;
  QLabel *Label1;
  QCheckBox *CB_SMTPStatus;
  QLabel *Label3;
  QLineEdit *EDT_Server;
  QLabel *Label4;
  QLineEdit *EDT_Sender;
  QLabel *Label5;
  QLineEdit *EDT_Recipient;
  QPushButton *Bt_Apply;
  QPushButton *Bt_Cancel;
  QStatusBar *StatusBar1;

  std::unique_ptr<VxSNMPRequest2Edits> LevelRequest;
  std::unique_ptr<VxSNMPRequest2Edits> SmtpRequest;

public slots:
  void Bt_ApplyClick();
  void Bt_CancelClick();
  void CB_SMTPStatusClick();

private:
  bool Checked();
  bool Refuse(const QString &text, QLineEdit *edit, bool focus);
  // Reads both requests and shows their values as the page shows them; false when a read failed.
  bool ReadAll();
  void SetStatus(const QString &text);
};
