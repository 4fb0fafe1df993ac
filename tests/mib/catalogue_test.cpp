// Consistency of the device MIB catalogue.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include "VxOptionList.h"
#include "ZavCatalogue.h"
#include "ZavOptionLists.h"

namespace {

// Shortens an identifier under one of the two roots to "R." or "Q." followed by the rest, e.g.
// kZavRootR followed by ".5.1" becomes "R.5.1". The root must be followed by a dot, so the root
// alone is not shortened. An identifier under neither root comes back unchanged, which the
// well-formedness test uses to spot one outside both.
std::string Rel(const char *oid) {
  std::string s(oid);
  for (const char *root : {kZavRootR, kZavRootQ}) {
    std::string r = std::string(root) + ".";
    if (s.rfind(r, 0) == 0) return (root == kZavRootR ? "R." : "Q.") + s.substr(r.size());
  }
  return s;
}

// Returns the first object, in walk order, whose shortened identifier and name both match, or
// nullptr. Zero access skips the access check, while any other value must match exactly; this
// picks one row out of two that share an identifier and name but differ in access.
const ZavMibObject *Find(const std::string &rel, const char *name, int access = 0) {
  const ZavMibObject *hit = nullptr;
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    // The !hit guard keeps the first match, since the walk goes on through the whole catalogue.
    if (!hit && Rel(o.Def.Oid) == rel && std::string(o.Def.Name) == name && (!access || o.Def.Access == access))
      hit = &o;
  });
  return hit;
}

}  // namespace

TEST(Catalogue, RootsDeriveFromTheEnterpriseNumber) {
  // Both roots must be the enterprise arc built from kZavEnterpriseNumber plus fixed suffixes;
  // changing the number moves both roots.
  const std::string arc = "1.3.6.1.4.1." + std::to_string(kZavEnterpriseNumber);
  EXPECT_EQ(std::string(kZavRootR), arc + ".11.37.4");
  EXPECT_EQ(std::string(kZavRootQ), arc + ".10.37.25");
}

TEST(Catalogue, IdentifiersAreWellFormedAndUnderTheRoots) {
  int count = 0;
  ZavForEachObject([&](const ZavMibSection &s, const ZavMibObject &o) {
    ++count;
    std::string oid(o.Def.Oid);
    ASSERT_TRUE(o.Def.Name && *o.Def.Name) << s.Title;
    // Row keys carry a single space instead of an identifier and are not accessible; they are
    // exempt from every check below.
    if (o.Form == ZavForm::RowKey) {
      EXPECT_EQ(oid, " ") << o.Def.Name;
      EXPECT_EQ(o.Def.Access, notaccess) << o.Def.Name;
      return;
    }
    // Rel returns its input unchanged only when neither root prefix matched.
    EXPECT_TRUE(Rel(o.Def.Oid) != oid) << oid << " lies outside both roots";
    // digitNext is true at the start and after each dot, and demands a digit there. That rules out
    // a leading dot and an empty arc: "1.3..6" fails at the second dot of the pair.
    bool digitNext = true;
    for (char c : oid) {
      EXPECT_TRUE(digitNext ? isdigit(uchar(c)) : (isdigit(uchar(c)) || c == '.')) << oid;
      digitNext = c == '.';
    }
    // An identifier ending in a dot, such as "1.3.", leaves digitNext true after the loop and
    // fails here.
    EXPECT_FALSE(digitNext) << oid;
    EXPECT_TRUE(o.Def.Syntax == integer || o.Def.Syntax == ipaddress || o.Def.Syntax == macaddress ||
                o.Def.Syntax == displaystr)
        << oid;
    EXPECT_TRUE(o.Def.Access == notaccess || o.Def.Access == readonly || o.Def.Access == readwrite ||
                o.Def.Access == invalid)
        << oid;
    // Option lists are allowed only on integer objects.
    if (o.Def.Options) {
      EXPECT_EQ(o.Def.Syntax, integer) << oid;
    }
  });
  // The total counts row keys too, so adding or removing any row changes it.
  EXPECT_EQ(count, 446);
}

