// The routing table, interface and reserved IP views, exactly as printed.
#include "commands/common/printers.hpp"

#include <gtest/gtest.h>

#include "api/records/record.hpp"
#include "models/floating_ip.hpp"
#include "models/network_interface.hpp"
#include "models/reserved_ip.hpp"
#include "models/route.hpp"
#include "models/routing_table.hpp"
#include "models/subnet_refs.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

using testing::Console;
using testing::FeatureOverride;

// Decodes a JSON literal into a record of type T through the API decoder. A decode failure is
// thrown as a FatalError, so a malformed fixture stops the test instead of printing an empty
// record.
template <class T>
T Decoded(const char* json) {
  T record;
  auto r = api::DecodeJSON(json, record);
  if (!r) throw FatalError(r.error().Message());
  return record;
}

// Each test prints into its own Console. Colours are switched off so the expected strings carry no
// escape sequences, and the generation is put back to 2 after every test so a case that sets 1
// cannot leak into the next.
class PrintersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::terminal::SetColorsOff(true);
    plugin::CurrentGeneration = 2;
  }
  void TearDown() override { plugin::CurrentGeneration = 2; }
  Console console;
};

// A routing table holding one route reference and no subnets, printed below both without and with
// fetched route details.
constexpr const char* kTable = R"({"id":"rt1","name":"main","lifecycle_state":"stable",
  "routes":[{"id":"r1","name":"out"}],"subnets":[]})";

// With ROUTING_TABLE off there are no ingress rows, and routes are listed only by ID and name from
// the references inside the table itself. The empty subnet list prints its message under the
// column titles.
TEST_F(PrintersTest, RoutingTableWithoutIngressRows) {
  FeatureOverride off("ROUTING_TABLE", false);
  PrintRoutingTable(*console.ui, Decoded<models::RoutingTable>(kTable));
  EXPECT_EQ(console.out.str(),
            "             \n"
            "ID        rt1   \n"
            "Name      main   \n"
            "Status    stable   \n"
            "Routes    ID   Name      \n"
            "          r1   out      \n"
            "             \n"
            "Subnets   ID                          Name      \n"
            "          No subnets were attached.      \n"
            "             \n"
            "Created   -   \n");
}

// With the feature on and routes passed in, three ingress rows come before Routes and each route
// gets six columns. The label column widens to the longest label plus three: "Route VPC Zones
// Ingress" is 23 characters, so labels pad to 26, against 10 in the test above.
TEST_F(PrintersTest, RoutingTableWithFetchedRoutes) {
  FeatureOverride on("ROUTING_TABLE", true);
  // The second route has no name, zone or next hop, so each of those cells prints "-". The first
  // route's Next hop cell shows the hop's ID "hop", not its address 1.2.3.4.
  auto routes = Decoded<models::RouteCollection>(R"({"routes":[
      {"id":"r1","name":"a","zone":{"name":"z1"},"action":"deliver","destination":"10.0.0.0/8",
       "next_hop":{"id":"hop","address":"1.2.3.4"}},
      {"id":"r2","action":"drop","destination":"0.0.0.0/0","next_hop":{}}]})");
  PrintRoutingTable(*console.ui, Decoded<models::RoutingTable>(kTable), routes.Routes);
  std::string out = console.out.str();
  EXPECT_NE(out.find("Route Fibrelane Ingress   false   \n"
                     "Route Hubspan Ingress     false   \n"
                     "Route VPC Zones Ingress   false   \n"
                     "Routes                    ID   Name   Zone   Action    Destination   Next hop      \n"
                     "                          r1   a      z1     deliver   10.0.0.0/8    hop      \n"
                     "                          r2   -      -      drop      0.0.0.0/0     -      \n"),
            std::string::npos)
      << out;
  // Status must be padded to the same 26-character label width as the ingress rows.
  EXPECT_NE(out.find("Status                    stable   \n"), std::string::npos) << out;

  // Fetched but empty: the message under the six titles, not the references.
  EXPECT_EQ(PrintRoutingTableRoutesFull(std::vector<std::optional<models::Route>>{}),
            "ID                                             Name   Zone   Action   Destination   Next hop   \n"
            "No routes were created in the routing table.   \n");
}

// The first IP's ID matches primary_ip; the second has no ID. The subnet's name is empty, and two
// security groups are attached.
constexpr const char* kNic = R"({"id":"n1","name":"eth0","status":"available","type":"primary",
  "allow_ip_spoofing":true,"port_speed":1000,"subnet":{"id":"s1","name":""},
  "primary_ip":{"id":"ip1"},"ips":[{"id":"ip1","name":"a","address":"10.0.0.4","resource_type":"subnet_reserved_ip"},
    {"name":"b","address":"10.0.0.5"}],
  "security_groups":[{"id":"g1","name":"sg-a"},{"id":"g2","name":"sg-b"}],"floating_ips":[]})";

