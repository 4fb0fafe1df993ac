// The wireless security rules both wireless pages share: key texts and lengths, the masked key,
// the choices per operation mode, valid-key lists and the input checks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "shared/PageLayout.h"
#include "shared/WirelessSecurity.h"

using namespace WirelessSecurity;

namespace {
// All item texts in order, so an offered list compares as one value.
QStringList items(const QComboBox &box) {
  QStringList out;
  for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
  return out;
}
}  // namespace

// Each type and size pair maps to a required length; when the length is positive it must map back,
// e.g. Hex with Bits128 needs 26 and 26 with hex true gives Bits128. Type -1 or size -1 gives -1.
TEST(WirelessSecurity, KeyLengthsBySizeAndType) {
  struct Case {
    int type, size, length;
  } cases[] = {{Ascii, Bits64, 5}, {Ascii, Bits128, 13}, {Ascii, Bits152, 16}, {Hex, Bits64, 10},
               {Hex, Bits128, 26}, {Hex, Bits152, 32},   {-1, Bits64, -1},     {Hex, -1, -1}};
  for (const Case &c : cases) {
    EXPECT_EQ(RequiredKeyLength(c.type, c.size), c.length) << c.type << " " << c.size;
    if (c.length > 0) {
      EXPECT_EQ(KeySizeForLength(c.length, c.type == Hex), c.size);
    }
  }
  // 12 fits no ASCII size, so no size is found.
  EXPECT_EQ(KeySizeForLength(12, false), -1);
  EXPECT_EQ(KeySizeForLength(13, true), -1) << "13 characters are an ASCII length only";
}

// PrepareKey rewrites the text in place into device form and reports the outcome. An ASCII key
// becomes two hex digits per character ("abcde" gives "6162636465"). A hex key keeps its digits
// and their case. An all-asterisk masked key is Unchanged. Text with a non-hex digit is NotHex.
TEST(WirelessSecurity, KeysBetweenTheirShownAndDeviceForms) {
  struct Case {
    const char *shown;
    int type;
    KeyPreparation result;
    const char *written;
  } cases[] = {
      {"abcde", Ascii, KeyPreparation::Ready, "6162636465"},
      {"AbC~ 1234567", Ascii, KeyPreparation::Ready, "4162437e2031323334353637"},
      {"*****", Ascii, KeyPreparation::Unchanged, "*****"},  // the masked form is left alone
      {"**********", Hex, KeyPreparation::Unchanged, "**********"},
      {"0123456789", Hex, KeyPreparation::Ready, "0123456789"},
      {"abcDEF0123", Hex, KeyPreparation::Ready, "abcDEF0123"},
      {"012345678G", Hex, KeyPreparation::NotHex, "012345678G"},
      {"na\u00efve", Ascii, KeyPreparation::Ready, "6e61ef7665"},   // Latin-1 keeps two digits a character
      {"\u20ac1234", Ascii, KeyPreparation::NotHex, "??31323334"},  // no single-byte code: refused
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shown);
    QString text = QString::fromUtf8(c.shown);
    EXPECT_EQ(PrepareKey(text, c.type), c.result);
    EXPECT_EQ(text, QString::fromUtf8(c.written));
  }
  // HexToAscii turns each pair of digits back into one character.
  EXPECT_EQ(HexToAscii("6162636465"), "abcde");
  EXPECT_EQ(HexToAscii("616"), "a") << "a last unpaired digit is dropped";
  EXPECT_EQ(HexToAscii("6G41"), QString(QChar(0x60)) + "A") << "a non-digit counts as 0";
  // Converting to hex and back gives the original text.
  EXPECT_EQ(HexToAscii(AsciiToHex("Key 2!")), "Key 2!");
  // Masked means non-empty and asterisks only; empty text or a stray letter does not count.
  EXPECT_FALSE(IsMasked(""));
  EXPECT_FALSE(IsMasked("**x*"));
}

TEST(WirelessSecurity, KeyLengthMessages) {
  // The ordinal follows the key number (1st, 2nd, 3rd, 4th) and the band letter follows
  // IEEE802.11; the required length ends the sentence.
  EXPECT_EQ(KeyLengthMessage(1, 'a', 10), "The Length of the 1st key in IEEE802.11a must be 10!");
  EXPECT_EQ(KeyLengthMessage(2, 'a', 13), "The Length of the 2nd key in IEEE802.11a must be 13!");
  EXPECT_EQ(KeyLengthMessage(3, 'g', 26), "The Length of the 3rd key in IEEE802.11g must be 26!");
  EXPECT_EQ(KeyLengthMessage(2, 'g', 16), "The Lengh of the 2nd key in IEEE802.11g must be 16!");
  EXPECT_EQ(KeyLengthMessage(4, 'a', 32), "The Length of the 4th key in IEEE802.11a must be 32!");
}

