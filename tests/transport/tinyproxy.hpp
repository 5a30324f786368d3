// A real HTTP proxy for the transport's tests: Debian's tinyproxy, started in the
// foreground on a free loopback port with a configuration of its own in a temporary
// directory, and killed when the object ends.
#pragma once

#include <sys/types.h>
#include <string>

namespace qv::testkit {

class Tinyproxy {
 public:
  // With a user, the proxy asks for basic authentication as that user and password.
  explicit Tinyproxy(const std::string& user = "", const std::string& password = "");
  ~Tinyproxy();
  Tinyproxy(const Tinyproxy&) = delete;
  Tinyproxy& operator=(const Tinyproxy&) = delete;

  // False when tinyproxy could not be started; Error() says why.
  bool Running() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  // "http://127.0.0.1:port", with the given user and password when not empty.
  std::string Url(const std::string& user = "", const std::string& password = "") const;
  // What the proxy logged so far: a line per connection and request it handled.
  std::string Log() const;

 private:
  std::string dir_;
  std::string error_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace qv::testkit
