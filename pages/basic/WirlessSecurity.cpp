// The wireless page's security half: the primary SSID's authentication, WEP keys, pass-phrase,
// RADIUS and accounting servers of each radio; the visible mirrors of bound controls; the checks
// before an apply and the choice of what it writes; the secondary SSIDs that share the key slots.
// The radio-independent rules are in shared/WirelessSecurity.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "Wirless.h"
#include "VxAddressText.h"
#include "VxMessageBox.h"
#include "VxSNMPRequest2Edits.h"
#include "shared/MainFormServices.h"
#include "shared/PageLayout.h"
#include "shared/PageTexts.h"
#include "shared/ProductNames.h"
#include "shared/WirelessSecurity.h"

using namespace WirelessSecurity;

namespace {

const QString kAcountingIllegal = QStringLiteral("The acounting server's IP is illegal.");

bool shows(const QComboBox *box, const QString &text) { return box->currentIndex() >= 0 && box->currentText() == text; }

void selectText(QComboBox *box, const QString &text, bool fallBackToFirst = false) {
  int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (i < 0 && fallBackToFirst && box->count() > 0) i = 0;
  if (i >= 0) box->setCurrentIndex(i);
}

void setAccess(VxSNMPRequest2Edits *request, int32_t access) {
  if (!request) return;
  VxSNMPVarList &vars = request->Request->Variables;
  for (int i = 0; i < vars.Count(); ++i) vars.Item(i).Access = access;
}

bool validAddress(const QLineEdit *edit) { return MainForm && MainForm->IsValidIPAddress(edit->text()); }

// A RADIUS server's address, port and secret as one of the page's copies shows them.
struct ServerEdits {
  QLineEdit *Server, *Port, *Secret;
};
ServerEdits primary(const TWirlessRadio &r) { return {r.RadiusServer, r.RadiusPort, r.RadiusSecret}; }
ServerEdits dot1x(const TWirlessRadio &r) { return {r.Dot1xRadiusServer, r.Dot1xRadiusPort, r.Dot1xRadiusSecret}; }
ServerEdits secondary(const TWirlessRadio &r) { return {r.SecRadiusServer, r.SecRadiusPort, r.SecRadiusSecret}; }
void copyServer(const ServerEdits &from, const ServerEdits &to) {
  to.Server->setText(from.Server->text());
  to.Port->setText(from.Port->text());
  to.Secret->setText(from.Secret->text());
}

// Runs a handler when the operator leaves an edit. Installed before the edit constraints, so the
// constraint's own check of the field runs first and may put the last valid text back.
class ExitWatcher : public QObject {
public:
  ExitWatcher(QLineEdit *edit, std::function<void()> handler) : QObject(edit), Handler(std::move(handler)) {
    edit->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Handler();
    }
    return false;
  }
  std::function<void()> Handler;
};

}  // namespace

void TFM_Wirless::OnExit(QLineEdit *edit, std::function<void()> handler) { new ExitWatcher(edit, std::move(handler)); }

