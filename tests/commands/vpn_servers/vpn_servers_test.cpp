// The VPN server commands in the real binary against the fake: servers, the client
// configuration, clients and routes, one table of cases per command.
#include <fstream>

#include "commands/vpn_servers/vpn_server_fixture.hpp"

namespace qv::e2e::vpn_server_cases {

// The group ID the list expects its servers in: servers seeded with it are shown under the group
// name Default, and vs-3, in rg-other, is left out.
const nlohmann::json kGroup = {{"id", "rg-e2e"}};

// Alpha comes before beta in the expected table; in bytes A is 0x41 and b is 0x62. The Subnets
// column stays blank, as no seed gives a server subnets.
TEST_F(VpnServerE2E, ListSortsByNameInTheTargetedGroup) {
  // Two servers in kGroup and one outside it, so one table checks the group filter and the order
  // together.
  auto seed = [this] {
    vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"resource_group", kGroup}});
    vpns_.AddVpnServer({{"id", "vs-2"}, {"name", "Alpha"}, {"resource_group", kGroup}});
    vpns_.AddVpnServer({{"id", "vs-3"}, {"name", "other"}, {"resource_group", {{"id", "rg-other"}}}});
  };
  // Only the first case takes the seed. The fixture removes every VPN server before each case, so
  // the other two run against none, and as JSON that is an empty array with no line feed after it.
  RunCases({{.name = "sorted, capitals first", .args = {"vpn-servers", "-q"}, .seed = seed, .out = "ID     Name    Status   Protocol   Host name                             Port   Subnets   Resource group   \n"
                   "vs-2   Alpha   stable   udp        vpn-2.us-south.vpn-server.fake.test   443              Default   \n"
                   "vs-1   beta    stable   udp        vpn-1.us-south.vpn-server.fake.test   443              Default   \n"},
            {.name = "none", .args = {"vpn-servers", "-q"}, .out = "No vpn servers were found.\n"},
            {.name = "none as JSON", .args = {"vpn-servers", "--output", "JSON"}, .out = "[]"}});
}

TEST_F(VpnServerE2E, CreateSendsTheAuthenticationEntries) {
  // Seeded once, outside the cases, so that every case can name sub-1.
  api_.Seed("/v1/subnets", {{"id", "sub-1"}, {"name", "web-sub"}});
  const std::string crl = home_.Dir() + "/crl.pem";
  // The CRL has a blank line and spaces before it and blank lines after it; the expected body
  // carries the block without them, with its inner line feeds escaped as \n in the JSON.
  std::ofstream(crl) << "\n  -----BEGIN X509 CRL-----\nabc\n-----END X509 CRL-----\n\n";
  // With --output JSON a failure is its message alone.
  const std::vector<std::string> base = {"vpn-server-create", "--subnets", "sub-1", "--cert", "crn:cert",
                                         "--client-ip-pool", "10.0.0.0/20", "-q", "--output", "JSON"};
  // Each case's arguments are a copy of the shared base with its own options appended, so no case
  // sees another's additions.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The first case gives the methods as Certificate,Username, yet the body holds the username
  // entry first. The keys of each expected body run in alphabetical order, and client_idle_timeout
  // 600, enable_split_tunneling false and the rg-e2e group are sent although no option names them.
  // The CRL case has no kAnyOutput, so nothing may be printed; its failure is status 1 where the
  // usage errors are 2. The last case, without --output JSON, keeps its FAILED lines.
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

// Only the bodies of the writes are compared here; the If-Match header is checked by
// UpdateSendsIfMatchWithTheTagItRead below.
TEST_F(VpnServerE2E, UpdateSendsTheETagOnlyWhenItReadsTheServer) {
  auto seed = [this] { vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"resource_group", kGroup}}); };
  // The split tunnel value FALSE is taken in capitals and sent as false. With no option the
  // expected output is empty, so the help text of vpn-server-update that the fixture appends is
  // all that may be printed.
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

