// The route commands of a routing table in the real binary against the fake.
#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {
namespace {

// These are route commands nested one level deeper, under a routing table, so every path names
// both the VPC and the table.
TEST_F(VpcE2E, RoutingTableRoutes) {
  // vpc-b-rt is the table the VPC gets from AddVpc; the get case reaches it by its name,
  // default-table. This path feeds both the seeds and the expected POST and DELETE lines.
  const std::string routes = "/v1/vpcs/vpc-b/routing_tables/vpc-b-rt/routes";
  // The seed has two routes: r-1 with every field, and r-2 with only an action and a destination.
  // The list prints - for r-2's name, next hop and zone, and leaves its status blank.
  auto two = [this, routes] {
    AddVpc("vpc-b", "beta");
    api_.Seed(routes, {{"id", "r-1"},
                       {"name", "hop"},
                       {"action", "deliver"},
                       {"lifecycle_state", "stable"},
                       {"destination", "10.9.0.0/24"},
                       {"next_hop", {{"address", "10.0.0.9"}}},
                       {"zone", {{"name", "us-south-1"}}}});
    api_.Seed(routes, {{"id", "r-2"}, {"action", "drop"}, {"destination", "10.8.0.0/24"}});
  };
  // The command name is used both as the first argument and as the expected help topic.
  const std::string create = "vpc-routing-table-route-create";
  // The fake numbers what it creates over the whole run.
  auto created = [](const std::string& id, const std::string& action, const std::string& hop_row) {
    // This builds the quiet view of a created route. The id differs per case because the fake
    // counts creations over the run: the VPN case runs first and gets r1-fake, and the drop case
    // gets r2-fake. An empty action leaves the cell blank, and an empty hop_row drops the Next hop
    // row, as happens with drop.
    return "                 \n"
           "ID            " +
           id +
           "   \n"
           "Name          -   \n"
           "Action        " +
           action +
           "   \n"
           "Status           \n"
           "Destination   10.1.0.0/24   \n" +
           hop_row +
           "Zone          us-south-1   \n"
           "Created       2024-01-02T03:04:05+00:00   \n";
  };
  // Each expected write is this prefix followed by the JSON body.
  const std::string post = "POST " + routes + " ";
  // Get by three names resolves beta to vpc-b, default-table to vpc-b-rt, and hop to r-1. A
  // --next-hop naming a VPN connection goes out as next_hop.id, with action sent as an empty
  // string. --action drop sends next_hop null and needs no --next-hop. Actions are matched as
  // written, so DROP fails. With no action and no next hop, --next-hop is required; with nothing
  // given at all, the missing destination is reported first.
  RunCases({
      {.name = "list",
       .args = {"vpc-routing-table-routes", "vpc-b", "vpc-b-rt"},
       .seed = two,
       .out = "Listing routes for routing table vpc-b-rt of vpc vpc-b" + kWho +
              "ID    Name   Action    Status   Destination   Next hop   Zone   \n"
              "r-1   hop    deliver   stable   10.9.0.0/24   10.0.0.9   us-south-1   \n"
              "r-2   -      drop               10.8.0.0/24   -          -   \n"},
      {.name = "list of none",
       .args = {"vpc-routing-table-routes", "vpc-b", "vpc-b-rt", "-q"},
       .seed = [this] { AddVpc("vpc-b", "beta"); },
       .out = "No route was found.\n"},
      {.name = "get by names through all three inputs",
       .args = {"vpc-routing-table-route", "--vpc-name", "beta", "--routing-table-name", "default-table", "-n", "hop"},
       .seed = two,
       .out = "Getting route r-1 for routing table vpc-b-rt of vpc vpc-b" + kWho +
              "                 \n"
              "ID            r-1   \n"
              "Name          hop   \n"
              "Action        deliver   \n"
              "Status        stable   \n"
              "Destination   10.9.0.0/24   \n"
              "Next hop      10.0.0.9   \n"
              "Zone          us-south-1   \n"
              "Created       2024-01-02T03:04:05+00:00   \n"},
      {.name = "create: a VPN connection as next hop goes out as its ID",
       .args = {create, "vpc-b", "vpc-b-rt", "--zone", "us-south-1", "--destination", "10.1.0.0/24", "--next-hop",
                "vpn-conn-1", "-q"},
       .seed = two,
       .out = created("r1-fake", "", "Next hop      vpn-conn-1   \n"),
       .writes = {post + R"({"action":"","destination":"10.1.0.0/24","next_hop":{"id":"vpn-conn-1"},)"
                         R"("zone":{"name":"us-south-1"}})"}},
      {.name = "create: drop needs no next hop",
       .args = {create, "vpc-b", "vpc-b-rt", "--zone", "us-south-1", "--destination", "10.1.0.0/24", "--action", "drop",
                "-q"},
       .seed = two,
       .out = created("r2-fake", "drop", ""),
       .writes = {post +
                  R"({"action":"drop","destination":"10.1.0.0/24","next_hop":null,"zone":{"name":"us-south-1"}})"}},
      {.name = "create: an action in capitals",
       .args = {create, "vpc-b", "vpc-b-rt", "--zone", "z", "--destination", "d", "--action", "DROP"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: options for action are: delegate_vpc, delegate, deliver, drop.\n\n",
       .status = 2,
       .help = create},
      {.name = "create: no action and no next hop",
       .args = {create, "vpc-b", "vpc-b-rt", "--zone", "z", "--destination", "d"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: option for --next-hop is required.\n\n",
       .status = 2,
       .help = create},
      {.name = "create: the destination is checked first",
       .args = {create, "vpc-b", "vpc-b-rt"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: option for --destination is required.\n\n",
       .status = 2,
       .help = create},
      {.name = "update without --name",
       .args = {"vpc-routing-table-route-update", "vpc-b", "vpc-b-rt", "r-1"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: option for --name is required.\n\n",
       .status = 2,
       .help = "vpc-routing-table-route-update"},
      {.name = "delete two, forced",
       .args = {"vpc-routing-table-route-delete", "vpc-b", "vpc-b-rt", "r-1", "r-2", "-f"},
       .seed = two,
       .out = "Deleting route r-1, r-2 for routing table vpc-b-rt from vpc vpc-b" + kWho +
              "OK\nRoute r-1, r-2 are deleted.\n",
       .writes = {"DELETE " + routes + "/r-1 ", "DELETE " + routes + "/r-2 "}},
  });
}

}  // namespace
}  // namespace qv::e2e
