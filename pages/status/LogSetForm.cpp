/*
 * Edits the device's log levels, remote log server and SMTP notification settings through two
 * blocking SNMP requests, one per variable table, each bound to the page's controls. FormCreate
 * builds both requests and reads them, and Apply stays disabled unless that read succeeded.
 * Bt_ApplyClick validates every field first, sets the hidden remote state and the no-server
 * address, writes the log group and then the SMTP group, and reads both back so the page ends
 * showing what the device holds. CB_SMTPStatusClick keeps the three SMTP edits enabled only while
 * SMTP is checked.
 */
#include "LogSetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "shared/ExplainedRead.h"
#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "shared/PageTexts.h"
#include "PageTablesLog.h"
#include "VxAddressText.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

namespace {

// The SMTP text variables that are written only while SMTP is enabled; these names must match the
// variable names bound to SmtpRequest in FormCreate.
const char *const kSmtpTexts[] = {"smtpServerIP", "smtpSender", "smtpRecipient"};

// Digits, letters, "_", "-" and "."; no "..", "--", ".-" or "-."; not beginning or ending with "." or "-".
bool isValidLabelString(const QString &s) {
  for (const char *pair : {"..", "--", ".-", "-."})
    if (s.contains(QLatin1String(pair))) return false;
  if (s.startsWith('.') || s.startsWith('-') || s.endsWith('.') || s.endsWith('-')) return false;
  // Letters count only below code 128, so accented letters are refused. An empty string passes
  // every test here, which is why validPart adds the non-empty rule.
  for (QChar c : s)
    if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

bool validPart(const QString &s) { return !s.isEmpty() && isValidLabelString(s); }

}  // namespace

bool TLogSetForm::IsValidMailAddress(const QString &text) {
  const qsizetype at = text.indexOf('@');
  if (at < 0 || !validPart(text.left(at))) return false;
  const QString domain = text.mid(at + 1);
  const qsizetype dot = domain.indexOf('.');
  if (dot < 0 || !validPart(domain.left(dot))) return false;
  const QString rest = domain.mid(dot + 1);
  const qsizetype next = rest.indexOf('.');
  return next >= 0 ? validPart(rest.left(next)) : isValidLabelString(rest);
}

TLogSetForm::TLogSetForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LogSetForm"));
  setWindowTitle(QStringLiteral("Status \\  Log Settings"));

  // The binding rows in FormCreate refer to controls by the object names given here, so a renamed
  // control loses its binding.
  Make(GroupBox1, this, "GroupBox1", "Log Settings ");
  VxGrid server(GroupBox1);
  server.Row({server.New(Label2, "Label2", "Log Server / IP address "), server.New(LogServerEdit, "LogServerEdit")});

  Make(GroupBox2, this, "GroupBox2", "Log Type");
  VxGrid types(GroupBox2);
  types.Row({types.New(SysLevCeBox, "SysLevCeBox", "System Activity"),
             types.New(WirelessLevCeBox, "WirelessLevCeBox", "Wireless Activity"),
             types.New(NoticeLevCeBox, "NoticeLevCeBox", "Notice ")});
  // The combo carries remoteLogState for the request; Apply sets its index from whether a server
  // is given.
  Hide({Make(RemoteStateComBox, this, "RemoteStateComBox")});

  Make(GroupBox3, this, "GroupBox3", "SMTP Settings");
  VxGrid smtp(GroupBox3);
  smtp.Row({smtp.New(Label1, "Label1", "SMTP"), smtp.New(CB_SMTPStatus, "CB_SMTPStatus", "Enable")});
  smtp.Row({smtp.New(Label3, "Label3", "SMTP Server/IP Address "), smtp.New(EDT_Server, "EDT_Server")});
  smtp.Row({smtp.New(Label4, "Label4", "SMTP Sender"), smtp.New(EDT_Sender, "EDT_Sender")});
  smtp.Row({smtp.New(Label5, "Label5", "SMTP Recipient"), smtp.New(EDT_Recipient, "EDT_Recipient")});

