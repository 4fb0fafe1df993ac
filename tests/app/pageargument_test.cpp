// "--page": which names find which page, what is refused and how, and that a refused page ends the
// program with status 2 before anything is sent to the device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <vector>

#include "PageArgument.h"
#include "Main.h"
#include "ModuleHost.h"
#include "PageMenu.h"
#include "VxMessageBox.h"
#include "VxSnmpTransport.h"
#include "ZavSimFixture.h"

// Each row gives the arguments, the page item expected (null when none), a part of the refusal
// message, and the arguments left for the host once "--page" and its value are taken out; a row
// with a non-empty errorPart is a refusal, every other row must succeed.
TEST(PageArgument, FindsPagesByTitleOrMenuPathAndRefusesTheRest) {
  struct Row {
    QStringList args;
    const char *item;   // the page found, or null
    QString errorPart;  // a part of the message when refused
    QStringList left;   // what the host's switches get
  };
  // The separators "\", "/" and ">" all find a page, and spaces and case are ignored, so "--page=
  // basic /  lan " finds bLan1; without "--page" the call succeeds, page stays null and the
  // arguments are untouched.
  const Row rows[] = {
      {{"/I10.0.0.1", "--page", "Basic \\ LAN", "/v1"}, "bLan1", "", {"/I10.0.0.1", "/v1"}},
      {{"--page", "Basic/LAN", "/I10.0.0.1"}, "bLan1", "", {"/I10.0.0.1"}},
      {{"--page= basic /  lan "}, "bLan1", "", {}},
      {{"--page", "Tool \\ Firmware and SSL"}, "tFirmware1", "", {}},
      {{"--page", "Tool/Firmware and SSL"}, "tFirmware1", "", {}},
      {{"--page", "Home/Information"}, "hInformation1", "", {}},
      {{"--page", "Help > About"}, "About1", "", {}},
      {{"/I10.0.0.1"}, nullptr, "", {"/I10.0.0.1"}},
      {{"--page", "Basic \\ Nothing"}, nullptr, "There is no page \"Basic \\ Nothing\"", {}},
      {{"--page", "Configuration/Save and Activate"}, nullptr, "There is no page", {}},
      {{"--page"}, nullptr, "--page needs the name of a page", {}},
      {{"--page", "  "}, nullptr, "--page needs the name of a page", {}},
      {{"--page", "Basic/LAN", "--page=Help/About"}, nullptr, "once only", {}},
      // A long name is cut in the message, not echoed in full.
      {{"--page", QString(100000, 'x')}, nullptr, "There is no page \"" + QString(40, 'x') + "...\"", {}},
  };
  // Copied into a vector so that rows built from the page table can be added after the fixed ones.
  std::vector<Row> table(std::begin(rows), std::end(rows));
  // A page of the menu that this build does not have yet, by title and by menu path.
  for (const VxPageEntry &e : PageEntries())
    if (*e.Title && !e.Create) {
      // Only the first titled entry without a Create function is used: it gives two rows, one by
      // title and one by menu path, both expecting the same refusal, and the break stops after it.
      const QString refused = QStringLiteral("\"%1\" is not part of this version").arg(QString::fromLatin1(e.Title));
      table.push_back({{"--page", QString::fromLatin1(e.Title)}, nullptr, refused, {}});
      table.push_back({{"--page", PageMenuPath(e)}, nullptr, refused, {}});
      break;
    }
  for (const Row &r : table) {
    // The trace is cut to 80 characters so the row with the 100000-character name stays readable.
    SCOPED_TRACE(r.args.join(' ').left(80).toStdString());
    QStringList args = r.args;
    const VxPageEntry *page = nullptr;
    QString error;
    // TakePageArgument removes the page switch and its value from args in place, sets page when a
    // page is found, and writes the reason into error when it refuses.
    const bool ok = TakePageArgument(args, page, &error);
    if (!r.errorPart.isEmpty()) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(page, nullptr);
      EXPECT_TRUE(error.contains(r.errorPart)) << error.toStdString();
      continue;
    }
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(args, r.left);
    if (r.item) {
      ASSERT_NE(page, nullptr);
      EXPECT_STREQ(page->Item, r.item);
    } else {
      EXPECT_EQ(page, nullptr);
    }
  }
}

