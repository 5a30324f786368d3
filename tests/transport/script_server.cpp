/*
 * Serves scripted replies over plain TCP or TLS on an IPv4 socket. The constructor loads the
 * certificate, binds and starts AcceptLoop, which registers each connection's descriptor and
 * starts a thread running Serve. Serve does the TLS handshake when a context exists and hands a
 * Peer to the script. Peer reads whole requests through a buffer that keeps bytes read past them,
 * writes until every byte is sent, and can relay to another loopback port. Stop shuts every socket
 * down under mu_ so blocked reads and accepts return, wakes Wait, joins the threads and only then
 * closes the descriptors.
 */
#include "transport/script_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace qv::testkit {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// 0 when no Content-Length header is present; the CRLF in the pattern keeps the request line from
// matching, and lowering keeps offsets, so 17, the pattern's length, points just past the colon in
// `head` too.
size_t ContentLength(const std::string& head) {
  std::string lower = Lower(head);
  size_t at = lower.find("\r\ncontent-length:");
  return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
}

int ListenOn(const std::string& address, int backlog, int& port) {
  // SO_REUSEADDR lets the address be bound again while earlier connections on it linger.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (fd < 0 || inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0)
    throw std::runtime_error("script server: cannot listen on " + address);
  // The address was zeroed, so its port is 0 and the system picks a free one; getsockname reads it
  // back into `port`.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

ssl_ctx_st* ServerContext(const Identity& id) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx == nullptr || SSL_CTX_use_certificate_file(ctx, id.cert.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, id.key.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("script server: cannot load " + id.cert);
  return ctx;
}

}  // namespace

long Peer::Read(char* buf, size_t n) {
  if (ssl_) return SSL_read(ssl_, buf, static_cast<int>(n));
  return ::recv(fd_, buf, n, 0);
}

// Reads until the blank line, then until the head plus the announced body is buffered.
std::string Peer::ReadRequest() {
  char buf[4096];
  size_t end;
  while ((end = pending_.find("\r\n\r\n")) == std::string::npos) {
    long n = Read(buf, sizeof buf);
    if (n <= 0) return "";
    pending_.append(buf, static_cast<size_t>(n));
  }
  // With the blank line at end = 40 and Content-Length: 5, total is 40 + 4 + 5 = 49; bytes past it
  // stay in pending_ for the next call or for Relay.
  size_t total = end + 4 + ContentLength(pending_.substr(0, end + 2));
  while (pending_.size() < total) {
    long n = Read(buf, sizeof buf);
    if (n <= 0) return "";
    pending_.append(buf, static_cast<size_t>(n));
  }
  std::string request = pending_.substr(0, total);
  pending_.erase(0, total);
  return request;
}

