/*
 * Reads and writes the access point's grouping settings through one blocking SNMP request bound to
 * the two combo boxes and the user-limit edit. FormCreate builds the request and reads it. Apply
 * stays disabled unless a read succeeded, so only values read from the device are written back.
 * The load-balance choice decides whether the user limit can be edited. Apply also checks that the
 * limit lies in 0 to 64 before writing anything.
 */
#include "Group.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "shared/ExplainedRead.h"
#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesRogue.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"

TFM_Group::TFM_Group(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_Group"));
  setWindowTitle(QStringLiteral("Advanced \\ Grouping"));

  Make(GB_Group, this, "GB_Group", "AP Grouping Settings:");
  VxGrid g(GB_Group);
  g.Row({g.New(La_LoadB, "La_LoadB", "Load Balance"), g.New(CB_LoadB, "CB_LoadB")});
  g.Row({g.New(La_UsrL, "La_UsrL", "User Limit (0-64)"), g.New(Ed_UsrL, "Ed_UsrL")});
  g.Row({g.New(La_LinkInt, "La_LinkInt", "Link Integrate"), g.New(CB_LinkInt, "CB_LinkInt")});
  Make(Bt_Apply, this, "Bt_Apply", "Apply");
  Make(Bt_Refresh, this, "Bt_Refresh", "Refresh");
  Make(Bt_Cancel, this, "Bt_Cancel", "Cancel");
  StatusBar = NewPageStatusBar(this, "StatusBar");
  PageColumn(this, {GB_Group, ButtonRow({Bt_Apply, Bt_Refresh, Bt_Cancel}), StatusBar});

  connect(CB_LoadB, &QComboBox::currentIndexChanged, this, &TFM_Group::CB_LoadBChange);
  connect(Bt_Apply, &QPushButton::clicked, this, &TFM_Group::Bt_ApplyClick);
  connect(Bt_Refresh, &QPushButton::clicked, this, &TFM_Group::Bt_RefreshClick);
  connect(Bt_Cancel, &QPushButton::clicked, this, &TFM_Group::Bt_CancelClick);
}

// Releases the request in the destructor body, ahead of the other members and the child widgets it
// is bound to.
TFM_Group::~TFM_Group() { GroupRequest.reset(); }

void TFM_Group::FormCreate() {
  // Stays disabled if building the request throws, and is enabled only by a successful Read.
  Bt_Apply->setEnabled(false);
  try {
    GroupRequest = VxSNMPRequest2Edits::Over(this, tblGroup);
    // With Asynchronous off, the read in Read has finished before its result decides whether Apply
    // is enabled.
    GroupRequest->Asynchronous = false;
    // Binds three variables of tblGroup to controls by their object names; only the user limit
    // carries a number format.
    GroupRequest->BindTable({{0, "adLoadBalance", nullptr, "CB_LoadB", nullptr},
                             {1, "adUserLimit", nullptr, "Ed_UsrL", "%u"},
                             {2, "adLinkIntegrate", nullptr, "CB_LinkInt", nullptr}});
    GroupRequest->AttachStatusBar(StatusBar);
  } catch (const VxException &e) {
    // On failure the page keeps running without a request; Apply and Refresh check for it, and
    // FormCreate skips Read.
    GroupRequest.reset();
    SetStatus(e.Message);
  }
  // Two characters are enough for any value from 0 to 64.
  Ed_UsrL->setMaxLength(2);
  if (GroupRequest) Read();
  // Runs even when nothing was read, so the edit's read-only state follows whatever the combo
  // shows; with no selection (index -1) it is left alone.
  CB_LoadBChange();
}

void TFM_Group::Read() {
  QString error;
  const bool ok = GetExplained(*GroupRequest, error);
  if (!ok) SetStatus(error);
  Bt_Apply->setEnabled(ok);
}

// The user limit is editable only while load balancing is on; without a choice it stays as it is.
void TFM_Group::CB_LoadBChange() {
  const int choice = CB_LoadB->currentIndex();
  if (choice < 0) return;
  const bool on = choice == 1;
  Ed_UsrL->setReadOnly(!on);
  QPalette p = Ed_UsrL->palette();
  // A read-only edit takes the button colour so it looks unavailable while still showing its
  // value.
  p.setColor(QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
  Ed_UsrL->setPalette(p);
}

void TFM_Group::Bt_ApplyClick() {
  // Ignored unless the last read succeeded, even when called other than by a click.
  if (!GroupRequest || !Bt_Apply->isEnabled()) return;
  bool number = false;
  const int limit = Ed_UsrL->text().toInt(&number);
  // E.g. "65", "-1" or "abc" is refused and cleared, while "0" to "64" pass; the check runs
  // whether or not load balancing is on.
  if (!number || limit < 0 || limit > 64) {
    VxMessageBox::Show(this, QStringLiteral("Please input a number between 0 and 64."), QStringLiteral("Error"),
                       QMessageBox::Critical, QMessageBox::Ok);
    Ed_UsrL->clear();
    return;
  }
  bool ok = false;
  try {
    // A thrown error counts as a failed write, just as a false return does; either way only the
    // status text reports it.
    ok = GroupRequest->SetFromControls(true, true);
  } catch (const VxException &) {
    ok = false;
  }
  SetStatus(ok ? QStringLiteral("Setting OK!") : QStringLiteral("Setting Error!"));
}

void TFM_Group::Bt_RefreshClick() {
  if (!GroupRequest) return;
  Read();
  // Reapplies the edit's read-only state for the load-balance value just read.
  CB_LoadBChange();
}

void TFM_Group::Bt_CancelClick() { reject(); }

void TFM_Group::SetStatus(const QString &text) { StatusBar->showMessage(text); }