void TFM_Wirless::ConnectSecurity(TWirlessRadio &r) {
  auto onChoice = [this](QComboBox *box, std::function<void()> handler) {
    connect(box, &QComboBox::activated, this, [handler] { handler(); });
  };
  onChoice(r.AuthChoice, [this, &r] { AuthChoiceChange(r); });
  onChoice(r.Encryption, [this] { UpdateSecurityGroups(); });
  onChoice(r.KeyType, [this, &r] { KeyTypeChange(r); });
  onChoice(r.KeySize, [this, &r] { KeySizeChange(r); });
  onChoice(r.ValidKey, [this, &r] { ValidKeyChange(r); });
  onChoice(r.Dot1xKeyType, [this, &r] { Dot1xKeyTypeChange(r); });
  onChoice(r.Dot1xKeySize, [this, &r] { Dot1xKeySizeChange(r); });
  onChoice(r.Dot1xValidKey, [this, &r] { Dot1xValidKeyChange(r); });
  onChoice(r.Dot1xEncryption, [this, &r] { Dot1xEncryptionChange(r); });
  onChoice(r.WepKeyType, [this] { UpdateSecurityGroups(); });
  onChoice(r.AccountMode, [this, &r] { AccountModeChange(r.AccountMode); });
  onChoice(r.Dot1xAccountMode, [this, &r] { AccountModeChange(r.Dot1xAccountMode); });
  onChoice(r.SecAccountMode, [this, &r] { SecAccountingModeChange(r); });
  onChoice(r.RadiusMode, [this, &r] { RadiusModeChange(r); });
  for (int k = 0; k < 4; ++k) {
    OnExit(r.Key[k], [this, &r] { KeysToDot1xMirrors(r); });
    OnExit(r.Dot1xKey[k], [this, &r] { Dot1xMirrorsToKeys(r); });
  }

  if (r.Number == 1) {
    // Radio 1's secondary accounting server and port show on radio 2 as typed.
    connect(r.SecAccountServer, &QLineEdit::textChanged, this,
            [this](const QString &t) { G.SecAccountServer->setText(t); });
    connect(r.SecAccountPort, &QLineEdit::textChanged, this,
            [this](const QString &t) { G.SecAccountPort->setText(t); });
    return;
  }
  // Once both radios exist: the RADIUS servers, primary and secondary, and the accounting server are
  // one set of values for the whole device. Radio 1's copies are bound; every copy on both tabs
  // follows each keystroke in any other, so that whichever tab is shown, what Apply writes is what
  // every copy shows.
  auto mirrorText = [this](std::initializer_list<QLineEdit * TWirlessRadio::*> members) {
    std::vector<QLineEdit *> copies;
    for (TWirlessRadio *radio : {&A, &G})
      for (QLineEdit *TWirlessRadio::*m : members) copies.push_back(radio->*m);
    for (QLineEdit *source : copies)
      connect(source, &QLineEdit::textChanged, this, [source, copies](const QString &t) {
        for (QLineEdit *target : copies)
          if (target != source) target->setText(t);
      });
  };
  mirrorText({&TWirlessRadio::RadiusServer, &TWirlessRadio::Dot1xRadiusServer});
  mirrorText({&TWirlessRadio::RadiusPort, &TWirlessRadio::Dot1xRadiusPort});
  mirrorText({&TWirlessRadio::RadiusSecret, &TWirlessRadio::Dot1xRadiusSecret});
  mirrorText({&TWirlessRadio::SecRadiusServer});
  mirrorText({&TWirlessRadio::SecRadiusPort});
  mirrorText({&TWirlessRadio::SecRadiusSecret});
  mirrorText({&TWirlessRadio::AccountServer, &TWirlessRadio::Dot1xAccountServer});
  mirrorText({&TWirlessRadio::AccountPort, &TWirlessRadio::Dot1xAccountPort});
}

// ---- mirrors -----------------------------------------------------------------------------------

void TFM_Wirless::CopyBoundToMirrors() {
  for (TWirlessRadio *r : {&A, &G}) {
    r->Dot1xEncryption->setCurrentIndex(r->Encryption->currentIndex());
    r->Dot1xKeyType->setCurrentIndex(r->KeyType->currentIndex());
    r->Dot1xKeySize->setCurrentIndex(r->KeySize->currentIndex());
    r->Dot1xValidKey->setCurrentIndex(r->ValidKey->currentIndex());
    KeysToDot1xMirrors(*r);
    selectText(r->Dot1xCipher, QStringLiteral("WEP"));

    copyServer(primary(A), dot1x(*r));
    if (r->Number == 2) copyServer(primary(A), primary(G));

    selectText(r->PskCipher, r->Cipher->currentText(), true);
    selectText(r->EapCipher, r->Cipher->currentText(), true);
    r->EapGroupKey->setText(r->PskGroupKey->text());

    if (r->Number == 2) {
      copyServer(secondary(A), secondary(G));
      selectText(G.RadiusMode, A.RadiusMode->currentText());
    }
    r->RecordAutoScan->setChecked(r->AutoScan->isChecked());
  }
}

void TFM_Wirless::CopyMirrorsToBound() {
  for (TWirlessRadio *r : {&A, &G}) {
    if (!r->Dot1xGroup->isHidden()) selectText(r->Cipher, r->Dot1xCipher->currentText());
    if (!r->RadiusGroup->isHidden()) {
      selectText(r->Cipher, r->EapCipher->currentText());
      r->PskGroupKey->setText(r->EapGroupKey->text());
    }
    if (!r->PskGroup->isHidden()) selectText(r->Cipher, r->PskCipher->currentText());
  }
  // The 802.1x key copies the operator was typing into on the shown tab go to the bound edits, also
  // when leaving the field did not carry them there yet. (The RADIUS copies follow every keystroke.)
  TWirlessRadio &r = ActiveRadio();
  if (!r.Dot1xGroup->isHidden()) Dot1xMirrorsToKeys(r);
}

