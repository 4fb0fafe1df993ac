/*
 * Holds the library's message texts in seven position-addressed tables and maps status numbers and
 * error codes onto them. The built-in tables are converted once from Latin-1 arrays. The current
 * tables start as a copy of them and can be replaced from message files, and a short file is
 * padded with the built-in tail. Every lookup goes through textAt, which falls back to the
 * built-in text and then to an empty string. MapStatus, LibraryText and CommonText turn numbers
 * into positions, sending values they do not know to Library position 28.
 */
#include "VxMessages.h"

#include <QFile>
#include <array>
#include <utility>

namespace {

// Positions 0..18 answer statuses 1..19 in MapStatus, which reports them as codes -101..-119.
const char *const kSnmp[] = {
    "(SNMP) Response PDU Too Big!",
    "(SNMP) Variable does not exist!",
    "(SNMP) Cannot modify variable: Bad Value!",
    "(SNMP) Cannot modify object, Read Only!",
    "(SNMP) Cannot perform operation, General Error!",
    "(SNMP) Cannot access variable, No Access!",
    "(SNMP) Cannot create/modify variable, Wrong Type!",
    "(SNMP) Cannot create/set variable, Wrong Length!",
    "(SNMP) Cannot create/set variable, Wrong Encoding!",
    "(SNMP) Cannot create/set variable, Wrong Value!",
    "(SNMP) Cannot create variable, Creation Not Allowed!",
    "(SNMP) Cannot create/set variable, Inconsistent Value!",
    "(SNMP) Cannot create/set variable, Resource Unavailable!",
    "(SNMP) Cannot create/set variable, Commit Failed!",
    "(SNMP) Cannot create/set variable, Undo Failed!",
    "(SNMP) Cannot perform operation, Authorization Error!",
    "(SNMP) Cannot create/set variable, Not Writable!",
    "(SNMP) Cannot create variable, Inconsistent Name!",
    "(SNMP) Cannot download the overdue firmware!",
};

// Positions 0..16 answer statuses -1402..-1418, reported as codes -201..-217; for example, -1405
// gives code -204 and position 3.
const char *const kSnmpV3[] = {
    "(SNMPv3) Unsupported Security Model!",
    "(SNMPv3) Message not in Time Window!",
    "(SNMPv3) Received same Message twice!",
    "(SNMPv3) Invalid Message!",
    "(SNMPv3) Invalid EngineID!",
    "(SNMPv3) v3MP not initialized!",
    "(SNMPv3) Parse Error!",
    "(SNMPv3) Received Message with unknown MsgID!",
    "(SNMPv3) Message does not match known message!",
    "(SNMPv3) Community format error!",
    "(SNMPv3) Unknown UserName!",
    "(SNMPv3) Build error!",
    "(SNMPv3) USM: error!",
    "(SNMPv3) Unknown pdu handlers!",
    "(SNMPv3) Unavailable Context!",
    "(SNMPv3) Unknown Context!",
    "(SNMPv3) Report sent!",
};

// Positions 0..13 answer statuses 1401..1414, reported as codes -301..-314.
const char *const kUsm[] = {
    "(SNMPv3USM) error!",
    "(SNMPv3USM) Configfile write error!",
    "(SNMPv3USM) Unsupported SecurityLevel!",
    "(SNMPv3USM) Unknown SecurityName!",
    "(SNMPv3USM) Encryption error!",
    "(SNMPv3USM) Decryption error!",
    "(SNMPv3USM) Authentication error!",
    "(SNMPv3USM) Authentication failure!",
    "(SNMPv3USM) Parse error!",
    "(SNMPv3USM) Unknown EngineID!",
    "(SNMPv3USM) Message not in TimeWindow!",
    "(SNMPv3USM) Unsupported AuthProtocol!",
    "(SNMPv3USM) Unsupported PrivProtocol!",
    "(SNMPv3USM) Address error!",
};

// Positions 0..22 answer statuses -1..-23, reported as codes -401..-423; for example, -5 gives
// code -405 and position 4.
const char *const kSnmpClass[] = {
    "(SNMPClass) Operation failed!",
    "(SNMPClass) Resource unavailable!",
    "(SNMPClass) Internal error!",
    "(SNMPClass) Unsupported function!",
    "(SNMPClass) SNMP request timed out!",
    "(SNMPClass) Received SNMP Response!",
    "(SNMPClass) Received SNMP Notification (trap or inform)!",
    "(SNMPClass) Closing session with outstanding requests!",
    "(SNMPClass)Unknown error code!",
    "(SNMPClass) Class not valid!",
    "(SNMPClass) Invalid Pdu!",
    "(SNMPClass) Invalid Target!",
    "(SNMPClass) Invalid (null) Callback Function!",
    "(SNMPClass) Invalid Request Id!",
    "(SNMPClass) Invalid Notification Id!",
    "(SNMPClass) SNMP Operation not supported on specified Target!",
    "(SNMPClass) Invalid Object Identifier!",
    "(SNMPClass) Invalid Address!",
    "(SNMPClass) Agent indicates error in SNMP request!",
    "(SNMP Class) Transport is not supported!",
    "(SNMPClass) Transport is in use!",
    "(SNMPClass) Transport operation failed!",
    "(SNMPClass) Blocked Mode Shutdown!",
};

// Position p holds the text of code -500 - p, and position 0 holds that of code 0. Position 28
// also answers every code the mappings do not know. Positions 29..32 match
// kWalkTooManyRows..kWrongValueType, so entries must keep their positions.
const char *const kLibrary[] = {
    "(VxSNMP++) Ok!",
    "(VxSNMP++) Fail to read SNMP variables from file([FILENAME])!",
    "(VxSNMP++) Bad format at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VxSNMP++) Bad item type at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VxSNMP++) Bad syntax at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VxSNMP++) Bad access type at line([LINENO])in SNMP variables file([FILENAME])!",
    "(VxSNMP++) Cannot create the global VxSNMP++ session!",
    "(VxSNMP++) Error when loading SNMP engine boots counter!",
    "(VxSNMP++) Error when saving SNMP engine boots counter!",
    "(VxSNMP++) Invalid IP Address or DNS name!",
    "(VxSNMP++) Can't send get-next command for a SNMP variable list with single value!",
    "(VxSNMP++) Bad SNMP syntax!",
    "(VxSNMP++) Null value in the expression!",
    "(VxSNMP++) Bad SNMP syntax in the expression!",
    "(VxSNMP++) Bad key count of SNMP variable list!",
    "(VxSNMP++) Bad item type of SNMP variable list!",
    "(VxSNMP++) Bad item type of associated SNMP variable list!",
    "(VxSNMP++) Bad syntax of the associated SNMP variable's (partial) data!",
    "(VxSNMP++) Bad value of the associated SNMP variable's (partial) data!",
    "(VxSNMP++) Out of range for the bit(byte) index of the associated SNMP variable's (partial) data!",
    "(VxSNMP++) No reference option list for a SNMP variable's (partial) data associating with a optional visual control!",
    "(VxSNMP++) Bad type of the associated visual control!",
    "(VxSNMP++) Count of the associated visual controls is not enough!",
    "(VxSNMP++) No system start time for the time whose data source is the SNMP variable's (partial) data with syntax timeticks!",
    "(VxSNMP++) Count of the value items for the chart's history data is not enough!",
    "(VxSNMP++) Log database is not connected!",
    "(VxSNMP++) Log database field not found!",
    "(VxSNMP++) Bad syntax for the history chart of log!",
    "(VxSNMP++) Unknown error code!",
    // Walks of a device that misbehaves: they end with a reason, never silently or never at all.
    "(VxSNMP++) The device's table did not end after [COUNT] rows!",
    "(VxSNMP++) The device's table did not end within [SECONDS] seconds!",
    "(VxSNMP++) The device's table could not be read to its end: the device answered the same identifier again!",
    "(VxSNMP++) The device answered [NAME] with a value of the wrong type ([TYPE])!",
};

// Read by StatusTemplate: position 0 for get, 1 for set.
const char *const kStatusTemplates[] = {
    "Get: [ERROR] Request:[VARLIST]. Receive at [TIME].",
    "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].",
};

// Joined by literal concatenation, so three entries share this first line, ended by a line feed,
// before their own sentence.
#define VX_NUMBER_LIST_HEAD "(VxCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"

// Position p holds the text of code -p, for codes 0..-18 in CommonText.
const char *const kCommon[] = {
    "(VxCommon) Ok!",
    "(VxCommon) Bad logic operand!",
    "(VxCommon) Bad format specifier of edit's constraint!",
    "(VxCommon) Empty value is not allowed!",
    "(VxCommon) Please enter a string whose length is less than [MAXLEN]!",
    "(VxCommon) Please enter a string whose length is [LEN]!",
    "(VxCommon) Please enter a hex string whose length is less than [MAXLEN]!",
    "(VxCommon) Please enter a hex string whose length is [LEN]!",
    "(VxCommon) Please enter a number between [MIN] and [MAX]!",
    VX_NUMBER_LIST_HEAD "Here,the count of the number is less than [MAXCOUNT]!",
    VX_NUMBER_LIST_HEAD "Here,the count of the number is equal to [COUNT]!",
    VX_NUMBER_LIST_HEAD "Here,each number is between [MIN] and [MAX]!",
    "(VxCommon) Out of range at index of array or list!",
    "(VxCommon) Destination buffer is undersize!",
    "(VxCommon) The source to dncrypt is not encrypted!",
    "(VxCommon) Fail to read data from file([FILENAME])!",
    "(VxCommon) Fail to write data to file([FILENAME])!",
    "(VxCommon) Fail to write value in ini file([FILENAME])!",
    "(VxCommon) Fail to read option data from file([FILENAME])!",
};

#undef VX_NUMBER_LIST_HEAD

// Must equal the number of VxMessageTable members. Tables are indexed by size_t of the enum value,
// so builtIn lists them in the enum's order.
constexpr int kTableCount = 7;

template <size_t N>
QStringList toList(const char *const (&texts)[N]) {
  QStringList l;
  l.reserve(int(N));
  for (const char *t : texts) l << QString::fromLatin1(t);
  return l;
}

// Built on the first call; later calls return the same lists, which nothing modifies.
const std::array<QStringList, kTableCount> &builtIn() {
  static const std::array<QStringList, kTableCount> tables = {
      toList(kSnmp),   toList(kSnmpV3),           toList(kUsm),    toList(kSnmpClass),
      toList(kLibrary), toList(kStatusTemplates), toList(kCommon),
  };
  return tables;
}

// Starts as a copy of the built-in tables; LoadMessageFile and ResetMessageTables replace its
// lists through MessageTable.
std::array<QStringList, kTableCount> &current() {
  static std::array<QStringList, kTableCount> tables = builtIn();
  return tables;
}

// Position-checked read: a table replaced by a short file still answers with the built-in text.
QString textAt(VxMessageTable t, int pos) {
  // The current table is tried first. MessageTable hands out a writable list, so a caller can
  // shorten it; the built-in entry at the same position then answers. A position outside both
  // tables gives an empty QString.
  const QStringList &cur = MessageTable(t);
  if (pos >= 0 && pos < cur.size()) return cur.at(pos);
  const QStringList &def = BuiltInMessageTable(t);
  if (pos >= 0 && pos < def.size()) return def.at(pos);
  return QString();
}

// A text counts as blank when every character is at most a space, so control characters alone are
// blank too, and so is an empty text.
bool isBlank(const QString &s) {
  for (QChar c : s)
    if (c.unicode() > ' ') return false;
  return true;
}

// Lines are taken in pieces of at most this many characters, as a fixed read buffer would.
constexpr qsizetype kPiece = 1023;

}  // namespace