// Every titled entry must be found by both its title and its menu path; the set catches a name
// claimed twice, whether by two entries or by one entry's own two names.
TEST(PageArgument, EveryPageHasNamesNoOtherPageHasAndTheRefusalListsTheBuiltOnes) {
  QSet<QString> seen;
  for (const VxPageEntry &e : PageEntries()) {
    // Entries with an empty title have no names to check.
    if (!*e.Title) continue;
    for (const QString &name : {QString::fromLatin1(e.Title), PageMenuPath(e)}) {
      EXPECT_EQ(FindPageEntry(name), &e) << name.toStdString();
      EXPECT_FALSE(seen.contains(name)) << name.toStdString();
      seen.insert(name);
    }
  }
  // The refusal for an unknown name quotes the title of each entry that has a Create function, and
  // of no other entry.
  const QString message = PageArgumentError(QStringLiteral("Nowhere"));
  for (const VxPageEntry &e : PageEntries()) {
    if (!*e.Title) continue;
    EXPECT_EQ(message.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(e.Title))), e.Create != nullptr)
        << e.Title;
  }
}

// Runs the built program on the offscreen platform so it needs no display; it must end normally
// with status 2, name a known page in both forms on standard error, and leave the simulator's
// trace empty.
TEST(PageArgument, TheProgramEndsWithStatusTwoAndSendsNothing) {
  ZavSimFixture sim;
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  ModuleHost host(sim.Port());  // the module would talk to the simulator, were it to talk
  QProcess module;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  module.setProcessEnvironment(env);
  module.start(QStringLiteral(ZAV_BUILD_DIR "/zav5120ap"),
               {QStringLiteral("/I127.0.0.1"), QStringLiteral("/v1"), QStringLiteral("--page"),
                QStringLiteral("Basic \\ Nothing")});
  ASSERT_TRUE(module.waitForFinished(20000));
  EXPECT_EQ(module.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(module.exitCode(), 2);
  const QString err = QString::fromLocal8Bit(module.readAllStandardError());
  EXPECT_TRUE(err.contains("\"Basic \\ LAN\"")) << err.toStdString();
  EXPECT_TRUE(err.contains("Basic/LAN")) << err.toStdString();
  EXPECT_TRUE(sim.Trace().isEmpty()) << sim.Trace().join('\n').toStdString();
}

// The page switch is taken out before FormCreate, which then gets only the address and version
// switches.
TEST(PageArgument, OpensThePageThroughItsMenuEntryAfterStartUp) {
  ZavSimFixture sim;
  ASSERT_TRUE(sim.Start()) << sim.Log().toStdString();
  ModuleHost host(sim.Port());
  QStringList args{"/I127.0.0.1", "/v1", "--page", "Basic/LAN"};
  const VxPageEntry *page = nullptr;
  ASSERT_TRUE(TakePageArgument(args, page, nullptr));
  // Every message box is answered OK so that start-up never waits for an operator.
  VxMessageBox::SetTestHandler([](const VxMessageBoxCall &) { return int(QMessageBox::Ok); });
  {
    TMainForm w;
    MainForm = &w;
    ASSERT_TRUE(w.FormCreate(args));
    // Closes the page once it runs modally (a timer: it waits while the page's reads block).
    QString title;
    // The title of the modal widget it closes is kept, so the test can check which page was
    // opened.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QWidget *shown = QApplication::activeModalWidget();
      if (!shown) return;
      title = shown->windowTitle();
      shown->close();
    });
    closer.start();
    EXPECT_TRUE(w.OpenMenuPage(*page));
    EXPECT_EQ(title, "Basic \\ LAN");
    EXPECT_TRUE(sim.Trace().join('\n').contains(".2.2.5.0")) << "the page read its DNS servers";
    MainForm = nullptr;
  }
  // Done after the form is destroyed at the end of the block, so nothing the form used stays open
  // into later tests.
  VxMessageBox::ClearTestHandler();
  VxSnmpTransport::CloseAll();
}
