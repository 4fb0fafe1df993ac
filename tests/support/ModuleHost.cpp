#include "ModuleHost.h"

#include <QFile>

ModuleHost::ModuleHost(int port) {
  Trace = Dir.filePath("trace.txt");
  QFile settings(Dir.filePath("settings.ini"));
  settings.open(QIODevice::WriteOnly);
  settings.write(QStringLiteral("[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=%1/\n").arg(Dir.path()).toUtf8());
  settings.close();
  QFile cfg(Dir.filePath("127.0.0.1.cfg"));
  cfg.open(QIODevice::WriteOnly);
  cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=1\nSecurityModel=1\nSecurityLevel=0\n"
                           "AuthProtocol=0\nPrivProtocol=0\n")
                .arg(port)
                .toUtf8());
  cfg.close();
  qputenv("ZAV_SETTINGS_FILE", Dir.filePath("settings.ini").toUtf8());
  qputenv("XDG_DATA_HOME", Dir.filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", Dir.path().toUtf8());
}