void TFM_Wirless::KeysToDot1xMirrors(TWirlessRadio &r) {
  for (int k = 0; k < 4; ++k) r.Dot1xKey[k]->setText(r.Key[k]->text());
}

void TFM_Wirless::Dot1xMirrorsToKeys(TWirlessRadio &r) {
  for (int k = 0; k < 4; ++k) r.Key[k]->setText(r.Dot1xKey[k]->text());
}

// ---- accounting and secondary servers ----------------------------------------------------------

// The four accounting mode combos show one choice; each radio's server and port edits and its
// secondary accounting follow it. A radio without accounting objects takes no part.
void TFM_Wirless::AccountModeChange(QComboBox *changed) {
  TWirlessRadio &owner = changed == A.AccountMode || changed == A.Dot1xAccountMode ? A : G;
  if (!owner.AccountingSupported || changed->currentIndex() < 0) return;
  const QString text = changed->currentText();
  const bool on = text == kEnable;
  for (TWirlessRadio *r : {&A, &G}) {
    if (!r->AccountingSupported) continue;
    for (QComboBox *box : {r->AccountMode, r->Dot1xAccountMode})
      if (box != changed) selectText(box, text);
    for (QLineEdit *e : {r->AccountServer, r->AccountPort, r->Dot1xAccountServer, r->Dot1xAccountPort})
      e->setEnabled(on);
    r->SecAccountMode->setEnabled(on);
    if (on) {
      SecAccountingModeChange(*r);
    } else {
      r->SecAccountServer->setEnabled(false);
      r->SecAccountPort->setEnabled(false);
    }
  }
}

void TFM_Wirless::SecAccountingModeChange(TWirlessRadio &r) {
  const bool on = shows(r.SecAccountMode, kEnable);
  r.SecAccountServer->setEnabled(on);
  r.SecAccountPort->setEnabled(on);
  if (r.SecAccountMode->currentIndex() >= 0) selectText(Other(r).SecAccountMode, r.SecAccountMode->currentText());
}

void TFM_Wirless::RadiusModeChange(TWirlessRadio &r) {
  const bool on = shows(r.RadiusMode, kEnable);
  for (QLineEdit *e : {r.SecRadiusServer, r.SecRadiusPort, r.SecRadiusSecret}) e->setEnabled(on);
  if (r.RadiusMode->currentIndex() >= 0) selectText(Other(r).RadiusMode, r.RadiusMode->currentText());
}

// ---- authentication and keys -------------------------------------------------------------------

void TFM_Wirless::AuthChoiceChange(TWirlessRadio &r) {
  selectText(r.Auth, r.AuthChoice->currentText());
  UpdateSecurityGroups();
}

void TFM_Wirless::KeyTypeChange(TWirlessRadio &r) {
  // Radio 2's keys are typed again when they change to ASCII.
  if (r.Number == 2 && r.KeyType->currentIndex() == Ascii)
    for (QLineEdit *key : r.Key) key->clear();
  SetKeyMaxLength();
  r.Dot1xKeyType->setCurrentIndex(r.KeyType->currentIndex());
  KeysToDot1xMirrors(r);
}

void TFM_Wirless::KeySizeChange(TWirlessRadio &r) {
  SetKeyMaxLength();
  r.Dot1xKeySize->setCurrentIndex(r.KeySize->currentIndex());
}

void TFM_Wirless::ValidKeyChange(TWirlessRadio &r) {
  UpdateKeyEdits(r);
  r.Dot1xValidKey->setCurrentIndex(r.ValidKey->currentIndex());
  SetKeyMaxLength();
}

void TFM_Wirless::Dot1xKeyTypeChange(TWirlessRadio &r) {
  r.KeyType->setCurrentIndex(r.Dot1xKeyType->currentIndex());
  KeyTypeChange(r);
}

void TFM_Wirless::Dot1xKeySizeChange(TWirlessRadio &r) {
  r.KeySize->setCurrentIndex(r.Dot1xKeySize->currentIndex());
  SetKeyMaxLength();
}

