/*
 * Holds an IPv4 or IPv6 address as raw network-order bytes in a 16-byte array, together with its
 * family and an IPv6 scope index, and converts it through the system's inet_pton, inet_ntop and
 * sockaddr structures. An IPv4 address fills only the first 4 bytes and the other 12 stay zero.
 * Equality depends on that, because it compares all 16 bytes. FromSockaddr and ToSockaddr carry
 * addresses to and from socket calls, and FromText and ToString convert them to and from text. A
 * default-constructed value has family None and is what every failed conversion returns.
 */
#include "VxIpAddress.h"

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>

// htonl puts the bytes in network order, so INADDR_LOOPBACK (0x7F000001) is stored as 7F 00 00 01.
VxIpAddress VxIpAddress::FromIPv4(uint32_t hostOrder) {
  VxIpAddress a;
  a.family_ = IPv4;
  const uint32_t net = htonl(hostOrder);
  std::memcpy(a.bytes_, &net, 4);
  return a;
}

VxIpAddress VxIpAddress::AnyIPv4() { return FromIPv4(INADDR_ANY); }
VxIpAddress VxIpAddress::LocalHost() { return FromIPv4(INADDR_LOOPBACK); }

// All 16 bytes stay zero, which gives the IPv6 wildcard "::".
VxIpAddress VxIpAddress::Any() {
  VxIpAddress a;
  a.family_ = IPv6;
  return a;
}

// Only the last byte is set, which gives "::1".
VxIpAddress VxIpAddress::LocalHostIPv6() {
  VxIpAddress a = Any();
  a.bytes_[15] = 1;
  return a;
}

// IPv4 is tried first, so dotted text never becomes IPv6. For "fe80::1%eth0" the part before '%'
// is parsed as IPv6 and "eth0" is looked up as an interface index; "fe80::1%3" takes 3 directly. A
// scope that resolves to 0 (an unknown name or "0") rejects the whole text.
VxIpAddress VxIpAddress::FromText(const QString &text) {
  VxIpAddress a;
  const QByteArray t = text.trimmed().toLatin1();
  // Empty text, or text longer than 64 bytes, is rejected before any parsing.
  if (t.isEmpty() || t.size() > 64) return a;
  if (inet_pton(AF_INET, t.constData(), a.bytes_) == 1) {
    a.family_ = IPv4;
    return a;
  }
  const int percent = t.indexOf('%');
  const QByteArray host = percent < 0 ? t : t.left(percent);
  // Failure returns a fresh None value and discards anything already written into a.
  if (inet_pton(AF_INET6, host.constData(), a.bytes_) != 1) return VxIpAddress();
  if (percent >= 0) {
    const QByteArray scope = t.mid(percent + 1);
    bool numeric = false;
    a.scope_ = scope.toUInt(&numeric);
    if (!numeric) a.scope_ = if_nametoindex(scope.constData());
    if (a.scope_ == 0) return VxIpAddress();
  }
  a.family_ = IPv6;
  return a;
}

// Any family other than AF_INET or AF_INET6 gives None and leaves *port untouched. A v4-mapped
// address keeps only its last 4 bytes and drops the scope, so it compares equal to the same plain
// IPv4 address.
VxIpAddress VxIpAddress::FromSockaddr(const sockaddr_storage &address, uint16_t *port) {
  VxIpAddress a;
  if (address.ss_family == AF_INET) {
    const auto &in = reinterpret_cast<const sockaddr_in &>(address);
    a.family_ = IPv4;
    std::memcpy(a.bytes_, &in.sin_addr, 4);
    if (port) *port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
    if (port) *port = ntohs(in6.sin6_port);
    if (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr)) {
      a.family_ = IPv4;
      std::memcpy(a.bytes_, in6.sin6_addr.s6_addr + 12, 4);
    } else {
      a.family_ = IPv6;
      std::memcpy(a.bytes_, &in6.sin6_addr, 16);
      a.scope_ = in6.sin6_scope_id;
    }
  }
  return a;
}

// Only the bytes of the address's own family are checked, and a None address is never a wildcard.
bool VxIpAddress::IsWildcard() const {
  if (family_ == None) return false;
  const int n = family_ == IPv4 ? 4 : 16;
  for (int i = 0; i < n; ++i)
    if (bytes_[i]) return false;
  return true;
}

uint32_t VxIpAddress::ToIPv4() const {
  if (family_ != IPv4) return 0;
  uint32_t net = 0;
  std::memcpy(&net, bytes_, 4);
  return ntohl(net);
}

QString VxIpAddress::ToString() const {
  if (family_ == None) return QString();
  // The buffer has room for the longest IPv6 text, a '%', an interface name and the terminator.
  char text[INET6_ADDRSTRLEN + IF_NAMESIZE + 2] = {};
  inet_ntop(family_ == IPv4 ? AF_INET : AF_INET6, bytes_, text, sizeof text);
  QString s = QString::fromLatin1(text);
  if (family_ == IPv6 && scope_) {
    char name[IF_NAMESIZE] = {};
    // The scope is shown by interface name where the index has one, otherwise by number.
    s += QLatin1Char('%') + (if_indextoname(scope_, name) ? QString::fromLatin1(name) : QString::number(scope_));
  }
  return s;
}

bool VxIpAddress::ToSockaddr(uint16_t port, sockaddr_storage &out, socklen_t &length) const {
  // Zeroing first leaves every field not set below (padding, flow info) at 0.
  out = {};
  if (family_ == IPv4) {
    auto &in = reinterpret_cast<sockaddr_in &>(out);
    in.sin_family = AF_INET;
    in.sin_port = htons(port);
    std::memcpy(&in.sin_addr, bytes_, 4);
    length = sizeof(sockaddr_in);
    return true;
  }
  if (family_ == IPv6) {
    auto &in6 = reinterpret_cast<sockaddr_in6 &>(out);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    std::memcpy(&in6.sin6_addr, bytes_, 16);
    in6.sin6_scope_id = scope_;
    length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

// The scope is compared too, so the same IPv6 bytes on two interfaces are unequal.
bool VxIpAddress::operator==(const VxIpAddress &other) const {
  return family_ == other.family_ && scope_ == other.scope_ && std::memcmp(bytes_, other.bytes_, 16) == 0;
}
