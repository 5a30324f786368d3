// The rule commands of a security group (security-group-rules, -rule, -rule-add,
// -rule-update, -rule-delete) in the real binary against the fake.
#include "commands/security_groups/sg_fixture.hpp"

namespace qv::e2e::sg_cases {

// A group sg-r with an ICMP rule r1 and a TCP rule r2, and a group named "web".
class RuleE2E : public SecurityGroupE2E {
 protected:
  std::function<void()> Seeded() {
    return [this] {
      AddGroup("sg-r", "rules", "rg-e2e", nlohmann::json::parse(R"({"rules": [
        {"id": "r1", "direction": "inbound", "ip_version": "ipv4", "protocol": "icmp", "type": 8},
        {"id": "r2", "direction": "inbound", "ip_version": "ipv4", "protocol": "tcp", "port_min": 22,
         "port_max": 22, "remote": {"cidr_block": "10.0.0.0/8"}}]})"));
      AddGroup("sg-w", "web");
    };
  }
};

// Completed by the request body; the space separates path and body in the recorded write.
const std::string kRulePost = "POST /v1/security_groups/sg-r/rules ";

// Builds the stderr of a usage failure: FAILED, the message, then a blank line.
std::string Usage(const std::string& message) { return "FAILED\nIncorrect Usage: " + message + "\n\n"; }

// Rows come in the order the record holds the rules. An empty group prints a message even with -q,
// and an empty array as JSON.
TEST_F(RuleE2E, List) {
  RunCases({
      {.name = "in reply order",
       .args = {"security-group-rules", "sg-r"},
       .seed = Seeded(),
       .out = "Listing rules of security group sg-r" + kWho +
              "ID   Direction   IP version   Protocol                  Remote   \n"
              "r1   inbound     ipv4         icmp Type=8               -   \n"
              "r2   inbound     ipv4         tcp Ports:Min=22,Max=22   10.0.0.0/8   \n"},
      {.name = "none", .args = {"sg-rules", "sg-w", "-q"}, .seed = Seeded(), .out = "No rules were found.\n"},
      {.name = "none as JSON", .args = {"sg-rules", "sg-w", "--json"}, .seed = Seeded(), .out = "[]"},
      {.name = "unknown group",
       .args = {"sg-rules", "sg-z"},
       .out = "Listing rules of security group sg-z" + kWho,
       .err = APIError(404, "not_found", "Security group sg-z not found"),
       .status = 1},
  });
}

