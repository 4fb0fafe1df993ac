/*
 * Each check first has SplitAddressText break the text into four numbers, then rejects the text if
 * any part is out of range.
 */
#include "Validation.h"

#include "VxAddressText.h"

bool IsValidIPAddressText(const QString &text) {
  qint64 p[4];
  if (!SplitAddressText(text, p)) return false;
  // Rejects a first part above 223 and loopback 127; a last part of 0 or 255 is also refused.
  if (p[0] < 1 || p[0] > 223 || p[0] == 127) return false;
  if (p[1] < 0 || p[1] > 255 || p[2] < 0 || p[2] > 255) return false;
  return p[3] >= 1 && p[3] <= 254;
}

bool IsValidSubnetMaskText(const QString &text) {
  qint64 p[4];
  if (!SplitAddressText(text, p)) return false;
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
