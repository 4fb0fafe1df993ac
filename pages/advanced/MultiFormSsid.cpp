// The multi-SSID page: the shown band and SSID, the SSID list, the security choices and key slots,
// and the switches, in the order the operator meets them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "MultiForm.h"
#include "VxMessageBox.h"
#include "VxRadioGroup.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/ControlState.h"
#include "shared/PageLayout.h"
#include "shared/PageTexts.h"
#include "shared/ProductNames.h"
#include "shared/WirelessSecurity.h"

namespace ws = WirelessSecurity;

namespace {

// The texts compared against the SSID table's state, encryption and authentication columns and
// against the AP mode combos' current text.
const QString kNone = QStringLiteral("None");
const QString kDisable = QStringLiteral("Disable");
const QString kDot1x = QStringLiteral("802.1x");
const QString kWds = QStringLiteral("WDS");

// A security shown that is no item of its list (the primary SSID's "Both" and "802.1x") stands as
// the list's placeholder with nothing selected.
void showChoice(QComboBox *box, const QString &text) {
  const int i = box->findText(text);
  // A found text clears any earlier placeholder, so an old placeholder never shows behind a real
  // selection. A missing text gives index -1, which leaves nothing selected, so Qt shows the
  // placeholder instead.
  box->setPlaceholderText(i >= 0 ? QString() : text);
  box->setCurrentIndex(i);
}

// Reverses showChoice: with nothing selected, the placeholder is the value. This is how "Both" and
// "802.1x" for the primary SSID get back to CB_Security.
QString choice(const QComboBox *box) { return box->currentIndex() >= 0 ? box->currentText() : box->placeholderText(); }

}  // namespace

// ---- band and SSID ------------------------------------------------------------------------------

void TFM_MultiForm::BandComboBoxChange() {
  // Band 1 is the 802.11a radio: BuildSsidList labels it "11a". Only the group-key edits and
  // priority box of the shown band stay visible.
  const bool a = Band() == 1;
  Ed_PSKGrpKey_a->setVisible(a);
  Ed_PSKGrpKey_g->setVisible(!a);
  Ed_EAPGrpKey_a->setVisible(a);
  Ed_EAPGrpKey_g->setVisible(!a);
  if (PrioritySupported) {
    CB_EnablePriority->setVisible(a);
    CB_EnablePriority_g->setVisible(!a);
  }
  // A group ID of "-1" shows as an empty field.
  if (GroupIDEdit->text() == QLatin1String("-1")) GroupIDEdit->clear();
  // The checkboxes mirror the band's hidden state combos, where index 1 means on.
  IfEnabMuSSID->setChecked(BandState()->currentIndex() == 1);
  CHK_VLanState->setChecked(BandVlanState()->currentIndex() == 1);
  if (PrioritySupported) {
    CB_EnablePriority->setChecked(BandProirity11aCoBox->currentIndex() == 1);
    CB_EnablePriority_g->setChecked(BandProirity11gCoBox->currentIndex() == 1);
  }
  if (TableShown) LoadSelectedSsid();
}

void TFM_MultiForm::BuildSsidList() {
  // While Rebuilding is set, MulSSIDListViewClick ignores the selection changes that clear() and
  // the new items cause.
  Rebuilding = true;
  MulSSIDListView->clear();
  const int band = Band();
  for (int n = 0; n < GetMultiListView->topLevelItemCount(); ++n) {
    const QTreeWidgetItem *row = GetMultiListView->topLevelItem(n);
    // Only SSIDs of the shown band that are not in the "Disable" state are listed.
    if (row->text(ColRadio) != QString::number(band) || row->text(ColState) == kDisable) continue;
    const int index = row->text(ColIndex).toInt();
    const QString auth = row->text(ColAuth);
    QString encryption;
    // If encryption is off, the column shows "802.1x" for 802.1x authentication and "OFF"
    // otherwise. If it is on, any WEP authentication collapses to "WEP" and other authentications
    // show as they are.
    if (row->text(ColEncryption) == kDisable)
      encryption = auth == kDot1x ? kDot1x : QStringLiteral("OFF");
    else
      encryption = ws::IsWepAuthText(auth) ? QStringLiteral("WEP") : auth;
    QString vlan = QStringLiteral("OFF");
    // The VLAN column is "Dynamic" only for an enterprise authentication whose row says Dynamic.
    // Otherwise it shows the row's tag, or "OFF" while VLAN is unchecked.
    if (CHK_VLanState->isChecked())
      vlan = row->text(ColDyVlan) == QLatin1String("Dynamic") && auth.contains(QLatin1String("Enterprise"))
                 ? QStringLiteral("Dynamic")
                 : row->text(ColVlanTag);
    // Index 1 is "Primary" and index n is "Multi-SSID(n-1)", so index 4 shows as "Multi-SSID3".
    // Column 4 carries the band text that MulSSIDListViewClick reads back.
    new QTreeWidgetItem(
        MulSSIDListView,
        {index == 1 ? QStringLiteral("Primary") : QStringLiteral("Multi-SSID%1").arg(index - 1), row->text(ColSsid),
         encryption, vlan, band == 1 ? QStringLiteral("11a") : QStringLiteral("11g")});
  }
  Rebuilding = false;
}