void TFM_Wirless::Dot1xValidKeyChange(TWirlessRadio &r) {
  r.ValidKey->setCurrentIndex(r.Dot1xValidKey->currentIndex());
  UpdateKeyEdits(r);
  SetKeyMaxLength();
}

void TFM_Wirless::Dot1xEncryptionChange(TWirlessRadio &r) {
  r.Encryption->setCurrentIndex(r.Dot1xEncryption->currentIndex());
  UpdateSecurityGroups();
}

// The group the chosen authentication needs, for each radio.
void TFM_Wirless::UpdateSecurityGroups() {
  for (TWirlessRadio *r : {&A, &G}) {
    const int i = r->AuthChoice->currentIndex() < 0 ? -1 : r->Auth->findText(r->AuthChoice->currentText());
    const AuthClass c = ClassOf(i);
    if (c != AuthClass::None) {
      // Secondary servers only where the device has them.
      const bool secondary = (A.BackupSupported && G.BackupSupported) || r->BackupSupported;
      r->KeyGroup->setVisible(c == AuthClass::Wep);
      r->RadiusGroup->setVisible(c == AuthClass::Enterprise);
      r->SecondaryGroup->setVisible(secondary && (c == AuthClass::Enterprise || c == AuthClass::Dot1x));
      r->PskGroup->setVisible(c == AuthClass::Personal);
      r->Dot1xGroup->setVisible(c == AuthClass::Dot1x);
      // Shared-key authentication is encrypted by its nature.
      if (i == SharedKey || i == OpenShared) {
        selectText(r->Encryption, kEnable);
        r->Encryption->setEnabled(false);
      } else {
        r->Encryption->setEnabled(true);
      }
    }
    // The 802.1x group shows the encryption the apply writes, also after a choice that forced it on.
    r->Dot1xEncryption->setCurrentIndex(r->Encryption->currentIndex());
    ApplyEncryptionState(*r);
  }
}

void TFM_Wirless::ApplyEncryptionState(TWirlessRadio &r) {
  QComboBox *const mirrors[] = {r.Dot1xKeyType, r.Dot1xKeySize, r.Dot1xValidKey};
  if (r.EncryptionOn()) {
    UpdateKeyEdits(r);
    for (QComboBox *box : {r.WepKeyType, r.KeyType, r.KeySize, r.ValidKey}) box->setEnabled(true);
    for (QComboBox *box : mirrors) box->setEnabled(!r.DynamicKeys());
    if (r.DynamicKeys())
      for (QLineEdit *key : r.Dot1xKey) SetReadOnlyLook(key, true);
  } else {
    for (QComboBox *box : {r.KeyType, r.KeySize, r.ValidKey, r.WepKeyType}) box->setEnabled(false);
    for (QComboBox *box : mirrors) box->setEnabled(false);
    for (int k = 0; k < 4; ++k) {
      SetReadOnlyLook(r.Key[k], true);
      SetReadOnlyLook(r.Dot1xKey[k], true);
    }
  }
}

// Only the valid key can be typed into; the key size follows its length.
void TFM_Wirless::UpdateKeyEdits(TWirlessRadio &r) {
  const int k = ValidKeyNumber(r.ValidKey);
  if (k > 0) {
    const int size = KeySizeForLength(int(r.Key[k - 1]->text().size()), r.KeysInHex);
    if (size >= 0) r.KeySize->setCurrentIndex(size);
  }
  if (r.KeySize->currentIndex() < 0) r.KeySize->setCurrentIndex(Bits64);
  r.Dot1xKeySize->setCurrentIndex(r.KeySize->currentIndex());
  for (int j = 0; j < 4; ++j) {
    SetReadOnlyLook(r.Key[j], j != k - 1);
    if (r.WepKeyType->currentIndex() == 0) SetReadOnlyLook(r.Dot1xKey[j], j != k - 1);
  }
}

void TFM_Wirless::SetKeyMaxLength() {
  for (TWirlessRadio *r : {&A, &G}) {
    const int length = RequiredKeyLength(r->KeyType->currentIndex(), r->KeySize->currentIndex());
    if (length < 0) continue;
    for (int k = 0; k < 4; ++k) {
      SetTypingLimit(r->Key[k], length);
      SetTypingLimit(r->Dot1xKey[k], length);
    }
  }
}

