/*
 * Reads both radios' states and the rogue detection settings (BSS type, band and security bit
 * codes) with blocking SNMP requests, shows the codes as checkboxes, and writes them back on
 * Apply. Detect writes the settings, then sends an asynchronous detect command. Every command's
 * answer comes back through CommandDone, which rereads the result list, and also the known AP list
 * when that list may have changed. Ready blocks a second scan and makes closing ask first;
 * SettingsRead gates Apply and Detect. FormCreate must run after the constructor, because its
 * requests bind controls by the object names the constructor gives them.
 */
#include "RogueForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "shared/PageLayout.h"
#include "shared/PageStatusBar.h"
#include "PageTablesRogue.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxRadioGroup.h"
#include "VxSNMPRequest2Edits.h"

namespace {

constexpr int kAdHoc = 1;   // item of BSSTypRadGrp
constexpr int kDetect = 1;  // item of DetectRogueCoBox
constexpr int kOn = 1;      // item of the radio state boxes

// toUInt gives 0 for empty or non-numeric text, so a failed read leaves every band and security
// box unchecked.
uint32_t codeOf(const QLineEdit *edit) { return edit->text().toUInt(); }  // 0 for none

// BSSIDs and SSIDs are read whole, not cut to their captions' width.
void fitColumns(QTreeWidget *view) {
  // Column 0 is skipped: it holds the device's row index, which FormCreate hides in both views.
  for (int c = 1; c < view->columnCount(); ++c) view->resizeColumnToContents(c);
}

}  // namespace

TFM_RogueForm::TFM_RogueForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FM_RogueForm"));
  setWindowTitle(QStringLiteral("Advanced \\ Rogue AP"));

  Make(GB_Detection, this, "GB_Detection", " Rogue AP Detection  ");
  VxGrid detection(GB_Detection);
  Make(BSSTypRadGrp, GB_Detection, "BSSTypRadGrp", " BSS Type ");
  BSSTypRadGrp->SetColumns(4);
  Make(GB_Band, GB_Detection, "GB_Band", "Band ");
  VxGrid band(GB_Band);
  band.Row({band.New(CheckBox_11a, "CheckBox_11a", "11a"), band.New(CheckBox_11b, "CheckBox_11b", "11b"),
            band.New(CheckBox_11g, "CheckBox_11g", "11g"), nullptr});
  Make(GB_Security, GB_Detection, "GB_Security", "Security ");
  VxGrid security(GB_Security);
  security.Row({security.New(ChcBxo_off, "ChcBxo_off", "OFF"), security.New(ChcBxo_wep, "ChcBxo_wep", "WEP"),
                security.New(ChcBxo_eap, "ChcBxo_eap", "WPA-Enterprise"),
                security.New(ChcBxo_psk, "ChcBxo_psk", "WPA-Personal  ")});
  security.Row({security.New(WPA2EAPCkBox, "WPA2EAPCkBox", "WPA2-Enterprise"),
                security.New(WPA2PSKCkBox, "WPA2PSKCkBox", "WPA2-Personal "),
                security.New(WPA2AUTECkBox, "WPA2AUTECkBox", "WPA-Auto-Enterprise"),
                security.New(WPA2AUTPCkBox, "WPA2AUTPCkBox", "WPA-Auto-Personal")});
  detection.Row({BSSTypRadGrp, GB_Band});
  // The security group spans both columns of the row above.
  detection.Row({{GB_Security, 2}});

  Make(GB_RogueList, this, "GB_RogueList", "Rogue AP List");
  VxGrid rogue(GB_RogueList);
  rogue.Row({{rogue.New(RogueListView, "RogueListView"), 3}});
  rogue.Row({rogue.New(DetectBtn, "DetectBtn", "Detect"), rogue.New(AddBtn, "AddBtn", "Add"),
             rogue.New(DelBtn, "DelBtn", "Del")});
  Make(GB_APList, this, "GB_APList", "AP List");
  VxGrid known(GB_APList);
  known.Row({{known.New(AP_ListView, "AP_ListView"), 3}});
  known.Row({nullptr, nullptr, known.New(ListDelBtn, "ListDelBtn", "Del")});
  for (QTreeWidget *view : {RogueListView, AP_ListView}) view->setMinimumSize(520, 120);

  Make(Apply_Btn, this, "Apply_Btn", "Apply");
  Make(Cancel_Btn, this, "Cancel_Btn", "Cancel");
  StatusBar1 = NewPageStatusBar(this, "StatusBar1");
  Make(PB_Detect, StatusBar1, "PB_Detect");
  // A range of 0 to 0 makes the bar a busy indicator with no percentage, since a scan reports no
  // progress.
  PB_Detect->setRange(0, 0);
  PB_Detect->setMaximumWidth(160);
  StatusBar1->addPermanentWidget(PB_Detect);
  // Shown only while ShowDetecting(true) is in force.
  PB_Detect->hide();
  // These hidden controls carry the values the requests read and write: the radio states, the band
  // and security codes, and each command's value.
  Hide({Make(CB_RadioConBand_a, this, "CB_RadioConBand_a"), Make(CB_RadioConBand_g, this, "CB_RadioConBand_g"),
        Make(BandEdit, this, "BandEdit"), Make(SecEdit, this, "SecEdit"),
        Make(DetectRogueCoBox, this, "DetectRogueCoBox"), Make(AddCoBox, this, "AddCoBox"),
        Make(DelDetcetEdit, this, "DelDetcetEdit"), Make(DelCoBox, this, "DelCoBox")});
  PageColumn(this, {GB_Detection, GB_RogueList, GB_APList, ButtonRow({Apply_Btn, Cancel_Btn}), StatusBar1});

  // Only clicked is connected, which fires on the operator's action alone, so setChecked in
  // ShowBitCodes or ApplyRadioRule does not rewrite the codes; ApplyRadioRule calls BandBoxClick
  // itself when it needs to.
  for (QCheckBox *box : {CheckBox_11a, CheckBox_11b, CheckBox_11g})
    connect(box, &QCheckBox::clicked, this, &TFM_RogueForm::BandBoxClick);
  for (QCheckBox *box :
       {ChcBxo_off, ChcBxo_wep, ChcBxo_eap, ChcBxo_psk, WPA2EAPCkBox, WPA2PSKCkBox, WPA2AUTECkBox, WPA2AUTPCkBox})
    connect(box, &QCheckBox::clicked, this, &TFM_RogueForm::SecurityBoxClick);
  connect(BSSTypRadGrp, &VxRadioGroup::itemIndexChanged, this, &TFM_RogueForm::BSSTypRadGrpClick);
  connect(DetectBtn, &QPushButton::clicked, this, &TFM_RogueForm::DetectBtnClick);
  connect(AddBtn, &QPushButton::clicked, this, &TFM_RogueForm::AddBtnClick);
  connect(DelBtn, &QPushButton::clicked, this, &TFM_RogueForm::DelBtnClick);
  connect(ListDelBtn, &QPushButton::clicked, this, &TFM_RogueForm::ListDelBtnClick);
  connect(Apply_Btn, &QPushButton::clicked, this, &TFM_RogueForm::Apply_BtnClick);
  connect(Cancel_Btn, &QPushButton::clicked, this, &TFM_RogueForm::Cancel_BtnClick);
}