// The expected progress line has two spaces before the group ID; the get and delete strings both
// keep them.
TEST_F(RuleE2E, Get) {
  // An ICMP rule's view lists type and code, with '-' for r1's absent code, while a TCP rule lists
  // destination ports instead. The label column widens to fit the longest label, so the two views
  // differ in width.
  RunCases({
      {.name = "an ICMP rule shows type and code",
       .args = {"sg-rule", "sg-r", "r1"},
       .seed = Seeded(),
       .out = "Getting rule r1 of security group  sg-r" + kWho +
              "                \n"
              "ID           r1   \n"
              "Direction    inbound   \n"
              "IP version   ipv4   \n"
              "Protocol     icmp   \n"
              "ICMP type    8   \n"
              "ICMP code    -   \n"
              "Remote       -   \n"},
      {.name = "a TCP rule shows its ports; the group by name",
       .args = {"sg-rule", "--security-group-name", "rules", "--id", "r2", "-q"},
       .seed = Seeded(),
       .out = "                          \n"
              "ID                     r2   \n"
              "Direction              inbound   \n"
              "IP version             ipv4   \n"
              "Protocol               tcp   \n"
              "Min destination port   22   \n"
              "Max destination port   22   \n"
              "Remote                 10.0.0.0/8   \n"},
      {.name = "unknown rule",
       .args = {"sg-rule", "sg-r", "r9"},
       .seed = Seeded(),
       .out = "Getting rule r9 of security group  sg-r" + kWho,
       .err = APIError(404, "not_found", "Rule r9 not found"),
       .status = 1},
      {.name = "the rule is required",
       .args = {"sg-rule", "sg-r"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "sg-rule"},
  });
}

// Checks only the POST body and exit status of each argument set. Worked cases from the rows:
// direction and protocol are lower-cased; ports 0 and 0 are dropped; ports on all and an ICMP type
// on tcp are dropped; type 0 on icmp is kept; ip_version is ipv4 in every body.
TEST_F(RuleE2E, AddSends) {
  // Each case: the arguments after the group, the body sent, and the status: 1 where
  // the API refuses the remote (an IPv6 address; a word no group has as its ID).
  struct Row {
    std::vector<std::string> args;
    std::string body;
    // Defaults to 0 for rows the API accepts.
    int status = 0;
  };
  // How --remote is sent: an address with a prefix goes as cidr_block, /32 included; a bare
  // address, even the IPv6 fe80::1, goes as address; anything else goes as a group ID. So web is
  // refused, while --remote-securitygroup-name web resolves to sg-w.
  const std::vector<Row> rows = {
      {{"INBOUND", "TCP", "--port-min", "22", "--port-max", "22"},
       R"({"direction":"inbound","ip_version":"ipv4","port_max":22,"port_min":22,"protocol":"tcp"})"},
      {{"inbound", "tcp"}, R"({"direction":"inbound","ip_version":"ipv4","protocol":"tcp"})"},
      {{"inbound", "udp", "--port-min", "0", "--port-max", "0"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"udp"})"},
      {{"inbound", "all", "--port-min", "5"}, R"({"direction":"inbound","ip_version":"ipv4","protocol":"all"})"},
      {{"inbound", "tcp", "--icmp-type", "3"}, R"({"direction":"inbound","ip_version":"ipv4","protocol":"tcp"})"},
      {{"outbound", "icmp", "--icmp-type", "0"},
       R"({"direction":"outbound","ip_version":"ipv4","protocol":"icmp","type":0})"},
      {{"inbound", "all", "--remote", "10.0.0.0/8"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"cidr_block":"10.0.0.0/8"}})"},
      {{"inbound", "all", "--remote", "10.1.2.3"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"address":"10.1.2.3"}})"},
      {{"inbound", "all", "--remote", "10.1.2.3/32"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"cidr_block":"10.1.2.3/32"}})"},
      {{"inbound", "all", "--remote", "fe80::1"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"address":"fe80::1"}})",
       1},
      {{"inbound", "all", "--remote", "web"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"id":"web"}})",
       1},
      {{"inbound", "all", "--remote", "sg-w"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"id":"sg-w"}})"},
      {{"inbound", "all", "--remote-securitygroup-name", "web"},
       R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"id":"sg-w"}})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    // The rows share one test, so groups are removed by hand and reseeded, giving each row an sg-r
    // with only r1 and r2.
    for (const auto& g : api_.Items("/v1/security_groups")) api_.Remove("/v1/security_groups", g["id"]);
    Seeded()();
    // Without clearing, Bodies would also gather the POSTs of earlier rows and the single-body
    // check would fail.
    server_.ClearRequests();
    std::vector<std::string> args = {"sg-rulec", "sg-r"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    // --json is added to every row; the output itself is never compared.
    args.push_back("--json");
    RunResult r = home_.Qv(args);
    EXPECT_EQ(r.status, row.status) << r.err;
    // Exactly one POST per row, refused rows included, since the API is what rejects their remote.
    EXPECT_EQ(Bodies("POST", "/v1/security_groups/sg-r/rules"), std::vector<std::string>{row.body});
  }
}

