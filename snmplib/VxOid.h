#pragma once
// Object identifiers as dotted text and as sub-identifier arrays.
#include <QByteArray>
#include <cstdint>
#include <vector>

using VxSubIds = std::vector<uint32_t>;

// Parses dotted decimal ("1.3.6", a leading dot allowed). False for empty parts,
// non-digits or a sub-identifier above 2^32-1.
bool ParseOid(const QByteArray &text, VxSubIds &out);
QByteArray OidToText(const VxSubIds &oid);
QByteArray OidToText(const uint32_t *oid, size_t len);

// True when `oid` lies strictly below `column` (compares sub-identifiers, not characters).
bool OidIsBelow(const VxSubIds &column, const VxSubIds &oid);
// Negative, 0 or positive as in lexicographic order of sub-identifiers.
int OidCompare(const VxSubIds &a, const VxSubIds &b);
