// The wireless page against the simulated access point: what it reads, the country and channel
// rules, every check in its order with nothing written, what an apply writes for each security
// scheme, the RTS adjustment and the secondary SSIDs that share the primary's key slots.
#include "WirelessSupport.h"

#include <QFile>

#include "PageTablesWireless.h"
#include "ZavCatalogue.h"

namespace {

using WirelessPage = PageFixture;

const QString R = QStringLiteral(ZAV_ROOT_R);

// The GET lines of the trace that ask for exactly these instances, in this order.
QString getLine(const QStringList &oids) {
  // Builds one expected GET line in the simulator's trace format: the read community, then each
  // instance expanded by OidR and joined by single spaces, so a GET that asks for the same
  // instances in another order, or for more or fewer of them, does not match.
  QString line = QStringLiteral("GET v2c salven");
  for (const QString &o : oids) line += ' ' + OidR(o.toLatin1().constData());
  return line;
}

// Expands columns of the per-radio table into instances for one radio. For example, perRadio({17,
// 18, 19}, 1) gives 2.1.1.1.17.1, 2.1.1.1.18.1 and 2.1.1.1.19.1, in the order the columns are
// given.
QStringList perRadio(std::initializer_list<int> columns, int radio) {
  QStringList out;
  for (int c : columns) out << QStringLiteral("2.1.1.1.%1.%2").arg(c).arg(radio);
  return out;
}

// The first PDU of a walk over these columns, as GETNEXT or GETBULK.
bool walkStarts(const QStringList &trace, const QStringList &columns) {
  // The columns are joined exactly as in the trace, with a leading space each, so that endsWith
  // only matches a PDU that names all of them in this order and nothing after them.
  QString oids;
  for (const QString &c : columns) oids += ' ' + OidR(c.toLatin1().constData());
  // Only the opening PDU of a walk names the bare columns; the PDUs that continue it name the
  // instances returned so far and so never end with this text. A match anywhere in the trace is
  // enough, and the position of the walk is not checked.
  for (const QString &line : trace)
    if ((line.startsWith("GETNEXT ") || line.startsWith("GETBULK ")) && line.endsWith(oids)) return true;
  return false;
}

}  // namespace

// Opens the page once against the simulator's default state and checks both the traffic of its
// creation and what the controls show afterwards.
TEST_F(WirelessPage, CreateReadsEachRequestAndShowsTheDevice) {
  // The trace is cleared first, so everything checked below comes from the page's creation alone.
  Sim.ClearTrace();
  auto page = OpenWireless(Main.get());
  const QStringList trace = Sim.Trace();
  // The trailing space in the pattern keeps GETNEXT and GETBULK lines out, because they also start
  // with "GET" but not with "GET ".
  const QStringList gets = trace.filter(QRegularExpression("^GET "));

  // Radio 1's 19 columns come first and then radio 2's, all in one GET of 38 instances. This
  // matches the 38 rows of ReqBandTable that are checked in the next test.
  QStringList band;
  for (int radio : {1, 2})
    for (int c = 1; c <= 19; ++c) band << QStringLiteral("2.1.1.1.%1.%2").arg(c).arg(radio);
  // Four key slots and eight partner entries for each radio, radio 1's first, each indexed by
  // radio and then by slot or entry.
  QStringList keys, macs;
  for (int radio : {1, 2}) {
    for (int k = 1; k <= 4; ++k) keys << QStringLiteral("2.1.3.1.2.%1.%2").arg(radio).arg(k);
    for (int k = 1; k <= 8; ++k) macs << QStringLiteral("2.1.2.1.2.%1.%2").arg(radio).arg(k);
  }
  // The blocking reads, in the order of the creation sequence.
  const QStringList blocking = {getLine(perRadio({17, 18, 19}, 1)),
                                getLine(perRadio({17, 18, 19}, 2)),
                                getLine(band),
                                getLine(perRadio({21, 22, 23}, 1)),
                                getLine(perRadio({21, 22, 23}, 2)),
                                getLine({"2.1.4.0", "2.1.5.0", "2.1.6.0"}),
                                getLine({"2.1.8.0", "2.1.9.0", "2.1.10.0", "2.1.11.0"}),
                                getLine(keys),
                                getLine(macs),
                                getLine({"3.5.1.1.2.1"}),
                                getLine({"3.5.1.1.2.2"})};
  // Keeps, in trace order, only the GETs that are in the blocking list. The comparison then needs
  // each of them to occur exactly once and in this order, while any other GET may come between
  // them.
  QStringList seen;
  for (const QString &g : gets)
    if (blocking.contains(g)) seen << g;
  EXPECT_EQ(seen, blocking);
  // The asynchronous ones and the walks.
  EXPECT_TRUE(gets.contains(getLine({"3.4.2.1.1.1", "3.4.2.1.1.2"})));
  // The exact single-instance line must be in the trace, so a GET of the whole performance row
  // would not satisfy this.
  EXPECT_TRUE(gets.contains(getLine({"3.1.1.9.1"}))) << "only the RTS length of the performance table";
  EXPECT_TRUE(gets.contains(getLine({"3.1.1.9.2"})));
  // Secondary SSID columns 2 to 12, and survey columns 2 to 9 for radio 1 and for radio 2.
  QStringList mssidColumns, siteA, siteG;
  for (int c = 2; c <= 12; ++c) mssidColumns << QStringLiteral("3.4.3.1.%1").arg(c);
  // The comma operator adds one column to each survey list in the same pass, so both lists stay in
  // step.
  for (int c = 2; c <= 9; ++c)
    siteA << QStringLiteral("2.1.7.2.1.%1.1").arg(c), siteG << QStringLiteral("2.1.7.2.1.%1.2").arg(c);
  EXPECT_TRUE(walkStarts(trace, mssidColumns));
  EXPECT_TRUE(walkStarts(trace, siteA));
  EXPECT_TRUE(walkStarts(trace, siteG));
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << "reading writes nothing";

  // What the device holds, on the first tab.
  TFM_Wirless &p = *page;
  // The doubled backslash in the literal is a single backslash in the title.
  EXPECT_EQ(p.windowTitle(), "Basic \\ Wireless");
  EXPECT_EQ(p.PC_Wirless->tabText(0), "IEEE 802.11a");
  EXPECT_EQ(p.PC_Wirless->tabText(1), "IEEE 802.11g");
  EXPECT_EQ(p.A.SSID->text(), "zav5120-11a");
  EXPECT_EQ(p.G.SSID->text(), "zav5120-11g");
  EXPECT_EQ(p.A.RaFreq->text(), "5.180GHz");
  EXPECT_EQ(Items(p.A.APMode), QStringList({"Access Point", "WDS with AP", "WDS"}));
  EXPECT_EQ(p.A.APMode->currentText(), "Access Point");
  // The channel list is compared as one space-joined string so that a missing, extra or reordered
  // channel shows in the failure message.
  EXPECT_EQ(Items(p.A.Chan).join(' '), "36 40 44 48 52 56 60 64 149 153 157 161 165");
  EXPECT_EQ(p.A.Chan->currentText(), "36");
  EXPECT_TRUE(p.A.AutoScan->isChecked());
  // AutoScan is checked as the device reports it, which is why the channel combo is disabled.
  EXPECT_FALSE(p.A.Chan->isEnabled()) << "the channel is the device's choice while it scans";
  EXPECT_EQ(p.A.AuthChoice->count(), 10);
  EXPECT_EQ(p.A.AuthChoice->currentText(), "Open System");
  EXPECT_FALSE(p.A.KeyGroup->isHidden());
  // In Access Point mode with Open System, only the WEP key group is shown, and every other group
  // on the tab is hidden.
  for (QGroupBox *g : {p.A.RadiusGroup, p.A.SecondaryGroup, p.A.PskGroup, p.A.Dot1xGroup, p.A.WdsGroup, p.A.SurveyGroup,
                       p.A.RepeaterGroup})
    EXPECT_TRUE(g->isHidden()) << g->objectName().toStdString();
  EXPECT_EQ(p.A.Encryption->currentText(), "Disable");
  EXPECT_TRUE(p.A.Key[0]->isReadOnly()) << "no key is typed while encryption is off";
  EXPECT_EQ(p.A.RadiusServer->text(), "127.0.0.1");
  // Radio 2's 802.1x copy of the RADIUS server shows the same value as radio 1's enterprise field.
  EXPECT_EQ(p.G.Dot1xRadiusServer->text(), "127.0.0.1") << "every RADIUS copy shows the bound value";
  // With the default simulator both optional groups are reported for both radios. The old-firmware
  // fixture in the survey tests covers the case where they are not.
  EXPECT_TRUE(p.A.AccountingSupported && p.G.AccountingSupported && p.A.BackupSupported && p.G.BackupSupported);
  EXPECT_EQ(p.A.RtsLen->text(), "2347");
  EXPECT_EQ(p.MultiListView->topLevelItemCount(), 16);
  // The survey lists hold only access points able to be WDS partners, numbered from 1.
  ASSERT_EQ(p.A.SiteList->topLevelItemCount(), 1);
  // Rows are numbered from 1 in column 0, even though column 0, like column 8, is hidden in the
  // list.
  EXPECT_EQ(p.A.SiteList->topLevelItem(0)->text(0), "1");
  EXPECT_EQ(p.A.SiteList->topLevelItem(0)->text(4), "025A56010030");
  EXPECT_TRUE(p.A.SiteList->isColumnHidden(0) && p.A.SiteList->isColumnHidden(8));
  EXPECT_EQ(p.StatusPanel->text(), "Get OK!");
  EXPECT_TRUE(p.Bt_Apply->isEnabled() && p.Bt_Refresh->isEnabled() && p.Bt_Close->isEnabled());
}

