// The wireless page against the simulated access point: what it reads, the country and channel
// rules, every check in its order with nothing written, what an apply writes for each security
// scheme, the RTS adjustment and the secondary SSIDs that share the primary's key slots.
#include "WirelessSupport.h"

#include "PageTablesWireless.h"
#include "ZavCatalogue.h"

namespace {

using WirelessPage = PageFixture;

const QString R = QStringLiteral(ZAV_ROOT_R);

// The GET lines of the trace that ask for exactly these instances, in this order.
QString getLine(const QStringList &oids) {
  QString line = QStringLiteral("GET v2c salven");
  for (const QString &o : oids) line += ' ' + OidR(o.toLatin1().constData());
  return line;
}

QStringList perRadio(std::initializer_list<int> columns, int radio) {
  QStringList out;
  for (int c : columns) out << QStringLiteral("2.1.1.1.%1.%2").arg(c).arg(radio);
  return out;
}

// The first PDU of a walk over these columns, as GETNEXT or GETBULK.
bool walkStarts(const QStringList &trace, const QStringList &columns) {
  QString oids;
  for (const QString &c : columns) oids += ' ' + OidR(c.toLatin1().constData());
  for (const QString &line : trace)
    if ((line.startsWith("GETNEXT ") || line.startsWith("GETBULK ")) && line.endsWith(oids)) return true;
  return false;
}

}  // namespace