TFM_RogueForm::~TFM_RogueForm() {
  // Requests first, so that no completion meets the controls half destroyed.
  APListRequest.reset();
  DelListRequest.reset();
  RogueListRequest.reset();
  DelResultRequest.reset();
  AddRequest.reset();
  DetectRequest.reset();
  DetectionRequest.reset();
  RadioGRequest.reset();
  RadioARequest.reset();
}

void TFM_RogueForm::FormCreate() {
  // Add and Del wait for the first rogue list read; List Del, Cancel and Apply wait for the AP
  // list read.
  for (QPushButton *b : {AddBtn, DelBtn, ListDelBtn, Apply_Btn, Cancel_Btn}) b->setEnabled(false);
  try {
    // Asynchronous is off, so Get returns only after the answer, and the lines that follow can use
    // the values read.
    auto blocking = [this](const VxSNMPVarDefStatic *table, uint8_t type) {
      auto request = VxSNMPRequest2Edits::Over(this, table, type);
      request->Asynchronous = false;
      return request;
    };
    RadioARequest = blocking(tblRogueRadioA, MVT_SV);
    RadioARequest->BindTable({{0, "hRadioWave", "1", "CB_RadioConBand_a", nullptr}});
    RadioARequest->Get();
    RadioGRequest = blocking(tblRogueRadioG, MVT_SV);
    // The 802.11g radio's state governs both the 11b and the 11g boxes.
    RadioGRequest->BindTable({{0, "hRadioWave", "2", "CB_RadioConBand_g", nullptr}});
    RadioGRequest->Get();

    DetectionRequest = blocking(tblRogueDetection, MVT_SV);
    DetectionRequest->BindTable({{0, "bssTypeDetected", nullptr, "BSSTypRadGrp", nullptr},
                                 {1, "bandTypeDetected", nullptr, "BandEdit", "%u"},
                                 {2, "securityTypeDetected", nullptr, "SecEdit", "%u"}});
    DetectionRequest->AttachStatusBar(StatusBar1);
    {
      const QSignalBlocker quiet(BSSTypRadGrp);  // the codes read are shown as they are
      // Apply and Detect write only when this read succeeded, so defaults never overwrite the
      // device's settings.
      SettingsRead = DetectionRequest->Get();
    }
    ShowBitCodes();

    // The commands run while the program stays live; each answer comes back through OnSetDone.
    auto command = [this](const VxSNMPVarDefStatic *table, const char *name, const char *control, const char *format) {
      // Asynchronous stays at its default here, unlike the blocking requests above; the answer
      // arrives through OnSetDone.
      auto request = VxSNMPRequest2Edits::Over(this, table);
      request->BindTable({{0, name, nullptr, control, format}});
      // The raw pointer lets CommandDone compare the answering request with the members and tell
      // which command it was.
      request->OnSetDone = [this, r = request.get()](VxSNMPRequest2Controls *, const VxSNMPError &e) {
        CommandDone(r, e);
      };
      request->Get();
      return request;
    };
    DetectRequest = command(tblRogueDetect, "rogueAPDetect", "DetectRogueCoBox", nullptr);
    // A scan gets its own timeout, DetectTimeout, apart from the other commands.
    DetectRequest->Request->Timeout = DetectTimeout;
    AddRequest = command(tblRogueAdd, "addRogueAPtoAPList", "AddCoBox", "%u");
    DelResultRequest = command(tblRogueDelResult, "deleteRogueAPFromResult", "DelDetcetEdit", "%u");

    RogueListRequest = VxSNMPRequest2Edits::Over(this, tblRogueResult, MVT_UMV, 1);
    RogueListRequest->Request->Timeout = ListTimeout;
    RogueListRequest->BindListView(RogueListView, true);
    RogueListRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &e) { RogueListRead(e); };
    RogueListView->setColumnHidden(0, true);  // the index: the device's row number, not for the operator

    DelListRequest = command(tblRogueDelList, "deleteRogueAPfromAPList", "DelCoBox", "%u");

    APListRequest = VxSNMPRequest2Edits::Over(this, tblRogueKnown, MVT_UMV, 1);
    APListRequest->Request->Timeout = ListTimeout;
    APListRequest->BindListView(AP_ListView, true);
    APListRequest->OnGetDone = [this](VxSNMPRequest2Controls *, const VxSNMPError &e) { APListRead(e); };
    // Only the known AP list is read at creation; the rogue result list is read only after a scan
    // or a command.
    APListRequest->Get();
    AP_ListView->setColumnHidden(0, true);
  } catch (const VxException &e) {
    SetStatus(e.Message);
  }
  // If the read failed or gave a code with no item, the first item is chosen, quietly, so that the
  // security code is not recomputed.
  if (BSSTypRadGrp->ItemIndex() < 0) {
    const QSignalBlocker quiet(BSSTypRadGrp);
    BSSTypRadGrp->SetItemIndex(0);
  }
  ApplyBssRule();
  ApplyRadioRule();
}

