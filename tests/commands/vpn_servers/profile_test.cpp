// The OpenVPN client configuration in the real binary against the fake: what is printed
// and written for each form of the service's reply, and the written profile read by
// Debian's openvpn.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "build_paths.hpp"
#include "commands/vpn_servers/vpn_server_fixture.hpp"

namespace qv::e2e::vpn_profile_cases {

const nlohmann::json kUsernameAuth = nlohmann::json::array({{{"method", "username"}}});

// The reply of the profile call is the text as the service sends it; qv prints what it
// makes of it, then the line feed of its print.
TEST_F(VpnServerE2E, ClientConfigurationCleansEachFormOfReply) {
  struct Row {
    const char* name;
    std::string body;
    std::string printed;
  };
  const Row rows[] = {
      {"one JSON string: decoded, quotes and backslashes too",
       "\n\"client\\nsetenv FRIENDLY_NAME \\\"VPN server \\\\\\\"beta\\\\\\\"\\\"\\nauth-user-pass\\n\"\n",
       "client\nsetenv FRIENDLY_NAME \"VPN server \\\"beta\\\"\"\nauth-user-pass\n"},
      {"real line breaks and no quotes: outer line feeds go", "\n\nclient\ndev tun\n\n",
       "client\ndev tun"},
      {"not JSON: a line feed before the closing quote stays, escapes other than \\n too",
       "\"client\\nremote \\\"x\\\"\\u003c\n\"\n", "client\nremote \\\"x\\\"\\u003c\n"},
      {"a closing quote then a line feed: both go", "\"a\nb\"\n", "a\nb"},
      {"only quotes and line feeds", "\n\"\"\n", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    api_.Remove("/v1/vpn_servers", "vs-1");
    vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}});
    fake::Reply reply;
    reply.status = 200;
    reply.headers = {{"Content-Type", "application/json"}};
    reply.body = row.body;
    server_.Script("GET", "/v1/vpn_servers/vs-1/client_configuration", reply);
    RunResult r = home_.Qv({"vpn-server-client-configuration", "vs-1"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Getting OpenVPN client configuration for VPN server vs-1" + kWho +
                         "OpenVPN client configuration contents:\n\n" + row.printed + "\n");
  }
}

TEST_F(VpnServerE2E, ClientConfigurationFailures) {
  vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}});
  RunCases({
      {.name = "unknown server",
       .args = {"vpn-server-client-configuration", "vs-9", "--file", home_.Dir() + "/never.ovpn"},
       .out = "Getting OpenVPN client configuration for VPN server vs-9" + kWho,
       .err = "FAILED\nFailed to retrieve OpenVPN client configuration.\n\nFAILED\nResponse HTTP Status Code: 404\n"
              "Error code: not_found\nError message: VPN server vs-9 not found\nTrace ID: fake-trace\n\n\n",
       .status = 1},
      {.name = "no server",
       .args = {"vpn-server-client-configuration"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-server-client-configuration"},
      {.name = "an empty file path, refused before the server is asked for",
       .args = {"vpn-server-client-configuration", "vs-9", "--file", ""},
       .err = "FAILED\nIncorrect Usage: option for --file is required.\n\n",
       .status = 2,
       .help = "vpn-server-client-configuration"},
      {.name = "no output option",
       .args = {"vpn-server-client-configuration", "vs-1", "--output", "JSON"},
       .out = "Incorrect Usage: flag provided but not defined: -output\n\n",
       .status = 2,
       .help = "vpn-server-client-configuration"},
  });
  EXPECT_FALSE(std::filesystem::exists(home_.Dir() + "/never.ovpn"));
}

TEST_F(VpnServerE2E, ClientConfigurationIsWrittenWholeAndPrivate) {
  nlohmann::json server = vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"port", 443}});
  RunResult shown = home_.Qv({"vpn-server-client-configuration", "vs-1", "-q"});
  EXPECT_EQ(shown.out, fake::VpnApi::Profile(server) + "\n");
  EXPECT_TRUE(shown.out.starts_with("client\ndev tun\nproto udp\nremote vpn-1.us-south.vpn-server.fake.test 443\n"))
      << shown.out;
  const std::string path = home_.Dir() + "/my.ovpn";
  std::ofstream(path) << std::string(5000, 'x');
  for (mode_t mask : {mode_t(0), mode_t(022)}) {
    mode_t old = umask(mask);
    RunResult r = home_.Qv({"vpn-server-client-configuration", "vs-1", "--file", path});
    umask(old);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Getting OpenVPN client configuration for VPN server vs-1" + std::string(kWho) +
                         "OpenVPN client configuration was saved to " + path + "\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Slurp(path) + "\n", shown.out);
  }
  RunResult bad = home_.Qv({"vpn-server-client-configuration", "vs-1", "--file", "no/such/dir/x.ovpn"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "FAILED\nopen no/such/dir/x.ovpn: no such file or directory\n\n");
}

// A profile printed to a standard output that the caller closed is lost: a failure,
// said on standard error, never success.
TEST_F(VpnServerE2E, ClientConfigurationToAClosedOutputFails) {
  vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}});
  RunResult r = RunProcess(
      {"/bin/sh", "-c", "exec \"$0\" \"$@\" >&-", qv::testing::QvBinary(), "vpn-server-client-configuration", "vs-1"},
      home_.Env());
  EXPECT_EQ(r.err, "FAILED\nCould not write the output: Bad file descriptor\n\n");
  EXPECT_EQ(r.status, 1);
}

