// The wireless page's WDS half: each radio's eight partner access points, their checks before an
// apply, and the site survey that lists the access points able to be partners.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "Wirless.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/New_req2Edit.h"
#include "shared/PageLayout.h"
#include "shared/PageTexts.h"

namespace {

const QString kFreeEntry = QStringLiteral("000000000000");
constexpr int kSupportsWdsColumn = 8;  // bSiteSupportWDS
constexpr int kBssidColumn = 4;        // the BSSID (sub-item 3)

}  // namespace

// ---- partners ----------------------------------------------------------------------------------

void TFM_Wirless::ShowWdsMacs() {
  TWirlessRadio &r = ActiveRadio();
  for (QLineEdit *e : r.RemoteMac)
    if (e->text() == kFreeEntry) e->clear();
  for (QLineEdit *e : {r.RootMac, r.RootMacCopy})
    if (e->text() == kFreeEntry) e->clear();
  const int mode = r.Mode();
  if (mode < 0) return;
  for (QLineEdit *e : r.RemoteMac) SetReadOnlyLook(e, mode == 0);
  for (QLineEdit *e : {r.RootMac, r.RootMacCopy, r.RepeaterSSID}) SetReadOnlyLook(e, true);
}

bool TFM_Wirless::CheckWdsDuplicates() {
  for (TWirlessRadio *r : {&A, &G}) {
    QString macs[8];
    for (int i = 0; i < 8; ++i) macs[i] = r->RemoteMac[i]->text().toUpper();
    for (int i = 7; i >= 1; --i)
      for (int j = 0; j < i; ++j)
        if (macs[i] == macs[j] && !macs[i].isEmpty() && macs[i] != kFreeEntry) {
          VxMessageBox::Show(this, QStringLiteral("Exist same MAC address in 802.11%1.").arg(r->Band), kWarning,
                             QMessageBox::Warning, QMessageBox::Ok);
          return false;
        }
  }
  return true;
}

// Decides which partners the apply writes: all eight of a radio in a WDS mode, free ones as
// "000000000000", and none of a radio that is an access point.
bool TFM_Wirless::CheckWdsMacs() {
  VxSNMPVarList &vars = ReqWdsMacs->Request->Variables;
  for (int i = 0; i < vars.Count(); ++i) vars.Item(i).Access = invalid;
  for (TWirlessRadio *r : {&A, &G}) {
    if (r->Mode() != 1 && r->Mode() != 2) continue;
    const int first = (r->Number - 1) * 8;
    for (int i = 0; i < 8; ++i) vars.Item(first + i).Access = readwrite;
    if (r->RemoteMac[0]->text().isEmpty()) {
      ActivateTab(*r);
      VxMessageBox::Show(this, QStringLiteral("Please input MAC address in first blank space!"), kWarning,
                         QMessageBox::Warning, QMessageBox::Ok);
      r->RemoteMac[0]->setFocus();
      return false;
    }
    for (QLineEdit *e : r->RemoteMac) {
      if (e->text().size() == 12) continue;
      if (e->text().isEmpty()) {
        e->setText(kFreeEntry);
        continue;
      }
      ActivateTab(*r);
      VxMessageBox::Show(this, QStringLiteral("The length is 12 in IEEE802.11%1 MAC address.").arg(r->Band),
                         QStringLiteral("Error"), QMessageBox::Critical, QMessageBox::Ok);
      e->setFocus();
      ShowWdsMacs();
      return false;
    }
  }
  return true;
}

// A surveyed access point becomes the radio's next partner.
void TFM_Wirless::SiteInfoClick(TWirlessRadio &r) {
  const QList<QTreeWidgetItem *> selected = r.SiteList->selectedItems();
  if (selected.isEmpty()) return;
  const QString bssid = selected.first()->text(kBssidColumn);
  for (QLineEdit *e : r.RemoteMac)
    if (e->text().toUpper() == bssid.toUpper()) {
      VxMessageBox::Show(this, QStringLiteral("The same MAC address has been added!"), kWarning, QMessageBox::Warning,
                         QMessageBox::Ok);
      return;
    }
  for (QLineEdit *e : r.RemoteMac)
    if (e->text().isEmpty()) {
      e->setText(bssid);
      return;
    }
}

