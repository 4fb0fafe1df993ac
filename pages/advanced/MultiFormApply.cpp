// The multi-SSID page's apply and delete. Every check runs before the first write, so that refused
// input never leaves a radio half configured; the writes then follow one another, each awaited, and
// the first that fails ends the apply with the device's answer in the status bar.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "MultiForm.h"
#include "VxEditConstraint.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxRadioGroup.h"
#include "VxSNMPRequest2Edits.h"
#include "VxSNMPValue.h"
#include "shared/ControlState.h"
#include "shared/MainFormServices.h"
#include "shared/PageTexts.h"
#include "shared/ProductNames.h"
#include "shared/RequestOutcome.h"
#include "shared/WirelessSecurity.h"

namespace ws = WirelessSecurity;

namespace {

// The prefix is joined directly to the device's message or LastError, with no separator added, and
// shown in the status bar when a write fails.
const QString kSetFailed = QStringLiteral("Multi-SSID set:");

// Tests only the widget's own hidden flag, not its parents'. A security group therefore counts as
// shown even while the page itself is not yet visible.
bool shown(const QWidget *w) { return !w->isHidden(); }

// The number in a list caption: 0 for "Primary", n for "Multi-SSIDn".
int captionNumber(const QString &caption) { return caption == QLatin1String("Primary") ? 0 : caption.mid(10).toInt(); }

}  // namespace

// Sets access on every table variable from ColState up to the request's own count, leaving the
// radio and index keys alone. An apply first marks them all invalid and then includes what it
// writes. Afterwards they go back to readwrite so the read after the write fetches every column.
void TFM_MultiForm::SetColumns(int32_t access) {
  VxSNMPVarList &vars = MReqMssidTable->Request->Variables;
  for (int i = ColState; i < vars.Count(); ++i) vars.Item(i).Access = access;
}

// A column at or past the request's variable count is ignored. Including a column the request was
// built without therefore writes nothing.
void TFM_MultiForm::Include(Column column) {
  VxSNMPVarList &vars = MReqMssidTable->Request->Variables;
  if (column < vars.Count()) vars.Item(column).Access = readwrite;
}

// Also busy while the table request does not exist yet. CloseAllowed stays false from the start of
// a table write until its completion handler.
bool TFM_MultiForm::Busy() const {
  return !CloseAllowed || !MReqMssidTable || MReqMssidTable->Busy || MReqMssidState->Busy || MReqVlanState->Busy;
}

// A title of kError gets the critical icon and any other title the warning icon. Focus moves to
// the offending field after the box is closed.
void TFM_MultiForm::Warn(const QString &text, const QString &title, QWidget *focus) {
  VxMessageBox::Show(this, text, title, title == kError ? QMessageBox::Critical : QMessageBox::Warning,
                     QMessageBox::Ok);
  if (focus) focus->setFocus();
}

// ---- apply --------------------------------------------------------------------------------------

