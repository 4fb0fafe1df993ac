/*
 * Turns the host's arguments into the global session records (SessionDevice, SessionScope,
 * SessionSecurity), and hides secret argument values in the process's argv. ApplyLaunchArguments
 * walks the arguments in order. An "/I" argument sets the device address. Any other argument first
 * reapplies the per-device .cfg file that DeviceConfigFile names for that address, then applies
 * one switch through applySwitch. Every numeric value, whether from the file or a switch, passes
 * through number(), which parses with ConvertLaunchInteger and range-checks before narrowing.
 * Error texts quote the operator's input through ShownArgument.
 */
#include "Launch.h"

#include <QFileInfo>
#include <cstring>

#include "VxIni.h"
#include "VxMessages.h"
#include "VxOctetText.h"
#include "VxSNMPSession.h"

QString ShownArgument(const QString &text) {
  constexpr int kShownLength = 40;
  QString out = text.left(kShownLength);
  for (QChar &c : out)
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c.isSurrogate()) c = u'?';
  if (text.size() > kShownLength) out += QStringLiteral("...");
  return out;
}

namespace {

const QString kSection = QStringLiteral("Program Information");

// The longest name DNS can carry; a longer "address" is none, whatever else it might be.
constexpr int kMaxHostNameLength = 253;

QString shown(const QString &text) { return ShownArgument(text); }

// Converts and range-checks before anything is narrowed: a port of 70000 is refused, not wrapped.
// `what` names the value for the operator: the field, and for a file key the file as well.
bool number(const QString &what, const QString &text, qint64 min, qint64 max, qint64 &out, QString *error) {
  // The text is quoted through shown(), while the out-of-range message prints the converted value:
  // "$FFFF" for a 1 to 255 field reports 65535.
  if (!ConvertLaunchInteger(text, out)) {
    if (error) *error = QStringLiteral("%1 '%2' is not a valid integer value").arg(what, shown(text));
    return false;
  }
  if (out < min || out > max) {
    if (error)
      *error = QStringLiteral("%1 %2 is out of range (%3 to %4)")
                   .arg(what, QString::number(out), QString::number(min), QString::number(max));
    return false;
  }
  return true;
}

// Whether the per-device file may be read, with the reason for the operator when not.
bool loadDeviceFile(VxIni &ini, bool &present, QString *error) {
  // A missing file is allowed, but present stays false, so the caller takes no keys at all.
  const VxIni::LoadStatus status = ini.Load();
  present = status == VxIni::Loaded;
  QString why;
  switch (status) {
    case VxIni::Loaded:
    case VxIni::Missing:
      return true;
    case VxIni::NotRegular:
      why = QStringLiteral("%1 is not a regular file").arg(ini.FileName);
      break;
    case VxIni::TooLarge:
      why = QStringLiteral("%1 is larger than %2 bytes").arg(ini.FileName, QString::number(VxIni::MaxFileSize));
      break;
    case VxIni::Unreadable:
      why = QStringLiteral("%1 cannot be read").arg(ini.FileName);
      break;
  }
  if (error) *error = why;
  return false;
}

// Whether users other than the file's owner may read it: its group or everybody.
bool readableByOthers(const QString &path) {
  return QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// Reads the file once and takes every key from what was read.
bool readDeviceFile(const QString &path, VxLaunchState &state, QString *error) {
  VxIni ini(path);
  bool present = false;
  if (!loadDeviceFile(ini, present, error)) return false;
  if (!present) return true;
  // An absent key reads as an empty string, which ConvertLaunchInteger refuses. So a present file
  // must hold AgentPort, Version and SecurityModel, or the start fails.
  auto key = [&](const char *name) { return ini.ReadString(kSection, QString::fromLatin1(name), QString()); };
  auto what = [&](const char *name) { return path + QStringLiteral(": ") + QString::fromLatin1(name); };
  qint64 n = 0;
  if (!number(what("AgentPort"), key("AgentPort"), 1, 65535, n, error)) return false;
  SessionDevice.Port = uint16_t(n);
  if (!number(what("Version"), key("Version"), 0, 255, n, error)) return false;
  SessionSecurity.Version = uint8_t(n);
  state.VersionText = QString::number(n);
  const QString contextName = key("ContextName");
  if (!contextName.isEmpty()) SessionScope.ContextName = contextName;
  SessionScope.ContextEngineID = key("ContextEngineID");
  if (!number(what("SecurityModel"), key("SecurityModel"), INT32_MIN, INT32_MAX, n, error)) return false;
  SessionSecurity.SecurityModel = int32_t(n);
  const QString level = key("SecurityLevel");
  // The exact text "0" leaves the earlier level untouched; any other text is converted and stored
  // one higher, so "2" becomes 3. The same shift applies to AuthProtocol and PrivProtocol below.
  if (level != QLatin1String("0")) {
    if (!number(what("SecurityLevel"), level, 0, 2, n, error)) return false;
    SessionSecurity.SecurityLevel = int32_t(n + 1);
  }
  SessionSecurity.SecurityName = key("SecurityName");
  const QString auth = key("AuthProtocol");
  if (auth != QLatin1String("0")) {
    if (!number(what("AuthProtocol"), auth, 0, 6, n, error)) return false;
    SessionSecurity.AuthProtocol = int32_t(n + 1);
  }
  const QString priv = key("PrivProtocol");
  if (priv != QLatin1String("0")) {
    if (!number(what("PrivProtocol"), priv, 0, 4, n, error)) return false;
    SessionSecurity.PrivProtocol = int32_t(n + 1);
  }
  const QString authPass = key("AuthPassword");
  if (!authPass.isEmpty()) SessionSecurity.AuthPassword = authPass;
  const QString privPass = key("PrivPassword");
  if (!privPass.isEmpty()) SessionSecurity.PrivPassword = privPass;
  // The duplicate check matters because this function runs again before every non-"/I" argument.
  if ((!authPass.isEmpty() || !privPass.isEmpty()) && readableByOthers(path)) {
    const QString warning =
        QStringLiteral("%1 holds a pass phrase and can be read by other users (chmod 600 %1)").arg(path);
    if (!state.Warnings.contains(warning)) state.Warnings << warning;
  }
  // Our own key, not the host's: 0 walks tables by get-next for a device whose GETBULK misbehaves.
  const QString bulk = key("GetBulk");
  // Unlike the keys above, an empty GetBulk is allowed and leaves DefaultUseGetBulk as it was.
  if (!bulk.isEmpty()) {
    if (!number(what("GetBulk"), bulk, 0, 1, n, error)) return false;
    DefaultUseGetBulk = n == 1;
  }
  return true;
}

// V3Only switches are skipped unless the session is SNMPv3.
struct Switch {
  const char *Text;
  bool V3Only;
};
// Table order decides which switch wins. Each argument is searched for these texts anywhere, in
// this order, and only the first match is applied.
const Switch kSwitches[] = {
    {"/R", false}, {"/W", false}, {"/v", false}, {"/t", true}, {"/c", true}, {"/d", true}, {"/m", true},
    {"/l", true},  {"/n", true},  {"/A", true},  {"/P", true},  {"/a", true}, {"/p", true},
};

// value is everything after the two switch characters. An unknown switch does nothing and
// succeeds. "/l 0" leaves the level unchanged, while "/a 0" stores 1.
bool applySwitch(const QString &sw, const QString &value, QString *error) {
  qint64 n = 0;
  if (sw == QLatin1String("/R")) SessionSecurity.ReadCommunity = value;
  else if (sw == QLatin1String("/W")) SessionSecurity.WriteCommunity = value;
  else if (sw == QLatin1String("/v")) {
    if (!number(QStringLiteral("Version"), value, 0, 255, n, error)) return false;
    SessionSecurity.Version = uint8_t(n);
  } else if (sw == QLatin1String("/t")) {
    if (!number(QStringLiteral("Port"), value, 1, 65535, n, error)) return false;
    SessionDevice.Port = uint16_t(n);
  } else if (sw == QLatin1String("/c")) SessionScope.ContextName = value;
  else if (sw == QLatin1String("/d")) SessionScope.ContextEngineID = value;
  else if (sw == QLatin1String("/m")) {
    if (!number(QStringLiteral("SecurityModel"), value, INT32_MIN, INT32_MAX, n, error)) return false;
    SessionSecurity.SecurityModel = int32_t(n);
  } else if (sw == QLatin1String("/l")) {
    if (!number(QStringLiteral("SecurityLevel"), value, 0, 2, n, error)) return false;
    if (n != 0) SessionSecurity.SecurityLevel = int32_t(n + 1);
  } else if (sw == QLatin1String("/n")) SessionSecurity.SecurityName = value;
  else if (sw == QLatin1String("/A")) SessionSecurity.AuthPassword = value;
  else if (sw == QLatin1String("/P")) SessionSecurity.PrivPassword = value;
  else if (sw == QLatin1String("/a")) {
    if (!number(QStringLiteral("AuthProtocol"), value, 0, 6, n, error)) return false;
    SessionSecurity.AuthProtocol = int32_t(n + 1);
  } else if (sw == QLatin1String("/p")) {
    if (!number(QStringLiteral("PrivProtocol"), value, 0, 4, n, error)) return false;
    SessionSecurity.PrivProtocol = int32_t(n + 1);
  }
  return true;
}

}  // namespace

// Replaces every byte from two past the earliest secret switch to the end with '*', so "x/Rpublic"
// becomes "x/R******". The length never changes.
QByteArray HiddenArgument(const QByteArray &argument) {
  if (argument.contains("/I")) return argument;
  qsizetype from = -1;
  for (const char *secret : {"/R", "/W", "/A", "/P"}) {
    const qsizetype at = argument.indexOf(secret);
    if (at >= 0 && (from < 0 || at < from)) from = at;
  }
  if (from < 0) return argument;
  QByteArray out = argument;
  for (qsizetype i = from + 2; i < out.size(); ++i) out[i] = '*';
  return out;
}

// The copy has the original length and no terminator is written, so the original terminator stays
// in place. "--page" and the argument after it are left visible.
void HideSecretArguments(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--page" || a.startsWith("--page=") || (i > 1 && QByteArray(argv[i - 1]) == "--page")) continue;
    const QByteArray shown = HiddenArgument(a);
    std::memcpy(argv[i], shown.constData(), size_t(shown.size()));
  }
}

