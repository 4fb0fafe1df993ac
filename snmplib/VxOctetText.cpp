#include "VxOctetText.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // octet b (0x80..0xFF) stands as kEscapeBase + b

// Length of the valid UTF-8 sequence at `at`, or 0 when the octet there starts none.
int validSequence(const QByteArray &in, qsizetype at) {
  const auto byte = [&](qsizetype k) { return uint8_t(in[at + k]); };
  const uint8_t lead = byte(0);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, cp = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, cp = lead & 0x07;
  else
    return 0;
  if (at + length > in.size()) return 0;
  for (int k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode are no valid UTF-8.
  if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

QString TextFromOctets(const QByteArray &octets) {
  QString out;
  out.reserve(octets.size());
  qsizetype at = 0;
  while (at < octets.size()) {
    const int length = validSequence(octets, at);
    if (length == 0) {
      out += QChar(char16_t(kEscapeBase + uint8_t(octets[at])));
      ++at;
      continue;
    }
    out += QString::fromUtf8(octets.constData() + at, length);
    at += length;
  }
  return out;
}

QByteArray OctetsOfText(const QString &text) {
  QByteArray out;
  out.reserve(text.size());
  qsizetype run = 0;  // start of the characters not yet encoded
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t c = text[k].unicode();
    if (c < kEscapeBase + 0x80 || c > kEscapeBase + 0xFF) continue;
    if (k > 0 && text[k - 1].isHighSurrogate()) continue;  // the second half of a pair
    out += text.mid(run, k - run).toUtf8();
    out += char(c - kEscapeBase);
    run = k + 1;
  }
  out += text.mid(run).toUtf8();
  return out;
}
