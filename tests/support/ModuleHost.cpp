#include "ModuleHost.h"

#include <QFile>

void WriteDeviceFile(const QString &path, int port) {
  QFile cfg(path);
  cfg.open(QIODevice::WriteOnly | QIODevice::Truncate);
  cfg.write(QStringLiteral("[Program Information]\nAgentPort=%1\nVersion=1\nSecurityModel=1\nSecurityLevel=0\n"
                           "AuthProtocol=0\nPrivProtocol=0\n")
                .arg(port)
                .toUtf8());
}

ModuleHost::ModuleHost(int port) {
  Trace = Dir.filePath("trace.txt");
  QFile settings(Dir.filePath("settings.ini"));
  settings.open(QIODevice::WriteOnly);
  settings.write(QStringLiteral("[SOFTWARE\\Tavrix\\Orvix5.1\\MibFile]\nPath=%1/\n").arg(Dir.path()).toUtf8());
  settings.close();
  WriteDeviceFile(Dir.filePath("127.0.0.1.cfg"), port);
  // These variables are set only after the files exist, and hold for this process and every child
  // it starts later.
  qputenv("ZAV_SETTINGS_FILE", Dir.filePath("settings.ini").toUtf8());
  qputenv("XDG_DATA_HOME", Dir.filePath("data").toUtf8());
  qputenv("XDG_RUNTIME_DIR", Dir.path().toUtf8());
}
