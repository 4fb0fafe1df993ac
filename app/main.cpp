// Program entry: the host starts the module for one device; --help and --version are answered
// before any of the host's switches are looked at.
#include <QApplication>
#include <cstdio>

#include "Main.h"
#include "VxAppStyle.h"
#include "VxMessages.h"
#include "VxSNMPSession.h"

namespace {
const char *kUsage =
    "Usage: zav5120ap /I<address> [/R<read community>] [/W<write community>] [/v<version>]\n"
    "                 [/t<port>] [/c<context>] [/d<context engine>] [/m<model>] [/l<level>]\n"
    "                 [/n<user>] [/A<auth pass phrase>] [/P<priv pass phrase>] [/a<auth protocol>]\n"
    "                 [/p<priv protocol>]\n"
    "Manages one ZAV-5120AP access point over SNMP. Switches take their value without a blank;\n"
    "the SNMPv3 switches (/t to /p) count only when the version is 3. A file <address>.cfg in the\n"
    "host's configuration folder may give the SNMPv3 settings (section [Program Information]).\n"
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
  QApplication app(argc, argv);
  QApplication::setStyle(new VxAppStyle);
  QApplication::setApplicationName(QStringLiteral("zav5120ap"));
  QApplication::setApplicationDisplayName(kModelName);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  try {
    PrepareSnmpLibrary(TMainForm::BootCounterFolder());
    TMainForm window;
    MainForm = &window;
    if (!window.FormCreate(arguments)) return 1;
    window.show();
    return app.exec();
  } catch (const VxException &e) {
    fprintf(stderr, "%s\n", qPrintable(e.Message));
    return 1;
  }
}
