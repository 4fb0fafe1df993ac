#pragma once
// A dotted address as a number, octet by octet, for comparing addresses and ranges; an octet that is
// no decimal number counts as 0, missing octets too.
#include <QString>
#include <QStringList>
#include <cstdint>

inline uint32_t AddressNumber(const QString &text) {
  uint32_t n = 0;
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) n = (n << 8) | (i < parts.size() ? (parts[i].trimmed().toUInt() & 0xff) : 0);
  return n;
}
