// A device named by a host name that stops resolving while pages are open. Whatever the operator
// does then (every button, box and list of every page of the menu) and whatever the pages' timers
// do, no exception leaves a slot, a timer or a socket handler: each exchange fails with -509.
//
// The name is answered by this test's own getaddrinfo, which stands in front of the system's for
// that one name only, so no namespace or hosts file is needed (the module's start with a vanishing
// name against the real name service is tests/app/vanishing_host_test.cpp).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <netdb.h>
#include <netinet/in.h>

#include "PageFixture.h"
#include "PageMenu.h"
#include "VxException.h"
#include "advanced/Group.h"
#include "basic/Wirless.h"
#include "status/ClientInformation.h"

namespace {

const char kDeviceName[] = "zav-vanishing-device";
bool NamePresent = true;
const QString kInvalidAddress = QStringLiteral("(VxSNMP++) Invalid IP Address or DNS name!");

}  // namespace

// The device's name resolves to the loopback address while NamePresent holds, and not at all
// after; every other name goes to the system's resolver.
extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **res) {
  using Real = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
  if (!node || std::strcmp(node, kDeviceName) != 0) return real(node, service, hints, res);
  if (!NamePresent) return EAI_NONAME;
  return real("127.0.0.1", service, hints, res);
}

namespace {

// Runs `action`; an exception it lets out is one that would have reached the event loop.
QString Escaped(const std::function<void()> &action) {
  try {
    action();
  } catch (const VxException &e) {
    return QStringLiteral("VxException %1 %2").arg(e.HelpContext).arg(e.Message);
  } catch (const std::exception &e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("an unknown exception");
  }
  return QString();
}

// Lets the loop run until `done` holds or `ms` passed; exceptions out of handlers are recorded.
QString RunLoop(const std::function<bool()> &done, int ms) {
  return Escaped([&] { (void)QTest::qWaitFor(done, ms); });
}

// Every status text of the page: its labels and its status bars' messages.
QString StatusTexts(QWidget *page) {
  QStringList texts;
  for (QStatusBar *bar : page->findChildren<QStatusBar *>()) texts << bar->currentMessage();
  for (QLabel *label : page->findChildren<QLabel *>()) texts << label->text();
  return texts.join(QLatin1Char('\n'));
}

class VanishedName : public PageFixture {
protected:
  void SetUp() override {
    PageFixture::SetUp();
    NamePresent = true;
    SessionDevice.Address = QString::fromLatin1(kDeviceName);
    // Dialogs a page opens on its own (file choosers, the reboot wait, sub-pages) are closed at
    // once, as an operator would cancel them.
    Closer.setInterval(20);
    QObject::connect(&Closer, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || modal == Page) return;
      if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
      else
        modal->close();
    });
    Closer.start();
  }
  void TearDown() override {
    Closer.stop();
    NamePresent = true;
    PageFixture::TearDown();
  }

  // Opens the page with the name resolving, then lets it vanish.
  template <typename Create>
  QDialog *OpenThenVanish(Create create) {
    NamePresent = true;
    Page = create();
    Page->show();
    NamePresent = false;
    return Page;
  }

  QTimer Closer;
  QDialog *Page = nullptr;
};

