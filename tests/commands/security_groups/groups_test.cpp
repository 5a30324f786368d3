// The commands on whole security groups (sgs, sg, sgc, sgu, sgd) in the real binary
// against the fake: one table of cases per command.
#include "commands/security_groups/sg_fixture.hpp"

namespace qv::e2e::sg_cases {

// The rows of a seeded group of VPC vpc-1 in group rg-e2e; `vpc` is the VPC row.
std::string GroupView(const std::string& id, const std::string& name,
                      const std::string& vpc =
                          "ID      Name      \n"
                          "                 vpc-1   one      \n"
                          "                    \n") {
  // Each value cell ends in three spaces. The `vpc` text is spliced in whole after the VPC label,
  // so a caller's value must bring its own small table and the blank line that closes it, as the
  // default does.
  return "                    \n"
         "ID               " +
         id + "   \nName             " + name + "   \nCRN              crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Created          2024-01-02T03:04:05+00:00   \n"
         "VPC              " +
         vpc + "Resource group   rg-e2e   \n";
}
// The tail of a group view whose record holds no targets: the Targets title and only the header
// row of its table.
const std::string kNoTargets =
    "             \n"
    "Targets      \n"
    "ID   Name   Resource Type   Instance ID   \n";

// Five seeded groups exercise the sort order. sg-a lives in rg-other, so the default listing for
// Default leaves it out, while the second case selects that group by name.
TEST_F(SecurityGroupE2E, List) {
  // Handed to cases as .seed, so the seeding happens inside each case that names it rather than
  // once for the whole test.
  auto groups = [this] {
    AddGroup("sg-b", "beta");
    AddGroup("sg-a", "alpha", "rg-other");
    AddGroup("sg-u", "Upper");
    // An empty name: the expected table prints it as '-' and places it after every named group of
    // the same VPC.
    AddGroup("sg-n", "");
    // Another VPC whose name sorts first: its group comes first whatever its name.
    AddGroup("sg-z", "zeta", "rg-e2e", {{"vpc", {{"id", "vpc-0"}, {"name", "alpha-vpc"}}}});
  };
  // The progress line comes before the table unless -q is given; the API error case expects it on
  // stdout ahead of the failure on stderr.
  const std::string listing =
      "Listing security groups for generation 2 compute in resource group Default and "
      "region us-south" +
      kWho;
  // Worked order of the first case: sg-z sorts first by its VPC name alpha-vpc. Within VPC one,
  // Upper precedes beta because upper-case names come first, and the unnamed sg-n comes last.
  RunCases({
      {.name = "the targeted group, by VPC name, then upper-case names first, unnamed last",
       .args = {"sgs"},
       .seed = groups,
       .out = listing + "ID     Name    Rules   Network interfaces   VPC         Resource group   \n"
                        "sg-z   zeta    0       0                    alpha-vpc   Default   \n"
                        "sg-u   Upper   0       0                    one         Default   \n"
                        "sg-b   beta    0       0                    one         Default   \n"
                        "sg-n   -       0       0                    one         Default   \n"},
      {.name = "a named group; counts of rules and interfaces",
       .args = {"sgs", "--resource-group-name", "Other", "-q"},
       .seed =
           [this] {
             // Two rule entries and one interface entry give the Rules cell 2 and the Network
             // interfaces cell 1; the group column shows Other, the name the case's flag selected.
             AddGroup("sg-a", "alpha", "rg-other", nlohmann::json::parse(R"({"rules": [{"id": "r1"}, {"id": "r2"}],
                                               "network_interfaces": [{"id": "nic-1"}]})"));
           },
       .out = "ID     Name    Rules   Network interfaces   VPC   Resource group   \n"
              "sg-a   alpha   2       1                    one   Other   \n"},
      {.name = "an ID no group has",
       .args = {"sgs", "--resource-group-id", "rg-none", "-q"},
       .seed = groups,
       .out = "No security groups were found.\n"},
      {.name = "none as JSON", .args = {"sgs", "--json"}, .out = "[]"},
      {.name = "bad output format",
       .args = {"sgs", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "sgs"},
      {.name = "API error",
       .args = {"sgs"},
       .seed =
           [this] {
             // Only the list call is scripted to fail, with status 500; the case expects exit
             // status 1 and the API's code and message after the command's own failure line.
             server_.Script("GET", "/v1/security_groups", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = listing,
       .err = "FAILED\nFailed to list security groups.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
  });
}

// Checks the listing's JSON directly rather than through the case table, with one seeded group.
TEST_F(SecurityGroupE2E, ListJSONHasGroupNames) {
  AddGroup("sg-b", "beta");
  RunResult r = home_.Qv({"sgs", "--json"});
  // ASSERT rather than EXPECT, so a failed run stops before its output is parsed; the run's stderr
  // is shown with the failure.
  ASSERT_EQ(r.status, 0) << r.err;
  // parse throws on output that is not JSON, which fails the test.
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["resource_group"]["name"], "Default");  // filled in from the platform
}

// Covers lookup by ID and by name, how each kind of rule renders, targets, and failure of the
// group read or of the targets read.
TEST_F(SecurityGroupE2E, Get) {
  // One rule per remote kind: r1 has none, shown '-'; r2 a CIDR block; r3 an address; r4 a group,
  // shown by its name x. r3 has no IP version, shown '-', and only a port_max, shown as
  // udp,Max=80.
  auto rules = [this] {
    AddGroup("sg-r", "rules", "rg-e2e", nlohmann::json::parse(R"({"rules": [
      {"id": "r1", "direction": "inbound", "ip_version": "ipv4", "protocol": "icmp", "type": 8, "code": 0},
      {"id": "r2", "direction": "inbound", "ip_version": "ipv4", "protocol": "tcp", "port_min": 22,
       "port_max": 22, "remote": {"cidr_block": "10.0.0.0/8"}},
      {"id": "r3", "direction": "outbound", "protocol": "udp", "port_max": 80, "remote": {"address": "1.2.3.4"}},
      {"id": "r4", "direction": "outbound", "protocol": "all", "remote": {"id": "sg-x", "name": "x"}}]})"));
  };
  auto beta = [this] { AddGroup("sg-b", "beta"); };
  // The by-name case passes -q and so never shows this line.
  const std::string getting = "Getting security group sg-b" + kWho;
  RunCases({
      {.name = "by ID, no rules",
       .args = {"sg", "sg-b"},
       .seed = beta,
       .out = getting + GroupView("sg-b", "beta") + kNoTargets},
      {.name = "by name",
       .args = {"sg", "-n", "beta", "-q"},
       .seed = beta,
       .out = GroupView("sg-b", "beta") + kNoTargets},
      {.name = "the cells of each kind of rule",
       .args = {"sg", "sg-r", "-q"},
       .seed = rules,
       .out = GroupView("sg-r", "rules") +
              "           \n"
              "Rules      \n"
              "ID   Direction   IP version   Protocol                  Remote   \n"
              "r1   inbound     ipv4         icmp Type=8,Code=0        -   \n"
              "r2   inbound     ipv4         tcp Ports:Min=22,Max=22   10.0.0.0/8   \n"
              "r3   outbound    -            udp,Max=80                1.2.3.4   \n"
              "r4   outbound    -            all                       x   \n" +
              kNoTargets},
      {.name = "targets the record holds; an interface shows its instance",
       .args = {"sg", "sg-b", "-q"},
       .seed =
           [this] {
             // The instance ID ins-1 appears only inside the interface's href path, yet the
             // expected Instance ID cell is ins-1; the load balancer's href has no instance in it
             // and shows '-'.
             AddGroup("sg-b", "beta", "rg-e2e", nlohmann::json::parse(R"({"targets": [
               {"id": "nic-1", "name": "eth0", "resource_type": "network_interface",
                "href": "https://x/v1/instances/ins-1/network_interfaces/nic-1"},
               {"id": "lb-1", "name": "lb", "resource_type": "load_balancer", "href": "https://x/v1/load_balancers/lb-1"}]})"));
           },
       .out = GroupView("sg-b", "beta") + "             \n"
                                          "Targets      \n"
                                          "ID      Name   Resource Type       Instance ID   \n"
                                          "nic-1   eth0   network_interface   ins-1   \n"
                                          "lb-1    lb     load_balancer       -   \n"},
      {.name = "unknown ID",
       .args = {"sg", "sg-z"},
       .out = "Getting security group sg-z" + kWho,
       .err = APIError(404, "not_found", "Resource sg-z not found"),
       .status = 1},
      {.name = "a failed read of the targets prints nothing of the group",
       .args = {"sg", "sg-b"},
       .seed =
           [this] {
             // The group itself reads fine and only its targets read is scripted to fail. The
             // expected stdout holds nothing but the progress line, so the view waits until both
             // reads succeed.
             AddGroup("sg-b", "beta");
             server_.Script("GET", "/v1/security_groups/sg-b/targets",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "Getting security group sg-b" + kWho,
       .err = APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "no group named",
       .args = {"sg"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sg"},
  });
}

// Creation by positional and flag forms, with the VPC given by ID or by name, plus a name
// conflict, a missing VPC, usage errors and an API failure.
TEST_F(SecurityGroupE2E, Create) {
  // The created view's VPC row comes from GroupView's default, which names vpc-1 as one, matching
  // this seeding.
  auto vpc = [this] { AddVpc("vpc-1", "one"); };
  // The fake numbers what it creates across the cases; the VPC shows its name.
  auto created = [](const std::string& id) { return GroupView(id, "my-sg") + kNoTargets; };
  // The body sent for my-sg in both success cases and in the API error case. Keys appear in sorted
  // order, and the resource group resolves to rg-e2e whether the VPC was given by ID or by name.
  const std::string post = R"(POST /v1/security_groups {"name":"my-sg","resource_group":{"id":"rg-e2e"},)"
                           R"("vpc":{"id":"vpc-1"}})";
  // The created IDs r1-fake and r2-fake depend on the fake numbering creations in case order, so a
  // successful create added before these cases shifts them.
  RunCases({
      {.name = "positional",
       .args = {"sgc", "my-sg", "vpc-1"},
       .seed = vpc,
       .out = "Creating security group my-sg in resource group Default" + kWho + created("r1-fake"),
       .writes = {post}},
      {.name = "flag form, the VPC by name",
       .args = {"security-group-create", "--name", "my-sg", "--vpc-name", "one", "-q"},
       .seed = vpc,
       .out = created("r2-fake"),
       .writes = {post}},
      {.name = "a name the VPC's default group has",
       .args = {"sgc", "one-sg", "vpc-1"},
       .seed = vpc,
       .out = "Creating security group one-sg in resource group Default" + kWho,
       .err = APIError(409, "validation_unique_failed", "The name 'one-sg' is already used by another security group"),
       .status = 1,
       .writes =
           {R"(POST /v1/security_groups {"name":"one-sg","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"}})"}},
      {.name = "a VPC ID no VPC has",
       .args = {"sgc", "my-sg", "vpc-9"},
       .seed = vpc,
       .out = "Creating security group my-sg in resource group Default" + kWho,
       .err = APIError(404, "not_found", "VPC vpc-9 not found"),
       .status = 1,
       .writes =
           {R"(POST /v1/security_groups {"name":"my-sg","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-9"}})"}},
      {.name = "the name alone is not enough",
       .args = {"sgc", "my-sg"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sgc"},
      {.name = "exclusive groups are a failure here",
       .args = {"sgc", "my-sg", "vpc-1", "--resource-group-id", "rg-e2e", "--resource-group-name", "Default"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"sgc", "my-sg", "vpc-1"},
       .seed =
           [this] {
             // The request is still sent and recorded in writes; the 400 turns into exit status 1
             // after the progress line.
             server_.Script("POST", "/v1/security_groups", fake::RegionalApi::Error(400, "bad_vpc", "Bad VPC"));
           },
       .out = "Creating security group my-sg in resource group Default" + kWho,
       .err = APIError(400, "bad_vpc", "Bad VPC"),
       .status = 1,
       .writes = {post}},
  });
}

// Renaming by ID and by name. An absent or empty name is a usage error that sends nothing.
TEST_F(SecurityGroupE2E, Update) {
  auto beta = [this] { AddGroup("sg-b", "beta"); };
  // Shared by both cases where no usable name is given; an empty --name is treated the same as
  // none.
  const std::string usage = "FAILED\nIncorrect Usage: Please pass at least one of the flags\n\n";
  RunCases({
      {.name = "renamed",
       .args = {"sgu", "sg-b", "--name", "gamma"},
       .seed = beta,
       .out = "Updating security group sg-b" + kWho + GroupView("sg-b", "gamma") + kNoTargets,
       .writes = {R"(PATCH /v1/security_groups/sg-b {"name":"gamma"})"}},
      {.name = "no name sends nothing",
       .args = {"sgu", "sg-b"},
       .seed = beta,
       .err = usage,
       .status = 2,
       .help = "sgu"},
      {.name = "an empty name is no name",
       .args = {"sgu", "sg-b", "--name", ""},
       .seed = beta,
       .err = usage,
       .status = 2,
       .help = "sgu"},
      {.name = "by a name no group has",
       .args = {"sgu", "-n", "gamma", "--name", "delta"},
       .seed = beta,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"sgu", "sg-z", "--name", "gamma"},
       .out = "Updating security group sg-z" + kWho,
       .err = APIError(404, "not_found", "Resource sg-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/security_groups/sg-z {"name":"gamma"})"}},
  });
}

// Deletes by ID with -f, by name after a prompt, a declined prompt, an empty name, a group in use
// and a partly failing batch.
TEST_F(SecurityGroupE2E, Delete) {
  auto two = [this] {
    AddGroup("sg-b", "beta");
    AddGroup("sg-c", "gamma");
  };
  // Each write is method, path and body joined by spaces; a DELETE carries no body, hence the
  // trailing space.
  const std::string del_b = "DELETE /v1/security_groups/sg-b ", del_c = "DELETE /v1/security_groups/sg-c ";
  // Requests go in argument order. In the last case sg-b is still reported deleted although sg-z
  // fails, and the status is 1.
  RunCases({
      {.name = "two, forced",
       .args = {"sgd", "sg-b", "sg-c", "-f"},
       .seed = two,
       .out = "Deleting security group sg-b, sg-c" + kWho + "OK\nSecurity groups sg-b, sg-c are deleted.\n",
       .writes = {del_b, del_c}},
      {.name = "one by name, confirmed",
       .args = {"sgd", "-n", "gamma"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete security group sg-c and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting security group sg-c" +
              kWho + "OK\nSecurity group sg-c is deleted.\n",
       .writes = {del_c}},
      {.name = "declined",
       .args = {"sgd", "sg-b"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete security group sg-b and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "an empty name is a usage error, asked nothing",
       .args = {"sgd", "-n", ""},
       .seed = two,
       .input = "y\n",
       .err = "FAILED\nIncorrect Usage: GROUP is required.\n\n",
       .status = 2,
       .help = "sgd"},
      {.name = "one that an interface holds is refused, naming the interface",
       .args = {"sgd", "sg-b", "-f"},
       .seed =
           [this] {
             AddGroup("sg-b", "beta");
             // Binding this interface to sg-b in the fake makes the delete come back as 409
             // resource_in_use, naming the interface by its name eth0 and its ID nic-1.
             network_.AddNetworkInterface({{"id", "nic-1"}, {"name", "eth0"}});
             network_.Bind("sg-b", "nic-1");
           },
       .out = "Deleting security group sg-b" + kWho,
       .err = "FAILED\nFailed to delete security group sg-b.\n\n" +
              APIError(409, "resource_in_use",
                       "The security group sg-b cannot be deleted: it is in use by network interface eth0 (nic-1)"),
       .status = 1,
       .writes = {del_b}},
      {.name = "one of two unknown",
       .args = {"sgd", "sg-b", "sg-z", "-f"},
       .seed = two,
       .out = "Deleting security group sg-b, sg-z" + kWho + "OK\nSecurity group sg-b is deleted.\n",
       .err =
           "FAILED\nFailed to delete security group sg-z.\n\n" + APIError(404, "not_found", "Resource sg-z not found"),
       .status = 1,
       .writes = {del_b, "DELETE /v1/security_groups/sg-z "}},
  });
}

}  // namespace qv::e2e::sg_cases