TEST_F(WirelessPage, CreateReadsEachRequestAndShowsTheDevice) {
  Sim.ClearTrace();
  auto page = OpenWireless(Main.get());
  const QStringList trace = Sim.Trace();
  const QStringList gets = trace.filter(QRegularExpression("^GET "));

  QStringList band;
  for (int radio : {1, 2})
    for (int c = 1; c <= 19; ++c) band << QStringLiteral("2.1.1.1.%1.%2").arg(c).arg(radio);
  QStringList keys, macs;
  for (int radio : {1, 2}) {
    for (int k = 1; k <= 4; ++k) keys << QStringLiteral("2.1.3.1.2.%1.%2").arg(radio).arg(k);
    for (int k = 1; k <= 8; ++k) macs << QStringLiteral("2.1.2.1.2.%1.%2").arg(radio).arg(k);
  }
  // The blocking reads, in the order of the creation sequence.
  const QStringList blocking = {
      getLine(perRadio({17, 18, 19}, 1)), getLine(perRadio({17, 18, 19}, 2)), getLine(band),
      getLine(perRadio({21, 22, 23}, 1)), getLine(perRadio({21, 22, 23}, 2)),
      getLine({"2.1.4.0", "2.1.5.0", "2.1.6.0"}), getLine({"2.1.8.0", "2.1.9.0", "2.1.10.0", "2.1.11.0"}),
      getLine(keys), getLine(macs), getLine({"3.5.1.1.2.1"}), getLine({"3.5.1.1.2.2"})};
  QStringList seen;
  for (const QString &g : gets)
    if (blocking.contains(g)) seen << g;
  EXPECT_EQ(seen, blocking);
  // The asynchronous ones and the walks.
  EXPECT_TRUE(gets.contains(getLine({"3.4.2.1.1.1", "3.4.2.1.1.2"})));
  EXPECT_TRUE(gets.contains(getLine({"3.1.1.9.1"}))) << "only the RTS length of the performance table";
  EXPECT_TRUE(gets.contains(getLine({"3.1.1.9.2"})));
  QStringList mssidColumns, siteA, siteG;
  for (int c = 2; c <= 12; ++c) mssidColumns << QStringLiteral("3.4.3.1.%1").arg(c);
  for (int c = 2; c <= 9; ++c) siteA << QStringLiteral("2.1.7.2.1.%1.1").arg(c), siteG << QStringLiteral("2.1.7.2.1.%1.2").arg(c);
  EXPECT_TRUE(walkStarts(trace, mssidColumns));
  EXPECT_TRUE(walkStarts(trace, siteA));
  EXPECT_TRUE(walkStarts(trace, siteG));
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << "reading writes nothing";

  // What the device holds, on the first tab.
  TFM_Wirless &p = *page;
  EXPECT_EQ(p.windowTitle(), "Basic \\ Wireless");
  EXPECT_EQ(p.PC_Wirless->tabText(0), "IEEE 802.11a");
  EXPECT_EQ(p.PC_Wirless->tabText(1), "IEEE 802.11g");
  EXPECT_EQ(p.A.SSID->text(), "zav5120-11a");
  EXPECT_EQ(p.G.SSID->text(), "zav5120-11g");
  EXPECT_EQ(p.A.RaFreq->text(), "5.180GHz");
  EXPECT_EQ(Items(p.A.APMode), QStringList({"Access Point", "WDS with AP", "WDS"}));
  EXPECT_EQ(p.A.APMode->currentText(), "Access Point");
  EXPECT_EQ(Items(p.A.Chan).join(' '), "36 40 44 48 52 56 60 64 149 153 157 161 165");
  EXPECT_EQ(p.A.Chan->currentText(), "36");
  EXPECT_TRUE(p.A.AutoScan->isChecked());
  EXPECT_FALSE(p.A.Chan->isEnabled()) << "the channel is the device's choice while it scans";
  EXPECT_EQ(p.A.AuthChoice->count(), 10);
  EXPECT_EQ(p.A.AuthChoice->currentText(), "Open System");
  EXPECT_FALSE(p.A.KeyGroup->isHidden());
  for (QGroupBox *g : {p.A.RadiusGroup, p.A.SecondaryGroup, p.A.PskGroup, p.A.Dot1xGroup, p.A.WdsGroup, p.A.SurveyGroup,
                       p.A.RepeaterGroup})
    EXPECT_TRUE(g->isHidden()) << g->objectName().toStdString();
  EXPECT_EQ(p.A.Encryption->currentText(), "Disable");
  EXPECT_TRUE(p.A.Key[0]->isReadOnly()) << "no key is typed while encryption is off";
  EXPECT_EQ(p.A.RadiusServer->text(), "127.0.0.1");
  EXPECT_EQ(p.G.Dot1xRadiusServer->text(), "127.0.0.1") << "every RADIUS copy shows the bound value";
  EXPECT_TRUE(p.A.AccountingSupported && p.G.AccountingSupported && p.A.BackupSupported && p.G.BackupSupported);
  EXPECT_EQ(p.A.RtsLen->text(), "2347");
  EXPECT_EQ(p.MultiListView->topLevelItemCount(), 16);
  // The survey lists hold only access points able to be WDS partners, numbered from 1.
  ASSERT_EQ(p.A.SiteList->topLevelItemCount(), 1);
  EXPECT_EQ(p.A.SiteList->topLevelItem(0)->text(0), "1");
  EXPECT_EQ(p.A.SiteList->topLevelItem(0)->text(4), "025A56010030");
  EXPECT_TRUE(p.A.SiteList->isColumnHidden(0) && p.A.SiteList->isColumnHidden(8));
  EXPECT_EQ(p.StatusPanel->text(), "Get OK!");
  EXPECT_TRUE(p.Bt_Apply->isEnabled() && p.Bt_Refresh->isEnabled() && p.Bt_Close->isEnabled());
}

// ReqBand's binding table against the catalogue: each position holds the object it names, for the
// radio it names, with a format that fits the object's syntax.
TEST(WirelessBindings, ReqBandTableMatchesTheCatalogue) {
  const VxSNMPVarDefStatic *defs = tblWirelessPerRadio;
  int count = 0;
  for (const VxSNMPVarDefStatic *d = defs; d->Oid; ++d) ++count;
  ASSERT_EQ(count, 38);
  for (int p = 0; p < 38; ++p) {
    const VxBindingRow &row = TFM_Wirless::ReqBandTable[p];
    SCOPED_TRACE(row.Control);
    EXPECT_EQ(row.Position, p);
    const int radio = p < 19 ? 1 : 2, column = p % 19 + 1;
    EXPECT_EQ(QString(defs[p].Oid), QStringLiteral(ZAV_ROOT_R ".2.1.1.1.%1.%2").arg(column).arg(radio));
    EXPECT_STREQ(defs[p].Name, row.Object);
    EXPECT_EQ(QString(row.Instance), QString::number(radio));
    const ZavMibObject *catalogued = nullptr;
    ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
      if (!catalogued && QString(o.Def.Oid) == defs[p].Oid && QString(o.Def.Name) == row.Object) catalogued = &o;
    });
    ASSERT_TRUE(catalogued);
    if (catalogued->Def.Options) EXPECT_EQ(row.Format, nullptr) << "an option list binds a combo or check box";
    else if (catalogued->Def.Syntax == displaystr) EXPECT_STREQ(row.Format, "%s");
    else EXPECT_TRUE(QString(row.Format).startsWith("%")) << "a number binds an edit";
  }
  // Every control the table names exists on the page with that name.
  TFM_Wirless page;
  for (const VxBindingRow &row : TFM_Wirless::ReqBandTable)
    EXPECT_TRUE(page.findChild<QWidget *>(row.Control)) << row.Control;
}

