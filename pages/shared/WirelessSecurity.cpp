#include "WirelessSecurity.h"

#include <QComboBox>
#include <QTreeWidget>

namespace WirelessSecurity {

namespace {

// The order must match the Auth enum, because AuthText uses the enum value as the index.
const char *const kAuthTexts[AuthCount] = {
    "Open System",     "Shared Key",    "Open System / Shared Key", "WPA-Enterprise",    "WPA-Personal",
    "WPA2-Enterprise", "WPA2-Personal", "WPA-Auto-Enterprise",      "WPA-Auto-Personal", "802.1x"};

// If the text is not found, the first item is selected, or none (-1) when the box is empty.
void selectText(QComboBox *box, const QString &text) {
  const int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

// Returns the value 0-15, or -1 for anything that is not an ASCII hexadecimal digit.
int hexDigit(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

}  // namespace

const QStringList kKeySizeTexts = {QStringLiteral("64 Bits"), QStringLiteral("128 Bits"), QStringLiteral("152 Bits")};
const QStringList kValidKeyTexts = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                                    QStringLiteral("Fourth")};

const QString kGroupKeyMessage = QStringLiteral("Please input a number between 300 and 18000.");
const QString kPortMessage = QStringLiteral("Please input a number between 1 and 65535.");
const QString kRadiusServerMessage = QStringLiteral("The Radius server's IP is illegal.");
const QString kHexDigitsMessage = QStringLiteral("Please input  Hexadecimal digits!");
const QString kKeyValueWarning =
    QStringLiteral("Key value is used by SSID! \nTo change Key value affects other SSID settings.");
const QString kGroupKeyWarning = QStringLiteral(
    "Group Key Update Interval is used by SSID!\nTo change Group Key Update Interval affects other SSID settings.");
const QString kKeySlotWarning = QStringLiteral(
    "WPA or PSK will use key slot 2 and 3.\nOther Multiple SSID which uses WEP key 2 and 3 will be set to no "
    "security.");

// ---- authentication choices ------------------------------------------------------------------

AuthClass ClassOf(int authIndex) {
  // Any value outside the enum, including -1 from a combo box with no selection, falls to None.
  switch (authIndex) {
    case OpenSystem:
    case SharedKey:
    case OpenShared:
      return AuthClass::Wep;
    case WpaEnterprise:
    case Wpa2Enterprise:
    case WpaAutoEnterprise:
      return AuthClass::Enterprise;
    case WpaPersonal:
    case Wpa2Personal:
    case WpaAutoPersonal:
      return AuthClass::Personal;
    case Dot1x:
      return AuthClass::Dot1x;
    default:
      return AuthClass::None;
  }
}

bool AllowedInWds(int authIndex) {
  const AuthClass c = ClassOf(authIndex);
  return c == AuthClass::Wep || c == AuthClass::Personal;
}

QString AuthText(int authIndex) {
  return authIndex >= 0 && authIndex < AuthCount ? QString::fromLatin1(kAuthTexts[authIndex]) : QString();
}

// Mode 0 offers all ten choices. Any other mode keeps six, the three WEP and the three personal
// ones, in enum order.
QStringList AuthChoices(int opMode) {
  QStringList out;
  for (int i = 0; i < AuthCount; ++i)
    if (opMode == 0 || AllowedInWds(i)) out << AuthText(i);
  return out;
}

void FillAuthList(QComboBox *box, int opMode, const QString &current) {
  box->clear();
  box->addItems(AuthChoices(opMode));
  const int i = box->findText(current, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // If `current` is not offered, the WDS modes select item 0. Mode 0 and any other mode select
  // nothing.
  box->setCurrentIndex(i >= 0 ? i : (opMode == 1 || opMode == 2 ? 0 : -1));
}

void FillPskCipherList(QComboBox *box, int opMode, const QString &saved) {
  box->clear();
  if (opMode == 2)
    box->addItems({QStringLiteral("AES")});
  else if (opMode == 1)
    box->addItems({QStringLiteral("Auto"), QStringLiteral("AES")});
  else
    box->addItems({QStringLiteral("Auto"), QStringLiteral("AES"), QStringLiteral("TKIP")});
  // For example, a saved "TKIP" in mode 1 is not listed, so "Auto" gets selected.
  selectText(box, saved);
}

// ---- WEP keys -------------------------------------------------------------------------------

int RequiredKeyLength(int keyType, int keySize) {
  // The first row is for ASCII and the second for hex; a hex key needs two digits per ASCII
  // character.
  static const int lengths[2][3] = {{5, 13, 16}, {10, 26, 32}};
  if (keyType < 0 || keyType > 1 || keySize < 0 || keySize > 2) return -1;
  return lengths[keyType][keySize];
}

// For example, KeySizeForLength(26, true) gives 1 (128 Bits), and a length of 20 matches no size
// and gives -1.
int KeySizeForLength(int length, bool hex) {
  for (int size = 0; size < 3; ++size)
    if (RequiredKeyLength(hex ? Hex : Ascii, size) == length) return size;
  return -1;
}

bool IsMasked(const QString &key) {
  // An empty key is not the masked form, so PrepareKey turns it into empty hex text and reports
  // Ready, because IsHexText finds no bad character.
  if (key.isEmpty()) return false;
  for (QChar c : key)
    if (c != QLatin1Char('*')) return false;
  return true;
}

bool IsHexText(const QString &text) {
  for (QChar c : text)
    if (hexDigit(c) < 0) return false;
  return true;
}

QString AsciiToHex(const QString &text) {
  QString out;
  for (QChar c : text) {
    // Each character becomes two lower-case hex digits, so "Ak" gives "416b".
    if (c.unicode() > 0xFF)
      out += QStringLiteral("??");
    else
      out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
  }
  return out;
}

QString HexToAscii(const QString &hex) {
  QString out;
  // The loop stops before an unpaired last digit. For example, "4142" gives "AB", and "414" also
  // gives "A".
  for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
    const int high = std::max(hexDigit(hex[i]), 0);
    const int low = std::max(hexDigit(hex[i + 1]), 0);
    out += QChar(char16_t(high * 16 + low));
  }
  return out;
}

KeyPreparation PrepareKey(QString &text, int keyType) {
  // The masked test must come first; otherwise "*****" would be converted to "2a2a2a2a2a" and
  // written as a real key.
  if (IsMasked(text)) return KeyPreparation::Unchanged;
  if (keyType == Ascii) text = AsciiToHex(text);
  return IsHexText(text) ? KeyPreparation::Ready : KeyPreparation::NotHex;
}

QString KeyLengthMessage(int keyNumber, QChar band, int length) {
  static const char *const ordinals[] = {"1st", "2nd", "3rd", "4th"};
  // keyNumber is clamped to 1-4, so KeyLengthMessage(0, 'g', 26) still reads "The Length of the
  // 1st key in IEEE802.11g must be 26!".
  return QStringLiteral("%1 of the %2 key in IEEE802.11%3 must be %4!")
      .arg(length == 16 ? QStringLiteral("The Lengh") : QStringLiteral("The Length"),
           QLatin1String(ordinals[qBound(1, keyNumber, 4) - 1]), QString(band), QString::number(length));
}

// ---- valid key ------------------------------------------------------------------------------

void FillValidKeyList(QComboBox *box, bool restricted, const QString &select) {
  box->clear();
  box->addItems(restricted ? QStringList{kValidKeyTexts[0], kValidKeyTexts[3]} : kValidKeyTexts);
  selectText(box, select);
}

int ValidKeyNumber(const QComboBox *box) {
  const int i = box->currentIndex();
  if (i < 0) return 0;
  // A two-item list is taken to be the restricted "First"/"Fourth" list, so index 1 maps to key 4.
  if (box->count() == 2) return i == 0 ? 1 : 4;
  return i + 1;
}

// ---- input checks ---------------------------------------------------------------------------

bool NumberInRange(const QString &text, int min, int max) {
  bool ok = false;
  // toInt fails on non-numeric or out-of-range text, and ok is then false.
  const int n = text.toInt(&ok);
  return ok && n >= min && n <= max;
}

bool PassPhraseLengthOk(const QString &passPhrase) {
  // The length is counted in UTF-16 code units and must be 8 to 63.
  return passPhrase.size() >= kPassPhraseMin && passPhrase.size() <= kPassPhraseMax;
}

// ---- the multi-SSID table -------------------------------------------------------------------

std::optional<MssidEntry> FindMssidEntry(const QTreeWidget *view, int radio, int index) {
  if (!view) return std::nullopt;
  const QString r = QString::number(radio), n = QString::number(index);
  // Radio and index are compared as decimal text in columns 0 and 1, and the first matching row
  // wins.
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *item = view->topLevelItem(i);
    if (item->text(0) != r || item->text(1) != n) continue;
    MssidEntry e;
    e.Radio = radio;
    e.Index = index;
    e.State = item->text(2);
    e.Ssid = item->text(3);
    e.Auth = item->text(4);
    e.Encryption = item->text(5);
    e.KeyIndex = item->text(6);
    return e;
  }
  return std::nullopt;
}

bool IsWepAuthText(const QString &auth) {
  for (int i : {OpenSystem, SharedKey, OpenShared})
    if (auth == AuthText(i)) return true;
  return false;
}

bool HoldsWpaSlots(const MssidEntry &e) {
  // These are substring tests, so "Enabled" passes the state check. Any authentication text that
  // is not one of the three WEP ones counts as holding slots, including 802.1x and unknown text.
  return e.State.contains(QLatin1String("Enable")) && !e.Encryption.contains(QLatin1String("Disable")) &&
         !IsWepAuthText(e.Auth);
}

QStringList FreeKeyIndexes(const std::vector<MssidEntry> &others, bool dynamicKeys) {
  bool wpa = false, dynamic = false;
  for (const MssidEntry &e : others) {
    if (!HoldsWpaSlots(e)) continue;
    // An 802.1x SSID only marks slot 1, and only when dynamicKeys is set. For example, one enabled
    // WPA2-Personal neighbour leaves "First" and "Fourth", and an added 802.1x neighbour with
    // dynamic keys leaves only "Fourth".
    if (e.Auth == AuthText(Dot1x)) dynamic = dynamic || dynamicKeys;
    else wpa = true;
  }
  QStringList free;
  for (int slot = 1; slot <= 4; ++slot)
    if (!(dynamic && slot == 1) && !(wpa && (slot == 2 || slot == 3))) free << kValidKeyTexts[slot - 1];
  return free;
}

}  // namespace WirelessSecurity