void TFM_MultiForm::MulSSIDListViewClick() {
  if (Rebuilding) return;
  const QList<QTreeWidgetItem *> selected = MulSSIDListView->selectedItems();
  if (selected.isEmpty()) {
    DelButton->setEnabled(false);
    return;
  }
  const QTreeWidgetItem *item = selected.first();
  // While InListClick is set, IfEnabMuSSIDClick does not rebuild the list that is being clicked.
  InListClick = true;
  // Band combo index 0 is 802.11a and index 1 is 802.11g.
  BandComboBox->setCurrentIndex(item->text(4) == QLatin1String("11a") ? 0 : 1);
  const bool primary = item->text(0) == QLatin1String("Primary");
  // "Multi-SSID3": the number is the caption's 11th character.
  MSSIDIdxCombo->setCurrentIndex(primary ? 0 : item->text(0).mid(10, 1).toInt());
  // The primary SSID cannot be deleted.
  DelButton->setEnabled(!primary);
  BandComboBoxChange();
  InListClick = false;
}

void TFM_MultiForm::LoadSelectedSsid() {
  if (QTreeWidgetItem *row = Row(Band(), MSSIDIdxCombo->currentIndex() + 1)) {
    // Clearing first makes the table report a change even when the same row is selected again, so
    // the bound controls are always refilled.
    GetMultiListView->setCurrentItem(nullptr);
    GetMultiListView->setCurrentItem(row);  // fills the bound controls
  }
  SelectText(Cb_Priority, Ed_Priority->text(), Cb_Priority->currentIndex());
  CHK_VLanStateClick();

  const QString auth = CB_Security->currentText();
  const bool encrypted = EncryBox->currentText() != kDisable;
  // Security falls back to None when encryption is off or the authentication is not in the list.
  QString security = encrypted && SecurityCombo->findText(auth) >= 0 ? auth : kNone;
  // For the primary SSID, 802.1x and open/shared have no list item, so showChoice below shows them
  // as the placeholder.
  if (!SecondarySelected() && auth == kDot1x)
    security = kDot1x;
  else if (!SecondarySelected() && auth == ws::AuthText(ws::OpenShared))
    security = QStringLiteral("Both");
  // This order matters. ChooseSecurityList reads this choice into the short list, and
  // SecurityComboChange then pushes it into CB_Security.
  showChoice(SecurityCombo, security);
  ChooseSecurityList();
  SecurityComboChange();
  ShowSecurityGroup();

  // The key size is derived from the stored key's length. A length that matches no size shows as
  // 64-bit.
  const int size = ws::KeySizeForLength(int(KeyValEdit->text().size()), true);
  SizeCombo->setCurrentIndex(size >= 0 ? size : ws::Bits64);
  UpdateSsidControls();
  FillKeyIndexList();
  SelectText(CB_IdxTmp, KeyIdxCombo->currentText(), 0);
  // In ASCII mode the stored hex key is shown converted to ASCII.
  if (TypeCombo->currentIndex() == ws::Ascii) KeyValEdit->setText(ws::HexToAscii(KeyValEdit->text()));
  // A negative required length is clamped to 0.
  SetTypingLimit(KeyValEdit, std::max(0, ws::RequiredKeyLength(TypeCombo->currentIndex(), SizeCombo->currentIndex())));
  GroupIDEdit->setMaxLength(4);
  for (QLineEdit *e : {Ed_PSKGrpKey_a, Ed_PSKGrpKey_g, Ed_EAPGrpKey_a, Ed_EAPGrpKey_g}) e->setMaxLength(7);
  Ed_PassPhrase->setMaxLength(63);
  for (QLineEdit *e : {Ed_EAPRadiusSec, Ed_8021xRadiusSec}) e->setMaxLength(64);
  for (QLineEdit *e : {Ed_EAPRadiusPort, Ed_8021xRadiusPort}) e->setMaxLength(5);
  for (QLineEdit *e : {Ed_EAPRadiusServ, Ed_8021xRadiusServ}) e->setMaxLength(15);

  // The EAP and 802.1x groups repeat the values held in the PSK and WEP key controls, so whichever
  // group ShowSecurityGroup reveals shows this SSID's data.
  Ed_EAPGrpKey_a->setText(Ed_PSKGrpKey_a->text());
  Ed_EAPGrpKey_g->setText(Ed_PSKGrpKey_g->text());
  SelectText(CB_PSKCipher, CB_Cipher->currentText(), 0);
  SelectText(CB_EAPCipher, CB_Cipher->currentText(), 0);
  CB_8021xKeyType->setCurrentIndex(TypeCombo->currentIndex());
  CB_8021xKeySize->setCurrentIndex(SizeCombo->currentIndex());
  CB_8021xKeyIdx->setCurrentIndex(KeyIdxCombo->currentIndex());
  Ed_8021xKey->setText(KeyValEdit->text());
  SelectText(CB_8021xCipher, QStringLiteral("WEP"), 0);
  Ed_8021xRadiusServ->setText(Ed_EAPRadiusServ->text());
  Ed_8021xRadiusPort->setText(Ed_EAPRadiusPort->text());
  Ed_8021xRadiusSec->setText(Ed_EAPRadiusSec->text());
  RunBandPriorityHandler();
}