TEST(WirelessSecurity, ChoicesByOperationMode) {
  QComboBox box;
  // Mode 0 offers ten choices, and the saved text selects its match.
  FillAuthList(&box, 0, "802.1x");
  EXPECT_EQ(box.count(), 10);
  EXPECT_EQ(box.currentText(), "802.1x");
  // Mode 2 offers only six choices. A saved choice missing from the list cannot be matched.
  FillAuthList(&box, 2, "WPA2-Enterprise");
  EXPECT_EQ(items(box), QStringList({"Open System", "Shared Key", "Open System / Shared Key", "WPA-Personal",
                                     "WPA2-Personal", "WPA-Auto-Personal"}));
  EXPECT_EQ(box.currentText(), "Open System") << "a WDS radio falls back to the first choice";
  // Text that matches no item leaves nothing selected.
  FillAuthList(&box, 0, "nothing read");
  EXPECT_EQ(box.currentIndex(), -1);

  // The cipher list shrinks with the mode: all three in mode 0, TKIP dropped in mode 1, only AES
  // in mode 2. A saved cipher that is no longer offered selects the first item, e.g. mode 1 with
  // TKIP gives Auto.
  struct Case {
    int mode;
    const char *saved;
    QStringList offered;
    const char *selected;
  } ciphers[] = {
      {0, "TKIP", {"Auto", "AES", "TKIP"}, "TKIP"}, {1, "TKIP", {"Auto", "AES"}, "Auto"}, {2, "Auto", {"AES"}, "AES"}};
  for (const Case &c : ciphers) {
    FillPskCipherList(&box, c.mode, c.saved);
    EXPECT_EQ(items(box), c.offered);
    EXPECT_EQ(box.currentText(), c.selected);
  }
  // AllowedInWds is checked over every auth index and must be true for exactly the six choices
  // mode 2 offers.
  for (int i = 0; i < AuthCount; ++i)
    EXPECT_EQ(AllowedInWds(i), i == OpenSystem || i == SharedKey || i == OpenShared || i == WpaPersonal ||
                                   i == Wpa2Personal || i == WpaAutoPersonal);
}

TEST(WirelessSecurity, ValidKeyLists) {
  QComboBox box;
  // With false all four slots are offered, and "Third" is slot 3.
  FillValidKeyList(&box, false, "Third");
  EXPECT_EQ(ValidKeyNumber(&box), 3);
  // With true, slots 2 and 3 are dropped. "Third" is then gone, and the first remaining item is
  // selected.
  FillValidKeyList(&box, true, "Third");
  EXPECT_EQ(items(box), QStringList({"First", "Fourth"}));
  EXPECT_EQ(box.currentText(), "First") << "slots 2 and 3 are taken";
  box.setCurrentIndex(1);
  // ValidKeyNumber gives the slot named by the text, not the list position: position 1 holds
  // "Fourth" and gives 4.
  EXPECT_EQ(ValidKeyNumber(&box), 4);
  box.setCurrentIndex(-1);
  // With nothing selected it gives 0.
  EXPECT_EQ(ValidKeyNumber(&box), 0);
}

TEST(WirelessSecurity, NumbersAndPassPhrases) {
  struct Case {
    const char *text;
    bool inRange;
  } cases[] = {{"300", true}, {"18000", true}, {"299", false}, {"18001", false},
               {"", false},   {"9x", false},   {"-1", false}};
  // The range includes both ends: 300 and 18000 pass, one past either end fails. Empty text, a
  // non-digit and a negative number also fail.
  for (const Case &c : cases) EXPECT_EQ(NumberInRange(c.text, kGroupKeyMin, kGroupKeyMax), c.inRange) << c.text;
  // A pass-phrase of 8 to 63 characters passes, and 7 or 64 fails.
  EXPECT_FALSE(PassPhraseLengthOk("1234567"));
  EXPECT_TRUE(PassPhraseLengthOk("12345678"));
  EXPECT_TRUE(PassPhraseLengthOk(QString(63, 'x')));
  EXPECT_FALSE(PassPhraseLengthOk(QString(64, 'x')));
}

