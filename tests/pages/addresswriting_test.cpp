// The pages that write addresses: every form the address check accepts (hexadecimal parts, leading
// zeros, a leading blank) reaches the device as the address the check read, never another one.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "PageFixture.h"
#include "basic/LanCfg.h"
#include "basic/Wirless.h"
#include "status/LogSetForm.h"

namespace {

using AddressWriting = PageFixture;

// The value last set for each object the trace shows, by identifier.
std::map<QString, QString> lastSets(const QStringList &sets) {
  // The first three space-separated words of each line are skipped and every later word is read as
  // a name=value binding. Values are overwritten line by line, so the last write of an object
  // wins: lines "A B C x=1 y=2" then "A B C x=3" give x→3, y→2.
  std::map<QString, QString> values;
  for (const QString &line : sets)
    for (const QString &binding : line.split(' ').mid(3)) {
      // The split is at the first '=', so for "x=\"1\"" the name is "x" and the value is "\"1\"",
      // quotes included.
      const int eq = int(binding.indexOf('='));
      values[binding.left(eq)] = binding.mid(eq + 1);
    }
  return values;
}

}  // namespace

TEST_F(AddressWriting, TheLanPageWritesWhatTheCheckRead) {
  struct Row {
    const char *ip, *mask, *gateway, *dns1, *dns2;
    // The first five fields are what is typed into the page; the last five are the text each
    // address must reach the device as.
    const char *wireIp, *wireMask, *wireGateway, *wireDns1, *wireDns2;
  };
  // The first row uses hexadecimal parts in four spellings ("0x0A" is 10, "$FF" and "xFF" are 255,
  // "X0b" is 11). The second uses a leading blank, leading zeros and an empty field. "0012" goes
  // out as 12, so leading zeros are read as decimal, not octal, and the empty DNS field goes out
  // as 0.0.0.0.
  const Row rows[] = {
      {"0x0A.1.1.1", "0xFF.$FF.xFF.0", "0x0A.1.1.0xFE", "$0A.0.0.0x35", "X0b.0.0.54",  //
       "10.1.1.1", "255.255.255.0", "10.1.1.254", "10.0.0.53", "11.0.0.54"},
      {" 10.000.001.003", "255.255.255.000", "10.0.1.01", "", "0012.0.0.1",  //
       "10.0.1.3", "255.255.255.0", "10.0.1.1", "0.0.0.0", "12.0.0.1"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.ip);
    // A fresh page for each row, so nothing typed or read for one row carries into the next.
    TFM_LanCfg page(Main.get());
    page.FormCreate();
    page.ED_IpAddr->setText(r.ip);
    page.ED_SubMask->setText(r.mask);
    page.ED_DefGw->setText(r.gateway);
    page.EDT_DNS1->setText(r.dns1);
    page.EDT_DNS2->setText(r.dns2);
    // Trace and message boxes are cleared just before the click, so only what this Apply wrote and
    // showed is checked.
    Sim.ClearTrace();
    Boxes.clear();
    page.BT_LanCfgOk->click();

    const std::map<QString, QString> sent = lastSets(Sim.TraceOf("SET"));
    // Six distinct objects: the five addresses checked below and one more the page writes. On
    // failure the trace and box texts are printed.
    ASSERT_EQ(sent.size(), 6u) << Sim.TraceOf("SET").join("\n").toStdString() << BoxTexts().join("\n").toStdString();
    EXPECT_EQ(sent.at(OidR("2.2.2.0")), r.wireIp);
    EXPECT_EQ(sent.at(OidR("2.2.3.0")), r.wireMask);
    EXPECT_EQ(sent.at(OidR("2.2.4.0")), r.wireGateway);
    EXPECT_EQ(sent.at(OidR("2.2.5.0")), r.wireDns1);
    EXPECT_EQ(sent.at(OidR("2.2.6.0")), r.wireDns2);
    // The only box is the reconnect notice, which shows that no address was refused by the check.
    EXPECT_EQ(BoxTexts(), QStringList{"Warning: Wait for a moment,Please connect with new IP address!."});
  }
}

