// The VPN gateway commands (vpn-gateways, vpn-gateway, vpn-gateway-create,
// vpn-gateway-update, vpn-gateway-delete) in the real binary against the fake: one
// table of cases per command.
#include "commands/vpn_gateways/vpn_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::vpngw_cases {
namespace {

// Blank separator row of the gateway view.
const std::string kBlank = "                     \n";
// Progress line of a list without -q, for the default group and region; a scripted failure prints
// it before the error.
const std::string kListing =
    "Listing vpn gateways for generation 2 compute in resource group Default and region us-south" + kWho;
// Heading of the list when the widest public address is a single one; joined addresses widen the
// column.
const std::string kHeads = "ID     Name   Status      Mode     Subnet       Public IP   Resource group   \n";

// The view of a gateway with two members and no connections; `n` is the number the
// fake gave its public addresses (and a seeded gateway's private ones); a gateway that a
// create made has private addresses of its subnet, `private_ips`.
std::string View(const std::string& id, const std::string& name, const std::string& mode, const std::string& n,
                 const std::string& group = "rg-e2e", const std::string& status = "available",
                 std::pair<std::string, std::string> private_ips = {}) {
  if (private_ips.first.empty()) private_ips = {"10.240." + n + ".1", "10.240." + n + ".2"};
  for (std::string* ip : {&private_ips.first, &private_ips.second}) ip->resize(std::max<size_t>(ip->size(), 10), ' ');
  // n also gives the members' public addresses, 203.0.n.1 for the active member and 203.0.n.2 for
  // the standby.
  return kBlank + "ID                " + id + "   \nName              " + name +
         "   \nCRN               crn:v1:fake:public:is::a/fake::" + id + "   \nMode              " + mode +
         "   \n"
         "Subnet            ID     Name      \n"
         "                  sn-1   subnet-one      \n" +
         kBlank +
         "Members           Public IP   Private IP   Role      Status      \n"
         "                  203.0." + n + ".1   " + private_ips.first + "   active    available      \n"
         "                  203.0." + n + ".2   " + private_ips.second + "   standby   available      \n" +
         kBlank + "Resource group    " + group +
         "   \n"
         "VPN connections   ID   Name      \n" +
         kBlank + "Created           2024-01-02T03:04:05+00:00   \nStatus            " + status + "   \n";
}

TEST_F(VpnGatewayE2E, List) {
  // Seeding order sets each gateway's number: gw-b gets 1, gw-a 2 and gw-c 3. gw-a sits in
  // rg-other, and gw-c's name "B" differs from gw-b's "b" only in case.
  auto three = [this] {
    AddGateway("gw-b", "b");
    AddGateway("gw-a", "a", "policy", {{"resource_group", {{"id", "rg-other"}}}});
    AddGateway("gw-c", "B", "policy");
  };
  // Rows are sorted by name byte by byte, so "B" comes before "a" and "b", and the default group
  // leaves gw-a out.
  RunCases({
      {.name = "the targeted group, by bytes; a policy gateway shows its active member",
       .args = {"vpn-gateways"},
       .seed = three,
       .out = kListing + kHeads +
              "gw-c   B      available   policy   subnet-one   203.0.3.1   Default   \n"
              "gw-b   b      available   route    subnet-one   203.0.1.1   Default   \n"},
      {.name = "all groups: the missing group name filled in",
       .args = {"vpns", "--all-resource-groups", "-q"},
       .seed = three,
       .out = kHeads +
              "gw-c   B      available   policy   subnet-one   203.0.3.1   Default   \n"
              "gw-a   a      available   policy   subnet-one   203.0.2.1   Other   \n"
              "gw-b   b      available   route    subnet-one   203.0.1.1   Default   \n"},
      {.name = "two active members joined, a standby alone is a dash, no members the gateway's address",
       .args = {"vpn-gateways", "-q"},
       .seed =
           [this] {
             AddGateway("gw-a", "a");
             AddGateway("gw-b", "b");
             AddGateway("gw-c", "c");
             // gw-a's standby becomes active, so both of its public addresses are joined by a
             // comma.
             api_.Update("/v1/vpn_gateways", "gw-a", [](nlohmann::json& g) { g["members"][1]["role"] = "active"; });
             // Dropping gw-b's first member leaves only the standby, shown as a dash.
             api_.Update("/v1/vpn_gateways", "gw-b", [](nlohmann::json& g) { g["members"].erase(0); });
             // gw-c with no members falls back to the gateway's own address, 203.0.3.1.
             api_.Update("/v1/vpn_gateways", "gw-c", [](nlohmann::json& g) { g["members"] = nlohmann::json::array(); });
           },
       .out = "ID     Name   Status      Mode    Subnet       Public IP             Resource group   \n"
              "gw-a   a      available   route   subnet-one   203.0.1.1,203.0.1.2   Default   \n"
              "gw-b   b      available   route   subnet-one   -                     Default   \n"
              "gw-c   c      available   route   subnet-one   203.0.3.1             Default   \n"},
      {.name = "a group that owns none",
       .args = {"vpn-gateways", "--resource-group-id", "rg-none"},
       .seed = three,
       .out = "Listing vpn gateways for generation 2 compute in resource group rg-none and region us-south" + kWho +
              "No vpn gateways were found.\n"},
      {.name = "none as JSON", .args = {"vpn-gateways", "--output", "JSON"}, .out = "[]"},
      {.name = "two group options: a usage error with the help",
       .args = {"vpn-gateways", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "vpn-gateways"},
      {.name = "API error",
       .args = {"vpn-gateways"},
       .seed = [this] { server_.Script("GET", "/v1/vpn_gateways", fake::RegionalApi::Error(500, "internal", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list vpn gateways.\n\n" + APIFailure(500, "internal", "down"),
       .status = 1},
  });
}

// The JSON of list and get carries the public address of a policy gateway's active
// member; that of create does not.
TEST_F(VpnGatewayE2E, PolicyGatewayAddressInJSON) {
  AddGateway("gw-p", "p", "policy");
  AddGateway("gw-r", "r", "route");
  RunResult list = home_.Qv({"vpn-gateways", "--json"});
  ASSERT_EQ(list.status, 0) << list.err;
  auto gateways = nlohmann::json::parse(list.out);
  ASSERT_EQ(gateways.size(), 2u);
  // The list is in name order, p before r, so index 0 is gw-p.
  EXPECT_EQ(gateways[0]["public_ip"]["address"], "203.0.1.1");
  EXPECT_EQ(gateways[1]["public_ip"]["address"], "203.0.2.1");
  RunResult got = home_.Qv({"vpn-gateway", "gw-p", "--output", "JSON"});
  EXPECT_EQ(nlohmann::json::parse(got.out)["public_ip"]["address"], "203.0.1.1");
  RunResult created = home_.Qv({"vpn-gateway-create", "gw", "sn-1", "--json"});
  ASSERT_EQ(created.status, 0) << created.err;
  // value() with a null default accepts a missing public_ip as well as an explicit null.
  EXPECT_TRUE(nlohmann::json::parse(created.out).value("public_ip", nlohmann::json()).is_null());
}

TEST_F(VpnGatewayE2E, Get) {
  // One policy gateway with name alpha, seeded first, so its view uses number 1.
  auto one = [this] { AddGateway("gw-a", "alpha", "policy"); };
  // A name is looked up only through -n; given in the ID position it is sent as an ID and gets a
  // 404.
  RunCases({
      {.name = "by ID",
       .args = {"vpn-gateway", "gw-a"},
       .seed = one,
       .out = "Getting vpn gateway gw-a" + kWho + View("gw-a", "alpha", "policy", "1")},
      {.name = "by name",
       .args = {"vpn", "-n", "alpha", "-q"},
       .seed = one,
       .out = View("gw-a", "alpha", "policy", "1")},
      {.name = "an unknown name",
       .args = {"vpn-gateway", "-n", "nope"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "a name given positionally is an ID",
       .args = {"vpn-gateway", "alpha"},
       .seed = one,
       .out = "Getting vpn gateway alpha" + kWho,
       .err = "FAILED\nFailed to show vpn gateway.\n\n" + APIFailure(404, "not_found", "Resource alpha not found"),
       .status = 1},
      {.name = "no gateway",
       .args = {"vpn-gateway"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-gateway"},
  });
}

TEST_F(VpnGatewayE2E, Create) {
  // Creating needs the subnet sn-1 of vpc-1; the cases that never reach the API skip seeding it.
  auto subnet = [this] { AddSubnet("sn-1", "subnet-one", "vpc-1"); };
  // Builds an expected write line, "POST /v1/vpn_gateways " then the body, compared as exact text.
  auto sent = [](const std::string& body) { return "POST /v1/vpn_gateways " + body; };
  // Mode values are checked as written, so "ROUTE" and an empty mode both get this usage error
  // with status 2.
  const std::string usage = "FAILED\nIncorrect Usage: options for --mode are route, policy\n\n";
  // With no name given the body has no name key and the view shows vpn-gateway-1; the private
  // addresses come from the subnet.
  RunCases({
      {.name = "positional: policy mode unless asked",
       .args = {"vpn-gateway-create", "gw", "sn-1"},
       .seed = subnet,
       .out = "Creating vpn gateway gw in resource group Default" + kWho +
              View("r1-fake", "gw", "policy", "1", "rg-e2e", "pending", {"10.0.0.4", "10.0.0.5"}),
       .writes = {sent(R"({"mode":"policy","name":"gw","resource_group":{"id":"rg-e2e"},"subnet":{"id":"sn-1"}})")}},
      {.name = "flags: a subnet by name, route mode, no name, a group by name",
       .args = {"vpnc", "--subnet-name", "subnet-one", "--mode", "route", "--resource-group-name", "Other", "-q"},
       .seed = subnet,
       .out = View("r4-fake", "vpn-gateway-1", "route", "2", "rg-other", "pending", {"10.0.0.4", "10.0.0.5"}),
       .writes = {sent(R"({"mode":"route","resource_group":{"id":"rg-other"},"subnet":{"id":"sn-1"}})")}},
      {.name = "a mode in capitals", .args = {"vpn-gateway-create", "gw", "sn-1", "--mode", "ROUTE"},
       .seed = subnet, .err = usage, .status = 2, .help = "vpn-gateway-create"},
      {.name = "an empty mode", .args = {"vpn-gateway-create", "gw", "sn-1", "--mode", ""},
       .seed = subnet, .err = usage, .status = 2, .help = "vpn-gateway-create"},
      {.name = "one positional argument",
       .args = {"vpn-gateway-create", "gw"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-gateway-create"},
      {.name = "two group options: no help, status 1",
       .args = {"vpn-gateway-create", "gw", "sn-1", "--resource-group-id", "rg-e2e", "--resource-group-name", "Other"},
       .seed = subnet,
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"vpn-gateway-create", "gw", "sn-1"},
       .seed = [this] { server_.Script("POST", "/v1/vpn_gateways", fake::RegionalApi::Error(400, "bad", "no")); },
       .out = "Creating vpn gateway gw in resource group Default" + kWho,
       .err = "FAILED\nFailed to create vpn gateway.\n\n" + APIFailure(400, "bad", "no"),
       .status = 1,
       .writes = {sent(R"({"mode":"policy","name":"gw","resource_group":{"id":"rg-e2e"},"subnet":{"id":"sn-1"}})")}},
  });
}

// Without VPN_ROUTE: no mode column, row or flag, and no mode sent.
TEST_F(VpnGatewayE2E, WithoutRouteMode) {
  // Turns the route-mode feature off for every case below.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ROUTE", "false");
  auto one = [this] { AddGateway("gw-a", "alpha"); };
  // Without the feature the list loses its Mode column and the view its Mode row. In this view
  // Public IP is a single row rather than a members table.
  RunCases({
      {.name = "list",
       .args = {"vpn-gateways", "-q"},
       .seed = one,
       .out = "ID     Name    Status      Subnet       Public IP   Resource group   \n"
              "gw-a   alpha   available   subnet-one   203.0.1.1   Default   \n"},
      {.name = "view",
       .args = {"vpn-gateway", "gw-a", "-q"},
       .seed = one,
       .out = kBlank +
              "ID                gw-a   \nName              alpha   \n"
              "CRN               crn:v1:fake:public:is::a/fake::gw-a   \n"
              "Subnet            ID     Name      \n"
              "                  sn-1   subnet-one      \n" +
              kBlank +
              "Public IP         203.0.1.1   \nResource group    rg-e2e   \nVPN connections   ID   Name      \n" +
              kBlank + "Created           2024-01-02T03:04:05+00:00   \nStatus            available   \n"},
      {.name = "create has no mode flag",
       .args = {"vpn-gateway-create", "gw", "sn-1", "--mode", "route"},
       .seed = one,
       .out = "Incorrect Usage: flag provided but not defined: -mode\n\n",
       .status = 2,
       .help = "vpn-gateway-create"},
  });
  // Outside the table the subnet is seeded by hand for a create that succeeds.
  AddSubnet("sn-1", "subnet-one", "vpc-1");
  RunResult created = home_.Qv({"vpn-gateway-create", "gw", "sn-1", "--json"});
  ASSERT_EQ(created.status, 0) << created.err;
  // Checks the only create body sent: it has no mode key.
  EXPECT_EQ(Bodies("POST", "/v1/vpn_gateways"),
            std::vector<std::string>{R"({"name":"gw","resource_group":{"id":"rg-e2e"},"subnet":{"id":"sn-1"}})"});
}

TEST_F(VpnGatewayE2E, Update) {
  // The renaming case looks up alpha by name and sends a PATCH to gw-a with just the new name.
  auto one = [this] { AddGateway("gw-a", "alpha", "route"); };
  // Name lookup comes first: "-n nope" fails as an unknown name before the missing --name is
  // reported.
  RunCases({
      {.name = "renamed by name",
       .args = {"vpn-gateway-update", "-n", "alpha", "--name", "omega"},
       .seed = one,
       .out = "Updating vpn gateway gw-a" + kWho + View("gw-a", "omega", "route", "1"),
       .writes = {R"(PATCH /v1/vpn_gateways/gw-a {"name":"omega"})"}},
      {.name = "no new name",
       .args = {"vpnu", "gw-a"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: vpn gateway name option is required\n\n",
       .status = 2,
       .help = "vpn-gateway-update"},
      {.name = "an unknown gateway name is found out first",
       .args = {"vpn-gateway-update", "-n", "nope"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"vpn-gateway-update", "gw-x", "--name", "omega"},
       .seed = one,
       .out = "Updating vpn gateway gw-x" + kWho,
       .err = "FAILED\nFailed to update vpn gateway.\n\n" + APIFailure(404, "not_found", "Resource gw-x not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/vpn_gateways/gw-x {"name":"omega"})"}},
  });
}

TEST_F(VpnGatewayE2E, Delete) {
  // Two gateways, so one prompt can list both and a partial failure can be set against a known
  // gateway.
  auto two = [this] {
    AddGateway("gw-a", "alpha");
    AddGateway("gw-b", "beta");
  };
  // Each id gets its own DELETE. With -f there is no prompt; one failure still lets the other
  // succeed, and the exit status is 1.
  RunCases({
      {.name = "two, confirmed",
       .args = {"vpn-gateway-delete", "gw-a", "gw-b"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete vpn gateway gw-a, gw-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting vpn gateway gw-a, gw-b" +
              kWho + "OK\nDeletion request for vpn gateways gw-a, gw-b has been accepted.\n",
       .writes = {"DELETE /v1/vpn_gateways/gw-a ", "DELETE /v1/vpn_gateways/gw-b "}},
      {.name = "declined",
       .args = {"vpnd", "gw-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete vpn gateway gw-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one fails",
       .args = {"vpn-gateway-delete", "gw-a", "gw-x", "-f"},
       .seed = two,
       .out = "Deleting vpn gateway gw-a, gw-x" + kWho + "OK\nDeletion request for vpn gateway gw-a has been accepted.\n",
       .err = "FAILED\nFailed to delete vpn gateway gw-x.\n\n" + APIFailure(404, "not_found", "Resource gw-x not found"),
       .status = 1,
       .writes = {"DELETE /v1/vpn_gateways/gw-a ", "DELETE /v1/vpn_gateways/gw-x "}},
  });
}

}  // namespace
}  // namespace qv::e2e::vpngw_cases