// ---- detection settings --------------------------------------------------------------------------

void TFM_RogueForm::ShowBitCodes() {
  // Band bits: 1 is 11a, 4 is 11b, 8 is 11g; a band of 9 checks 11a and 11g.
  const uint32_t band = codeOf(BandEdit), sec = codeOf(SecEdit);
  CheckBox_11a->setChecked(band & 1);
  CheckBox_11b->setChecked(band & 4);
  CheckBox_11g->setChecked(band & 8);
  QCheckBox *const boxes[] = {ChcBxo_off,   ChcBxo_wep,   ChcBxo_eap,    ChcBxo_psk,
                              WPA2EAPCkBox, WPA2PSKCkBox, WPA2AUTECkBox, WPA2AUTPCkBox};
  // Each of the eight security boxes owns one bit, in the order listed; a code of 6 checks WEP and
  // WPA-Enterprise.
  for (int bit = 0; bit < 8; ++bit) boxes[bit]->setChecked(sec & (1u << bit));
}

void TFM_RogueForm::ApplyRadioRule() {
  bool unchecked = false;
  // A radio that is off takes its bands out of the detection; one whose state is not known (its read
  // failed, or the firmware lacks it) leaves them as the device has them.
  auto rule = [&unchecked](QCheckBox *box, const QComboBox *radio) {
    // The index is -1 when the radio's combo holds no value.
    const int state = radio->currentIndex();
    if (state < 0) return;
    box->setEnabled(state == kOn);
    if (state != kOn && box->isChecked()) {
      box->setChecked(false);
      unchecked = true;
    }
  };
  rule(CheckBox_11a, CB_RadioConBand_a);
  rule(CheckBox_11b, CB_RadioConBand_g);
  rule(CheckBox_11g, CB_RadioConBand_g);
  // A band shown unchecked is not written as set.
  if (unchecked) BandBoxClick();
  DetectBtn->setEnabled(DetectAllowed());
}