// ---- security -----------------------------------------------------------------------------------

// A secondary SSID may use WPA enterprise only where the primary SSID uses enterprise or 802.1x,
// and not where the primary's static WEP key sits in slot 2 or 3, which WPA would take.
void TFM_MultiForm::ChooseSecurityList() {
  const auto primary = ws::FindMssidEntry(GetMultiListView, Band(), 1);
  const QString auth = primary ? primary->Auth : QString();
  bool restricted = false;
  // A primary SSID using 802.1x restricts secondaries only if its encryption is on, keys are
  // static, and its key index names the second or third slot. Any other primary authentication
  // restricts them unless it is enterprise or EAP. A missing primary entry gives an empty text,
  // which restricts.
  if (auth.contains(kDot1x))
    restricted =
        primary->Encryption == kEnable && !DynamicWepKeys() &&
        (primary->KeyIndex.contains(QLatin1String("Second")) || primary->KeyIndex.contains(QLatin1String("Third")));
  else
    restricted = !auth.contains(QLatin1String("Enterprise")) && !auth.contains(QLatin1String("EAP"));
  SecurityComboTmp->setVisible(restricted);
  SecurityCombo->setVisible(!restricted);
  if (!restricted) return;
  const QString full = choice(SecurityCombo);
  // These two texts are no items of the short list either, so they are shown as its placeholder.
  if (full == QLatin1String("Both") || full == kDot1x)
    showChoice(SecurityComboTmp, full);
  else
    SelectText(SecurityComboTmp, full, 0);
}

void TFM_MultiForm::SecurityComboTmpChange() {
  // If the short list's text is missing from the full list, the full list falls back to its None
  // item. The change then follows the same path as a choice in the full list.
  SelectText(SecurityCombo, SecurityComboTmp->currentText(), SecurityCombo->findText(kNone));
  SecurityComboChange();
}

void TFM_MultiForm::SecurityComboChange() {
  const QString text = choice(SecurityCombo);
  SelectText(CB_Security, text, 0);
  CB_DyVlan->setEnabled(text.contains(QLatin1String("Enterprise")));
  ShowSecurityGroup();
  UpdateSsidControls();
}

// Gives -1 when the shown security is a placeholder text that CB_Security does not contain.
int TFM_MultiForm::SecurityAuthIndex() const { return CB_Security->findText(choice(SecurityCombo)); }

QString TFM_MultiForm::SecurityText() const { return choice(SecurityCombo); }

