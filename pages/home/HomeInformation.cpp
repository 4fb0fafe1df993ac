/*
 * The constructor lays out five read-only edits with their labels above a status bar. FormCreate
 * then builds one request that reads all five values and writes them into the edits it finds by
 * object name. If building or reading throws, the error is swallowed and the edits keep whatever
 * they showed.
 */
#include "HomeInformation.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesInfo.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

TFM_HomeInformation::TFM_HomeInformation(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_HomeInformation"));
  setWindowTitle(QStringLiteral("Home \\ Information"));

  QFrame *panel = nullptr;
  Make(panel, this, "Panel1")->setFrameShape(QFrame::StyledPanel);
  VxGrid g(panel);
  g.Row({g.New(Label1, "Label1", "Model Name"), g.New(edtmodelname, "edtmodelname")});
  g.Row({g.New(Label2, "Label2", "System Time"), g.New(edtsystemtime, "edtsystemtime")});
  g.Row({g.New(Label3, "Label3", "Up Time"), g.New(edtuptime, "edtuptime")});
  g.Row({g.New(Label4, "Label4", "Firmware Version"), g.New(edtfirmversion, "edtfirmversion")});
  g.Row({g.New(Label5, "Label5", "IP Address"), g.New(edtIPaddress, "edtIPaddress")});
  // Shown, never edited.
  for (QLineEdit *e : {edtmodelname, edtsystemtime, edtuptime, edtfirmversion, edtIPaddress}) {
    e->setReadOnly(true);
    // Disabling the edits as well greys them out and keeps focus off them.
    e->setEnabled(false);
    e->setMinimumWidth(220);
  }
  StatusBar1 = NewPageStatusBar(this, "StatusBar1");
  PageColumn(this, {panel, StatusBar1}, false);
}

TFM_HomeInformation::~TFM_HomeInformation() = default;

void TFM_HomeInformation::FormCreate() {
  // Whatever goes wrong here, the window still opens with what the edits show.
  try {
    InfoRequest = VxSNMPRequest2Edits::Over(this, tblHomeInformation);
    // Asynchronous is switched off, with a timeout of 500 set on the request.
    InfoRequest->Asynchronous = false;
    InfoRequest->Request->Timeout = 500;
    // Each row ties a variable's index to an edit through the object name given in the
    // constructor, so renaming an edit there breaks its binding. Each value is shown as plain
    // text.
    InfoRequest->BindTable({{0, "hModelName", nullptr, "edtmodelname", "%s"},
                            {1, "hSystemTime", nullptr, "edtsystemtime", "%s"},
                            {2, "hSysUpTime", nullptr, "edtuptime", "%s"},
                            {3, "hFirmVersion", nullptr, "edtfirmversion", "%s"},
                            {4, "hIPAddress", nullptr, "edtIPaddress", "%s"}});
    InfoRequest->Get();
  } catch (const VxException &) {
  }
}