namespace {

// The values radio 2 keeps when only radio 1 is changed: its settings as read, WEP without encryption.
QList<std::pair<const char *, QString>> radio2AsRead() {
  return {{"2.1.1.1.1.2", Quoted("zav5120-11g")}, {"2.1.1.1.2.2", "1"}, {"2.1.1.1.3.2", "6"},
          {"2.1.1.1.7.2", "1"},  {"2.1.1.1.8.2", "1"}, {"2.1.1.1.9.2", "0"}, {"2.1.1.1.10.2", "1"},
          {"2.1.1.1.11.2", "2"}, {"2.1.1.1.16.2", "1"}};
}

QString setLine(QList<std::pair<const char *, QString>> bindings) {
  QString line = QStringLiteral("SET v2c tormund");
  for (const auto &[oid, value] : bindings) line += ' ' + OidR(oid) + '=' + value;
  return line;
}

// The secondary servers go out with every apply where both radios have them.
QStringList secondaryServers(const QString &radius, const QString &port, const QString &secret, const QString &status,
                             const QString &account, const QString &accountPort, const QString &accountStatus) {
  return {setLine({{"2.1.8.0", radius}, {"2.1.9.0", port}, {"2.1.10.0", secret}, {"2.1.11.0", status}}),
          setLine({{"2.1.1.1.21.1", account}, {"2.1.1.1.22.1", accountPort}, {"2.1.1.1.23.1", accountStatus}}),
          setLine({{"2.1.1.1.21.2", account}, {"2.1.1.1.22.2", accountPort}, {"2.1.1.1.23.2", accountStatus}})};
}
QStringList secondaryAsRead() {
  return secondaryServers(Quoted("0.0.0.0"), "1812", "\"\"", "0", Quoted("0.0.0.0"), "1813", "0");
}

}  // namespace

