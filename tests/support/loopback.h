#pragma once
// A TCP socket bound to a free port on 127.0.0.1, for the tests' own little servers: they never
// listen anywhere else.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loopback {

// The bound socket and its port, or -1.
inline int bind_free_port(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t size = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A port on which nothing listens: bound once to reserve a free number, then closed.
inline int refused_port() {
  int port = 0;
  int fd = bind_free_port(port);
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace loopback
