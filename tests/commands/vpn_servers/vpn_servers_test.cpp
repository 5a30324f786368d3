// The VPN server commands in the real binary against the fake: servers, the client
// configuration, clients and routes, one table of cases per command.
#include <fstream>

#include "commands/vpn_servers/vpn_server_fixture.hpp"

namespace qv::e2e::vpn_server_cases {

const nlohmann::json kGroup = {{"id", "rg-e2e"}};

TEST_F(VpnServerE2E, ListSortsByNameInTheTargetedGroup) {
  auto seed = [this] {
    vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"resource_group", kGroup}});
    vpns_.AddVpnServer({{"id", "vs-2"}, {"name", "Alpha"}, {"resource_group", kGroup}});
    vpns_.AddVpnServer({{"id", "vs-3"}, {"name", "other"}, {"resource_group", {{"id", "rg-other"}}}});
  };
  RunCases({{.name = "sorted, capitals first", .args = {"vpn-servers", "-q"}, .seed = seed, .out = "ID     Name    Status   Protocol   Host name                             Port   Subnets   Resource group   \n"
                   "vs-2   Alpha   stable   udp        vpn-2.us-south.vpn-server.fake.test   443              Default   \n"
                   "vs-1   beta    stable   udp        vpn-1.us-south.vpn-server.fake.test   443              Default   \n"},
            {.name = "none", .args = {"vpn-servers", "-q"}, .out = "No vpn servers were found.\n"},
            {.name = "none as JSON", .args = {"vpn-servers", "--output", "JSON"}, .out = "[]"}});
}

TEST_F(VpnServerE2E, CreateSendsTheAuthenticationEntries) {
  const std::string crl = home_.Dir() + "/crl.pem";
  std::ofstream(crl) << "\n  -----BEGIN X509 CRL-----\nabc\n-----END X509 CRL-----\n\n";
  // With --output JSON a failure is its message alone.
  const std::vector<std::string> base = {"vpn-server-create", "--subnets", "sub-1", "--cert", "crn:cert",
                                         "--client-ip-pool", "10.0.0.0/20", "-q", "--output", "JSON"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  RunCases({
      {.name = "both methods with a CRL file",
       .args = with({"--client-auth-methods", "Certificate,Username", "--client-ca", "crn:ca", "--client-crl",
                     "@" + crl}),
       .out = kAnyOutput,
       .writes = {"POST /v1/vpn_servers {\"certificate\":{\"crn\":\"crn:cert\"},\"client_authentication\":[{\"identity_"
                  "provider\":{\"provider_type\":\"iam\"},\"method\":\"username\"},{\"client_ca\":{\"crn\":\"crn:ca\"},"
                  "\"crl\":\"-----BEGIN X509 CRL-----\\nabc\\n-----END X509 CRL-----\",\"method\":\"certificate\"}],"
                  "\"client_idle_timeout\":600,\"client_ip_pool\":\"10.0.0.0/20\",\"enable_split_tunneling\":false,"
                  "\"resource_group\":{\"id\":\"rg-e2e\"},\"subnets\":[{\"id\":\"sub-1\"}]}"}},
      {.name = "username with a CA is a usage error",
       .args = with({"--client-auth-methods", "username", "--client-ca", "crn:ca"}),
       .out = kAnyOutput,
       .err = "Incorrect Usage: Options --client-ca, --client-crl are not valid if authentication methods does "
              "not contain 'certificate' authentication method.\n",
       .status = 2},
      {.name = "certificate without a CA is a usage error",
       .args = with({"--client-auth-methods", "certificate"}),
       .out = kAnyOutput,
       .err = "Incorrect Usage: option for '--client-ca' is required.\n",
       .status = 2},
      {.name = "a missing CRL file fails",
       .args = with({"--client-auth-methods", "certificate", "--client-ca", "crn:ca", "--client-crl", "@/nonexistent/crl"}),
       .err = "failed reading file @/nonexistent/crl: open /nonexistent/crl: no such file or directory\n",
       .status = 1},
      {.name = "missing options named in order",
       .args = {"vpn-server-create", "--client-auth-methods", "username"},
       .out = kAnyOutput,
       .err = "FAILED\nIncorrect Usage: options for '--cert', '--client-ip-pool', '--subnets' are required.\n\n",
       .status = 2},
  });
}

TEST_F(VpnServerE2E, UpdateSendsTheETagOnlyWhenItReadsTheServer) {
  auto seed = [this] { vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"resource_group", kGroup}}); };
  RunCases({
      {.name = "name only", .args = {"vpn-server-update", "vs-1", "--name", "gamma", "--output", "JSON"}, .seed = seed, .out = kAnyOutput, .writes = {"PATCH /v1/vpn_servers/vs-1 {\"name\":\"gamma\"}"}},
      {.name = "dns reads the server and sends its tag; split tunnel off",
       .args = {"vpn-server-update", "vs-1", "--client-dns", "9.9.9.9", "--enable-split-tunnel", "FALSE", "--output", "JSON"},
       .seed = seed,
       .out = kAnyOutput,
       .writes = {"PATCH /v1/vpn_servers/vs-1 {\"client_dns_server_ips\":[{\"address\":\"9.9.9.9\"}],"
                  "\"enable_split_tunneling\":false}"}},
      {.name = "no option",
       .args = {"vpn-server-update", "vs-1"},
       .seed = seed,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "vpn-server-update"},
  });
}