void TFM_Wirless::SetEditLimits() {
  for (TWirlessRadio *r : {&A, &G}) {
    SetTypingLimit(r->SSID, 32);
    for (QLineEdit *mac : r->RemoteMac) SetTypingLimit(mac, 12);
    SetTypingLimit(r->RootMac, 12);
    SetTypingLimit(r->RepeaterSSID, 32);
    SetTypingLimit(r->EapGroupKey, 7);
    SetTypingLimit(r->PskGroupKey, 7);
    SetTypingLimit(r->PassPhrase, 63);
    for (QLineEdit *server : {r->RadiusServer, r->Dot1xRadiusServer, r->SecRadiusServer, r->SecAccountServer})
      SetTypingLimit(server, 15);
    for (QLineEdit *port : {r->RadiusPort, r->Dot1xRadiusPort, r->SecRadiusPort, r->SecAccountPort})
      SetTypingLimit(port, 5);
    for (QLineEdit *secret : {r->RadiusSecret, r->Dot1xRadiusSecret, r->SecRadiusSecret}) SetTypingLimit(secret, 64);
  }
}

// ASCII keys are shown as their characters; the device holds their hexadecimal codes.
void TFM_Wirless::KeysToText() {
  for (TWirlessRadio *r : {&A, &G}) {
    if (r->KeyType->currentIndex() == Ascii && r->KeysInHex) {
      for (QLineEdit *key : r->Key) key->setText(HexToAscii(key->text()));
      r->KeysInHex = false;
    }
    KeysToDot1xMirrors(*r);
  }
}

// ---- valid-key lists and the slots secondary SSIDs hold ----------------------------------------

bool TFM_Wirless::ValidKeysRestricted(TWirlessRadio &r) const {
  if (!shows(r.MssidState, kEnable)) return false;
  for (int n = 2; n <= 8; ++n) {
    const std::optional<MssidEntry> e = FindMssidEntry(MultiListView, r.Number, n);
    if (e && HoldsWpaSlots(*e)) return true;
  }
  return false;
}

void TFM_Wirless::ResetValidKeyList(TWirlessRadio &r) {
  FillValidKeyList(r.ValidKey, false, r.SavedValidKey);
  FillValidKeyList(r.Dot1xValidKey, false, r.SavedValidKey);
}

void TFM_Wirless::RestrictValidKeyList(TWirlessRadio &r) {
  const bool restricted = ValidKeysRestricted(r);
  FillValidKeyList(r.ValidKey, restricted, r.SavedValidKey);
  FillValidKeyList(r.Dot1xValidKey, restricted, r.SavedValidKey);
}

// ---- checks before an apply --------------------------------------------------------------------

bool TFM_Wirless::Refuse(const QString &text, QWidget *focus, TWirlessRadio *tab, const QString &title) {
  if (tab) ActivateTab(*tab);
  VxMessageBox::Show(this, text, title,
                     title == QLatin1String("Warning") ? QMessageBox::Warning : QMessageBox::Critical, QMessageBox::Ok);
  if (focus) focus->setFocus();
  return false;
}

// Every check of both radios runs before anything changes: converted keys reach their edits, and
// a dynamic 802.1x radio its first key, only once all passed.
bool TFM_Wirless::CheckSecurity() {
  setAccess(ReqBand.get(), invalid);
  setAccess(ReqRadius.get(), invalid);
  setAccess(ReqWepKeys.get(), invalid);
  if (A.AccountingSupported && G.AccountingSupported) {
    setAccess(A.ReqAccount.get(), invalid);
    setAccess(G.ReqAccount.get(), invalid);
  }
  for (TWirlessRadio *r : {&A, &G}) {
    const AuthClass c = ClassOf(r->AuthIndex());
    const bool staticWep = c == AuthClass::Wep || (c == AuthClass::Dot1x && !r->DynamicKeys());
    if (r->EncryptionOn() && staticWep && !KeyLengthCheck(*r)) return false;
  }
  std::vector<std::function<void()>> commit;
  if (!CheckRadioSecurity(A, commit) || !CheckRadioSecurity(G, commit)) return false;
  for (const auto &change : commit) change();
  WriteAccountingOfBothRadios();
  // The device takes server addresses as text: it gets the address the check read, in plain decimal.
  for (TWirlessRadio *r : {&A, &G})
    for (QLineEdit *server : {r->RadiusServer, r->Dot1xRadiusServer, r->SecRadiusServer, r->AccountServer,
                              r->Dot1xAccountServer, r->SecAccountServer})
      server->setText(CanonicalAddressText(server->text()));
  return true;
}

