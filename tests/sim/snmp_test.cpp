// zav-sim as an SNMP agent, judged by net-snmp's own command-line tools.
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QUdpSocket>
#include <QTemporaryDir>
#include <map>
#include "SimRunner.h"
#include "ZavCatalogue.h"

namespace {

// Numeric private root without a leading dot; every identifier the tests build starts with it.
const QString R = RootR();

// ".1.3.6...= TYPE: value" lines of a walk, as numeric identifiers (no leading dot) and their values.
std::vector<std::pair<QString, QString>> WalkLines(const QString &out) {
  std::vector<std::pair<QString, QString>> rows;
  for (const QString &line : out.split('\n')) {
    int eq = line.indexOf(" = ");
    // Skips anything that is not a binding line, and the v2 end-of-view marker, which has the same
    // form as one.
    if (!line.startsWith('.') || eq < 0 || line.contains("No more variables left")) continue;
    rows.emplace_back(line.mid(1, eq - 1), line.mid(eq + 3));
  }
  return rows;
}

// Compares arc by arc as numbers, not as text. For example, "1.9" < "1.10" because 9 < 10, where a
// string compare would put "1.10" first. When one identifier is a prefix of the other, the shorter
// sorts first.
bool OidLess(const QString &a, const QString &b) {
  const auto x = a.split('.'), y = b.split('.');
  for (int i = 0; i < std::min(x.size(), y.size()); ++i)
    if (x[i].toULong() != y[i].toULong()) return x[i].toULong() < y[i].toULong();
  return x.size() < y.size();
}

// Gives an empty string when the output holds no " = ".
QString Value(const SnmpToolResult &r) {
  int eq = r.output.indexOf(" = ");
  return eq < 0 ? QString() : r.output.mid(eq + 3).trimmed();
}

}  // namespace

