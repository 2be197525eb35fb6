// Runs a program where the only name server is one on loopback that takes every question and
// never answers, as a broken or cut-off network's can.
//
//   reliability_silent_name_server ASKED_FILE PROGRAM [ARGS...]
//
// The program runs in a network and mount namespace of its own (see network_namespace.h), its
// /etc/resolv.conf naming 127.0.0.1 with long time-outs. The first question that arrives writes
// "asked" to ASKED_FILE. Exits with the program's exit code, or 77 (with the reason on standard
// error) where no namespace can be made.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "support/network_namespace.h"

namespace {

constexpr int kCannot = 77;
constexpr int kNamePort = 53;
// The resolver's patience with a server that stays silent: minutes, against the seconds a test
// gives the program to end after it is told to.
constexpr const char* kResolvConf = "nameserver 127.0.0.1\noptions timeout:30 attempts:3\n";

int cannot(const std::string& why) {
  std::cerr << "silent_name_server: " << why << "\n";
  return kCannot;
}

int bound(int type) {
  int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(kNamePort);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  if (type == SOCK_STREAM && ::listen(fd, 16) != 0) return -1;  // queued, never accepted
  return fd;
}

int exit_code(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return cannot("usage: ASKED_FILE PROGRAM [ARGS...]");
  std::string why;
  if (!network_namespace::enter(true, why)) return cannot(why);
  int udp = bound(SOCK_DGRAM), tcp = bound(SOCK_STREAM);
  if (udp < 0 || tcp < 0) return cannot("cannot take port 53 on loopback");
  char conf[] = "/tmp/capsort-resolv-XXXXXX";
  int conf_fd = ::mkstemp(conf);
  if (conf_fd < 0 || ::write(conf_fd, kResolvConf, std::char_traits<char>::length(kResolvConf)) < 0)
    return cannot("cannot write a resolv.conf");
  ::close(conf_fd);
  bool bound_conf = network_namespace::bind_over(conf, "/etc/resolv.conf", why);
  ::unlink(conf);  // the mount keeps it for as long as it is needed
  if (!bound_conf) return cannot(why);

  pid_t program = ::fork();
  if (program == 0) {
    ::execv(argv[2], argv + 2);
    std::_Exit(127);
  }
  if (program < 0) return cannot("fork failed");
  bool asked = false;
  for (;;) {
    int status = 0;
    if (::waitpid(program, &status, WNOHANG) == program) return exit_code(status);
    pollfd question{udp, POLLIN, 0};
    if (::poll(&question, 1, 50) > 0) {
      char datagram[512];
      (void)::recv(udp, datagram, sizeof datagram, 0);  // and no answer, ever
      if (!asked) std::ofstream(argv[1]) << "asked\n";
      asked = true;
    }
  }
}
