// The connection commands that change a connection (vpn-gateway-connection-create,
// vpn-gateway-connection-update) and its CIDRs (vpn-gateway-connection-local-cidr-add,
// ...) in the real binary against the fake: one table of cases per command, the
// request bodies exact, and a given pre-shared key never shown.
#include <gmock/gmock.h>

#include "commands/vpn_gateways/vpn_fixture.hpp"

namespace qv::e2e::vpngw_change_cases {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// These are the connections of the policy-mode gateway gw-p, which Two() seeds with cn-2.
const std::string kConnections = "/v1/vpn_gateways/gw-p/connections";
// These are the connections of the route-mode gateway gw-r, which starts with none.
const std::string kRouteConnections = "/v1/vpn_gateways/gw-r/connections";
// This blank row of the connection view opens the view and ends the tunnels and routes tables.
const std::string kPad = "                                             \n";

// With the route-mode feature switched on, create reads the gateway to learn its mode before
// applying the CIDR rules. An unknown gateway therefore fails at that fetch, and
// CreateWithoutRouteFeature turns the feature off again.
class VpnConnectionChangeE2E : public VpnGatewayE2E {
 protected:
  void SetUp() override {
    VpnGatewayE2E::SetUp();
    // The feature is set before any run. A test that needs it off sets its own value, and gtest
    // builds a fresh fixture for each test.
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ROUTE", "true");
  }
  // A route-mode gateway gw-r and a policy-mode gateway gw-p with connection cn-2.
  void Two() {
    // gw-r relies on AddGateway's default mode, which the cases treat as route mode, while gw-p
    // asks for policy mode.
    AddGateway("gw-r", "r");
    AddGateway("gw-p", "p", "policy");
    // cn-2 has a stored key, which GivenKeyNeverShown checks never appears in output, plus one
    // local and one peer CIDR. The Cidrs cases remove those CIDRs, and the update view shows them.
    vpn_.AddConnection("gw-p", {{"id", "cn-2"},
                                {"name", "two"},
                                {"peer_address", "198.51.100.8"},
                                {"psk", "s3cret-key-2"},
                                {"local_cidrs", {"10.0.0.0/24"}},
                                {"peer_cidrs", {"192.168.0.0/24"}}});
  }
  // Two(), with the next create or update of a connection refused by the API, so that
  // a case shows the request body alone.
  std::function<void()> Refused(const std::string& method, const std::string& path) {
    // method and path are captured by value because the seed runs later inside RunCases, after
    // this function has returned.
    return [this, method, path] {
      Two();
      // The script is set after Two(), so only the command's own request meets the 400. That
      // request is still logged, so the case can compare its exact body.
      server_.Script(method, path, fake::RegionalApi::Error(400, "bad", "refused"));
    };
  }
};

// This builds the "METHOD path body" form that RunCases collects. A request without a body gives a
// trailing space, as in the CIDR cases.
std::string Sent(const std::string& method, const std::string& path, const std::string& body) {
  return method + " " + path + " " + body;
}

// Most cases are refused by the API on purpose, so only the exact POST body is checked;
// CreateShowsTheConnection checks the view after a success. Route-mode bodies carry local_cidrs
// and peer_cidrs as null, and policy-mode bodies carry the lists in the order given.
TEST_F(VpnConnectionChangeE2E, Create) {
  // This is the normal form, a FAILED headline and then the APIFailure block. Quiet (-q) cases
  // write the same block without any FAILED.
  const std::string refused =
      "FAILED\nFailed to create vpn gateway connection.\n\n" + APIFailure(400, "bad", "refused");
  // The progress line shows the gateway ID even when the gateway was given by name (r resolves to
  // gw-r). A create without a name leaves two spaces where the name goes.
  const std::string creating = "Creating connection c1 of vpn gateway gw-p" + kWho;
  // The CIDR rules depend on the gateway's mode, so those cases seed Two(). An unknown gateway
  // ends with status 1 and no help, unlike the usage errors, which end with status 2 and the help
  // appended.
  RunCases({
      {.name = "positional on a policy-mode gateway: the CIDRs in order, the key as given",
       .args = {"vpn-gateway-connection-create", "c1", "gw-p", "198.51.100.9", "given-psk-1", "--local-cidr",
                "10.1.0.0/24", "--local-cidr", "10.2.0.0/24", "--peer-cidr", "192.168.5.0/24", "-q"},
       .seed = Refused("POST", kConnections),
       .err = "Failed to create vpn gateway connection.\nResponse HTTP Status Code: 400\nError code: bad\n"
              "Error message: refused\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("POST", kConnections,
                       R"({"local_cidrs":["10.1.0.0/24","10.2.0.0/24"],"name":"c1","peer_address":"198.51.100.9",)"
                       R"("peer_cidrs":["192.168.5.0/24"],"psk":"given-psk-1"})")}},
      {.name = "flags on a route-mode gateway by name: no name, no CIDRs (null), the options lower-cased",
       .args = {"vpn-cnc", "--vpn-name", "r", "--peer-address", "198.51.100.9", "--psk", "given-psk-2",
                "--admin-state-up", "FALSE", "--dead-peer-detection-action", "Clear", "--dead-peer-detection-interval",
                "30", "--ike-policy", "ike-1", "--ipsec-policy", "ipsec-1"},
       .seed = Refused("POST", kRouteConnections),
       .out = "Creating connection  of vpn gateway gw-r" + kWho,
       .err = refused,
       .status = 1,
       .writes = {Sent("POST", kRouteConnections,
                       R"({"admin_state_up":false,"dead_peer_detection":{"action":"clear","interval":30},)"
                       R"("ike_policy":{"id":"ike-1"},"ipsec_policy":{"id":"ipsec-1"},"local_cidrs":null,)"
                       R"("peer_address":"198.51.100.9","peer_cidrs":null,"psk":"given-psk-2"})")}},
      {.name = "an interval of 0 alone: an empty dead peer detection record",
       .args = {"vpn-gateway-connection-create", "c1", "gw-r", "198.51.100.9", "k", "--dead-peer-detection-interval",
                "0", "-q"},
       .seed = Refused("POST", kRouteConnections),
       .err = "Failed to create vpn gateway connection.\nResponse HTTP Status Code: 400\nError code: bad\n"
              "Error message: refused\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("POST", kRouteConnections,
                       R"({"dead_peer_detection":{},"local_cidrs":null,"name":"c1","peer_address":"198.51.100.9",)"
                       R"("peer_cidrs":null,"psk":"k"})")}},
      {.name = "route mode refuses CIDRs",
       .args = {"vpn-gateway-connection-create", "c1", "gw-r", "198.51.100.9", "k", "--local-cidr", "10.1.0.0/24"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: Local CIDR block and peer CIDR block are not supported for VPN connections "
              "under route mode VPN gateway\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
      {.name = "policy mode needs both",
       .args = {"vpn-gateway-connection-create", "c1", "gw-p", "198.51.100.9", "k", "--local-cidr", "10.1.0.0/24"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: Local CIDR block and peer CIDR block are required\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
      {.name = "an admin state that is no boolean",
       .args = {"vpn-gateway-connection-create", "c1", "gw-p", "198.51.100.9", "k", "--admin-state-up", "yes"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: options for admin-state-up are true, false\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
      {.name = "an unknown action",
       .args = {"vpn-gateway-connection-create", "c1", "gw-p", "198.51.100.9", "k", "--dead-peer-detection-action",
                "wait"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: options for --dead-peer-detection-action are restart, clear, hold, none\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
      {.name = "an unknown gateway",
       .args = {"vpn-gateway-connection-create", "c1", "gw-x", "198.51.100.9", "k"},
       .err = "FAILED\nFailed to fetch the vpn gateway gw-x.\n\n" +
              APIFailure(404, "not_found", "Resource gw-x not found"),
       .status = 1},
      {.name = "three arguments",
       .args = {"vpn-gateway-connection-create", "c1", "gw-p", "198.51.100.9"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
      {.name = "flags without --psk",
       .args = {"vpn-gateway-connection-create", "--vpn-id", "gw-p", "--peer-address", "198.51.100.9"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
  });
}

// The view of a connection that a create or update answers with.
TEST_F(VpnConnectionChangeE2E, CreateShowsTheConnection) {
  // These creates succeed, and the fake fills in what the request left out: status down, admin
  // state up, action restart, interval 2, and timeout 10 unless one is given. It also numbers the
  // IDs in create order (r1-fake, r2-fake) and gives a route-mode gateway's connection two
  // tunnels.
  RunCases({
      {.name = "policy mode: its CIDRs, no routes row, the key masked",
       .args = {"vpn-gateway-connection-create", "c1", "gw-p", "198.51.100.9", "given-psk-3", "--local-cidr",
                "10.1.0.0/24", "--peer-cidr", "192.168.5.0/24", "--dead-peer-detection-timeout", "20"},
       .seed = [this] { Two(); },
       .out = "Creating connection c1 of vpn gateway gw-p" + kWho + kPad +
              "ID                                        r1-fake   \n"
              "Name                                      c1   \n"
              "Status                                    down   \n"
              "Admin state up                            true   \n"
              "IKE policy                                -   \n"
              "IPsec policy                              -   \n"
              "Peer IP address                           198.51.100.9   \n"
              "Preshared key                             ********   \n"
              "Authentication mode                       psk   \n"
              "Created                                   2024-01-02T03:04:05+00:00   \n"
              "Tunnels                                   Public IP   Status      \n" +
              kPad +
              "Dead peer detection action                restart   \n"
              "Dead Peer Detection interval in seconds   2   \n"
              "Dead Peer Detection timeout in seconds    20   \n"
              "Local CIDRs                               10.1.0.0/24   \n"
              "Peer CIDRs                                192.168.5.0/24   \n",
       .writes = {Sent("POST", kConnections,
                       R"({"dead_peer_detection":{"timeout":20},"local_cidrs":["10.1.0.0/24"],"name":"c1",)"
                       R"("peer_address":"198.51.100.9","peer_cidrs":["192.168.5.0/24"],"psk":"given-psk-3"})")}},
      {.name = "route mode: its tunnels, and the routes row with the heading line alone",
       .args = {"vpn-gateway-connection-create", "c2", "gw-r", "198.51.100.9", "given-psk-3", "-q"},
       .seed = [this] { Two(); },
       .out = kPad +
              "ID                                        r2-fake   \n"
              "Name                                      c2   \n"
              "Status                                    down   \n"
              "Admin state up                            true   \n"
              "IKE policy                                -   \n"
              "IPsec policy                              -   \n"
              "Peer IP address                           198.51.100.9   \n"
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
              "Peer CIDRs                                -   \n"
              "Attached routes                           ID   Name   Action   Status   Destination   Next hop   Zone   "
              "   \n" +
              kPad,
       .writes = {Sent("POST", kRouteConnections,
                       R"({"local_cidrs":null,"name":"c2","peer_address":"198.51.100.9","peer_cidrs":null,)"
                       R"("psk":"given-psk-3"})")}},
  });
}

// With CONVERT_ARG_TO_FLAG the inputs come as flags alone.
TEST_F(VpnConnectionChangeE2E, CreateInFlagForm) {
  // In flag form a missing --psk gets its own message naming the option, instead of the generic
  // missing-parameters error that Create's "flags without --psk" gets.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  RunCases({
      {.name = "without --psk",
       .args = {"vpn-gateway-connection-create", "--vpn-id", "gw-p", "--peer-address", "198.51.100.9"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: option for --psk is required.\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
  });
}

TEST_F(VpnConnectionChangeE2E, CreateWithoutRouteFeature) {
  // This overrides the fixture's SetUp value for this test only.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ROUTE", "false");
  // Without the feature the binary does not read the gateway and applies the policy-mode CIDR rule
  // to every gateway. The route-mode gw-r therefore gets CIDRs in the body, and the fake refuses
  // them with no_cidrs.
  RunCases({
      {.name = "the gateway is not read: CIDRs always needed",
       .args = {"vpn-gateway-connection-create", "c1", "gw-r", "198.51.100.9", "k"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: Local CIDR block and peer CIDR block are required\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-create"},
      {.name = "and sent to a route-mode gateway, which the API refuses",
       .args = {"vpn-gateway-connection-create", "c1", "gw-r", "198.51.100.9", "k", "--local-cidr", "10.1.0.0/24",
                "--peer-cidr", "192.168.5.0/24", "-q"},
       .seed = [this] { Two(); },
       .err = "Failed to create vpn gateway connection.\nResponse HTTP Status Code: 400\nError code: no_cidrs\n"
              "Error message: A connection of a route mode gateway takes no CIDRs\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("POST", kRouteConnections,
                       R"({"local_cidrs":["10.1.0.0/24"],"name":"c1","peer_address":"198.51.100.9",)"
                       R"("peer_cidrs":["192.168.5.0/24"],"psk":"k"})")}},
  });
}

// The PATCH body holds only the options given. The action is lower-cased, the three dead peer
// detection values go into one object, and passing only --output or an empty --name sends an empty
// object.
TEST_F(VpnConnectionChangeE2E, Update) {
  const std::string patch = kConnections + "/cn-2";
  // This is the quiet failure block; the by-names case expects the normal form, with FAILED and
  // APIFailure.
  const std::string refused =
      "Failed to update vpn gateway connection.\nResponse HTTP Status Code: 400\nError code: "
      "bad\nError message: refused\nTrace ID: fake-trace\n\n";
  // In the full-view case cn-2 keeps its stored CIDRs because the PATCH sends none, and the view
  // shows the key masked even though a new one was sent.
  RunCases({
      {.name = "every option",
       .args = {"vpn-gateway-connection-update", "gw-p", "cn-2", "--admin-state-up", "true",
                "--dead-peer-detection-action", "HOLD", "--dead-peer-detection-interval", "15",
                "--dead-peer-detection-timeout", "60", "--peer-address", "198.51.100.20", "--psk", "given-psk-4",
                "--name", "renamed", "-q"},
       .seed = [this] { Two(); },
       .out = kPad +
              "ID                                        cn-2   \n"
              "Name                                      renamed   \n"
              "Status                                    down   \n"
              "Admin state up                            true   \n"
              "IKE policy                                -   \n"
              "IPsec policy                              -   \n"
              "Peer IP address                           198.51.100.20   \n"
              "Preshared key                             ********   \n"
              "Authentication mode                       psk   \n"
              "Created                                   2024-01-02T03:04:05+00:00   \n"
              "Tunnels                                   Public IP   Status      \n" +
              kPad +
              "Dead peer detection action                hold   \n"
              "Dead Peer Detection interval in seconds   15   \n"
              "Dead Peer Detection timeout in seconds    60   \n"
              "Local CIDRs                               10.0.0.0/24   \n"
              "Peer CIDRs                                192.168.0.0/24   \n",
       .writes = {Sent("PATCH", patch,
                       R"({"admin_state_up":true,"dead_peer_detection":{"action":"hold","interval":15,"timeout":60},)"
                       R"("name":"renamed","peer_address":"198.51.100.20","psk":"given-psk-4"})")}},
      {.name = "by names, with the progress line",
       .args = {"vpn-cnu", "--vpn-name", "p", "-n", "two", "--ike-policy", "ike-9"},
       .seed = Refused("PATCH", patch),
       .out = "Updating connection cn-2 of vpn gateway gw-p" + kWho,
       .err = "FAILED\nFailed to update vpn gateway connection.\n\n" + APIFailure(400, "bad", "refused"),
       .status = 1,
       .writes = {Sent("PATCH", patch, R"({"ike_policy":{"id":"ike-9"}})")}},
      {.name = "only the output option: an empty body",
       .args = {"vpn-gateway-connection-update", "gw-p", "cn-2", "--output", "JSON"},
       .seed = Refused("PATCH", patch),
       .err = refused,
       .status = 1,
       .writes = {Sent("PATCH", patch, "{}")}},
      {.name = "an empty name is not sent",
       .args = {"vpn-gateway-connection-update", "gw-p", "cn-2", "--name", "", "-q"},
       .seed = Refused("PATCH", patch),
       .err = refused,
       .status = 1,
       .writes = {Sent("PATCH", patch, "{}")}},
      {.name = "no option",
       .args = {"vpn-gateway-connection-update", "gw-p", "cn-2"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-update"},
      {.name = "an admin state in capitals is taken, another word is not",
       .args = {"vpn-gateway-connection-update", "gw-p", "cn-2", "--admin-state-up", "off"},
       .seed = [this] { Two(); },
       .err = "FAILED\nIncorrect Usage: options for admin-state-up are true, false\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-update"},
      {.name = "an unknown connection",
       .args = {"vpn-gateway-connection-update", "gw-p", "cn-x", "--name", "n", "-q"},
       .seed = [this] { Two(); },
       .err = "Failed to update vpn gateway connection.\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: VPN gateway connection cn-x not found\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("PATCH", kConnections + "/cn-x", R"({"name":"n"})")}},
  });
}

// JSON of a created or updated connection carries the mask, never the key.
TEST_F(VpnConnectionChangeE2E, JSONMasksTheKey) {
  // Two() comes first so that gw-r exists for the create and cn-2 for the update.
  Two();
  auto created = nlohmann::json::parse(
      home_.Qv({"vpn-gateway-connection-create", "c1", "gw-r", "198.51.100.9", "given-psk-5", "--output", "JSON"}).out);
  // The create was sent with a real key, yet its JSON holds the mask, and the record also names
  // the gateway's mode under route_mode.
  EXPECT_EQ(created["psk"], "********");
  EXPECT_EQ(created["route_mode"], "route");
  auto updated = nlohmann::json::parse(
      home_.Qv({"vpn-gateway-connection-update", "gw-p", "cn-2", "--psk", "given-psk-6", "--json"}).out);
  EXPECT_EQ(updated["psk"], "********");
  // The fake stores what it received, so this confirms the mask is applied only to what is
  // printed.
  EXPECT_EQ(api_.Item(kConnections, "cn-2")["psk"], "given-psk-6");  // sent unchanged
}

// A key given on the command line reaches neither standard output, standard error nor
// the trace, whatever the output form; the stored one neither.
TEST_F(VpnConnectionChangeE2E, GivenKeyNeverShown) {
  // Two() gives cn-2 a stored key, which the listing commands at the end of the list would expose
  // if they printed keys.
  Two();
  // Tracing writes out the HTTP exchanges as well. The check below confirms the trace appeared,
  // since without it the key checks would pass without testing anything.
  home_.SetEnv("CORVANECLOUD_TRACE", "true");
  // The runs cover create and update in table and JSON forms, plus two listings that read stored
  // connections.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"vpn-gateway-connection-create", "c1", "gw-r", "198.51.100.9", "given-psk-7"},
           {"vpn-gateway-connection-create", "--name", "c2", "--vpn-id", "gw-r", "--peer-address", "198.51.100.9",
            "--psk", "given-psk-7", "--json"},
           {"vpn-gateway-connection-update", "gw-p", "cn-2", "--psk", "given-psk-7"},
           {"vpn-gateway-connection-update", "gw-p", "cn-2", "--psk", "given-psk-7", "--output", "JSON"},
           {"ike-policy-connections", "ike-x"},
           {"vpn-gateway-connections", "gw-p", "--json"}}) {
    // The first and last words are enough to tell the six runs apart when one fails.
    SCOPED_TRACE(args[0] + " " + args.back());
    RunResult r = home_.Qv(args);
    EXPECT_THAT(r.out + r.err, HasSubstr("/v1/"));  // the trace is on
    // Checking the common prefix catches any key given in this test.
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("given-psk")));
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("s3cret-key")));
  }
}

// The address and length become the last two parts of the path, and the request has no body. A bad
// length such as 40 is sent unchanged and left to the API to refuse. Removing a local CIDR asks
// for confirmation unless -f is given, while removing a peer CIDR does not ask.
TEST_F(VpnConnectionChangeE2E, Cidrs) {
  // The trailing slash lets each case append local_cidrs/... or peer_cidrs/... directly.
  const std::string cidrs = kConnections + "/cn-2/";
  RunCases({
      {.name = "add a local CIDR",
       .args = {"vpn-gateway-connection-local-cidr-add", "gw-p", "cn-2", "10.3.0.0", "24"},
       .seed = [this] { Two(); },
       .out =
           "Adding local CIDR 10.3.0.0 of vpn gateway connection cn-2" + kWho + "OK\nLocal CIDR 10.3.0.0 is added.\n",
       .writes = {Sent("PUT", cidrs + "local_cidrs/10.3.0.0/24", "")}},
      {.name = "add a peer CIDR by names; JSON only quiets",
       .args = {"vpn-pca", "--vpn-name", "p", "--connection-name", "two", "--prefix-address", "192.168.7.0",
                "--prefix-length", "24", "--output", "JSON"},
       .seed = [this] { Two(); },
       .out = "Peer CIDR 192.168.7.0 is added.\n",
       .writes = {Sent("PUT", cidrs + "peer_cidrs/192.168.7.0/24", "")}},
      {.name = "remove a local CIDR, confirmed",
       .args = {"vpn-gateway-connection-local-cidr-delete", "gw-p", "cn-2", "10.0.0.0", "24"},
       .seed = [this] { Two(); },
       .input = "y\n",
       .out = "This will remove local CIDR 10.0.0.0 and cannot be undone. Continue [y/N] ?> y\n"
              "Removing local CIDR 10.0.0.0 from vpn gateway connection cn-2" +
              kWho + "OK\nLocal CIDR 10.0.0.0 is removed.\n",
       .writes = {Sent("DELETE", cidrs + "local_cidrs/10.0.0.0/24", "")}},
      {.name = "remove a local CIDR, declined: nothing sent",
       .args = {"vpn-lcd", "gw-p", "cn-2", "10.0.0.0", "24"},
       .seed = [this] { Two(); },
       .input = "n\n",
       .out = "This will remove local CIDR 10.0.0.0 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "remove a peer CIDR: no question",
       .args = {"vpn-gateway-connection-peer-cidr-delete", "gw-p", "cn-2", "192.168.0.0", "24", "-q"},
       .seed = [this] { Two(); },
       .out = "Peer CIDR 192.168.0.0 is removed.\n",
       .writes = {Sent("DELETE", cidrs + "peer_cidrs/192.168.0.0/24", "")}},
      {.name = "a CIDR the connection lacks",
       .args = {"vpn-gateway-connection-local-cidr-delete", "gw-p", "cn-2", "10.9.0.0", "24", "-f", "-q"},
       .seed = [this] { Two(); },
       .err = "Failed to remove local CIDR.\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: The local CIDR 10.9.0.0/24 not found\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("DELETE", cidrs + "local_cidrs/10.9.0.0/24", "")}},
      {.name = "a bad prefix, judged by the API",
       .args = {"vpn-gateway-connection-peer-cidr-add", "gw-p", "cn-2", "192.168.7.0", "40", "-q"},
       .seed = [this] { Two(); },
       .err = "Failed to add peer CIDR.\nResponse HTTP Status Code: 400\nError code: bad_cidr\n"
              "Error message: 192.168.7.0/40 is not a CIDR block\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("PUT", cidrs + "peer_cidrs/192.168.7.0/40", "")}},
      {.name = "three arguments",
       .args = {"vpn-gateway-connection-local-cidr-add", "gw-p", "cn-2", "10.3.0.0"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpn-gateway-connection-local-cidr-add"},
  });
}

}  // namespace
}  // namespace qv::e2e::vpngw_change_cases
