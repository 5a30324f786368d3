// The views of a VPC's default security group (vpc-sg) and default routing table
// (vpc-drt) in the real binary against the fake.
#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e::vpc_default_cases {

// This is the tail of each progress line in these cases, added right after the command's own text,
// such as 'Getting default security group of vpc vpc-1'.
const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

// This is the record part of the vpc-sg view, with the owning VPC shown as a nested ID and Name
// table. The case with rules appends a Rules section to it, and the case without rules prints only
// this.
const std::string kGroupRows =
    "             \n"
    "ID        vpc-1-sg   \n"
    "Name      one-sg   \n"
    "Created   2024-01-02T03:04:05+00:00   \n"
    "VPC       ID      Name      \n"
    "          vpc-1   one      \n"
    "             \n";

// The --json check sits outside RunCases because it parses the output instead of matching text.
// AddVpc alone gives vpc-1 a default group, vpc-1-sg, holding two rules.
TEST_F(VpcE2E, DefaultSecurityGroup) {
  auto one = [this] { AddVpc("vpc-1", "one"); };
  // JSON is the record itself, not wrapped in the VPC.
  one();
  RunResult r = home_.Qv({"vpc-sg", "vpc-1", "--json"});
  // ASSERT stops the test on a nonzero exit, so parse never sees error text, and stderr is printed
  // with the failure.
  ASSERT_EQ(r.status, 0) << r.err;
  auto group = nlohmann::json::parse(r.out);
  EXPECT_EQ(group["id"], "vpc-1-sg");
  EXPECT_EQ(group["rules"].size(), 2u);
  RunCases({
      {.name = "with its rules",
       .args = {"vpc-sg", "vpc-1"},
       .seed = one,
       .out = "Getting default security group of vpc vpc-1" + kWho + kGroupRows +
              "           \n"
              "Rules      \n"
              "ID             Direction   IP version   Protocol   Remote   \n"
              "vpc-1-sg-in    inbound     -            all           \n"
              "vpc-1-sg-out   outbound    -            all        0.0.0.0/0   \n"},
      {.name = "without rules: no rules section",
       .args = {"vpc-sg", "-n", "one", "-q"},
       .seed =
           [this] {
             AddVpc("vpc-1", "one");
             // Emptying the group's rules through the fake's Update makes the view drop the Rules
             // heading and table entirely, rather than print an empty table.
             api_.Update("/v1/security_groups", "vpc-1-sg",
                         [](nlohmann::json& g) { g["rules"] = nlohmann::json::array(); });
           },
       .out = kGroupRows},
      {.name = "unknown VPC",
       .args = {"vpc-sg", "vpc-z"},
       .out = "Getting default security group of vpc vpc-z" + kWho,
       .err = "FAILED\nResponse HTTP Status Code: 404\nError code: not_found\nError message: VPC not found\n"
              "Trace ID: fake-trace\n\n\n",
       .status = 1},
      {.name = "no VPC named",
       .args = {"vpc-sg"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpc-sg"},
  });
}

// These cases cover the default routing table vpc-1-rt. Its empty routes and subnets print
// placeholder rows. With --json the record is printed with four-space indent, keys in alphabetical
// order and an href built from Base().
TEST_F(VpcE2E, DefaultRoutingTable) {
  auto one = [this] { AddVpc("vpc-1", "one"); };
  // With -q, the unknown-VPC error loses the FAILED line and one trailing newline compared with
  // the vpc-sg case, whose error ends in three newlines.
  RunCases({
      {.name = "no routes, no subnets",
       .args = {"vpc-drt", "vpc-1"},
       .seed = one,
       .out = "Getting default routing table of vpc vpc-1" + kWho +
              "             \n"
              "ID        vpc-1-rt   \n"
              "Name      default-table   \n"
              "Status    stable   \n"
              "Routes    ID                                             Name      \n"
              "          No routes were created in the routing table.      \n"
              "             \n"
              "Subnets   ID                          Name      \n"
              "          No subnets were attached.      \n"
              "             \n"
              "Created   2024-01-02T03:04:05+00:00   \n"},
      {.name = "as JSON",
       .args = {"vpc-drt", "vpc-1", "--json"},
       .seed = one,
       .out = "{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"href\": \"" + Base() +
              "/v1/vpcs/vpc-1/routing_tables/vpc-1-rt\",\n    \"id\": \"vpc-1-rt\",\n    \"is_default\": true,\n"
              "    \"lifecycle_state\": \"stable\",\n    \"name\": \"default-table\",\n"
              "    \"resource_type\": \"routing_table\",\n    \"routes\": [],\n    \"subnets\": []\n}"},
      {.name = "unknown VPC",
       .args = {"vpc-drt", "vpc-z", "-q"},
       .err = "Response HTTP Status Code: 404\nError code: not_found\nError message: VPC not found\n"
              "Trace ID: fake-trace\n\n",
       .status = 1},
  });
}

}  // namespace qv::e2e::vpc_default_cases
