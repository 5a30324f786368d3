// The connection commands of a VPN gateway (vpn-gateway-connections,
// vpn-gateway-connection, vpn-gateway-connection-delete) in the real binary against
// the fake: one table of cases per command, and the pre-shared key never shown.
#include <gmock/gmock.h>

#include "commands/vpn_gateways/vpn_fixture.hpp"

namespace qv::e2e::vpngw_conn_cases {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Route collection of routing table vpc-1-rt, which the connection view reads to find the routes
// attached to a connection; Two seeds it, and the Get cases remove from it or make it fail.
const std::string kRoutes = "/v1/vpcs/vpc-1/routing_tables/vpc-1-rt/routes";
// Heading of the connection listing, shared by the List cases; the column widths and trailing
// spaces must match the rows, and the two listed rows happen to need the same widths.
const std::string kHeads =
    "ID     Name   Status   Admin state up   IKE policy   IPsec policy   Peer IP address   Preshared key   "
    "Authentication mode   Dead peer detection action   \n";

// Adds one shared seeding, Two, to the gateway fixture so every connection case starts from the
// same two gateways, connections and routes.
class VpnConnectionE2E : public VpnGatewayE2E {
 protected:
  // A route-mode gateway gw-r with connection cn-1 and a policy-mode gateway gw-p with
  // cn-2; a route into cn-1, and one whose next hop is only that text as an address.
  void Two() {
    // No mode argument: gw-r is the route-mode gateway, so its connection view carries an
    // attached-routes section.
    AddGateway("gw-r", "r");
    AddGateway("gw-p", "p", "policy");
    // Both keys begin with "s3cret-key", the text that KeyNeverShown searches for, so any new key
    // seeded here must keep that prefix.
    vpn_.AddConnection("gw-r",
                       {{"id", "cn-1"}, {"name", "one"}, {"peer_address", "198.51.100.7"}, {"psk", "s3cret-key-1"}});
    // Only cn-2 has CIDRs; the policy view prints the two peer CIDRs joined by a comma with no
    // space.
    vpn_.AddConnection("gw-p", {{"id", "cn-2"},
                                {"name", "two"},
                                {"peer_address", "198.51.100.8"},
                                {"psk", "s3cret-key-2"},
                                {"local_cidrs", {"10.0.0.0/24"}},
                                {"peer_cidrs", {"192.168.0.0/24", "192.168.1.0/24"}}});
    // r-1 names cn-1 by id as its next hop, so it is the one route the route-mode view and JSON
    // list; its zone and lifecycle state fill the Zone and Status columns.
    api_.Seed(kRoutes, {{"id", "r-1"},
                        {"name", "to-peer"},
                        {"action", "deliver"},
                        {"destination", "192.168.9.0/24"},
                        {"next_hop", {{"id", "cn-1"}}},
                        {"zone", {{"name", "us-south-1"}}},
                        {"lifecycle_state", "stable"}});
    // r-2's next hop is an address whose text is "cn-1"; it must never appear among the attached
    // routes, which shows that matching is by next-hop id and not by any string.
    api_.Seed(kRoutes, {{"id", "r-2"}, {"action", "deliver"}, {"destination", "10.9.0.0/24"},
                        {"next_hop", {{"address", "cn-1"}}}});
  }
};

// Blank separator row of the key-value view, used before the first row and after the tunnels.
const std::string kPad = "                                             \n";
// The rows of the view of cn-1 up to its tunnels, and after them.
const std::string kOneTop = kPad +
                            "ID                                        cn-1   \n"
                            "Name                                      one   \n"
                            "Status                                    down   \n"
                            "Admin state up                            true   \n"
                            "IKE policy                                -   \n"
                            "IPsec policy                              -   \n"
                            "Peer IP address                           198.51.100.7   \n"
                            "Preshared key                             ********   \n"
                            "Authentication mode                       psk   \n"
                            "Created                                   2024-01-02T03:04:05+00:00   \n"
                            "Tunnels                                   Public IP   Status      \n"
                            "                                          203.0.1.1   down      \n"
                            "                                          203.0.1.2   down      \n" +
                            kPad +
                            "Dead peer detection action                restart   \n"
                            "Dead Peer Detection interval in seconds   2   \n"
                            "Dead Peer Detection timeout in seconds    10   \n"
                            "Local CIDRs                               -   \n"
                            "Peer CIDRs                                -   \n";

// kWho is printed after each progress line; with -q both are gone and the heading starts the
// output.
TEST_F(VpnConnectionE2E, List) {
  RunCases({
      {.name = "the key masked",
       .args = {"vpn-gateway-connections", "gw-r"},
       .seed = [this] { Two(); },
       .out = "Listing connections of vpn gateway gw-r" + kWho + kHeads +
              "cn-1   one    down     true             -            -              198.51.100.7      ********        "
              "psk                   restart   \n"},
      {.name = "by gateway name",
       .args = {"vpn-cns", "-n", "p", "-q"},
       .seed = [this] { Two(); },
       .out = kHeads +
              "cn-2   two    down     true             -            -              198.51.100.8      ********        "
              "psk                   restart   \n"},
      {.name = "none",
       .args = {"vpn-gateway-connections", "gw-r", "-q"},
       .seed = [this] { AddGateway("gw-r", "r"); },
       .out = "No connections were found.\n"},
      {.name = "none as JSON",
       .args = {"vpn-gateway-connections", "gw-r", "--json"},
       .seed = [this] { AddGateway("gw-r", "r"); },
       .out = "[]"},
      {.name = "an unknown gateway",
       .args = {"vpn-gateway-connections", "gw-x"},
       .out = "Listing connections of vpn gateway gw-x" + kWho,
       .err = "FAILED\nFailed to list vpn gateway connections.\n\n" +
              APIFailure(404, "not_found", "VPN gateway gw-x not found"),
       .status = 1},
  });
}

// Each case builds on Two; the scripted failures each break one step of finding the routes, and in
// text mode each still prints the connection.
TEST_F(VpnConnectionE2E, Get) {
  // Routes table with r-1 as its only row; r-2 is absent by design, since its next hop is only an
  // address.
  const std::string attached =
      "Attached routes                           ID    Name      Action    Status   Destination      Next hop   Zone "
      "     \n"
      "                                          r-1   to-peer   deliver   stable   192.168.9.0/24   cn-1       "
      "us-south-1      \n" +
      kPad;
  // Heading alone: what the text view prints when no route targets the connection or the routes
  // could not be read.
  const std::string no_routes =
      "Attached routes                           ID   Name   Action   Status   Destination   Next hop   Zone      \n" +
      kPad;
  RunCases({
      {.name = "route mode: the routes into the connection, not those to an address",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1"},
       .seed = [this] { Two(); },
       .out = "Getting connection cn-1 of vpn gateway gw-r" + kWho + kOneTop + attached},
      {.name = "by names",
       .args = {"vpn-cn", "--vpn-name", "r", "-n", "one", "-q"},
       .seed = [this] { Two(); },
       .out = kOneTop + attached},
      {.name = "no route into it: the heading line alone",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1", "-q"},
       .seed =
           [this] {
             Two();
             // With r-1 gone only r-2 remains, and it targets an address, so the routes table
             // keeps just its heading.
             api_.Remove(kRoutes, "r-1");
           },
       .out = kOneTop + no_routes},
      {.name = "the routes of a table fail: a warning and no routes",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1"},
       .seed =
           [this] {
             Two();
             // The routes read fails with 500; text output keeps the record and the empty routes
             // heading, and the case sets no status.
             server_.Script("GET", kRoutes, fake::RegionalApi::Error(500, "internal", "down"));
           },
       .out = "Getting connection cn-1 of vpn gateway gw-r" + kWho + kOneTop + no_routes,
       .err = "Failed to get routes of the routint table vpc-1-rt.\n"},
      {.name = "the subnet read fails: a warning and no routes",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1"},
       .seed =
           [this] {
             Two();
             // The gateway's subnet sn-1 is read on the way to the routes; its failure gives a
             // warning and no routes, not a failed command.
             server_.Script("GET", "/v1/subnets/sn-1", fake::RegionalApi::Error(500, "internal", "down"));
           },
       .out = "Getting connection cn-1 of vpn gateway gw-r" + kWho + kOneTop + no_routes,
       .err = "Failed to get subnet of the vpn gateway gw-r.\n"},
      {.name = "the gateway read fails: a warning, the connection's own mode",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1"},
       .seed =
           [this] {
             Two();
             // Gateway read fails; the view is still the route-mode one with a routes heading,
             // taken from the connection itself.
             server_.Script("GET", "/v1/vpn_gateways/gw-r", fake::RegionalApi::Error(500, "internal", "down"));
           },
       .out = "Getting connection cn-1 of vpn gateway gw-r" + kWho + kOneTop + no_routes,
       .err = "Failed to get vpn gateway data.\n"},
      {.name = "the routing tables fail, as JSON: the record, then the failure and status 1",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1", "--output", "JSON"},
       .seed =
           [this] {
             Two();
             // In JSON mode a failed routing-table list still prints some record (kAnyJSON) but
             // then reports the failure and exits 1, unlike the text view.
             server_.Script("GET", "/v1/vpcs/vpc-1/routing_tables", fake::RegionalApi::Error(500, "internal", "down"));
           },
       .out = kAnyJSON,
       .err = "Failed to retrieve routing tables of the vpc vpc-1.\n",
       .status = 1},
      {.name = "the gateway read fails, as JSON: the record, then the failure and status 1",
       .args = {"vpn-gateway-connection", "gw-r", "cn-1", "--json"},
       .seed =
           [this] {
             Two();
             server_.Script("GET", "/v1/vpn_gateways/gw-r", fake::RegionalApi::Error(500, "internal", "down"));
           },
       .out = kAnyJSON,
       .err = "Failed to get vpn gateway data.\n",
       .status = 1},
      {.name = "policy mode: CIDRs, no routes row",
       .args = {"vpn-gateway-connection", "gw-p", "cn-2", "-q"},
       .seed = [this] { Two(); },
       .out = kPad +
              "ID                                        cn-2   \n"
              "Name                                      two   \n"
              "Status                                    down   \n"
              "Admin state up                            true   \n"
              "IKE policy                                -   \n"
              "IPsec policy                              -   \n"
              "Peer IP address                           198.51.100.8   \n"
              "Preshared key                             ********   \n"
              "Authentication mode                       psk   \n"
              "Created                                   2024-01-02T03:04:05+00:00   \n"
              "Tunnels                                   Public IP   Status      \n" +
              kPad +
              "Dead peer detection action                restart   \n"
              "Dead Peer Detection interval in seconds   2   \n"
              "Dead Peer Detection timeout in seconds    10   \n"
              "Local CIDRs                               10.0.0.0/24   \n"
              "Peer CIDRs                                192.168.0.0/24,192.168.1.0/24   \n"},
      {.name = "an unknown connection",
       .args = {"vpn-gateway-connection", "gw-r", "cn-x", "-q"},
       .seed = [this] { Two(); },
       .err = "Failed to get vpn gateway connection.\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: Resource cn-x not found\nTrace ID: fake-trace\n\n",
       .status = 1},
      {.name = "one argument",
       .args = {"vpn-gateway-connection", "gw-r"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-gateway-connection"},
  });
}

TEST_F(VpnConnectionE2E, GetAsJSON) {
  Two();
  // Parses the JSON of cn-1 on route gateway gw-r; the key is masked there as in the text view.
  auto route = nlohmann::json::parse(home_.Qv({"vpn-gateway-connection", "gw-r", "cn-1", "--json"}).out);
  EXPECT_EQ(route["psk"], "********");
  // Exactly one route: r-1, so r-2 with its address next hop is excluded here too.
  ASSERT_EQ(route["routes"].size(), 1u);
  EXPECT_EQ(route["routes"][0]["id"], "r-1");
  auto policy = nlohmann::json::parse(home_.Qv({"vpn-gateway-connection", "gw-p", "cn-2", "--json"}).out);
  // A policy connection has a routes key whose value is null, not an empty array.
  EXPECT_TRUE(policy.contains("routes"));
  EXPECT_TRUE(policy["routes"].is_null());
  // Removing r-1 leaves route mode with no match, which must give an empty array, not null as in
  // policy mode.
  api_.Remove(kRoutes, "r-1");
  route = nlohmann::json::parse(home_.Qv({"vpn-gateway-connection", "gw-r", "cn-1", "--json"}).out);
  EXPECT_TRUE(route["routes"].is_array());
  EXPECT_TRUE(route["routes"].empty());
}

TEST_F(VpnConnectionE2E, Delete) {
  auto seed = [this] {
    Two();
    // A third connection on gw-r with no name, so the delete cases can name two connections of one
    // gateway.
    vpn_.AddConnection("gw-r", {{"id", "cn-3"}, {"peer_address", "198.51.100.9"}, {"psk", "k"}});
  };
  // Writes lists each request as method, path and body; the trailing space stands for the empty
  // DELETE body.
  RunCases({
      {.name = "two, confirmed",
       .args = {"vpn-gateway-connection-delete", "gw-r", "cn-1", "cn-3"},
       .seed = seed,
       .input = "y\n",
       .out = "This will delete connection cn-1, cn-3 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting connection cn-1, cn-3 of vpn gateway gw-r" +
              kWho + "OK\nDeletion request for vpn gateway connection cn-1, cn-3 has been accepted.\n",
       .writes = {"DELETE /v1/vpn_gateways/gw-r/connections/cn-1 ", "DELETE /v1/vpn_gateways/gw-r/connections/cn-3 "}},
      {.name = "one fails, the other goes",
       .args = {"vpn-cnd", "gw-r", "cn-1", "cn-9", "-f"},
       .seed = seed,
       .out = "Deleting connection cn-1, cn-9 of vpn gateway gw-r" + kWho +
              "OK\nDeletion request for vpn gateway connection cn-1 has been accepted.\n",
       .err = "FAILED\nFailed to delete vpn gateway connection cn-9.\n\n" +
              APIFailure(404, "not_found", "VPN gateway connection cn-9 not found"),
       .status = 1,
       .writes = {"DELETE /v1/vpn_gateways/gw-r/connections/cn-1 ", "DELETE /v1/vpn_gateways/gw-r/connections/cn-9 "}},
      {.name = "by names under the gateway's name",
       .args = {"vpn-gateway-connection-delete", "--vpn-name", "r", "-n", "one", "-f", "-q"},
       .seed = seed,
       .out = "Deletion request for vpn gateway connection cn-1 has been accepted.\n",
       .writes = {"DELETE /v1/vpn_gateways/gw-r/connections/cn-1 "}},
  });
}

// No stored key reaches standard output, standard error or the trace, in any form.
TEST_F(VpnConnectionE2E, KeyNeverShown) {
  Two();
  // Turns on request tracing so that the response bodies holding the stored keys are candidates
  // for leaking.
  home_.SetEnv("CORVANECLOUD_TRACE", "true");
  // Covers list and view, each as text and as JSON, over both gateways.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"vpn-gateway-connections", "gw-r"},
           {"vpn-gateway-connections", "gw-p", "--json"},
           {"vpn-gateway-connection", "gw-r", "cn-1"},
           {"vpn-gateway-connection", "gw-p", "cn-2", "--output", "JSON"}}) {
    // Labels any failure with the command and gateway of that run.
    SCOPED_TRACE(args[0] + " " + args[1]);
    RunResult r = home_.Qv(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Shows the trace really is in the output, so the check below cannot pass just because nothing
    // was traced.
    EXPECT_THAT(r.out + r.err, HasSubstr("/connections"));  // the trace is on
    // Matches the shared prefix, so neither key appears in standard output or standard error in
    // any command.
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("s3cret-key")));
  }
}

}  // namespace
}  // namespace qv::e2e::vpngw_conn_cases
