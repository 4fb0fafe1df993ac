/*
 * Picks the local interface on the device's subnet by comparing network parts. The two-argument
 * form enumerates the interfaces and hands them to the list form.
 */
#include "VxTFTPAddress.h"

#include "VxIpAddress.h"

namespace {

// Accepts only text that FromText reads as IPv4, so IPv6 or malformed text fails.
bool parse(const QString &text, quint32 &out) {
  const VxIpAddress a = VxIpAddress::FromText(text);
  if (a.family() != VxIpAddress::IPv4) return false;
  out = a.ToIPv4();
  return true;
}

}  // namespace

QString SelectTFTPServerAddress(const QString &deviceAddress, const QString &deviceMask,
                                const VxNetInterface *interfaces, int count) {
  quint32 dev = 0, mask = 0;
  if (!parse(deviceAddress, dev) || !parse(deviceMask, mask)) return QString();
  const quint32 network = dev & mask;
  for (int i = 0; i < count; ++i) {
    quint32 a = 0, m = 0;
    if (!parse(interfaces[i].Address, a) || !parse(interfaces[i].Netmask, m)) continue;
    if ((a & m) == network) return interfaces[i].Address;
  }
  return QString();
}

QString SelectTFTPServerAddress(const QString &deviceAddress, const QString &deviceMask) {
  VxNetInterface list[10];
  const int n = EnumerateInterfaces(list);
  return SelectTFTPServerAddress(deviceAddress, deviceMask, list, n);
}