// The walk must be strictly increasing, serve every readable catalogue object, and serve nothing
// else.
TEST(SimAgent, WalkServesEveryReadableCatalogueObjectInOrder) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  auto walk = sim.Walk("1.3.6.1.4.1");
  ASSERT_EQ(walk.exitCode, 0) << walk.output.toStdString();
  const auto rows = WalkLines(walk.output);
  std::set<QString> oids;
  // Strictly increasing also rules out a repeated identifier.
  for (size_t i = 0; i < rows.size(); ++i) {
    oids.insert(rows[i].first);
    if (i) {
      EXPECT_TRUE(OidLess(rows[i - 1].first, rows[i].first)) << rows[i].first.toStdString();
    }
  }
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    const QString oid = o.Def.Oid;
    // RowKey objects are neither required nor checked here.
    if (o.Form == ZavForm::RowKey) return;
    // Appending "." stops, for example, object 1.2.1 from matching a served 1.2.10.0.
    bool prefixed = std::any_of(oids.begin(), oids.end(), [&](const QString &w) { return w.startsWith(oid + "."); });
    // Not-accessible objects must serve nothing under them. Scalars need their ".0" instance and
    // Instance objects their exact identifier. Anything else, that is columns, needs at least one
    // row.
    if (o.Def.Access == notaccess) {
      EXPECT_FALSE(prefixed) << "index column served: " << oid.toStdString();
    } else if (o.Form == ZavForm::Scalar) {
      EXPECT_TRUE(oids.count(oid + ".0")) << o.Def.Name;
    } else if (o.Form == ZavForm::Instance) {
      EXPECT_TRUE(oids.count(oid)) << o.Def.Name << " " << oid.toStdString();
    } else {
      EXPECT_TRUE(prefixed) << "no rows of " << o.Def.Name << " " << oid.toStdString();
    }
  });
  // Nothing is served that the catalogue does not account for.
  std::set<QString> exact, columns;
  // The allowed set: exact identifiers for scalars and instances, and dotted prefixes for
  // accessible columns only.
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    if (o.Form == ZavForm::Scalar) exact.insert(QString(o.Def.Oid) + ".0");
    if (o.Form == ZavForm::Instance) exact.insert(o.Def.Oid);
    if (o.Form == ZavForm::Column && o.Def.Access != notaccess) columns.insert(QString(o.Def.Oid) + ".");
  });
  for (const QString &w : oids)
    EXPECT_TRUE(exact.count(w) || std::any_of(columns.begin(), columns.end(), [&](const QString &c) { return w.startsWith(c); }))
        << "stray object " << w.toStdString();

  // The same objects over v1 (ends with noSuchName: "End of MIB") and by get-bulk.
  auto v1 = sim.Walk("1.3.6.1.4.1", "salven", "1");
  // The v1 walk must serve the same number of objects.
  EXPECT_EQ(WalkLines(v1.output).size(), rows.size());
  EXPECT_TRUE(v1.output.contains("End of MIB")) << v1.output.right(200).toStdString();
  // A get-bulk walk must also serve the same number.
  auto bulk = RunSnmpTool({"snmpbulkwalk", "-v2c", "-c", "salven", "-On", sim.Target(), "1.3.6.1.4.1"});
  EXPECT_EQ(WalkLines(bulk.output).size(), rows.size());
  // A getnext from the last served identifier must get endOfMibView.
  auto end = RunSnmpTool({"snmpgetnext", "-v2c", "-c", "salven", "-On", sim.Target(), rows.back().first});
  EXPECT_TRUE(end.output.contains("No more variables left in this MIB View")) << end.output.toStdString();

  // Values a unit shows: the LAN address the module can reach, radios, firmware.
  std::map<QString, QString> v(rows.begin(), rows.end());
  // Loopback values, so the module reaches the simulated unit at the address it was started on.
  EXPECT_EQ(v[R + ".2.2.2.0"], "IpAddress: 127.0.0.1");
  EXPECT_EQ(v[R + ".2.2.3.0"], "IpAddress: 255.0.0.0");
  EXPECT_EQ(v[R + ".6.1.1.1.0"], "STRING: \"1.2.07\"");
  EXPECT_EQ(v[R + ".2.1.1.1.3.1"], "INTEGER: 36");
  EXPECT_EQ(v[R + ".2.1.1.1.4.1"], "STRING: \"36 40 44 48 52 56 60 64 149 153 157 161 165\"");  // blank-separated
  EXPECT_EQ(v[R + ".2.1.1.1.6.2"], "STRING: \"1 6 11\"");
  // net-snmp prints octet strings with a trailing space, so it is part of the expected text.
  EXPECT_EQ(v[R + ".3.2.1.2.1.2.16"], "Hex-STRING: 00 00 00 00 00 00 ");
  EXPECT_EQ(v[R + ".3.2.3.2.1.2.1"], "IpAddress: 0.0.0.0");
  // Rate lists are blank-separated too; "Auto" is the automatic rate.
  EXPECT_EQ(v[R + ".3.1.1.5.1"], "STRING: \"Auto 54 48 36 24 18 12 9 6\"");
  EXPECT_EQ(v[R + ".3.1.1.4.1"], "STRING: \"Auto\"");
}

// With --old-firmware the listed subtrees vanish while the rest stays.
TEST(SimAgent, OldFirmwareLacksTheOptionalGroups) {
  SimRunner sim({"--old-firmware"});
  ASSERT_TRUE(sim.Start());
  auto rows = WalkLines(sim.Walk("1.3.6.1.4.1").output);
  ASSERT_FALSE(rows.empty());
  // Each prefix ends with a dot, so ".3.5." does not exclude, for example, ".3.50".
  for (const char *absent : {".3.7.", ".3.5.", ".4.1.10.", ".4.1.8.", ".2.1.8.", ".2.1.1.1.17.", ".3.1.1.15."})
    for (const auto &r : rows) EXPECT_FALSE(r.first.startsWith(R + absent)) << r.first.toStdString();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto &r) { return r.first == R + ".2.2.2.0"; }));
  EXPECT_TRUE(sim.Get(R + ".3.7.1.0").output.contains("No Such Object"));
}