// An identifier may stand more than once only where the same object is catalogued under two names
// or two declared access flags; anything else is a row pasted twice.
TEST(Catalogue, NoObjectListedTwiceByAccident) {
  // Shortened identifiers that must appear under exactly two distinct name and access pairs, as
  // checked after the walk.
  std::set<std::string> aliases = {"R.3.1.1.11.1", "R.3.1.1.11.2", "R.4.3.1.1", "R.4.3.1.2", "R.4.3.1.3", "R.4.3.1.4"};
  // Adds, for each listed column and both radios, identifiers such as "R.2.1.1.1.7.1" and
  // "R.2.1.1.1.7.2".
  for (int column : {7, 14, 17, 18, 19})  // declared invalid in one table, readwrite in others
    for (int radio : {1, 2}) aliases.insert("R.2.1.1.1." + std::to_string(column) + "." + std::to_string(radio));
  std::map<std::string, std::set<std::pair<std::string, int>>> seen;
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    if (o.Form == ZavForm::RowKey) return;
    const std::string rel = Rel(o.Def.Oid);
    auto &uses = seen[rel];
    // The same name and access at one identifier fails outright, even for an alias.
    EXPECT_TRUE(uses.insert({o.Def.Name, o.Def.Access}).second) << rel << " " << o.Def.Name << " twice";
    // A second distinct pair at one identifier passes only for a listed alias.
    if (uses.size() > 1) {
      EXPECT_TRUE(aliases.count(rel)) << rel << " listed as " << o.Def.Name << " again";
    }
  });
  // An alias the walk never met gets an empty set from operator[], so its size is 0 and it fails
  // here too.
  for (const auto &a : aliases) EXPECT_EQ(seen[a].size(), 2u) << a;
}

TEST(Catalogue, OptionListsKeepTheListedOrder) {
  // Each case gives a list and its expected value and text pairs in list order, which is not value
  // order: olNothingReboot puts value 2 before value 1.
  struct Case {
    const VxOptionList *list;
    std::vector<std::pair<int, const char *>> pairs;
  } cases[] = {
      {&olNothingReboot, {{2, "Nothing"}, {1, "Reboot"}}},
      {&olNothingReset, {{2, "Nothing"}, {1, "Reset"}}},
      {&olNothingClear, {{2, "Nothing"}, {1, "Clear"}}},
      {&olGetNothing, {{1, "Get"}, {2, "Nothing"}}},
      {&olWdsClientinfoGet, {{2, "Nothing"}, {1, "Get"}}},
      {&olSmtpState, {{1, "Disable"}, {2, "Enable"}}},
      {&olBandSurvey, {{0, "a"}, {2, "b"}, {3, "g"}}},
      {&olBandWds, {{0, "A"}, {1, "B"}, {2, "G"}}},
      {&olGetPutNothingLower, {{1, "get"}, {2, "put"}, {3, "nothing"}}},
      {&olWdsAuthentication,
       {{0, "Open System"}, {1, "Shared Key"}, {2, "WPA-Enterprise"}, {3, "WPA-Personal"},
        {4, "Open System / Shared Key"}, {5, "WPA2-Enterprise"}, {6, "WPA2-Personal"}, {7, "WPA-Auto-Enterprise"},
        {8, "WPA-Auto-Personal"}}},
      {&olAuthentication,
       {{1, "Open System"}, {2, "Shared Key"}, {3, "Open System / Shared Key"}, {4, "WPA-Enterprise"},
        {5, "WPA-Personal"}, {6, "WPA2-Enterprise"}, {7, "WPA2-Personal"}, {8, "WPA-Auto-Enterprise"},
        {9, "WPA-Auto-Personal"}, {10, "802.1x"}}},
  };
  for (const auto &c : cases) {
    // The count is asserted first so that the index loop below never reads past pairs.
    ASSERT_EQ(c.list->Count(), int(c.pairs.size())) << c.pairs[0].second;
    for (int i = 0; i < c.list->Count(); ++i) {
      EXPECT_EQ(c.list->Item(i).Value, c.pairs[size_t(i)].first);
      EXPECT_EQ(c.list->Item(i).Text.toStdString(), c.pairs[size_t(i)].second);
    }
  }
}

// Values and texts must each be unique within a list; a list that several objects share is checked
// once for each of them.
TEST(Catalogue, EveryOptionListHasDistinctValuesAndTexts) {
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    if (!o.Def.Options) return;
    std::set<int> values;
    std::set<QString> texts;
    for (int i = 0; i < o.Def.Options->Count(); ++i) {
      EXPECT_TRUE(values.insert(o.Def.Options->Item(i).Value).second) << o.Def.Name;
      EXPECT_TRUE(texts.insert(o.Def.Options->Item(i).Text).second) << o.Def.Name;
    }
  });
}

