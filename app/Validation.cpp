#include "Validation.h"

#include <QStringList>

int ConvertAddressPart(const QString &part) {
  int i = 0;
  const int n = int(part.size());
  while (i < n && part[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (part[i] == '-' || part[i] == '+')) negative = part[i++] == '-';
  int base = 10;
  if (i < n && part[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && part[i] == '0' && (part[i + 1] == 'x' || part[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < n && (part[i] == 'x' || part[i] == 'X')) {
    base = 16;
    ++i;
  }
  if (i >= n) return -1;
  qint64 value = 0;
  for (; i < n; ++i) {
    const int digit = part[i].isDigit() ? part[i].digitValue()
                      : (base == 16 && QStringLiteral("abcdefABCDEF").contains(part[i])) ? part[i].toLower().unicode() - 'a' + 10
                                                                                          : -1;
    if (digit < 0 || digit >= base) return -1;
    value = value * base + digit;
    if (value > 0x7FFFFFFF) return -1;
  }
  return int(negative ? -value : value);
}

namespace {
// The four parts of a dotted text, or false when the dots are not where they must be.
bool splitParts(const QString &text, int parts[4]) {
  if (text.isEmpty()) return false;
  const int first = int(text.indexOf('.'));
  if (first == 0 || first == text.size() - 1) return false;
  if (text.count('.') != 3) return false;
  const QStringList p = text.split('.');
  for (int k = 0; k < 4; ++k) parts[k] = ConvertAddressPart(p[k]);
  return true;
}
}  // namespace

bool IsValidIPAddressText(const QString &text) {
  int p[4];
  if (!splitParts(text, p)) return false;
  if (p[0] < 1 || p[0] > 223 || p[0] == 127) return false;
  if (p[1] < 0 || p[1] > 255 || p[2] < 0 || p[2] > 255) return false;
  return p[3] >= 1 && p[3] <= 254;
}

bool IsValidSubnetMaskText(const QString &text) {
  int p[4];
  if (!splitParts(text, p)) return false;
  if (p[0] < 1 || p[0] > 255) return false;
  for (int k = 1; k < 4; ++k)
    if (p[k] < 0 || p[k] > 255) return false;
  for (int k = 0; k < 4; ++k)
    if (p[k] == 1) return false;
  const quint32 bits = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
  int ones = 0;
  while (ones < 32 && (bits & (0x80000000u >> ones))) ++ones;
  const quint32 expected = ones == 0 ? 0 : ~quint32(0) << (32 - ones);
  return bits == expected && ones >= 2 && ones <= 31;
}
