// Program entry: the host starts the module for one device; --help and --version are answered
// before any of the host's switches are looked at.
#include <QApplication>
#include <cstdio>

#include "Launch.h"
#include "Main.h"
#include "PageArgument.h"
#include "PageMenu.h"
#include "VxAppStyle.h"
#include "VxMessageBox.h"
#include "VxMessages.h"
#include "VxSNMPSession.h"
#include "shared/ProductIcon.h"

namespace {
const char *kUsage =
    "Usage: zav5120ap /I<address> [/R<read community>] [/W<write community>] [/v<version>]\n"
    "                 [/t<port>] [/c<context>] [/d<context engine>] [/m<model>] [/l<level>]\n"
    "                 [/n<user>] [/A<auth pass phrase>] [/P<priv pass phrase>] [/a<auth protocol>]\n"
    "                 [/p<priv protocol>] [--page <page>]\n"
    "Manages one ZAV-5120AP access point over SNMP. Switches take their value without a blank;\n"
    "the SNMPv3 switches (/t to /p) count only when the version is 3. A file <address>.cfg in the\n"
    "host's configuration folder may give the SNMPv3 settings (section [Program Information]).\n"
    "  --page P   open page P once start-up has finished, by its window title or its menu path:\n"
    "             --page \"Basic \\ LAN\" or --page Basic/LAN (exit status 2 if there is no such page)\n"
    "  --help     this text\n"
    "  --version  the program's version\n";
}

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--help") {
      fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version") {
      printf("zav5120ap %s\n", ZAV_VERSION);
      return 0;
    }
  }
  // A page that cannot be opened is refused before anything talks to the device.
  QStringList raw = LaunchArguments(argc, argv);
  const VxPageEntry *page = nullptr;
  QString pageError;
  if (!TakePageArgument(raw, page, &pageError)) {
    fprintf(stderr, "zav5120ap: %s\n", qPrintable(pageError));
    return 2;
  }
  // net-snmp and the boot counter are made ready on a worker thread from here on, while Qt starts.
  QApplication::setApplicationName(QStringLiteral("zav5120ap"));
  PrepareSnmpLibrary(TMainForm::BootCounterFolder());
  const VxSnmpPreparationScope joinedBeforeReturn;
  QApplication app(argc, argv);
  QApplication::setStyle(new VxAppStyle);
  // No display name: Qt would append it to every window title (" — ZAV-5120AP"), and the titles
  // are the program's own. The desktop file names the program and its icon for the desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("zav5120ap"));
  QApplication::setWindowIcon(ProductIcon());
  // QApplication has taken its own options out of argv; the rest are the host's. Once read, their
  // communities and pass phrases leave the process's argument memory, which every user of the host
  // can read (/proc/PID/cmdline, ps).
  QStringList arguments = LaunchArguments(argc, argv);
  HideSecretArguments(argc, argv);
  TakePageArgument(arguments, page, nullptr);
  try {
    TMainForm window;
    MainForm = &window;
    if (!window.FormCreate(arguments)) return 1;
    window.show();
    // The page opens on what the main window has read at start (the LAN address, the capabilities),
    // never before those reads have been answered or have failed.
    if (page)
      window.WhenStarted([&window, page] {
        if (!window.OpenMenuPage(*page))
          fprintf(stderr, "zav5120ap: this device does not offer the page \"%s\"\n", page->Title);
      });
    return app.exec();
  } catch (const VxException &e) {
    // Started from the host's menu there is no terminal: the operator sees the box.
    fprintf(stderr, "%s\n", qPrintable(e.Message));
    VxMessageBox::Show(nullptr, e.Message, kModelName, QMessageBox::Critical, QMessageBox::Ok);
    return 1;
  }
}