// The accounting settings are one set for the device: every copy on both tabs shows the same
// values. When one radio writes them, the other radio's objects are written with the same values,
// so that what the page shows after its next read is what each radio holds.
void TFM_Wirless::WriteAccountingOfBothRadios() {
  if (!A.AccountingSupported || !G.AccountingSupported) return;
  auto byBand = [this](const TWirlessRadio &r) { return ReqBand->Request->Variables.IsWritten(r.Base + 16); };
  auto byRequest = [](const TWirlessRadio &r) { return r.ReqAccount->Request->Variables.IsWritten(0); };
  if (!byBand(A) && !byBand(G) && !byRequest(A) && !byRequest(G)) return;
  for (TWirlessRadio *r : {&A, &G})
    if (!byBand(*r)) setAccess(r->ReqAccount.get(), readwrite);
}

bool TFM_Wirless::KeyLengthCheck(TWirlessRadio &r) {
  const int k = ValidKeyNumber(r.ValidKey);
  const int length = RequiredKeyLength(r.KeyType->currentIndex(), r.KeySize->currentIndex());
  if (k == 0 || length < 0 || r.Key[k - 1]->text().size() == length) return true;
  VxMessageBox::Show(this, KeyLengthMessage(k, r.Band, length), QStringLiteral("Warning"), QMessageBox::Warning,
                     QMessageBox::Ok);
  return false;
}

bool TFM_Wirless::CheckRadioSecurity(TWirlessRadio &r, std::vector<std::function<void()>> &commit) {
  VxSNMPVarList &band = ReqBand->Request->Variables;
  auto write = [&](std::initializer_list<int> positions) {
    for (int p : positions) band.Item(r.Base + p).Access = readwrite;
  };
  write({0, 1, 2, 6, 7, 8, 15});
  for (int p : {3, 4, 5}) band.Item(r.Base + p).Access = readonly;

  switch (ClassOf(r.AuthIndex())) {
    case AuthClass::Enterprise:
      selectText(r.Encryption, kEnable);
      if (!CheckEnterprise(r)) return false;
      setAccess(ReqRadius.get(), readwrite);
      write({12, 13});
      if (r.AccountingSupported) write({16, 17, 18});
      break;
    case AuthClass::Personal:
      selectText(r.Encryption, kEnable);
      if (!CheckPersonal(r)) return false;
      write({11, 12, 13});
      break;
    case AuthClass::Dot1x:
      if (!CheckDot1x(r)) return false;
      setAccess(ReqRadius.get(), readwrite);
      write({12, 14});
      if (r.AccountingSupported) setAccess(r.ReqAccount.get(), readwrite);
      if (r.EncryptionOn()) {
        if (r.DynamicKeys()) {
          commit.push_back([&r] { r.ValidKey->setCurrentIndex(0); });  // dynamic keys take slot 1
        } else {
          if (!PrepareKey(r, commit)) return false;
          write({10});
        }
        write({9});
      }
      break;
    case AuthClass::Wep:
      if (r.EncryptionOn() && !PrepareKey(r, commit)) return false;
      write({9, 10});
      break;
    case AuthClass::None:
      break;
  }
  return true;
}

// Only the valid key is written, in the device's hexadecimal form.
bool TFM_Wirless::PrepareKey(TWirlessRadio &r, std::vector<std::function<void()>> &commit) {
  const int k = ValidKeyNumber(r.ValidKey);
  if (k == 0) return true;
  QLineEdit *edit = r.Key[k - 1];
  QString text = edit->text();
  switch (WirelessSecurity::PrepareKey(text, r.KeyType->currentIndex())) {
    case KeyPreparation::NotHex:
      VxMessageBox::Show(this, kHexDigitsMessage, kModelName, QMessageBox::NoIcon, QMessageBox::Ok);
      edit->clear();
      return false;
    case KeyPreparation::Ready:
      commit.push_back([edit, text] { edit->setText(text); });
      break;
    case KeyPreparation::Unchanged:
      break;
  }
  ReqWepKeys->Request->Variables.Item((r.Number - 1) * 4 + k - 1).Access = readwrite;
  return true;
}