// ReqBand's binding table against the catalogue: each position holds the object it names, for the
// radio it names, with a format that fits the object's syntax.
TEST(WirelessBindings, ReqBandTableMatchesTheCatalogue) {
  // The static definition table ends with an entry whose Oid is null, so the loop counts the rows
  // before it.
  const VxSNMPVarDefStatic *defs = tblWirelessPerRadio;
  int count = 0;
  for (const VxSNMPVarDefStatic *d = defs; d->Oid; ++d) ++count;
  // 38 rows, which is two radios times 19 columns. The loop below relies on this split.
  ASSERT_EQ(count, 38);
  for (int p = 0; p < 38; ++p) {
    const VxBindingRow &row = TFM_Wirless::ReqBandTable[p];
    SCOPED_TRACE(row.Control);
    EXPECT_EQ(row.Position, p);
    // Positions 0 to 18 belong to radio 1 and 19 to 37 to radio 2. For example, p = 20 gives radio
    // 2 and column 20 % 19 + 1 = 2, that is, the OID ending .2.1.1.1.2.2.
    const int radio = p < 19 ? 1 : 2, column = p % 19 + 1;
    EXPECT_EQ(QString(defs[p].Oid), QStringLiteral(ZAV_ROOT_R ".2.1.1.1.%1.%2").arg(column).arg(radio));
    EXPECT_STREQ(defs[p].Name, row.Object);
    EXPECT_EQ(QString(row.Instance), QString::number(radio));
    // Looks through the whole catalogue for the object with this OID and name and keeps the first
    // match. ASSERT_TRUE ends this test if the binding names an object that is not catalogued.
    const ZavMibObject *catalogued = nullptr;
    ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
      if (!catalogued && QString(o.Def.Oid) == defs[p].Oid && QString(o.Def.Name) == row.Object) catalogued = &o;
    });
    ASSERT_TRUE(catalogued);
    // Which kind of binding a row must have follows from the catalogued object: an object with an
    // option list has no format; a display string uses "%s"; any other value uses a format that
    // starts with "%".
    if (catalogued->Def.Options)
      EXPECT_EQ(row.Format, nullptr) << "an option list binds a combo or check box";
    else if (catalogued->Def.Syntax == displaystr)
      EXPECT_STREQ(row.Format, "%s");
    else
      EXPECT_TRUE(QString(row.Format).startsWith("%")) << "a number binds an edit";
  }
  // Every control the table names exists on the page with that name.
  TFM_Wirless page;
  // findChild looks the control up by its object name, so a row naming a control that has been
  // renamed fails here.
  for (const VxBindingRow &row : TFM_Wirless::ReqBandTable)
    EXPECT_TRUE(page.findChild<QWidget *>(row.Control)) << row.Control;
}

namespace {

// The values radio 2 keeps when only radio 1 is changed: its settings as read, WEP without encryption.
QList<std::pair<const char *, QString>> radio2AsRead() {
  // Radio 2's part of each band SET when only radio 1 is edited: the columns a radio without WPA
  // writes, with the values of the default state. Column 9 is 0 because encryption is off.
  return {{"2.1.1.1.1.2", Quoted("zav5120-11g")},
          {"2.1.1.1.2.2", "1"},
          {"2.1.1.1.3.2", "6"},
          {"2.1.1.1.7.2", "1"},
          {"2.1.1.1.8.2", "1"},
          {"2.1.1.1.9.2", "0"},
          {"2.1.1.1.10.2", "1"},
          {"2.1.1.1.11.2", "2"},
          {"2.1.1.1.16.2", "1"}};
}

// Builds one expected SET line. It uses the write community instead of the read one, and adds each
// binding as "oid=value" in the order given, so the expected order of the writes is itself part of
// each check.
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
  // The values as the default state holds them. They are written on every apply while both radios
  // support the secondary servers, even when nothing in them changed.
  return secondaryServers(Quoted("0.0.0.0"), "1812", "\"\"", "0", Quoted("0.0.0.0"), "1813", "0");
}

}  // namespace