// Rows give version, community, object suffix, type, value and a substring expected in the tool's
// output. The v1 rows show how v2 errors map: notWritable and noAccess become noSuchName, and
// wrongValue becomes badValue.
TEST(SimAgent, AccessRulesAndSetErrors) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  struct Case {
    const char *version, *community, *oid, *type, *value, *expect;
  } cases[] = {
      {"2c", "tormund", ".2.1.1.1.1.2", "s", "lab-g", "STRING: \"lab-g\""},  // write community sets
      {"1", "tormund", ".2.1.1.1.3.2", "i", "11", "INTEGER: 11"},
      {"2c", "salven", ".2.1.1.1.1.2", "s", "x", "noAccess"},               // read community refused
      {"1", "salven", ".2.1.1.1.1.2", "s", "x", "noSuchName"},
      {"2c", "tormund", ".1.1.0", "s", "x", "notWritable"},                 // read-only object
      {"1", "tormund", ".1.1.0", "s", "x", "noSuchName"},
      {"2c", "tormund", ".5.1.0", "s", "1", "wrongType"},
      {"2c", "tormund", ".2.2.2.0", "s", "1.2.3.4", "wrongType"},
      {"2c", "tormund", ".5.1.0", "i", "7", "wrongValue"},                  // not among the options
      {"2c", "tormund", ".4.2.1.0", "i", "0", "wrongValue"},
      {"2c", "tormund", ".2.1.1.1.19.1", "i", "70000", "wrongValue"},       // port range
      {"1", "tormund", ".5.1.0", "i", "7", "badValue"},
      {"2c", "tormund", ".2.1.1.1.1.1", "s", "123456789012345678901234567890123", "wrongLength"},
      {"2c", "tormund", ".3.2.1.2.1.2.1", "x", "0011223344", "wrongLength"},  // MAC of 5 octets
      {"2c", "tormund", ".3.2.1.2.1.2.1", "x", "001122334455", "Hex-STRING: 00 11 22 33 44 55"},
      {"2c", "tormund", ".3.2.1.2.1.2.99", "x", "001122334455", "noCreation"},
      {"2c", "tormund", ".9.9.9.0", "i", "1", "notWritable"},
      {"2c", "tormund", ".2.1.1.1.1.1", "s", "bad\tssid", "wrongValue"},
  };
  for (const auto &c : cases) {
    // One set per row, each with its own community and version; only a substring of the output is
    // checked.
    auto r = sim.Set({R + c.oid, c.type, c.value}, c.community, c.version);
    EXPECT_TRUE(r.output.contains(c.expect)) << c.version << " " << c.community << " " << c.oid << ": "
                                             << r.output.toStdString();
  }
  // Sets persist, per radio instance; refused sets change nothing; a get with the write community works.
  EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.1.2", "tormund")), "STRING: \"lab-g\"");
  // The refused 33-character SSID and the SSID holding a tab left radio 1 at its default.
  EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.1.1")), "STRING: \"zav5120-11a\"");
  // A v1 set with the write community is seen by a v1 get with the read community.
  EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.3.2", "salven", "1")), "INTEGER: 11");
  // The wrongType, wrongValue and badValue rows against .5.1.0 all left it at 0.
  EXPECT_EQ(Value(sim.Get(R + ".5.1.0")), "INTEGER: 0");
  // A PDU with one bad binding writes none of them.
  auto mixed = sim.Set({R + ".2.1.1.1.1.1", "s", "never", R + ".5.1.0", "i", "9"});
  EXPECT_TRUE(mixed.output.contains("wrongValue"));
  EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.1.1")), "STRING: \"zav5120-11a\"");
  // Index columns and unknown objects are not there.
  EXPECT_TRUE(sim.Get(R + ".3.4.3.1.1.1.1").output.contains("No Such Object"));
  // Over v1 the same absence is reported as noSuchName.
  EXPECT_TRUE(sim.Get(R + ".3.4.3.1.1.1.1", "salven", "1").output.contains("noSuchName"));
  // An unknown community gets no answer at all, so the tool times out after 0.3 s and exits
  // nonzero.
  EXPECT_NE(RunSnmpTool({"snmpget", "-v2c", "-c", "public", "-t", "0.3", "-r", "0", sim.Target(), R + ".1.1.0"}).exitCode, 0);
}

