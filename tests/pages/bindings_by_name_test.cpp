// Bindings by catalogue name: every page of the menu binds only what its requests hold, and a name,
// position or control that is wrong stops the page's creation with a message that says which.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "PageFixture.h"
#include "PageMenu.h"
#include "PageTablesInfo.h"
#include "PageTablesLan.h"

namespace {

using PagesBindByName = PageFixture;

// Creates each menu entry that has a factory, with the main window as owner only where the entry
// asks for it. A binding error becomes a non-fatal failure, so the loop still reaches the
// remaining pages. built counts attempts, failed ones included.
TEST_F(PagesBindByName, EveryBuiltPageOfTheMenuBindsWhatItsRequestsHold) {
  int built = 0;
  for (const VxPageEntry &e : PageEntries()) {
    if (!e.Create) continue;
    SCOPED_TRACE(e.Title);
    QDialog *page = nullptr;
    try {
      page = e.Create(e.OwnedByMainWindow ? Main.get() : nullptr, {});
    } catch (const VxBindingError &x) {
      ADD_FAILURE() << x.what();
    }
    delete page;
    ++built;
  }
  // At least seven entries must have a factory.
  EXPECT_GE(built, 7);
}

// A dialog named FM_Test holding an edit, a combo box and a label for the rows to find by object
// name. Names match case-sensitively, as the ED_IPAddr row shows.
struct Form : QDialog {
  Form() {
    setObjectName("FM_Test");
    auto *edit = new QLineEdit(this);
    edit->setObjectName("ED_IpAddr");
    auto *box = new QComboBox(this);
    box->setObjectName("CB_IPFrom");
    auto *label = new QLabel(this);
    label->setObjectName("La_SSID");
  }
};

TEST(BindingByName, AWrongBindingFailsWithAMessageNamingIt) {
  struct Row {
    VxBindingRow binding;
    const char *says;
  };
  // Row fields are position, variable name, instance, control name and format, and -1 looks the
  // variable up by name. bIPAddress sits at position 1 of tblLanAddressCfg, so position 2 is
  // rejected.
  const Row rows[] = {
      {{-1, "bIPAdress", nullptr, "ED_IpAddr", "%s"}, "FM_Test: no variable 'bIPAdress' (the request holds bGetIPFrom, "
                                                       "bIPAddress, bSubnetMask, bDefaultGateway)"},
      {{2, "bIPAddress", nullptr, "ED_IpAddr", "%s"}, "position 2 is not 'bIPAddress'"},
      {{1, "bIPAddress", nullptr, "ED_IPAddr", "%s"}, "no control 'ED_IPAddr' for 'bIPAddress'"},
      {{1, "bIPAddress", nullptr, "ED_IpAddr", nullptr}, "edit 'ED_IpAddr' has no format"},
      {{0, "bGetIPFrom", nullptr, "CB_IPFrom", "%s"}, "'CB_IPFrom' is no edit but has format %s"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.says);
    Form form;
    VxSNMPRequest2Edits request(&form);
    request.Request->Variables = VxSNMPVarList(tblLanAddressCfg, SVT_SV, 0);
    std::string message;
    try {
      request.BindTable({r.binding});
    } catch (const VxBindingError &e) {
      message = e.what();
    }
    EXPECT_NE(message.find(r.says), std::string::npos) << message;
    EXPECT_TRUE(request.Bindings.empty()) << "nothing was bound";
  }
}

TEST(BindingByName, InstancesTellPerRadioVariablesApart) {
  Form form;
  VxSNMPRequest2Edits request(&form);
  // Both radio tables go into one list, so each name appears twice and only the instance tells
  // them apart: stSSID is at 0 for instance 1 and at 5 for instance 2.
  request.Request->Variables = VxSNMPVarList(tblStatusRadioA, MVT_SV, 0);
  request.Request->Variables.Append(tblStatusRadioG);
  auto *label = form.findChild<QLabel *>("La_SSID");

  EXPECT_EQ(request.IndexOf({"stSSID", "1"}), 0);
  EXPECT_EQ(request.IndexOf({"stSSID", "2"}), 5);
  EXPECT_EQ(request.IndexOf({"stChannel", "2"}), 6);
  std::string message;
  try {
    request.BindLabel("stSSID", label);  // both radios hold it
  } catch (const VxBindingError &e) {
    message = e.what();
  }
  EXPECT_NE(message.find("more than one variable 'stSSID': name its instance"), std::string::npos) << message;
  EXPECT_THROW(request.IndexOf({"stSSID", "3"}), VxBindingError);

  message.clear();
  try {
    request.BindTable({{0, "stSSID", "2", "La_SSID", nullptr}});  // position 0 is the first radio's
  } catch (const VxBindingError &e) {
    message = e.what();
  }
  EXPECT_NE(message.find("position 0 is not 'stSSID' instance 2"), std::string::npos) << message;

  // With -1, the name and instance alone select position 5, and the label is bound there.
  request.BindTable({{-1, "stSSID", "2", "La_SSID", nullptr}});
  ASSERT_EQ(request.Bindings.size(), 1u);
  EXPECT_EQ(request.Bindings[0].Index, 5);
  EXPECT_EQ(request.Bindings[0].Control, label);
}

}  // namespace