// Usage errors are caught before any request, so those cases need no seed and list no writes. ICMP
// code 0 is sent, unlike ports 0 and 0. An octet past 255 or a prefix past 32 is not taken as an
// address, so it goes out as a group ID. The unknown group sg-z is only found out by the API.
TEST_F(RuleE2E, Add) {
  RunCases({
      {.name = "shown as one rule",
       .args = {"sg-rulec", "sg-r", "inbound", "icmp", "--icmp-type", "8", "--icmp-code", "0"},
       .seed = Seeded(),
       .out = "Creating rule for security group sg-r" + kWho +
              "                \n"
              "ID           sgrule-1   \n"
              "Direction    inbound   \n"
              "IP version   ipv4   \n"
              "Protocol     icmp   \n"
              "ICMP type    8   \n"
              "ICMP code    0   \n"
              "Remote       -   \n",
       .writes = {kRulePost + R"({"code":0,"direction":"inbound","ip_version":"ipv4","protocol":"icmp","type":8})"}},
      {.name = "the group by an empty name",
       .args = {"sg-rulec", "-n", "", "--direction", "inbound", "--protocol", "all"},
       .err = Usage("GROUP is required."),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "bad direction",
       .args = {"sg-rulec", "sg-r", "in", "all"},
       .err = Usage("Invalid direction. valid values are inbound | outbound."),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "bad protocol",
       .args = {"sg-rulec", "sg-r", "inbound", "gre"},
       .err = Usage("Invalid protocol. valid values are all |icmp |tcp | udp."),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "both remotes",
       .args = {"sg-rulec", "sg-r", "inbound", "all", "--remote", "1.2.3.4", "--remote-securitygroup-name", "web"},
       .err = Usage("Options '--remote', '--remote-securitygroup-name' are exclusive."),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "ports with icmp",
       .args = {"sg-rulec", "sg-r", "inbound", "icmp", "--port-min", "1"},
       .err = Usage("Only --icmp-type and --icmp-code can be used with icmp protocol."),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "code without type",
       .args = {"sg-rulec", "sg-r", "inbound", "icmp", "--icmp-code", "1"},
       .err = Usage("--icmp-type must also be specified while --icmp-code is specified"),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "one port of the pair",
       .args = {"sg-rulec", "sg-r", "inbound", "tcp", "--port-max", "80"},
       .err = Usage("Invalid Usage: Either both of --port-min and --port-max should be set, or neither."),
       .status = 2,
       .help = "sg-rulec"},
      {.name = "a remote group name that no group has",
       .args = {"sg-rulec", "sg-r", "inbound", "all", "--remote-securitygroup-name", "nope"},
       .seed = Seeded(),
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "a remote that names no group, refused with the API's message",
       .args = {"sg-rulec", "sg-r", "inbound", "tcp", "--remote", "no-such-sg"},
       .seed = Seeded(),
       .out = "Creating rule for security group sg-r" + kWho,
       .err = APIError(400, "bad_security_group", "Security group no-such-sg not found"),
       .status = 1,
       .writes = {kRulePost +
                  R"({"direction":"inbound","ip_version":"ipv4","protocol":"tcp","remote":{"id":"no-such-sg"}})"}},
      {.name = "an address out of range is sent as a group ID and refused",
       .args = {"sg-rulec", "sg-r", "inbound", "all", "--remote", "999.1.1.1"},
       .seed = Seeded(),
       .out = "Creating rule for security group sg-r" + kWho,
       .err = APIError(400, "bad_security_group", "Security group 999.1.1.1 not found"),
       .status = 1,
       .writes = {kRulePost +
                  R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"id":"999.1.1.1"}})"}},
      {.name = "a block with a prefix past 32 is sent as a group ID and refused",
       .args = {"sg-rulec", "sg-r", "inbound", "all", "--remote", "10.0.0.0/99"},
       .seed = Seeded(),
       .out = "Creating rule for security group sg-r" + kWho,
       .err = APIError(400, "bad_security_group", "Security group 10.0.0.0/99 not found"),
       .status = 1,
       .writes = {kRulePost +
                  R"({"direction":"inbound","ip_version":"ipv4","protocol":"all","remote":{"id":"10.0.0.0/99"}})"}},
      {.name = "API error",
       .args = {"sg-rulec", "sg-z", "inbound", "all"},
       .out = "Creating rule for security group sg-z" + kWho,
       .err = APIError(404, "not_found", "Security group sg-z not found"),
       .status = 1,
       .writes = {"POST /v1/security_groups/sg-z/rules "
                  R"({"direction":"inbound","ip_version":"ipv4","protocol":"all"})"}},
  });
}