// Only survival is judged: after each barrage the agent must still answer.
TEST(SimAgent, EveryTypeToEveryObjectKeepsItUp) {
  SimRunner sim;
  ASSERT_TRUE(sim.Start());
  // 3000 characters, longer than any string length the rules allow.
  const QString huge(3000, 'A');
  QStringList args;
  int n = 0;
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    if (o.Form == ZavForm::RowKey || o.Form == ZavForm::Column) return;
    const QString oid = QString(o.Def.Oid) + (o.Form == ZavForm::Scalar ? ".0" : "");
    // Skip the commands that restart or transfer: they are tested by themselves.
    if (oid == R + ".5.1.0" || oid.startsWith(R + ".4.2.") || oid.startsWith(R + ".4.3.1.") || oid.startsWith(R + ".4.3.2."))
      return;
    // Eight pairs per object and a running n, so an object gets at most one pair. The pair chosen
    // moves by one each object: object 2 gets pair 1 (n = 9), object 3 gets pair 2 (n = 18), and
    // so on, so the types rotate across the objects.
    for (const auto &[t, v] : std::initializer_list<std::pair<const char *, QString>>{
             {"i", "-1"}, {"i", "2147483647"}, {"s", huge}, {"x", "00"}, {"a", "255.255.255.255"}, {"o", "1.3"},
             {"t", "5"}, {"u", "4294967295"}})
      if (++n % 9 == 0) args << oid << t << v;  // a spread of type and object pairs per PDU
  });
  // Groups of 30 strings make 10 bindings per PDU. A trailing group shorter than 30 is not sent,
  // and replies are ignored.
  for (int i = 0; i + 30 <= args.size(); i += 30) sim.Set(args.mid(i, 30));
  EXPECT_TRUE(sim.WaitAnswering(3000)) << sim.Log().toStdString();

  // Datagrams that are no SNMP message, or a valid get cut short or with lengths that lie.
  const QByteArray get = QByteArray::fromHex("302602010104067361") + QByteArray("lven") +
                         QByteArray::fromHex("a019020101020100020100300e300c06082b060102010101000500");
  QUdpSocket udp;
  // The empty datagram, a single byte, 1400 bytes of 0xff, the valid get cut short two ways, and
  // two headers whose lengths lie.
  const QList<QByteArray> junk = {QByteArray(), QByteArray(1, '\x30'), QByteArray(1400, '\xff'), get.left(10),
                                  get.left(get.size() - 3), QByteArray::fromHex("3084ffffffff020100"),
                                  QByteArray::fromHex("30820fff02010104") + QByteArray(20, 'a')};
  // Sent without reading any reply.
  for (const QByteArray &d : junk) udp.writeDatagram(d, QHostAddress::LocalHost, quint16(sim.Port()));
  EXPECT_TRUE(sim.WaitAnswering(3000)) << sim.Log().toStdString();
}

// Each request PDU gives one trace line: operation, version, community or user, then the bindings.
// Set values appear with strings quoted and escaped and octet strings as 0x hex.
TEST(SimAgent, TraceShowsEachRequestPdu) {
  QTemporaryDir dir;
  const QString trace = dir.filePath("trace.txt");
  SimRunner sim({"--trace", trace, "--user", "ana:SHA-256:anapass123:AES:anapriv123"});
  ASSERT_TRUE(sim.Start());
  QFile f(trace);  // emptied: the start-up probes are not part of the check
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.close();
  // One PDU carrying an integer, an address, a string with quotes, and an octet string.
  sim.Set({R + ".5.2.0", "i", "0", R + ".2.2.2.0", "a", "127.0.0.1", R + ".2.1.1.1.1.1", "s", "a \"q\"",
           R + ".3.2.1.2.1.2.2", "x", "0A0B0C0D0E0F"});
  sim.Get(R + ".1.1.0", "salven", "1");
  RunSnmpTool({"snmpgetnext", "-v2c", "-c", "salven", sim.Target(), R + ".1.1.0"});
  // The bulk request is traced with its requested identifier only.
  RunSnmpTool({"snmpbulkget", "-v2c", "-c", "salven", "-Cn0", "-Cr2", sim.Target(), R + ".1"});
  RunSnmpTool({"snmpget", "-v3", "-u", "ana", "-l", "authPriv", "-a", "SHA-256", "-A", "anapass123", "-x", "AES", "-X",
               "anapriv123", sim.Target(), R + ".1.4.0"});
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  const QStringList expected = {
      "SET v2c tormund " + R + ".5.2.0=0 " + R + ".2.2.2.0=127.0.0.1 " + R + ".2.1.1.1.1.1=\"a \\\"q\\\"\" " + R +
          ".3.2.1.2.1.2.2=0x0A0B0C0D0E0F",
      "GET v1 salven " + R + ".1.1.0",
      "GETNEXT v2c salven " + R + ".1.1.0",
      "GETBULK v2c salven " + R + ".1",
      "GET v3 ana " + R + ".1.4.0",
  };
  // The two spaces mark an empty user name.
  lines.removeAll("GET v3  " + R + ".1.4.0");  // engine discovery carries no user and no bindings
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString &l) { return l == "GET v3 "; }), lines.end());
  EXPECT_EQ(lines, expected);
}

