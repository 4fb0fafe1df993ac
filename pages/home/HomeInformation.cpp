#include "HomeInformation.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include "shared/PageStatusBar.h"
#include "PageTablesInfo.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

TFM_HomeInformation::TFM_HomeInformation(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_HomeInformation"));
  setWindowTitle(QStringLiteral("Home \\ Information"));

  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  auto *grid = new QGridLayout(panel);
  auto row = [&](int r, const char *labelName, const char *caption, const char *editName, QLabel *&label) {
    label = new QLabel(QString::fromLatin1(caption), panel);
    label->setObjectName(QString::fromLatin1(labelName));
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setReadOnly(true);
    edit->setEnabled(false);
    edit->setMinimumWidth(220);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    return edit;
  };
  edtmodelname = row(0, "Label1", "Model Name", "edtmodelname", Label1);
  edtsystemtime = row(1, "Label2", "System Time", "edtsystemtime", Label2);
  edtuptime = row(2, "Label3", "Up Time", "edtuptime", Label3);
  edtfirmversion = row(3, "Label4", "Firmware Version", "edtfirmversion", Label4);
  edtIPaddress = row(4, "Label5", "IP Address", "edtIPaddress", Label5);

  StatusBar1 = NewPageStatusBar(this, "StatusBar1");

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(StatusBar1);
}

TFM_HomeInformation::~TFM_HomeInformation() = default;

void TFM_HomeInformation::FormCreate() {
  // Whatever goes wrong here, the window still opens with what the edits show.
  try {
    InfoRequest = std::make_unique<VxSNMPRequest2Edits>(this);
    InfoRequest->Request->Variables = VxSNMPVarList(tblHomeInformation, SVT_SV, 0);
    InfoRequest->Asynchronous = false;
    InfoRequest->Request->Timeout = 500;
    InfoRequest->BindEdit(0, QStringLiteral("%s"), edtmodelname);
    InfoRequest->BindEdit(1, QStringLiteral("%s"), edtsystemtime);
    InfoRequest->BindEdit(2, QStringLiteral("%s"), edtuptime);
    InfoRequest->BindEdit(3, QStringLiteral("%s"), edtfirmversion);
    InfoRequest->BindEdit(4, QStringLiteral("%s"), edtIPaddress);
    InfoRequest->Get();
  } catch (const VxException &) {
  }
}