QStringList &MessageTable(VxMessageTable t) { return current()[size_t(t)]; }

const QStringList &BuiltInMessageTable(VxMessageTable t) { return builtIn()[size_t(t)]; }

// Copy-assigns all seven built-in lists back over any loaded ones.
void ResetMessageTables() { current() = builtIn(); }

// A file that cannot be opened gives an empty list, as does one with only blank lines.
QStringList ReadMessageFile(const QString &path) {
  QStringList entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  const QByteArray all = f.readAll();
  qsizetype start = 0;
  while (start < all.size()) {
    // A last line without a feed runs to the end of the data; start then passes the size, which
    // ends the loop.
    qsizetype end = all.indexOf('\n', start);
    const bool hasFeed = end >= 0;
    if (!hasFeed) end = all.size();
    QByteArray line = all.mid(start, end - start);
    start = end + 1;
    // Only a line ended by a feed loses a trailing carriage return, so one at the very end of the
    // file stays in the text.
    if (hasFeed && line.endsWith('\r')) line.chop(1);
    // Message files are in an 8-bit code page; Latin-1 keeps every byte.
    const QString text = QString::fromLatin1(line);
    // Empty lines give no entry and take no position.
    if (text.isEmpty()) continue;
    // A long line is split into pieces of kPiece characters, each its own entry. A 2500-character
    // line gives entries of 1023, 1023 and 454 characters. A blank piece among them is dropped,
    // which shifts every later position.
    for (qsizetype p = 0; p < text.size(); p += kPiece) {
      const QString piece = text.mid(p, kPiece);
      if (!isBlank(piece)) entries << piece;
    }
  }
  return entries;
}

