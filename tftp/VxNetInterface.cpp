/*
 * Lists the machine's IPv4 interface addresses through getifaddrs, turning each address and
 * netmask into dotted text and copying the interface's flag bits into booleans.
 */
#include "VxNetInterface.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

// Returns empty for a null or non-IPv4 sockaddr, such as an entry with no netmask.
QString dotted(const sockaddr *sa) {
  if (!sa || sa->sa_family != AF_INET) return QString();
  char buf[INET_ADDRSTRLEN] = {};
  const auto *in = reinterpret_cast<const sockaddr_in *>(sa);
  if (!inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) return QString();
  return QString::fromLatin1(buf);
}

}  // namespace

int EnumerateInterfaces(VxNetInterface (&out)[10]) {
  // The array is reset first, so entries past the returned count are defaults even when getifaddrs
  // fails.
  for (VxNetInterface &i : out) i = VxNetInterface();
  ifaddrs *list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  int n = 0;
  // Entries that are not IPv4 are skipped, an interface with several IPv4 addresses yields several
  // entries, and the loop stops after 10.
  for (const ifaddrs *a = list; a && n < 10; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    VxNetInterface &i = out[n++];
    i.Address = dotted(a->ifa_addr);
    i.Netmask = dotted(a->ifa_netmask);
    const unsigned f = a->ifa_flags;
    i.Up = f & IFF_UP;
    i.Broadcast = f & IFF_BROADCAST;
    i.Loopback = f & IFF_LOOPBACK;
    i.PointToPoint = f & IFF_POINTOPOINT;
    i.Multicast = f & IFF_MULTICAST;
  }
  freeifaddrs(list);
  return n;
}
