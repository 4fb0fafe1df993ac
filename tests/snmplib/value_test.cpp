// Text forms of values by syntax, in both directions, and the coding of keys into instances.
#include <gtest/gtest.h>

#include "VxMessages.h"
#include "VxOptionList.h"
#include "VxSNMPValue.h"

namespace {
// The option pairs end with an entry whose text is null; EnableList turns 0 and 1 into words and
// is shared by the tests below.
const VxOptionPairDef kEnable[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
const VxOptionList EnableList(kEnable);

// Builds a definition with a fixed OID, so that only the syntax and the option list change between
// cases; each test sets Value itself where it needs one.
VxSNMPVarDef def(int32_t syntax, const VxOptionList *opts = nullptr) {
  VxSNMPVarDef d;
  d.Oid = "1.3.6.1.4.1.32473.1";
  d.Syntax = syntax;
  d.Options = opts;
  return d;
}

// Runs f and returns the HelpContext of a thrown VxException, or 0 when nothing is thrown;
// exceptions of any other type are not caught here.
int32_t codeOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const VxException &e) {
    return e.HelpContext;
  }
  return 0;
}
}  // namespace

TEST(ValueText, ReceivedValues) {
  struct Row {
    VxWireValue v;
    int32_t syntax;
    const char *text;
  };
  // Traced cases: timeticks count hundredths, so 12345 is 123.45 s, shown as 0:02:03.45; 8640000
  // ticks make one day, written "day" when singular and "days," when plural; any non-zero boolean
  // reads true; a value with no type, or an exception type, reads (NULL) whatever the syntax; a
  // ninth trailing octet on a double changes nothing.
  const Row rows[] = {
      {VxWireValue::Integer(WT_INTEGER, -5), integer, "-5"},
      {VxWireValue::Integer(WT_INTEGER, 3), boolean, "true"},
      {VxWireValue::Integer(WT_INTEGER, 0), boolean, "false"},
      {VxWireValue::Integer(WT_COUNTER32, 4294967295LL), counter, "4294967295"},
      {VxWireValue::Integer(WT_TIMETICKS, 12345), timeticks, "0:02:03.45"},
      {VxWireValue::Integer(WT_TIMETICKS, 8640000 + 360000 + 6000 + 100 + 1), timeticks, "1 day 1:01:01.01"},
      {VxWireValue::Integer(WT_TIMETICKS, 3 * 8640000), timeticks, "3 days, 0:00:00.00"},
      {VxWireValue::Bytes(WT_OCTETS, QByteArray::fromHex("000D881A2B3C")), macaddress, "000D881A2B3C"},
      {VxWireValue::Bytes(WT_OCTETS, QByteArray::fromHex("0011A2B3C4D5")), octetstr, "0011A2B3C4D5"},
      {VxWireValue::Bytes(WT_IPADDRESS, QByteArray::fromHex("C0A8000A")), ipaddress, "192.168.0.10"},
      {VxWireValue::Bytes(WT_OCTETS, "ap-\xe9t\xe9"), displaystr, "ap-\u00e9t\u00e9"},
      {VxWireValue::Bytes(WT_OCTETS, QByteArray()), displaystr, ""},
      {VxWireValue(), integer, "(NULL)"},
      {VxWireValue::Integer(WT_NOSUCHINSTANCE, 0), ipaddress, "(NULL)"},
      {VxWireValue::Bytes(WT_OCTETS, QByteArray()), octetstr, ""},
      {VxWireValue::Bytes(WT_OCTETS, QByteArray::fromHex("000000000000F83F")), double_, "1.5"},
      {VxWireValue::Bytes(WT_OCTETS, QByteArray::fromHex("000000000000F83F99")), double_, "1.5"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.text);
    // The expected text is read as UTF-8, so the accented display string is compared by code
    // point; each received octet \xe9 becomes U+00E9.
    EXPECT_EQ(WireToText(r.v, r.syntax), QString::fromUtf8(r.text));
  }
  // Counter64 is set by hand through U64, since no factory is used for it; 0x123456789 is
  // 4886718345 in decimal.
  VxWireValue c64;
  c64.Type = WT_COUNTER64;
  c64.U64 = 0x123456789ULL;
  EXPECT_EQ(WireToText(c64, counter64), "4886718345");
  VxWireValue oid;
  oid.Type = WT_OID;
  oid.Oid = {1, 3, 6, 1};
  EXPECT_EQ(WireToText(oid, objectid), "1.3.6.1");
}

