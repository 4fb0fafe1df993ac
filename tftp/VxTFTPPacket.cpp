/*
 * Builds and parses TFTP datagrams in big-endian wire format. A request is split into its file
 * name, its mode and lowercased option name/value pairs. Replies (ACK, ERROR, OACK and a DATA
 * header) are assembled from 16-bit fields and 0-terminated strings. Negotiate turns the peer's
 * options into the values to use plus the list to echo in an OACK. SafeRelativeName reduces a
 * requested name to a relative path, or to empty when it must be refused.
 */
#include "VxTFTPPacket.h"

#include <cstring>
#include <iterator>

namespace VxTFTPPacket {

namespace {

// Reads a 0-terminated string starting at pos; false when the terminator is missing.
bool takeString(const char *data, int64_t len, int64_t &pos, QByteArray &out) {
  // memchr is bounded by the remaining length, so a string with no terminator never reads past
  // len. For example, "a\0b" read from pos 0 gives "a" with pos 2.
  if (pos >= len) return false;
  const void *end = std::memchr(data + pos, 0, size_t(len - pos));
  if (!end) return false;
  const int64_t n = static_cast<const char *>(end) - (data + pos);
  out = QByteArray(data + pos, qsizetype(n));
  pos += n + 1;
  return true;
}

void put16(char *p, uint16_t v) {
  p[0] = char(v >> 8);
  p[1] = char(v & 0xff);
}

// A decimal number in [lo, hi]; -1 otherwise.
int64_t number(const QByteArray &text, int64_t lo, int64_t hi) {
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok);
  if (!ok || v < lo || v > hi) return -1;
  return v;
}

}  // namespace

uint16_t OpcodeOf(const char *data, int64_t len) {
  // Fewer than 2 bytes gives 0, which is no TFTP opcode.
  if (len < 2) return 0;
  return uint16_t((uint8_t(data[0]) << 8) | uint8_t(data[1]));
}

// There is no length check here, so the caller must ensure the packet has at least 4 bytes.
uint16_t BlockOf(const char *data) { return uint16_t((uint8_t(data[2]) << 8) | uint8_t(data[3])); }

ParseResult ParseRequest(const char *data, int64_t len, Request &out) {
  // Resetting first means a packet rejected partway leaves no fields from an earlier parse.
  out = Request();
  const uint16_t op = OpcodeOf(data, len);
  if (op != RRQ && op != WRQ) return ParseResult::NotRequest;
  out.opcode = op;
  int64_t pos = 2;
  if (!takeString(data, len, pos, out.fileName)) return ParseResult::Malformed;
  if (!takeString(data, len, pos, out.mode)) return ParseResult::Malformed;
  // All bytes after the mode must form complete name/value pairs; a trailing name without a value
  // makes the packet Malformed. Names are lowercased so Negotiate matches them regardless of case,
  // while values are kept as sent.
  while (pos < len) {
    QByteArray name, value;
    if (!takeString(data, len, pos, name) || !takeString(data, len, pos, value)) return ParseResult::Malformed;
    out.options.append({name.toLower(), value});
  }
  return ParseResult::Ok;
}

QByteArray Ack(uint16_t block) {
  QByteArray p(4, Qt::Uninitialized);
  put16(p.data(), ACK);
  put16(p.data() + 2, block);
  return p;
}

QByteArray Error(uint16_t code, const QString &detail) {
  static const char *const kTexts[] = {
      "Undefined error",           "File not found",      "Access violation",    "Disk full or allocation exceeded",
      "Illegal TFTP operation",    "Unknown transfer ID", "File already exists", "No such user",
      "Option negotiation refused"};
  // Codes past the 9-entry table use the "Undefined error" text but still send the given code.
  QByteArray message = code < std::size(kTexts) ? QByteArray(kTexts[code]) : QByteArray(kTexts[0]);
  if (!detail.isEmpty()) message += ": " + detail.toUtf8();
  // No NUL inside, and short enough for any peer's receive buffer.
  message.replace('\0', ' ');
  message.truncate(200);
  QByteArray p(4, Qt::Uninitialized);
  put16(p.data(), ERROR);
  put16(p.data() + 2, code);
  return p + message + '\0';
}

QByteArray OAck(const OptionList &options) {
  QByteArray p(2, Qt::Uninitialized);
  put16(p.data(), OACK);
  for (const auto &o : options) {
    p += o.first;
    p += '\0';
    p += o.second;
    p += '\0';
  }
  return p;
}

void PutDataHeader(char *packet, uint16_t block) {
  put16(packet, DATA);
  put16(packet + 2, block);
}

// Unknown options and options with bad values are left out of the reply. A repeated option
// overwrites the earlier value and is appended to the reply again.
Negotiated Negotiate(const OptionList &options, int64_t fileSize) {
  Negotiated n;
  for (const auto &o : options) {
    if (o.first == "blksize") {
      // Values above the largest payload are answered with it (RFC 2348 lets the server lower them).
      bool ok = false;
      const qlonglong v = o.second.toLongLong(&ok);
      // Non-numeric values and values below 8 (including negative ones) are ignored.
      if (!ok || v < 8) continue;
      n.blockSize = int(qMin<qlonglong>(v, MaxBlockSize));
      n.reply.append({o.first, QByteArray::number(n.blockSize)});
    } else if (o.first == "windowsize") {
      // Values from 1 to 65535 are accepted, then capped at MaxWindowSize.
      const int64_t v = number(o.second, 1, 65535);
      if (v < 0) continue;
      n.windowSize = int(qMin<int64_t>(v, MaxWindowSize));
      n.reply.append({o.first, QByteArray::number(n.windowSize)});
    } else if (o.first == "timeout") {
      const int64_t v = number(o.second, 1, 255);
      if (v < 0) continue;
      n.timeoutSeconds = int(v);
      n.reply.append({o.first, QByteArray::number(v)});
    } else if (o.first == "tsize") {
      // When fileSize is known, the real size is the answer; a read with "tsize 0" on a 1500-byte
      // file replies 1500. A negative fileSize echoes the peer's own value instead.
      const int64_t v = number(o.second, 0, INT64_MAX);
      // Some clients reject a size of 0 as invalid; an empty file goes without it.
      if (v < 0 || fileSize == 0) continue;
      n.transferSize = fileSize >= 0 ? fileSize : v;
      n.reply.append({o.first, QByteArray::number(qlonglong(n.transferSize))});
    }
  }
  return n;
}

// Backslashes become slashes, then absolute paths, drive prefixes such as "C:x" and any ".."
// segment give empty. Empty and "." segments are dropped, so "./a//b" becomes "a/b" and "./"
// becomes empty.
QString SafeRelativeName(const QString &name) {
  QString n = name;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || n.startsWith(QLatin1Char('/'))) return QString();
  if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter()) return QString();
  QStringList kept;
  for (const QString &part : n.split(QLatin1Char('/'))) {
    if (part == QLatin1String("..")) return QString();
    if (part.isEmpty() || part == QLatin1String(".")) continue;
    kept.append(part);
  }
  return kept.join(QLatin1Char('/'));
}

}  // namespace VxTFTPPacket