QStringList LaunchArguments(int argc, const char *const *argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << TextFromOctets(QByteArray(argv[i]));
  return arguments;
}

// Only spaces count as leading blanks, and any trailing character fails. For example, "-$1F" gives
// -31, while "0x" alone fails because no digit follows the prefix. A single "0" stays decimal,
// since the "0x" test needs two characters.
bool ConvertLaunchInteger(const QString &text, qint64 &value) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  }
  if (i >= n) return false;
  qint64 v = 0;
  for (; i < n; ++i) {
    const QChar c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c.unicode() - '0';
    else if (base == 16 && c.toLower() >= 'a' && c.toLower() <= 'f') digit = c.toLower().unicode() - 'a' + 10;
    if (digit < 0) return false;
    v = v * base + digit;
    // Checking after every digit stops v near 2^40, so v * 16 can never overflow qint64.
    if (v > (qint64(1) << 40)) return false;
  }
  value = negative ? -v : v;
  return true;
}

QString DeviceConfigFile(const QString &configDirectory, const QString &deviceAddressText) {
  // Any separator or "..", wherever it sits in the address, yields no file at all rather than a
  // path outside the folder.
  if (deviceAddressText.contains('/') || deviceAddressText.contains('\\') || deviceAddressText.contains(QLatin1String("..")))
    return QString();
  return configDirectory + deviceAddressText + QStringLiteral(".cfg");
}