// ip1 is typed Primary because its ID equals primary_ip's ID, and the other is typed Secondary.
// The Subnet row shows the ID "s1", and a missing ID or resource type prints "-".
TEST_F(PrintersTest, InterfaceView) {
  FeatureOverride spoof("ALLOW_IP_SPOOFING", true);
  PrintInterface(*console.ui, Decoded<models::NetworkInterface>(kNic));
  EXPECT_EQ(console.out.str(),
            "                            \n"
            "ID                       n1   \n"
            "Name                     eth0   \n"
            "Status                   available   \n"
            "Type                     primary   \n"
            "Source IP Spoofing       true   \n"
            "Subnet                   s1   \n"
            "Speed                    1000   \n"
            "Private IP               ID    Type        Name   Address    Resource type      \n"
            "                         ip1   Primary     a      10.0.0.4   subnet_reserved_ip      \n"
            "                         -     Secondary   b      10.0.0.5   -      \n"
            "                            \n"
            "Security groups          ID   Name      \n"
            "                         g1   sg-a      \n"
            "                         g2   sg-b      \n"
            "                            \n"
            "Attached Floating IP:    No Floating IP attached   \n"
            "Created                  -   \n");
}

// Generation 1 with spoofing off: no spoofing, speed, private IP or security group rows are
// printed. A row for the primary IPv4 address appears, and its empty value prints "-". "The
// primary IPv4 address" is 24 characters, so labels pad to 27.
TEST_F(PrintersTest, InterfaceViewOptionalRows) {
  FeatureOverride spoof("ALLOW_IP_SPOOFING", false);
  plugin::CurrentGeneration = 1;
  PrintInterface(*console.ui, Decoded<models::NetworkInterface>(R"({"id":"n1","primary_ipv4_address":""})"));
  EXPECT_EQ(console.out.str(),
            "                              \n"
            "ID                         n1   \n"
            "Name                       -   \n"
            "Status                     -   \n"
            "Type                       -   \n"
            "Subnet                     -   \n"
            "The primary IPv4 address   -   \n"
            "Attached Floating IP:      No Floating IP attached   \n"
            "Created                    -   \n");
}

// The header gains Source IP Spoofing and Speed only in the generation-2, spoofing-on case. Both
// cases print the same row for kNic.
TEST_F(PrintersTest, InterfaceList) {
  struct Case {
    bool spoofing;
    int generation;
    std::string header;
  } cases[] = {
      {true, 2,
       "ID   Name   Type      Subnet   Primary address   Security groups   FloatIPs   Created   Status      Source IP "
       "Spoofing   Speed   \n"},
      {false, 1, "ID   Name   Type      Subnet   Primary address   Security groups   FloatIPs   Created   Status   \n"},
  };
  for (const auto& c : cases) {
    FeatureOverride spoof("ALLOW_IP_SPOOFING", c.spoofing);
    plugin::CurrentGeneration = c.generation;
    Console out;
    PrintInterfaces(*out.ui, {Decoded<models::NetworkInterface>(kNic)});
    std::string text = out.out.str();
    // Only the header line, up to and including its newline, is compared.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.header) << c.generation;
    // The subnet has no name: "-" here, unlike the view. Two groups take two lines.
    EXPECT_NE(text.find("n1   eth0   primary   -        -                 sg-a              -          -         "
                        "available"),
              std::string::npos)
        << text;
    // The second group goes on its own line, with blanks standing in for every column before
    // Security groups.
    EXPECT_NE(text.find("\n                                                 sg-b              "), std::string::npos)
        << text;
  }
}

// Target takes one of several shapes. An interface adds an Instance ID column, filled with "i1"
// from an instances href and left blank for a bare_metal_servers href, and its missing name prints
// "-". Any other resource type has three columns, and no target at all prints "-".
TEST_F(PrintersTest, ReservedIPTarget) {
  struct Case {
    const char* target;
    std::string want;
  } cases[] = {
      {R"("target":{"id":"n1","name":"eth0","resource_type":"network_interface",
          "href":"https://h/v1/instances/i1/network_interfaces/n1"})",
       "Target        ID   Name   Resource type       Instance ID      \n"
       "              n1   eth0   network_interface   i1      \n"},
      {R"("target":{"id":"n1","resource_type":"network_interface",
          "href":"https://h/v1/bare_metal_servers/b1/network_interfaces/n1"})",
       "Target        ID   Name   Resource type       Instance ID      \n"
       "              n1   -      network_interface         \n"},
      {R"("target":{"id":"e1","name":"gw","resource_type":"endpoint_gateway"})",
       "Target        ID   Name   Resource type      \n"
       "              e1   gw     endpoint_gateway      \n"},
      {R"("owner":"user")", "Target        -   \n"},
  };
  for (const auto& c : cases) {
    Console out;
    // Each case splices its own target or owner field into the same reserved IP, so the Auto
    // Delete row is checked in every shape.
    std::string json =
        std::string(R"({"id":"r1","name":"ip","address":"10.0.0.9","auto_delete":false,)") + c.target + "}";
    PrintReservedIP(*out.ui, Decoded<models::ReservedIP>(json.c_str()));
    std::string text = out.out.str();
    EXPECT_NE(text.find("Auto Delete   false   \n"), std::string::npos) << text;
    EXPECT_NE(text.find(c.want), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace qv::commands::common