  Make(Bt_Apply, this, "Bt_Apply", "Apply");
  Make(Bt_Cancel, this, "Bt_Cancel", "Cancel");
  StatusBar1 = NewPageStatusBar(this, "StatusBar1");
  PageColumn(this, {GroupBox1, GroupBox2, GroupBox3, ButtonRow({Bt_Apply, Bt_Cancel}), StatusBar1});

  // clicked fires only on user clicks, not when a read sets the box, so ReadAll calls the slot
  // itself.
  connect(CB_SMTPStatus, &QCheckBox::clicked, this, &TLogSetForm::CB_SMTPStatusClick);
  connect(Bt_Apply, &QPushButton::clicked, this, &TLogSetForm::Bt_ApplyClick);
  connect(Bt_Cancel, &QPushButton::clicked, this, &TLogSetForm::Bt_CancelClick);
}

TLogSetForm::~TLogSetForm() {
  // SmtpRequest is released before LevelRequest, and both go before the QDialog base deletes the
  // child controls they are bound to.
  SmtpRequest.reset();
  LevelRequest.reset();
}

void TLogSetForm::FormCreate() {
  // Disabled first, so a failure to build or read either request leaves Apply off.
  Bt_Apply->setEnabled(false);
  try {
    auto blocking = [this](const VxSNMPVarDefStatic *table, std::initializer_list<VxBindingRow> bindings) {
      auto request = VxSNMPRequest2Edits::Over(this, table);
      // With Asynchronous false, each Get and Set returns only after the device has answered, so
      // results can be checked in line.
      request->Asynchronous = false;
      request->BindTable(bindings);
      return request;
    };
    LevelRequest = blocking(tblLogLevel, {{0, "systemLevel", nullptr, "SysLevCeBox", nullptr},
                                          {1, "wirelessLevel", nullptr, "WirelessLevCeBox", nullptr},
                                          {2, "noticeLevel", nullptr, "NoticeLevCeBox", nullptr},
                                          {3, "remoteLogState", nullptr, "RemoteStateComBox", nullptr},
                                          {4, "logServerIP", nullptr, "LogServerEdit", "%s"}});
    // Blocking as well: "Set Success!" must mean that the device took the SMTP settings too.
    SmtpRequest = blocking(tblLogSmtp, {{0, "smtpState", nullptr, "CB_SMTPStatus", nullptr},
                                        {1, "smtpServerIP", nullptr, "EDT_Server", "%s"},
                                        {2, "smtpSender", nullptr, "EDT_Sender", "%s"},
                                        {3, "smtpRecipient", nullptr, "EDT_Recipient", "%s"}});
    Bt_Apply->setEnabled(ReadAll());
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
}

// Both groups are read whatever became of the other; each says for itself what failed.
bool TLogSetForm::ReadAll() {
  QString levelError, smtpError;
  const bool levels = GetExplained(*LevelRequest, levelError);
  const bool smtp = GetExplained(*SmtpRequest, smtpError);
  const bool ok = levels && smtp;
  QStringList errors;
  if (!levels) errors << QStringLiteral("Log settings: ") + levelError;
  if (!smtp) errors << QStringLiteral("SMTP settings: ") + smtpError;
  // Example: if both reads fail with messages A and B, the status shows "Log settings: A; SMTP
  // settings: B".
  const QString error = errors.join(QStringLiteral("; "));
  // The read may have changed the SMTP box without emitting clicked, so the edits are enabled to
  // match here.
  CB_SMTPStatusClick();
  // 15 characters fit a dotted IPv4 address such as 255.255.255.255.
  LogServerEdit->setMaxLength(15);
  EDT_Server->setMaxLength(15);
  EDT_Sender->setMaxLength(64);
  EDT_Recipient->setMaxLength(64);
  // The device's no-server address is shown as an empty field, which is the form Checked and Apply
  // treat as remote logging off.
  if (LogServerEdit->text() == kNoAddress) LogServerEdit->clear();
  if (!ok) SetStatus(error);
  return ok;
}

void TLogSetForm::CB_SMTPStatusClick() {
  const bool on = CB_SMTPStatus->isChecked();
  for (QLineEdit *e : {EDT_Server, EDT_Sender, EDT_Recipient}) e->setEnabled(on);
}

// Shows the warning and clears the refused field. It always returns false, so callers can return
// the refusal directly.
bool TLogSetForm::Refuse(const QString &text, QLineEdit *edit, bool focus) {
  VxMessageBox::Show(this, text, QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
  edit->clear();
  if (focus) edit->setFocus();
  return false;
}

// Every check runs before anything is written or any carrier is changed.
bool TLogSetForm::Checked() {
  const QString server = LogServerEdit->text();
  // An empty log server is accepted, because it means remote logging is off.
  if (!server.isEmpty() && !MainForm->IsValidIPAddress(server))
    return Refuse(QStringLiteral("Please input valid IP Address."), LogServerEdit, false);
  // With SMTP off, the three SMTP fields are neither checked nor written.
  if (!CB_SMTPStatus->isChecked()) return true;
  if (!MainForm->IsValidIPAddress(EDT_Server->text()))
    return Refuse(QStringLiteral("Please input valid IP Address."), EDT_Server, true);
  if (!IsValidMailAddress(EDT_Sender->text()))
    return Refuse(QStringLiteral("Wrong SMTP Sender format!"), EDT_Sender, true);
  if (!IsValidMailAddress(EDT_Recipient->text()))
    return Refuse(QStringLiteral("Wrong SMTP Recipient format!"), EDT_Recipient, true);
  return true;
}

void TLogSetForm::Bt_ApplyClick() {
  // Apply is enabled only after a successful read, so this also refuses to write over values never
  // read from the device.
  if (!LevelRequest || !SmtpRequest || !Bt_Apply->isEnabled() || !Checked()) return;
  // Remote logging is on exactly when a server is given; no server is 0.0.0.0 on the device.
  const bool remote = !LogServerEdit->text().isEmpty();
  // In the hidden combo bound to remoteLogState, index 1 means remote logging is on and 0 means
  // off.
  RemoteStateComBox->setCurrentIndex(remote ? 1 : 0);
  if (!remote) LogServerEdit->setText(kNoAddress);
  // Without SMTP only its state goes out; server, sender and recipient are left as the device has them.
  const bool smtp = CB_SMTPStatus->isChecked();
  // The device takes the SMTP server as text: it gets the address the check read, in plain decimal.
  if (smtp) EDT_Server->setText(CanonicalAddressText(EDT_Server->text()));
  // Marking the three text variables invalid keeps them out of the write when SMTP is off.
  for (const char *name : kSmtpTexts) SmtpRequest->Var(name).Access = smtp ? readwrite : invalid;
  bool ok = false;
  try {
    // && stops at the first failure, so the SMTP group is written only after the log group
    // succeeded.
    ok = LevelRequest->SetFromControls(true, true) && SmtpRequest->SetFromControls(true, true);
  } catch (const VxException &) {
    ok = false;  // a value the controls could not give: nothing more is written
  }
  // Access is restored before the read-back, so ReadAll gets all SMTP values again whatever was
  // written.
  for (const char *name : kSmtpTexts) SmtpRequest->Var(name).Access = readwrite;
  SetStatus(ok ? QStringLiteral("Set Success!") : QStringLiteral("Set Error!"));
  // The read-back replaces the fields with the device's values, which also turns kNoAddress back
  // into an empty server field; a failed read leaves Apply disabled.
  if (!ReadAll()) Bt_Apply->setEnabled(false);
}

void TLogSetForm::Bt_CancelClick() { reject(); }

void TLogSetForm::SetStatus(const QString &text) { StatusBar1->showMessage(text); }