void TFM_MultiForm::SaveButtonClick() {
  if (Busy()) return;                                      // a read or write of the page still runs
  if (!StateLoaded || !VlanLoaded || !TableShown) return;  // what it would write was never read
  try {
    SetColumns(invalid);  // the table write carries only what the checks include
    // The hidden per-band state takes index 1 for multi-SSID on and 0 for off.
    BandState()->setCurrentIndex(IfEnabMuSSID->isChecked() ? 1 : 0);
    // Turning multi-SSID off also clears the band's priority box, unless that box is hidden.
    if (!IfEnabMuSSID->isChecked() && !BandPriorityBox()->isHidden()) BandPriorityBox()->setChecked(false);
    BandVlanState()->setCurrentIndex(CHK_VLanState->isChecked() ? 1 : 0);
    // With multi-SSID off the checks are skipped and no table column is included. When a check
    // refuses, columns go back to readwrite before returning.
    if (IfEnabMuSSID->isChecked() && !Checks()) {
      SetColumns(readwrite);
      return;
    }
    // States are written first, then the group key and RADIUS, each awaited. A failure stops
    // before the table write, and LastError carries the device's answer.
    if (!WriteStates() || !WriteGroupKeyAndRadius()) {
      SetColumns(readwrite);
      SetStatus(kSetFailed + LastError);
      return;
    }
    // The slot warning comes before the table write and does not stop it.
    if (IfEnabMuSSID->isChecked() && SecondarySelected()) KeySlotWarning();
    // ApModePending tells TableSetDone to write the operation modes once the table write succeeds.
    CloseAllowed = false;
    ApModePending = true;
    MReqMssidTable->SetFromControls(true, true);
    SetColumns(readwrite);
    // ChooseApModes only sets the hidden mode carriers and their access. The mode write itself
    // happens in TableSetDone.
    if (IfEnabMuSSID->isChecked()) ChooseApModes();
    SetStatus(QStringLiteral("Save Multi-SSID...!"));
  } catch (const VxException &e) {
    SetColumns(readwrite);
    // Closing stays blocked only if the table write did get under way before the exception.
    CloseAllowed = !MReqMssidTable->Busy;
    SetStatus(e.Message);
  }
}