bool TFM_Wirless::CheckEnterprise(TWirlessRadio &r) {
  if (r.PskGroupKey->text().isEmpty()) return Refuse(kGroupKeyMessage, r.EapGroupKey, &r);
  if (!NumberInRange(r.EapGroupKey->text(), kGroupKeyMin, kGroupKeyMax)) {
    r.EapGroupKey->clear();
    return Refuse(kGroupKeyMessage, r.EapGroupKey, &r);
  }
  if (!validAddress(r.RadiusServer)) return Refuse(kRadiusServerMessage, r.RadiusServer, &r);
  if (r.RadiusPort->text().isEmpty()) return Refuse(kPortMessage, r.RadiusPort, &r);
  if (r.AccountingSupported && shows(r.AccountMode, kEnable)) {
    if (!validAddress(r.AccountServer))
      return Refuse(r.Number == 1 ? QStringLiteral("The accounting server's IP is illegal.") : kAcountingIllegal,
                    r.AccountServer, &r);
    if (r.AccountPort->text().isEmpty()) return Refuse(kPortMessage, r.AccountPort, &r);
  }
  return CheckSecondary(
      r, r.Number == 1 ? QStringLiteral("The Secondary Account server's IP is illegal.") : kAcountingIllegal);
}

bool TFM_Wirless::CheckPersonal(TWirlessRadio &r) {
  if (!NumberInRange(r.PskGroupKey->text(), kGroupKeyMin, kGroupKeyMax)) {
    r.PskGroupKey->clear();
    return Refuse(kGroupKeyMessage, r.PskGroupKey, &r);
  }
  if (!PassPhraseLengthOk(r.PassPhrase->text()))
    return Refuse(QStringLiteral("The length of 802.11%1 PassPhrase is between 8 and 63.").arg(r.Band), r.PassPhrase,
                  &r);
  return true;
}

bool TFM_Wirless::CheckDot1x(TWirlessRadio &r) {
  if (!validAddress(r.Dot1xRadiusServer)) return Refuse(kRadiusServerMessage, r.Dot1xRadiusServer, &r);
  if (r.Dot1xRadiusPort->text().isEmpty()) return Refuse(kPortMessage, r.Dot1xRadiusPort, &r);
  if (r.AccountingSupported && shows(r.Dot1xAccountMode, kEnable)) {
    if (!validAddress(r.Dot1xAccountServer)) return Refuse(kAcountingIllegal, r.Dot1xAccountServer, &r);
    if (r.Dot1xAccountPort->text().isEmpty()) return Refuse(kPortMessage, r.Dot1xAccountPort, &r);
  }
  return CheckSecondary(r, kAcountingIllegal);
}

// The secondary servers' checks leave the tab as it is.
bool TFM_Wirless::CheckSecondary(TWirlessRadio &r, const QString &accountMessage) {
  if (!r.BackupSupported) return true;
  if (shows(r.RadiusMode, kEnable)) {
    if (!validAddress(r.SecRadiusServer))
      return Refuse(QStringLiteral("The Secondary Radius server's IP is illegal."), r.SecRadiusServer, nullptr);
    if (r.SecRadiusPort->text().isEmpty()) return Refuse(kPortMessage, r.SecRadiusPort, nullptr);
  }
  if (shows(r.SecAccountMode, kEnable)) {
    if (!validAddress(r.SecAccountServer)) return Refuse(accountMessage, r.SecAccountServer, nullptr);
    if (r.SecAccountPort->text().isEmpty()) return Refuse(kPortMessage, r.SecAccountPort, nullptr);
  }
  return true;
}

// ---- the secondary SSIDs that share the primary's key slots ------------------------------------

