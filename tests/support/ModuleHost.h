#pragma once
// A host set-up for one device at 127.0.0.1: settings store, per-device file pointing the module at
// `port`, and data and runtime folders of its own, all in a temporary folder. The module reads them
// through the environment, which the constructor sets for this process (and its children).
#include <QTemporaryDir>

// A per-device file for a device at 127.0.0.1 that answers SNMPv2c on `port`, as the host writes it.
void WriteDeviceFile(const QString &path, int port);

struct ModuleHost {
  explicit ModuleHost(int port);
  QTemporaryDir Dir;
  QString Trace;  // a trace file path in the folder, for a simulator to write
};
