// The binding layer: values into controls and back, list views, status texts, both modes, against
// a scripted agent that records what went over the wire.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <mutex>

#include "FakeAgent.h"
#include "shared/New_req2Edit.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxRadioGroup.h"
#include "VxSnmpTransport.h"

namespace {

// Each option list ends with a null-text entry; EnableList maps 0 and 1 to Disable and Enable, so
// a check box bound through it shows checked for 1 and writes back 0 when unchecked.
const VxOptionPairDef kEnable[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
// ModeList values start at 1, so a combo box or radio index is one below the value: value 2 shows
// as index 1, "WDS with AP".
const VxOptionPairDef kMode[] = {{1, "Access Point"}, {2, "WDS with AP"}, {3, "WDS"}, {0, nullptr}};
const VxOptionList EnableList(kEnable);
const VxOptionList ModeList(kMode);

// R is joined to each OID tail by string literal concatenation; keep the space after it, since R
// followed directly by a quote would begin a raw string literal.
#define R "1.3.6.1.4.1.32473.11.37.4"
// Bind uses positions 0 to 6 of this table, and the null row ends it. Only Version is read-only,
// which is why a set of all bound controls carries six OIDs.
const VxSNMPVarDefStatic kScalars[] = {
    {R ".1.1", "Name", displaystr, readwrite, nullptr},      // edit
    {R ".1.2", "Mode", integer, readwrite, &ModeList},       // combo box
    {R ".1.3", "State", integer, readwrite, &EnableList},    // check box
    {R ".1.4", "Band", integer, readwrite, &ModeList},       // radio group
    {R ".1.5", "Address", ipaddress, readwrite, nullptr},    // edit
    {R ".1.6", "Version", displaystr, readonly, nullptr},    // label
    {R ".1.7", "Channel", integer, readwrite, nullptr},      // edit
    {nullptr, nullptr, 0, 0, nullptr},
};
// Columns for the list tests. The first entry has no real OID and is not-accessible, yet it
// becomes column 0 holding each row's index. MAC and Use are read per row as .2.1.2.n and
// .2.1.3.n.
const VxSNMPVarDefStatic kRows[] = {
    {" ", "Index", integer, notaccess, nullptr},
    {R ".2.1.2", "MAC", macaddress, readwrite, nullptr},
    {R ".2.1.3", "Use", integer, readwrite, &EnableList},
    {nullptr, nullptr, 0, 0, nullptr},
};

// Splits dotted text into numbers, so "1.3.6" gives 1, 3, 6. A part that is not a number, and
// empty text, become 0, because QByteArray::toUInt returns 0 when it fails.
FakeOid oidOf(const std::string &text) {
  FakeOid o;
  for (const QByteArray &part : QByteArray::fromStdString(text).split('.')) o.push_back(part.toUInt());
  return o;
}

// A small agent with a writable MIB: gets, get-nexts and sets as a real one answers them.
class MibAgent {
public:
  // Serve, Set and Value all take Mutex, so the map is never read and written at the same time,
  // whichever thread the fake agent answers on.
  MibAgent() : Agent([this](const FakeRequest &r) { return Serve(r); }) {}
  bool Start() { return Agent.Start(); }
  uint16_t Port() const { return Agent.Port(); }
  void Set(const std::string &oid, FakeValue v) {
    std::lock_guard<std::mutex> lock(Mutex);
    Mib[oidOf(oid)] = std::move(v);
  }
  // Reads through operator[], so asking for an OID that is not in the MIB stores a default
  // FakeValue under it, and later gets and get-nexts then find that value.
  FakeValue Value(const std::string &oid) {
    std::lock_guard<std::mutex> lock(Mutex);
    return Mib[oidOf(oid)];
  }
  // When true, every reply is marked silent. The tests use this to leave gets and sets unanswered
  // until the request's timeout.
  bool Silent = false;
  FakeAgent Agent;

private:
  // Answers the varbinds in request order. A set stores and echoes each value. A get-next returns
  // the first stored OID ordered after the asked one, never the asked one itself, or end of MIB
  // view. Any other type looks the OID up exactly and answers NoSuchInstance when it is absent.
  FakeReply Serve(const FakeRequest &req) {
    std::lock_guard<std::mutex> lock(Mutex);
    FakeReply reply;
    reply.silent = Silent;
    for (size_t n = 0; n < req.oids.size(); ++n) {
      const FakeOid &o = req.oids[n];
      if (req.pduType == FakeRequest::kSet) {
        Mib[o] = req.values[n];
        reply.varbinds.push_back({o, req.values[n]});
      } else if (req.pduType == FakeRequest::kGetNext) {
        auto it = Mib.upper_bound(o);
        reply.varbinds.push_back(it == Mib.end() ? FakeVarBind{o, FakeValue::EndOfMibView()} : FakeVarBind{it->first, it->second});
      } else {
        auto it = Mib.find(o);
        reply.varbinds.push_back({o, it == Mib.end() ? FakeValue::NoSuchInstance() : it->second});
      }
    }
    return reply;
  }
  std::mutex Mutex;
  std::map<FakeOid, FakeValue> Mib;
};

class Binding : public ::testing::Test {
protected:
  // The temporary directory is a function-level static, so the folder handed to InitSnmpLibrary
  // lasts until the program exits rather than ending with this function.
  static void SetUpTestSuite() {
    static QTemporaryDir dir;
    InitSnmpLibrary(dir.path());
  }
  static void TearDownTestSuite() { VxSnmpTransport::CloseAll(); }
  // Each test gets a fresh agent on its own port and a session with separate read and write
  // communities; the set test checks that a set goes out with the write one.
  void SetUp() override {
    ASSERT_TRUE(Agent.Start());
    SessionDevice = {"127.0.0.1", Agent.Port()};
    SessionSecurity = VxSNMPSecurity{};
    SessionSecurity.Version = 1;
    SessionSecurity.ReadCommunity = "salven";
    SessionSecurity.WriteCommunity = "tormund";
    // Starting values the get tests expect: Mode 2 is index 1 in ModeList, Band 3 is its third
    // option, and State 1 is Enable, so the box is checked.
    Agent.Set(R ".1.1.0", FakeValue::OctetString("outdoor-ap"));
    Agent.Set(R ".1.2.0", FakeValue::Integer(2));
    Agent.Set(R ".1.3.0", FakeValue::Integer(1));
    Agent.Set(R ".1.4.0", FakeValue::Integer(3));
    Agent.Set(R ".1.5.0", FakeValue::IpAddress(10, 0, 0, 7));
    Agent.Set(R ".1.6.0", FakeValue::OctetString("v1.2.3"));
    Agent.Set(R ".1.7.0", FakeValue::Integer(36));
    // Three table rows, of which only row 2 has Use 0. The filtered list test drops that row, and
    // the list test shows it as Disable. The MACs differ only in their last byte, which is the row
    // number.
    for (uint32_t row : {1u, 2u, 3u}) {
      Agent.Set(R ".2.1.2." + std::to_string(row), FakeValue::OctetString(std::string("\x00\x0d\x88\x1a\x2b", 5) + char(row)));
      Agent.Set(R ".2.1.3." + std::to_string(row), FakeValue::Integer(row == 2 ? 0 : 1));
    }
    // Gives a get-next past the table's last cell a real successor instead of end of MIB view.
    Agent.Set(R ".3.0", FakeValue::Integer(0));  // what follows the table
  }
  // A message box handler installed by a test is global, so it is cleared after every test.
  void TearDown() override { VxMessageBox::ClearTestHandler(); }

  // Every control is a child of Form, which deletes them when Controls goes out of scope. Form is
  // the first member, so it exists before the constructor body parents widgets to it.
  struct Controls {
    QWidget Form;
    QLineEdit *Name, *Address, *Channel;
    QComboBox *Mode;
    QCheckBox *State;
    VxRadioGroup *Band;
    QLabel *Version;
    Controls() {
      Name = new QLineEdit(&Form);
      Address = new QLineEdit(&Form);
      Channel = new QLineEdit(&Form);
      Mode = new QComboBox(&Form);
      State = new QCheckBox(&Form);
      Band = new VxRadioGroup(&Form);
      Version = new QLabel(&Form);
    }
  };
  // The positions passed here are indexes into kScalars, so reordering that table means changing
  // them too. Binding a combo box or radio group fills it from the variable's option list: three
  // entries for ModeList, which the first test checks before any get.
  void Bind(VxSNMPRequest2Edits &b, Controls &c) {
    b.Request->Variables = VxSNMPVarList(kScalars, SVT_SV, 0);
    b.BindEdit(0, "%s", c.Name);
    b.BindComboBox(1, c.Mode);
    b.BindControl(2, c.State);
    b.BindRadioGroup(3, c.Band);
    b.BindEdit(4, "%s", c.Address);
    b.BindLabel(5, c.Version);
    b.BindEdit(6, "%u", c.Channel);
  }
  MibAgent Agent;
};

}  // namespace

TEST_F(Binding, BlockingGetShowsTheDevicesValues) {
  Controls c;
  VxSNMPRequest2Edits b(&c.Form);
  b.Asynchronous = false;
  Bind(b, c);
  EXPECT_EQ(c.Mode->count(), 3);
  EXPECT_EQ(c.Band->Count(), 3);
  // With Asynchronous false, Get returns only after the answer has been written into the controls,
  // so the checks can follow directly.
  ASSERT_TRUE(b.Get());
  EXPECT_FALSE(b.Busy);
  // A scalar list counts as a single row.
  EXPECT_EQ(b.RowCount, 1);
  EXPECT_EQ(c.Name->text(), "outdoor-ap");
  EXPECT_EQ(c.Mode->currentText(), "WDS with AP");
  EXPECT_TRUE(c.State->isChecked());
  // Band value 3 is the third ModeList option, so the radio index is 2.
  EXPECT_EQ(c.Band->ItemIndex(), 2);
  EXPECT_EQ(c.Address->text(), "10.0.0.7");
  EXPECT_EQ(c.Version->text(), "v1.2.3");
  EXPECT_EQ(c.Channel->text(), "36");
}

TEST_F(Binding, BlockingGetThatTimesOutStillShowsWhatTheEngineLeft) {
  Controls c;
  VxSNMPRequest2Edits b(&c.Form);
  b.Asynchronous = false;
  Bind(b, c);
  b.Request->Timeout = 20;
  b.Request->Retries = 0;
  c.Name->setText("stale");
  Agent.Silent = true;
  // No answer arrives and Get returns false, yet RowCount stays 1 and every control is overwritten
  // from the variables as the engine left them. The earlier "stale" text is gone, the integer edit
  // shows (NULL) and no combo entry is selected.
  EXPECT_FALSE(b.Get());
  EXPECT_EQ(b.RowCount, 1);
  EXPECT_EQ(c.Name->text(), "");          // an empty display string
  EXPECT_EQ(c.Channel->text(), "(NULL)");
  EXPECT_EQ(c.Mode->currentIndex(), -1);
}

TEST_F(Binding, SetWritesExactlyWhatTheControlsShow) {
  Controls c;
  VxSNMPRequest2Edits b(&c.Form);
  b.Asynchronous = false;
  Bind(b, c);
  ASSERT_TRUE(b.Get());
  c.Name->setText("roof");
  c.Mode->setCurrentIndex(2);      // WDS
  c.State->setChecked(false);      // Disable = 0
  c.Band->SetItemIndex(0);         // Access Point = 1
  c.Address->setText("192.168.000.010");
  c.Channel->setText("0012");
  // Clears the agent's record, so only the set is counted.
  Agent.Agent.ClearRequests();
  ASSERT_TRUE(b.SetFromControls(true, true));
  const auto reqs = Agent.Agent.Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].pduType, FakeRequest::kSet);
  EXPECT_EQ(reqs[0].community, "tormund");
  ASSERT_EQ(reqs[0].oids.size(), 6u) << "the read-only label is not written";
  EXPECT_EQ(Agent.Value(R ".1.1.0"), FakeValue::OctetString("roof"));
  EXPECT_EQ(Agent.Value(R ".1.2.0"), FakeValue::Integer(3));
  EXPECT_EQ(Agent.Value(R ".1.3.0"), FakeValue::Integer(0));
  EXPECT_EQ(Agent.Value(R ".1.4.0"), FakeValue::Integer(1));
  EXPECT_EQ(Agent.Value(R ".1.5.0"), FakeValue::IpAddress(192, 168, 0, 10));
  EXPECT_EQ(Agent.Value(R ".1.7.0"), FakeValue::Integer(12));
  EXPECT_EQ(b.Request->Variables.Item(4).Value, "192.168.0.10");
}

