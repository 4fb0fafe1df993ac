#pragma once
// Dotted IPv4 texts as the operator types them. One reading for everything that takes such a text
// apart: the checks before a write and the conversion into the octets sent, so that what the check
// accepts ("0x0A.1.1.1", "192.168.000.010") goes out as the address it means.
#include <QString>

// The host's integer conversion of one part: leading blanks, a sign, leading zeros and the
// hexadecimal prefixes "$", "x" and "0x". False for an empty part, trailing blanks or any other
// character, and for values beyond 32 bits.
bool ParseAddressPart(const QString &part, qint64 &value);

// The four parts of a text with exactly three dots, the first dot neither its first nor its last
// character; a part that does not convert is -1. False when the dots are not so.
bool SplitAddressText(const QString &text, qint64 parts[4]);

// The address a text names in plain dotted decimal ("0x0A.1.1.01" -> "10.1.1.1"), for objects the
// device takes as text: it may read "010" or "0x0A" otherwise than the check did. A text that is no
// four parts of 0..255 comes back unchanged.
QString CanonicalAddressText(const QString &text);
