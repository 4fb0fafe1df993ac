// The graph windows come from a plugin loaded on the first "Graph..." click: Qt Charts is not in
// the program before it, both pages open their windows through it, and a plugin that is missing
// or cannot be loaded turns the buttons off with the reason.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "PageFixture.h"
#include "shared/GraphLoader.h"
#include "status/Indication.h"
#include "status/Static.h"

namespace {

bool mapped(const char *library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// A graph window has read the device once its status says when.
bool readOnce(QDialog *graph) {
  return QTest::qWaitFor(
      [graph] {
        const auto *panel = graph->findChild<QLabel *>(QStringLiteral("StatusPanel"));
        return panel && panel->text().startsWith(QStringLiteral("Read at "));
      },
      10000);
}

class GraphPlugin : public PageFixture {
protected:
  void TearDown() override {
    VxGraphLoader::Folders() = {QStringLiteral(ZAV_BUILD_DIR)};
    PageFixture::TearDown();
  }
};

// Run first: the plugin, once loaded, stays in the process.
TEST_F(GraphPlugin, MissingOrBrokenTurnsTheButtonsOffSayingWhy) {
  QTemporaryDir empty, broken;
  QFile junk(QDir(broken.path()).filePath(QLatin1String(VxGraphLoader::kFileName)));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a shared library\n");
  junk.close();
  struct Case {
    const char *Name;
    QString Folder;
    bool OffAtOnce;   // known before any click: no file to load
    const char *Why;  // in the tooltip
  } cases[] = {{"missing", empty.path(), true, "The graphs are not installed: no zavgraphs.so in "},
               {"broken", broken.path(), false, "The graphs cannot be loaded: "}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    VxGraphLoader::Folders() = {c.Folder};
    Boxes.clear();
    TFM_Static stats(Main.get());
    TFM_Indication indication(Main.get());
    for (QPushButton *button : {stats.Bt_Graph, indication.Bt_Graph}) {
      EXPECT_EQ(button->isEnabled(), !c.OffAtOnce);
      button->click();
      EXPECT_FALSE(button->isEnabled());
      EXPECT_TRUE(button->toolTip().startsWith(QLatin1String(c.Why))) << button->toolTip().toStdString();
      EXPECT_TRUE(button->toolTip().contains(c.OffAtOnce ? c.Folder : QStringLiteral("zavgraphs.so")))
          << button->toolTip().toStdString();
    }
    EXPECT_FALSE(stats.Graph);
    EXPECT_FALSE(indication.Graph);
    // A failed load is also said when it happens; a missing plugin only on the button.
    ASSERT_EQ(Boxes.size(), c.OffAtOnce ? 0u : 2u);
    for (const VxMessageBoxCall &box : Boxes) EXPECT_EQ(box.Text, stats.Bt_Graph->toolTip());
  }
  EXPECT_FALSE(mapped("libQt6Charts"));
}

TEST_F(GraphPlugin, LoadedOnTheFirstClickBothWindowsReadTheDevice) {
  VxGraphLoader::Folders() = {QStringLiteral(ZAV_BUILD_DIR)};
  TFM_Static stats(Main.get());
  TFM_Indication indication(Main.get());
  stats.FormCreate();
  indication.FormCreate();
  EXPECT_TRUE(stats.Bt_Graph->isEnabled());
  EXPECT_FALSE(mapped("libQt6Charts")) << "Qt Charts before any graph was asked for";

  stats.Bt_Graph->click();
  ASSERT_TRUE(stats.Graph);
  EXPECT_TRUE(mapped("libQt6Charts"));
  EXPECT_STREQ(stats.Graph->metaObject()->className(), "TFM_TrafficGraph");
  EXPECT_TRUE(stats.Graph->isVisible());
  indication.Bt_Graph->click();
  ASSERT_TRUE(indication.Graph);
  EXPECT_STREQ(indication.Graph->metaObject()->className(), "TFM_IndicationGraph");
  // The windows in the plugin talk to the device through the program's own session.
  EXPECT_TRUE(readOnce(stats.Graph));
  EXPECT_TRUE(readOnce(indication.Graph));
}

// The program itself: no graph libraries at start, and every symbol the plugin needs is there.
TEST(GraphPluginProgram, StartsWithoutQtChartsAndResolvesThePlugin) {
  const QString program = QStringLiteral(ZAV_BUILD_DIR "/zav5120ap");
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {program});
  ASSERT_TRUE(ldd.waitForFinished(30000));
  const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets"))) << libraries.toStdString();
  for (const char *library : {"libQt6Charts", "libQt6OpenGL"})
    EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;

  // The plugin preloaded with every symbol bound at once: the start fails on any it cannot find.
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZAV_BUILD_DIR "/zavgraphs.so"));
  env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
  run.setProcessEnvironment(env);
  run.start(program, {QStringLiteral("--version")});
  ASSERT_TRUE(run.waitForFinished(30000));
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

}  // namespace