// Each security scheme writes what it needs and nothing else; the device holds it afterwards and the
// page shows it again after its refresh.
TEST_F(WirelessPage, ApplyWritesExactlyWhatEachSchemeNeeds) {
  // Each case edits a freshly opened page, lists the SETs the apply must send in their order, and
  // checks the page again after the refresh that follows the apply.
  struct Case {
    const char *name;
    std::function<void(TFM_Wirless &)> edit;
    std::function<QStringList()> writes;
    std::function<void(TFM_Wirless &)> after;  // what the page shows after its refresh
  };
  // The page is reopened for every case, but the simulator keeps what earlier cases wrote, apart
  // from what the loop puts back after each case.
  const Case cases[] = {
      {"open", [](TFM_Wirless &p) { p.A.SSID->setText("lab-11a"); },
       [] {
         // Open System writes columns 1 to 3, 7 to 11 and 16. Only the SSID differs from the
         // default state, and columns 12 to 15 and 17 to 19 are not written.
         auto band = QList<std::pair<const char *, QString>>{{"2.1.1.1.1.1", Quoted("lab-11a")},
                                                             {"2.1.1.1.2.1", "1"},
                                                             {"2.1.1.1.3.1", "36"},
                                                             {"2.1.1.1.7.1", "1"},
                                                             {"2.1.1.1.8.1", "1"},
                                                             {"2.1.1.1.9.1", "0"},
                                                             {"2.1.1.1.10.1", "1"},
                                                             {"2.1.1.1.11.1", "2"},
                                                             {"2.1.1.1.16.1", "1"}} +
                     radio2AsRead();
         // One SET covers both radios and comes first, followed by the secondary servers.
         return QStringList{setLine(band)} + secondaryAsRead();
       },
       [](TFM_Wirless &p) { EXPECT_EQ(p.A.SSID->text(), "lab-11a"); }},
      {"WEP, ASCII key in slot 2",
       [](TFM_Wirless &p) {
         // Choosing Shared Key switches Encryption to Enable and disables the combo, so column 9
         // goes out as 1.
         Choose(p.A.AuthChoice, "Shared Key");
         EXPECT_EQ(p.A.Encryption->currentText(), "Enable");
         EXPECT_FALSE(p.A.Encryption->isEnabled()) << "shared key is encrypted by its nature";
         Choose(p.A.KeyType, "ASCII");
         // The valid key is chosen before the size because the size follows the valid key's
         // length. Choosing it afterwards makes 64 Bits the value that stands, and it goes out as
         // 1 in column 11.
         Choose(p.A.ValidKey, "Second");
         Choose(p.A.KeySize, "64 Bits");
         p.A.Key[1]->setText("abcde");
         // Only the valid key's slot is written and checked, so the too-short text in slot 1 does
         // not stop the apply.
         p.A.Key[0]->setText("xy");  // neither tested nor written
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{{"2.1.1.1.1.1", Quoted("zav5120-11a")},
                                                             {"2.1.1.1.2.1", "1"},
                                                             {"2.1.1.1.3.1", "36"},
                                                             {"2.1.1.1.7.1", "1"},
                                                             {"2.1.1.1.8.1", "2"},
                                                             {"2.1.1.1.9.1", "1"},
                                                             {"2.1.1.1.10.1", "2"},
                                                             {"2.1.1.1.11.1", "1"},
                                                             {"2.1.1.1.16.1", "1"}} +
                     radio2AsRead();
         // The key goes out last, in its own SET, as the quoted hex form of its ASCII characters:
         // "abcde" becomes 6162636465, two hex digits for each character.
         return QStringList{setLine(band)} + secondaryAsRead() +
                QStringList{setLine({{"2.1.3.1.2.1.2", Quoted("6162636465")}})};
       },
       [](TFM_Wirless &p) {
         EXPECT_EQ(p.A.Key[1]->text(), "abcde") << "an ASCII key shows as its characters again";
         EXPECT_EQ(p.A.KeySize->currentText(), "64 Bits");
       }},
      {"WPA-Personal",
       [](TFM_Wirless &p) {
         // WPA-Personal writes the pass-phrase, cipher and group-key interval in columns 12 to 14
         // instead of the WEP columns 10 and 11. AES goes out as 2 in column 13.
         Choose(p.A.AuthChoice, "WPA-Personal");
         EXPECT_FALSE(p.A.PskGroup->isHidden());
         Choose(p.A.PskCipher, "AES");
         p.A.PskGroupKey->setText("3600");
         p.A.PassPhrase->setText("correct horse");
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{{"2.1.1.1.1.1", Quoted("zav5120-11a")},
                                                             {"2.1.1.1.2.1", "1"},
                                                             {"2.1.1.1.3.1", "36"},
                                                             {"2.1.1.1.7.1", "1"},
                                                             {"2.1.1.1.8.1", "5"},
                                                             {"2.1.1.1.9.1", "1"},
                                                             {"2.1.1.1.12.1", Quoted("correct horse")},
                                                             {"2.1.1.1.13.1", "2"},
                                                             {"2.1.1.1.14.1", "3600"},
                                                             {"2.1.1.1.16.1", "1"}} +
                     radio2AsRead();
         return QStringList{setLine(band)} + secondaryAsRead();
       },
       [](TFM_Wirless &p) {
         EXPECT_EQ(p.A.AuthChoice->currentText(), "WPA-Personal");
         EXPECT_EQ(p.A.PskCipher->currentText(), "AES");
       }},
      {"802.1x with dynamic keys, servers typed into its own copies",
       [](TFM_Wirless &p) {
         // 802.1x writes column 15 for the key type and column 13, but no column 11.
         Choose(p.A.AuthChoice, "802.1x");
         EXPECT_FALSE(p.A.Dot1xGroup->isHidden());
         Choose(p.A.Dot1xEncryption, "Enable");
         Choose(p.A.WepKeyType, "Dynamic");
         EXPECT_FALSE(p.A.Dot1xValidKey->isEnabled());
         EXPECT_TRUE(p.A.Dot1xKey[0]->isReadOnly()) << "the keys are the server's";
         // Third is chosen on purpose: dynamic keys take slot 1, so column 10 still goes out as 1.
         Choose(p.A.ValidKey, "Third");
         p.A.Dot1xRadiusServer->setText("10.0.0.9");
         p.A.Dot1xRadiusPort->setText("1700");
         p.A.Dot1xRadiusSecret->setText("dot1x");
       },
       [] {
         auto band = QList<std::pair<const char *, QString>>{{"2.1.1.1.1.1", Quoted("zav5120-11a")},
                                                             {"2.1.1.1.2.1", "1"},
                                                             {"2.1.1.1.3.1", "36"},
                                                             {"2.1.1.1.7.1", "1"},
                                                             {"2.1.1.1.8.1", "10"},
                                                             {"2.1.1.1.9.1", "1"},
                                                             {"2.1.1.1.10.1", "1"},
                                                             {"2.1.1.1.13.1", "4"},
                                                             {"2.1.1.1.15.1", "1"},
                                                             {"2.1.1.1.16.1", "1"}} +
                     radio2AsRead();
         // For 802.1x, the accounting columns 17 to 19 of both radios go out first, with the
         // values as read. Then comes the band SET, then the RADIUS server from the 802.1x copies,
         // and then the secondary servers.
         return QStringList{
                    setLine({{"2.1.1.1.17.1", "0"}, {"2.1.1.1.18.1", Quoted("0.0.0.0")}, {"2.1.1.1.19.1", "1813"}}),
                    setLine({{"2.1.1.1.17.2", "0"}, {"2.1.1.1.18.2", Quoted("0.0.0.0")}, {"2.1.1.1.19.2", "1813"}}),
                    setLine(band),
                    setLine({{"2.1.4.0", Quoted("10.0.0.9")}, {"2.1.5.0", "1700"}, {"2.1.6.0", Quoted("dot1x")}})} +
                secondaryAsRead();
       },
       [](TFM_Wirless &p) {
         // After the refresh the valid key reads back as slot 1, the one the apply wrote.
         EXPECT_EQ(p.A.ValidKey->currentText(), "First") << "dynamic keys take key slot 1";
         // The RADIUS server typed into radio 1's 802.1x copy shows on radio 2's enterprise field
         // as well.
         EXPECT_EQ(p.G.RadiusServer->text(), "10.0.0.9");
       }},
      {"WPA2-Enterprise with RADIUS, accounting and secondary servers",
       [](TFM_Wirless &p) {
         // Both enterprise groups show for WPA2-Enterprise, with the accounting columns written
         // within radio 1's band SET.
         Choose(p.A.AuthChoice, "WPA2-Enterprise");
         EXPECT_FALSE(p.A.RadiusGroup->isHidden());
         EXPECT_FALSE(p.A.SecondaryGroup->isHidden());
         Choose(p.A.EapCipher, "TKIP");
         p.A.EapGroupKey->setText("900");
         p.A.RadiusServer->setText("10.0.0.5");
         p.A.RadiusPort->setText("1645");
         p.A.RadiusSecret->setText("s3cret");
         Choose(p.A.AccountMode, "Enable");
         // Choosing the accounting mode on radio 1 sets radio 2's 802.1x accounting mode as well.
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
         // Here radio 1's accounting columns are part of the band SET, while radio 2's get a SET
         // of their own that goes out before it.
         auto band = QList<std::pair<const char *, QString>>{{"2.1.1.1.1.1", Quoted("zav5120-11a")},
                                                             {"2.1.1.1.2.1", "1"},
                                                             {"2.1.1.1.3.1", "36"},
                                                             {"2.1.1.1.7.1", "1"},
                                                             {"2.1.1.1.8.1", "6"},
                                                             {"2.1.1.1.9.1", "1"},
                                                             {"2.1.1.1.13.1", "3"},
                                                             {"2.1.1.1.14.1", "900"},
                                                             {"2.1.1.1.16.1", "1"},
                                                             {"2.1.1.1.17.1", "1"},
                                                             {"2.1.1.1.18.1", Quoted("10.0.0.6")},
                                                             {"2.1.1.1.19.1", "1646"}} +
                     radio2AsRead();
         // Radio 2's accounting objects take the same values: the page shows one set for both.
         return QStringList{
                    setLine({{"2.1.1.1.17.2", "1"}, {"2.1.1.1.18.2", Quoted("10.0.0.6")}, {"2.1.1.1.19.2", "1646"}}),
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
  // SCOPED_TRACE adds the case name to every failure within this pass of the loop.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto page = OpenWireless(Main.get());
    c.edit(*page);
    // The trace and the boxes are cleared after the edit, so warnings raised while editing and the
    // reads done on opening are left out of the check.
    Sim.ClearTrace();
    Boxes.clear();
    page->Bt_Apply->click();
    EXPECT_EQ(BoxTexts(), QStringList());
    EXPECT_EQ(Sim.TraceOf("SET"), c.writes());
    EXPECT_EQ(page->StatusPanel->text(), "Setting Success!");
    // The apply starts a refresh. Waiting until no request is busy makes the check below see the
    // status left by that refresh.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->AnyRequestBusy(); }, 10000));
    EXPECT_EQ(page->StatusPanel->text(), "Setting Success!") << "the refreshed lists keep the apply's result";
    c.after(*page);
    // Back to the factory state for the next case.
    page.reset();
    // Only these objects are put back. The RADIUS server that the 802.1x case writes stays, and
    // the one case after it writes its own.
    Sim.Set({OidR("2.1.1.1.1.1"), "s", "zav5120-11a", OidR("2.1.1.1.8.1"), "i", "1", OidR("2.1.1.1.9.1"), "i", "0",
             OidR("2.1.1.1.10.1"), "i", "1", OidR("2.1.1.1.11.1"), "i", "2", OidR("2.1.1.1.15.1"), "i", "0"});
  }
}

// The secondary RADIUS server is one setting shown on both tabs: what is typed on the 802.11a tab is
// what Apply writes with the 802.11g tab shown, also when the port field was never left.
TEST_F(WirelessPage, SecondaryServerTypedOnOneTabIsWrittenFromTheOther) {
  // The secondary RADIUS server is one set of fields shown on both tabs, so an edit on one tab
  // must be what Apply writes while the other tab is shown.
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  p.show();
  // The window must be exposed before editing, so the tab switches and typing act on a window that
  // is actually shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  // Both radios are set to an enterprise scheme so that the secondary group is in use on each tab.
  Choose(p.A.AuthChoice, "WPA2-Enterprise");
  p.PC_Wirless->setCurrentWidget(p.G.Tab);
  Choose(p.G.AuthChoice, "WPA-Enterprise");
  p.PC_Wirless->setCurrentWidget(p.A.Tab);
  p.A.RadiusServer->setText("10.0.0.5");
  Choose(p.A.RadiusMode, "Enable");
  p.A.SecRadiusServer->setText("10.0.0.7");
  p.A.SecRadiusSecret->setText("backup-secret");
  p.PC_Wirless->setCurrentWidget(p.G.Tab);
  EXPECT_EQ(p.G.SecRadiusServer->text(), "10.0.0.7") << "the other tab shows what was typed";
  EXPECT_EQ(p.G.SecRadiusSecret->text(), "backup-secret");
  // Apply runs with the 802.11g tab current and focus still in the 802.11a fields, so the values
  // have to be taken from the shared setting and not from the tab shown.
  p.Bt_Apply->click();
  EXPECT_EQ(BoxTexts(), QStringList());
  EXPECT_EQ(p.StatusPanel->text(), "Setting Success!");
  // Sim.Value returns the stored string without the quotes that go on the wire.
  EXPECT_EQ(Sim.Value(OidR("2.1.8.0")), "10.0.0.7");
  EXPECT_EQ(Sim.Value(OidR("2.1.10.0")), "backup-secret");
  // After the apply's read the radio 1 copy still shows the secret that was written.
  EXPECT_EQ(p.A.SecRadiusSecret->text(), "backup-secret") << "after the apply's read";
}

// A multi-SSID state that arrives after the page was built restricts the valid keys; the key edits
// follow at once, so the key typed into is the key the apply checks and writes.
TEST_F(WirelessPage, AStateArrivingLateMovesTheKeyEditsWithTheValidKey) {
  // Radio 1: WEP with key 2 in use; its secondary SSID 3 uses WPA (slots 2 and 3), multi-SSID off.
  ASSERT_EQ(Sim.Set({OidR("2.1.1.1.9.1"), "i", "1", OidR("2.1.1.1.10.1"), "i", "2", OidR("3.4.3.1.2.1.4"), "i", "1",
                     OidR("3.4.3.1.4.1.4"), "i", "5", OidR("3.4.3.1.5.1.4"), "i", "1"})
                .exitCode,
            0);
  // Once the page is open, the device's state is WEP with slot 2 as the valid key, and slot 2 is
  // writable.
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  ASSERT_EQ(p.A.ValidKey->currentText(), "Second");
  ASSERT_FALSE(p.A.Key[1]->isReadOnly());

  // The simulator is changed behind the page's back. Only ReqMssidState is read again, as happens
  // when its answer arrives after the page was built.
  ASSERT_EQ(Sim.Set({OidR("3.4.2.1.1.1"), "i", "1"}).exitCode, 0);  // multi-SSID switched on meanwhile
  p.ReqMssidState->Get();
  // Get returns before the answer arrives, so the test waits until the request is no longer busy
  // before checking the combos.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.ReqMssidState->Busy; }, 5000));
  // With multi-SSID on, the WPA secondary SSID holds slots 2 and 3. Only First and Fourth remain,
  // and Second falls back to the first of them.
  EXPECT_EQ(Items(p.A.ValidKey), QStringList({"First", "Fourth"}));
  EXPECT_EQ(p.A.ValidKey->currentText(), "First");
  EXPECT_FALSE(p.A.Key[0]->isReadOnly()) << "the valid key's edit is the one to type into";
  EXPECT_TRUE(p.A.Key[1]->isReadOnly());
  // The 802.1x valid-key combo moves together with the WEP one.
  EXPECT_EQ(p.A.Dot1xValidKey->currentText(), "First");
}

// Every check of an apply, in its order: its message, the focus on the field at fault, its tab where
// the check shows it, and nothing written.
TEST_F(WirelessPage, EachCheckStopsTheApplyBeforeAnythingIsWritten) {
  // Each case names the single box an apply must raise, given as "Title: text", and the object
  // name of the field that should then have focus.
  struct Case {
    const char *name;
    std::function<void(TFM_Wirless &)> edit;
    const char *box;    // "Title: text"
    const char *focus;  // the field at fault, or nullptr
    // after is optional; when set it runs once the box has been raised and checks the tab that is
    // current or a field that was cleared.
    std::function<void(TFM_Wirless &)> after = nullptr;
  };
  // Fills in a valid group key, server and port on an enterprise radio, so that each case fails
  // only on the one field it breaks.
  auto enterprise = [](TFM_Wirless &p, TWirlessRadio &r) {
    p.PC_Wirless->setCurrentWidget(r.Tab);
    Choose(r.AuthChoice, "WPA-Enterprise");
    r.EapGroupKey->setText("900");
    r.RadiusServer->setText("10.0.0.5");
    r.RadiusPort->setText("1812");
  };
  // The valid key is chosen before the size and the text, because only the valid key's edit can be
  // typed into, and the size follows the valid key. The text goes into the edit at the valid key's
  // index.
  auto wepKey = [](TWirlessRadio &r, const char *type, const char *size, const char *slot, const char *key) {
    Choose(r.Encryption, "Enable");
    Choose(r.KeyType, type);
    Choose(r.ValidKey, slot);
    Choose(r.KeySize, size);
    r.Key[r.ValidKey->currentIndex()]->setText(key);
  };
  const Case cases[] = {
      {"SSID with a leading blank", [](TFM_Wirless &p) { p.A.SSID->setText(" net"); },
       "Error: The first character can't be blank.", "Ed_SSIDa"},
      {"empty SSID of radio 2, its tab shown", [](TFM_Wirless &p) { p.G.SSID->clear(); },
       "Warning: Please Input SSID in 11g", "Ed_SSIDg",
       [](TFM_Wirless &p) { EXPECT_EQ(p.PC_Wirless->currentWidget(), p.G.Tab); }},
      {"the SSIDs come before the keys",
       [&](TFM_Wirless &p) {
         // A bad HEX key on radio 1 and a bad SSID on radio 2. The SSID message is what shows, so
         // both radios' SSID checks run before any key check.
         wepKey(p.A, "HEX", "64 Bits", "First", "12");
         p.G.SSID->setText(" x");
       },
       "Error: The first character can't be blank.", "Ed_SSIDg"},
      {"equal partners in different letter case",
       [](TFM_Wirless &p) {
         // The same MAC differing only in letter case is still a duplicate, and no field takes
         // focus.
         Choose(p.A.APMode, "WDS");
         p.A.RemoteMac[0]->setText("025a56000001");
         p.A.RemoteMac[3]->setText("025A56000001");
       },
       "Warning: Exist same MAC address in 802.11a.", nullptr},
      {"first partner empty in a WDS mode",
       [](TFM_Wirless &p) {
         // Radio 2 is made WDS with AP with an empty first partner while radio 1's tab is shown.
         // The check must bring radio 2's tab forward.
         p.PC_Wirless->setCurrentWidget(p.G.Tab);
         Choose(p.G.APMode, "WDS with AP");
         p.PC_Wirless->setCurrentWidget(p.A.Tab);
       },
       "Warning: Please input MAC address in first blank space!", "Ed_ReMAddrg0",
       [](TFM_Wirless &p) { EXPECT_EQ(p.PC_Wirless->currentWidget(), p.G.Tab); }},
      {"partner of 11 digits",
       [](TFM_Wirless &p) {
         // The second partner has 11 digits, and focus goes to that entry.
         p.PC_Wirless->setCurrentWidget(p.G.Tab);
         Choose(p.G.APMode, "WDS");
         p.G.RemoteMac[0]->setText("025A56000001");
         p.G.RemoteMac[1]->setText("025A5600000");
       },
       "Error: The length is 12 in IEEE802.11g MAC address.", "Ed_ReMAddrg1"},
      {"ASCII key of 12 characters for 128 bits",
       [&](TFM_Wirless &p) { wepKey(p.A, "ASCII", "128 Bits", "Second", "abcdefghijkl"); },
       "Warning: The Length of the 2nd key in IEEE802.11a must be 13!", nullptr},
      {"ASCII key for 152 bits",
       [&](TFM_Wirless &p) {
         // For 152 bits an ASCII key needs 16 characters, so 15 fails.
         p.PC_Wirless->setCurrentWidget(p.G.Tab);
         wepKey(p.G, "ASCII", "152 Bits", "First", "abcdefghijklmno");
       },
       "Warning: The Lengh of the 1st key in IEEE802.11g must be 16!", nullptr},
      {"HEX key with a G", [&](TFM_Wirless &p) { wepKey(p.A, "HEX", "64 Bits", "First", "012345678G"); },
       "ZAV-5120AP: Please input  Hexadecimal digits!", nullptr,
       [](TFM_Wirless &p) { EXPECT_EQ(p.A.Key[0]->text(), "") << "the key is typed again"; }},
      {"radio 2 fails after radio 1 passed: radio 1's ASCII key is not converted yet",
       [&](TFM_Wirless &p) {
         // Radio 1's ASCII key is valid and radio 2's pass-phrase has five characters. Radio 1's
         // key still shows as text afterwards, so no key is converted before every check has
         // passed.
         wepKey(p.A, "ASCII", "64 Bits", "First", "abcde");
         p.PC_Wirless->setCurrentWidget(p.G.Tab);
         Choose(p.G.AuthChoice, "WPA-Personal");
         p.G.PassPhrase->setText("short");
       },
       "Error: The length of 802.11g PassPhrase is between 8 and 63.", "PassPhrasePSKEdit_g",
       [](TFM_Wirless &p) { EXPECT_EQ(p.A.Key[0]->text(), "abcde"); }},
      {"enterprise group key empty",
       [&](TFM_Wirless &p) {
         // The group key is emptied on radio 1 while radio 2's tab is shown, and the check brings
         // radio 1's tab back.
         enterprise(p, p.A);
         p.A.EapGroupKey->clear();
         p.PC_Wirless->setCurrentWidget(p.G.Tab);
       },
       "Error: Please input a number between 300 and 18000.", "GroupKeyEdit",
       [](TFM_Wirless &p) { EXPECT_EQ(p.PC_Wirless->currentWidget(), p.A.Tab); }},
      {"enterprise group key out of range",
       [&](TFM_Wirless &p) {
         // 200 is below 300. Afterwards the edit is cleared, so that the value is typed again.
         enterprise(p, p.A);
         p.A.EapGroupKey->setText("200");
       },
       "Error: Please input a number between 300 and 18000.", "GroupKeyEdit",
       [](TFM_Wirless &p) { EXPECT_EQ(p.A.EapGroupKey->text(), ""); }},
      {"RADIUS server",
       [&](TFM_Wirless &p) {
         enterprise(p, p.A);
         // An address of three parts is refused.
         p.A.RadiusServer->setText("10.0.0");
       },
       "Error: The Radius server's IP is illegal.", "RadiusServerEdit"},
      {"RADIUS port",
       [&](TFM_Wirless &p) {
         enterprise(p, p.A);
         // An empty port is refused with the 1 to 65535 range.
         p.A.RadiusPort->clear();
       },
       "Error: Please input a number between 1 and 65535.", "RadiusportEdit"},
      {"accounting server of radio 1",
       [&](TFM_Wirless &p) {
         enterprise(p, p.A);
         Choose(p.A.AccountMode, "Enable");
         // 300 cannot be a part of an address, so the accounting server is refused once accounting
         // is enabled.
         p.A.AccountServer->setText("300.1.1.1");
       },
       "Error: The accounting server's IP is illegal.", "Ed_AccountServer"},
      {"accounting server of radio 2",
       [&](TFM_Wirless &p) {
         enterprise(p, p.G);
         Choose(p.G.AccountMode, "Enable");
         // Radio 2 has its own accounting server field and its own message text.
         p.G.AccountServer->setText("300.1.1.1");
       },
       "Error: The acounting server's IP is illegal.", "Ed_AccountServer_g"},
      {"secondary RADIUS server: the tab stays",
       [&](TFM_Wirless &p) {
         // The secondary server is one setting shown on both tabs, so the tab is not switched and
         // no field takes focus.
         enterprise(p, p.A);
         Choose(p.A.RadiusMode, "Enable");
         p.A.SecRadiusServer->setText("1.2.3");
         p.PC_Wirless->setCurrentWidget(p.G.Tab);
       },
       "Error: The Secondary Radius server's IP is illegal.", nullptr,
       [](TFM_Wirless &p) { EXPECT_EQ(p.PC_Wirless->currentWidget(), p.G.Tab); }},
      {"secondary accounting server",
       [&](TFM_Wirless &p) {
         // The primary accounting server is valid, so the check reaches the secondary one.
         enterprise(p, p.A);
         Choose(p.A.AccountMode, "Enable");
         p.A.AccountServer->setText("10.0.0.6");
         p.A.AccountPort->setText("1813");
         Choose(p.A.SecAccountMode, "Enable");
         p.A.SecAccountServer->setText("10.0.0");
       },
       "Error: The Secondary Account server's IP is illegal.", "Ed_SecAccountServer"},
      {"pass-phrase group key out of range",
       [](TFM_Wirless &p) {
         // The pass-phrase is long enough, so the interval is what fails: 20000 is above 18000,
         // and the edit is cleared.
         Choose(p.A.AuthChoice, "WPA2-Personal");
         p.A.PskGroupKey->setText("20000");
         p.A.PassPhrase->setText("long enough");
       },
       "Error: Please input a number between 300 and 18000.", "GroupKeyPSKEdit",
       [](TFM_Wirless &p) { EXPECT_EQ(p.A.PskGroupKey->text(), ""); }},
      {"pass-phrase of 7 characters",
       [](TFM_Wirless &p) {
         Choose(p.A.AuthChoice, "WPA-Auto-Personal");
         // Seven characters is one fewer than the least the pass-phrase check accepts.
         p.A.PassPhrase->setText("1234567");
       },
       "Error: The length of 802.11a PassPhrase is between 8 and 63.", "PassPhrasePSKEdit"},
      {"802.1x RADIUS server",
       [](TFM_Wirless &p) {
         Choose(p.A.AuthChoice, "802.1x");
         p.A.Dot1xRadiusServer->setText("0.0.0.0");
       },
       "Error: The Radius server's IP is illegal.", "Ed_8021xRadiusServa"},
      {"802.1x accounting server",
       [](TFM_Wirless &p) {
         // A valid 802.1x server, so the check reaches the accounting server, which is given only
         // two parts.
         Choose(p.A.AuthChoice, "802.1x");
         p.A.Dot1xRadiusServer->setText("10.0.0.5");
         Choose(p.A.Dot1xAccountMode, "Enable");
         p.A.Dot1xAccountServer->setText("10.1");
       },
       "Error: The acounting server's IP is illegal.", "Ed_AccountServer_802"},
  };
  // Each case gets a freshly opened page that is shown and exposed, so the focus checks reflect a
  // real window.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto page = OpenWireless(Main.get());
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // The window has to be active for focusWidget to report where the check put the focus.
    page->activateWindow();
    c.edit(*page);
    Boxes.clear();
    Sim.ClearTrace();
    // Apply is given focus first, so any other focus afterwards can only have come from the check.
    page->Bt_Apply->setFocus();
    page->Bt_Apply->click();
    // Exactly one box is allowed: a second message, or a warning raised by the edit after the
    // clear, fails the case.
    EXPECT_EQ(BoxTexts(), QStringList{QString::fromUtf8(c.box)});
    // No SET at all: every check runs before the first write.
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList());
    if (c.focus) {
      ASSERT_TRUE(page->focusWidget());
      EXPECT_EQ(page->focusWidget()->objectName(), c.focus);
    }
    if (c.after) c.after(*page);
  }
}

// The primary SSID may not carry the name of an enabled secondary SSID of its radio; a disabled one
// with that name is no conflict.
TEST_F(WirelessPage, PrimarySsidAgainstTheSecondarySsids) {
  // Turns on radio 1's multi-SSID and enables its entry 4, which the test's comment below calls
  // secondary SSID 3.
  ASSERT_EQ(Sim.Set({OidR("3.4.2.1.1.1"), "i", "1", OidR("3.4.3.1.2.1.4"), "i", "1"}).exitCode, 0);
  auto page = OpenWireless(Main.get());
  page->A.SSID->setText("zav5120-11a-4");  // enabled secondary SSID 3
  Sim.ClearTrace();
  // The clash is refused with a warning and nothing is written.
  page->Bt_Apply->click();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: The 11a Primary SSID's SSID is same as Multi-SSID 3"});
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList());
  Boxes.clear();
  // A name matching a disabled entry passes, and the apply then writes it.
  page->A.SSID->setText("zav5120-11a-5");  // disabled
  page->Bt_Apply->click();
  EXPECT_EQ(BoxTexts(), QStringList());
  EXPECT_EQ(page->StatusPanel->text(), "Setting Success!");
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.1.1")), "zav5120-11a-5");
}

