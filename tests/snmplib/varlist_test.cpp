// Variable lists: copy rules and flag tests; option lists: matching and conversions.
#include <gtest/gtest.h>
#include "VxSNMPVarList.h"

namespace {
const VxOptionPairDef kEnable[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
const VxOptionPairDef kMode[] = {{1, "Access Point"}, {2, "WDS with AP"}, {3, "WDS"}, {0, nullptr}};
const VxOptionList EnableList(kEnable);
const VxOptionList ModeList(kMode);

// A row with a null OID ends the table; the other rows give one item for each access kind tested
// below.
const VxSNMPVarDefStatic kTable[] = {
    {"1.3.6.1.4.1.99.1", "Key", integer, notaccess, nullptr},
    {"1.3.6.1.4.1.99.2", "Name", displaystr, readwrite, nullptr},
    {"1.3.6.1.4.1.99.3", "State", integer, readonly, &EnableList},
    {"1.3.6.1.4.1.99.4", "Secret", displaystr, writeonly, nullptr},
    {"1.3.6.1.4.1.99.5", "Off", integer, invalid, nullptr},
    {"1.3.6.1.4.1.99.6", "Calc", integer, derived, nullptr},
    {"1.3.6.1.4.1.99.7", "Hid", integer, readwrite | hidden, nullptr},
    {nullptr, nullptr, 0, 0, nullptr},
};
}  // namespace

TEST(VarList, CopiesTableAndSharesOptions) {
  // The seven rows before the terminator are copied. The option list is shared by pointer, while
  // each item's value and instance start empty.
  VxSNMPVarList l(kTable, MVT_FMV, 1);
  ASSERT_EQ(l.Count(), 7);
  EXPECT_EQ(l.Item(2).Options, &EnableList);
  EXPECT_EQ(l.Item(1).Oid, QByteArray("1.3.6.1.4.1.99.2"));
  EXPECT_TRUE(l.Item(1).Value.isEmpty());
  EXPECT_TRUE(l.Item(1).Instance.isEmpty());
}

// Assign copies the list type, the key count, the description and the definitions, but the target
// keeps its own InstanceSuffix.
TEST(VarList, AssignKeepsInstanceSuffixOfTarget) {
  VxSNMPVarList src(kTable, MVT_UMV, 2);
  src.Description = "rows";
  src.InstanceSuffix = "9";
  VxSNMPVarList dst;
  dst.InstanceSuffix = "1";
  dst.Assign(src);
  EXPECT_EQ(dst.ListType, MVT_UMV);
  EXPECT_EQ(dst.KeyCount, 2);
  EXPECT_EQ(dst.Description, "rows");
  EXPECT_EQ(dst.InstanceSuffix, QByteArray("1"));
  dst.Item(1).Value = "changed";
  EXPECT_TRUE(src.Item(1).Value.isEmpty()) << "Assign must deep-copy definitions";
}

TEST(VarList, FlagTests) {
  VxSNMPVarList l(kTable, MVT_FMV, 1);
  struct Row { int i; bool req, written, shown, hid; };
  // Counting the rows: items 0, 1, 2 and 5 are shown and items 3, 4 and 6 are hidden, which gives
  // the totals 4 and 3 checked after the loop; readwrite combined with hidden is requested and
  // written, yet hidden.
  const Row rows[] = {
      {0, false, true, true, false},   // key: written as part of the instance, shown
      {1, true, true, true, false},
      {2, true, false, true, false},
      {3, false, true, false, true},   // exactly writeonly: hidden column
      {4, false, false, false, true},  // invalid: nothing but a hidden column
      {5, false, false, true, false},  // derived: shown, never requested
      {6, true, true, false, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.i);
    EXPECT_EQ(l.IsRequested(r.i), r.req);
    EXPECT_EQ(l.IsWritten(r.i), r.written);
    EXPECT_EQ(l.IsColumnShown(r.i), r.shown);
    EXPECT_EQ(l.IsColumnHidden(r.i), r.hid);
  }
  EXPECT_EQ(l.ShownColumnCount(), 4);
  EXPECT_EQ(l.HiddenColumnCount(), 3);
  // A key flagged invalid is not written; in a scalar list a key position means nothing.
  l.Item(0).Access = invalid;
  EXPECT_FALSE(l.IsWritten(0));
  // With list type SVT_SV and a key count of 0, item 0 has no key role, so notaccess leaves it
  // unwritten.
  VxSNMPVarList s(kTable, SVT_SV, 0);
  EXPECT_FALSE(s.IsWritten(0));
}

// Turning a value into text falls back to the value when nothing matches; turning text into a
// value matches words without regard to case.
TEST(OptionList, Conversions) {
  EXPECT_EQ(EnableList.ValueToText("1"), "Enable");
  EXPECT_EQ(EnableList.ValueToText("5"), "5");
  EXPECT_EQ(EnableList.TextToValue("enable"), "1");
  EXPECT_EQ(EnableList.TextToValue("5"), "5");
  // Neither (NULL) nor text with a non-digit in it finds an index.
  EXPECT_EQ(EnableList.IndexOfValue("(NULL)"), -1);
  EXPECT_EQ(EnableList.IndexOfValue("x1"), -1);
  EXPECT_EQ(ModeList.SelectIndex("1"), 0);
  // "wds" selects WDS at index 2, not "WDS with AP", so matching is on the whole text.
  EXPECT_EQ(ModeList.SelectIndex("wds"), 2);
  EXPECT_EQ(ModeList.SelectIndex("(NULL)"), -1);
}

// A prefix list replaces a matching OID prefix with its name and keeps the rest; going back, the
// name is matched without regard to case.
TEST(OptionList, PrefixAndTextualKinds) {
  VxOptionList p(prefix);
  p.AppendText("1.3.6.1.2.1", "mib-2");
  EXPECT_EQ(p.ValueToText("1.3.6.1.2.1.1.5"), "mib-2.1.5");
  EXPECT_EQ(p.TextToValue("MIB-2.1.5"), "1.3.6.1.2.1.1.5");
  VxOptionList t(textual, true);
  t.AppendText("a", "Alpha");
  EXPECT_EQ(t.ValueToText("a"), "Alpha");
  EXPECT_EQ(t.ValueToText("A"), "A");  // case-sensitive list
}