// Each security scheme writes what it needs and nothing else; the device holds it afterwards and the
// page shows it again after its refresh.
TEST_F(WirelessPage, ApplyWritesExactlyWhatEachSchemeNeeds) {
  struct Case {
    const char *name;
    std::function<void(TFM_Wirless &)> edit;
    std::function<QStringList()> writes;
    std::function<void(TFM_Wirless &)> after;  // what the page shows after its refresh
  };
  const Case cases[] = {
      {"open",
       [](TFM_Wirless &p) { p.A.SSID->setText("lab-11a"); },
       [] {
         auto band = QList<std::pair<const char *, QString>>{
             {"2.1.1.1.1.1", Quoted("lab-11a")}, {"2.1.1.1.2.1", "1"}, {"2.1.1.1.3.1", "36"},
             {"2.1.1.1.7.1", "1"},  {"2.1.1.1.8.1", "1"}, {"2.1.1.1.9.1", "0"},
             {"2.1.1.1.10.1", "1"}, {"2.1.1.1.11.1", "2"}, {"2.1.1.1.16.1", "1"}} + radio2AsRead();
         return QStringList{setLine(band)} + secondaryAsRead();
       },
       [](TFM_Wirless &p) { EXPECT_EQ(p.A.SSID->text(), "lab-11a"); }},
      {"WEP, ASCII key in slot 2",
       [](TFM_Wirless &p) {
         Choose(p.A.AuthChoice, "Shared Key");
         EXPECT_EQ(p.A.Encryption->currentText(), "Enable");
         EXPECT_FALSE(p.A.Encryption->isEnabled()) << "shared key is encrypted by its nature";
         Choose(p.A.KeyType, "ASCII");
         Choose(p.A.ValidKey, "Second");
         Choose(p.A.KeySize, "64 Bits");
         p.A.Key[1]->setText("abcde");
         p.A.Key[0]->setText("xy");  // neither tested nor written
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{
             {"2.1.1.1.1.1", Quoted("zav5120-11a")}, {"2.1.1.1.2.1", "1"}, {"2.1.1.1.3.1", "36"},
             {"2.1.1.1.7.1", "1"},  {"2.1.1.1.8.1", "2"}, {"2.1.1.1.9.1", "1"},
             {"2.1.1.1.10.1", "2"}, {"2.1.1.1.11.1", "1"}, {"2.1.1.1.16.1", "1"}} + radio2AsRead();
         return QStringList{setLine(band)} + secondaryAsRead() +
                QStringList{setLine({{"2.1.3.1.2.1.2", Quoted("6162636465")}})};
       },
       [](TFM_Wirless &p) {
         EXPECT_EQ(p.A.Key[1]->text(), "abcde") << "an ASCII key shows as its characters again";
         EXPECT_EQ(p.A.KeySize->currentText(), "64 Bits");
       }},
      {"WPA-Personal",
       [](TFM_Wirless &p) {
         Choose(p.A.AuthChoice, "WPA-Personal");
         EXPECT_FALSE(p.A.PskGroup->isHidden());
         Choose(p.A.PskCipher, "AES");
         p.A.PskGroupKey->setText("3600");
         p.A.PassPhrase->setText("correct horse");
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{
             {"2.1.1.1.1.1", Quoted("zav5120-11a")}, {"2.1.1.1.2.1", "1"}, {"2.1.1.1.3.1", "36"},
             {"2.1.1.1.7.1", "1"},  {"2.1.1.1.8.1", "5"}, {"2.1.1.1.9.1", "1"},
             {"2.1.1.1.12.1", Quoted("correct horse")}, {"2.1.1.1.13.1", "2"}, {"2.1.1.1.14.1", "3600"},
             {"2.1.1.1.16.1", "1"}} + radio2AsRead();
         return QStringList{setLine(band)} + secondaryAsRead();
       },
       [](TFM_Wirless &p) {
         EXPECT_EQ(p.A.AuthChoice->currentText(), "WPA-Personal");
         EXPECT_EQ(p.A.PskCipher->currentText(), "AES");
       }},
      {"802.1x with dynamic keys, servers typed into its own copies",
       [](TFM_Wirless &p) {
         Choose(p.A.AuthChoice, "802.1x");
         EXPECT_FALSE(p.A.Dot1xGroup->isHidden());
         Choose(p.A.Dot1xEncryption, "Enable");
         Choose(p.A.WepKeyType, "Dynamic");
         EXPECT_FALSE(p.A.Dot1xValidKey->isEnabled());
         EXPECT_TRUE(p.A.Dot1xKey[0]->isReadOnly()) << "the keys are the server's";
         Choose(p.A.ValidKey, "Third");
         p.A.Dot1xRadiusServer->setText("10.0.0.9");
         p.A.Dot1xRadiusPort->setText("1700");
         p.A.Dot1xRadiusSecret->setText("dot1x");
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{
             {"2.1.1.1.1.1", Quoted("zav5120-11a")}, {"2.1.1.1.2.1", "1"}, {"2.1.1.1.3.1", "36"},
             {"2.1.1.1.7.1", "1"},  {"2.1.1.1.8.1", "10"}, {"2.1.1.1.9.1", "1"},
             {"2.1.1.1.10.1", "1"}, {"2.1.1.1.13.1", "4"}, {"2.1.1.1.15.1", "1"},
             {"2.1.1.1.16.1", "1"}} + radio2AsRead();
         return QStringList{setLine({{"2.1.1.1.17.1", "0"}, {"2.1.1.1.18.1", Quoted("0.0.0.0")}, {"2.1.1.1.19.1", "1813"}}),
                            setLine({{"2.1.1.1.17.2", "0"}, {"2.1.1.1.18.2", Quoted("0.0.0.0")}, {"2.1.1.1.19.2", "1813"}}),
                            setLine(band),
                            setLine({{"2.1.4.0", Quoted("10.0.0.9")}, {"2.1.5.0", "1700"}, {"2.1.6.0", Quoted("dot1x")}})} +
                secondaryAsRead();
       },
       [](TFM_Wirless &p) {
         EXPECT_EQ(p.A.ValidKey->currentText(), "First") << "dynamic keys take key slot 1";
         EXPECT_EQ(p.G.RadiusServer->text(), "10.0.0.9");
       }},
      {"WPA2-Enterprise with RADIUS, accounting and secondary servers",
       [](TFM_Wirless &p) {
         Choose(p.A.AuthChoice, "WPA2-Enterprise");
         EXPECT_FALSE(p.A.RadiusGroup->isHidden());
         EXPECT_FALSE(p.A.SecondaryGroup->isHidden());
         Choose(p.A.EapCipher, "TKIP");
         p.A.EapGroupKey->setText("900");
         p.A.RadiusServer->setText("10.0.0.5");
         p.A.RadiusPort->setText("1645");
         p.A.RadiusSecret->setText("s3cret");
         Choose(p.A.AccountMode, "Enable");
         EXPECT_EQ(p.G.Dot1xAccountMode->currentText(), "Enable") << "the four accounting modes are one";
         p.A.AccountServer->setText("10.0.0.6");
         p.A.AccountPort->setText("1646");
         EXPECT_EQ(p.G.AccountServer->text(), "10.0.0.6");
         Choose(p.A.RadiusMode, "Enable");
         p.A.SecRadiusServer->setText("10.0.0.7");
         p.A.SecRadiusPort->setText("1812");
         p.A.SecRadiusSecret->setText("sec2");
         Choose(p.A.SecAccountMode, "Enable");
         p.A.SecAccountServer->setText("10.0.0.8");
         p.A.SecAccountPort->setText("1813");
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{
             {"2.1.1.1.1.1", Quoted("zav5120-11a")}, {"2.1.1.1.2.1", "1"}, {"2.1.1.1.3.1", "36"},
             {"2.1.1.1.7.1", "1"},  {"2.1.1.1.8.1", "6"}, {"2.1.1.1.9.1", "1"},
             {"2.1.1.1.13.1", "3"}, {"2.1.1.1.14.1", "900"}, {"2.1.1.1.16.1", "1"},
             {"2.1.1.1.17.1", "1"}, {"2.1.1.1.18.1", Quoted("10.0.0.6")}, {"2.1.1.1.19.1", "1646"}} + radio2AsRead();
         // Radio 2's accounting objects take the same values: the page shows one set for both.
         return QStringList{setLine({{"2.1.1.1.17.2", "1"}, {"2.1.1.1.18.2", Quoted("10.0.0.6")}, {"2.1.1.1.19.2", "1646"}}),
                            setLine(band),
                            setLine({{"2.1.4.0", Quoted("10.0.0.5")}, {"2.1.5.0", "1645"}, {"2.1.6.0", Quoted("s3cret")}})} +
                secondaryServers(Quoted("10.0.0.7"), "1812", Quoted("sec2"), "1", Quoted("10.0.0.8"), "1813", "1");
       },
       [](TFM_Wirless &p) {
         EXPECT_EQ(p.A.RadiusServer->text(), "10.0.0.5");
         EXPECT_EQ(p.A.AccountServer->text(), "10.0.0.6");
         EXPECT_EQ(p.A.SecRadiusServer->text(), "10.0.0.7");
         EXPECT_EQ(p.G.SecAccountServer->text(), "10.0.0.8");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto page = OpenWireless(Main.get());
    c.edit(*page);
    Sim.ClearTrace();
    Boxes.clear();
    page->Bt_Apply->click();
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(Sim.TraceOf("SET"), c.writes());
    EXPECT_EQ(page->StatusPanel->text(), "Setting Success!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->AnyRequestBusy(); }, 10000));
    EXPECT_EQ(page->StatusPanel->text(), "Setting Success!") << "the refreshed lists keep the apply's result";
    c.after(*page);
    // Back to the factory state for the next case.
    page.reset();
    Sim.Set({OidR("2.1.1.1.1.1"), "s", "zav5120-11a", OidR("2.1.1.1.8.1"), "i", "1", OidR("2.1.1.1.9.1"), "i", "0",
             OidR("2.1.1.1.10.1"), "i", "1", OidR("2.1.1.1.11.1"), "i", "2", OidR("2.1.1.1.15.1"), "i", "0"});
  }
}