// Where the country says so, radio 1 is only ever an access point, and scans for its channel.
TEST_F(WirelessPage, CountryGBKeepsRadio1AnAccessPoint) {
  // The country code is read from the main window's field. The device starts radio 1 in mode 3
  // with column 16 at 0.
  Main->Ed_CountryCode->setText("GB");
  ASSERT_EQ(Sim.Set({OidR("2.1.1.1.7.1"), "i", "3", OidR("2.1.1.1.16.1"), "i", "0"}).exitCode, 0);
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  EXPECT_EQ(Items(p.A.APMode), QStringList{"Access Point"});
  // The device's WDS mode can only show as the one entry left, Access Point.
  EXPECT_EQ(p.A.APMode->currentIndex(), 0) << "the device's WDS shows as Access Point";
  EXPECT_TRUE(p.A.AutoScan->isChecked());
  // The scan box is checked and locked for radio 1 alone.
  EXPECT_FALSE(p.A.AutoScan->isEnabled());
  EXPECT_EQ(Items(p.G.APMode), QStringList({"Access Point", "WDS with AP", "WDS"}));
  p.PC_Wirless->setCurrentWidget(p.G.Tab);
  EXPECT_TRUE(p.G.AutoScan->isEnabled()) << "radio 2 is unaffected";
  p.Bt_Apply->click();
  EXPECT_EQ(p.StatusPanel->text(), "Setting Success!");
  // The apply writes what the page shows: mode 1 and column 16 at 1, not the device's earlier
  // values.
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.7.1")), "1");
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.16.1")), "1");
}