TEST_F(AddressWriting, TheLogSettingsPageWritesWhatTheCheckRead) {
  struct Row {
    const char *logServer, *smtpServer;
    // The log server goes out bare, as an address, while the SMTP server goes out quoted.
    const char *wireLogServer, *wireSmtpServer;  // the SMTP server goes as text
  };
  const Row rows[] = {
      {"0x0A.0.0.9", "$0A.0.0.0x19", "10.0.0.9", "\"10.0.0.25\""},
      {"010.000.0.09", "10.0.000.025", "10.0.0.9", "\"10.0.0.25\""},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.logServer);
    TLogSetForm page(Main.get());
    page.FormCreate();
    page.LogServerEdit->setText(r.logServer);
    // setChecked does not emit clicked(), so the page's click handler is called by hand to make it
    // react as to a user click.
    page.CB_SMTPStatus->setChecked(true);
    page.CB_SMTPStatusClick();
    page.EDT_Server->setText(r.smtpServer);
    page.EDT_Sender->setText("ap@example.com");
    page.EDT_Recipient->setText("ops@example.com");
    Sim.ClearTrace();
    page.Bt_Apply->click();

    const std::map<QString, QString> sent = lastSets(Sim.TraceOf("SET"));
    // ASSERT here because std::map::at below would throw if the object were missing.
    ASSERT_TRUE(sent.count(OidR("6.5.3.2.0")))
        << Sim.TraceOf("SET").join("\n").toStdString() << BoxTexts().join("\n").toStdString();
    EXPECT_EQ(sent.at(OidR("6.5.2.2.0")), r.wireLogServer);
    EXPECT_EQ(sent.at(OidR("6.5.3.2.0")), r.wireSmtpServer);
    EXPECT_EQ(page.StatusBar1->currentMessage(), "Set Success!");
  }
}

TEST_F(AddressWriting, TheWirelessPageWritesTheServersTheCheckRead) {
  TFM_Wirless page(Main.get());
  // Short time-outs keep the page's opening reads and survey from holding up the wait below.
  page.Timeout = page.SurveyTimeout = 50;
  page.FormCreate();
  // The opening reads must all be answered before the fields are filled, or a late answer could
  // overwrite what is typed. The wait gives up after 10000 ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.AnyRequestBusy(); }, 10000));
  const int enterprise = page.A.AuthChoice->findText("WPA2-Enterprise");
  page.A.AuthChoice->setCurrentIndex(enterprise);
  // setCurrentIndex does not emit activated(), which Qt sends only for user choices, so it is
  // emitted by hand for the page to react.
  emit page.A.AuthChoice->activated(enterprise);
  page.A.EapGroupKey->setText("900");
  page.A.RadiusServer->setText("0x0A.0.0.5");
  // The same by-hand activated() for each mode combo set to "Enable".
  auto enable = [](QComboBox *box) {
    box->setCurrentIndex(box->findText("Enable"));
    emit box->activated(box->currentIndex());
  };
  enable(page.A.AccountMode);
  page.A.AccountServer->setText("010.000.0.06");
  enable(page.A.RadiusMode);
  page.A.SecRadiusServer->setText("$0A.0.0.7");
  page.A.SecRadiusPort->setText("1812");
  enable(page.A.SecAccountMode);
  page.A.SecAccountServer->setText(" 10.0.0.0x08");
  Sim.ClearTrace();
  page.Bt_Apply->click();

  const std::map<QString, QString> sent = lastSets(Sim.TraceOf("SET"));
  // No boxes means every server address passed the check.
  EXPECT_EQ(BoxTexts(), QStringList());
  // "0x0A" reads as 10. Server addresses on this page go out quoted, as text.
  EXPECT_EQ(sent.at(OidR("2.1.4.0")), "\"10.0.0.5\"");
  EXPECT_EQ(sent.at(OidR("2.1.1.1.18.1")), "\"10.0.0.6\"");
  EXPECT_EQ(sent.at(OidR("2.1.1.1.18.2")), "\"10.0.0.6\"");
  EXPECT_EQ(sent.at(OidR("2.1.8.0")), "\"10.0.0.7\"");
  // The leading blank is ignored and the hexadecimal last part "0x08" reads as 8.
  EXPECT_EQ(sent.at(OidR("2.1.1.1.21.1")), "\"10.0.0.8\"");
  EXPECT_EQ(page.StatusPanel->text(), "Setting Success!");
}