// One server with two clients and three routes, reseeded for every case after the fixture has
// removed the server with its clients and routes.
TEST_F(VpnServerE2E, ClientsAndRoutes) {
  auto seed = [this] {
    vpns_.AddVpnServer({{"id", "vs-1"}, {"name", "beta"}, {"resource_group", kGroup}});
    // Neither client is given a status, yet the views below show both as connected; c-1 has a
    // common name and no user name and c-2 the reverse, so each shows a dash in its missing
    // column.
    vpns_.AddVpnServerClient("vs-1", {{"id", "c-1"}, {"common_name", "alice"}, {"client_ip", {{"address", "192.168.0.2"}}}, {"remote_ip", {{"address", "198.51.100.1"}}}, {"remote_port", 40001}});
    // The empty client address is printed as blank space in the list, not as a dash.
    vpns_.AddVpnServerClient("vs-1", {{"id", "c-2"}, {"username", "bob"}, {"client_ip", {{"address", ""}}}, {"remote_ip", {{"address", "198.51.100.2"}}}, {"remote_port", 40002}});
    api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", "r-1"}, {"name", "web-2"}, {"action", "deliver"}, {"destination", "10.0.2.0/24"}, {"lifecycle_state", "stable"}});
    api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", "r-2"}, {"name", "web-10"}, {"action", "drop"}, {"destination", "10.0.10.0/24"}, {"lifecycle_state", "stable"}});
    // Listed by name in byte order, these come out as app, web-10, web-2: after the shared web-
    // prefix the character 1 sorts before 2.
    api_.Seed("/v1/vpn_servers/vs-1/routes", {{"id", "r-3"}, {"name", "app"}, {"action", "translate"}, {"destination", "10.0.3.0/24"}, {"lifecycle_state", "stable"}});
  };
  // A case that gives no writes expects none, as for the declined delete and each usage error.
  // Every expected write ends in a space because the fixture joins method, path and an empty body
  // with spaces. The no-routes case seeds a bare vs-1 and relies on the fixture having removed the
  // earlier routes. Route create defaults the action to deliver, sends DELIVER in lower case, and
  // refuses an empty action as it refuses an unknown one; the rename by -n app resolves to r-3.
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
      {.name = "route create sends the action in lower case",
       .args = {"vpn-server-route-create", "vs-1", "--destination", "10.9.0.0/24", "--action", "DELIVER", "--json"},
       .seed = seed,
       .out = kAnyOutput,
       .writes = {"POST /v1/vpn_servers/vs-1/routes {\"action\":\"deliver\",\"destination\":\"10.9.0.0/24\"}"}},
      {.name = "route create with an empty action",
       .args = {"vpn-server-route-create", "vs-1", "--destination", "10.9.0.0/24", "--action", ""},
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
      {.name = "an empty route name is a usage error",
       .args = {"vpn-server-route", "--vpn-server-id", "vs-1", "-n", ""},
       .seed = seed,
       .err = "FAILED\nIncorrect Usage: ROUTE_ID is required.\n\n",
       .status = 2,
       .help = "vpn-server-route"},
      {.name = "an empty server name is a usage error: nothing deleted",
       .args = {"vpn-server-delete", "-n", "", "-f"},
       .seed = seed,
       .err = "FAILED\nIncorrect Usage: VPN_SERVER_ID is required.\n\n",
       .status = 2,
       .help = "vpn-server-delete"},
      {.name = "server delete",
       .args = {"vpn-server-delete", "vs-1", "-f"},
       .seed = seed,
       .out = "Deleting VPN server vs-1" + std::string(kWho) +
              "OK\nDeletion request for VPN server vs-1 has been accepted.\n",
       .writes = {"DELETE /v1/vpn_servers/vs-1 "}},
  });
}

}  // namespace qv::e2e::vpn_server_cases

