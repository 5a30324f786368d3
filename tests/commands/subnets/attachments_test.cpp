// The commands on what is attached to a subnet (subnet-public-gateway,
// subnet-public-gateway-detach, subnet-routing-table) in the real binary against the
// fake: one table of cases per command.
#include "commands/subnets/subnet_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::subnet_attachment_cases {
namespace {

// Adds two seeders to SubnetE2E, one for the public gateway commands and one for the routing table
// command. Each is used as a case's .seed or called directly.
class SubnetAttachmentE2E : public SubnetE2E {
 protected:
  // Subnet sn-g (named "with-gw") bound to gateway pgw-1, sn-n (named "bare") bound to nothing.
  void SeedGateway() {
    // A full gateway record with floating IP, VPC and resource group, so every section of the view
    // is filled. Its floating address appears again in kGatewayView and in the JSON check.
    Seed("/v1/public_gateways", {{"id", "pgw-1"},
                                 {"name", "gw"},
                                 {"status", "available"},
                                 {"vpc", {{"id", "vpc-1"}, {"name", "vpc-1-name"}}},
                                 {"zone", {{"name", "us-south-1"}}},
                                 {"floating_ip", {{"id", "fip-1"}, {"name", "ip"}, {"address", "203.0.113.7"}}},
                                 {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}});
    // The extra fields merge a reference to pgw-1 into sn-g, and the commands follow that
    // reference from the subnet to the gateway.
    AddSubnet("sn-g", "with-gw", "vpc-1", "us-south-1", {{"public_gateway", {{"id", "pgw-1"}, {"name", "gw"}}}});
    // With no public_gateway field this subnet draws the API's 404 in the show and detach cases.
    AddSubnet("sn-n", "bare", "vpc-1");
  }
  // Subnet sn-t bound to table rt-1 (two routes, two subnets), sn-e to rt-e (nothing).
  void SeedTables() {
    // The routing tables live under the VPC's path, so vpc-1 is added first.
    AddVpc("vpc-1", "vpc-1-name");
    // r-2 has no name and prints "-". sn-x is never added as a subnet, yet it is listed, so the
    // Subnets rows come from the table's own record.
    Seed("/v1/vpcs/vpc-1/routing_tables",
         {{"id", "rt-1"},
          {"name", "main"},
          {"lifecycle_state", "stable"},
          {"route_fibrelane_ingress", true},
          {"route_hubspan_ingress", false},
          {"route_vpc_zone_ingress", false},
          {"routes", {{{"id", "r-1"}, {"name", "out"}}, {{"id", "r-2"}}}},
          {"subnets", {{{"id", "sn-t"}, {"name", "tabled"}}, {{"id", "sn-x"}, {"name", "other"}}}}});
    // A bare table with no name, flags, routes or subnets. It shows "-", false and the empty-list
    // messages in text, and null for those fields in JSON.
    Seed("/v1/vpcs/vpc-1/routing_tables", {{"id", "rt-e"}, {"lifecycle_state", "pending"}});
    AddSubnet("sn-t", "tabled", "vpc-1", "us-south-1", {{"routing_table", {{"id", "rt-1"}, {"name", "main"}}}});
    // The name is empty, so sn-e is only ever reached by ID.
    AddSubnet("sn-e", "", "vpc-1", "us-south-1", {{"routing_table", {{"id", "rt-e"}}}});
  }
};

// Narrower than the other file's kBlank because the gateway view has a narrower key column. Each
// file's own namespace lets both be called kBlank.
const std::string kBlank = "                    \n";
// The gateway view without the "Getting" line, shared by the by-ID, by-name, quiet and hierarchy
// cases.
const std::string kGatewayView = kBlank +
                                 "ID               pgw-1   \n"
                                 "Name             gw   \n"
                                 "CRN              crn:v1:fake:public:is::a/fake::pgw-1   \n"
                                 "Status           available   \n"
                                 "Zone             us-south-1   \n"
                                 "Created          2024-01-02T03:04:05+00:00   \n"
                                 "Floating IP      ID      Name   Address      \n"
                                 "                 fip-1   ip     203.0.113.7      \n" +
                                 kBlank +
                                 "VPC              ID      Name      \n"
                                 "                 vpc-1   vpc-1-name      \n" +
                                 kBlank +
                                 "Resource group   ID       Name      \n"
                                 "                 rg-e2e   Default      \n" +
                                 kBlank;

TEST_F(SubnetAttachmentE2E, ShowPublicGateway) {
  auto gateway = [this] { SeedGateway(); };
  // A name no subnet has fails before any "Getting" line, with status 1. An unsupported --output
  // value is a usage error with status 2 and prints the command's help.
  RunCases({
      {.name = "by ID",
       .args = {"subnet-public-gateway", "sn-g"},
       .seed = gateway,
       .out = "Getting public gateway of subnet sn-g" + kWho + kGatewayView},
      {.name = "by name", .args = {"subnet-pubgw", "-n", "with-gw", "-q"}, .seed = gateway, .out = kGatewayView},
      {.name = "a subnet without one: the API's message alone",
       .args = {"subnet-public-gateway", "sn-n"},
       .seed = gateway,
       .out = "Getting public gateway of subnet sn-n" + kWho,
       .err = APIFailure(404, "not_found", "The public_gateway of subnet sn-n not found"),
       .status = 1},
      {.name = "by a name no subnet has",
       .args = {"subnet-public-gateway", "-n", "nope"},
       .seed = gateway,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "bad output format",
       .args = {"subnet-public-gateway", "sn-g", "--output", "yaml"},
       .seed = gateway,
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "subnet-public-gateway"},
  });
}

// The JSON of a subnet's gateway is that of the gateway itself.
TEST_F(SubnetAttachmentE2E, PublicGatewayJSONIsTheGateways) {
  SeedGateway();
  // Fetches the same gateway twice, once through the subnet and once directly, so the two outputs
  // can be compared byte for byte.
  RunResult by_subnet = home_.Qv({"subnet-public-gateway", "sn-g", "--json"});
  RunResult own = home_.Qv({"public-gateway", "pgw-1", "--json"});
  ASSERT_EQ(by_subnet.status, 0) << by_subnet.err;
  EXPECT_EQ(by_subnet.out, own.out);
  // Also checks a nested value, so two equal but empty outputs could not pass.
  EXPECT_EQ(nlohmann::json::parse(by_subnet.out)["floating_ip"]["address"], "203.0.113.7");
}

TEST_F(SubnetAttachmentE2E, DetachPublicGateway) {
  auto gateway = [this] { SeedGateway(); };
  // The exact write each detach case expects, in the form the fake records it.
  const std::string detach = "DELETE /v1/subnets/sn-g/public_gateway ";
  // Detach asks for no confirmation, so the DELETE goes out at once. For sn-n the DELETE is still
  // sent and the API's 404 is what fails it. With no subnet given, the command stops with status 2
  // before any write.
  RunCases({
      {.name = "at once, without a question",
       .args = {"subnet-public-gateway-detach", "sn-g"},
       .seed = gateway,
       .out = "Detaching public gateway from subnet sn-g" + kWho + "OK\nPublic gateway is detached.\n",
       .writes = {detach}},
      {.name = "quiet, by name",
       .args = {"subnet-pubgwd", "-n", "with-gw", "-q"},
       .seed = gateway,
       .out = "Public gateway is detached.\n",
       .writes = {detach}},
      {.name = "a subnet without one",
       .args = {"subnet-public-gateway-detach", "sn-n"},
       .seed = gateway,
       .out = "Detaching public gateway from subnet sn-n" + kWho,
       .err = APIFailure(404, "not_found", "The public gateway of subnet sn-n not found"),
       .status = 1,
       .writes = {"DELETE /v1/subnets/sn-n/public_gateway "}},
      {.name = "no subnet named",
       .args = {"subnet-public-gateway-detach"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "subnet-public-gateway-detach"},
  });
}

TEST_F(SubnetAttachmentE2E, ShowRoutingTable) {
  auto tables = [this] { SeedTables(); };
  // The ingress rows print the three boolean flags seeded on rt-1. The key column is 26 wide:
  // "Route Fibrelane Ingress" is 23 characters, plus 3 of padding.
  const std::string view =
      "                             \n"
      "ID                        rt-1   \n"
      "Name                      main   \n"
      "Status                    stable   \n"
      "Route Fibrelane Ingress   true   \n"
      "Route Hubspan Ingress     false   \n"
      "Route VPC Zones Ingress   false   \n"
      "Routes                    ID    Name      \n"
      "                          r-1   out      \n"
      "                          r-2   -      \n"
      "                             \n"
      "Subnets                   ID     Name      \n"
      "                          sn-t   tabled      \n"
      "                          sn-x   other      \n"
      "                             \n"
      "Created                   2024-01-02T03:04:05+00:00   \n";
  // The JSON case prints the routing table record alone, with the fields it lacks written as null.
  RunCases({
      {.name = "the table's route references and subnets",
       .args = {"subnet-routing-table", "sn-t"},
       .seed = tables,
       .out = "Getting routing table of subnet sn-t" + kWho + view},
      {.name = "nothing in it",
       .args = {"subnet-rt", "-n", "tabled", "-q"},
       .seed =
           [this] {
             SeedTables();
             // Points sn-t at the empty rt-e, so looking it up by the name "tabled" shows rt-e's
             // empty view.
             api_.Update("/v1/subnets", "sn-t", [](nlohmann::json& s) { s["routing_table"]["id"] = "rt-e"; });
           },
       .out = "                             \n"
              "ID                        rt-e   \n"
              "Name                      -   \n"
              "Status                    pending   \n"
              "Route Fibrelane Ingress   false   \n"
              "Route Hubspan Ingress     false   \n"
              "Route VPC Zones Ingress   false   \n"
              "Routes                    ID                                             Name      \n"
              "                          No routes were created in the routing table.      \n"
              "                             \n"
              "Subnets                   ID                          Name      \n"
              "                          No subnets were attached.      \n"
              "                             \n"
              "Created                   2024-01-02T03:04:05+00:00   \n"},
      {.name = "JSON is the bare record",
       .args = {"subnet-routing-table", "sn-e", "--json"},
       .seed = tables,
       .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" +
              Base() + R"(/v1/vpcs/vpc-1/routing_tables/rt-e",
    "id": "rt-e",
    "lifecycle_state": "pending",
    "name": null,
    "resource_type": null,
    "routes": null,
    "subnets": null
})"},
      {.name = "unknown subnet",
       .args = {"subnet-routing-table", "sn-z"},
       .out = "Getting routing table of subnet sn-z" + kWho,
       .err = APIFailure(404, "not_found", "Subnet sn-z not found"),
       .status = 1},
  });
}

// The ingress rows need ROUTING_TABLE; the command itself ROUTING_TABLE_EGRESS.
TEST_F(SubnetAttachmentE2E, RoutingTableFeatures) {
  // With ROUTING_TABLE off the three ingress rows are dropped and the key column shrinks to 10:
  // "Subnets" is 7 characters, plus 3.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ROUTING_TABLE", "false");
  auto tables = [this] { SeedTables(); };
  RunCases({{.name = "no ingress rows",
             .args = {"subnet-routing-table", "sn-t", "-q"},
             .seed = tables,
             .out = "             \n"
                    "ID        rt-1   \n"
                    "Name      main   \n"
                    "Status    stable   \n"
                    "Routes    ID    Name      \n"
                    "          r-1   out      \n"
                    "          r-2   -      \n"
                    "             \n"
                    "Subnets   ID     Name      \n"
                    "          sn-t   tabled      \n"
                    "          sn-x   other      \n"
                    "             \n"
                    "Created   2024-01-02T03:04:05+00:00   \n"}});
  // ROUTING_TABLE is still off from above. Turning ROUTING_TABLE_EGRESS off as well removes the
  // command, and the binary answers with no help topic and status 3.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ROUTING_TABLE_EGRESS", "false");
  RunCases({{.name = "no command",
             .args = {"subnet-routing-table", "sn-t"},
             .seed = tables,
             .err = "No help topic for 'subnet-routing-table'\n",
             .status = 3}});
}

// The subgroups of the hierarchy run the same actions.
TEST_F(SubnetAttachmentE2E, HierarchyNames) {
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "3.0");
  // With version 3.0, the nested "subnet public-gateway get" and "detach" give the same quiet
  // output and the same DELETE as the flat commands.
  RunCases({
      {.name = "get",
       .args = {"subnet", "public-gateway", "get", "sn-g", "-q"},
       .seed = [this] { SeedGateway(); },
       .out = kGatewayView},
      {.name = "detach",
       .args = {"subnet", "public-gateway", "detach", "sn-g", "-q"},
       .seed = [this] { SeedGateway(); },
       .out = "Public gateway is detached.\n",
       .writes = {"DELETE /v1/subnets/sn-g/public_gateway "}},
  });
}

}  // namespace
}  // namespace qv::e2e::subnet_attachment_cases