// The checks of an apply with multi-SSID on; false when one refused the input (nothing is written).
bool TFM_MultiForm::Checks() {
  const bool vlan = CHK_VLanState->isChecked();
  const bool manual = CB_DyVlan->currentText() == QLatin1String("Manual");
  bool vlanTag = false;
  // With priority support a VLAN tag is needed when VLAN is on and the dynamic VLAN choice is
  // "Manual" or disabled. Without priority support every VLAN-on apply needs one.
  if (PrioritySupported) {
    if (vlan) {
      vlanTag = manual || !CB_DyVlan->isEnabled();
      if (CB_DyVlan->isEnabled()) Include(ColDyVlan);
    } else {
      // VLAN off clears the Ethernet tag box, which is still included and written.
      CheckBox_EthernetTag->setChecked(false);
    }
    Include(ColEthernetTag);
    if (BandPriorityBox()->isChecked()) Include(ColPriority);
  } else {
    vlanTag = vlan;
  }
  // Any VLAN ID that goes out is there and within its field's range, also when the field was never left.
  if (vlanTag) {
    if (GroupIDEdit->text().isEmpty()) {
      Warn(QStringLiteral("Please input VLAN ID!"), kWarning, GroupIDEdit);
      return false;
    }
    if (!MReqMssidTable->Constraints->CheckExit(GroupIDEdit)) return false;
    Include(ColVlanTag);
  }
  // The hidden priority edit takes the chosen priority text before any row column is included.
  Ed_Priority->setText(Cb_Priority->currentText());
  if (!SecondarySelected()) return true;  // the primary SSID's own settings belong to the wireless page

  // Encryption index 0 goes with security "None" and index 1 with any other. The edited SSID's
  // state goes to index 1, whereas delete sets index 0.
  EncryBox->setCurrentIndex(SecurityText() == QLatin1String("None") ? 0 : 1);
  IdvStatusComboBox->setCurrentIndex(1);
  // The key index carrier takes the slot chosen among those free for this SSID.
  if (shown(GB_Key)) SelectText(KeyIdxCombo, CB_IdxTmp->currentText());
  const QString ssid = SSIDEdit->text();
  // The first failing rule gives the message. For example, " lab" gets the blank-character
  // message, and a 33-character name gets the length message.
  const QString ssidMessage =
      ssid.isEmpty()                      ? QStringLiteral("Please input SSID!")
      : ssid.startsWith(QLatin1Char(' ')) ? QStringLiteral("The first character can't be blank!")
      : ssid.size() > 32                  ? QStringLiteral("The Max Length of SSID is 32!")
      : !FitsDisplayString(ssid)          ? QStringLiteral("The SSID holds a character the device cannot store!")
                                          : QString();
  if (!ssidMessage.isEmpty()) {
    Warn(ssidMessage, kWarning, SSIDEdit);
    return false;
  }
  if (shown(GB_PassPhrase)) {
    if (BandPskGroupKey()->text().isEmpty()) {
      Warn(ws::kGroupKeyMessage, kWarning, BandPskGroupKey());
      return false;
    }
    if (!MReqGroupKey->Constraints->CheckExit(BandPskGroupKey())) return false;
    if (!ws::PassPhraseLengthOk(Ed_PassPhrase->text())) {
      Warn(QStringLiteral("The length of PassPhrase is between 8 and 63."), kError, Ed_PassPhrase);
      return false;
    }
  }
  // The RADIUS group needs a group key, a valid IP address for the server and a non-empty port.
  // The secret is not checked.
  if (shown(GB_Radius)) {
    if (BandEapGroupKey()->text().isEmpty()) {
      Warn(ws::kGroupKeyMessage, kWarning, BandEapGroupKey());
      return false;
    }
    if (!MainForm->IsValidIPAddress(Ed_EAPRadiusServ->text())) {
      Warn(ws::kRadiusServerMessage, kError, Ed_EAPRadiusServ);
      return false;
    }
    if (Ed_EAPRadiusPort->text().isEmpty()) {
      Warn(ws::kPortMessage, kError, Ed_EAPRadiusPort);
      return false;
    }
  }
  // CheckSsidUnique also returns false, with no message, when the table holds no row of this
  // radio. SelectRowVariables may clear the key value.
  if (!CheckSsidUnique() || !SelectRowVariables()) return false;

  // The group shown holds what is written: copy it into the bound controls.
  if (shown(GB_Radius)) {
    // Both radios' PSK group key edits take the EAP values. WriteGroupKeyAndRadius then writes
    // only the shown band's.
    Ed_PSKGrpKey_a->setText(Ed_EAPGrpKey_a->text());
    Ed_PSKGrpKey_g->setText(Ed_EAPGrpKey_g->text());
    SelectText(CB_Cipher, CB_EAPCipher->currentText());
  }
  if (shown(GB_PassPhrase)) SelectText(CB_Cipher, CB_PSKCipher->currentText());
  // The 802.1x mirrors are copied into the key controls and RADIUS edits, and the cipher is forced
  // to WEP.
  if (shown(GB_8021x)) {
    TypeCombo->setCurrentIndex(CB_8021xKeyType->currentIndex());
    SizeCombo->setCurrentIndex(CB_8021xKeySize->currentIndex());
    CB_IdxTmp->setCurrentIndex(CB_8021xKeyIdx->currentIndex());
    KeyValEdit->setText(Ed_8021xKey->text());
    SelectText(CB_Cipher, QStringLiteral("WEP"));
    Ed_EAPRadiusPort->setText(Ed_8021xRadiusPort->text());
    Ed_EAPRadiusServ->setText(Ed_8021xRadiusServ->text());
    Ed_EAPRadiusSec->setText(Ed_8021xRadiusSec->text());
  }
  if (shown(GB_Key) && SecurityText() != QLatin1String("None")) KeyValueWarning();
  return true;
}

// No two enabled SSIDs of a radio may share a name.
bool TFM_MultiForm::CheckSsidUnique() {
  // Table SSID index of the edited SSID: combo position 0 (primary) is index 1.
  const int edited = MSSIDIdxCombo->currentIndex() + 1;
  bool rows = false;
  // Index 1 is the primary SSID, and indexes 2 to 8 are Multi-SSID 1 to 7.
  for (int index = 1; index <= 8; ++index) {
    const auto e = ws::FindMssidEntry(GetMultiListView, Band(), index);
    if (!e) continue;
    rows = true;
    // Skipped are other names, the edited row itself and disabled SSIDs.
    if (e->Ssid != SSIDEdit->text() || index == edited || !e->State.contains(kEnable)) continue;
    // For example, editing 11g combo position 3 with the same name as table index 6 gives "The 11g
    // Multi-SSID 3's SSID is same as Multi-SSID 5".
    QString text = QStringLiteral("The %1 Multi-SSID %2").arg(Band() == 1 ? "11a" : "11g").arg(edited - 1);
    text += index == 1 ? QStringLiteral("'s SSID is same as Primary SSID")
                       : QStringLiteral("'s SSID is same as Multi-SSID %1").arg(index - 1);
    Warn(text, kWarning, SSIDEdit);
    return false;
  }
  return rows;
}