// The channel list follows the operation mode; a WDS radio writes its partners, its channel from
// the WDS list, no data-rate control and its RTS length for the new mode.
TEST_F(WirelessPage, ChannelsAndPartnersFollowTheOperationMode) {
  // Channel 52 is valid for an access point but not in the WDS list.
  ASSERT_EQ(Sim.Set({OidR("2.1.1.1.3.1"), "i", "52"}).exitCode, 0);
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  EXPECT_EQ(p.A.Chan->currentText(), "52");
  // Choosing WDS raises the data-rate warning, and no other box.
  Choose(p.A.APMode, "WDS");
  EXPECT_EQ(BoxTexts(),
            QStringList{"Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!"});
  EXPECT_EQ(Items(p.A.Chan), QStringList({"36", "40", "44", "48"}));
  // The current channel is not in the four-channel WDS list, so the first one is taken.
  EXPECT_EQ(p.A.Chan->currentText(), "36") << "52 is no WDS channel: the first is taken";
  EXPECT_FALSE(p.A.AutoScan->isChecked());
  EXPECT_FALSE(p.A.AutoScan->isEnabled());
  EXPECT_TRUE(p.A.Chan->isEnabled());
  EXPECT_FALSE(p.A.WdsGroup->isHidden());
  EXPECT_FALSE(p.A.SurveyGroup->isHidden());
  EXPECT_TRUE(p.A.RepeaterGroup->isHidden());
  EXPECT_EQ(p.A.WdsGroup->title(), " WDS without AP ");
  EXPECT_FALSE(p.A.RemoteMac[0]->isReadOnly());
  EXPECT_EQ(p.A.AuthChoice->count(), 6) << "WDS keeps the WEP and personal choices";
  Choose(p.A.APMode, "WDS with AP");
  EXPECT_EQ(p.A.WdsGroup->title(), " WDS with AP ");
  // Back in Access Point mode the full list of 13 channels returns, together with the channel and
  // scan setting read from the device, not the ones chosen while in WDS.
  Choose(p.A.APMode, "Access Point");
  EXPECT_EQ(p.A.Chan->count(), 13);
  EXPECT_EQ(p.A.Chan->currentText(), "52");
  EXPECT_TRUE(p.A.AutoScan->isChecked()) << "the scan setting read from the device comes back";
  EXPECT_TRUE(p.A.WdsGroup->isHidden());
  EXPECT_TRUE(p.A.RemoteMac[0]->isReadOnly());

  // WDS again, with one partner, so the apply passes the first-partner check.
  Choose(p.A.APMode, "WDS");
  p.A.RemoteMac[0]->setText("025A56010030");
  Sim.ClearTrace();
  Boxes.clear();
  p.Bt_Apply->click();
  EXPECT_EQ(BoxTexts(), QStringList());
  EXPECT_EQ(p.StatusPanel->text(), "Setting Success!");
  // The apply's refresh must end before the last two checks, which read the partners as refreshed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.AnyRequestBusy(); }, 10000));
  // In WDS mode column 7 goes out as 3 and column 16 as 0, on channel 36.
  auto band = QList<std::pair<const char *, QString>>{{"2.1.1.1.1.1", Quoted("zav5120-11a")},
                                                      {"2.1.1.1.2.1", "1"},
                                                      {"2.1.1.1.3.1", "36"},
                                                      {"2.1.1.1.7.1", "3"},
                                                      {"2.1.1.1.8.1", "1"},
                                                      {"2.1.1.1.9.1", "0"},
                                                      {"2.1.1.1.10.1", "1"},
                                                      {"2.1.1.1.11.1", "2"},
                                                      {"2.1.1.1.16.1", "0"}} +
              radio2AsRead();
  // Partners go out as 0x followed by 12 hex digits, and each free entry as twelve zeros.
  QList<std::pair<const char *, QString>> partners = {{"2.1.2.1.2.1.1", "0x025A56010030"}};
  const char *free[] = {"2.1.2.1.2.1.2", "2.1.2.1.2.1.3", "2.1.2.1.2.1.4", "2.1.2.1.2.1.5",
                        "2.1.2.1.2.1.6", "2.1.2.1.2.1.7", "2.1.2.1.2.1.8"};
  for (const char *oid : free) partners.append(std::pair<const char *, QString>(oid, "0x000000000000"));
  // The order is: band, secondary servers, partners, then the 3.5 data-rate object set to 0, and
  // last the RTS length, which is written because the mode changed.
  const QStringList expected =
      QStringList{setLine(band)} + secondaryAsRead() +
      QStringList{setLine(partners), setLine({{"3.5.1.1.2.1", "0"}}), setLine({{"3.1.1.9.1", "2347"}})};
  EXPECT_EQ(Sim.TraceOf("SET"), expected);
  EXPECT_EQ(p.A.RemoteMac[0]->text(), "025A56010030");
  // The zero entries read back as empty edits.
  EXPECT_EQ(p.A.RemoteMac[1]->text(), "") << "a free entry shows empty";
}