void TFM_MultiForm::ShowSecurityGroup() {
  // The authentication class decides which single settings group is shown. None and WEP share the
  // key group.
  const ws::AuthClass c = ws::ClassOf(SecurityAuthIndex());
  GB_PassPhrase->setVisible(c == ws::AuthClass::Personal);
  GB_8021x->setVisible(c == ws::AuthClass::Dot1x);
  GB_Radius->setVisible(c == ws::AuthClass::Enterprise);
  GB_Key->setVisible(c == ws::AuthClass::None || c == ws::AuthClass::Wep);
  // Dynamic VLAN follows the authentication bound in CB_Security, not the one shown. Any class
  // other than enterprise or 802.1x forces "Manual".
  const ws::AuthClass bound = ws::ClassOf(CB_Security->currentIndex());
  const bool tagMode = bound == ws::AuthClass::Enterprise || bound == ws::AuthClass::Dot1x;
  if (CHK_VLanState->isChecked() && !tagMode)
    SelectText(CB_DyVlan, QStringLiteral("Manual"), CB_DyVlan->currentIndex());
  CB_DyVlan->setEnabled(CHK_VLanState->isChecked() && tagMode);
}

// The key indexes free for the SSID being edited: another SSID of the radio with WPA holds slots 2
// and 3, one with 802.1x and dynamic keys slot 1.
void TFM_MultiForm::FillKeyIndexList() {
  std::vector<ws::MssidEntry> others;
  // The other SSIDs of the shown band are table indexes 1 to 8. The one being edited (combo index
  // + 1) is left out.
  for (int index = 1; index <= 8; ++index) {
    if (index == MSSIDIdxCombo->currentIndex() + 1) continue;
    if (const auto e = ws::FindMssidEntry(GetMultiListView, Band(), index)) others.push_back(*e);
  }
  CB_IdxTmp->clear();
  CB_IdxTmp->addItems(ws::FreeKeyIndexes(others, DynamicWepKeys()));
}

// ---- what the operator may change -------------------------------------------------------------------

void TFM_MultiForm::UpdateSsidControls() {
  const std::initializer_list<QWidget *> ssidControls = {
      MSSIDIdxCombo,      SSIDEdit,           SecurityCombo,     SecurityComboTmp, TypeCombo,        SizeCombo,
      CB_IdxTmp,          KeyValEdit,         MulSSIDListView,   Ed_PassPhrase,    CB_PSKCipher,     Ed_PSKGrpKey_a,
      Ed_PSKGrpKey_g,     CB_EAPCipher,       Ed_EAPGrpKey_a,    Ed_EAPGrpKey_g,   Ed_EAPRadiusServ, Ed_EAPRadiusPort,
      Ed_EAPRadiusSec,    CB_8021xKeyType,    CB_8021xKeySize,   CB_8021xKeyIdx,   Ed_8021xKey,      CB_8021xCipher,
      Ed_8021xRadiusServ, Ed_8021xRadiusPort, Ed_8021xRadiusSec, CB_MultBroad,     CB_AccountMode,   CB_AccountMode_g,
      CB_AccountMode_802, CB_AccountMode_802g};
  // Everything starts disabled and is enabled in stages. Each early return leaves the rest locked.
  SetEnabled(ssidControls, false);
  if (!IfEnabMuSSID->isChecked()) return;
  SetEnabled({MSSIDIdxCombo, MulSSIDListView}, true);
  if (!SecondarySelected()) return;  // the primary SSID is configured on the wireless page
  const bool secured = SecurityText() != kNone;
  // Key, passphrase and cipher fields are enabled only when some security is chosen. The security
  // choice itself stays enabled either way.
  SetEnabled({BandPskGroupKey(), CB_PSKCipher, Ed_PassPhrase, TypeCombo, SizeCombo, CB_IdxTmp, KeyValEdit}, secured);
  SetEnabled({SecurityCombo, SecurityComboTmp, CB_EAPCipher, CB_8021xCipher, SSIDEdit, CB_MultBroad}, true);
  RunBandPriorityHandler();
}