// Users come from --user flags and from a file with comment and blank lines; a "user plain" line
// with no keys is a noAuthNoPriv user.
TEST(SimAgent, SnmpV3UsersAndContexts) {
  QTemporaryDir dir;
  QFile users(dir.filePath("users"));
  ASSERT_TRUE(users.open(QIODevice::WriteOnly));
  users.write("# test users\nuser filed SHA-512 filedpass1 AES filedpriv1\n\nuser plain\n");
  users.close();
  SimRunner sim({"--user", "md5des:MD5:md5pass123:DES:despass123", "--user", "shaaes:SHA:shapass123:AES:aespass123",
                 "--users-file", users.fileName(), "--context", "ap1"});
  ASSERT_TRUE(sim.Start());
  struct Case {
    QStringList args;
    bool ok;
  } cases[] = {
      {{"-u", "md5des", "-l", "authPriv", "-a", "MD5", "-A", "md5pass123", "-x", "DES", "-X", "despass123"}, true},
      {{"-u", "shaaes", "-l", "authPriv", "-a", "SHA", "-A", "shapass123", "-x", "AES", "-X", "aespass123"}, true},
      {{"-u", "shaaes", "-l", "authNoPriv", "-a", "SHA", "-A", "shapass123"}, true},
      {{"-u", "shaaes", "-l", "authNoPriv", "-a", "SHA", "-A", "shapass123", "-n", "ap1"}, true},
      {{"-u", "plain", "-l", "noAuthNoPriv"}, true},
      {{"-u", "filed", "-l", "authPriv", "-a", "SHA-512", "-A", "filedpass1", "-x", "AES", "-X", "filedpriv1"}, true},
      {{"-u", "shaaes", "-l", "authNoPriv", "-a", "SHA", "-A", "wrongpass1"}, false},
      {{"-u", "nobody", "-l", "noAuthNoPriv"}, false},
      {{"-u", "plain", "-l", "noAuthNoPriv", "-n", "other"}, false},
  };
  // -t 1 -r 0 so refused requests fail within a second. The default context and ap1 are accepted,
  // and "other" is refused.
  for (const auto &c : cases) {
    auto r = RunSnmpTool(QStringList{"snmpset", "-v3", "-On", "-t", "1", "-r", "0"} + c.args +
                         QStringList{sim.Target(), R + ".4.1.3.0", "s", "v3admin"});
    EXPECT_EQ(r.exitCode == 0, c.ok) << c.args.join(' ').toStdString() << ": " << r.output.toStdString();
  }
}

// Each case starts its own simulator with one fault and reads .1.1.0, allowing 1 s and no retry.
// The 1500 ms delay therefore reads as a timeout, like dropping every request or staying silent.
// The --error row without ".0" shows a prefix also covers the instance below it.
TEST(SimAgent, InjectedFaults) {
  struct Case {
    QStringList args;
    QString expect;  // in the output of a get of hModelName
  } cases[] = {
      {{"--error", RootR() + ".1.1.0=genErr"}, "genErr"},
      {{"--error", RootR() + ".1.1=noSuchName"}, "noSuchName"},
      {{"--error-set", RootR() + ".1.1.0=genErr"}, "ZAV-5120AP"},
      {{"--drop-rate", "1"}, "Timeout"},
      {{"--silent"}, "Timeout"},
      {{"--delay-ms", "1500"}, "Timeout"},
  };
  for (const auto &c : cases) {
    SimRunner sim(c.args);
    ASSERT_TRUE(sim.Start()) << c.args.join(' ').toStdString();
    auto r = RunSnmpTool({"snmpget", "-v2c", "-c", "salven", "-t", "1", "-r", "0", sim.Target(), R + ".1.1.0"});
    EXPECT_TRUE(r.output.contains(c.expect)) << c.args.join(' ').toStdString() << ": " << r.output.toStdString();
    // The getnext from R.1 reaches the faulted object and gets its status, while the neighbouring
    // .1.2.0 still reads normally.
    if (c.args[0] == "--error") {  // sets and walks into the object get the status too; other objects answer as ever
      EXPECT_TRUE(sim.Set({R + ".1.1.0", "s", "x"}).output.contains(c.expect));
      EXPECT_TRUE(RunSnmpTool({"snmpgetnext", "-v2c", "-c", "salven", "-t", "1", "-r", "0", sim.Target(), R + ".1"})
                      .output.contains(c.expect));
      EXPECT_TRUE(sim.Get(R + ".1.2.0").output.contains("STRING"));
    }
    if (c.args[0] == "--error-set") {  // the object reads, its sets are refused (not notWritable: the rule)
      EXPECT_TRUE(sim.Set({R + ".1.1.0", "s", "x"}).output.contains("genErr"));
    }
  }
}