// Values run from 1 to 75 in list order, so each value is its index plus one: item 26 has value
// 27.
TEST(Catalogue, TimeZonesAreTheSeventyFiveInOrder) {
  ASSERT_EQ(olTimeZone.Count(), 75);
  for (int i = 0; i < 75; ++i) {
    EXPECT_EQ(olTimeZone.Item(i).Value, i + 1);
    EXPECT_TRUE(olTimeZone.Item(i).Text.startsWith("(GMT")) << i;
  }
  EXPECT_EQ(olTimeZone.Item(0).Text, "(GMT-12:00) International Date Line West");
  EXPECT_EQ(olTimeZone.Item(26).Text, "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London");
  EXPECT_EQ(olTimeZone.Item(74).Text, "(GMT+13:00) Nuku'alofa");
  // The object's option list must be the olTimeZone object itself, compared by address.
  EXPECT_EQ(Find("R.4.4.2", "sntpTZoneIdx")->Def.Options, &olTimeZone);
}

// Spot checks across sections: braces expanded into instances, aliases, forms and flags as catalogued.
TEST(Catalogue, RowsAsCatalogued) {
  // syntax, form and options are compared; access only steers Find toward the right one of two
  // rows that share an identifier.
  struct Case {
    const char *rel, *name;
    int syntax, access;
    ZavForm form;
    const VxOptionList *options;
  } cases[] = {
      {"Q.6.1.1.1.6", "countryCode", displaystr, readonly, ZavForm::Scalar, nullptr},
      {"R.2.1.1.1.1.2", "bSSID", displaystr, invalid, ZavForm::Instance, nullptr},
      {"R.2.1.1.1.7.2", "bopMode", integer, readwrite, ZavForm::Instance, &olOpMode},
      {"R.2.1.2.1.2.2.8", "bWdsRemoteMacAddress", macaddress, invalid, ZavForm::Instance, nullptr},
      {"R.2.1.3.1.2.1.4", "bWepKeyValue", displaystr, invalid, ZavForm::Instance, nullptr},
      {"R.2.1.7.2.1.1.2", "Index", integer, notaccess, ZavForm::Column, nullptr},
      {"R.3.1.1.11.1", "hRadioWave", integer, readwrite, ZavForm::Instance, &olOffOn},
      {"R.3.2.2.2.1.2.1", "adWirelessMACAddr", macaddress, readwrite, ZavForm::Column, nullptr},
      {"R.3.4.3.1.4.2.8", "adMSSIDAuth", integer, readwrite, ZavForm::Instance, &olAuthentication},
      {"R.3.4.3.1.4", "adMSSIDAuth", integer, readwrite, ZavForm::Column, &olAuthentication},
      {"R.3.6.1.0", "bssTypeDetected", integer, readwrite, ZavForm::Instance, &olAPBSSAdHocBoth},
      {"R.3.7.3.2", "staticDeletePoolIP", macaddress, readwrite, ZavForm::Scalar, nullptr},
      {"R.4.3.1.3", "tftpcommand", integer, readwrite, ZavForm::Scalar, &olGetPutNothingLower},
      {"R.4.3.1.3", "uTFTPCommand", integer, readwrite, ZavForm::Scalar, &olGetPutNothing},
      {"R.5.1", "cSaveActivate", integer, readwrite, ZavForm::Scalar, &olNothingActivate},
      {"R.6.2.2.1.1.1.20.2", "stReceivedByteCount", integer, readonly, ZavForm::Instance, nullptr},
      {"R.6.5.3.1", "smtpState", integer, readwrite, ZavForm::Scalar, &olSmtpState},
      {"R.7.1", "lbssupport", integer, readonly, ZavForm::Scalar, nullptr},
  };
  // Because access is passed, the two R.4.3.1.3 rows are each found under their own name.
  for (const auto &c : cases) {
    const ZavMibObject *o = Find(c.rel, c.name, c.access);
    ASSERT_TRUE(o) << c.rel << " " << c.name;
    EXPECT_EQ(o->Def.Syntax, c.syntax) << c.rel;
    EXPECT_EQ(int(o->Form), int(c.form)) << c.rel;
    EXPECT_EQ(o->Def.Options, c.options) << c.rel;
  }
  // Radio 1 of bopMode is catalogued with the invalid flag, while the table above expects
  // readwrite for radio 2.
  EXPECT_TRUE(Find("R.2.1.1.1.7.1", "bopMode", invalid));
  EXPECT_FALSE(Find("R.2.1.1.1.20.1", "bSecAccountPort"));  // the catalogue skips column 20
}
