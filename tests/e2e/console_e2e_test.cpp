// The console and private-key helpers end to end, run by the test driver as their
// commands will run them: against a web socket server on loopback with TLS, the
// interactive sessions in tmux (keys sent, the screen read back).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "build_paths.hpp"
#include "e2e/console_kit.hpp"
#include "e2e/harness.hpp"
#include "transport/pki.hpp"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// One home and one server for every case, made by the first.
struct Shared {
  // The home gets a logged-in host configuration before the server starts; `server` is declared
  // after `home`, so `home.Dir()` already exists when the server is built with it.
  Shared() { home.WriteHostConfig(Home::LoggedInConfig()); }
  Home home;
  WsServer server{home.Dir()};
};

class ConsoleE2E : public ::testing::Test {
 protected:
  static Shared& Fixture() {
    // A function-local static is built on the first call and then shared by every test of this
    // fixture and of ConsoleSessionE2E. At exit its destruction closes the server's input, which
    // ends the server, and waits for it.
    static Shared shared;
    return shared;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->Up()) << "the web socket server did not start";
    // Clearing the log first means `Paths()` and `Sent()` report only the connections this test
    // made.
    server_->ClearLog();
  }

  std::map<std::string, std::string> Env(const std::string& url, const std::string& forced = "") {
    auto env = home_->Env();
    // The driver must trust the process authority that issued the server's loopback certificate.
    env["SSL_CERT_FILE"] = testkit::ProcessCA().CertFile();
    env["QV_TEST_CONSOLE_URL"] = url;
    // The forced URL is the one the driver dials after a yes to the busy question. An empty string
    // is the default for cases that never reach it.
    env["QV_TEST_CONSOLE_FORCE_URL"] = forced;
    return env;
  }
  RunResult Driver(const std::vector<std::string>& words, const std::map<std::string, std::string>& env,
                   const std::string& input = "") {
    std::vector<std::string> argv{qv::testing::ConsoleDriver()};
    argv.insert(argv.end(), words.begin(), words.end());
    return RunProcess(argv, env, input);
  }
  // A script that runs the driver with `env` and then tells whether the terminal's mode
  // is as before and how the driver ended. The driver's process ID goes to `pid_file`.
  std::string Script(const std::vector<std::string>& words, std::map<std::string, std::string> env) {
    // `env -i` below empties the environment, so TERM has to be passed explicitly for the session
    // to have a terminal type.
    env["TERM"] = "xterm";
    std::string run = "exec env -i";
    for (const auto& [k, v] : env) run += " " + k + "='" + v + "'";
    run += std::string(" ") + qv::testing::ConsoleDriver();
    for (const auto& w : words) run += " '" + w + "'";
    // `sh -c` writes its own PID and then `exec` replaces itself with the driver, so the PID file
    // names the driver. `stty -g` is read before and after to compare the terminal mode, and `$?`
    // carries the driver's exit status.
    return "before=$(stty -g)\n"
           "sh -c 'echo $$ > " +
           PidFile() + "; " + Escape(run) +
           "'\n"
           "status=$?\n"
           "if [ \"$(stty -g)\" = \"$before\" ]; then echo TERMINAL RESTORED; else echo TERMINAL CHANGED; fi\n"
           "echo \"EXIT $status\"\n";
  }
  static std::string Escape(const std::string& s) {
    std::string out;
    // The script sits inside single quotes of `sh -c`, so each quote closes, escapes and reopens
    // them. For example, `a'b` becomes `a'\''b`.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out;
  }
  std::string PidFile() { return home_->Dir() + "/driver.pid"; }

  static std::string Opening() {
    return "Opening serial console for resource i-1 under account E2E Account as user e2e@example.test...\n";
  }

  // Pointers into the shared fixture, so every test object works on the same home and server.
  Home* home_ = &Fixture().home;
  WsServer* server_ = &Fixture().server;
};

TEST_F(ConsoleE2E, VNCPrintsTheURLAndOpensNothing) {
  std::string url = server_->Url("/vnc?token=t1");
  auto r = Driver({"console", "i-1", "--vnc"}, Env(url));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Retrieving VNC console URL for resource i-1 under account E2E Account as user e2e@example.test...\n" +
                std::string(21, ' ') + "\nVNC Console URL   " + url + "   \n");
  EXPECT_EQ(r.err, "");
  // `--vnc` only prints the URL, so the server logs no connection at all.
  EXPECT_TRUE(server_->Paths().empty());
}

