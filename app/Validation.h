#pragma once
// Address and mask checks the pages share before writing to the device. Parts are read as the
// value conversion reads them (VxAddressText): "0x0A" is 10 for both.
#include <QString>

// An IPv4 address that may be given to a host: A 1..223 but not 127, B and C 0..255, D 1..254.
bool IsValidIPAddressText(const QString &text);
// A contiguous mask of 2 to 31 leading ones (192.0.0.0 .. 255.255.255.252).
bool IsValidSubnetMaskText(const QString &text);
