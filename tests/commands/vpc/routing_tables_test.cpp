// The routing table commands of a VPC in the real binary against the fake.
#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {
namespace {

// These are the routing table commands of a VPC, checked by exact output, exit status and the
// fake's write requests. They cover the list, the get view with its inline routes, the three
// ingress switches and delete.
TEST_F(VpcE2E, RoutingTables) {
  // The fake gives each VPC its default table, vpc-b-rt; one more holds a route.
  auto two = [this] {
    // AddVpc alone gives vpc-b its default table, vpc-b-rt, named default-table; the list shows it
    // with Is default true.
    AddVpc("vpc-b", "beta");
    // rtb-2 has no name, so list and get print - for it. Its is_default false sets it apart from
    // the default table in the list.
    api_.Seed("/v1/vpcs/vpc-b/routing_tables", {{"id", "rtb-2"}, {"lifecycle_state", "stable"}, {"is_default", false}});
    // The route under rtb-2 shows in get's Routes section as one row of ID, name, zone, action,
    // destination and next hop.
    api_.Seed("/v1/vpcs/vpc-b/routing_tables/rtb-2/routes", {{"id", "r-1"},
                                                             {"name", "hop"},
                                                             {"action", "deliver"},
                                                             {"destination", "10.9.0.0/24"},
                                                             {"next_hop", {{"address", "10.0.0.9"}}},
                                                             {"zone", {{"name", "us-south-1"}}}});
  };
  // The label column is wider than in other views because of the Route ... Ingress rows, and unset
  // ingress fields print false. Create accepts TRUE for --fibrelane-ingress and posts only the
  // name and that switch; yes for --hubspan fails and lists false and true. Update posts only the
  // switch given. With no option, or with the VPC and table given only by --vpc-id and --id, it
  // fails with status 2, and in --json mode the message lacks FAILED. The expected delete writes
  // list rtb-2 before vpc-b-rt, though the arguments name vpc-b-rt first.
  RunCases({
      {.name = "list",
       .args = {"vpc-routing-tables", "vpc-b"},
       .seed = two,
       .out = "Listing routing tables of vpc vpc-b" + kWho +
              "ID         Name            Status   Is default   Created   \n"
              "vpc-b-rt   default-table   stable   true         2024-01-02T03:04:05+00:00   \n"
              "rtb-2      -               stable   false        2024-01-02T03:04:05+00:00   \n"},
      {.name = "get with its routes",
       .args = {"vpc-routing-table", "vpc-b", "rtb-2", "-q"},
       .seed = two,
       .out = "                             \n"
              "ID                        rtb-2   \n"
              "Name                      -   \n"
              "Status                    stable   \n"
              "Route Fibrelane Ingress   false   \n"
              "Route Hubspan Ingress     false   \n"
              "Route VPC Zones Ingress   false   \n"
              "Routes                    ID    Name   Zone         Action    Destination   Next hop      \n"
              "                          r-1   hop    us-south-1   deliver   10.9.0.0/24   10.0.0.9      \n"
              "                             \n"
              "Subnets                   ID                          Name      \n"
              "                          No subnets were attached.      \n"
              "                             \n"
              "Created                   2024-01-02T03:04:05+00:00   \n"},
      {.name = "create with ingress in capitals",
       .args = {"vpc-routing-table-create", "vpc-b", "--name", "t3", "--fibrelane-ingress", "TRUE", "-q"},
       .seed = two,
       .out = "                             \n"
              "ID                        r1-fake   \n"
              "Name                      t3   \n"
              "Status                       \n"
              "Route Fibrelane Ingress   true   \n"
              "Route Hubspan Ingress     false   \n"
              "Route VPC Zones Ingress   false   \n"
              "Routes                    ID                                             Name      \n"
              "                          No routes were created in the routing table.      \n"
              "                             \n"
              "Subnets                   ID                          Name      \n"
              "                          No subnets were attached.      \n"
              "                             \n"
              "Created                   2024-01-02T03:04:05+00:00   \n",
       .writes = {R"(POST /v1/vpcs/vpc-b/routing_tables {"name":"t3","route_fibrelane_ingress":true})"}},
      {.name = "create with a bad ingress value",
       .args = {"vpc-routing-table-create", "vpc-b", "--hubspan", "yes"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: Options for hubspan-ingress, hubspan are false, true.\n\n",
       .status = 2,
       .help = "vpc-routing-table-create"},
      {.name = "update with only an ingress switch",
       .args = {"vpc-routing-table-update", "vpc-b", "rtb-2", "--hubspan-ingress", "false", "-q"},
       .seed = two,
       .out = "                             \n"
              "ID                        rtb-2   \n"
              "Name                      -   \n"
              "Status                    stable   \n"
              "Route Fibrelane Ingress   false   \n"
              "Route Hubspan Ingress     false   \n"
              "Route VPC Zones Ingress   false   \n"
              "Routes                    ID                                             Name      \n"
              "                          No routes were created in the routing table.      \n"
              "                             \n"
              "Subnets                   ID                          Name      \n"
              "                          No subnets were attached.      \n"
              "                             \n"
              "Created                   2024-01-02T03:04:05+00:00   \n",
       .writes = {R"(PATCH /v1/vpcs/vpc-b/routing_tables/rtb-2 {"route_hubspan_ingress":false})"}},
      {.name = "update with no option at all",
       .args = {"vpc-routing-table-update", "vpc-b", "rtb-2"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "vpc-routing-table-update"},
      {.name = "update given only the IDs as flags",
       .args = {"vpc-routing-table-update", "--vpc-id", "vpc-b", "--id", "rtb-2", "--json"},
       .seed = two,
       .err = "Incorrect Usage: Please pass at least one of the flags.\n",
       .status = 2,
       .help = "vpc-routing-table-update"},
      {.name = "delete two, forced",
       .args = {"vpc-routing-table-delete", "vpc-b", "vpc-b-rt", "rtb-2", "-f"},
       .seed = two,
       .out = "Deleting routing table vpc-b-rt, rtb-2 from vpc vpc-b" + kWho +
              "OK\nRouting table vpc-b-rt, rtb-2 are deleted.\n",
       .writes = {"DELETE /v1/vpcs/vpc-b/routing_tables/rtb-2 ", "DELETE /v1/vpcs/vpc-b/routing_tables/vpc-b-rt "}},
  });
}

}  // namespace
}  // namespace qv::e2e

namespace qv::e2e {
namespace {

// get's JSON is the table's record with its full routes in place of the references.
TEST_F(VpcE2E, RoutingTableJSONHoldsTheFullRoutes) {
  AddVpc("vpc-b", "beta");
  // The default table vpc-b-rt, which comes from AddVpc, gets one drop route with only an id and
  // an action.
  api_.Seed("/v1/vpcs/vpc-b/routing_tables/vpc-b-rt/routes", {{"id", "r-1"}, {"action", "drop"}});
  // The record is read through the binary's --json output rather than from the fake's store.
  RunResult r = home_.Qv({"vpc-routing-table", "vpc-b", "vpc-b-rt", "--json"});
  // A nonzero exit stops the test before parsing and shows stderr.
  ASSERT_EQ(r.status, 0) << r.err;
  // ordered_json keeps the keys in printed order, so the check sees that routes comes last, after
  // subnets, while the other keys run in alphabetical order. Plain json would sort the keys and
  // hide this.
  auto got = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  // items() yields each key with its value; only the key is kept.
  for (const auto& [key, value] : got.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"created_at", "href", "id", "is_default", "lifecycle_state", "name",
                                            "resource_type", "subnets", "routes"}));
  // The route comes back as the seeded record, so its action is present.
  ASSERT_EQ(got["routes"].size(), 1u);
  EXPECT_EQ(got["routes"][0]["action"], "drop");
}

}  // namespace
}  // namespace qv::e2e
