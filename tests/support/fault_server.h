#pragma once
// A web server on 127.0.0.1 for the HTTP tests: it answers every request with a fixed status,
// or goes wrong in a chosen way: silence, a closed connection, a reset, or bytes that are not
// HTTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"

enum class ServerFault { kStatus, kSilent, kClose, kReset, kGarbage };

class FaultServer {
 public:
  explicit FaultServer(ServerFault fault, int status = 500) : fault_(fault), status_(status) {
    listen_fd_ = loopback::bind_free_port(port_);
    ::listen(listen_fd_, 16);
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    thread_ = std::thread([this] { serve(); });
  }
  ~FaultServer() {
    char stop = 1;
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
    for (int fd : held_) ::close(fd);
    for (int fd : {listen_fd_, wake_[0], wake_[1]}) ::close(fd);
  }
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int accepted() const { return accepted_.load(); }

 private:
  void serve() {
    for (;;) {
      pollfd fds[] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return;
      int client = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      ++accepted_;
      answer(client);
    }
  }

  void answer(int client) {
    switch (fault_) {
      case ServerFault::kSilent:
        held_.push_back(client);
        return;
      case ServerFault::kReset: {
        linger l{1, 0};  // closing now sends a reset, not a goodbye
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        break;
      }
      case ServerFault::kGarbage: {
        std::string junk = "\x01\x02 this is no answer at all \xff\r\n\r\n";
        (void)!::write(client, junk.data(), junk.size());
        break;
      }
      case ServerFault::kStatus: {
        // Closed with the request still unread, the socket would send a reset that can beat
        // the answer to the client.
        read_request(client);
        std::string a = "HTTP/1.1 " + std::to_string(status_) +
                        " Test\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::write(client, a.data(), a.size());
        break;
      }
      case ServerFault::kClose:
        break;
    }
    ::close(client);
  }

  static void read_request(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::read(client, buffer, sizeof buffer);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
  }

  ServerFault fault_;
  int status_;
  int port_ = 0;
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  std::vector<int> held_;
  std::atomic<int> accepted_{0};
  std::thread thread_;
};