TEST_F(VpnServerE2E, ClientsAndRoutes) {
  auto seed = [this] {
    vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"resource_group", kGroup}});
    vpns_.AddVpnServerClient("vs-1", {{"id", "c-1"}, {"common_name", "alice"}, {"client_ip", {{"address", "192.168.0.2"}}}, {"remote_ip", {{"address", "198.51.100.1"}}}, {"remote_port", 40001}});
    vpns_.AddVpnServerClient("vs-1", {{"id", "c-2"}, {"username", "bob"}, {"client_ip", {{"address", ""}}}, {"remote_ip", {{"address", "198.51.100.2"}}}, {"remote_port", 40002}});
    api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", "r-1"}, {"name", "web-2"}, {"action", "deliver"}, {"destination", "10.0.2.0/24"}, {"lifecycle_state", "stable"}});
    api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", "r-2"}, {"name", "web-10"}, {"action", "drop"}, {"destination", "10.0.10.0/24"}, {"lifecycle_state", "stable"}});
    api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", "r-3"}, {"name", "app"}, {"action", "translate"}, {"destination", "10.0.3.0/24"}, {"lifecycle_state", "stable"}});
  };
  RunCases({
      {.name = "clients in API order, an empty address left empty",
       .args = {"vpn-server-clients", "vs-1", "-q"},
       .seed = seed,
       .out = "ID    Common name   User name   Status      Client IP     Remote IP      Remote port   \n"
              "c-1   alice         -           connected   192.168.0.2   198.51.100.1   40001   \n"
              "c-2   -             bob         connected                 198.51.100.2   40002   \n"},
      {.name = "a connected client's view",
       .args = {"vpn-server-client", "vs-1", "c-1", "-q"},
       .seed = seed,
       .out = "                   \nID              c-1   \nCommon name     alice   \nUser name       -   \n"
              "Status          connected   \nClient IP       192.168.0.2   \nRemote IP       198.51.100.1   \n"
              "Remote port     40001   \nDisconnect at   -   \nCreated         2024-01-02T03:04:05+00:00   \n"},
      {.name = "disconnect two",
       .args = {"vpn-server-client-disconnect", "vs-1", "c-1", "c-2", "-f"},
       .seed = seed,
       .out = "Disconnect VPN client c-1, c-2" + std::string(kWho) +
              "OK\nDisconnection request for VPN clients c-1, c-2 has been accepted.\n",
       .writes = {"POST /v1/vpn_servers/vs-1/clients/c-1/disconnect ",
                  "POST /v1/vpn_servers/vs-1/clients/c-2/disconnect "}},
      {.name = "a declined delete",
       .args = {"vpn-server-client-delete", "vs-1", "c-1"},
       .seed = seed,
       .input = "n\n",
       .out = "This will delete VPN client c-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "routes by name in byte order",
       .args = {"vpn-server-routes", "vs-1", "-q"},
       .seed = seed,
       .out = "ID    Name     Status   Action      Destination   \nr-3   app      stable   translate   10.0.3.0/24   \n"
              "r-2   web-10   stable   drop        10.0.10.0/24   \nr-1   web-2    stable   deliver     10.0.2.0/24   \n"},
      {.name = "no routes",
       .args = {"vpn-server-routes", "vs-1", "-q"},
       .seed = [this] { vpns_.AddVpnServer({{"id", "vs-1"}}); },
       .out = "No VPN routes were found.\n"},
      {.name = "route create defaults to deliver and sends no name",
       .args = {"vpn-server-route-create", "vs-1", "--destination", "10.9.0.0/24", "--output", "JSON"},
       .seed = seed,
       .out = kAnyOutput,
       .writes = {"POST /v1/vpn_servers/vs-1/routes {\"action\":\"deliver\",\"destination\":\"10.9.0.0/24\"}"}},
      {.name = "route create with a bad action",
       .args = {"vpn-server-route-create", "vs-1", "--destination", "10.9.0.0/24", "--action", "bounce"},
       .seed = seed,
       .err = "FAILED\nIncorrect Usage: Options for action are translate, deliver, drop.\n\n",
       .status = 2,
       .help = "vpn-server-route-create"},
      {.name = "route rename by route name",
       .args = {"vpn-server-route-update", "--vpn-server-id", "vs-1", "-n", "app", "--name", "api", "--output", "JSON"},
       .seed = seed,
       .out = kAnyOutput,
       .writes = {"PATCH /v1/vpn_servers/vs-1/routes/r-3 {\"name\":\"api\"}"}},
      {.name = "route update without options",
       .args = {"vpn-server-route-update", "vs-1", "r-1"},
       .seed = seed,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "vpn-server-route-update"},
      {.name = "route delete as JSON reports each and fails",
       .args = {"vpn-server-route-delete", "vs-1", "r-1", "r-9", "--output", "JSON"},
       .seed = seed,
       .out = kAnyOutput,
       .status = 1,
       .writes = {"DELETE /v1/vpn_servers/vs-1/routes/r-1 ", "DELETE /v1/vpn_servers/vs-1/routes/r-9 "}},
      {.name = "server delete",
       .args = {"vpn-server-delete", "vs-1", "-f"},
       .seed = seed,
       .out = "Deleting VPN server vs-1" + std::string(kWho) +
              "OK\nDeletion request for VPN server vs-1 has been accepted.\n",
       .writes = {"DELETE /v1/vpn_servers/vs-1 "}},
  });
}

}  // namespace qv::e2e::vpn_server_cases
