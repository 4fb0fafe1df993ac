#pragma once
// Codes and texts of the library's failures. Texts live in replaceable tables addressed by position.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>

#include "VxException.h"

enum class VxMessageTable { Snmp, SnmpV3, Usm, SnmpClass, Library, StatusTemplates, Common };

// The current texts of a table. Never shorter than the built-in table.
QStringList &MessageTable(VxMessageTable t);
// The built-in texts of a table.
const QStringList &BuiltInMessageTable(VxMessageTable t);
// Puts every table back to its built-in texts.
void ResetMessageTables();
// Replaces the table from an 8-bit message file (one entry per non-blank line). Positions the file
// does not reach keep their built-in texts. Returns true when the table was replaced.
bool LoadMessageFile(VxMessageTable t, const QString &path);
// Reads the entries of a message file as the loader does; empty when missing or blank.
QStringList ReadMessageFile(const QString &path);

struct VxStatus {
  int32_t Code;
  QString Text;
};

// Maps a status of the SNMP library to the library's code and text.
VxStatus MapStatus(int status);
// The library's own codes run from -501 to this one.
inline constexpr int32_t kLastLibraryCode = -532;
// Codes of walks and answers the device got wrong (texts with [COUNT], [SECONDS], [NAME], [TYPE]).
inline constexpr int32_t kWalkTooManyRows = -529;  // the table did not end after [COUNT] rows
inline constexpr int32_t kWalkTooLong = -530;      // ... within [SECONDS] seconds
inline constexpr int32_t kWalkRepeated = -531;     // the device answered the same identifier again
inline constexpr int32_t kWrongValueType = -532;   // a value whose type does not fit its definition
// A walk cut short by the device's table: the rows read before it are the device's rows.
inline bool IsWalkCut(int32_t code) {
  return code == kWalkTooManyRows || code == kWalkTooLong || code == kWalkRepeated;
}

QString LibraryText(int code);    // 0 and -501..kLastLibraryCode; any other code gives the text of -528
QString CommonText(int code);     // 0 and -1..-18; any other code gives the text of -528
QString StatusTemplate(int pos);  // 0 get, 1 set

[[noreturn]] void RaiseLibraryError(int32_t code);
[[noreturn]] void RaiseCommonError(int32_t code);
