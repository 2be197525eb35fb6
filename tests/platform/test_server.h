#pragma once
// A tiny HTTP server on 127.0.0.1 for the HTTP client's tests: it answers every request with
// a fixed status, or accepts and then never says a word.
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

namespace platform_test {

inline int bind_loopback(int& port) {
  return loopback::bind_free_port(port);
}

// A port on which nothing listens: bound once to reserve a free number, then closed.
inline int refused_port() {
  int port = 0;
  int fd = bind_loopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

class TestServer {
 public:
  static constexpr int kSilent = 0;

  // `status` 0: accept connections and never answer.
  explicit TestServer(int status) : status_(status) {
    listen_fd_ = bind_loopback(port_);
    if (listen_fd_ >= 0) ::listen(listen_fd_, 16);
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    thread_ = std::thread([this] { serve(); });
  }
  ~TestServer() {
    char stop = 1;
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
    for (int fd : held_) ::close(fd);
    for (int fd : {listen_fd_, wake_[0], wake_[1]}) ::close(fd);
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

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
      if (status_ == kSilent) {
        held_.push_back(client);  // open, silent, until the server goes away
        continue;
      }
      read_request(client);
      std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                           " Test\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
      (void)!::write(client, answer.data(), answer.size());
      ::close(client);
    }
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

  int status_;
  int port_ = 0;
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  std::vector<int> held_;
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

}  // namespace platform_test