// An RTS length of 2 to 255 belongs to WDS links: an access point's is set to 2346; a switch
// between access point and WDS writes the radio's RTS length.
TEST_F(WirelessPage, RtsLengthAdjustedAfterAnApply) {
  // Each case starts the device in a mode with an RTS length, switches mode or keeps it, and lists
  // the RTS writes the apply must make.
  struct Case {
    const char *name;
    const char *deviceMode, *deviceRts, *newMode;
    QStringList rtsWrites;
  };
  // 100 lies within 2 to 255, so an access point writes 2346 instead of it. 1 and 256 lie outside
  // that range, so nothing is written for them. A switch between access point and WDS writes the
  // current length, 500.
  const Case cases[] = {
      {"WDS with AP back to Access Point, 100", "2", "100", "Access Point", {setLine({{"3.1.1.9.1", "2346"}})}},
      {"an access point with 100", "1", "100", "Access Point", {setLine({{"3.1.1.9.1", "2346"}})}},
      {"an access point with 1", "1", "1", "Access Point", {}},
      {"an access point with 256", "1", "256", "Access Point", {}},
      {"Access Point to WDS with AP, 500", "1", "500", "WDS with AP", {setLine({{"3.1.1.9.1", "500"}})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The device's mode and RTS length are set before each page opens, so that cases do not depend
    // on one another.
    ASSERT_EQ(Sim.Set({OidR("2.1.1.1.7.1"), "i", c.deviceMode, OidR("3.1.1.9.1"), "i", c.deviceRts}).exitCode, 0);
    auto page = OpenWireless(Main.get());
    // The combo is changed only when the mode differs, so a case that stays in Access Point makes
    // no selection at all.
    if (page->A.APMode->currentText() != c.newMode) Choose(page->A.APMode, c.newMode);
    // A partner is typed in every case, so that the WDS with AP case passes the first-partner
    // check.
    page->A.RemoteMac[0]->setText("025A56010030");
    Sim.ClearTrace();
    page->Bt_Apply->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->AnyRequestBusy(); }, 10000));
    // Only the SETs on the RTS column are compared, so the other writes of the apply do not matter
    // here.
    EXPECT_EQ(Sim.TraceOf("SET").filter(OidR("3.1.1.9.")), c.rtsWrites);
    EXPECT_EQ(page->StatusPanel->text(), "Setting Success!");
  }
}