// Needs the settings read, the detect command created and at least one radio on.
bool TFM_RogueForm::DetectAllowed() const {
  return SettingsRead && DetectRequest &&
         (CB_RadioConBand_a->currentIndex() == kOn || CB_RadioConBand_g->currentIndex() == kOn);
}

void TFM_RogueForm::BandBoxClick() {
  // With 11a and 11b checked the code is 1 + 4 = 5.
  BandEdit->setText(
      QString::number(1 * CheckBox_11a->isChecked() + 4 * CheckBox_11b->isChecked() + 8 * CheckBox_11g->isChecked()));
}

void TFM_RogueForm::SecurityBoxClick() {
  uint32_t code = 1 * ChcBxo_off->isChecked() + 2 * ChcBxo_wep->isChecked();
  // In ad-hoc mode only OFF and WEP count; the WPA boxes may stay checked but add nothing. OFF,
  // WEP and WPA-Personal checked give 3 in ad-hoc mode and 11 otherwise.
  if (BSSTypRadGrp->ItemIndex() != kAdHoc)
    code += 4 * ChcBxo_eap->isChecked() + 8 * ChcBxo_psk->isChecked() + 16 * WPA2EAPCkBox->isChecked() +
            32 * WPA2PSKCkBox->isChecked() + 64 * WPA2AUTECkBox->isChecked() + 128 * WPA2AUTPCkBox->isChecked();
  SecEdit->setText(QString::number(code));
}

void TFM_RogueForm::ApplyBssRule() {
  const bool wpa = BSSTypRadGrp->ItemIndex() != kAdHoc;
  for (QCheckBox *box : {ChcBxo_eap, ChcBxo_psk, WPA2EAPCkBox, WPA2PSKCkBox, WPA2AUTECkBox, WPA2AUTPCkBox})
    box->setEnabled(wpa);
}

void TFM_RogueForm::BSSTypRadGrpClick() {
  // The boxes are enabled or disabled before the code is rebuilt from them.
  ApplyBssRule();
  SecurityBoxClick();
}

void TFM_RogueForm::Apply_BtnClick() {
  if (!DetectionRequest || !SettingsRead) return;
  bool ok = false;
  try {
    // A throw counts as a failed write.
    ok = DetectionRequest->SetFromControls(true, true);
  } catch (const VxException &) {
    ok = false;
  }
  SetStatus(ok ? QStringLiteral("Set Success!") : QStringLiteral("Set Error!"));
}

// ---- detection -------------------------------------------------------------------------------------

void TFM_RogueForm::DetectBtnClick() {
  // Ready is false from a scan's start until the result list has been read, so a second press does
  // nothing.
  if (!Ready || !DetectAllowed() || !RogueListRequest) return;
  EnableButtons(false);
  // The hidden command value is set to the detect item before the command is written.
  DetectRogueCoBox->setCurrentIndex(kDetect);
  // The scan runs with the settings shown, or not at all.
  bool ok = false;
  try {
    ok = DetectionRequest->SetFromControls(true, true);
  } catch (const VxException &) {
    ok = false;
  }
  if (!ok) {
    SetStatus(QStringLiteral("Set Error!"));
    EnableButtons(true);
    return;
  }
  try {
    // The answer reaches CommandDone and then DetectDone; until it arrives the buttons stay
    // disabled.
    DetectRequest->SetFromControls(true, true);
  } catch (const VxException &e) {
    SetStatus(e.Message);
    EnableButtons(true);
    return;
  }
  // From here on, closing asks the operator first.
  Ready = false;
  ShowDetecting(true);
}

void TFM_RogueForm::DetectDone(const VxSNMPError &result) {
  ShowDetecting(false);
  if (result.Code != 0) {
    SetStatus(result.Message);
    Ready = true;
    EnableButtons(true);
    return;
  }
  // Only the rogue list is reread, since a scan does not change the known AP list.
  ReadLists(false);
}