bool ApplyLaunchArguments(const QStringList &arguments, const QString &configDirectory, VxLaunchState &state,
                          QString *error) {
  for (const QString &arg : arguments) {
    // "/I" may appear anywhere in the argument, and the address is everything after it. The
    // address reaches SessionDevice before the length check, so it is set even when the start
    // fails.
    const int at = int(arg.indexOf(QLatin1String("/I")));
    if (at >= 0) {
      state.DeviceAddressText = arg.mid(at + 2);
      SessionDevice.Address = state.DeviceAddressText;
      if (state.DeviceAddressText.size() > kMaxHostNameLength) {
        if (error) *error = LibraryText(-509) + QStringLiteral(" (/I%1)").arg(shown(state.DeviceAddressText));
        return false;
      }
      continue;
    }
    // Because the file is reapplied here, keys it holds (AgentPort, for instance) overwrite what
    // an earlier argument's switch set. Before any "/I" the address is empty.
    const QString cfg = DeviceConfigFile(configDirectory, state.DeviceAddressText);
    if (!cfg.isEmpty() && !readDeviceFile(cfg, state, error)) return false;
    // Version 3 can come from the file's text or from the value currently set, including one set
    // by an earlier "/v".
    const bool v3 = state.VersionText == QLatin1String("3") || SessionSecurity.Version == 3;
    for (const Switch &sw : kSwitches) {
      if (sw.V3Only && !v3) continue;
      const int pos = int(arg.indexOf(QLatin1String(sw.Text)));
      if (pos < 0) continue;
      // break: one argument applies at most one switch.
      if (!applySwitch(QLatin1String(sw.Text), arg.mid(pos + 2), error)) return false;
      break;
    }
  }
  return true;
}