TEST(ValueText, OptionListsShowWordsAndUnknownNumbers) {
  VxSNMPVarDef d = def(integer, &EnableList);
  EXPECT_EQ(WireToValueText(VxWireValue::Integer(WT_INTEGER, 1), d), "Enable");
  // A number that matches no option is shown as its digits rather than refused.
  EXPECT_EQ(WireToValueText(VxWireValue::Integer(WT_INTEGER, 5), d), "5");
  // On the way back, either the digits or the option word is accepted: "5" stays 5, and "Enable"
  // becomes 1.
  d.Value = "5";
  EXPECT_EQ(ValueTextToWire(d).Int, 5);
  d.Value = "Enable";
  EXPECT_EQ(ValueTextToWire(d).Int, 1);
  // The text (NULL) gives a wire value of type NULL, not an integer.
  d.Value = "(NULL)";
  EXPECT_EQ(ValueTextToWire(d).Type, WT_NULL);
}

TEST(ValueText, SentValues) {
  // MAC text may contain spaces and lower-case hex digits.
  EXPECT_EQ(TextToWire("00 0d 88 1a 2b 3c", macaddress).Octets, QByteArray::fromHex("000D881A2B3C"));
  // An odd number of hex digits is padded with a leading zero, so A1B gives the octets 0A 1B.
  EXPECT_EQ(TextToWire("A1B", octetstr).Octets, QByteArray::fromHex("0A1B"));
  EXPECT_EQ(TextToWire("0G", octetstr).Octets, QByteArray::fromHex("00"));
  // Integers are read from their leading digits: trailing letters are dropped, and empty text
  // gives 0.
  EXPECT_EQ(TextToWire("12abc", integer).Int, 12);
  EXPECT_EQ(TextToWire("", integer).Int, 0);
  EXPECT_EQ(TextToWire("-7", integer).Int, -7);
  EXPECT_EQ(TextToWire("true", boolean).Int, 1);
  // Only the word true gives 1; another word such as yes gives 0.
  EXPECT_EQ(TextToWire("yes", boolean).Int, 0);
  EXPECT_EQ(TextToWire("10.1.2.3", ipaddress).Octets, QByteArray::fromHex("0A010203"));
  EXPECT_EQ(TextToWire("0x0A.1.2.003", ipaddress).Octets, QByteArray::fromHex("0A010203")) << "read as the check reads it";
  // Trace: 2 days is 17280000, 1 hour 360000, 2 minutes 12000 and 3.04 s 304, which sums to
  // 17652304.
  EXPECT_EQ(TextToWire("2 days, 1:02:03.04", timeticks).Int, 2 * 8640000 + 360000 + 2 * 6000 + 304);
  EXPECT_EQ(TextToWire("1 day 0:00:01.00", timeticks).Int, 8640100);
  // Text without a colon is read as seconds and hundredths, so 3.07 gives 307.
  EXPECT_EQ(TextToWire("3.07", timeticks).Int, 307);
  EXPECT_EQ(TextToWire("18446744073709551615", counter64).U64, 18446744073709551615ULL);
  EXPECT_EQ(TextToWire("1.5", double_).Octets, QByteArray::fromHex("000000000000F83F"));
  EXPECT_EQ(TextToWire(QString::fromLatin1("x\xffy"), displaystr).Octets, QByteArray("x\xffy"));  // 8-bit, unchanged
}

