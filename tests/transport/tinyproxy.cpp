/*
 * Starts tinyproxy as a child process configured for a free loopback port, optional basic
 * authentication and connection logging, and stops it on destruction. The constructor writes the
 * configuration into a temporary directory, forks and execs the program in the foreground with its
 * output sent to a log file there, then polls the port until the proxy accepts. On any failure it
 * records error_ and leaves pid_ at -1.
 */
#include "transport/tinyproxy.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qv::testkit {

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// A port that was free a moment ago; tinyproxy binds it next.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = Loopback(0);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

bool Accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = Loopback(port);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

std::string Program() {
  for (const char* p : {"/usr/bin/tinyproxy", "/usr/sbin/tinyproxy"})
    if (::access(p, X_OK) == 0) return p;
  return "";
}

}  // namespace

Tinyproxy::Tinyproxy(const std::string& user, const std::string& password) {
  std::string program = Program();
  // Without the program, pid_ stays -1 and Running() reports false.
  if (program.empty()) {
    error_ = "tinyproxy is not installed (scripts/deps.sh installs it)";
    return;
  }
  char tmpl[] = "/tmp/qv-tinyproxy-XXXXXX";
  dir_ = ::mkdtemp(tmpl) ? tmpl : "";
  port_ = FreePort();
  // The BasicAuth line is written only when a user is given.
  std::ofstream(dir_ + "/tinyproxy.conf") << "Port " << port_ << "\nListen 127.0.0.1\nTimeout 30\nMaxClients 32\n"
                                          << "LogLevel Connect\n"
                                          << (user.empty() ? "" : "BasicAuth " + user + " " + password + "\n");
  pid_ = ::fork();
  // In the child, stdin reads /dev/null and stdout and stderr go to the log; -d keeps tinyproxy in
  // the foreground so pid_ is the proxy itself, and 127 is the exit status when exec fails.
  if (pid_ == 0) {
    int log = ::open((dir_ + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::execl(program.c_str(), program.c_str(), "-d", "-c", (dir_ + "/tinyproxy.conf").c_str(), nullptr);
    ::_exit(127);
  }
  // Started once it accepts connections; a start that fails ends the process.
  for (int i = 0; i < 300; i++) {
    // Up to 300 tries 10 ms apart, about three seconds; a child that has already exited ends the
    // wait early.
    if (Accepts(port_)) return;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The log is read before the kill, so error_ carries the proxy's own messages.
  error_ = "tinyproxy did not start: " + Log();
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

Tinyproxy::~Tinyproxy() {
  // SIGTERM and then a reap, so no zombie outlives the object.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string Tinyproxy::Url(const std::string& user, const std::string& password) const {
  std::string auth = user.empty() ? "" : user + ":" + password + "@";
  return "http://" + auth + "127.0.0.1:" + std::to_string(port_);
}

std::string Tinyproxy::Log() const {
  std::ifstream in(dir_ + "/log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace qv::testkit