// The secondary SSIDs of a radio share its key slots with the primary SSID: a primary that takes
// their slots takes their security away first, and the operator is told what a change affects.
TEST_F(WirelessPage, SecondarySsidsSharingTheKeySlots) {
  // Each case sets up secondary SSID entries, edits radio 1, and lists the SETs that must come
  // before the main writes and the boxes the apply raises.
  struct Case {
    const char *name;
    QStringList device;  // snmpset arguments before the page opens
    std::function<void(TFM_Wirless &)> edit;
    QStringList resets;  // the writes before the main ones
    QStringList boxes;
  };
  // Builds the snmpset arguments for radio 1's entry n: state in column 2, authentication in 4,
  // encryption in 5 and key index in 6. For example, entry(3, 1, 1, 1, 2) sets instance .1.3 to
  // state 1, authentication 1, encryption 1 and key index 2.
  auto entry = [](int n, int state, int auth, int encryption, int keyIndex) {
    const QString e = QStringLiteral(".1.%1").arg(n);
    return QStringList{
        OidR("3.4.3.1.2") + e, "i", QString::number(state),      OidR("3.4.3.1.4") + e, "i", QString::number(auth),
        OidR("3.4.3.1.5") + e, "i", QString::number(encryption), OidR("3.4.3.1.6") + e, "i", QString::number(keyIndex)};
  };
  // The device keeps what each case writes. The second case has no edit and relies on the
  // multi-SSID state and the WPA-Personal primary left by the first.
  const Case cases[] = {
      {"an enterprise secondary SSID loses its security to a personal primary",
       QStringList{OidR("3.4.2.1.1.1"), "i", "1", OidR("2.1.1.1.8.1"), "i", "6"} + entry(2, 1, 4, 1, 1),
       [](TFM_Wirless &p) {
         // An enterprise entry holds slots 2 and 3, so only First and Fourth are left to the
         // primary.
         EXPECT_EQ(Items(p.A.ValidKey), QStringList({"First", "Fourth"})) << "a WPA SSID holds slots 2 and 3";
         Choose(p.A.AuthChoice, "WPA-Personal");
         p.A.PassPhrase->setText("long enough");
       },
       {setLine({{"3.4.3.1.5.1.2", "0"}}), setLine({{"3.4.3.1.4.1.2", "1"}})},
       {"Warning: To change authentication type of Primary SSID will change WPA-Enterprise of Secondary SSID to non "
        "security."}},
      {"a WEP secondary SSID in slot 2 under a WPA primary",
       entry(3, 1, 1, 1, 2),
       [](TFM_Wirless &) {},
       {},
       {"Warning: WPA or PSK will use key slot 2 and 3.\nOther Multiple SSID which uses WEP key 2 and 3 will be set to "
        "no security."}},
      {"a changed group key interval that a WPA secondary SSID uses",
       entry(3, 1, 7, 1, 1),
       [](TFM_Wirless &p) { p.A.PskGroupKey->setText("3600"); },
       {},
       {"Warning: Group Key Update Interval is used by SSID!\nTo change Group Key Update Interval affects other SSID "
        "settings."}},
      {"802.1x with dynamic keys takes slot 1",
       entry(4, 1, 1, 1, 1),
       [](TFM_Wirless &p) {
         // Dynamic 802.1x keys take slot 1, which entry 4 uses. Its encryption and then its
         // authentication are reset before the main writes.
         Choose(p.A.AuthChoice, "802.1x");
         Choose(p.A.Dot1xEncryption, "Enable");
         Choose(p.A.WepKeyType, "Dynamic");
         p.A.Dot1xRadiusServer->setText("10.0.0.5");
       },
       {setLine({{"3.4.3.1.5.1.4", "0"}}), setLine({{"3.4.3.1.4.1.4", "1"}})},
       {"Warning: Setting 802.1x Dynamic will use key slot 1.\nOther Multiple SSID which uses WEP Key 1 will be set to "
        "no security."}},
      {"a WEP primary whose key another SSID uses",
       entry(5, 1, 2, 1, 1),
       [](TFM_Wirless &p) {
         // The primary's slot 1 key is changed while entry 5 uses key 1. Only a warning is raised,
         // and no write comes first.
         Choose(p.A.AuthChoice, "Open System");
         Choose(p.A.Encryption, "Enable");
         Choose(p.A.KeyType, "HEX");
         Choose(p.A.ValidKey, "First");
         p.A.Key[0]->setText("0123456789");
       },
       {},
       {"Warning: Key value is used by SSID! \nTo change Key value affects other SSID settings."}},
      {"a radio switched to WDS leaves its secondary SSIDs alone",
       entry(6, 1, 4, 1, 1),
       [this](TFM_Wirless &p) {
         // The edit clears the boxes itself and checks the two warnings that switching to WDS
         // raises. this is captured to reach Boxes.
         Boxes.clear();
         Choose(p.A.APMode, "WDS");
         EXPECT_EQ(
             BoxTexts(),
             QStringList({"Warning: If you select \"WDS\" mode,IEEE802.11a MSSID will be disabled!",
                          "Warning: If you select \"WDS with AP\" or\"WDS\"  mode,The data rate will be disabled!"}));
         p.A.RemoteMac[0]->setText("025A56010030");
       },
       {},
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments are applied in a single snmpset before the page opens, so the page reads them
    // when it is created.
    ASSERT_EQ(Sim.Set(c.device).exitCode, 0);
    auto page = OpenWireless(Main.get());
    c.edit(*page);
    Boxes.clear();
    Sim.ClearTrace();
    page->Bt_Apply->click();
    EXPECT_EQ(BoxTexts(), c.boxes);
    const QStringList sets = Sim.TraceOf("SET");
    // At least the resets plus one main SET must have gone out.
    ASSERT_GE(sets.size(), c.resets.size() + 1);
    // The resets must be the very first SETs, in the listed order.
    EXPECT_EQ(sets.mid(0, c.resets.size()), c.resets);
    // After the resets, exactly one SET writes radio 1's primary SSID, which marks the main
    // writes.
    EXPECT_EQ(sets.mid(c.resets.size()).filter(OidR("2.1.1.1.1.1=")).size(), 1) << "then the main writes";
    EXPECT_EQ(page->StatusPanel->text(), "Setting Success!");
  }
}

namespace {
// A device that refuses radio 1's second WEP key.
class WirelessRefusingKey : public PageFixture {
protected:
  // The simulator answers genErr for radio 1's second WEP key, and every other object behaves
  // normally.
  WirelessRefusingKey() : PageFixture({"--error", OidR("2.1.3.1.2.1.2") + "=genErr"}) {}
};
}  // namespace

// A write that fails is reported as a failure naming what was not written; the writes around it
// still go out, and the refresh that follows does not hide the result.
TEST_F(WirelessRefusingKey, AFailedWriteIsNeverReportedAsSuccess) {
  auto page = OpenWireless(Main.get());
  page->A.SSID->setText("lab-11a");
  Choose(page->A.Encryption, "Enable");
  Choose(page->A.KeyType, "HEX");
  Choose(page->A.ValidKey, "Second");
  // A valid 10-digit HEX key in slot 2, so every check passes and the write itself is what fails.
  page->A.Key[1]->setText("0123456789");
  page->Bt_Apply->click();
  // The status names the group that was not written, and this is read straight after the apply,
  // before any refresh.
  EXPECT_EQ(page->StatusPanel->text(), "Setting error! Not written: WEP keys.");
  // The band SET went out before the key SET failed.
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.1.1")), "lab-11a") << "the settings before the keys went out";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->AnyRequestBusy(); }, 10000));
  // Once the refresh has ended the failure is still shown, not replaced by the read's "Get OK!".
  EXPECT_EQ(page->StatusPanel->text(), "Setting error! Not written: WEP keys.");
}

// An SSID with a character no octet of the device's string carries would go out altered (as
// "café ?"): the check refuses it before anything is written.
TEST_F(WirelessPage, AnSsidTheDeviceCannotHoldIsNeverSent) {
  auto page = OpenWireless(Main.get());
  const QString before = Sim.Value(OidR("2.1.1.1.1.1"));
  // The text is built from UTF-8 escapes and contains characters the device's string cannot store.
  page->A.SSID->setText(QString::fromUtf8("caf\xc3\xa9 \xe2\x98\x95"));
  page->Bt_Apply->click();
  // Waiting until no request is busy would also catch a write sent later, so the empty trace below
  // covers the whole apply.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->AnyRequestBusy(); }, 10000));
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.1.1")), before);
  // The check itself refuses the SSID, with one error box.
  EXPECT_EQ(BoxTexts(), QStringList{"Error: The SSID in 11a holds a character the device cannot store!"});
}

namespace {
// A device whose radio 1 runs multi-SSID with an enterprise secondary SSID 2, which refuses to change
// that SSID's authentication. (A refused object cannot be given its value by a set: it starts so.)
QString enterpriseSecondaryState() {
  // The static directory lasts for the rest of the program, so the file still exists when the
  // simulator reads it. Each call rewrites the same file.
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("device.state"));
  QFile file(path);
  // Writes one line for each object in the form "oid type value", with OidR adding the root. If
  // the file cannot be opened, the path is still returned with no file behind it.
  if (file.open(QIODevice::WriteOnly))
    for (const char *line :
         {"3.4.2.1.1.1 i 1", "2.1.1.1.8.1 i 6", "3.4.3.1.2.1.2 i 1", "3.4.3.1.4.1.2 i 4", "3.4.3.1.5.1.2 i 1"})
      file.write((OidR(line) + '\n').toLatin1());
  return path;
}

// Starts the simulator from that file and makes any set of entry 2's authentication column fail.
// Since a set cannot give that object its starting value, it comes from the file instead.
class WirelessRefusingSecondary : public PageFixture {
protected:
  // enterpriseSecondaryState runs each time the fixture is constructed, so every test using it
  // starts from a freshly written file.
  WirelessRefusingSecondary()
      : PageFixture({"--state", enterpriseSecondaryState(), "--error-set", OidR("3.4.3.1.4.1.2") + "=genErr"}) {}
};
}  // namespace