// The value counts whole days, and its fraction is the time of day: 13:06 is 47160 s out of 86400.
// The text uses a 12-hour clock, and a fraction of zero shows as 12:00:00 am.
TEST(ValueText, BcDateTimeRoundTrip) {
  // 39660.5458333 = 2008-07-31 13:06:00
  const QString text = BcDateTimeText(39660.0 + (13 * 3600 + 6 * 60) / 86400.0);
  EXPECT_EQ(text, "2008/07/31 01:06:00 pm");
  // Parsing the text and formatting the result again must give the same text, so the round trip
  // keeps whole seconds exactly.
  double back = 0;
  ASSERT_TRUE(BcDateTimeFromText(text, back));
  EXPECT_EQ(BcDateTimeText(back), text);
  EXPECT_EQ(BcDateTimeText(39660.0), "2008/07/31 12:00:00 am");
}

// -511 comes from a syntax these calls reject (bool8 when reading, 199 when writing), and -518
// from data of the wrong length or out of range: 4294967296 is one more than a 32-bit counter
// holds, 2147483648 is one past INT32_MAX, 600 days is 5184000000 ticks, which is more than 32
// bits hold, and a character beyond 8 bits cannot go into a display string.
TEST(ValueText, ErrorsNeverReadPastTheData) {
  struct Row {
    std::function<void()> f;
    int32_t code;
  };
  const Row rows[] = {
      {[] { WireToText(VxWireValue::Integer(WT_INTEGER, 1), bool8); }, -511},
      {[] { TextToWire("1", 199); }, -511},
      {[] { WireToText(VxWireValue::Bytes(WT_OCTETS, "1234567"), double_); }, -518},
      {[] { WireToText(VxWireValue::Bytes(WT_OCTETS, "1234567"), bcdatetime); }, -518},
      {[] { WireToText(VxWireValue::Bytes(WT_OCTETS, "1234567890"), datetime); }, -518},
      {[] { TextToWire("4294967296", counter); }, -518},
      {[] { TextToWire("-1", uinteger); }, -518},
      {[] { TextToWire(QString::fromUtf8("caf\xc3\xa9 \xe2\x98\x95"), displaystr); }, -518},  // never sent as "café ?"
      {[] { TextToWire("2147483648", integer); }, -518},
      {[] { TextToWire("10.1.1", ipaddress); }, -518},
      {[] { TextToWire("10.0.0.300", ipaddress); }, -518},
      {[] { TextToWire("1..3", objectid); }, -518},
      {[] { TextToWire("600 days", timeticks); }, -518},
  };
  // The trace shows the row index, because the lambdas have no printable form.
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(codeOf(rows[i].f), rows[i].code);
  }
}

// pos carries over between calls. The octet string reads its length 3 and then 65, 66 and 67,
// shown as hex 414243, which leaves pos at 4. The integer then takes 9, and pos reaches the end.
TEST(KeyCoding, DecodesKeysInOrder) {
  VxSNMPVarDef k1 = def(octetstr), k2 = def(integer);
  const VxSubIds sub{3, 65, 66, 67, 9};
  size_t pos = 0;
  EXPECT_EQ(DecodeIndex(k1, false, sub, pos), "414243");
  EXPECT_EQ(DecodeIndex(k2, false, sub, pos), "9");
  EXPECT_EQ(pos, sub.size());

  // A MAC key is exactly six sub-identifiers with no length in front, each shown as two hex
  // digits; an IP key is four, shown in dotted form.
  const VxSubIds mac{0, 13, 136, 26, 43, 60};
  pos = 0;
  EXPECT_EQ(DecodeIndex(def(macaddress), false, mac, pos), "000D881A2B3C");
  const VxSubIds ip{10, 0, 0, 1};
  pos = 0;
  EXPECT_EQ(DecodeIndex(def(ipaddress), false, ip, pos), "10.0.0.1");
  const VxSubIds name{97, 98};
  pos = 0;
  EXPECT_EQ(DecodeIndex(def(displaystr), true, name, pos), "ab");  // implied: no length
  // Counter64 takes two sub-identifiers as its high and low 32-bit halves, so 1 and 2 give
  // 4294967298.
  const VxSubIds c64{1, 2};
  pos = 0;
  EXPECT_EQ(DecodeIndex(def(counter64), false, c64, pos), QString::number((1ULL << 32) | 2));
  pos = 0;
  // With an option list, a decoded key is shown as its option word.
  EXPECT_EQ(DecodeIndex(def(integer, &EnableList), false, VxSubIds{1}, pos), "Enable");
}

