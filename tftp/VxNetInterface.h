#pragma once
// The local computer's IPv4 interfaces, for choosing the address the device can reach us on.
#include <QString>

struct VxNetInterface {
  QString Address;  // dotted decimal
  QString Netmask;  // dotted decimal
  bool Up = false;
  bool Broadcast = false;
  bool Loopback = false;
  bool PointToPoint = false;
  bool Multicast = false;
};

// Clears the array and fills it with at most 10 IPv4 interfaces; returns how many.
// 0 when the list cannot be read.
int EnumerateInterfaces(VxNetInterface (&out)[10]);
