#pragma once
// An IPv4 or IPv6 address for the TFTP server's sockets, on the system's own socket calls: the
// module needs no network library of Qt's for the few datagrams it serves.
#include <QString>
#include <cstdint>

#include <netinet/in.h>
#include <sys/socket.h>

class VxIpAddress {
public:
  enum Family { None, IPv4, IPv6 };

  VxIpAddress() = default;
  static VxIpAddress AnyIPv4();        // 0.0.0.0
  static VxIpAddress Any();            // :: and, through it, every IPv4 address as well
  static VxIpAddress LocalHost();      // 127.0.0.1
  static VxIpAddress LocalHostIPv6();  // ::1
  static VxIpAddress FromIPv4(uint32_t hostOrder);
  // A dotted IPv4 address or an IPv6 address (with a "%scope" where it needs one); None otherwise.
  static VxIpAddress FromText(const QString &text);
  // The address of a socket address; an IPv4 address mapped into IPv6 (how a socket listening on
  // :: reports an IPv4 peer) comes back as that IPv4 address.
  static VxIpAddress FromSockaddr(const sockaddr_storage &address, uint16_t *port = nullptr);

  Family family() const { return family_; }
  bool IsNull() const { return family_ == None; }
  bool IsWildcard() const;
  uint32_t ToIPv4() const;  // host order; 0 for an IPv6 address
  QString ToString() const;
  // False for a null address.
  bool ToSockaddr(uint16_t port, sockaddr_storage &out, socklen_t &length) const;

  bool operator==(const VxIpAddress &other) const;
  bool operator!=(const VxIpAddress &other) const { return !(*this == other); }

private:
  Family family_ = None;
  uint8_t bytes_[16] = {};
  uint32_t scope_ = 0;  // IPv6 interface index
};