// Includes the edited row's columns; false when its key was refused.
bool TFM_MultiForm::SelectRowVariables() {
  if (!IfEnabMuSSID->isChecked()) return true;
  Include(ColState);
  // A disabled SSID writes its state column and nothing else.
  if (IdvStatusComboBox->currentText() != kEnable) return true;
  if (EncryBox->currentText() == kEnable) {
    const QString security = SecurityText();
    if (shown(GB_Key) && (security == ws::AuthText(ws::OpenSystem) || security == ws::AuthText(ws::SharedKey))) {
      // A required length of 0 or less means no fixed length, so the length test is skipped. For
      // example, a required 10 with 9 characters typed warns with 10.
      const int length = ws::RequiredKeyLength(TypeCombo->currentIndex(), SizeCombo->currentIndex());
      if (KeyValEdit->isEnabled() && length > 0 && KeyValEdit->text().size() != length) {
        Warn(QStringLiteral("The %1 of key value must be %2!").arg(length == 16 ? "Lengh" : "Length").arg(length),
             kWarning, KeyValEdit);
        return false;
      }
      QString key = KeyValEdit->text();
      // A key that is not hex is cleared and refused. A prepared key is written back and its value
      // and type are included. An unchanged key includes only its index.
      switch (ws::PrepareKey(key, TypeCombo->currentIndex())) {
        case ws::KeyPreparation::NotHex:
          VxMessageBox::Show(this, ws::kHexDigitsMessage, kModelName, QMessageBox::NoIcon, QMessageBox::Ok);
          KeyValEdit->clear();
          return false;
        case ws::KeyPreparation::Ready:
          KeyValEdit->setText(key);
          Include(ColKey);
          Include(ColKeyType);
          break;
        case ws::KeyPreparation::Unchanged:
          break;
      }
      Include(ColKeyIndex);
    } else if (shown(GB_PassPhrase) || shown(GB_Radius)) {
      Include(ColCipher);
      if (ws::ClassOf(SecurityAuthIndex()) == ws::AuthClass::Personal) Include(ColPassPhrase);
    }
  }
  // These columns go out for every enabled SSID.
  for (Column c : {ColSsid, ColAuth, ColEncryption, ColSuppress}) Include(c);
  if (PrioritySupported) {
    if (!CHK_VLanState->isChecked()) CheckBox_EthernetTag->setChecked(false);
    for (Column c : {ColWmm, ColDyVlan, ColEthernetTag, ColPriority}) Include(c);
  }
  return true;
}

// ---- warnings: the change goes on, the operator learns what it touches ---------------------------

void TFM_MultiForm::KeyValueWarning() {
  // Table index of the edited SSID, compared with each entry's Index below.
  const int edited = MSSIDIdxCombo->currentIndex() + 1;
  for (int n = 0; n < MulSSIDListView->topLevelItemCount(); ++n) {
    const QTreeWidgetItem *item = MulSSIDListView->topLevelItem(n);
    // A list caption maps to its table row: "Multi-SSID2" gives 2, so index 3, and "Primary" gives
    // index 1.
    const auto e = ws::FindMssidEntry(GetMultiListView, Band(), captionNumber(item->text(0)) + 1);
    if (!e) continue;
    const QString shownEncryption = item->text(2);
    // An SSID uses a static key when its list encryption shows "WEP", or shows "802.1x" with
    // encryption enabled in its table row.
    const bool wep = shownEncryption == QLatin1String("WEP") ||
                     (shownEncryption == QLatin1String("802.1x") && e->Encryption.contains(kEnable));
    // Another such SSID on the same key slot gets a single warning, after which the scan stops.
    if (wep && e->Index != edited && e->KeyIndex == KeyIdxCombo->currentText()) {
      VxMessageBox::Show(this, ws::kKeyValueWarning, kWarning, QMessageBox::Warning, QMessageBox::Ok);
      return;
    }
  }
}