// The port is chosen once and reused. Each runner's destructor stops it at the end of its block,
// before the next one starts on the same port.
TEST(SimAgent, StateFileKeepsSettingsAcrossRestarts) {
  QTemporaryDir dir;
  const QString state = dir.filePath("state");
  const int port = FreeLoopbackUdpPort();
  {
    SimRunner sim({"--state", state}, port);
    ASSERT_TRUE(sim.Start());
    ASSERT_EQ(sim.Set({R + ".2.1.1.1.1.1", "s", "kept-ssid", R + ".3.2.3.2.1.2.3", "a", "127.0.0.9"}).exitCode, 0);
  }
  {
    // Starting again with the same --state file must bring back both the string and the address
    // set before.
    SimRunner sim({"--state", state}, port);
    ASSERT_TRUE(sim.Start());
    EXPECT_EQ(Value(sim.Get(R + ".2.1.1.1.1.1")), "STRING: \"kept-ssid\"");
    EXPECT_EQ(Value(sim.Get(R + ".3.2.3.2.1.2.3")), "IpAddress: 127.0.0.9");
  }
  // Without --state the SSID is back at its factory default.
  SimRunner fresh({}, port);
  ASSERT_TRUE(fresh.Start());
  EXPECT_EQ(Value(fresh.Get(R + ".2.1.1.1.1.1")), "STRING: \"zav5120-11a\"");
}

TEST(SimAgent, BadCommandLinesAreRefused) {
  struct Case {
    QStringList args;
    const char *message;
  } cases[] = {
      {{"--listen", "127.0.0.1"}, "ADDRESS:PORT"},
      {{"--drop-rate", "2"}, "probability"},
      {{"--user", "a:SHA:short"}, "8 or more"},
      {{"--user", "a:SHA1:longenough"}, "authentication must be"},
      {{"--user", "a:SHA:longenough:RC4:longenough"}, "privacy must be"},
      {{"--error", "1.3.6=bogus"}, "OID=STATUS"},
      {{"--reboot-seconds", "-1"}, "bad number"},
      {{"--clients", "5000"}, "bad number"},
      {{"--counters-from", "-5"}, "bad number"},
      {{"--users-file", "/nonexistent/users"}, "cannot read"},
      {{"--tftp-port"}, "needs a value"},
      {{"--frobnicate"}, "unknown option"},
  };
  // Every bad command line must exit with status 2 and name the problem on stderr. For example,
  // --clients 5000 is refused as a bad number.
  for (const auto &c : cases) {
    QProcess p;
    p.start(SimBinary(), c.args);
    // A simulator that started listening instead of refusing would not finish within 5 s and fails
    // here.
    ASSERT_TRUE(p.waitForFinished(5000));
    EXPECT_EQ(p.exitCode(), 2) << c.args.join(' ').toStdString();
    EXPECT_TRUE(p.readAllStandardError().contains(c.message)) << c.args.join(' ').toStdString();
  }
  QProcess help;
  help.start(SimBinary(), {"--help"});
  ASSERT_TRUE(help.waitForFinished(5000));
  const QByteArray text = help.readAllStandardOutput();
  // --help writes to stdout and must name every option the simulator accepts.
  for (const char *option : {"--listen", "--read-community", "--write-community", "--user", "--users-file", "--context",
                             "--reboot-seconds", "--tftp-port", "--ftp-port", "--allow-peer", "--state", "--trace",
                             "--silent", "--delay-ms", "--drop-rate", "--error", "--error-set", "--old-firmware",
                             "--counters-from", "--help"})
    EXPECT_TRUE(text.contains(option)) << option;
}
