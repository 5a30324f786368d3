// The instance console (in-con) in the real binary against the fake, whose access
// tokens point at the web socket test server; the sessions run in tmux.
#include <gmock/gmock.h>

#include "build_paths.hpp"
#include "commands/instances/instance_fixture.hpp"
#include "e2e/console_kit.hpp"

namespace qv::e2e::instance_cases {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kOpening = "Opening serial console for resource ins-1" + kWho;
// This question is shown when the first token leads to a busy console. Answering yes asks for a
// second, forced token.
const std::string kBusy = "Disconnect an existing serial console session as the serial console cannot be shared? [y/N]> ";

// This is the recorded token request for ins-1: the console type and whether an existing session
// may be taken over.
std::string TokenAsked(const std::string& type, bool force) {
  return "POST /v1/instances/ins-1/console_access_token {\"console_type\":\"" + type + "\",\"force\":" +
         (force ? "true" : "false") + "}";
}

class InstanceConsoleE2E : public InstanceE2E {
 protected:
  void SetUp() override {
    InstanceE2E::SetUp();
    // The web socket server must be up before any case, because the console URLs seeded below
    // point at it.
    ASSERT_TRUE(ws_.Up()) << "the web socket server did not start";
    // The binary verifies the web socket server's certificate against the test CA from this file.
    home_.SetEnv("SSL_CERT_FILE", testkit::ProcessCA().CertFile());
    AddInstance("ins-1", "web-1");
  }
  // A shell script for tmux that runs qv with the words and the run's environment, then
  // tells whether the terminal's mode is as before and how qv ended.
  std::string Script(const std::vector<std::string>& words) {
    // `env -i` starts qv with an empty environment, so only the run's own variables and TERM reach
    // it. Each value and each word is wrapped in single quotes.
    std::string run = "env -i";
    for (const auto& [k, v] : home_.Env()) run += " " + k + "='" + v + "'";
    run += " TERM=xterm " + std::string(qv::testing::QvBinary());
    for (const auto& w : words) run += " '" + w + "'";
    // `stty -g` is saved before the run and compared after it, to show that qv put the terminal
    // mode back. The final EXIT line gives the tests a marker to wait for, holding qv's status.
    return "before=$(stty -g)\n" + run +
           "\nstatus=$?\n"
           "if [ \"$(stty -g)\" = \"$before\" ]; then echo TERMINAL RESTORED; else echo TERMINAL CHANGED; fi\n"
           "echo \"EXIT $status\"\n";
  }
  bool StartTmux(const std::vector<std::string>& words) {
    // A fresh Tmux is made in the run's home directory for each start. Start returns false where
    // tmux cannot run, and the tests then skip.
    tmux_ = std::make_unique<Tmux>(home_.Dir());
    return tmux_->Start(Script(words));
  }

