// The TFTP server on a host whose own name does not resolve: building and starting it asks the
// resolver nothing (every page with transfers builds one on the window's thread, where a look-up
// would hold the window for the resolver's time-out). The resolver of this program is replaced by
// one that knows no name and counts what it is asked.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTemporaryDir>
#include <atomic>
#include <dlfcn.h>
#include <netdb.h>

#include "VxTFTPServer.h"

namespace {
std::atomic<int> Asked{0};
}  // namespace

extern "C" {
int getaddrinfo(const char *, const char *, const struct addrinfo *, struct addrinfo **) {
  ++Asked;
  return EAI_AGAIN;  // what a resolver says once it has given up waiting for its servers
}
struct hostent *gethostbyname(const char *) {
  ++Asked;
  h_errno = TRY_AGAIN;
  return nullptr;
}
struct hostent *gethostbyname2(const char *, int) {
  ++Asked;
  h_errno = TRY_AGAIN;
  return nullptr;
}
int gethostbyname_r(const char *, struct hostent *, char *, size_t, struct hostent **result, int *err) {
  ++Asked;
  *result = nullptr;
  *err = TRY_AGAIN;
  return EAGAIN;
}
}

TEST(TftpServer, AHostNameThatDoesNotResolveIsNeverLookedUp) {
  struct addrinfo *found = nullptr;
  ASSERT_NE(getaddrinfo("localhost", nullptr, nullptr, &found), 0);
  ASSERT_EQ(Asked.exchange(0), 1) << "the replaced resolver is not the one the program calls";

  QTemporaryDir dir;
  VxTFTPServer server(nullptr, 0, VxIpAddress::LocalHost());
  server.Start(dir.path());
  EXPECT_TRUE(server.IsListening());
  EXPECT_EQ(Asked.load(), 0) << "the server asked the resolver";
  // The record's own address is still one of this machine's, in dotted form.
  EXPECT_EQ(QHostAddress(server.Template().localAddress).protocol(), QAbstractSocket::IPv4Protocol)
      << server.Template().localAddress.toStdString();
}
