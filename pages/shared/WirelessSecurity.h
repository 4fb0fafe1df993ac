#pragma once
// The security vocabulary of both wireless pages (Basic \ Wireless and Advanced \ Multi-SSID): one
// implementation of the authentication choices, WEP key texts and their lengths, the key slots that
// a radio's SSIDs share, the input checks and their messages. Radio-independent: callers pass plain
// values or the controls concerned and decide focus, tabs and message boxes themselves.
//
// Key texts. The device holds a WEP key as hexadecimal text, two digits per key byte. An ASCII key
// is shown as characters and written as the hexadecimal codes of its characters (lower case); a key
// made only of '*' is the masked form and means "unchanged": it is neither converted nor tested.
//
//   key size   HEX digits  ASCII characters
//   64 Bits        10            5
//   128 Bits       26           13
//   152 Bits       32           16
//
// Key slots. A radio's four WEP key slots are shared by all its SSIDs: a WEP SSID uses the slot of
// its key index, a WPA SSID (enterprise or personal) holds slots 2 and 3, 802.1x with dynamic keys
// holds slot 1.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace WirelessSecurity {

// ---- authentication choices ------------------------------------------------------------------

// Index of an authentication choice in option order (the option value minus one).
enum Auth {
  OpenSystem,
  SharedKey,
  OpenShared,
  WpaEnterprise,
  WpaPersonal,
  Wpa2Enterprise,
  Wpa2Personal,
  WpaAutoEnterprise,
  WpaAutoPersonal,
  Dot1x,
  AuthCount
};
enum class AuthClass { None, Wep, Enterprise, Personal, Dot1x };

AuthClass ClassOf(int authIndex);  // None for an index out of range (no selection)
// The choices a radio in a WDS mode may keep: the WEP and the personal ones.
bool AllowedInWds(int authIndex);
QString AuthText(int authIndex);
// The choices offered in an operation mode (0 Access Point, 1 WDS with AP, 2 WDS).
QStringList AuthChoices(int opMode);
// Refills `box` with the mode's choices and selects `current`; in the WDS modes item 0 when the
// current choice is not offered.
void FillAuthList(QComboBox *box, int opMode, const QString &current);
// Pass-phrase ciphers by operation mode: "Auto", "AES", "TKIP"; WDS with AP: "Auto", "AES"; WDS: "AES".
// Selects `saved`, else item 0.
void FillPskCipherList(QComboBox *box, int opMode, const QString &saved);

// ---- WEP keys -------------------------------------------------------------------------------

enum KeyType { Ascii = 0, Hex = 1 };
enum KeySize { Bits64 = 0, Bits128 = 1, Bits152 = 2 };
extern const QStringList kKeySizeTexts;   // "64 Bits", "128 Bits", "152 Bits"
extern const QStringList kValidKeyTexts;  // "First" .. "Fourth"

// Required key length for a key type and size index; -1 when either is unselected.
int RequiredKeyLength(int keyType, int keySize);
// The key size index a key text of `length` stands for, or -1.
int KeySizeForLength(int length, bool hex);
// A key made only of '*' characters: the masked form, meaning "leave the key as it is".
bool IsMasked(const QString &key);
bool IsHexText(const QString &text);
// Each character's code as two lower-case hexadecimal digits. A character beyond Latin-1 has no
// single-byte code and becomes "??", which the hexadecimal check then refuses.
QString AsciiToHex(const QString &text);
// Hexadecimal text back to characters, a pair of digits per character; a character that is no
// hexadecimal digit counts as 0 and a last unpaired digit is dropped.
QString HexToAscii(const QString &hex);

enum class KeyPreparation { Unchanged, Ready, NotHex };
// Turns the key text about to be written into its device form: a masked key is left alone, an ASCII
// key becomes hexadecimal, and the result must be hexadecimal digits.
KeyPreparation PrepareKey(QString &text, int keyType);

// "The Length of the 2nd key in IEEE802.11a must be 13!" (for 16 the text reads "Lengh").
QString KeyLengthMessage(int keyNumber, QChar band, int length);

// ---- valid key ------------------------------------------------------------------------------

// Refills a valid-key list: four slots, or "First" and "Fourth" when `restricted` (a WPA SSID of the
// radio holds slots 2 and 3). Selects `select`, else item 0.
void FillValidKeyList(QComboBox *box, bool restricted, const QString &select);
// The key (1-4) a valid-key list names; 0 with no selection.
int ValidKeyNumber(const QComboBox *box);

// ---- input checks ---------------------------------------------------------------------------

constexpr int kGroupKeyMin = 300, kGroupKeyMax = 18000;
constexpr int kPassPhraseMin = 8, kPassPhraseMax = 63;
// The text as a whole decimal number within min..max (no number counts as outside).
bool NumberInRange(const QString &text, int min, int max);
bool PassPhraseLengthOk(const QString &passPhrase);

extern const QString kGroupKeyMessage;      // "Please input a number between 300 and 18000."
extern const QString kPortMessage;          // "Please input a number between 1 and 65535."
extern const QString kRadiusServerMessage;  // "The Radius server's IP is illegal."
extern const QString kHexDigitsMessage;     // "Please input  Hexadecimal digits!"
extern const QString kKeyValueWarning;      // key value used by another SSID
extern const QString kGroupKeyWarning;      // group key interval used by another SSID
extern const QString kKeySlotWarning;       // WPA takes key slots 2 and 3

// ---- the multi-SSID table as both pages read it ---------------------------------------------

// One row of a list view bound to the multi-SSID table: caption the radio, then the SSID index,
// state, SSID, authentication, encryption and key index texts.
struct MssidEntry {
  int Radio = 0;
  int Index = 0;  // 1 primary, 2-8 secondary
  QString State, Ssid, Auth, Encryption, KeyIndex;
};
std::optional<MssidEntry> FindMssidEntry(const QTreeWidget *view, int radio, int index);
bool IsWepAuthText(const QString &auth);  // "Open System", "Shared Key", "Open System / Shared Key"
// An enabled, encrypted SSID with a WPA choice: it holds key slots 2 and 3.
bool HoldsWpaSlots(const MssidEntry &e);
// The key indexes ("First" .. "Fourth") left to an SSID whose radio's other SSIDs are `others`: an
// enabled, encrypted one with WPA holds slots 2 and 3, one with 802.1x and dynamic keys slot 1.
QStringList FreeKeyIndexes(const std::vector<MssidEntry> &others, bool dynamicKeys);

}  // namespace WirelessSecurity