void TFM_RogueForm::ShowDetecting(bool busy) {
  PB_Detect->setVisible(busy);
  if (busy) {
    SetStatus(QStringLiteral("Detecting rogue APs, please wait..."));
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

// ---- adding and deleting -----------------------------------------------------------------------------

void TFM_RogueForm::AddBtnClick() { SendRowCommand(RogueListView, AddCoBox, AddRequest.get()); }
void TFM_RogueForm::DelBtnClick() { SendRowCommand(RogueListView, DelDetcetEdit, DelResultRequest.get()); }
void TFM_RogueForm::ListDelBtnClick() { SendRowCommand(AP_ListView, DelCoBox, DelListRequest.get()); }

void TFM_RogueForm::SendRowCommand(QTreeWidget *view, QLineEdit *carrier, VxSNMPRequest2Edits *command) {
  QTreeWidgetItem *row = view->currentItem();
  // A row that is current but not selected sends nothing.
  if (!command || !row || !row->isSelected()) return;
  EnableButtons(false);
  carrier->setText(row->text(0));  // the row's index on the device
  try {
    // On success the buttons stay disabled until CommandDone rereads the lists.
    command->SetFromControls(true, true);
  } catch (const VxException &e) {
    SetStatus(e.Message);
    EnableButtons(true);
  }
}

void TFM_RogueForm::CommandDone(VxSNMPRequest2Edits *command, const VxSNMPError &result) {
  if (command == DetectRequest.get()) {
    DetectDone(result);
    return;
  }
  // A refused or unanswered command gives the buttons back at once.
  if (result.Code != 0) {
    SetStatus(result.Message);
    EnableButtons(true);
    return;
  }
  // Deleting from the result leaves the known AP list as it was; add and list delete change it, so
  // both lists are reread.
  ReadLists(command != DelResultRequest.get());
}

void TFM_RogueForm::ReadLists(bool known) {
  SetStatus(QStringLiteral("Refresh..."));
  try {
    // RogueListRead gives the buttons back when the rogue list answers; a throw feeds it a failed
    // result, so they come back either way.
    RogueListRequest->Get();
    if (known) APListRequest->Get();
  } catch (const VxException &e) {
    VxSNMPError failed;
    failed.Code = -1;
    failed.Message = e.Message;
    RogueListRead(failed);
  }
}

void TFM_RogueForm::RogueListRead(const VxSNMPError &result) {
  fitColumns(RogueListView);
  // Clearing the scan lock here ends a detection only once its results have been read.
  Ready = true;
  EnableButtons(true);
  SetStatus(result.Code != 0 ? result.Message : QStringLiteral("Get OK!"));
}

void TFM_RogueForm::APListRead(const VxSNMPError &result) {
  fitColumns(AP_ListView);
  // Add, Del and Ready are left to RogueListRead.
  for (QPushButton *b : {ListDelBtn, Cancel_Btn}) b->setEnabled(true);
  Apply_Btn->setEnabled(SettingsRead);
  if (result.Code != 0) SetStatus(result.Message);
}

void TFM_RogueForm::EnableButtons(bool enabled) {
  for (QPushButton *b : {AddBtn, DelBtn, ListDelBtn, Cancel_Btn}) b->setEnabled(enabled);
  // Apply and Detect also keep their own conditions when buttons come back.
  Apply_Btn->setEnabled(enabled && SettingsRead);
  DetectBtn->setEnabled(enabled && DetectAllowed());
}

// ---- closing ---------------------------------------------------------------------------------------

// While the device scans, the page may still be closed, once the operator has said so.
bool TFM_RogueForm::CloseAllowed() {
  if (Ready) return true;
  if (VxSNMPRequest2Controls::StopWalks(this)) return true;  // only its lists were being read
  return VxMessageBox::Show(this, QStringLiteral("Rogue AP detection is still running. Close the page anyway?"),
                            QStringLiteral("Warning"), QMessageBox::Warning,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TFM_RogueForm::closeEvent(QCloseEvent *event) {
  // The window's close button and reject, which Escape also calls, both go through CloseAllowed,
  // so they ask the same question.
  if (CloseAllowed())
    event->accept();
  else
    event->ignore();
}

void TFM_RogueForm::reject() {
  if (CloseAllowed()) QDialog::reject();
}

void TFM_RogueForm::Cancel_BtnClick() { reject(); }

void TFM_RogueForm::SetStatus(const QString &text) { StatusBar1->showMessage(text); }