  // ws_ is built from home_, which lives in the base fixture and so is constructed before this
  // member.
  WsServer ws_{home_.Dir()};
  std::unique_ptr<Tmux> tmux_;
};

TEST_F(InstanceConsoleE2E, WithoutASession) {
  const std::string vnc = ws_.Url("/vnc?token=t1");
  // The instance, its tokens pointing at `url`.
  auto at = [this](const std::string& url) {
    // The URL is captured by value, so the returned seed stays valid after `at` returns.
    return [this, url] {
      AddInstance("ins-1", "web-1");
      instances_.SetConsoleURL(url);
    };
  };
  // In the busy case, declining the takeover ends the command after one unforced token request. A
  // token reply without a URL fails with status 1 after the token request.
  RunCases({
      {.name = "--vnc prints the URL and opens nothing",
       .args = {"in-con", "ins-1", "--vnc"},
       .seed = at(vnc),
       .out = "Retrieving VNC console URL for resource ins-1" + kWho + std::string(21, ' ') + "\nVNC Console URL   " +
              vnc + "   \n",
       .writes = {TokenAsked("vnc", false)}},
      {.name = "a busy console, takeover declined",
       .args = {"instance-console", "ins-1"},
       .seed = at(ws_.Url("/busy")),
       .input = "n\n",
       .out = kOpening + kBusy + "n\n",
       .writes = {TokenAsked("serial", false)}},
      {.name = "by name",
       .args = {"in-con", "-n", "web-1", "--vnc", "-q"},
       .seed = at(vnc),
       .out = std::string(21, ' ') + "\nVNC Console URL   " + vnc + "   \n",
       .writes = {TokenAsked("vnc", false)}},
      {.name = "an unknown instance",
       .args = {"in-con", "ins-9", "--vnc"},
       .out = "Retrieving VNC console URL for resource ins-9" + kWho,
       .err = APIError(404, "not_found", "Instance ins-9 not found"),
       .status = 1,
       .writes = {"POST /v1/instances/ins-9/console_access_token {\"console_type\":\"vnc\",\"force\":false}"}},
      {.name = "a token without a URL",
       .args = {"in-con", "ins-1", "--vnc"},
       .seed =
           [&] {
             AddInstance("ins-1", "web-1");
             // The scripted token reply has an access token and a type but no URL field, which the
             // command reports as a failure.
             server_.Script("POST", "/v1/instances/ins-1/console_access_token",
                            fake::Reply::Json(200, R"({"access_token":"secret","console_type":"vnc"})"));
           },
       .out = "Retrieving VNC console URL for resource ins-1" + kWho,
       .err = "FAILED\nThe console access token has no URL.\n\n",
       .status = 1,
       .writes = {TokenAsked("vnc", false)}},
      {.name = "no instance given", .args = {"in-con"}, .err = kMissing, .status = 2, .help = "in-con"},
  });
}

TEST_F(InstanceConsoleE2E, KeysGoToTheInstanceUntilTheQuitKey) {
  instances_.SetConsoleURL(ws_.Url("/serial"));
  // The run is skipped, not failed, when tmux cannot start a session on this machine.
  if (!StartTmux({"instance-console", "ins-1"})) GTEST_SKIP() << "tmux cannot start a session here";
  // Keys are typed only after the server's greeting appears, so none are lost before the session
  // is open.
  ASSERT_TRUE(tmux_->WaitFor("welcome")) << tmux_->Screen();
  // `-l` sends the text literally. Enter is sent separately and arrives at the server as the "\r"
  // checked below.
  tmux_->Keys("-l 'uptime'");
  tmux_->Keys("Enter");
  // Delivery to the server is asynchronous, so this polls until the server holds exactly
  // "uptime\r".
  ASSERT_TRUE(Eventually([&] { return ws_.Sent() == "uptime\r"; })) << ws_.Sent();
  ASSERT_TRUE(tmux_->WaitFor("echo:")) << tmux_->Screen();
  // C-] is the quit key: qv prints its exit message and returns, and the script then prints its
  // TERMINAL and EXIT lines.
  tmux_->Keys("C-]");
  ASSERT_TRUE(tmux_->WaitFor("EXIT")) << tmux_->Screen();
  std::string screen = tmux_->Screen();
  EXPECT_THAT(screen, HasSubstr("Escape sequence pressed - exiting console"));
  EXPECT_THAT(screen, HasSubstr("TERMINAL RESTORED"));
  EXPECT_THAT(screen, HasSubstr("EXIT 0"));
}

TEST_F(InstanceConsoleE2E, TakesOverABusyConsoleWithAForcedToken) {
  // The first token points at the busy path and the second, forced one at the serial path.
  instances_.SetConsoleURL(ws_.Url("/busy"), ws_.Url("/serial?force=true"));
  if (!StartTmux({"in-con", "ins-1"})) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux_->WaitFor("[y/N]")) << tmux_->Screen();
  // This answers the takeover question, which triggers the second, forced token request.
  tmux_->Keys("y Enter");
  ASSERT_TRUE(tmux_->WaitFor("welcome")) << tmux_->Screen();
  tmux_->Keys("C-]");
  ASSERT_TRUE(tmux_->WaitFor("EXIT 0")) << tmux_->Screen();
  // The server saw the busy path, then the forced serial path. The API saw two token requests, the
  // first unforced and the second forced.
  EXPECT_THAT(ws_.Paths(), ElementsAre("/busy", "/serial?force=true"));
  EXPECT_THAT(Bodies("POST", "/v1/instances/ins-1/console_access_token"),
              ElementsAre(R"({"console_type":"serial","force":false})", R"({"console_type":"serial","force":true})"));
}

}  // namespace qv::e2e::instance_cases
