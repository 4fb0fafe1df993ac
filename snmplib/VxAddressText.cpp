/*
 * Parses dotted IPv4 text as an operator may type it and rewrites it as plain dotted decimal.
 * ParseAddressPart converts one part, and SplitAddressText checks the dots and converts all four
 * parts. CanonicalAddressText uses the split and produces "a.b.c.d" only when every part lies in
 * 0..255.
 */
#include "VxAddressText.h"

#include <QStringList>

bool ParseAddressPart(const QString &part, qint64 &value) {
  int i = 0;
  const int n = int(part.size());
  while (i < n && part[i] == ' ') ++i;
  bool negative = false;
  // Takes at most one sign. "-0" parses to 0, and any other negative value later fails the 0..255
  // range.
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
  // A part with nothing after its prefix or sign, such as "", "0x" or "-", is rejected.
  if (i >= n) return false;
  qint64 v = 0;
  for (; i < n; ++i) {
    const char16_t c = part[i].unicode();
    const int digit = c >= '0' && c <= '9'                 ? c - '0'
                      : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                           : -1;
    if (digit < 0) return false;
    v = v * base + digit;
    // Checked after every digit, so v never grows past 32 bits before the next multiply. For
    // example, "$80000000" fails on its last digit.
    if (v > 0x7FFFFFFF) return false;
  }
  value = negative ? -v : v;
  return true;
}

bool SplitAddressText(const QString &text, qint64 parts[4]) {
  if (text.isEmpty()) return false;
  const int first = int(text.indexOf('.'));
  // Refuses a leading dot such as ".1.2.3"; empty middle or last parts pass this check and become
  // -1 below.
  if (first == 0 || first == text.size() - 1) return false;
  if (text.count('.') != 3) return false;
  const QStringList p = text.split('.');
  for (int k = 0; k < 4; ++k)
    if (!ParseAddressPart(p[k], parts[k])) parts[k] = -1;
  return true;
}

QString CanonicalAddressText(const QString &text) {
  qint64 parts[4];
  if (!SplitAddressText(text, parts)) return text;
  QStringList out;
  for (qint64 p : parts) {
    if (p < 0 || p > 255) return text;
    out << QString::number(p);
  }
  return out.join(QLatin1Char('.'));
}