bool LoadMessageFile(VxMessageTable t, const QString &path) {
  QStringList entries = ReadMessageFile(path);
  // An unreadable or blank file leaves the table unchanged.
  if (entries.isEmpty()) return false;
  const QStringList &def = BuiltInMessageTable(t);
  // A short file is padded with the built-in entries past its end; a longer one keeps its extra
  // entries.
  for (qsizetype i = entries.size(); i < def.size(); ++i) entries << def.at(i);
  MessageTable(t) = std::move(entries);
  return true;
}

// Each range maps linearly to a code and a table position; for example, 1403 gives code 1100 -
// 1403 = -303 and Usm position 2. Statuses 0, -1401 and 1400 all count as success.
VxStatus MapStatus(int status) {
  if (status == 0 || status == -1401 || status == 1400) return {0, textAt(VxMessageTable::Library, 0)};
  if (status >= 1401 && status <= 1414) return {1100 - status, textAt(VxMessageTable::Usm, status - 1401)};
  if (status >= -1418 && status <= -1402) return {status + 1201, textAt(VxMessageTable::SnmpV3, -1402 - status)};
  if (status >= 1 && status <= 19) return {-100 - status, textAt(VxMessageTable::Snmp, status - 1)};
  if (status >= -23 && status <= -1) return {status - 400, textAt(VxMessageTable::SnmpClass, -1 - status)};
  // Every other status reports code -528 with Library position 28.
  return {-528, textAt(VxMessageTable::Library, 28)};
}

QString LibraryText(int code) {
  if (code == 0) return textAt(VxMessageTable::Library, 0);
  // Library codes map to position -500 - code: -529 gives 29, and kLastLibraryCode (-532) gives
  // 32, the last entry. Codes -1..-500 and below -532 fall through to position 28.
  if (code <= -501 && code >= kLastLibraryCode) return textAt(VxMessageTable::Library, -500 - code);
  return textAt(VxMessageTable::Library, 28);
}

QString CommonText(int code) {
  // Code -7, for example, reads position 7.
  if (code <= 0 && code >= -18) return textAt(VxMessageTable::Common, -code);
  return textAt(VxMessageTable::Library, 28);
}

QString StatusTemplate(int pos) { return textAt(VxMessageTable::StatusTemplates, pos); }

// Throws VxException carrying the code and its current text, after any loaded table has replaced
// the built-in one.
void RaiseLibraryError(int32_t code) { throw VxException(code, LibraryText(code)); }

void RaiseCommonError(int32_t code) { throw VxException(code, CommonText(code)); }