// A secondary SSID that keeps its enterprise security stops the apply: its encryption went out, the
// primary's settings that would take its key slots do not, and the status names what was not written.
TEST_F(WirelessRefusingSecondary, AFailedResetOfASecondarySsidStopsTheApply) {
  auto page = OpenWireless(Main.get());
  // A personal primary takes entry 2's key slots, so the apply must first remove that entry's
  // enterprise security.
  Choose(page->A.AuthChoice, "WPA-Personal");
  page->A.PassPhrase->setText("long enough");
  Boxes.clear();
  Sim.ClearTrace();
  page->Bt_Apply->click();
  // Only the two resets go out: the encryption write succeeds and the refused authentication write
  // ends the apply.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList({SetLine({{"3.4.3.1.5.1.2", "0"}}), SetLine({{"3.4.3.1.4.1.2", "1"}})}));
  // The status lists, in order, everything the stopped apply did not write, including the
  // secondary servers of both radios.
  EXPECT_EQ(page->StatusPanel->text(),
            "Multi-SSID Encrypt set error! Not written: secondary SSID authentication (802.11a), wireless settings, "
            "secondary RADIUS server, secondary accounting server (802.11a), secondary accounting server (802.11g).");
  // The warning about changing the secondary SSID is raised only when the change succeeds.
  EXPECT_EQ(BoxTexts(), QStringList()) << "no warning announces a change that did not happen";
  // The primary keeps its enterprise authentication, 6.
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.8.1")), "6");
}

// Shared-key authentication turns encryption on; the 802.1x group chosen next shows it on, as the
// apply writes it.
TEST_F(WirelessPage, The8021xGroupShowsTheEncryptionTheApplyWrites) {
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  ASSERT_EQ(p.A.Encryption->currentText(), "Disable");
  // Shared Key turns encryption on. 802.1x is chosen next, and its encryption combo must start
  // from that state.
  Choose(p.A.AuthChoice, "Shared Key");
  Choose(p.A.AuthChoice, "802.1x");
  EXPECT_EQ(p.A.Dot1xEncryption->currentText(), "Enable");
  Choose(p.A.WepKeyType, "Dynamic");
  p.A.Dot1xRadiusServer->setText("10.0.0.5");
  p.Bt_Apply->click();
  EXPECT_EQ(p.StatusPanel->text(), "Setting Success!");
  // The 802.1x group's Enable is written as 1 in column 9.
  EXPECT_EQ(Sim.Value(OidR("2.1.1.1.9.1")), "1") << "Enable";
  EXPECT_EQ(p.A.Dot1xEncryption->currentText(), "Enable");
}

// Only the valid key is typed into; the key size follows its length; ASCII keys read as hexadecimal
// show as characters; the 802.1x copies follow; radio 2's keys are typed again when they become ASCII.
TEST_F(WirelessPage, KeyEditsFollowTypeSizeAndValidKey) {
  // Keys are stored as hex digits with column 11 at 1, that is, 64 bits. Slot 1 holds 10 digits,
  // which show as 5 characters, and slot 2 holds 26 digits, which show as 13. Radio 2's slot 1 is
  // left as digits.
  ASSERT_EQ(
      Sim.Set({OidR("2.1.1.1.9.1"), "i", "1", OidR("2.1.1.1.11.1"), "i", "1", OidR("2.1.3.1.2.1.1"), "s", "6162636465",
               OidR("2.1.3.1.2.1.2"), "s", "4142434445464748494a4b4c4d", OidR("2.1.3.1.2.2.1"), "s", "0011223344"})
          .exitCode,
      0);
  auto page = OpenWireless(Main.get());
  TFM_Wirless &p = *page;
  // The ASCII keys read as hex show as their characters, and the 802.1x copy shows them too.
  EXPECT_EQ(p.A.Key[0]->text(), "abcde");
  EXPECT_EQ(p.A.Key[1]->text(), "ABCDEFGHIJKLM");
  EXPECT_EQ(p.A.Dot1xKey[1]->text(), "ABCDEFGHIJKLM");
  // The size follows the valid key, slot 1, whose key has 5 characters.
  EXPECT_EQ(p.A.KeySize->currentText(), "64 Bits");
  // Key edits hide their text.
  EXPECT_EQ(p.A.Key[1]->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(p.A.Key[0]->isReadOnly());
  EXPECT_TRUE(p.A.Key[1]->isReadOnly() && p.A.Key[2]->isReadOnly() && p.A.Key[3]->isReadOnly());
  // An ASCII key of 64 bits allows 5 characters to be typed.
  EXPECT_EQ(TypingLimit(p.A.Key[0]), 5);

  // Making slot 2 valid moves the size to 128 bits, moves the 802.1x valid key with it, and makes
  // only slot 2 writable, with a limit of 13.
  Choose(p.A.ValidKey, "Second");
  EXPECT_EQ(p.A.KeySize->currentText(), "128 Bits");
  EXPECT_EQ(p.A.Dot1xValidKey->currentText(), "Second");
  EXPECT_TRUE(p.A.Key[0]->isReadOnly());
  EXPECT_FALSE(p.A.Key[1]->isReadOnly());
  EXPECT_EQ(TypingLimit(p.A.Key[1]), 13);
  // Slot 1's five characters are kept, even though typing is now limited elsewhere.
  EXPECT_EQ(p.A.Key[0]->text(), "abcde") << "a limit never cuts a key shown";

  // Switching radio 1 to HEX and back to ASCII keeps its keys, and the 802.1x key type follows.
  Choose(p.A.KeyType, "HEX");
  Choose(p.A.KeyType, "ASCII");
  EXPECT_EQ(p.A.Key[1]->text(), "ABCDEFGHIJKLM") << "radio 1's keys stay";
  EXPECT_EQ(p.A.Dot1xKeyType->currentText(), "ASCII");
  p.PC_Wirless->setCurrentWidget(p.G.Tab);
  EXPECT_EQ(p.G.Key[0]->text(), "0011223344");
  // Radio 2 goes from HEX to ASCII, so each of its keys is cleared to be typed again.
  Choose(p.G.KeyType, "ASCII");
  for (QLineEdit *key : p.G.Key) EXPECT_EQ(key->text(), "");

  // With encryption disabled, every key edit becomes read-only and the key type and valid key
  // combos are disabled.
  Choose(p.A.Encryption, "Disable");
  for (QLineEdit *key : p.A.Key) EXPECT_TRUE(key->isReadOnly());
  EXPECT_FALSE(p.A.KeyType->isEnabled());
  EXPECT_FALSE(p.A.ValidKey->isEnabled());
}
