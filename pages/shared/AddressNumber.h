#pragma once
// A dotted address as a number, for comparing addresses and ranges. Read as the address check and
// the write read it (VxAddressText), so that "0x0A.0.0.1" compares as the 10.0.0.1 that is sent; a
// part that is no number counts as 0, and so does a text that is not four parts.
#include <QString>
#include <cstdint>

#include "VxAddressText.h"

inline uint32_t AddressNumber(const QString &text) {
  qint64 parts[4];
  if (!SplitAddressText(text, parts)) return 0;
  uint32_t n = 0;
  for (const qint64 p : parts) n = (n << 8) | uint32_t(p < 0 ? 0 : p & 0xff);
  return n;
}