// Loops because a write may take fewer bytes than given; MSG_NOSIGNAL keeps a closed plain socket
// from raising SIGPIPE.
bool Peer::Write(std::string_view data) {
  while (!data.empty()) {
    long n = ssl_ ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                  : ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool Peer::Wait(std::chrono::milliseconds d) {
  std::unique_lock lock(server_.mu_);
  // The predicate reads stopping_, which Stop sets under mu_ before notifying, so no wake-up is
  // lost; the return value is the predicate's.
  return server_.stopped_.wait_for(lock, d, [&] { return server_.stopping_.load(); });
}

void Peer::Relay(int port) {
  int up = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool open = ::connect(up, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  // Bytes the client sent past its last request were already read into pending_, so they go
  // upstream first.
  if (open && !pending_.empty()) open = ::send(up, pending_.data(), pending_.size(), MSG_NOSIGNAL) > 0;
  char buf[16384];
  while (open) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {up, POLLIN, 0}};
    // Decrypted TLS bytes can wait in the SSL buffer with nothing left on the socket, so poll is
    // skipped and they are read first; otherwise poll blocks without a timeout.
    if (!(ssl_ && SSL_pending(ssl_) > 0) && ::poll(fds, 2, -1) < 0) break;
    if ((ssl_ && SSL_pending(ssl_) > 0) || fds[0].revents) {
      long n = Read(buf, sizeof buf);
      open = n > 0 && ::send(up, buf, static_cast<size_t>(n), MSG_NOSIGNAL) == n;
    } else if (fds[1].revents) {
      long n = ::recv(up, buf, sizeof buf, 0);
      open = n > 0 && Write(std::string_view(buf, static_cast<size_t>(n)));
    }
  }
  ::close(up);
}

ScriptServer::ScriptServer(Script script) : ScriptServer(std::move(script), Config()) {}

ScriptServer::ScriptServer(Script script, Config config) : script_(std::move(script)), config_(std::move(config)) {
  // A client that hangs up must not end the test with SIGPIPE when TLS writes to it.
  ::signal(SIGPIPE, SIG_IGN);
  // The TLS context exists before the acceptor starts, since Serve reads ctx_.
  if (config_.tls) ctx_ = ServerContext(*config_.tls);
  listen_fd_ = ListenOn(config_.address, config_.backlog, port_);
  // With accept false, clients connect into the backlog and are never served.
  if (config_.accept) acceptor_ = std::thread([this] { AcceptLoop(); });
}

ScriptServer::~ScriptServer() { Stop(); }

std::string ScriptServer::Url(const std::string& path) const {
  return std::string(ctx_ ? "https://" : "http://") + config_.address + ":" + std::to_string(port_) + path;
}

void ScriptServer::AcceptLoop() {
  while (!stopping_) {
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    // accept fails once Stop shuts the listening socket down; the loop condition then sees
    // stopping_.
    if (fd < 0) continue;
    std::lock_guard lock(mu_);
    // Checked under mu_, so Stop's shutdown pass covers every registered descriptor and a late one
    // is closed here.
    if (stopping_) {
      ::close(fd);
      break;
    }
    connections_++;
    fds_.push_back(fd);
    threads_.emplace_back([this, fd] { Serve(fd); });
  }
}

void ScriptServer::Serve(int fd) {
  Peer peer(*this, fd);
  if (ctx_) {
    peer.ssl_ = SSL_new(ctx_);
    SSL_set_fd(peer.ssl_, fd);
    // The script runs only after a successful handshake; sni is "" when the client sent no server
    // name.
    if (SSL_accept(peer.ssl_) == 1) {
      const char* name = SSL_get_servername(peer.ssl_, TLSEXT_NAMETYPE_host_name);
      peer.sni = name ? name : "";
      script_(peer);
    }
    SSL_free(peer.ssl_);
  } else {
    script_(peer);
  }
  ::shutdown(fd, SHUT_RDWR);  // the client sees the end; Stop closes the descriptor
}

void ScriptServer::Stop() {
  {
    std::lock_guard lock(mu_);
    // exchange makes any later call, the destructor's included, return at once.
    if (stopping_.exchange(true)) return;
    for (int fd : fds_) ::shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  ::shutdown(listen_fd_, SHUT_RDWR);
  // The acceptor is joined first, so threads_ and fds_ no longer grow while they are joined and
  // closed.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& t : threads_) t.join();
  for (int fd : fds_) ::close(fd);
  ::close(listen_fd_);
  if (ctx_) SSL_CTX_free(ctx_);
}

ScriptServer::Script ScriptServer::Always(std::string reply) {
  return [reply = std::move(reply)](Peer& p) {
    // Answers until the client closes or a write fails.
    while (!p.ReadRequest().empty() && p.Write(reply)) {
    }
  };
}

std::string Reply(int status, const std::string& reason, const std::string& body,
                  const std::vector<std::string>& headers) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
  for (const auto& h : headers) out += h + "\r\n";
  // Content-Length is always the body's size, whatever headers the caller passed.
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return out;
}

}  // namespace qv::testkit
