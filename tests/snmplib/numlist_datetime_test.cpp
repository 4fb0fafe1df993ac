// VxNumList parsing and the DateAndTime value in text and octet forms.
#include <gtest/gtest.h>

#include <QDateTime>

#include "VxDateTime.h"
#include "VxNetInterface.h"
#include "VxNumList.h"

namespace {

TEST(NumList, ParseTable) {
  struct Row {
    const char *text;
    char delimiter;
    std::vector<uint32_t> items;
  };
  // An empty text gives no items. Otherwise there is one item more than there are delimiters, and
  // an empty item is 0. Characters other than digits and the delimiter are skipped, except that
  // with ',' as the delimiter a '.' drops the digits after it.
  const Row rows[] = {
      {"", '.', {}},
      {"7", '.', {7}},
      {"1.3.6.1", '.', {1, 3, 6, 1}},
      {"0,2,5", ',', {0, 2, 5}},
      {"1.5,2", ',', {1, 2}},         // fraction dropped
      {"1,,2,", ',', {1, 0, 2, 0}},    // one more item than delimiters
      {" 1 , x2 ", ',', {1, 2}},       // other characters skipped
      {"4294967295", ',', {4294967295u}},
  };
  for (const Row &r : rows) {
    // No delimiter is set on the lists parsed later, and "1.4094.300" then gives three items, so
    // the default delimiter is '.'.
    VxNumList<uint32_t> l;
    l.Delimiter = QLatin1Char(r.delimiter);
    l.Parse(QString::fromLatin1(r.text));
    EXPECT_EQ(l.Items, r.items) << r.text;
    EXPECT_EQ(l.Count(), int(r.items.size())) << r.text;
    EXPECT_FALSE(l.Overflow) << r.text;
  }
}

// A value above the item type's maximum is clamped to it and sets Overflow: 4294967296 becomes
// 4294967295 and 2147483648 becomes 2147483647 for int32_t. A later parse without overflow clears
// the flag.
TEST(NumList, OverflowClampsAndIsReported) {
  VxNumList<uint32_t> u;
  u.Parse("4294967296.99999999999999999999999");
  ASSERT_EQ(u.Count(), 2);
  EXPECT_EQ(u.Items[0], 4294967295u);
  EXPECT_EQ(u.Items[1], 4294967295u);
  EXPECT_TRUE(u.Overflow);
  VxNumList<int32_t> s;
  s.Delimiter = ',';
  s.Parse("2147483648,3");
  EXPECT_EQ(s.Items, (std::vector<int32_t>{2147483647, 3}));
  EXPECT_TRUE(s.Overflow);
  s.Parse("1");
  EXPECT_FALSE(s.Overflow);
}

// IndexOf returns the first matching position, so the second 0 at position 3 is ignored, and
// returns -1 when nothing matches. InRange checks every item against inclusive bounds and is true
// for an empty list.
TEST(NumList, IndexOfAndInRange) {
  VxNumList<int32_t> s;
  s.Delimiter = ',';
  s.Parse("4,0,9,0");
  EXPECT_EQ(s.IndexOf(0), 1);
  EXPECT_EQ(s.IndexOf(9), 2);
  EXPECT_EQ(s.IndexOf(5), -1);
  VxNumList<uint32_t> u;
  u.Parse("1.4094.300");
  EXPECT_TRUE(u.InRange(1, 4094));
  EXPECT_FALSE(u.InRange(2, 4094));
  EXPECT_FALSE(u.InRange(1, 4093));
  u.Parse("");
  EXPECT_TRUE(u.InRange(1, 2));
}

TEST(DateTime, TextRoundTrips) {
  struct Row {
    const char *in;
    const char *out;
    char direction;
    int utcHours, utcMinutes;
  };
  // The offset part ",+H:M" or ",-H:M" is optional. "+0:0" is written back with no offset, and an
  // unreadable offset such as "x" is ignored, which leaves '+' 0:0.
  const Row rows[] = {
      {"2008-7-31,13:5:0.0", "2008-7-31,13:5:0.0", '+', 0, 0},
      {"2008-7-31,13:5:0.0,-5:30", "2008-7-31,13:5:0.0,-5:30", '-', 5, 30},
      {"2008-7-31,13:5:0.0,+8:0", "2008-7-31,13:5:0.0,+8:0", '+', 8, 0},
      {"2008-7-31,13:5:0.0,+0:0", "2008-7-31,13:5:0.0", '+', 0, 0},
      {"1999-12-31,23:59:59.9,x", "1999-12-31,23:59:59.9", '+', 0, 0},
  };
  for (const Row &r : rows) {
    VxDateTime d;
    ASSERT_TRUE(d.FromText(QString::fromLatin1(r.in))) << r.in;
    EXPECT_EQ(d.Direction, r.direction) << r.in;
    EXPECT_EQ(d.UtcHours, r.utcHours) << r.in;
    EXPECT_EQ(d.UtcMinutes, r.utcMinutes) << r.in;
    EXPECT_EQ(d.ToText(), QString::fromLatin1(r.out)) << r.in;
  }
  VxDateTime d;
  ASSERT_TRUE(d.FromText("2008-7-31,13:5:0.0"));
  EXPECT_EQ(d.Year, 2008);
  EXPECT_EQ(d.Month, 7);
  EXPECT_EQ(d.Day, 31);
  EXPECT_EQ(d.Hour, 13);
  EXPECT_EQ(d.Minute, 5);
}

// Every refused text leaves the earlier value, offset included, exactly as it was.
TEST(DateTime, BadTextLeavesValue) {
  VxDateTime d;
  ASSERT_TRUE(d.FromText("2008-7-31,13:5:0.0,-5:30"));
  for (const char *bad : {"", "2008-7-31", "2008-7-31,13:5:0", "garbage", "99999999999-1-1,1:1:1"}) {
    EXPECT_FALSE(d.FromText(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(d.ToText(), "2008-7-31,13:5:0.0,-5:30") << bad;
  }
}

// The date check allows one day either way in case midnight passes between reading today and
// constructing the value.
TEST(DateTime, DefaultIsNowWithoutOffset) {
  const QDate today = QDate::currentDate();
  VxDateTime d;
  EXPECT_EQ(d.Decisecond, 0);
  EXPECT_EQ(d.Direction, '+');
  EXPECT_EQ(d.UtcHours, 0);
  EXPECT_EQ(d.UtcMinutes, 0);
  const QDate got(d.Year, d.Month, d.Day);
  EXPECT_LE(std::abs(got.daysTo(today)), 1);
}

TEST(DateTime, OctetsCarryTheYearMostSignificantFirst) {
  VxDateTime d;
  ASSERT_TRUE(d.FromText("2008-7-31,13:5:0.3,-5:30"));
  const QByteArray o = d.ToOctets();
  // Eleven octets: the year in two bytes, most significant first (0x07d8 is 2008), then month,
  // day, hour, minute, second and decisecond, the direction character '-', and the offset hours
  // and minutes (0x1e is 30). Bytes after the eleventh are ignored.
  EXPECT_EQ(o, QByteArray::fromHex("07d8071f0d0500032d051e"));
  VxDateTime back;
  bool ok = false;
  EXPECT_TRUE(back.FromOctets(o + "extra", &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(back.ToText(), "2008-7-31,13:5:0.3,-5:30");
  EXPECT_EQ(back.ToOctets(), o);
}

// Each length tried below eleven, 8 included, is refused with ok set false and the value left
// unchanged.
TEST(DateTime, ShortOctetsAreRefused) {
  VxDateTime d;
  ASSERT_TRUE(d.FromText("2008-7-31,13:5:0.0"));
  for (int n : {0, 1, 8, 10}) {
    // A buffer exactly n long, so a read past it is caught by the sanitizer build.
    const QByteArray shortValue = QByteArray::fromHex("07d8071f0d0500032d051e").left(n);
    bool ok = true;
    EXPECT_FALSE(d.FromOctets(shortValue, &ok)) << n;
    EXPECT_FALSE(ok) << n;
    EXPECT_EQ(d.ToText(), "2008-7-31,13:5:0.0") << n;
  }
}

// EnumerateInterfaces fills at most the 10 entries and returns the count it filled. Entries past
// the count are cleared, which removes the stale address planted in the last one.
TEST(NetInterface, ListsLoopbackAndClearsTheRest) {
  VxNetInterface list[10];
  list[9].Address = "stale";
  const int n = EnumerateInterfaces(list);
  ASSERT_GE(n, 1);
  ASSERT_LE(n, 10);
  bool loopback = false;
  for (int i = 0; i < n; ++i) {
    EXPECT_FALSE(list[i].Address.isEmpty());
    EXPECT_FALSE(list[i].Netmask.isEmpty());
    if (list[i].Loopback && list[i].Address == "127.0.0.1") {
      loopback = true;
      EXPECT_TRUE(list[i].Up);
      EXPECT_EQ(list[i].Netmask, "255.0.0.0");
    }
  }
  EXPECT_TRUE(loopback);
  for (int i = n; i < 10; ++i) EXPECT_TRUE(list[i].Address.isEmpty());
}

}  // namespace