TEST_F(Binding, BadControlTextRaisesAndSendsNothing) {
  struct Row {
    const char *address, *channel;
    int32_t code;
  };
  // Both rows hold a value that SetFromControls rejects before sending: an address with only three
  // parts, and a channel of 4294967296, one above the largest unsigned 32-bit value for the %u
  // edit. Both raise the same HelpContext.
  const Row rows[] = {{"10.1.1", "1", -518}, {"10.1.1.1", "4294967296", -518}};
  for (const Row &r : rows) {
    Controls c;
    VxSNMPRequest2Edits b(&c.Form);
    b.Asynchronous = false;
    Bind(b, c);
    c.Address->setText(r.address);
    c.Channel->setText(r.channel);
    Agent.Agent.ClearRequests();
    int32_t raised = 0;
    try {
      b.SetFromControls(true, true);
    } catch (const VxException &e) {
      raised = e.HelpContext;
    }
    EXPECT_EQ(raised, r.code);
    // Busy is false after the throw and the agent recorded no request, so a rejected text leaves
    // nothing pending.
    EXPECT_FALSE(b.Busy);
    EXPECT_EQ(Agent.Agent.RequestCount(), 0u);
  }
}

TEST_F(Binding, NormalisedValues) {
  struct Row {
    int32_t syntax;
    const VxOptionList *options;
    const char *in, *out;
  };
  // Worked cases. Leading zeros are read as decimal, so 010 gives 10 and 013 gives 13. An octet
  // above 255 wraps: 300 gives 300 - 256 = 44. The prefixes 0x, $ and x mark hex, so 0x0A, $b and
  // x0C give 10, 11 and 12. An empty octet string becomes (NULL), while (NULL) as a display string
  // becomes empty. Timeticks count hundredths, so 100 is one second.
  const Row rows[] = {
      {integer, nullptr, "0012", "12"},   {integer, nullptr, "", "0"},
      {ipaddress, nullptr, "192.168.000.010", "192.168.0.10"},
      {ipaddress, nullptr, "300.1.1.1", "44.1.1.1"},
      {ipaddress, nullptr, "0x0A.$b.x0C.013", "10.11.12.13"},
      {macaddress, nullptr, "00 0d 88 1a 2b 3c", "000D881A2B3C"},
      {octetstr, nullptr, "", "(NULL)"},  {displaystr, nullptr, "(NULL)", ""},
      {integer, &EnableList, "Disable", "Disable"}, {integer, &EnableList, "7", "7"},
      {boolean, nullptr, "true", "true"}, {timeticks, nullptr, "100", "0:00:01.00"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.in);
    VxSNMPVarDef d;
    d.Syntax = r.syntax;
    d.Options = r.options;
    // NormaliseValue is static and needs only Syntax and Options. A number missing from the option
    // list, 7, passes through unchanged instead of being rejected.
    EXPECT_EQ(VxSNMPRequest2Edits::NormaliseValue(d, r.in), r.out);
  }
}

