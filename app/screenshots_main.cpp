// Writes pictures of the main window and of the pages in the menu into a folder, with the module
// running against a device (the simulated one, as scripts/screenshots starts it). Pages are opened
// the way --page opens them: through their menu entries.
//   zav-screenshots OUTDIR [--page PAGE] /I127.0.0.1 /v1 ...
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <cstdio>
#include <functional>

#include "Main.h"
#include "PageArgument.h"
#include "PageMenu.h"
#include "VxMessageBox.h"
#include "advanced/MultiForm.h"
#include "basic/Wirless.h"
#include "shared/Waiting.h"
#include "status/Indication.h"
#include "status/Static.h"

namespace {
// Further states of a page beyond its tabs, pictured without writing anything to the device.
// Returns false for pages that have none: their tabs are pictured instead.
bool ShowFurtherStates(QWidget *page, const std::function<void(QWidget *, const QString &)> &save) {
  auto *m = qobject_cast<TFM_MultiForm *>(page);
  if (!m) return false;
  m->IfEnabMuSSID->setChecked(true);  // multi-SSID on, Multi-SSID 1 with a pass-phrase
  m->MSSIDIdxCombo->setCurrentIndex(1);
  emit m->MSSIDIdxCombo->activated(1);
  m->SecurityComboTmp->setCurrentText(QStringLiteral("WPA2-Personal"));
  emit m->SecurityComboTmp->activated(m->SecurityComboTmp->currentIndex());
  QTest::qWait(200);
  save(m, QStringLiteral("adMultiSSID2"));
  return true;
}
}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zav5120ap"));
  QStringList args = QApplication::arguments();
  args.removeFirst();
  if (args.isEmpty()) {
    fputs("usage: zav-screenshots OUTDIR [--page PAGE] <module arguments>\n", stderr);
    return 2;
  }
  const QString out = args.takeFirst();
  const VxPageEntry *only = nullptr;
  QString error;
  if (!TakePageArgument(args, only, &error)) {
    fprintf(stderr, "zav-screenshots: %s\n", qPrintable(error));
    return 2;
  }
  // Nobody is there to answer a box: a page that cannot start its file server must not hang the run.
  VxMessageBox::SetTestHandler([](const VxMessageBoxCall &call) {
    fprintf(stderr, "message: %s\n", qPrintable(call.Text));
    return int(QMessageBox::Ok);
  });
  QDir().mkpath(out);
  TMainForm window;
  MainForm = &window;
  if (!window.FormCreate(args)) return 1;
  window.show();
  if (!QTest::qWaitFor([&] { return window.StatusText() == QLatin1String("Ready. "); }, 15000)) {
    fprintf(stderr, "the device did not answer: %s\n", qPrintable(window.StatusText()));
    return 1;
  }
  QTest::qWait(2500);  // the refresh has filled the shared values by now
  int written = 0;
  auto save = [&](QWidget *w, const QString &name) {
    const QString file = out + '/' + name + QStringLiteral(".png");
    if (w && w->grab().save(file)) {
      printf("%s\n", qPrintable(file));
      ++written;
    }
  };
  if (!only) save(&window, QStringLiteral("main-window"));
  for (const VxPageEntry &e : PageEntries()) {
    if (!e.Create || (only && &e != only)) continue;
    const QString name = QString::fromLatin1(e.Item);
    // The page runs modally: it is taken and closed from its own loop once its reads are done.
    QTimer::singleShot(2500, &window, [&, name] {
      QWidget *page = QApplication::activeModalWidget();
      save(page, name);
      if (!ShowFurtherStates(page, save)) {
        // A page's further tabs, each in a picture of its own.
        if (auto *tabs = page ? page->findChild<QTabWidget *>() : nullptr) {
          for (int t = 1; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            QTest::qWait(300);
            save(page, name + QStringLiteral("-tab%1").arg(t + 1));
          }
        }
      }
      if (page) page->close();
    });
    if (!window.OpenMenuPage(e)) fprintf(stderr, "the menu does not offer %s\n", e.Title);
  }
  if (!only) {
    // The live graphs of the statistics and indication pages, after a few readings.
    auto graph = [&](auto *page, const QString &name) {
      page->FormCreate();
      page->show();
      page->Bt_Graph->click();
      QTest::qWait(12500);  // six readings at the graph's own pace
      save(page->Graph, name);
      page->hide();
      delete page;
    };
    graph(new TFM_Static, QStringLiteral("stStats1-graph"));
    graph(new TFM_Indication, QStringLiteral("stIndication1-graph"));

    // The wireless page in each operation mode and with each security scheme's group.
    TFM_Wirless page(&window);
    page.FormCreate();
    page.show();
    QTest::qWait(1500);
    auto choose = [&](QComboBox *box, const char *text) {
      const int i = box->findText(QString::fromLatin1(text));
      box->setCurrentIndex(i);
      emit box->activated(i);
      QTest::qWait(300);
    };
    const std::pair<const char *, const char *> modes[] = {
        {"Access Point", "ap"}, {"WDS with AP", "wds-with-ap"}, {"WDS", "wds"}};
    for (const auto &[mode, name] : modes) {
      choose(page.A.APMode, mode);
      save(&page, QStringLiteral("bWireless1-mode-") + QLatin1String(name));
    }
    choose(page.A.APMode, "Access Point");
    const std::pair<const char *, const char *> schemes[] = {
        {"Shared Key", "wep"}, {"WPA2-Enterprise", "enterprise"}, {"WPA-Personal", "personal"}, {"802.1x", "802.1x"}};
    for (const auto &[auth, name] : schemes) {
      choose(page.A.AuthChoice, auth);
      save(&page, QStringLiteral("bWireless1-security-") + QLatin1String(name));
    }
    page.close();
    (void)QTest::qWaitFor([&] { return !page.AnyRequestBusy(); }, 10000);  // its last answers, before it goes
  }
  if (!only) {
    TFM_Waiting wait;
    wait.Timer1->stop();
    wait.La_Time->setText(QStringLiteral("42"));
    wait.show();
    QTest::qWait(200);
    save(&wait, QStringLiteral("reboot-wait"));
  }
  return written > 0 ? 0 : 1;
}
