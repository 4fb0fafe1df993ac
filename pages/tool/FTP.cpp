/*
 * Dialog that accepts FTP settings only after a login with them succeeds. OK rejects an address
 * the main form does not judge valid and clears the field. LogIn rewrites the address in canonical
 * form and tries the login under a wait cursor. Only on success does it copy the three edits into
 * the result fields, set Confirmed and close the dialog. Any other outcome shows a message and
 * leaves the dialog open with the result fields untouched.
 */
#include "FTP.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/ProductNames.h"
#include "VxFtpCheck.h"
#include "VxAddressText.h"
#include "VxMessageBox.h"

TFM_FTP::TFM_FTP(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_FTP"));
  setWindowTitle(QStringLiteral("FTP Settings"));
  Make(GroupBox1, this, "GroupBox1", "Connection Parameter");
  VxGrid g(GroupBox1);
  g.Row({g.New(Label2, "Label2", "FTP Server IP :"), g.New(Ed_FtpSrv, "Ed_FtpSrv")});
  g.Row({g.New(Label3, "Label3", "User Name :"), g.New(Ed_UserName, "Ed_UserName")});
  g.Row({g.New(Label4, "Label4", "Password :"), g.New(Ed_Password, "Ed_Password")});
  Ed_Password->setEchoMode(QLineEdit::Password);
  Make(Label1, this, "Label1", "Please press the correct  parameter before doing your action.  ");
  Make(Bt_OK, this, "Bt_OK", "OK");
  PageColumn(this, {GroupBox1, Label1, ButtonRow({Bt_OK})});

  connect(Bt_OK, &QPushButton::clicked, this, &TFM_FTP::Bt_OKClick);
}

void TFM_FTP::Bt_OKClick() {
  // Cleared first, so a rejected attempt never reports an earlier success.
  Confirmed = false;
  // A missing main form is treated like an invalid address.
  if (!MainForm || !MainForm->IsValidIPAddress(Ed_FtpSrv->text())) {
    VxMessageBox::Show(this, QStringLiteral("Please input valid IP Address for FTP Server."), QStringLiteral("Warning"),
                       QMessageBox::Warning, QMessageBox::Ok);
    Ed_FtpSrv->clear();
    return;
  }
  LogIn();
}

void TFM_FTP::LogIn() {
  Confirmed = false;
  // The device takes the server as text: it gets the address the check read, in plain decimal.
  Ed_FtpSrv->setText(CanonicalAddressText(Ed_FtpSrv->text()));
  VxFtpCheck check;
  check.Host = Ed_FtpSrv->text();
  check.Port = FtpPort;
  check.UserName = Ed_UserName->text();
  check.Password = Ed_Password->text();
  check.TimeoutMs = LoginTimeoutMs;
  // The check runs within this call, bounded by LoginTimeoutMs, and the cursor is restored before
  // any message box appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const VxFtpCheckResult result = check.Check();
  QApplication::restoreOverrideCursor();
  switch (result.outcome) {
    case VxFtpCheckResult::LoggedIn:
      FtpServer = Ed_FtpSrv->text();
      UserName = Ed_UserName->text();
      Password = Ed_Password->text();
      Confirmed = true;
      accept();
      break;
    case VxFtpCheckResult::LoginRefused:
      VxMessageBox::Show(this, QStringLiteral("Please input valid FTP Address and UserName Password."),
                         QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
      break;
    case VxFtpCheckResult::Failed:
      // On a failure other than a refused login, the check's own reason is shown, titled with the
      // model name.
      VxMessageBox::Show(this, result.reason, kModelName, QMessageBox::NoIcon, QMessageBox::Ok);
      break;
  }
}
