// The route commands of a VPC in the real binary against the fake.
#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {
namespace {

// These cases check the route commands of a VPC by output, exit status and the requests the fake
// records. The created route's ID, r1-fake, is not in the POST body, so the fake assigns it.
TEST_F(VpcE2E, Routes) {
  // The seed adds two routes under vpc-b that share the name r1, so a lookup by -n r1 is
  // ambiguous. rt-1 has every field; rt-2 has only an id, a name and a destination.
  auto one = [this] {
    AddVpc("vpc-b", "beta");
    api_.Seed("/v1/vpcs/vpc-b/routes", {{"id", "rt-1"},
                                        {"name", "r1"},
                                        {"lifecycle_state", "stable"},
                                        {"destination", "10.2.0.0/24"},
                                        {"next_hop", {{"address", "10.0.0.2"}}},
                                        {"zone", {{"name", "us-south-1"}}}});
    // rt-2's missing fields show how absences print. In the list, the Status cell is blank and
    // Next hop and Zone show -. In get, Status is blank, Zone shows -, and the Next hop row is
    // left out.
    api_.Seed("/v1/vpcs/vpc-b/routes", {{"id", "rt-2"}, {"name", "r1"}, {"destination", "10.3.0.0/24"}});
  };
  // This is the view of rt-1. The update case with --name "" expects it unchanged, because an
  // empty name sends an empty patch.
  const std::string view =
      "                 \n"
      "ID            rt-1   \n"
      "Name          r1   \n"
      "Status        stable   \n"
      "Destination   10.2.0.0/24   \n"
      "Next hop      10.0.0.2   \n"
      "Zone          us-south-1   \n"
      "Created       2024-01-02T03:04:05+00:00   \n";
  // The ambiguous name fails in --json mode with exit 1 and a bare stderr line, with no FAILED
  // header. Create finds the VPC by --vpc-name, leaves name out of the POST when none is given,
  // and prints Name as -. With two positionals but no --destination it exits 2; with only vpc-b as
  // a positional it reports missing parameters. Update needs --name, but an empty one is accepted.
  // Delete with -f reports both ids in one line.
  RunCases({
      {.name = "list: a route without next hop shows -",
       .args = {"vpc-routes", "vpc-b"},
       .seed = one,
       .out = "Listing routes of vpc vpc-b" + kWho +
              "ID     Name   Status   Destination   Next hop   Zone         Created   \n"
              "rt-1   r1     stable   10.2.0.0/24   10.0.0.2   us-south-1   2024-01-02T03:04:05+00:00   \n"
              "rt-2   r1              10.3.0.0/24   -          -            2024-01-02T03:04:05+00:00   \n"},
      {.name = "list of none",
       .args = {"vpc-routes", "vpc-b", "-q"},
       .seed = [this] { AddVpc("vpc-b", "beta"); },
       .out = "No route was found.\n"},
      {.name = "get",
       .args = {"vpc-route", "vpc-b", "rt-1"},
       .seed = one,
       .out = "Getting route rt-1 of vpc vpc-b" + kWho + view},
      {.name = "get without next hop has no such row",
       .args = {"vpc-route", "vpc-b", "rt-2", "-q"},
       .seed = one,
       .out = "                 \n"
              "ID            rt-2   \n"
              "Name          r1   \n"
              "Status           \n"
              "Destination   10.3.0.0/24   \n"
              "Zone          -   \n"
              "Created       2024-01-02T03:04:05+00:00   \n"},
      {.name = "a name twice in JSON mode",
       .args = {"vpc-route", "--vpc-id", "vpc-b", "-n", "r1", "--json"},
       .seed = one,
       .err = "Can not proceed because multiple resources have the same name: r1\n",
       .status = 1},
      {.name = "create without a name",
       .args = {"vpc-route-create", "--vpc-name", "beta", "--zone", "us-south-1", "--destination", "10.4.0.0/24",
                "--next-hop-ip", "10.0.0.4", "-q"},
       .seed = [this] { AddVpc("vpc-b", "beta"); },
       .out = "                 \n"
              "ID            r1-fake   \n"
              "Name          -   \n"
              "Status           \n"
              "Destination   10.4.0.0/24   \n"
              "Next hop      10.0.0.4   \n"
              "Zone          us-south-1   \n"
              "Created       2024-01-02T03:04:05+00:00   \n",
       .writes = {R"(POST /v1/vpcs/vpc-b/routes {"destination":"10.4.0.0/24","next_hop":{"address":"10.0.0.4"},)"
                  R"("zone":{"name":"us-south-1"}})"}},
      {.name = "create without a destination",
       .args = {"vpc-route-create", "r9", "vpc-b", "--zone", "us-south-1", "--next-hop-ip", "10.0.0.4"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: option for --destination is required.\n\n",
       .status = 2,
       .help = "vpc-route-create"},
      {.name = "create needs both positional arguments",
       .args = {"vpc-route-create", "vpc-b", "--zone", "z", "--destination", "d", "--next-hop-ip", "n"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpc-route-create"},
      {.name = "update with an empty name sends an empty patch",
       .args = {"vpc-route-update", "vpc-b", "rt-1", "--name", "", "-q"},
       .seed = one,
       .out = view,
       .writes = {"PATCH /v1/vpcs/vpc-b/routes/rt-1 {}"}},
      {.name = "update without --name",
       .args = {"vpc-route-update", "vpc-b", "rt-1"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: option for --name is required.\n\n",
       .status = 2,
       .help = "vpc-route-update"},
      {.name = "delete two, forced",
       .args = {"vpc-route-delete", "vpc-b", "rt-1", "rt-2", "-f"},
       .seed = one,
       .out = "Deleting route rt-1, rt-2 from vpc vpc-b" + kWho + "OK\nRoute rt-1, rt-2 are deleted.\n",
       .writes = {"DELETE /v1/vpcs/vpc-b/routes/rt-1 ", "DELETE /v1/vpcs/vpc-b/routes/rt-2 "}},
  });
}

}  // namespace
}  // namespace qv::e2e
