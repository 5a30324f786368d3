// The server console (bm-con) in the real binary: the VNC URL against the fake, and a
// serial session in tmux against the web socket test server (tests/console/).
#include "build_paths.hpp"
#include "commands/bare_metal_servers/bms_fixture.hpp"
#include "e2e/console_kit.hpp"

namespace qv::e2e::bms_cases {

// The URL is set before the case runs. The binary shows it with type=vnc&force=false appended. The
// 21 spaces end the table's empty first row.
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

// The first case scripts a 200 reply whose body has no URL member, so the binary fails with status
// 1 after the token POST. The second has no seed, and without --vnc it asks for a serial token,
// which the fake refuses with 404.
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
       .err = "FAILED\nThe console access token has no URL.\n\n",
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
  // The web socket server lives in the home directory; without it the session has nothing to
  // connect to.
  WsServer ws(home_.Dir());
  ASSERT_TRUE(ws.Up()) << "the web socket server did not start";
  AddServer("bms-a", "alpha");
  bms_.SetConsoleURL(ws.Url("/serial"));

  // env -i drops every inherited variable, so the binary sees only the home's variables. Each is
  // passed in single quotes, plus a CA file so the wss connection verifies, and an xterm TERM for
  // the raw terminal.
  auto env = home_.Env();
  env["SSL_CERT_FILE"] = testkit::ProcessCA().CertFile();
  env["TERM"] = "xterm";
  std::string run = "exec env -i";
  for (const auto& [k, v] : env) run += " " + k + "='" + v + "'";
  run += std::string(" ") + qv::testing::QvBinary() + " bm-con bms-a";
  Tmux tmux(home_.Dir());
  // The shell records the stty settings and runs the binary. It then prints whether the settings
  // came back unchanged and the exit status, so the screen alone tells the outcome. The test is
  // skipped where tmux cannot start.
  if (!tmux.Start("before=$(stty -g)\n"
                  "sh -c \"" + run + "\"\n"
                  "status=$?\n"
                  "if [ \"$(stty -g)\" = \"$before\" ]; then echo TERMINAL RESTORED; else echo TERMINAL CHANGED; fi\n"
                  "echo \"EXIT $status\"\n"))
    GTEST_SKIP() << "tmux cannot start a session here";
  EXPECT_TRUE(tmux.WaitFor("welcome")) << tmux.Screen();
  // -l sends the word as literal text; Enter goes separately.
  tmux.Keys("-l 'uptime'");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitFor("echo:")) << tmux.Screen();
  // C-] ends the session from the client side.
  tmux.Keys("C-]");
  EXPECT_TRUE(tmux.WaitFor("EXIT")) << tmux.Screen();
  std::string last = tmux.Screen();
  EXPECT_NE(last.find("TERMINAL RESTORED"), std::string::npos) << last;
  EXPECT_NE(last.find("EXIT 0"), std::string::npos) << last;
  // Exactly one connection was made, with the serial type and force=false appended to the set
  // path.
  EXPECT_EQ(ws.Paths(), std::vector<std::string>{"/serial?type=serial&force=false"});
}

}  // namespace qv::e2e::bms_cases