TEST_F(Binding, AsyncGetAndSetReportThroughTheirEvents) {
  Controls c;
  VxSNMPRequest2Edits b(&c.Form);
  Bind(b, c);
  std::vector<int32_t> gets, sets;
  // Asynchronous keeps its default here. Each completion pushes its error code, and 0 marks
  // success.
  b.OnGetDone = [&](VxSNMPRequest2Controls *, const VxSNMPError &r) { gets.push_back(r.Code); };
  b.OnSetDone = [&](VxSNMPRequest2Controls *, const VxSNMPError &r) { sets.push_back(r.Code); };
  ASSERT_TRUE(b.Get());
  // Get returns as soon as the request is sent. Busy stays true until the answer is handled, which
  // needs the event loop that qWaitFor runs.
  EXPECT_TRUE(b.Busy);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !gets.empty(); }, 5000));
  EXPECT_FALSE(b.Busy);
  EXPECT_EQ(gets, std::vector<int32_t>({0}));
  EXPECT_EQ(c.Name->text(), "outdoor-ap");
  c.Name->setText("async");
  b.SetFromControls(true, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !sets.empty(); }, 5000));
  EXPECT_EQ(sets, std::vector<int32_t>({0}));
  EXPECT_EQ(Agent.Value(R ".1.1.0"), FakeValue::OctetString("async"));

  // A silent agent with a 20 ms timeout and no retries makes this get fail. OnGetDone still fires,
  // with -405, and Busy is cleared.
  b.Request->Timeout = 20;
  b.Request->Retries = 0;
  Agent.Silent = true;
  b.Get();
  EXPECT_TRUE(QTest::qWaitFor([&] { return gets.size() == 2; }, 5000));
  EXPECT_EQ(gets.back(), -405);
  EXPECT_FALSE(b.Busy);
}