void TFM_Wirless::LV_SiteInfoaClick() { SiteInfoClick(A); }
void TFM_Wirless::LV_SiteInfogClick() { SiteInfoClick(G); }

// ---- site survey -------------------------------------------------------------------------------

void TFM_Wirless::SiteScanClick() { SiteScan(A); }
void TFM_Wirless::SiteScangClick() { SiteScan(G); }

void TFM_Wirless::SiteScan(TWirlessRadio &r) {
  if (!Built || Closing || r.ReqSiteTable->Busy) return;  // one read of a radio's table at a time
  VxSNMPVarList &vars = ReqSiteRefresh->Request->Variables;
  vars.Item(0).Access = r.Number == 1 ? readwrite : invalid;
  vars.Item(1).Access = r.Number == 2 ? readwrite : invalid;
  ApplyResultShown = false;
  r.ScanPending = true;
  r.SiteDec->setCurrentIndex(r.SiteDec->findText(QStringLiteral("Refresh")));
  SurveyIdle = false;
  r.Scan->setEnabled(false);
  EnableButtons(false);
  try {
    ReqSiteRefresh->SetFromControls(true, true);
  } catch (const VxException &e) {
    // Nothing went out: the survey is over before it began.
    r.ScanPending = false;
    EndSurvey(e.Message);
    return;
  }
  SetStatus(QStringLiteral("Detect..."));
}

// The radio has scanned: its table is read at once.
void TFM_Wirless::SiteRefreshSetDone(const VxSNMPError &result) {
  TWirlessRadio *r = A.ScanPending ? &A : G.ScanPending ? &G : nullptr;
  if (result.Code != 0) {
    if (r) r->ScanPending = false;
    EndSurvey(result.Message);
    return;
  }
  SetStatus(QStringLiteral("Refresh..."));
  if (!r) return;
  r->ScanPending = false;
  ReadSiteTable(*r);
}

// Reads a radio's survey list: only access points able to be WDS partners, numbered from 1.
void TFM_Wirless::ReadSiteTable(TWirlessRadio &r) {
  New_req2Edit &q = *r.ReqSiteTable;
  if (q.Busy) return;  // the read under way ends the survey as well
  q.RowNumber = 1;
  q.FilterIndex = kSupportsWdsColumn;
  q.FilterText = QStringLiteral("0");
  for (int column : {kSupportsWdsColumn, 0}) {
    r.SiteList->setColumnWidth(column, 0);
    r.SiteList->setColumnHidden(column, true);
  }
  try {
    q.Get();
  } catch (const VxException &e) {
    VxSNMPError failed;
    failed.Code = e.HelpContext;
    failed.Message = e.Message;
    SiteTableGetDone(r, failed);
  }
}

void TFM_Wirless::SiteTableGetDone(TWirlessRadio &r, const VxSNMPError &result) {
  SurveyIdle = true;
  r.Scan->setEnabled(true);
  if (!Refreshing) EnableButtons(true);  // a refresh under way enables them when it is done
  // After an apply the status keeps the apply's result; the list refills quietly.
  if (result.Code != 0) {
    if (!ApplyResultShown) SetStatus(result.Message);
  } else if (!ApplyResultShown) {
    SetStatus(QStringLiteral("Get OK!"));
  }
}

// A survey that failed: the window is usable again.
void TFM_Wirless::EndSurvey(const QString &message) {
  SurveyIdle = true;
  A.Scan->setEnabled(true);
  G.Scan->setEnabled(true);
  EnableButtons(true);
  SetStatus(message);
}

bool TFM_Wirless::SurveyRunning() const {
  for (const VxSNMPRequest2Controls *q : std::initializer_list<const VxSNMPRequest2Controls *>{
           ReqSiteRefresh.get(), A.ReqSiteTable.get(), G.ReqSiteTable.get()})
    if (q && (q->Busy || q->Request->Outstanding > 0)) return true;
  return false;
}
