// The transport reading a server's response: a loopback server answers each request with
// the input, written in pieces of a size the first byte sets, then closes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "fuzz/fuzz.hpp"
#include "sdk/http/transport.hpp"

namespace qv::fuzz {

namespace {

struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Check(fd >= 0, "a socket can be made");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Check(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "the loopback port binds");
    Check(listen(fd, 16) == 0, "the loopback port listens");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
};

const Listener& TheListener() {
  static const Listener listener;
  return listener;
}

// Reads the request's head (and whatever came with it) so that the answer follows it.
void ReadRequestHead(int fd) {
  std::string head;
  char buf[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) return;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
}

void Answer(int fd, std::string_view reply, size_t piece) {
  ReadRequestHead(fd);
  while (!reply.empty()) {
    size_t n = std::min(piece, reply.size());
    ssize_t sent = send(fd, reply.data(), n, MSG_NOSIGNAL);
    if (sent <= 0) break;
    reply.remove_prefix(static_cast<size_t>(sent));
  }
  shutdown(fd, SHUT_WR);
  close(fd);
}

// Answers every connection until `done`: a kept connection the server closed is retried
// on a new one.
void Serve(std::string_view reply, size_t piece, const std::atomic<bool>& done) {
  const int listen_fd = TheListener().fd;
  while (!done.load()) {
    pollfd p{listen_fd, POLLIN, 0};
    if (poll(&p, 1, 5) <= 0) continue;
    int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Answer(fd, reply, piece);
  }
}

}  // namespace

void HTTPResponse(std::string_view input) {
  static const auto transport = [] {
    sdk::http::Options options;
    options.timeout = std::chrono::seconds(2);
    return sdk::http::NewTransport(options);
  }();
  const size_t piece = 1 + Choose(input, 64) * 37;
  std::atomic<bool> done{false};
  std::thread server([&] { Serve(input, piece, done); });
  sdk::http::Request req;
  req.url = "http://127.0.0.1:" + std::to_string(TheListener().port) + "/v1/vpcs";
  auto response = transport->RoundTrip(req);
  done = true;
  server.join();
  if (!response) return;
  // Three digits, leading zeros allowed ("004" reads as 4), as the status line has them.
  Check(response->status_code >= 0 && response->status_code <= 999, "a status code has three digits");
  Check(response->body.size() <= input.size(), "a body is no longer than what was sent");
}

}  // namespace qv::fuzz