// Every control of every page is used once the name is gone; every timer of the page fires.
TEST_F(VanishedName, NoPageLetsAnExceptionIntoTheEventLoop) {
  QStringList escaped;
  for (const VxPageEntry &entry : PageEntries()) {
    if (!entry.Create) continue;
    const QString opening = Escaped([&] { OpenThenVanish([&] { return entry.Create(nullptr, {}); }); });
    QDialog *page = Page;
    if (!opening.isEmpty() || !page) {
      escaped << QStringLiteral("%1, opening: %2").arg(entry.Title, opening);
      continue;
    }
    auto note = [&](const QString &what, const QString &why) {
      if (!why.isEmpty()) escaped << QStringLiteral("%1, %2: %3").arg(entry.Title, what, why);
    };
    for (QComboBox *box : page->findChildren<QComboBox *>()) {
      if (!box->isEnabled() || box->count() < 2) continue;
      const int other = box->currentIndex() == 0 ? 1 : 0;
      note(box->objectName(), Escaped([&] {
             box->setCurrentIndex(other);
             emit box->activated(other);
             emit box->textActivated(box->itemText(other));
           }));
    }
    for (QTreeWidget *list : page->findChildren<QTreeWidget *>())
      if (list->topLevelItemCount() > 0)
        note(list->objectName(), Escaped([&] {
               QTreeWidgetItem *item = list->topLevelItem(0);
               list->setCurrentItem(item);
               emit list->itemClicked(item, 0);
             }));
    // Buttons on every tab, each once; a page that closed itself is shown again.
    QSet<QAbstractButton *> clicked;
    auto clickVisibleButtons = [&] {
      for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (!page->isVisible()) page->show();
        if (clicked.contains(button) || !button->isEnabled() || !button->isVisible()) continue;
        clicked.insert(button);
        note(button->objectName() + QStringLiteral(" (") + button->text() + QLatin1Char(')'),
             Escaped([&] { button->click(); }));
        // Completions of what the click started run before the next one.
        note(QStringLiteral("after ") + button->objectName(), RunLoop([] { return false; }, 30));
      }
    };
    clickVisibleButtons();
    for (QTabWidget *tabs : page->findChildren<QTabWidget *>())
      for (int i = 0; i < tabs->count(); ++i) {
        note(tabs->objectName() + QStringLiteral(" tab ") + QString::number(i),
             Escaped([&] { tabs->setCurrentIndex(i); }));
        clickVisibleButtons();
      }
    for (QTimer *timer : page->findChildren<QTimer *>()) {
      QSignalSpy fired(timer, &QTimer::timeout);
      timer->start(1);
      note(QStringLiteral("timer ") + timer->objectName(), RunLoop([&] { return fired.count() >= 2; }, 3000));
    }
    note(QStringLiteral("closing"), Escaped([&] {
           Page = nullptr;
           delete page;
         }));
  }
  EXPECT_TRUE(escaped.isEmpty()) << escaped.join(QLatin1Char('\n')).toStdString();
}

// One page of each kind shows the failed exchange with its code's text where it shows its errors.
TEST_F(VanishedName, PagesShowTheFailedExchangeWhereTheyShowErrors) {
  // A page read on opening, opened once the name is gone.
  {
    NamePresent = false;
    TFM_Wirless page;
    EXPECT_EQ(Escaped([&] { page.FormCreate(); }), QString());
    EXPECT_EQ(RunLoop([&] { return StatusTexts(&page).contains(kInvalidAddress); }, 3000), QString());
    EXPECT_TRUE(StatusTexts(&page).contains(kInvalidAddress)) << StatusTexts(&page).toStdString();
  }
  // A status page its timer refreshes: the refresh cycle after the name went says why it failed.
  {
    TClientInformation *page = nullptr;
    OpenThenVanish([&] {
      page = new TClientInformation(nullptr);
      page->FormCreate();
      EXPECT_TRUE(QTest::qWaitFor([&] { return page->StatusPanel->text() == "(VxSNMP++) Ok!"; }, 5000))
          << page->StatusPanel->text().toStdString();
      return page;
    });
    page->Timer1->start(20);
    EXPECT_EQ(RunLoop([&] { return page->StatusPanel->text().contains(kInvalidAddress); }, 3000), QString());
    EXPECT_TRUE(page->StatusPanel->text().contains(kInvalidAddress)) << page->StatusPanel->text().toStdString();
    Page = nullptr;
    delete page;
  }
  // An apply after the name went: nothing is written, and the page says the write failed.
  {
    TFM_Group *page = nullptr;
    OpenThenVanish([&] {
      page = new TFM_Group(nullptr);
      page->FormCreate();
      return page;
    });
    Sim.ClearTrace();
    EXPECT_EQ(Escaped([&] { page->Bt_Apply->click(); }), QString());
    EXPECT_EQ(page->StatusBar->currentMessage(), "Setting Error!");
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
    Page = nullptr;
    delete page;
  }
}

}  // namespace
