// The generated ZAV-5120AP-MIB judged by the tools operators load it with: smilint finds no error,
// net-snmp resolves the name of every catalogued definition to the catalogue's identifier, and a
// walk of the simulated access point prints names, not numbers.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "SnmpTools.h"
#include "ZavCatalogue.h"
#include "ZavMibModule.h"
#include "ZavSimFixture.h"

namespace {

const QString kBuiltMibs = QStringLiteral(ZAV_BUILD_DIR "/mibs");
// The SMIv2 base modules (SNMPv2-SMI, -TC, -CONF): Debian ships them with erlang-snmp.
const QString kBaseMibs = QStringLiteral(ZAV_BASE_MIB_DIR);
const QString kMibPath = kBaseMibs + ':' + kBuiltMibs;

class MibModule : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(kBuiltMibs + "/ZAV-5120AP-MIB.txt")) << "build the zav-mib target";
    ASSERT_TRUE(QFile::exists(kBaseMibs + "/SNMPv2-SMI.mib")) << "the SMIv2 base modules are missing (erlang-snmp)";
  }
};

}  // namespace

TEST_F(MibModule, IsTheGeneratorsOutputAndPassesSmilint) {
  QFile built(kBuiltMibs + "/ZAV-5120AP-MIB.txt");
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  QString text;
  ASSERT_TRUE(ZavMibModuleText(text, nullptr));
  EXPECT_EQ(QString::fromUtf8(built.readAll()), text) << "the installed file is the catalogue's";

  QProcess lint;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SMIPATH", kMibPath);
  lint.setProcessEnvironment(env);
  lint.setProcessChannelMode(QProcess::MergedChannels);
  lint.start("smilint", {"-l", "3", "-s", built.fileName()});
  ASSERT_TRUE(lint.waitForFinished(60000)) << "smilint did not run";
  const QString report = QString::fromLocal8Bit(lint.readAll());
  EXPECT_EQ(lint.exitCode(), 0) << report.toStdString();
  EXPECT_TRUE(report.trimmed().isEmpty()) << report.toStdString();
}

TEST_F(MibModule, ResolvesEveryCatalogueNameToTheCataloguesIdentifier) {
  const std::vector<ZavMibName> names = ZavMibNames();
  int rowKeys = 0, defs = 0;
  ZavForEachObject(
      [&](const ZavMibSection &, const ZavMibObject &o) { ++(o.Form == ZavForm::RowKey ? rowKeys : defs); });
  ASSERT_EQ(int(names.size()), defs) << "every definition but the row keys has a name";

  QStringList args{"snmptranslate", "-M", kMibPath, "-m", "ZAV-5120AP-MIB", "-On"};
  for (const ZavMibName &n : names) args << "ZAV-5120AP-MIB::" + n.Mib;
  const SnmpToolResult r = RunSnmpTool(args);
  ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
  const QStringList lines = r.output.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), int(names.size())) << r.output.toStdString();
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(lines[int(i)], '.' + QString::fromLatin1(names[i].Oid))
        << names[i].Catalogue.toStdString() << " as " << names[i].Mib.toStdString();
}

TEST_F(MibModule, AWalkOfTheDevicePrintsNames) {
  ZavSimFixture sim;
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  const SnmpToolResult r = RunSnmpTool({"snmpwalk", "-v2c", "-c", sim.ReadCommunity, "-M", kMibPath, "-m",
                                        "+ZAV-5120AP-MIB", sim.Target(), "ZAV-5120AP-MIB::zav5120apObjects"});
  ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
  // Only the walk's own lines: net-snmp also names the standard modules of its default list that
  // this machine lacks.
  const QStringList lines = r.output.split('\n', Qt::SkipEmptyParts).filter(" = ");
  ASSERT_GT(lines.size(), 100) << r.output.toStdString();
  for (const QString &line : lines) EXPECT_TRUE(line.startsWith("ZAV-5120AP-MIB::")) << line.toStdString();
  const QString all = lines.join('\n');
  EXPECT_TRUE(all.contains(QRegularExpression("ZAV-5120AP-MIB::bIPAddress.0 = IpAddress: [0-9.]+\n")));
  EXPECT_TRUE(all.contains(QRegularExpression("ZAV-5120AP-MIB::bSSID.1 = STRING: ")));
  EXPECT_TRUE(
      all.contains(QRegularExpression("ZAV-5120AP-MIB::bGetIPFrom.0 = INTEGER: (staticManual|dynamicDHCP)\\(")));
}
