#pragma once
// TFTP datagrams: parsing requests and building replies. Every read stays inside the datagram.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace VxTFTPPacket {

enum Opcode : uint16_t { RRQ = 1, WRQ = 2, DATA = 3, ACK = 4, ERROR = 5, OACK = 6 };

// RFC 1350 error codes, plus 8 for a refused option negotiation (RFC 2347).
enum ErrorCode : uint16_t {
  ERR_UNDEFINED = 0,
  ERR_NOT_FOUND = 1,
  ERR_ACCESS = 2,
  ERR_DISK_FULL = 3,
  ERR_ILLEGAL = 4,
  ERR_UNKNOWN_TID = 5,
  ERR_EXISTS = 6,
  ERR_NO_USER = 7,
  ERR_OPTIONS = 8,
};

constexpr int DefaultBlockSize = 512;
constexpr int MaxBlockSize = 65464;  // largest payload of a UDP datagram over IPv4 (RFC 2348)
constexpr int MaxWindowSize = 32;    // bursts larger than this overrun common receive buffers

using OptionList = QList<QPair<QByteArray, QByteArray>>;

struct Request {
  uint16_t opcode = 0;
  QByteArray fileName;
  QByteArray mode;
  OptionList options;  // name (lower case) and value, in the order sent
};

enum class ParseResult { Ok, NotRequest, Malformed };

// 0 when the datagram is too short to carry an opcode.
uint16_t OpcodeOf(const char *data, int64_t len);
// The 16-bit field after the opcode (block number or error code); needs len >= 4.
uint16_t BlockOf(const char *data);

// A read or write request: file name, mode and option pairs, each ending in a 0 byte
// inside the datagram. A missing terminator makes the request malformed.
ParseResult ParseRequest(const char *data, int64_t len, Request &out);

QByteArray Ack(uint16_t block);
// An error packet says what went wrong, as RFC 1350 has it: the code's own text, followed by
// `detail` when there is one ("File not found: No such file or directory").
QByteArray Error(uint16_t code, const QString &detail = QString());
QByteArray OAck(const OptionList &options);
// Writes the data header in front of a payload buffer.
void PutDataHeader(char *packet, uint16_t block);

// What the server accepts of a request's options.
struct Negotiated {
  int blockSize = DefaultBlockSize;
  int windowSize = 1;
  int timeoutSeconds = 0;  // 0: keep the server's time-out
  int64_t transferSize = -1;  // the transfer size agreed on (tsize), -1 without one
  OptionList reply;        // what goes into the OACK; empty: plain RFC 1350 transfer
};

// fileSize is the size of the file to be read, or -1 for a write request.
// Unknown options and values out of range are left out of the reply, as RFC 2347 allows.
Negotiated Negotiate(const OptionList &options, int64_t fileSize);

// The requested name as a path below the serving folder, or an empty text when the name is
// empty, absolute, carries a drive prefix or climbs out with "..". Backslashes count as separators.
QString SafeRelativeName(const QString &name);

}  // namespace VxTFTPPacket