// Only the flags given go into the PATCH: a code alone sends {"code":0}, OUTBOUND is lowered, the
// remote group name resolves to sg-w, and an empty --remote sends {}.
TEST_F(RuleE2E, Update) {
  const std::string patch = "PATCH /v1/security_groups/sg-r/rules/r1 ";
  // Printed before the port-pair check, so the one-port case expects it on stdout ahead of the
  // usage error; the other usage errors come before it and print nothing there.
  const std::string updating = "Updating rule r1 for security group sg-r" + kWho;
  RunCases({
      {.name = "a code alone",
       .args = {"sg-ruleu", "sg-r", "r1", "--icmp-code", "0"},
       .seed = Seeded(),
       .out = updating + "                \n"
                         "ID           r1   \n"
                         "Direction    inbound   \n"
                         "IP version   ipv4   \n"
                         "Protocol     icmp   \n"
                         "ICMP type    8   \n"
                         "ICMP code    0   \n"
                         "Remote       -   \n",
       .writes = {patch + R"({"code":0})"}},
      {.name = "direction and remote group by name",
       .args = {"sg-ruleu", "sg-r", "r1", "--direction", "OUTBOUND", "--remote-securitygroup-name", "web", "--json"},
       .seed = Seeded(),
       .out = "{\n    \"direction\": \"outbound\",\n    \"id\": \"r1\",\n    \"ip_version\": \"ipv4\",\n"
              "    \"protocol\": \"icmp\",\n    \"remote\": {\n        \"id\": \"sg-w\"\n    },\n    \"type\": 8\n}",
       .writes = {patch + R"({"direction":"outbound","remote":{"id":"sg-w"}})"}},
      {.name = "an empty remote passes and sends an empty body",
       .args = {"sg-ruleu", "sg-r", "r1", "--remote", "", "-q"},
       .seed = Seeded(),
       .out = "                \n"
              "ID           r1   \n"
              "Direction    inbound   \n"
              "IP version   ipv4   \n"
              "Protocol     icmp   \n"
              "ICMP type    8   \n"
              "ICMP code    -   \n"
              "Remote       -   \n",
       .writes = {patch + "{}"}},
      {.name = "nothing to change",
       .args = {"sg-ruleu", "sg-r", "r1"},
       .err = Usage("Please pass at least one of the flags."),
       .status = 2,
       .help = "sg-ruleu"},
      {.name = "one port: after the progress line",
       .args = {"sg-ruleu", "sg-r", "r1", "--port-min", "22"},
       .out = updating,
       .err = Usage("Invalid Usage: Either both of --port-min and --port-max should be set, or neither."),
       .status = 2,
       .help = "sg-ruleu"},
      {.name = "bad direction",
       .args = {"sg-ruleu", "sg-r", "r1", "--direction", "up"},
       .err = Usage("Invalid direction. valid values are inbound | outbound."),
       .status = 2,
       .help = "sg-ruleu"},
      {.name = "unknown rule",
       .args = {"sg-ruleu", "sg-r", "r9", "--icmp-type", "1"},
       .seed = Seeded(),
       .out = "Updating rule r9 for security group sg-r" + kWho,
       .err = APIError(404, "not_found", "Rule r9 not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/security_groups/sg-r/rules/r9 {"type":1})"}},
  });
}

// Deletes with -f, after a prompt, or with --json, which prompts for nothing and prints a result
// entry per rule.
TEST_F(RuleE2E, Delete) {
  const std::string del = "DELETE /v1/security_groups/sg-r/rules/";
  // Completed by the rule ID and a space; a DELETE carries no body.
  RunCases({
      {.name = "two, forced",
       .args = {"sg-ruled", "sg-r", "r1", "r2", "-f"},
       .seed = Seeded(),
       .out = "Deleting rule r1, r2 from security group  sg-r" + kWho + "OK\nRules r1, r2 are deleted.\n",
       .writes = {del + "r1 ", del + "r2 "}},
      {.name = "confirmed",
       .args = {"sg-ruled", "sg-r", "r1"},
       .seed = Seeded(),
       .input = "y\n",
       .out = "This will delete security group rule r1 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting rule r1 from security group  sg-r" +
              kWho + "OK\nRule r1 is deleted.\n",
       .writes = {del + "r1 "}},
      {.name = "JSON asks nothing",
       .args = {"sg-ruled", "sg-r", "r1", "--json"},
       .seed = Seeded(),
       .out = "[\n    {\n        \"id\": \"r1\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del + "r1 "}},
      {.name = "one of two unknown",
       .args = {"sg-ruled", "sg-r", "r1", "r9", "-f"},
       .seed = Seeded(),
       .out = "Deleting rule r1, r9 from security group  sg-r" + kWho + "OK\nRule r1 is deleted.\n",
       .err = "FAILED\nFailed to delete rule r9.\n\n" + APIError(404, "not_found", "Rule r9 not found"),
       .status = 1,
       .writes = {del + "r1 ", del + "r9 "}},
  });
}

}  // namespace qv::e2e::sg_cases