TEST(WirelessSecurity, MultiSsidRowsAndTheSlotsTheyHold) {
  QTreeWidget view;
  // The seven columns are radio, index, state, SSID, auth, encryption and key index.
  // FindMssidEntry looks up a row by radio and index, and HoldsWpaSlots is true only for an
  // enabled, encrypted WPA row.
  view.setColumnCount(7);
  auto row = [&](const char *radio, const char *index, const char *state, const char *auth, const char *encryption) {
    // Each item is created with the view as parent, so the view owns and deletes it.
    new QTreeWidgetItem(&view, QStringList{radio, index, state, "ssid", auth, encryption, "Second"});
  };
  row("1", "2", "Enable", "WPA-Personal", "Enable");
  row("1", "3", "Disable", "WPA-Personal", "Enable");
  row("2", "2", "Enable", "Shared Key", "Enable");
  row("2", "3", "Enable", "WPA2-Personal", "Disable");
  EXPECT_TRUE(HoldsWpaSlots(*FindMssidEntry(&view, 1, 2)));
  EXPECT_FALSE(HoldsWpaSlots(*FindMssidEntry(&view, 1, 3))) << "disabled";
  EXPECT_FALSE(HoldsWpaSlots(*FindMssidEntry(&view, 2, 2))) << "WEP";
  EXPECT_FALSE(HoldsWpaSlots(*FindMssidEntry(&view, 2, 3))) << "not encrypted";
  EXPECT_EQ(FindMssidEntry(&view, 2, 3)->KeyIndex, "Second");
  // An index with no row, or a null view, gives an empty optional rather than an error.
  EXPECT_FALSE(FindMssidEntry(&view, 1, 8).has_value());
  EXPECT_FALSE(FindMssidEntry(nullptr, 1, 2).has_value());
}

// A limit on typing never cuts a longer text the page put in: another key size read from the
// device stays whole until the operator shortens it.
TEST(WirelessSecurity, TypingLimitKeepsALongerTextWhole) {
  // The 26-character text goes in before the limit is set, and setting the limit does not trim it.
  QLineEdit edit;
  edit.setText("0123456789abcdef0123456789");
  SetTypingLimit(&edit, 10);
  EXPECT_EQ(edit.text().size(), 26);
  EXPECT_EQ(TypingLimit(&edit), 10);
  // Focus and the end position give the cursor position that is passed to validate.
  edit.setFocus();
  edit.end(false);
  QString input = edit.text() + "0";
  int pos = int(input.size());
  EXPECT_EQ(edit.validator()->validate(input, pos), QValidator::Invalid) << "nothing more may be typed";
  input = edit.text().chopped(1);
  EXPECT_NE(edit.validator()->validate(input, pos), QValidator::Invalid) << "but it may be shortened";
  input = "0123456789";
  EXPECT_EQ(edit.validator()->validate(input, pos), QValidator::Acceptable);
  // A limit of 0 removes the validator entirely.
  SetTypingLimit(&edit, 0);
  EXPECT_EQ(edit.validator(), nullptr);
}

// The key indexes left to an SSID by the radio's other SSIDs: WPA holds slots 2 and 3, 802.1x with
// dynamic keys slot 1; disabled, unencrypted and WEP SSIDs hold none beyond their own.
TEST(WirelessSecurity, FreeKeyIndexesFollowTheOtherSsids) {
  // Only state, auth and encryption are set; the other fields keep MssidEntry's defaults.
  auto entry = [](const char *state, const char *auth, const char *encryption) {
    MssidEntry e;
    e.State = state, e.Auth = auth, e.Encryption = encryption;
    return e;
  };
  const MssidEntry wpa = entry("Enable", "WPA2-Personal", "Enable"), dot1x = entry("Enable", "802.1x", "Enable"),
                   wep = entry("Enable", "Shared Key", "Enable"), off = entry("Disable", "WPA-Personal", "Enable");
  struct Case {
    std::vector<MssidEntry> others;
    bool dynamicKeys;
    QStringList free;
  } cases[] = {
      {{}, false, {"First", "Second", "Third", "Fourth"}},
      {{wep, off}, true, {"First", "Second", "Third", "Fourth"}},
      {{wpa}, false, {"First", "Fourth"}},
      {{dot1x}, false, {"First", "Second", "Third", "Fourth"}},
      {{dot1x}, true, {"Second", "Third", "Fourth"}},
      {{dot1x, wpa}, true, {"Fourth"}},
  };
  // Worked case: with dot1x and wpa as the other SSIDs and dynamic keys on, dot1x takes First and
  // wpa takes Second and Third, leaving Fourth. Without dynamic keys, dot1x takes none.
  for (const Case &c : cases) EXPECT_EQ(FreeKeyIndexes(c.others, c.dynamicKeys), c.free) << c.others.size();
}