void TFM_MultiForm::IfEnabMuSSIDClick() {
  // Clicks that arrive before the page state is loaded are ignored.
  if (!StateLoaded) return;
  const bool on = IfEnabMuSSID->isChecked();
  SetEnabled({CB_EnablePriority, CB_EnablePriority_g}, on);
  if (on) {
    if (!InListClick) BuildSsidList();
    // A reference to the shown band's flag. The WDS warning appears once per band, and turning
    // multi-SSID off re-arms both flags below.
    bool &armed = Band() == 1 ? ApModeWarnA : ApModeWarnG;
    if (armed && BandApMode()->currentText() == kWds) {
      VxMessageBox::Show(this, QStringLiteral("If you enable Multi-SSID,AP Mode will be Access Point!"),
                         QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
      BandApMode()->setCurrentIndex(0);  // written by the next apply
    }
    armed = false;
  } else {
    // The radio group is reset only if neither band's AP mode is WDS.
    if (CB_ApMode->currentText() != kWds && CB_ApMode_g->currentText() != kWds) RadioGroup1->SetItemIndex(0);
    MulSSIDListView->clear();
    ApModeWarnA = ApModeWarnG = true;
  }
  UpdateSsidControls();
  if (PrioritySupported) CB_WMM->setEnabled(SecondarySelected());
}

void TFM_MultiForm::CHK_VLanStateClick() {
  const bool on = CHK_VLanState->isChecked();
  const ws::AuthClass bound = ws::ClassOf(CB_Security->currentIndex());
  if (on) {
    // VLAN needs multi-SSID, so multi-SSID is forced on and locked until VLAN is turned off.
    IfEnabMuSSID->setChecked(true);
    IfEnabMuSSID->setEnabled(false);
    RadioGroup1->SetItemIndex(0);
    CB_DyVlan->setEnabled(bound == ws::AuthClass::Enterprise || bound == ws::AuthClass::Dot1x);
    if (PrioritySupported) {
      CB_DyVlanChange();
      CheckBox_EthernetTag->setEnabled(true);
    } else {
      GroupIDEdit->setEnabled(true);
    }
  } else {
    CB_DyVlan->setEnabled(false);
    IfEnabMuSSID->setEnabled(true);
    if (PrioritySupported) CheckBox_EthernetTag->setEnabled(false);
    GroupIDEdit->setEnabled(false);
  }
  // Last, so that the SSID list and the enabled controls follow the forced multi-SSID state.
  IfEnabMuSSIDClick();
}

// A dynamic VLAN takes no group ID.
void TFM_MultiForm::CB_DyVlanChange() { GroupIDEdit->setEnabled(CB_DyVlan->currentText() != QLatin1String("Dynamic")); }

void TFM_MultiForm::CB_EnablePriorityClick() { PriorityClick(1); }
void TFM_MultiForm::CB_EnablePriority_gClick() { PriorityClick(2); }

void TFM_MultiForm::PriorityClick(int radio) {
  if (!PrioritySupported) return;
  // Radio 1 uses the 802.11a controls and radio 2 the 802.11g ones. The choice is stored as index
  // 1 (on) or 0 (off) in that band's hidden priority combo.
  const bool on = (radio == 1 ? CB_EnablePriority : CB_EnablePriority_g)->isChecked();
  (radio == 1 ? BandProirity11aCoBox : BandProirity11gCoBox)->setCurrentIndex(on ? 1 : 0);
  if (SecondarySelected()) {
    // On a secondary SSID, priority forces WMM to index 1 and locks it there.
    if (on) CB_WMM->setCurrentIndex(1);
    CB_WMM->setEnabled(!on);
    Cb_Priority->setEnabled(on);
    return;
  }
  // The primary SSID's WMM is not written here: it stays as the device holds it, out of reach.
  Cb_Priority->setEnabled(on);
  if (radio == 1) CB_WMM->setEnabled(false);
}

void TFM_MultiForm::TypeComboChange() {
  // The old key does not fit the new format, so it is cleared before the new length limit is set.
  KeyValEdit->clear();
  if (TypeCombo->currentIndex() < 0) {
    VxMessageBox::Show(this, QStringLiteral("Key type is NULL!"), kModelName, QMessageBox::NoIcon, QMessageBox::Ok);
    return;
  }
  if (SizeCombo->currentIndex() < 0) {
    VxMessageBox::Show(this, QStringLiteral("Please select key size!"), kModelName, QMessageBox::NoIcon,
                       QMessageBox::Ok);
    return;
  }
  SetTypingLimit(KeyValEdit, ws::RequiredKeyLength(TypeCombo->currentIndex(), SizeCombo->currentIndex()));
}