bool TFM_Wirless::ReconcileMultiSsid() {
  bool enterpriseReset = false, dynamicReset = false, keyValue = false, groupKey = false, keySlot = false;
  std::vector<std::pair<TWirlessRadio *, std::vector<int>>> resets;
  std::vector<std::pair<TWirlessRadio *, QString>> newGroupKeys;
  for (TWirlessRadio *r : {&A, &G}) {
    if (!r->MssidEnabled) continue;
    const AuthClass c = ClassOf(r->AuthIndex());
    const bool dynamic = c == AuthClass::Dot1x && r->DynamicKeys();
    std::vector<int> reset;
    for (int n = 2; n <= 8; ++n) {
      const std::optional<MssidEntry> e = FindMssidEntry(MultiListView, r->Number, n);
      if (!e || !e->State.contains(kEnable) || !e->Encryption.contains(kEnable)) continue;
      if (c != AuthClass::Enterprise && c != AuthClass::Dot1x &&
          (e->Auth.contains(QLatin1String("EAP")) || e->Auth.contains(QLatin1String("Enterprise")))) {
        reset.push_back(n);
        enterpriseReset = true;
      } else if (dynamic && (e->Auth.contains(QLatin1String("Open")) || e->Auth.contains(QLatin1String("Shared"))) &&
                 e->KeyIndex.contains(QLatin1String("First"))) {
        reset.push_back(n);
        dynamicReset = true;
      }
    }
    if (!reset.empty()) resets.emplace_back(r, reset);

    // Warnings only: what the change means for the other SSIDs of the radio.
    for (int n = 2; n <= 8; ++n) {
      const std::optional<MssidEntry> e = FindMssidEntry(MultiListView, r->Number, n);
      if (!e || e->State != kEnable || e->Encryption != kEnable) continue;
      const bool wep = e->Auth.contains(QLatin1String("Open")) || e->Auth.contains(QLatin1String("Shared"));
      if ((c == AuthClass::Wep || (c == AuthClass::Dot1x && !dynamic)) && r->EncryptionOn()) {
        if (wep && e->KeyIndex == r->ValidKey->currentText()) keyValue = true;
      } else if (c == AuthClass::Enterprise || c == AuthClass::Personal) {
        if (IsWepAuthText(e->Auth)) {
          if (e->KeyIndex == QLatin1String("First") || e->KeyIndex == QLatin1String("Fourth")) continue;
          keySlot = true;
        } else {
          const QString interval = (c == AuthClass::Enterprise ? r->EapGroupKey : r->PskGroupKey)->text();
          if (interval != r->SavedGroupKey && !r->SavedGroupKey.isEmpty()) {
            groupKey = true;
            newGroupKeys.emplace_back(r, interval);
          }
        }
        break;  // the first SSID that takes part decides
      }
    }
  }

  // Those secondary SSIDs lose their security before the primary takes their slots. When one of
  // these writes fails, nothing further goes out and the warnings stay unshown, so the interval
  // they would have announced is not taken as known either.
  for (size_t i = 0; i < resets.size(); ++i)
    if (!ResetSecondarySsids(*resets[i].first, resets[i].second)) {
      for (size_t j = i + 1; j < resets.size(); ++j) ApplyFailures << resets[j].first->Part("secondary SSID security");
      return false;
    }
  for (const auto &[r, interval] : newGroupKeys) r->SavedGroupKey = interval;

  const std::pair<bool, QString> warnings[] = {
      {enterpriseReset, QStringLiteral("To change authentication type of Primary SSID will change WPA-Enterprise of "
                                       "Secondary SSID to non security.")},
      {dynamicReset,
       QStringLiteral("Setting 802.1x Dynamic will use key slot 1.\nOther Multiple SSID which uses WEP Key "
                      "1 will be set to no security.")},
      {keyValue, kKeyValueWarning},
      {groupKey, kGroupKeyWarning},
      {keySlot, kKeySlotWarning},
  };
  for (const auto &[shown, text] : warnings)
    if (shown) VxMessageBox::Show(this, text, QStringLiteral("Warning"), QMessageBox::Warning, QMessageBox::Ok);
  return true;
}

// Takes the security of these secondary SSIDs (2-8) of the radio away: encryption, then
// authentication. A failure is remembered by what stayed unwritten.
bool TFM_Wirless::ResetSecondarySsids(TWirlessRadio &r, const std::vector<int> &ssids) {
  setAccess(ReqMssidEncryption.get(), invalid);
  setAccess(ReqMssidAuth.get(), invalid);
  for (int n : ssids) {
    const int i = (r.Number - 1) * 7 + n - 2;
    selectText(r.MultEncyt[n - 2], QStringLiteral("Disable"));
    selectText(r.MultiAuth[n - 2], AuthText(OpenSystem));
    ReqMssidEncryption->Request->Variables.Item(i).Access = readwrite;
    ReqMssidAuth->Request->Variables.Item(i).Access = readwrite;
  }
  if (!Write(ReqMssidEncryption.get(), r.Part("secondary SSID encryption"))) {
    ApplyFailures << r.Part("secondary SSID authentication");
    return false;
  }
  return Write(ReqMssidAuth.get(), r.Part("secondary SSID authentication"));
}
