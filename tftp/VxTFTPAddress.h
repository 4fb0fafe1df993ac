#pragma once
// Choosing the local address to tell the device as its TFTP server.
#include <QString>

#include "VxNetInterface.h"

// What a page shows when no local interface shares the device's network.
inline constexpr char kTFTPServerAddressError[] = "Invalid Server IP Address or SNMP timed out!";

// The first local IPv4 interface (in enumeration order) whose address AND its own mask equals the
// device's address AND the device's mask; empty when none does or the device's values are not
// dotted addresses.
QString SelectTFTPServerAddress(const QString &deviceAddress, const QString &deviceMask);
QString SelectTFTPServerAddress(const QString &deviceAddress, const QString &deviceMask,
                                const VxNetInterface *interfaces, int count);
