/*
 * Converts object identifiers between dotted decimal text and vectors of 32-bit sub-identifiers,
 * and compares them by sub-identifier value rather than by character.
 */
#include "VxOid.h"
#include <algorithm>
#include <charconv>

bool ParseOid(const QByteArray &text, VxSubIds &out) {
  out.clear();
  int i = 0;
  const int n = text.size();
  if (n > 0 && text[0] == '.') i = 1;
  if (i >= n) return false;
  while (i < n) {
    uint64_t v = 0;
    int digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + uint64_t(text[i] - '0');
      // Checked after every digit, so "4294967296" fails before the 64-bit value could grow
      // further.
      if (v > 0xFFFFFFFFull) return false;
      ++i;
      ++digits;
    }
    if (digits == 0) return false;
    out.push_back(uint32_t(v));
    if (i < n) {
      // A dot must follow each part and be followed by more text, so "1.3." and "1..3" fail.
      if (text[i] != '.' || i + 1 >= n) return false;
      ++i;
    }
  }
  return true;
}

// Called for every binding of every walk step: one allocation, no temporaries.
QByteArray OidToText(const uint32_t *oid, size_t len) {
  // Eleven characters per sub-identifier: ten digits for 4294967295 plus one dot; len 0 yields an
  // empty array.
  QByteArray s(qsizetype(len * 11), Qt::Uninitialized);
  char *out = s.data();
  char *const begin = out;
  for (size_t k = 0; k < len; ++k) {
    if (k) *out++ = '.';
    out = std::to_chars(out, begin + s.size(), oid[k]).ptr;
  }
  s.truncate(out - begin);
  return s;
}

QByteArray OidToText(const VxSubIds &oid) { return OidToText(oid.data(), oid.size()); }

bool OidIsBelow(const VxSubIds &column, const VxSubIds &oid) {
  // Strictly below: for column 1.3, oid 1.3.6 is true, while 1.3 and 1.30 are false.
  return oid.size() > column.size() && std::equal(column.begin(), column.end(), oid.begin());
}

int OidCompare(const VxSubIds &a, const VxSubIds &b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k)
    if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
  if (a.size() == b.size()) return 0;
  // With an equal common part, the shorter sorts first: 1.3 before 1.3.6.
  return a.size() < b.size() ? -1 : 1;
}
