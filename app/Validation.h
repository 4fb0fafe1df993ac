#pragma once
// Address and mask checks the pages share before writing to the device.
#include <QString>

// An IPv4 address that may be given to a host: A 1..223 but not 127, B and C 0..255, D 1..254.
bool IsValidIPAddressText(const QString &text);
// A contiguous mask of 2 to 31 leading ones (192.0.0.0 .. 255.255.255.252).
bool IsValidSubnetMaskText(const QString &text);
// The integer conversion the checks use: leading blanks, a sign, leading zeros and the hexadecimal
// prefixes "$", "x" and "0x"; -1 for anything else (an empty part or trailing blanks among it).
int ConvertAddressPart(const QString &part);
