// The server console (bm-con) in the real binary: the VNC URL against the fake, and a
// serial session in tmux against the web socket test server (tests/console/).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "commands/bare_metal_servers/bms_fixture.hpp"
#include "transport/pki.hpp"

namespace qv::e2e::bms_cases {

namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// tests/console/ws_server.py with a certificate of the process's authority; it ends
// when its standard input closes. The port is 0 when it did not start.
class SerialServer {
 public:
  explicit SerialServer(const std::string& dir) : log_(dir + "/ws.log") {
    auto id = testkit::ProcessCA().Issue({"127.0.0.1"});
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open((dir + "/ws.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, 2);
      std::string script = std::string(QV_SOURCE_DIR) + "/tests/console/ws_server.py";
      execl("/usr/bin/python3", "python3", script.c_str(), id.cert.c_str(), id.key.c_str(), log_.c_str(), nullptr);
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    std::string line;
    for (char c; line.size() < 16;) {
      ssize_t n = read(out[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == '\n') break;
      line += c;
    }
    close(out[0]);
    port_ = std::atoi(line.c_str());
  }
  ~SerialServer() {
    close(stdin_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "wss://127.0.0.1:" + std::to_string(port_) + path; }
  std::string Log() const { return Output("cat " + log_ + " 2>/dev/null"); }

 private:
  std::string log_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

bool Within(const std::function<bool()>& ready) {
  for (int i = 0; i < 1500 && !ready(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ready();
}

}  // namespace

TEST_F(BareMetalE2E, ConsoleVNCShowsTheURL) {
  bms_.SetConsoleURL("wss://console.fake/vnc");
  RunCases({
      {.name = "the URL of a VNC token",
       .args = {"bm-con", "bms-a", "--vnc"},
       .seed = [this] { AddServer("bms-a", "alpha"); },
       .out = "Retrieving VNC console URL for resource bms-a" + kWho + std::string(21, ' ') +
              "\nVNC Console URL   wss://console.fake/vnc?type=vnc&force=false   \n",
       .writes = {R"(POST /v1/bare_metal_servers/bms-a/console_access_token {"console_type":"vnc","force":false})"}},
  });
}

TEST_F(BareMetalE2E, ConsoleTokenErrors) {
  RunCases({
      {.name = "a reply without an address",
       .args = {"bm-con", "bms-a", "--vnc"},
       .seed =
           [this] {
             AddServer("bms-a", "alpha");
             server_.Script("POST", "/v1/bare_metal_servers/bms-a/console_access_token",
                            fake::Reply{.status = 200, .headers = {{"Content-Type", "application/json"}}, .body = R"({"console_type":"vnc"})"});
           },
       .out = "Retrieving VNC console URL for resource bms-a" + kWho,
       .err = "FAILED\nThe console access token carries no URL.\n\n",
       .status = 1,
       .writes = {R"(POST /v1/bare_metal_servers/bms-a/console_access_token {"console_type":"vnc","force":false})"}},
      {.name = "an unknown server",
       .args = {"bm-con", "bms-z"},
       .out = "Opening serial console for resource bms-z" + kWho,
       .err = APIError(404, "not_found", "Bare metal server bms-z not found"),
       .status = 1,
       .writes = {R"(POST /v1/bare_metal_servers/bms-z/console_access_token {"console_type":"serial","force":false})"}},
  });
}

TEST_F(BareMetalE2E, ConsoleSerialSessionInTmux) {
  SerialServer ws(home_.Dir());
  ASSERT_GT(ws.Port(), 0) << "the web socket server did not start";
  const std::string tmux = "tmux -L qv-bms-" + std::to_string(getpid());
  std::ofstream(home_.Dir() + "/tmux.conf") << "set -g remain-on-exit on\nset -g status off\n";
  AddServer("bms-a", "alpha");
  bms_.SetConsoleURL(ws.Url("/serial"));

  auto env = home_.Env();
  env["SSL_CERT_FILE"] = testkit::ProcessCA().CertFile();
  env["TERM"] = "xterm";
  std::string run = "exec env -i";
  for (const auto& [k, v] : env) run += " " + k + "='" + v + "'";
  run += std::string(" ") + QV_BINARY + " bm-con bms-a";
  std::ofstream(home_.Dir() + "/script.sh") << "before=$(stty -g)\n"
                                             << "sh -c \"" << run << "\"\n"
                                             << "status=$?\n"
                                             << "if [ \"$(stty -g)\" = \"$before\" ]; then echo TERMINAL RESTORED; "
                                                "else echo TERMINAL CHANGED; fi\n"
                                             << "echo \"EXIT $status\"\n";
  if (std::system((tmux + " -f " + home_.Dir() + "/tmux.conf new-session -d -x 160 -y 30 'sh " + home_.Dir() +
                   "/script.sh'")
                      .c_str()) != 0)
    GTEST_SKIP() << "tmux cannot start a session here";
  auto screen = [&] { return Output(tmux + " capture-pane -p -J"); };
  auto shows = [&](const std::string& text) { return Within([&] { return screen().find(text) != std::string::npos; }); };
  EXPECT_TRUE(shows("welcome")) << screen();
  Output(tmux + " send-keys -l 'uptime'");
  Output(tmux + " send-keys Enter");
  EXPECT_TRUE(shows("echo:")) << screen();
  Output(tmux + " send-keys C-]");
  EXPECT_TRUE(shows("EXIT")) << screen();
  std::string last = screen();
  Output(tmux + " kill-server 2>/dev/null");
  EXPECT_NE(last.find("TERMINAL RESTORED"), std::string::npos) << last;
  EXPECT_NE(last.find("EXIT 0"), std::string::npos) << last;
  EXPECT_NE(ws.Log().find("/serial?type=serial&force=false"), std::string::npos) << ws.Log();
}

}  // namespace qv::e2e::bms_cases