TEST_F(Binding, ListViewWalkSelectToEditAndDesignedColumns) {
  QWidget form;
  QTreeWidget view(&form);
  QLineEdit mac(&form);
  QCheckBox use(&form);
  VxSNMPRequest2Edits b(&form);
  b.Asynchronous = false;
  b.Request->Variables = VxSNMPVarList(kRows, MVT_FMV, 1);
  // Passing true builds the columns from the variables, one for each, with the Index entry first.
  b.BindListView(&view, true);
  // The MAC edit uses %h and then shows the same upper-case hex as the list column.
  b.BindEdit(1, "%h", &mac);
  b.BindControl(2, &use);
  ASSERT_EQ(view.columnCount(), 3);
  EXPECT_EQ(view.headerItem()->text(0), "Index");
  ASSERT_TRUE(b.Get());
  ASSERT_EQ(view.topLevelItemCount(), 3);
  EXPECT_EQ(view.topLevelItem(1)->text(0), "2");
  EXPECT_EQ(view.topLevelItem(1)->text(1), "000D881A2B02");
  EXPECT_EQ(view.topLevelItem(1)->text(2), "Disable");
  EXPECT_FALSE(mac.isEnabled()) << "controls wait for a row to be selected";
  // Selecting the second row enables the bound controls and fills them from that row: its MAC, and
  // Use 0, so the box is unchecked.
  view.setCurrentItem(view.topLevelItem(1));
  EXPECT_TRUE(mac.isEnabled());
  EXPECT_EQ(mac.text(), "000D881A2B02");
  EXPECT_FALSE(use.isChecked());

  // Editing the selected row writes that row only.
  use.setChecked(true);
  Agent.Agent.ClearRequests();
  // Only row 2 changes, from 0 to 1; row 1 is checked to confirm it keeps its 1.
  ASSERT_TRUE(b.SetFromControls(true, true));
  EXPECT_EQ(Agent.Value(R ".2.1.3.2"), FakeValue::Integer(1));
  EXPECT_EQ(Agent.Value(R ".2.1.3.1"), FakeValue::Integer(1));
  EXPECT_EQ(view.topLevelItem(1)->text(2), "Enable") << "the list is read again after the set";

  // A page's own column design stays; too few columns are rebuilt, hidden ones first.
  QTreeWidget designed(&form);
  designed.setHeaderLabels({"No.", "Station", "On"});
  designed.setColumnWidth(1, 177);
  VxSNMPRequest2Edits d(&form);
  d.Request->Variables = VxSNMPVarList(kRows, MVT_FMV, 1);
  // Passing false leaves the headers and widths of a view that already has enough columns.
  d.BindListView(&designed, false);
  EXPECT_EQ(designed.headerItem()->text(1), "Station");
  EXPECT_EQ(designed.columnWidth(1), 177);
  // Key is write-only. The rebuilt view puts it in hidden column 0 and moves Index to column 1,
  // for three columns in all.
  const VxSNMPVarDefStatic withHidden[] = {{" ", "Index", integer, notaccess, nullptr},
                                           {R ".2.1.9", "Key", displaystr, writeonly, nullptr},
                                           {R ".2.1.2", "MAC", macaddress, readwrite, nullptr},
                                           {nullptr, nullptr, 0, 0, nullptr}};
  QTreeWidget few(&form);
  few.setHeaderLabels({"only"});
  VxSNMPRequest2Edits h(&form);
  h.Request->Variables = VxSNMPVarList(withHidden, MVT_FMV, 1);
  h.BindListView(&few, true);
  ASSERT_EQ(few.columnCount(), 3);
  EXPECT_EQ(few.headerItem()->text(0), "Key");
  EXPECT_TRUE(few.isColumnHidden(0));
  EXPECT_EQ(few.headerItem()->text(1), "Index");
}