// -514 means the instance ran out before the key was complete, and -518 means a sub-identifier
// does not fit its octet; the datetime row declares 7 octets but has only 3 left.
TEST(KeyCoding, MalformedInstancesAreRefused) {
  struct Row {
    int32_t syntax;
    VxSubIds sub;
    int32_t code;
  };
  const Row rows[] = {
      {integer, {}, -514},                 // nothing left
      {octetstr, {5, 1, 2}, -514},         // length larger than what remains
      {displaystr, {2, 65, 300}, -518},    // sub-identifier above 255 as an octet
      {macaddress, {1, 2, 3}, -514},       // too short
      {ipaddress, {10, 0, 256, 1}, -518},
      {datetime, {7, 216, 7, 31}, -514},
      {counter64, {1}, -514},
      {double_, {1}, -514},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.syntax);
    size_t pos = 0;
    // pos starts at 0 for each row, and decoding must throw rather than read past the end of sub.
    EXPECT_EQ(codeOf([&] { DecodeIndex(def(r.syntax), false, r.sub, pos); }), r.code);
  }
}

// All calls append to one vector. The display string "ab" gives its length 2, then 97 and 98.
// Implied mode leaves out the length. The MAC adds its six octets, and the word Enable is encoded
// as its value 1.
TEST(KeyCoding, EncodesKeys) {
  VxSubIds out;
  VxSNMPVarDef s = def(displaystr);
  s.Value = "ab";
  EncodeIndex(s, false, out);
  EncodeIndex(s, true, out);
  VxSNMPVarDef m = def(macaddress);
  m.Value = "000D881A2B3C";
  EncodeIndex(m, false, out);
  m.Value = "0011";  // fewer than six octets: no sub-identifier at all
  EncodeIndex(m, false, out);
  VxSNMPVarDef e = def(integer, &EnableList);
  e.Value = "Enable";
  EncodeIndex(e, false, out);
  EXPECT_EQ(out, (VxSubIds{2, 97, 98, 97, 98, 0, 13, 136, 26, 43, 60, 1}));
}

// The seventh sub-identifier of x10 is 10, so col, which ends in 99.1, is not its prefix even
// though the text is; x1 really does lie below col.
TEST(Oid, ComparesSubIdentifiersNotCharacters) {
  VxSubIds col, x10, x1;
  ASSERT_TRUE(ParseOid("1.3.6.1.4.1.99.1", col));
  ASSERT_TRUE(ParseOid("1.3.6.1.4.1.99.10.1", x10));
  ASSERT_TRUE(ParseOid("1.3.6.1.4.1.99.1.7", x1));
  EXPECT_FALSE(OidIsBelow(col, x10));
  EXPECT_TRUE(OidIsBelow(col, x1));
  EXPECT_LT(OidCompare(x1, x10), 0);
  VxSubIds bad;
  // Empty arcs, a trailing dot, an arc beyond 32 bits and empty text are all refused.
  EXPECT_FALSE(ParseOid("1..3", bad));
  EXPECT_FALSE(ParseOid("1.3.", bad));
  EXPECT_FALSE(ParseOid("1.4294967296", bad));
  EXPECT_FALSE(ParseOid("", bad));
}