TEST_F(ConsoleE2E, DialOutcomesBeforeASession) {
  std::string question =
      "Disconnect an existing serial console session as the serial console cannot be shared? [y/N]> ";
  struct Case {
    std::string name, path, input;
    int status;
    std::string out_after, err;  // err: a substring, "" for none at all
    std::vector<std::string> paths;
  } cases[] = {
      {"busy, answered no", "/busy", "n\n", 0, question + "n\n", "", {"/busy"}},
      {"busy, just Enter", "/busy", "\n", 0, question + "\n", "", {"/busy"}},
      {"busy, a bad answer",
       "/busy",
       "maybe\n",
       1,
       question + "maybe\n",
       "FAILED\ninput must be 'y', 'n', 'yes' or 'no'",
       {"/busy"}},
      {"busy, taken over without a terminal",
       "/busy",
       "y\n",
       1,
       question + "y\n",
       "FAILED\nprovided file is not a console\n",
       {"/busy", "/serial"}},
      {"400 of another code",
       "/bad400",
       "",
       1,
       "",
       "FAILED\nwebsocket: bad handshake: HTTP status 400 Bad Request\n",
       {"/bad400"}},
      {"403", "/forbidden", "", 1, "", "FAILED\nwebsocket: bad handshake: HTTP status 403 Forbidden\n", {"/forbidden"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->ClearLog();
    // Every case gets `/serial` as the forced URL, but only a yes answer ever dials it. This is
    // why the paths differ between the "y" case and the others.
    auto r = Driver({"console", "i-1"}, Env(server_->Url(c.path), server_->Url("/serial")), c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, Opening() + c.out_after);
    if (c.err.empty())
      EXPECT_EQ(r.err, "");
    else
      EXPECT_THAT(r.err, HasSubstr(c.err));
    EXPECT_EQ(server_->Paths(), c.paths);
  }
}

TEST_F(ConsoleE2E, RefusesOtherSchemesAndReportsDialFailures) {
  struct Case {
    std::string url, err;
  } cases[] = {
      {"ws://127.0.0.1:1/serial", "FAILED\nwebsocket: refusing a console URL of scheme \"ws\": only wss is accepted\n"},
      {"https://127.0.0.1:1/serial", "scheme \"https\": only wss is accepted"},
      {"wss://127.0.0.1:1/serial", "FAILED\ndial tcp 127.0.0.1:1: connect: "},
  };
  for (const auto& c : cases) {
    auto r = Driver({"console", "i-1"}, Env(c.url));
    EXPECT_EQ(r.status, 1) << c.url;
    EXPECT_THAT(r.err, HasSubstr(c.err)) << c.url;
  }
  // A certificate that no trusted authority signed is refused.
  auto env = Env(server_->Url("/serial"));
  env.erase("SSL_CERT_FILE");
  // Without SSL_CERT_FILE, and with SSL_CERT_DIR pointing at a directory that holds no authority,
  // the process authority is not trusted. The handshake then fails before any path is logged.
  env["SSL_CERT_DIR"] = home_->Dir();
  auto r = Driver({"console", "i-1"}, env);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("tls: failed to verify the certificate"));
  EXPECT_TRUE(server_->Paths().empty());
}

TEST_F(ConsoleE2E, TraceShowsNeitherTheURLNorTheToken) {
  // One path ends in the busy question and one in a refused handshake. The "n" input answers the
  // busy one.
  for (const char* path : {"/busy", "/forbidden"}) {
    auto env = Env(server_->Url(std::string(path) + "?token=SECRET-TOKEN"));
    env["CORVANECLOUD_TRACE"] = "true";
    auto r = Driver({"console", "i-1"}, env, "n\n");
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("SECRET-TOKEN"))) << path;
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("wss://"))) << path;
  }
}

class ConsoleSessionE2E : public ConsoleE2E {
 protected:
  void SetUp() override {
    ConsoleE2E::SetUp();
    tmux_ = std::make_unique<Tmux>(home_->Dir());
    // A throwaway session probes whether tmux works here; if it does not, the whole test is
    // skipped.
    if (!tmux_->Start("true\n")) GTEST_SKIP() << "tmux cannot start a session here";
    // Replacing the probe destroys it, which kills its server. The new object gets the next socket
    // name, so it never meets that server.
    tmux_ = std::make_unique<Tmux>(home_->Dir());
  }
  void Start(const std::vector<std::string>& words, const std::map<std::string, std::string>& env) {
    ASSERT_TRUE(tmux_->Start(Script(words, env)));
  }
  std::unique_ptr<Tmux> tmux_;
};

TEST_F(ConsoleSessionE2E, KeysGoToTheResourceUntilTheQuitKey) {
  Start({"console", "i-1"}, Env(server_->Url("/serial")));
  ASSERT_TRUE(tmux_->WaitFor("welcome")) << tmux_->Screen();
  tmux_->Keys("-l 'ls -l'");
  tmux_->Keys("Enter C-c");  // raw mode: Ctrl+C is a byte for the resource, not an interrupt
  // The server concatenates what it received: Enter arrives as `\r` and Ctrl+C as the byte `\x03`.
  ASSERT_TRUE(Eventually([&] { return server_->Sent() == "ls -l\r\x03"; })) << server_->Sent();
  ASSERT_TRUE(tmux_->WaitFor("echo:")) << tmux_->Screen();
  // Ctrl+] is the quit key, so the driver exits, restores the terminal, and the script prints
  // EXIT.
  tmux_->Keys("C-]");
  ASSERT_TRUE(tmux_->WaitFor("EXIT")) << tmux_->Screen();
  std::string screen = tmux_->Screen();
  EXPECT_THAT(screen, HasSubstr("Escape sequence pressed - exiting console"));
  EXPECT_THAT(screen, HasSubstr("TERMINAL RESTORED"));
  EXPECT_THAT(screen, HasSubstr("EXIT 0"));
}