// A write ended by a signal while the temporary is written leaves nothing beside the
// path, and the file already there as it was: the temporary may hold the whole profile
// with its keys. The preloaded library sends the signal from within qv's sync of the
// temporary, where one from outside would find it.
TEST_F(VpnServerE2E, ClientConfigurationEndedByASignalLeavesNoTemporary) {
  vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}});
  const std::string dir = home_.Dir() + "/profiles", path = dir + "/my.ovpn";
  Spit(path, "the profile of yesterday");
  home_.SetEnv("LD_PRELOAD", qv::testing::SignalAtFsync());
  home_.SetEnv("QV_SIGNAL_AT_FSYNC_PATH", "/profiles/.my.ovpn.tmp-");
  if (Home::OtherBinary()) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    home_.SetEnv("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    home_.SetEnv("QV_SIGNAL_AT_FSYNC", std::to_string(sig));
    RunResult r = home_.Qv({"vpn-server-client-configuration", "vs-1", "--file", path, "-q"});
    EXPECT_EQ(r.status, 128 + sig) << r.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    EXPECT_EQ(Slurp(path), "the profile of yesterday");
  }
}

// The profile as the fake's service writes it reaches the file decoded: the server's
// name quoted for OpenVPN, the credentials prompt, the CA inline.
TEST_F(VpnServerE2E, ClientConfigurationFileHoldsTheDecodedProfile) {
  nlohmann::json server =
      vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"client_authentication", kUsernameAuth}});
  const std::string path = home_.Dir() + "/beta.ovpn";
  RunResult r = home_.Qv({"vpn-server-client-configuration", "vs-1", "--file", path, "-q"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  const std::string written = Slurp(path);
  EXPECT_EQ(written, fake::VpnApi::Profile(server));
  EXPECT_NE(written.find("\nsetenv FRIENDLY_NAME \"VPN server \\\"beta\\\"\"\nauth-user-pass\n<ca>\n"
                         "-----BEGIN CERTIFICATE-----\n"),
            std::string::npos)
      << written;
  EXPECT_TRUE(written.ends_with("\n-----END CERTIFICATE-----\n</ca>\n")) << written;
}

// The first of `paths` that can be run, or "".
std::string Runnable(std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (access(path, X_OK) == 0) return path;
  return "";
}

// Debian's openvpn reads the written profile in a network namespace of its own, with no
// interface up: it parses every option, loads the inline CA, and stops when it cannot
// resolve the server's host name (told not to retry), before any packet is sent. The
// credentials come from a file, as the prompt cannot be answered here.
TEST_F(VpnServerE2E, OpenVPNAcceptsTheWrittenProfile) {
  const std::string openvpn = Runnable({"/usr/sbin/openvpn", "/usr/bin/openvpn"});
  if (openvpn.empty()) GTEST_SKIP() << "openvpn is not installed (scripts/deps.sh installs it)";
  const std::string unshare = Runnable({"/usr/bin/unshare", "/bin/unshare"});
  if (unshare.empty()) GTEST_SKIP() << "unshare is not installed";
  // A namespace as root, else as the mapped root of a user namespace.
  std::vector<std::string> netns;
  for (std::vector<std::string> form : {std::vector<std::string>{unshare, "-n"}, {unshare, "-r", "-n"}}) {
    std::vector<std::string> probe = form;
    probe.push_back("/bin/true");
    if (RunProcess(probe, {}).status == 0) {
      netns = form;
      break;
    }
  }
  if (netns.empty()) GTEST_SKIP() << "no network namespace can be made here (unshare -n needs root or user namespaces)";

  vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"client_authentication", kUsernameAuth}});
  const std::string profile = home_.Dir() + "/beta.ovpn";
  ASSERT_EQ(home_.Qv({"vpn-server-client-configuration", "vs-1", "--file", profile}).status, 0);
  const std::string credentials = home_.Dir() + "/credentials";
  Spit(credentials, "alice\nnot-a-secret\n");
  std::vector<std::string> argv = netns;
  for (const std::string& word : {openvpn, std::string("--config"), profile, std::string("--verb"), std::string("4"),
                                  std::string("--auth-user-pass"), credentials, std::string("--resolv-retry"),
                                  std::string("0")})
    argv.push_back(word);
  RunResult r = RunProcess(argv, {{"PATH", "/usr/sbin:/usr/bin:/sbin:/bin"}}, "", std::chrono::seconds(30));
  const std::string said = r.out + r.err;
  EXPECT_EQ(said.find("Options error"), std::string::npos) << said;
  EXPECT_NE(said.find("Current Parameter Settings:"), std::string::npos) << said;
  EXPECT_NE(said.find("remote = 'vpn-1.us-south.vpn-server.fake.test'"), std::string::npos) << said;
  EXPECT_NE(said.find("ca_file = '[INLINE]'"), std::string::npos) << said;
  EXPECT_EQ(said.find("Cannot load CA certificate"), std::string::npos) << said;
  EXPECT_NE(said.find("RESOLVE: Cannot resolve host address: vpn-1.us-south.vpn-server.fake.test:443"),
            std::string::npos)
      << said;
}

}  // namespace qv::e2e::vpn_profile_cases