TEST_F(Binding, NumberedFilteredRows) {
  QWidget form;
  QTreeWidget view(&form);
  // New_req2Edit with MVT_UMV and a filter leaves out rows whose column 2 reads Disable, and
  // column 0 numbers the rows shown. Rows 1 and 3 remain, shown as 1 and 2, and the second holds
  // row 3's MAC.
  New_req2Edit b(&form);
  b.Asynchronous = false;
  b.Request->Variables = VxSNMPVarList(kRows, MVT_UMV, 1);
  b.BindListView(&view, false);
  b.FilterText = "Disable";
  b.FilterIndex = 2;
  ASSERT_TRUE(b.Get());
  ASSERT_EQ(view.topLevelItemCount(), 2);
  EXPECT_EQ(view.topLevelItem(0)->text(0), "1");
  EXPECT_EQ(view.topLevelItem(1)->text(0), "2");
  EXPECT_EQ(view.topLevelItem(1)->text(1), "000D881A2B03");
}

TEST_F(Binding, ErrorsWhileHandlingAnAnswerGoToTheStatusText) {
  const VxSNMPVarDefStatic bad[] = {{R ".1.7", "Channel", integer, readwrite, nullptr},
                                    {nullptr, nullptr, 0, 0, nullptr}};
  QWidget form;
  QStatusBar bar(&form);
  QCheckBox box(&form);
  VxSNMPRequest2Edits b(&form);
  b.Request->Variables = VxSNMPVarList(bad, SVT_SV, 0);
  b.BindControl(0, &box);  // a check box without option list on an integer: cannot be shown
  b.AttachStatusBar(&bar);
  int done = 0;
  b.OnGetDone = [&](VxSNMPRequest2Controls *, const VxSNMPError &) { ++done; };
  // Asynchronous here. The error raised while writing the answer into the box is caught during
  // completion and written to the status bar between a Get: prefix and a Receive at suffix.
  // OnGetDone is not called.
  b.Get();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !b.Busy; }, 5000));
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(bar.currentMessage().startsWith(
      "Get: (VxSNMP++) Bad syntax of the associated SNMP variable's (partial) data!. Receive at "))
      << bar.currentMessage().toStdString();
  b.Request->Variables.Description = "channel";
  // StatusText builds the same line from any text and adds Request: with the list's Description
  // when one is set.
  EXPECT_TRUE(b.StatusText("x").startsWith("Get: x Request:channel. Receive at "));

  // Without a status control the message goes to a message box owned by the page.
  QStringList shown;
  // The handler replaces the real message box, records each text and answers Ok, so no dialog
  // blocks the test.
  VxMessageBox::SetTestHandler([&](const VxMessageBoxCall &call) {
    shown << call.Text;
    return int(QMessageBox::Ok);
  });
  // quiet has no status bar attached, so the same error reaches the message box as the bare
  // message, without the operation prefix.
  VxSNMPRequest2Edits quiet(&form);
  quiet.Request->Variables = VxSNMPVarList(bad, SVT_SV, 0);
  quiet.BindControl(0, &box);
  quiet.Get();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !quiet.Busy; }, 5000));
  EXPECT_EQ(shown, QStringList({"(VxSNMP++) Bad syntax of the associated SNMP variable's (partial) data!"}));

  // A page's own handler that raises inside a completion (a further, blocking read of a device
  // whose address does not resolve) is reported the same way, under its operation, not lost in
  // the event pump.
  Controls c;
  VxSNMPRequest2Edits chained(&c.Form);
  Bind(chained, c);
  chained.AttachStatusBar(&bar);
  VxSNMPRequest2Edits unreachable(&c.Form);
  unreachable.Asynchronous = false;
  unreachable.Request->Variables = VxSNMPVarList(kScalars, SVT_SV, 0);
  // An octet of 300 makes this address invalid, so the nested blocking get raises.
  unreachable.Request->Device.Address = "10.0.0.300";
  chained.OnGetDone = [&](VxSNMPRequest2Controls *, const VxSNMPError &) { unreachable.Get(); };
  // Copies the same handler, so a set's completion runs the same failing read.
  chained.OnSetDone = chained.OnGetDone;
  const std::pair<std::function<void()>, QString> operations[] = {
      {[&] { chained.Get(); }, "Get: "}, {[&] { chained.SetFromControls(false, true); }, "Set: "}};
  // Each operation must report its completion's failed nested get under its own prefix, and
  // chained must not be left busy.
  for (const auto &[start, prefix] : operations) {
    SCOPED_TRACE(prefix.toStdString());
    bar.clearMessage();
    start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.currentMessage().isEmpty(); }, 5000));
    EXPECT_TRUE(bar.currentMessage().startsWith(prefix + "(VxSNMP++) Invalid IP Address or DNS name!. Receive at "))
        << bar.currentMessage().toStdString();
    EXPECT_FALSE(chained.Busy);
  }
}

TEST_F(Binding, BindingErrorsAndAClosedPageNeverTouched) {
  QWidget form;
  QComboBox box(&form);
  VxSNMPRequest2Edits b(&form);
  b.Request->Variables = VxSNMPVarList(kScalars, SVT_SV, 0);
  int32_t raised = 0;
  try {
    // Name is a display string with no option list, so it cannot fill a combo box, and binding
    // raises -520.
    b.BindComboBox(0, &box);
  } catch (const VxException &e) {
    raised = e.HelpContext;
  }
  EXPECT_EQ(raised, -520);

  // A page closing with its get outstanding: the late answer must find nothing to touch.
  int calls = 0;
  {
    Controls c;
    auto *page = new VxSNMPRequest2Edits(&c.Form);
    Bind(*page, c);
    page->OnGetDone = [&](VxSNMPRequest2Controls *, const VxSNMPError &) { ++calls; };
    // The get is sent asynchronously, and the page is deleted right after, before any answer can
    // be handled.
    page->Get();
    delete page;
  }
  // Gives the late answer 200 ms to arrive; OnGetDone must still not have run for the deleted
  // page.
  QTest::qWait(200);
  EXPECT_EQ(calls, 0);
}
