// A loopback server for the transport's tests that answers with exactly the bytes a test
// scripts, well-formed or not, at the pace it chooses: each accepted connection runs the
// script on a thread of its own, after a TLS handshake when the server has a certificate.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "transport/pki.hpp"

struct ssl_st;
struct ssl_ctx_st;

namespace qv::testkit {

class ScriptServer;

// One accepted connection as its script sees it.
class Peer {
 public:
  // The next request: its head up to the empty line and the body its Content-Length
  // announces. "" when the client closed the connection or the server stops.
  std::string ReadRequest();
  bool Write(std::string_view data);
  // Waits for `d`, ending early when the server stops; true when it stops.
  bool Wait(std::chrono::milliseconds d);
  // Forwards bytes both ways between this connection and 127.0.0.1:`port` until one side
  // closes: a TLS front for a plain server.
  void Relay(int port);

  std::string sni;  // the server name the client sent in its TLS hello

 private:
  friend class ScriptServer;
  Peer(ScriptServer& server, int fd) : server_(server), fd_(fd) {}
  long Read(char* buf, size_t n);

  ScriptServer& server_;
  int fd_;
  ssl_st* ssl_ = nullptr;
  std::string pending_;  // read past the last request
};

class ScriptServer {
 public:
  using Script = std::function<void(Peer&)>;
  struct Config {
    std::string address = "127.0.0.1";
    std::optional<Identity> tls;  // serve TLS with this certificate
    int backlog = 16;
    bool accept = true;  // false: listen only, never accept
  };

  explicit ScriptServer(Script script);
  ScriptServer(Script script, Config config);
  ~ScriptServer();  // stops
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  int Port() const { return port_; }
  // "http://address:port" + path, or https with a certificate.
  std::string Url(const std::string& path = "/") const;
  // Connections accepted so far.
  int Connections() const { return connections_; }
  // Ends every script's waits and reads, and joins them.
  void Stop();

  // A script that answers every request on the connection with `reply`.
  static Script Always(std::string reply);

 private:
  friend class Peer;
  void AcceptLoop();
  void Serve(int fd);

  Script script_;
  Config config_;
  ssl_ctx_st* ctx_ = nullptr;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<bool> stopping_{false};
  std::mutex mu_;
  std::condition_variable stopped_;
  std::vector<int> fds_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

// An HTTP/1.1 reply with a Content-Length of the body.
std::string Reply(int status, const std::string& reason, const std::string& body,
                  const std::vector<std::string>& headers = {});

}  // namespace qv::testkit