TEST_F(ConsoleSessionE2E, EndsWhenTheServerEndsIt) {
  struct Case {
    std::string path, message;
  } cases[] = {
      {"/close", "Error during reading message from serial console: websocket: close 1000"},
      {"/empty", "Error - no data read  - exiting console"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case needs a fresh tmux server, because the earlier pane remains after exit. Its EXIT
    // line would otherwise satisfy `WaitFor` at once.
    tmux_ = std::make_unique<Tmux>(home_->Dir());
    Start({"console", "i-1"}, Env(server_->Url(c.path)));
    ASSERT_TRUE(tmux_->WaitFor("EXIT")) << tmux_->Screen();
    std::string screen = tmux_->Screen();
    EXPECT_THAT(screen, HasSubstr(c.message));
    EXPECT_THAT(screen, HasSubstr("TERMINAL RESTORED"));
    EXPECT_THAT(screen, HasSubstr("EXIT 0"));
  }
}

TEST_F(ConsoleSessionE2E, TakesOverABusyConsole) {
  Start({"console", "i-1"}, Env(server_->Url("/busy"), server_->Url("/serial?force=true")));
  ASSERT_TRUE(tmux_->WaitFor("[y/N]")) << tmux_->Screen();
  tmux_->Keys("y Enter");
  ASSERT_TRUE(tmux_->WaitFor("welcome")) << tmux_->Screen();
  tmux_->Keys("C-]");
  ASSERT_TRUE(tmux_->WaitFor("EXIT 0")) << tmux_->Screen();
  // The busy URL is dialed first, then the forced one with `force=true`, in that order.
  EXPECT_THAT(server_->Paths(), ElementsAre("/busy", "/serial?force=true"));
}

TEST_F(ConsoleSessionE2E, ASignalRestoresTheTerminal) {
  // A PID file left over from an earlier test could otherwise be read before this driver writes
  // its own.
  fs::remove(PidFile());
  Start({"console", "i-1"}, Env(server_->Url("/serial")));
  ASSERT_TRUE(tmux_->WaitFor("welcome")) << tmux_->Screen();
  std::string pid;
  std::ifstream(PidFile()) >> pid;
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(kill(std::stoi(pid), SIGTERM), 0);
  ASSERT_TRUE(tmux_->WaitFor("EXIT")) << tmux_->Screen();
  EXPECT_THAT(tmux_->Screen(), HasSubstr("TERMINAL RESTORED"));
  // 143 is 128 plus 15, the number of SIGTERM.
  EXPECT_THAT(tmux_->Screen(), HasSubstr("EXIT 143"));
}

TEST_F(ConsoleSessionE2E, PassphraseIsNeitherShownNorTraced) {
  std::string key = home_->Dir() + "/id_rsa";
  fs::remove(key);
  // A PEM RSA key encrypted under a passphrase, so `init` has to prompt for that passphrase.
  ASSERT_EQ(std::system(("ssh-keygen -q -t rsa -b 2048 -m PEM -N 'open sesame' -f " + key).c_str()), 0);
  // `Pa55` is encrypted with PKCS#1 padding and base64 without line breaks, giving the ciphertext
  // argument that `init` decrypts with the key.
  std::string cipher = Capture("printf Pa55 | openssl pkeyutl -encrypt -inkey " + key +
                               " -passin pass:'open sesame' -pkeyopt rsa_padding_mode:pkcs1 | base64 -w0");
  auto env = Env("");
  env["CORVANECLOUD_TRACE"] = "true";
  Start({"init", "--private-key", "@" + key, cipher}, env);
  ASSERT_TRUE(tmux_->WaitFor("Please enter passphrase for the encrypted private key:")) << tmux_->Screen();
  tmux_->Keys("-l 'open sesame'");
  tmux_->Keys("Enter");
  ASSERT_TRUE(tmux_->WaitFor("EXIT")) << tmux_->Screen();
  std::string screen = tmux_->Screen();
  // The decrypted text appears on screen, while the typed passphrase is neither echoed nor written
  // by the trace.
  EXPECT_THAT(screen, HasSubstr("Password: Pa55"));
  EXPECT_THAT(screen, HasSubstr("EXIT 0"));
  EXPECT_THAT(screen, Not(HasSubstr("sesame")));
}

}  // namespace
}  // namespace qv::e2e