namespace qv::e2e::vpn_server_view_cases {

// The same group ID as kGroup, for the view cases; the views print it as rg-e2e, while the
// creation message calls the group Default.
const nlohmann::json kInGroup = {{"id", "rg-e2e"}};

// Two subnets and two security groups that servers refer to by ID, so that their
// references carry names.
class VpnServerViewE2E : public VpnServerE2E {
 protected:
  // The seeds of later cases call this again, and items from an earlier case may still be present,
  // so each subnet and group is seeded only when it is missing. Their names, such as sub-1-name
  // and web-sg-1, are what the views and the name lookups expect.
  void SeedNetwork() {
    for (const char* id : {"sub-1", "sub-2"})
      if (api_.Item("/v1/subnets", id).is_null())
        api_.Seed("/v1/subnets", {{"id", id}, {"name", std::string(id) + "-name"}});
    for (const char* id : {"sg-1", "sg-2"})
      if (api_.Item("/v1/security_groups", id).is_null())
        api_.Seed("/v1/security_groups",
                  {{"id", id}, {"name", std::string("web-") + id}, {"vpc", {{"id", "vpc-1"}}}});
  }
  // vs-1 gets a certificate, a client pool, two DNS addresses, both authentication methods with a
  // CRL, two subnets and a security group. vs-2 gets only a name and a group, so its view shows
  // the empty form of those rows, and its name alpha is what -n alpha finds below.
  void SeedServers() {
    SeedNetwork();
    vpns_.AddVpnServer(
        {{"id", "vs-1"},
         {"name", "beta"},
         {"resource_group", kInGroup},
         {"certificate", {{"crn", "crn:cert"}}},
         {"client_ip_pool", "10.8.0.0/20"},
         {"client_dns_server_ips", {{{"address", "9.9.9.9"}}, {{"address", "8.8.8.8"}}}},
         {"client_authentication",
          {{{"method", "username"}, {"identity_provider", {{"provider_type", "iam"}}}},
           {{"method", "certificate"}, {"client_ca", {{"crn", "crn:ca"}}}, {"crl", "-----BEGIN X509 CRL-----"}}}},
         {"subnets", {{{"id", "sub-1"}}, {{"id", "sub-2"}}}},
         {"security_groups", {{{"id", "sg-1"}}}}});
    vpns_.AddVpnServer({{"id", "vs-2"}, {"name", "alpha"}, {"resource_group", kInGroup}});
  }
};

// The rows of the view that seeded and created servers share, from "Client auto delete"
// to "Enable split tunneling".
std::string Settings(const std::string& dns) {
  // The settings rows are the same for seeded and created servers; an empty dns, as for vs-2 and
  // created servers, leaves that row as its label followed by three spaces.
  return "Client auto delete           true   \nClient auto delete timeout   0   \n"
         "Client idle timeout          600   \nClient DNS IPs               " +
         dns + "   \nEnable split tunneling       false   \n";
}
// The blank row that opens each view and closes each nested table in it.
const std::string kWide = "                                \n";
// The last two rows of every view here; seeded and created servers show the same creation time.
const std::string kTail = "Resource group               rg-e2e   \nCreated                      2024-01-02T03:04:05+00:00   \n";

// The view of vs-1 as SeedServers makes it; `n` numbers its host name and addresses.
std::string FullView(int n) {
  const std::string k = std::to_string(n);
  // The Client CRL row appears only in this view, between the authentication table and the
  // settings; vs-2's view has none.
  return kWide +
         "ID                           vs-1   \nName                         beta   \n"
         "CRN                          crn:v1:fake:public:is::a/fake::vs-1   \nStatus                       stable   \n"
         "Protocol                     udp   \nHost name                    vpn-" +
         k +
         ".us-south.vpn-server.fake.test   \nPort                         443   \n"
         "Subnets                      ID      Name      \n"
         "                             sub-1   sub-1-name      \n"
         "                             sub-2   sub-2-name      \n" +
         kWide +
         "Private IPs                  Address      \n"
         "                             10.240." +
         k + ".4      \n                             10.240." + k + ".5      \n" + kWide +
         "Certificate                  crn:cert   \nClient IP pool               10.8.0.0/20   \n"
         "Client authentication        Method        Identity provider   Client CA      \n"
         "                             username      iam                 -      \n"
         "                             certificate   -                   crn:ca      \n" +
         kWide + "Client CRL                   -----BEGIN X509 CRL-----   \n" + Settings("9.9.9.9,8.8.8.8") +
         "Health state                 ok   \n"
         "Security groups              ID     Name      \n"
         "                             sg-1   web-sg-1      \n" +
         kWide + kTail;
}

// Host numbers count the servers made across the cases, because each case's seed creates vs-1 and
// then vs-2 again. The first case's vs-1 is server 1, the second case's alpha is server 4, and the
// third case's vs-1 is server 5, hence FullView(1), vpn-4 and FullView(5).
TEST_F(VpnServerViewE2E, GetShowsEveryRow) {
  auto seed = [this] { SeedServers(); };
  const std::string getting = "Getting VPN server vs-1" + kWho;
  // With -q the Getting line is dropped, so the second case starts at the view itself. An unknown
  // name fails with status 1 and no Getting line, while an unknown ID prints that line before the
  // 404.
  RunCases({
      {.name = "with a CRL, two private IPs, DNS addresses and a security group",
       .args = {"vpn-server", "vs-1"},
       .seed = seed,
       .out = getting + FullView(1)},
      {.name = "by name: no CRL row, the Private IPs heading alone, empty lists",
       .args = {"vpn-server", "-n", "alpha", "-q"},
       .seed = seed,
       .out = kWide +
              "ID                           vs-2   \nName                         alpha   \n"
              "CRN                          crn:v1:fake:public:is::a/fake::vs-2   \n"
              "Status                       stable   \nProtocol                     udp   \n"
              "Host name                    vpn-4.us-south.vpn-server.fake.test   \nPort                         443   \n"
              "Subnets                      ID   Name      \n" +
              kWide + "Private IPs                  Address      \n" + kWide +
              "Certificate                  -   \nClient IP pool               -   \n"
              "Client authentication        Method   Identity provider   Client CA      \n" +
              kWide + Settings("") + "Health state                 ok   \nSecurity groups              ID   Name      \n" +
              kWide + kTail},
      {.name = "two IDs: the first is shown", .args = {"vpn-server", "vs-1", "vs-2"}, .seed = seed,
       .out = getting + FullView(5)},
      {.name = "a name no server has",
       .args = {"vpn-server", "-n", "nope"},
       .seed = seed,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "an unknown ID",
       .args = {"vpn-server", "vs-9"},
       .seed = seed,
       .out = "Getting VPN server vs-9" + kWho,
       .err = "FAILED\nFailed to show VPN server.\n\nFAILED\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: VPN server vs-9 not found\nTrace ID: fake-trace\n\n\n",
       .status = 1},
  });
}

TEST_F(VpnServerViewE2E, DeleteSeveral) {
  // Only the network is seeded here; each case creates the server it needs.
  auto seed = [this] { SeedServers(); };
  // The writes are sorted before they are compared, so the vs-1 delete is listed first even when
  // the names put vs-2 first in the messages.
  const std::string both = "DELETE /v1/vpn_servers/vs-1 ", other = "DELETE /v1/vpn_servers/vs-2 ";
  // One prompt names every server. With --output JSON no prompt is shown, though no input is
  // given, and each ID gets a result record. When vs-9 is unknown the delete of vs-1 is still sent
  // and reported, in the singular, and the run ends with status 1; the 404 message here says
  // Resource where the view's says VPN server.
  RunCases({
      {.name = "two, asked once naming both",
       .args = {"vpn-server-delete", "vs-1", "vs-2"},
       .seed = seed,
       .input = "y\n",
       .out = "This will delete VPN server vs-1, vs-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting VPN server vs-1, vs-2" +
              kWho + "OK\nDeletion request for VPN servers vs-1, vs-2 has been accepted.\n",
       .writes = {both, other}},
      {.name = "two, declined",
       .args = {"vpn-server-delete", "vs-1", "vs-2"},
       .seed = seed,
       .input = "n\n",
       .out = "This will delete VPN server vs-1, vs-2 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "by names in the order given, forced",
       .args = {"vpn-server-delete", "-n", "alpha", "-n", "beta", "-f"},
       .seed = seed,
       .out = "Deleting VPN server vs-2, vs-1" + kWho +
              "OK\nDeletion request for VPN servers vs-2, vs-1 has been accepted.\n",
       .writes = {both, other}},
      {.name = "by --id, one unknown: the other is still reported",
       .args = {"vpn-server-delete", "--id", "vs-1", "--id", "vs-9", "-f"},
       .seed = seed,
       .out = "Deleting VPN server vs-1, vs-9" + kWho + "OK\nDeletion request for VPN server vs-1 has been accepted.\n",
       .err = "FAILED\nFailed to delete VPN server vs-9.\n\nFAILED\nResponse HTTP Status Code: 404\nError code: "
              "not_found\nError message: Resource vs-9 not found\nTrace ID: fake-trace\n\n\n",
       .status = 1,
       .writes = {both, "DELETE /v1/vpn_servers/vs-9 "}},
      {.name = "JSON asks nothing",
       .args = {"vpn-server-delete", "vs-1", "vs-2", "--output", "JSON"},
       .seed = seed,
       .out = "[\n    {\n        \"id\": \"vs-1\",\n        \"result\": true,\n        \"Error\": null\n    },\n"
              "    {\n        \"id\": \"vs-2\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {both, other}},
  });
}

TEST_F(VpnServerViewE2E, CreateWithSecurityGroupNames) {
  // Only the network is seeded: each case creates its own server named gamma.
  auto seed = [this] { SeedNetwork(); };
  const std::vector<std::string> base = {"vpn-server-create", "--subnets", "sub-1", "--cert", "crn:cert",
                                         "--client-ip-pool", "10.0.0.0/20", "--client-auth-methods", "username",
                                         "--name", "gamma"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = base;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The expected POST body, with the security group list placed between resource_group and subnets
  // because the keys run in alphabetical order.
  auto sent = [](const std::string& groups) {
    return "POST /v1/vpn_servers {\"certificate\":{\"crn\":\"crn:cert\"},\"client_authentication\":[{\"identity_"
           "provider\":{\"provider_type\":\"iam\"},\"method\":\"username\"}],\"client_idle_timeout\":600,\"client_ip_"
           "pool\":\"10.0.0.0/20\",\"enable_split_tunneling\":false,\"name\":\"gamma\",\"resource_group\":{\"id\":\"rg-"
           "e2e\"},\"security_groups\":" +
           groups + ",\"subnets\":[{\"id\":\"sub-1\"}]}";
  };
  // A created server is pending; `id` and `n` number it and its host name, `groups` are
  // its group rows. Its address is the first free one of sub-1.
  auto created = [](int id, int n, const std::string& groups) {
    const std::string k = std::to_string(id);
    // Created servers show as pending, with health inapplicable and one private address, where
    // seeded ones are stable and ok.
    return kWide + "ID                           r" + k + "-fake   \nName                         gamma   \n" +
           "CRN                          crn:v1:fake:public:is::a/fake::r" + k +
           "-fake   \nStatus                       pending   \nProtocol                     udp   \n"
           "Host name                    vpn-" +
           std::to_string(n) +
           ".us-south.vpn-server.fake.test   \nPort                         443   \n"
           "Subnets                      ID      Name      \n                             sub-1   sub-1-name      \n" +
           kWide + "Private IPs                  Address      \n                             10.240.0.4      \n" +
           kWide +
           "Certificate                  crn:cert   \nClient IP pool               10.0.0.0/20   \n"
           "Client authentication        Method     Identity provider   Client CA      \n"
           "                             username   iam                 -      \n" +
           kWide + Settings("") + "Health state                 inapplicable   \n" +
           "Security groups              ID     Name      \n" + groups + kWide + kTail;
  };
  // The ID numeral and the host number are passed separately because they differ: the first case
  // expects r1-fake on vpn-1, the second r3-fake on vpn-2. Names are looked up in the order given,
  // so web-sg-2 then web-sg-1 sends sg-2 before sg-1. When an ID is also given only the ID is
  // sent, and an unknown name fails with nothing written.
  RunCases({
      {.name = "names looked up in the order given",
       .args = with({"--security-group-name", "web-sg-2", "--security-group-name", "web-sg-1"}),
       .seed = seed,
       .out = "Creating VPN server gamma in resource group Default" + kWho +
              created(1, 1, "                             sg-2   web-sg-2      \n"
                            "                             sg-1   web-sg-1      \n"),
       .writes = {sent(R"([{"id":"sg-2"},{"id":"sg-1"}])")}},
      {.name = "IDs win over names",
       .args = with({"--security-group", "sg-1", "--security-group-name", "web-sg-2", "-q"}),
       .seed = seed,
       .out = created(3, 2, "                             sg-1   web-sg-1      \n"),
       .writes = {sent(R"([{"id":"sg-1"}])")}},
      {.name = "a name no group has fails before the create",
       .args = with({"--security-group-name", "nope"}),
       .seed = seed,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
  });
}

// What update sends, headers included: If-Match (the tag of the read just before) only
// when the methods or DNS addresses change; the server's CRL kept when the methods come
// again without one.
TEST_F(VpnServerViewE2E, UpdateSendsIfMatchWithTheTagItRead) {
  struct Row {
    const char* name;
    std::vector<std::string> options;
    std::string body;
    // Whether the command must read the server first; it decides both the expected count of GETs
    // and whether If-Match must carry the tag.
    bool reads;
  };
  // Port 0 is not sent while an idle timeout of 0 is; the third row's body carries the CRL seeded
  // on vs-1, though its options give none.
  const Row rows[] = {
      {"a name: no read, no tag", {"--name", "gamma"}, R"({"name":"gamma"})", false},
      {"DNS addresses: read, its tag sent",
       {"--client-dns", "9.9.9.9,8.8.4.4"},
       R"({"client_dns_server_ips":[{"address":"9.9.9.9"},{"address":"8.8.4.4"}]})",
       true},
      {"methods again without a CRL keep the server's",
       {"--client-auth-methods", "Certificate", "--client-ca", "crn:ca2"},
       R"({"client_authentication":[{"client_ca":{"crn":"crn:ca2"},"crl":"-----BEGIN X509 CRL-----",)"
       R"("method":"certificate"}]})",
       true},
      {"zero idle time and port, split tunnel on",
       {"--client-idle-timeout", "0", "--port", "0", "--enable-split-tunnel", "TRUE"},
       R"({"client_idle_timeout":0,"enable_split_tunneling":true})",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // This loop does not use RunCases, so it clears the servers itself before reseeding;
    // SeedNetwork skips the subnets and groups already there.
    for (const auto& server : api_.Items("/v1/vpn_servers")) api_.Remove("/v1/vpn_servers", server["id"]);
    SeedServers();
    // The tag is taken and then the request log is cleared, so the counts below see only the
    // command's own requests.
    const std::string tag = vpns_.ETag("vs-1");
    server_.ClearRequests();
    std::vector<std::string> args = {"vpn-server-update", "vs-1", "--output", "JSON"};
    args.insert(args.end(), row.options.begin(), row.options.end());
    RunResult r = home_.Qv(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // A row that reads expects exactly one GET of vs-1, any other row none; either way exactly one
    // PATCH must follow.
    EXPECT_EQ(server_.RequestsTo("GET", "/v1/vpn_servers/vs-1").size(), row.reads ? 1u : 0u);
    auto patches = server_.RequestsTo("PATCH", "/v1/vpn_servers/vs-1");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, row.body);
    // With no read, the header is expected to be empty.
    EXPECT_EQ(patches[0].Header("If-Match"), row.reads ? tag : "");
  }
}

// The server argument's options and the create's security-group element in help, by
// feature: the ID option with CONVERT_ARG_TO_FLAG, the name option with NAME_FLAG, each
// naming the other when both show; the element only with SECURITY_GROUP_TARGET.
TEST_F(VpnServerViewE2E, HelpFormsByFeature) {
  struct Row {
    // The three feature switches as the strings written to the environment, then the expected
    // usage lines of the get and the delete commands, then the texts that must and must not
    // appear.
    const char* features;
    const char* name_flag;
    const char* convert;
    const char* target;
    std::string get_usage;
    std::string delete_usage;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  const std::string tail = " [--output JSON] [-q, --quiet]\n";
  const Row rows[] = {
      {"defaults", "false", "false", "true", "VPN_SERVER_ID" + tail,
       "(VPN_SERVER_ID1 VPN_SERVER_ID2 ...) [--output JSON] [-f, --force] [-q, --quiet]\n",
       {"    --security-group value\tID of the security group.\n",
        "[--security-group SECURITY_GROUP1 --security-group SECURITY_GROUP2 ...] [--name NAME]"},
       {"    --id value", "    -n value", "--security-group-name"}},
      {"NAME_FLAG", "true", "false", "true", "VPN_SERVER_ID" + tail,
       "(VPN_SERVER_ID1 VPN_SERVER_ID2 ...) [--output JSON] [-f, --force] [-q, --quiet]\n",
       {"    -n value\tName of the VPN server.\n",
        "    --security-group value\tID of the security group. This option is mutually exclusive with "
        "--security-group-name\n",
        "    --security-group-name value\tName of the security group.\n",
        "[(--security-group SECURITY_GROUP1 --security-group SECURITY_GROUP2 ...) | (--security-group-name "
        "SECURITY_GROUP_NAME1 --security-group-name SECURITY_GROUP_NAME2 ...)]"},
       {"    --id value"}},
      {"CONVERT_ARG_TO_FLAG", "false", "true", "true", "--id ID" + tail,
       "--id ID1 --id ID2 ... [--output JSON] [-f, --force] [-q, --quiet]\n",
       {"    --id value\tID of the VPN server.\n"},
       {"    -n value", "--security-group-name"}},
      {"both", "true", "true", "true", "(--id ID | -n Name)" + tail,
       "((--id ID1 --id ID2 ...) | (-n Name1 -n Name2 ...)) [--output JSON] [-f, --force] [-q, --quiet]\n",
       {"    --id value\tID of the VPN server. This option is mutually exclusive with --n\n",
        "    -n value\tName of the VPN server. This option is mutually exclusive with --id\n",
        "    --security-group-name value\tName of the security group. This option is mutually exclusive with "
        "--security-group\n"},
       {}},
      // (With NAME_FLAG on, the shared maker still lists --security-group-name.)
      {"SECURITY_GROUP_TARGET off", "false", "false", "false", "VPN_SERVER_ID" + tail,
       "(VPN_SERVER_ID1 VPN_SERVER_ID2 ...) [--output JSON] [-f, --force] [-q, --quiet]\n",
       {},
       {"    --security-group value", "    --security-group-name value", "[(--security-group", "[--security-group"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.features);
    // All three switches are set on every row, so none carries over from the row before.
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", row.name_flag);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", row.convert);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_SECURITY_GROUP_TARGET", row.target);
    const std::string get = home_.Qv({"vpn-server", "--help"}).out;
    const std::string del = home_.Qv({"vpn-server-delete", "--help"}).out;
    const std::string profile = home_.Qv({"vpn-server-client-configuration", "--help"}).out;
    const std::string create = home_.Qv({"vpn-server-create", "--help"}).out;
    EXPECT_NE(get.find("\t\tcorvanecloud qv vpn-server " + row.get_usage), std::string::npos) << get;
    EXPECT_NE(del.find("\t\tcorvanecloud qv vpn-server-delete " + row.delete_usage), std::string::npos) << del;
    // The get usage without its output tail is the server argument form, which the client
    // configuration usage must share; for the row with both switches on it is (--id ID | -n Name).
    const std::string argument = row.get_usage.substr(0, row.get_usage.size() - tail.size());
    EXPECT_NE(profile.find("vpn-server-client-configuration " + argument + " [--file FILE]"), std::string::npos)
        << profile;
    // Shown texts may appear anywhere in the get and the create help together.
    const std::string options = get + create;
    for (const std::string& text : row.shown) EXPECT_NE(options.find(text), std::string::npos) << text << options;
    for (const std::string& text : row.hidden) {
      // Hidden texts are searched for only before the first EXAMPLE: and from the last OPTIONS:
      // onward, so a hidden option named in the stretch between them does not fail the row.
      const std::string usage_and_options = options.substr(0, options.find("EXAMPLE:")) +
                                            options.substr(options.rfind("OPTIONS:"));
      EXPECT_EQ(usage_and_options.find(text), std::string::npos) << text << usage_and_options;
    }
  }
  // Hidden options are still taken.
  SeedServers();
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", "false");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "false");
  RunResult by_id = home_.Qv({"vpn-server", "--id", "vs-2", "--output", "JSON"});
  EXPECT_EQ(by_id.status, 0) << by_id.err;
  EXPECT_NE(by_id.out.find("\"name\": \"alpha\""), std::string::npos) << by_id.out;
}

}  // namespace qv::e2e::vpn_server_view_cases
