#pragma once
// Turns the host's command line and the per-device .cfg file into the run's session context.
#include <QString>
#include <QStringList>

struct VxLaunchState {
  QString DeviceAddressText;  // exactly as "/I" gave it
  QString VersionText;        // "Version" of the .cfg file, once read
  QStringList Warnings;       // for the log: what is wrong but does not stop the start
};

// The program's arguments after the program name, as texts that keep the octets given: a
// community or pass phrase goes to the device exactly as the host wrote it (UTF-8 or not).
QStringList LaunchArguments(int argc, const char *const *argv);

// Overwrites the values of /R, /W, /A and /P with '*' in the process's own argument memory, keeping
// the switch letters, so that /proc/PID/cmdline and ps no longer show the communities and pass
// phrases to every user of the host. Call it once the arguments have been read; the value of
// "--page" is no secret and stays.
void HideSecretArguments(int argc, char **argv);
// What one argument shows once hidden: from the first of /R, /W, /A, /P on, whichever of them the
// argument is taken for; an "/I" argument holds an address and stays.
QByteArray HiddenArgument(const QByteArray &argument);

// Applies every argument in order to SessionDevice, SessionScope and SessionSecurity, re-reading
// the per-device file (once) before each argument that is not "/I". False, with the error text for
// the operator, when a number is not a number or does not fit its field, or the file is no regular
// file, too large or unreadable; the records then hold what the arguments before it gave.
bool ApplyLaunchArguments(const QStringList &arguments, const QString &configDirectory, VxLaunchState &state,
                          QString *error);

// The per-device file: the configuration folder followed directly by the address and ".cfg".
// Empty when the address could lead out of that folder (a separator or a parent reference).
QString DeviceConfigFile(const QString &configDirectory, const QString &deviceAddressText);

// An argument as a message may show it: control characters made visible, a long one cut short.
QString ShownArgument(const QString &text);

// The host's integer conversion: leading blanks, a sign, "$"/"x"/"0x" hexadecimal prefixes.
bool ConvertLaunchInteger(const QString &text, qint64 &value);