void TFM_MultiForm::KeySlotWarning() {
  // Combo position, compared with each caption's number, so both count the primary as 0.
  const int edited = MSSIDIdxCombo->currentIndex();
  // The band combo's last three characters are compared with list column 4, so only this radio's
  // SSIDs are checked.
  const QString band = BandComboBox->currentText().right(3);
  for (int n = 0; n < MulSSIDListView->topLevelItemCount(); ++n) {
    const QTreeWidgetItem *item = MulSSIDListView->topLevelItem(n);
    const int number = captionNumber(item->text(0));
    const auto e = ws::FindMssidEntry(GetMultiListView, Band(), number + 1);
    if (!e || !e->Encryption.contains(kEnable) || number == edited || item->text(4) != band) continue;
    const QString shownEncryption = item->text(2);
    const bool wep =
        shownEncryption == QLatin1String("WEP") || (shownEncryption == QLatin1String("802.1x") && !DynamicWepKeys());
    // Warns once when another enabled static-WEP SSID uses a slot other than "First" or "Fourth".
    if (wep && e->KeyIndex != QLatin1String("First") && e->KeyIndex != QLatin1String("Fourth")) {
      VxMessageBox::Show(this, ws::kKeySlotWarning, kWarning, QMessageBox::Warning, QMessageBox::Ok);
      return;
    }
  }
}

// ---- writes -------------------------------------------------------------------------------------

// The radios' priority, multi-SSID and VLAN states, each write awaited.
bool TFM_MultiForm::WriteStates() {
  LastError.clear();
  // The priority state is written only with priority support. Multi-SSID and VLAN states follow in
  // that order, and VLAN is not written when the multi-SSID state fails.
  if (PrioritySupported && !MReqPriorityState->SetFromControls(true, true)) return false;
  return SetAndWait(*MReqMssidState, LastError) && SetAndWait(*MReqVlanState, LastError);
}

// The shown radio's group key interval for a WPA SSID, and the RADIUS server for an enterprise one.
bool TFM_MultiForm::WriteGroupKeyAndRadius() {
  // Nothing is written with multi-SSID off, for the primary SSID, or when neither the pass-phrase
  // nor the RADIUS group is shown.
  if (!IfEnabMuSSID->isChecked() || !SecondarySelected() || (!shown(GB_PassPhrase) && !shown(GB_Radius))) return true;
  VxSNMPVarList &keys = MReqGroupKey->Request->Variables;
  // Variable 0 is the 11a group key interval and variable 1 the 11g one. Only the shown radio's is
  // written.
  keys.Item(0).Access = Band() == 1 ? readwrite : invalid;
  keys.Item(1).Access = Band() == 1 ? invalid : readwrite;
  if (!MReqGroupKey->SetFromControls(true, true)) return false;
  QString &saved = Band() == 1 ? SavedGroupKeyA : SavedGroupKeyG;
  for (QLineEdit *edit : {BandPskGroupKey(), BandEapGroupKey()}) {
    if (!shown(edit == BandPskGroupKey() ? GB_PassPhrase : GB_Radius)) continue;
    // Warns only when the edited interval differs from a non-empty saved value and another listed
    // SSID, not WEP or OFF, shares it. The saved value is updated only when the warning is shown.
    if (edit->text() == saved || saved.isEmpty()) continue;
    for (int n = 0; n < MulSSIDListView->topLevelItemCount(); ++n) {
      const QTreeWidgetItem *item = MulSSIDListView->topLevelItem(n);
      const QString encryption = item->text(2);
      if (captionNumber(item->text(0)) == MSSIDIdxCombo->currentIndex() || encryption == QLatin1String("WEP") ||
          encryption == QLatin1String("OFF"))
        continue;
      VxMessageBox::Show(this, ws::kGroupKeyWarning, kWarning, QMessageBox::Warning, QMessageBox::Ok);
      saved = edit->text();
      break;
    }
  }
  // The RADIUS server is written only for an enterprise security choice.
  if (ws::ClassOf(SecurityAuthIndex()) == ws::AuthClass::Enterprise) return MReqRadius->SetFromControls(true, true);
  return true;
}

