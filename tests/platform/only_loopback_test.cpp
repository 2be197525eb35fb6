// The tests run where only loopback exists: an address outside this machine has no route, so a
// test that missed one fails at once and sends nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "support/network_namespace.h"

namespace {

// Connecting a datagram socket only looks up the route; nothing goes out.
int connect_errno(const char* address) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(9);
  ::inet_pton(AF_INET, address, &to.sin_addr);
  int result = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

TEST(OnlyLoopbackTest, AddressesOffThisMachineHaveNoRouteAndLoopbackWorks) {
  if (!std::getenv(network_namespace::kOfflineVariable))
    GTEST_SKIP() << "not started in a network of its own (see run_offline)";
  for (const char* outside : {"192.0.2.1", "10.0.0.1", "8.8.8.8"})
    EXPECT_EQ(connect_errno(outside), ENETUNREACH) << outside;
  EXPECT_EQ(connect_errno("127.0.0.1"), 0);
}

}  // namespace
