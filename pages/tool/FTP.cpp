#include "FTP.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/MainFormServices.h"
#include "shared/ProductNames.h"
#include "VxFtpCheck.h"
#include "VxMessageBox.h"

TFM_FTP::TFM_FTP(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_FTP"));
  setWindowTitle(QStringLiteral("FTP Settings"));
  auto named = [](QWidget *w, const char *name) { w->setObjectName(QString::fromLatin1(name)); };

  GroupBox1 = new QGroupBox(QStringLiteral("Connection Parameter"), this);
  named(GroupBox1, "GroupBox1");
  Label2 = new QLabel(QStringLiteral("FTP Server IP :"), GroupBox1);
  named(Label2, "Label2");
  Ed_FtpSrv = new QLineEdit(GroupBox1);
  named(Ed_FtpSrv, "Ed_FtpSrv");
  Label3 = new QLabel(QStringLiteral("User Name :"), GroupBox1);
  named(Label3, "Label3");
  Ed_UserName = new QLineEdit(GroupBox1);
  named(Ed_UserName, "Ed_UserName");
  Label4 = new QLabel(QStringLiteral("Password :"), GroupBox1);
  named(Label4, "Label4");
  Ed_Password = new QLineEdit(GroupBox1);
  named(Ed_Password, "Ed_Password");
  Ed_Password->setEchoMode(QLineEdit::Password);
  auto *grid = new QGridLayout(GroupBox1);
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(Ed_FtpSrv, 0, 1);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(Ed_UserName, 1, 1);
  grid->addWidget(Label4, 2, 0);
  grid->addWidget(Ed_Password, 2, 1);

  Label1 = new QLabel(QStringLiteral("Please press the correct  parameter before doing your action.  "), this);
  named(Label1, "Label1");
  Bt_OK = new QPushButton(QStringLiteral("OK"), this);
  named(Bt_OK, "Bt_OK");
  Bt_OK->setAutoDefault(false);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(Label1);
  layout->addWidget(Bt_OK, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Bt_OK, &QPushButton::clicked, this, &TFM_FTP::Bt_OKClick);
}

void TFM_FTP::Bt_OKClick() {
  Confirmed = false;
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
  VxFtpCheck check;
  check.Host = Ed_FtpSrv->text();
  check.Port = FtpPort;
  check.UserName = Ed_UserName->text();
  check.Password = Ed_Password->text();
  check.TimeoutMs = LoginTimeoutMs;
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
      VxMessageBox::Show(this, result.reason, kModelName, QMessageBox::NoIcon, QMessageBox::Ok);
      break;
  }
}
