// What the console tests share: the web socket test server of tests/console/ on
// loopback with TLS, a tmux server of the test's own to run interactive sessions in
// (keys sent, the screen read back), and small waiting helpers.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_paths.hpp"
#include "fake/fake_server.hpp"
#include "transport/pki.hpp"

namespace qv::e2e {

// The standard output of a shell command.
inline std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// Waits, a short step at a time, until `ready` holds; false when it never does.
inline bool Eventually(const std::function<bool()>& ready) {
  for (int i = 0; i < 1500; i++) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ready();
}

// tests/console/ws_server.py on a port of its own, with a certificate of the process's
// authority; it ends when its standard input closes.
class WsServer {
 public:
  explicit WsServer(const std::string& dir) : log_(dir + "/ws.log") {
    auto id = testkit::ProcessCA().Issue({"127.0.0.1"});
    int in[2], out[2];
    // Close-on-exec, so that tmux and the drivers do not keep the server's input open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open((dir + "/ws.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, 2);
      std::string script = std::string(qv::testing::SourceDir()) + "/tests/console/ws_server.py";
      execl("/usr/bin/python3", "python3", script.c_str(), id.cert.c_str(), id.key.c_str(), log_.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    // The port line, however the pipe splits it.
    std::string line;
    char c;
    while (line.size() < 16) {
      ssize_t n = read(out[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == '\n') break;
      line += c;
    }
    close(out[0]);
    port_ = std::atoi(line.c_str());
  }
  ~WsServer() {
    close(stdin_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Up() const { return port_ > 0; }
  std::string Url(const std::string& path) const { return "wss://127.0.0.1:" + std::to_string(port_) + path; }
  // What connections asked for and what they sent, in order.
  std::vector<std::string> Paths() const { return Field("path"); }
  std::string Sent() const {
    std::string all;
    for (const auto& m : Field("message")) all += m;
    return all;
  }
  void ClearLog() const { std::filesystem::remove(log_); }

 private:
  std::vector<std::string> Field(const std::string& name) const {
    std::vector<std::string> out;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line);
      if (event.contains(name)) out.push_back(event[name]);
    }
    return out;
  }
  std::string log_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

// A tmux server of the test's own, whose panes stay after their program ends.
// A tmux server of the test's own, whose panes stay after their program ends. Its
// socket lies in the test's directory, one per object, so that a server being killed
// by an earlier object never meets the next one's start.
class Tmux {
 public:
  explicit Tmux(const std::string& dir) : dir_(dir) {
    static int made = 0;
    socket_ = dir_ + "/tmux-" + std::to_string(++made) + ".sock";
    std::ofstream(dir_ + "/tmux.conf") << "set -g remain-on-exit on\nset -g status off\n";
  }
  // The server, and the programs on its terminals, are gone before the window closes.
  ~Tmux() { Capture(Tmux_() + " kill-server 2>/dev/null"); }
  // Runs the shell script in a new 120x30 window, once the server answers.
  bool Start(const std::string& script) {
    std::string path = dir_ + "/script.sh";
    std::ofstream(path) << script;
    if (std::system((Tmux_() + " -f " + dir_ + "/tmux.conf new-session -d -x 120 -y 30 'sh " + path + "'").c_str()) !=
        0)
      return false;
    return Eventually([&] { return std::system((Tmux_() + " has-session 2>/dev/null").c_str()) == 0; });
  }
  void Keys(const std::string& args) { Capture(Tmux_() + " send-keys " + args); }
  std::string Screen() { return Capture(Tmux_() + " capture-pane -p -J"); }
  bool WaitFor(const std::string& text) {
    return Eventually([&] { return Screen().find(text) != std::string::npos; });
  }

 private:
  std::string Tmux_() const { return "tmux -S '" + socket_ + "'"; }
  fake::RunWindow window_;  // what runs on the terminals is served while the server lives
  std::string dir_, socket_;
};

}  // namespace qv::e2e