// A radio in WDS mode leaves it for multi-SSID, as the hidden choice of radios says.
void TFM_MultiForm::ChooseApModes() {
  VxSNMPVarList &modes = MReqApMode->Request->Variables;
  // Mode index 2 marks WDS, and index 0 is what a WDS radio is moved to.
  const bool wdsA = CB_ApMode->currentIndex() == 2, wdsG = CB_ApMode_g->currentIndex() == 2;
  // Group positions: 0 is both radios, 1 is 11a and 2 is 11g. With "Both", nothing changes unless
  // both radios are in WDS.
  const int radios = RadioGroup1->ItemIndex();
  if (radios == 0 && wdsA && wdsG) {
    CB_ApMode->setCurrentIndex(0);
    CB_ApMode_g->setCurrentIndex(0);
    modes.Item(0).Access = modes.Item(1).Access = readwrite;
  } else if (radios == 1 && wdsA) {
    CB_ApMode->setCurrentIndex(0);
    modes.Item(0).Access = readwrite;
    modes.Item(1).Access = invalid;
  } else if (radios == 2 && wdsG) {
    CB_ApMode_g->setCurrentIndex(0);
    modes.Item(1).Access = readwrite;
    modes.Item(0).Access = invalid;
  }
}

// The table write has ended. The operation modes follow a successful one. After a success the binding
// layer reads the table again; the apply's result stays in the status bar over that read's "Get OK!".
void TFM_MultiForm::TableSetDone(const VxSNMPError &result) {
  // The flag is taken and cleared first, so only the completion of the write that set it writes
  // the modes.
  const bool apModes = ApModePending;
  ApModePending = false;
  if (result.Code != 0) {
    SetStatus(kSetFailed + result.Message);
    // After a failed table write closing is allowed again here, and no mode write follows.
    CloseAllowed = true;
    return;
  }
  if (apModes) {
    LastError.clear();
    bool ok = false;
    try {
      // The exception is caught here because this handler runs outside SaveButtonClick's try
      // block.
      ok = MReqApMode->SetFromControls(true, true);
    } catch (const VxException &e) {
      LastError = e.Message;
    }
    if (!ok) {
      SetStatus(kSetFailed + LastError);
      // StatusHeld keeps this result shown over the status of the read that follows.
      StatusHeld = true;
      return;
    }
  }
  SetStatus(QStringLiteral("Multi-SSID set success!"));
  StatusHeld = true;
}

// ---- delete -------------------------------------------------------------------------------------

void TFM_MultiForm::DelButtonClick() {
  const QList<QTreeWidgetItem *> selected = MulSSIDListView->selectedItems();
  // The primary SSID cannot be deleted here, and nothing happens while the page is busy.
  if (selected.isEmpty() || selected.first()->text(0) == QLatin1String("Primary") || Busy()) return;
  try {
    SetColumns(invalid);
    // Deleting writes state index 0 and the state column only, through the same table write as an
    // apply.
    IdvStatusComboBox->setCurrentIndex(0);
    Include(ColState);
    SetStatus(QStringLiteral("Deleting..."));
    CloseAllowed = false;
    // A delete is not followed by an operation mode write.
    ApModePending = false;
    MReqMssidTable->SetFromControls(true, true);
    SetColumns(readwrite);
  } catch (const VxException &e) {
    SetColumns(readwrite);
    CloseAllowed = !MReqMssidTable->Busy;
    SetStatus(e.Message);
  }
}
