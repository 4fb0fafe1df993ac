#pragma once
// Turns the host's command line and the per-device .cfg file into the run's session context.
#include <QString>
#include <QStringList>

struct VxLaunchState {
  QString DeviceAddressText;  // exactly as "/I" gave it
  QString VersionText;        // "Version" of the .cfg file, once read
};

// Applies every argument in order to SessionDevice, SessionScope and SessionSecurity, re-reading
// the per-device file (once) before each argument that is not "/I". False, with the error text for
// the operator, when a number is not a number or does not fit its field, or the file is no regular
// file, too large or unreadable; the records then hold what the arguments before it gave.
bool ApplyLaunchArguments(const QStringList &arguments, const QString &configDirectory, VxLaunchState &state,
                          QString *error);

// The per-device file: the configuration folder followed directly by the address and ".cfg".
// Empty when the address could lead out of that folder (a separator or a parent reference).
QString DeviceConfigFile(const QString &configDirectory, const QString &deviceAddressText);

// The host's integer conversion: leading blanks, a sign, "$"/"x"/"0x" hexadecimal prefixes.
bool ConvertLaunchInteger(const QString &text, qint64 &value);
