// The rule commands of a network ACL (network-acl-rules, -rule, -rule-add, -rule-update,
// -rule-delete) in the real binary against the fake.
#include "commands/network_acls/acl_fixture.hpp"

namespace qv::e2e::acl_cases {

// The ACL acl-1 ("web") with an ICMP rule r1 ("ping"), a TCP rule r2 ("ssh") and an
// all rule r3 ("deny"), in that evaluation order; and the ACL acl-2 without rules.
class ACLRuleE2E : public NetworkACLE2E {
 protected:
  // Returns the seeding as a closure for RunCases and ExpectBodies. r1 is before r2 in the seed,
  // which fixes the evaluation order that the tables show. r2 carries destination_port_min/max 22
  // and port_min/max 2 and 3, so its view depends on the generation.
  std::function<void()> Seeded() {
    return [this] {
      AddACL("acl-1", "web");
      AddACL("acl-2", "empty");
      network_.SeedAclRules("acl-1", nlohmann::json::parse(R"([
        {"id": "r1", "name": "ping", "direction": "inbound", "action": "allow", "protocol": "icmp",
         "source": "0.0.0.0/0", "destination": "10.0.0.0/8", "type": 8},
        {"id": "r2", "name": "ssh", "direction": "inbound", "action": "allow", "protocol": "tcp",
         "source": "0.0.0.0/0", "destination": "10.0.0.0/8", "source_port_min": 1, "source_port_max": 65535,
         "destination_port_min": 22, "destination_port_max": 22, "port_min": 2, "port_max": 3},
        {"id": "r3", "name": "deny", "direction": "outbound", "action": "deny", "protocol": "all",
         "source": "0.0.0.0/0", "destination": "0.0.0.0/0"}])"));
    };
  }

  // The body of every rule POST of `args` run after a fresh seed, with its exit status.
  void ExpectBodies(const std::string& method, const std::string& path,
                    const std::vector<std::pair<std::vector<std::string>, std::string>>& rows) {
    // Each row restarts from the standard seed so a previous row's POST or PATCH cannot affect the
    // next. The body serves as the trace label for a failing row.
    for (const auto& [args, body] : rows) {
      SCOPED_TRACE(body);
      Reset();
      Seeded()();
      // Clearing after seeding keeps Bodies to the single request of this run.
      server_.ClearRequests();
      RunResult r = home_.Qv(args);
      // Every row here is expected to succeed. stderr explains a failure.
      EXPECT_EQ(r.status, 0) << r.err;
      // Exactly one request of this method to this path, with exactly this body.
      EXPECT_EQ(Bodies(method, path), std::vector<std::string>{body});
    }
  }
};

// Collection path of acl-1's rules. PATCH and DELETE add "/" and the rule ID to it.
const std::string kRules = "/v1/network_acls/acl-1/rules";

// View of r1 in both generations. IP version shows ipv4 although the seed gives none, and a
// missing ICMP code shows "-".
const std::string kICMPView =
    "                 \n"
    "ID            r1   \n"
    "Name          ping   \n"
    "Direction     inbound   \n"
    "Action        allow   \n"
    "IP version    ipv4   \n"
    "Source        0.0.0.0/0   \n"
    "Destination   10.0.0.0/8   \n"
    "Protocol      icmp   \n"
    "ICMP type     8   \n"
    "ICMP code     -   \n";

// The view of r2 with these destination ports.
std::string SSHView(const std::string& min, const std::string& max) {
  // Only the destination ports change between cases. Generation 2 reads them from
  // destination_port_min/max and generation 1 from port_min/port_max. After an update of the min
  // alone, min and max can differ, as in 2222 and 22.
  return "                          \n"
         "ID                     r2   \n"
         "Name                   ssh   \n"
         "Direction              inbound   \n"
         "Action                 allow   \n"
         "IP version             ipv4   \n"
         "Source                 0.0.0.0/0   \n"
         "Destination            10.0.0.0/8   \n"
         "Protocol               tcp   \n"
         "Min source port        1   \n"
         "Max source port        65535   \n"
         "Min destination port   " +
         min + "   \n" + "Max destination port   " + max + "   \n";
}

// An all rule gets no port or ICMP rows after Protocol.
const std::string kDenyView =
    "                 \n"
    "ID            r3   \n"
    "Name          deny   \n"
    "Direction     outbound   \n"
    "Action        deny   \n"
    "IP version    ipv4   \n"
    "Source        0.0.0.0/0   \n"
    "Destination   0.0.0.0/0   \n"
    "Protocol      all   \n";

// The network-acl-rules cases. The listing must look the same whether the rules come on one page
// or two, and a failing later page must print nothing of the first.
TEST_F(ACLRuleE2E, List) {
  const std::string listing = "Listing rules of network ACL acl-1" + kWho;
  // Rules are split by direction, inbound then outbound, each in evaluation order. Port rows sit
  // under a TCP rule: r2 shows destination ports 22 from destination_port_min/max in generation 2.
  const std::string tables =
      "\ninbound\n"
      "ID   Name   Action   IP version   Protocol                           Source      Destination   Created   \n"
      "r1   ping   allow    ipv4         icmp Type=8                        0.0.0.0/0   10.0.0.0/8    "
      "2024-01-02T03:04:05Z   \n"
      "r2   ssh    allow    ipv4         tcp                                0.0.0.0/0   10.0.0.0/8    "
      "2024-01-02T03:04:05Z   \n"
      "                                  Source ports: Min=1,Max=65535                                   \n"
      "                                  Destination ports: Min=22,Max=22                                \n"
      "\noutbound\n"
      "ID   Name   Action   IP version   Protocol   Source      Destination   Created   \n"
      "r3   deny   deny     ipv4         all        0.0.0.0/0   0.0.0.0/0     2024-01-02T03:04:05Z   \n";
  // The first page by script, with the rest of the rules on the fake's second page.
  auto paged = [this](bool fail) {
    // Serves r1 as a first page by script, with a next link starting at r2. The fake then answers
    // the follow-up with the remaining rules, or with an error when fail is set.
    return [this, fail] {
      Seeded()();
      // The stored first rule is reused, so the scripted page matches what the fake itself would
      // return for r1.
      auto first = network_.AclRules("acl-1").front();
      server_.Script(
          "GET", kRules,
          fake::Reply::Json(
              200, nlohmann::json{{"rules", {first}}, {"next", {{"href", Base() + kRules + "?start=r2"}}}}.dump()));
      // A second script for the same route answers the follow-up request and makes the second page
      // fail.
      if (fail) server_.Script("GET", kRules, fake::RegionalApi::Error(500, "internal_error", "down"));
    };
  };
  // The single-page and two-page cases expect the same output. The failing case expects only the
  // header, so partial results are held back. An ACL without rules prints "No rules were found."
  // as text and [] as JSON. An unknown ACL fails the list after the header.
  RunCases({
      {.name = "by direction in evaluation order",
       .args = {"network-acl-rules", "acl-1"},
       .seed = Seeded(),
       .out = listing + tables},
      {.name = "a rule on a later page",
       .args = {"nwacl-rules", "acl-1"},
       .seed = paged(false),
       .out = listing + tables},
      {.name = "a later page fails: nothing of the first is shown",
       .args = {"nwacl-rules", "acl-1"},
       .seed = paged(true),
       .out = listing,
       .err = "FAILED\nFailed to list network ACL rules.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "the ACL by name", .args = {"nwacl-rules", "-n", "web", "-q"}, .seed = Seeded(), .out = tables},
      {.name = "none", .args = {"nwacl-rules", "acl-2", "-q"}, .seed = Seeded(), .out = "No rules were found.\n"},
      {.name = "none as JSON", .args = {"nwacl-rules", "acl-2", "--json"}, .seed = Seeded(), .out = "[]"},
      {.name = "unknown ACL",
       .args = {"nwacl-rules", "acl-z"},
       .out = "Listing rules of network ACL acl-z" + kWho,
       .err =
           "FAILED\nFailed to list network ACL rules.\n\n" + APIError(404, "not_found", "Network ACL acl-z not found"),
       .status = 1},
  });
}

// The network-acl-rule cases. An ICMP rule shows type and code, a TCP rule its four port rows, and
// an all rule nothing more.
TEST_F(ACLRuleE2E, Get) {
  // --acl-name web and -n ssh resolve to acl-1 and r2 before anything prints. An unknown rule name
  // fails without stdout. An unknown rule ID prints the header and then the fake's 404.
  RunCases({
      {.name = "an ICMP rule: type and code",
       .args = {"network-acl-rule", "acl-1", "r1"},
       .seed = Seeded(),
       .out = "Getting rule r1 of network ACL acl-1" + kWho + kICMPView},
      {.name = "a TCP rule by names: its ports",
       .args = {"nwacl-rule", "--acl-name", "web", "-n", "ssh", "-q"},
       .seed = Seeded(),
       .out = SSHView("22", "22")},
      {.name = "an all rule: no more rows",
       .args = {"nwacl-rule", "acl-1", "r3", "-q"},
       .seed = Seeded(),
       .out = kDenyView},
      {.name = "a rule name that the ACL does not have",
       .args = {"nwacl-rule", "--acl-id", "acl-1", "-n", "nope"},
       .seed = Seeded(),
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown rule",
       .args = {"nwacl-rule", "acl-1", "r9"},
       .seed = Seeded(),
       .out = "Getting rule r9 of network ACL acl-1" + kWho,
       .err = APIError(404, "not_found", "Rule r9 not found"),
       .status = 1},
      {.name = "the rule is required",
       .args = {"nwacl-rule", "acl-1"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "nwacl-rule"},
  });
}

// The network-acl-rule-add cases. Action, direction, protocol and argument count are checked
// before any request, as is using ports with icmp, and each gives a usage error with exit status
// 2. --before-rule-name is an unknown flag while the NAME_FLAG feature is off. Unknown before-rule
// IDs, bad CIDR blocks, ports out of range and duplicate names are sent and refused by the fake.
TEST_F(ACLRuleE2E, Add) {
  // A TCP rule without source ports is sent with source_port_min 1 and source_port_max 65535. With
  // seven positionals, the first is the rule name. An empty -n is a usage error before any lookup.
  RunCases({
      {.name = "shown as one rule",
       .args = {"network-acl-rule-add", "acl-1", "allow", "inbound", "all", "10.2.2.2", "10.2.2.3"},
       .seed = Seeded(),
       .out = "Adding rule for network ACL acl-1" + kWho +
              "                 \n"
              "ID            rule-1   \n"
              "Name          -   \n"
              "Direction     inbound   \n"
              "Action        allow   \n"
              "IP version    ipv4   \n"
              "Source        10.2.2.2   \n"
              "Destination   10.2.2.3   \n"
              "Protocol      all   \n",
       .writes = {"POST " + kRules +
                  R"( {"action":"allow","destination":"10.2.2.3","direction":"inbound","protocol":"all",)"
                  R"("source":"10.2.2.2"})"}},
      {.name = "bad action",
       .args = {"nwacl-rulec", "acl-1", "permit", "inbound", "all", "a", "b"},
       .err = Usage("Invalid action. valid values are allow | deny"),
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "bad direction",
       .args = {"nwacl-rulec", "acl-1", "allow", "in", "all", "a", "b"},
       .err = Usage("Invalid direction. valid values are inbound | outbound"),
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "bad protocol",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "gre", "a", "b"},
       .err = Usage("Invalid protocol. valid values are all | icmp | tcp | udp"),
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "ports with icmp",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "icmp", "a", "b", "--source-port-max", "9"},
       .err = Usage("Only --icmp-type and --icmp-code can be used with icmp protocol."),
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "five arguments are too few",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "all", "a"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "no rule by name without NAME_FLAG",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "all", "a", "b", "--before-rule-name", "ssh"},
       .out = "Incorrect Usage: flag provided but not defined: -before-rule-name\n\n",
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "the ACL by a name it does not have",
       .args = {"nwacl-rulec", "-n", "nope", "--action", "allow", "--direction", "inbound", "--protocol", "all",
                "--source", "a", "--dest", "b"},
       .seed = Seeded(),
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "the ACL by an empty name",
       .args = {"nwacl-rulec", "-n", "", "--action", "allow", "--direction", "inbound", "--protocol", "all",
                "--source", "a", "--dest", "b"},
       .seed = Seeded(),
       .err = Usage("ACL is required."),
       .status = 2,
       .help = "nwacl-rulec"},
      {.name = "API error",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "all", "10.0.0.0/8", "10.1.0.0/16", "--before-rule-id",
                "r9"},
       .seed = Seeded(),
       .out = "Adding rule for network ACL acl-1" + kWho,
       .err = APIError(400, "bad_before", "The rule r9 is not in this network ACL"),
       .status = 1,
       .writes = {"POST " + kRules +
                  R"( {"action":"allow","before":{"id":"r9"},"destination":"10.1.0.0/16","direction":"inbound",)"
                  R"("protocol":"all","source":"10.0.0.0/8"})"}},
      {.name = "a malformed block is refused",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "all", "10.0.0.0/33", "10.1.0.0/16"},
       .seed = Seeded(),
       .out = "Adding rule for network ACL acl-1" + kWho,
       .err = APIError(400, "invalid_cidr_block", "The source '10.0.0.0/33' is not a valid IPv4 CIDR block"),
       .status = 1,
       .writes = {"POST " + kRules +
                  R"( {"action":"allow","destination":"10.1.0.0/16","direction":"inbound","protocol":"all",)"
                  R"("source":"10.0.0.0/33"})"}},
      {.name = "a port out of range is refused",
       .args = {"nwacl-rulec", "acl-1", "allow", "inbound", "tcp", "10.0.0.0/8", "10.1.0.0/16",
                "--destination-port-min", "22", "--destination-port-max", "70000"},
       .seed = Seeded(),
       .out = "Adding rule for network ACL acl-1" + kWho,
       .err = APIError(400, "validation_out_of_range", "The destination_port_max must be between 1 and 65535"),
       .status = 1,
       .writes = {"POST " + kRules +
                  R"( {"action":"allow","destination":"10.1.0.0/16","destination_port_max":70000,)"
                  R"("destination_port_min":22,"direction":"inbound","protocol":"tcp","source":"10.0.0.0/8",)"
                  R"("source_port_max":65535,"source_port_min":1})"}},
      {.name = "a name the ACL's rules hold is refused",
       .args = {"nwacl-rulec", "ssh", "acl-1", "allow", "inbound", "all", "10.0.0.0/8", "10.1.0.0/16"},
       .seed = Seeded(),
       .out = "Adding rule for network ACL acl-1" + kWho,
       .err = APIError(409, "validation_unique_failed", "The name 'ssh' is already used by another network ACL rule"),
       .status = 1,
       .writes = {"POST " + kRules +
                  R"( {"action":"allow","destination":"10.1.0.0/16","direction":"inbound","name":"ssh",)"
                  R"("protocol":"all","source":"10.0.0.0/8"})"}},
  });
}

// The bodies that rule-add sends for choices given in different cases and for ports and ICMP
// values under each protocol.
TEST_F(ACLRuleE2E, AddSends) {
  // Puts the command first and --json last, so each row lists only what differs.
  auto add = [](std::vector<std::string> args) {
    args.insert(args.begin(), "nwacl-rulec");
    args.push_back("--json");
    return args;
  };
  // The last member of most bodies: keys are sorted, and source comes last.
  const std::string ends = R"("source":"1.2.3.0/24"})";
  // Upper-case ALLOW, Inbound and ICMP are sent lower-cased. An ICMP type or code of 0 is kept.
  // TCP without ports gets 1 to 65535 on both sides. For UDP, a --source-port-min of 0 sends no
  // source_port_min but keeps the default max 65535, and --icmp-type 3 is dropped without error.
  // The all protocol drops both the ICMP type and the port. The last row gives the ACL by name
  // web, which resolves to acl-1.
  ExpectBodies(
      "POST", kRules,
      {
          {add({"acl-1", "ALLOW", "Inbound", "ICMP", "1.2.3.0/24", "10.0.0.0/8"}),
           R"({"action":"allow","destination":"10.0.0.0/8","direction":"inbound","protocol":"icmp",)" + ends},
          {add({"acl-1", "deny", "outbound", "icmp", "1.2.3.0/24", "10.0.0.0/8", "--icmp-type", "0"}),
           R"({"action":"deny","destination":"10.0.0.0/8","direction":"outbound","protocol":"icmp","source":"1.2.3.0/24","type":0})"},
          {add({"acl-1", "deny", "outbound", "icmp", "1.2.3.0/24", "10.0.0.0/8", "--icmp-code", "0"}),
           R"({"action":"deny","code":0,"destination":"10.0.0.0/8","direction":"outbound","protocol":"icmp",)" + ends},
          {add({"acl-1", "allow", "inbound", "tcp", "1.2.3.0/24", "10.0.0.0/8"}),
           R"({"action":"allow","destination":"10.0.0.0/8","destination_port_max":65535,"destination_port_min":1,)"
           R"("direction":"inbound","protocol":"tcp","source":"1.2.3.0/24","source_port_max":65535,"source_port_min":1})"},
          {add({"acl-1", "allow", "inbound", "udp", "1.2.3.0/24", "10.0.0.0/8", "--source-port-min", "0",
                "--destination-port-min", "53", "--destination-port-max", "53", "--icmp-type", "3"}),
           R"({"action":"allow","destination":"10.0.0.0/8","destination_port_max":53,"destination_port_min":53,)"
           R"("direction":"inbound","protocol":"udp","source":"1.2.3.0/24","source_port_max":65535})"},
          {add({"acl-1", "allow", "inbound", "all", "1.2.3.0/24", "10.0.0.0/8", "--icmp-type", "3", "--source-port-min",
                "7"}),
           R"({"action":"allow","destination":"10.0.0.0/8","direction":"inbound","protocol":"all",)" + ends},
          {add({"my-rule", "acl-1", "allow", "inbound", "all", "1.2.3.0/24", "10.0.0.0/8"}),
           R"({"action":"allow","destination":"10.0.0.0/8","direction":"inbound","name":"my-rule","protocol":"all",)" +
               ends},
          {add({"acl-1", "allow", "inbound", "all", "1.2.3.0/24", "10.0.0.0/8", "--name", "flagged", "--before-rule-id",
                "r2"}),
           R"({"action":"allow","before":{"id":"r2"},"destination":"10.0.0.0/8","direction":"inbound","name":"flagged",)"
           R"("protocol":"all",)" +
               ends},
          {add({"-n", "web", "--action", "allow", "--direction", "inbound", "--protocol", "all", "--source",
                "1.2.3.0/24", "--dest", "10.0.0.0/8"}),
           R"({"action":"allow","destination":"10.0.0.0/8","direction":"inbound","protocol":"all",)" + ends},
      });
}

// The network-acl-rule-update cases in generation 2. A PATCH holds only what was given, and the
// view shows the rule the fake returns after merging the change.
TEST_F(ACLRuleE2E, Update) {
  // Prefix of a recorded PATCH of r1. The trailing space separates it from the body.
  const std::string patch = "PATCH " + kRules + "/r1 ";
  const std::string updating = "Updating rule r1 of network ACL acl-1" + kWho;
  // --output JSON alone passes the "at least one flag" check and sends an empty patch {}, while no
  // flags at all is a usage error. In the first case, --icmp-code 0 is sent as code 0. A lone
  // --destination-port-min leaves the max at 22. ICMP flags together with port flags are refused
  // before any request. --protocol is no flag in generation 2. An unknown rule still gets its
  // PATCH, and the fake answers with a 404.
  RunCases({
      {.name = "texts lower-cased where they are choices",
       .args = {"network-acl-rule-update", "acl-1", "r1", "--name", "echo", "--action", "DENY", "--direction",
                "Outbound", "--source", "1.1.1.1", "--dest", "2.2.2.2", "--icmp-code", "0"},
       .seed = Seeded(),
       .out = updating + "                 \n"
                         "ID            r1   \n"
                         "Name          echo   \n"
                         "Direction     outbound   \n"
                         "Action        deny   \n"
                         "IP version    ipv4   \n"
                         "Source        1.1.1.1   \n"
                         "Destination   2.2.2.2   \n"
                         "Protocol      icmp   \n"
                         "ICMP type     8   \n"
                         "ICMP code     0   \n",
       .writes = {patch + R"({"action":"deny","code":0,"destination":"2.2.2.2","direction":"outbound",)"
                          R"("name":"echo","source":"1.1.1.1"})"}},
      {.name = "only the output flag: an empty patch",
       .args = {"nwacl-ruleu", "acl-1", "r1", "--output", "JSON"},
       .seed = Seeded(),
       .out = "{\n    \"action\": \"allow\",\n    \"before\": {\n        \"id\": \"r2\"\n    },\n"
              "    \"created_at\": \"2024-01-02T03:04:05Z\",\n    \"destination\": \"10.0.0.0/8\",\n"
              "    \"direction\": \"inbound\",\n    \"href\": \"" +
              Base() + kRules +
              "/r1\",\n    \"id\": \"r1\",\n    \"ip_version\": \"ipv4\",\n    \"name\": \"ping\",\n"
              "    \"protocol\": \"icmp\",\n    \"source\": \"0.0.0.0/0\",\n    \"type\": 8\n}",
       .writes = {patch + "{}"}},
      {.name = "a destination port alone, in generation 2",
       .args = {"nwacl-ruleu", "--acl-name", "web", "-n", "ssh", "--destination-port-min", "2222", "-q"},
       .seed = Seeded(),
       .out = SSHView("2222", "22"),
       .writes = {"PATCH " + kRules + R"(/r2 {"destination_port_min":2222})"}},
      {.name = "moved before another rule",
       .args = {"nwacl-ruleu", "acl-1", "r3", "--before-rule-id", "r1", "-q"},
       .seed = Seeded(),
       .out = kDenyView,
       .writes = {"PATCH " + kRules + R"(/r3 {"before":{"id":"r1"}})"}},
      {.name = "nothing to change",
       .args = {"nwacl-ruleu", "acl-1", "r1"},
       .err = Usage("Please pass at least one of the flags."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "bad direction",
       .args = {"nwacl-ruleu", "acl-1", "r1", "--direction", "up"},
       .err = Usage("Invalid direction. valid values are inbound | outbound."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "bad action",
       .args = {"nwacl-ruleu", "acl-1", "r1", "--action", "permit"},
       .err = Usage("Invalid action. valid values are allow | deny."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "ICMP and port values together",
       .args = {"nwacl-ruleu", "acl-1", "r1", "--icmp-type", "1", "--source-port-min", "5"},
       .err = Usage("The TCP/UPD options --source-port-min, --source-port-max, --destination-port-min, "
                    "--destination-port-max are mutually exclusive with ICMP options --icmp-type, --icmp-code"),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "no --protocol in generation 2",
       .args = {"nwacl-ruleu", "acl-1", "r1", "--protocol", "tcp"},
       .out = "Incorrect Usage: flag provided but not defined: -protocol\n\n",
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "unknown rule",
       .args = {"nwacl-ruleu", "acl-1", "r9", "--name", "x"},
       .seed = Seeded(),
       .out = "Updating rule r9 of network ACL acl-1" + kWho,
       .err = APIError(404, "not_found", "Rule r9 not found"),
       .status = 1,
       .writes = {"PATCH " + kRules + R"(/r9 {"name":"x"})"}},
  });
}

// The network-acl-rule-delete cases. .ordered makes these writes compare in order, so deletes
// follow the order of the arguments, with a failed one not stopping the rest.
TEST_F(ACLRuleE2E, Delete) {
  // Prefix of a recorded rule delete. The trailing space stands before the empty body.
  const std::string del = "DELETE " + kRules + "/";
  RunCases({
      {.name = "two, forced",
       .args = {"network-acl-rule-delete", "acl-1", "r2", "r1", "-f"},
       .seed = Seeded(),
       .out = "Deleting rule r2, r1 from network ACL acl-1" + kWho + "OK\nRules r2, r1 are deleted.\n",
       .writes = {del + "r2 ", del + "r1 "},
       .ordered = true},
      {.name = "confirmed, by names",
       .args = {"nwacl-ruled", "--acl-name", "web", "-n", "ping"},
       .seed = Seeded(),
       .input = "y\n",
       .out = "This will delete rule r1 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting rule r1 from network ACL acl-1" +
              kWho + "OK\nRule r1 is deleted.\n",
       .writes = {del + "r1 "}},
      {.name = "JSON asks nothing",
       .args = {"nwacl-ruled", "acl-1", "r3", "--json"},
       .seed = Seeded(),
       .out = "[\n    {\n        \"id\": \"r3\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del + "r3 "}},
      {.name = "one of two unknown",
       .args = {"nwacl-ruled", "acl-1", "r9", "r1", "-f"},
       .seed = Seeded(),
       .out = "Deleting rule r9, r1 from network ACL acl-1" + kWho + "OK\nRule r1 is deleted.\n",
       .err = "FAILED\nFailed to delete rule r9.\n\n" + APIError(404, "not_found", "Rule r9 not found"),
       .status = 1,
       .writes = {del + "r9 ", del + "r1 "},
       .ordered = true},
  });
  // One after another, in the order given.
  Reset();
  // After the cases, three deletes are run again to read the raw request order, with no prompt
  // because of -f.
  Seeded()();
  server_.ClearRequests();
  ASSERT_EQ(home_.Qv({"nwacl-ruled", "acl-1", "r3", "r1", "r2", "-f"}).status, 0);
  // Only the DELETE paths are collected. Lookups or other reads the command makes do not count
  // toward the order.
  std::vector<std::string> order;
  for (const auto& q : server_.Requests())
    if (q.method == "DELETE") order.push_back(q.path);
  // r3, r1, r2 is neither ID order nor evaluation order, so a match shows that the argument order
  // was kept.
  EXPECT_EQ(order, (std::vector<std::string>{kRules + "/r3", kRules + "/r1", kRules + "/r2"}));
}

// Destination ports are port_min and port_max in generation 1, and an update of match
// values alone sends the rule's own protocol with them.
TEST_F(ACLRuleE2E, Generation1) {
  // Every run in this test, including the ExpectBodies calls below, uses generation 1.
  home_.WritePluginConfig({{"generation", "1"}});
  const std::string get = "GET " + kRules;
  // The generation 1 view takes r2's ports 2 and 3 from port_min/port_max. A --protocol with
  // values of another protocol is refused before any request. With ICMP values and no --protocol,
  // the command first reads the rule to learn its protocol, so for r9 that GET's 404 is the only
  // output.
  RunCases({
      {.name = "ports from port_min and port_max",
       .args = {"nwacl-rule", "acl-1", "r2", "-q"},
       .seed = Seeded(),
       .out = SSHView("2", "3")},
      {.name = "tcp protocol with ICMP values",
       .args = {"nwacl-ruleu", "acl-1", "r2", "--protocol", "tcp", "--icmp-type", "1"},
       .err = Usage("Only --source-port-min, --source-port-max, --destination-port-min, --destination-port-max can "
                    "be used with tcp/udp protocol."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "all protocol with a port",
       .args = {"nwacl-ruleu", "acl-1", "r2", "--protocol", "all", "--source-port-max", "3"},
       .err = Usage("ICMP, TCP, UDP fields for type/code/port should not be supplied for protecol 'all'"),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "icmp protocol with a port",
       .args = {"nwacl-ruleu", "acl-1", "r2", "--protocol", "icmp", "--destination-port-max", "3"},
       .err = Usage("Only --icmp-type and --icmp-code can be used with icmp protocol."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "a bad protocol",
       .args = {"nwacl-ruleu", "acl-1", "r2", "--protocol", "gre"},
       .err = Usage("Invalid protocol. valid values are all | icmp | tcp | udp."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "the protocol's own read fails",
       .args = {"nwacl-ruleu", "acl-1", "r9", "--icmp-type", "1"},
       .seed = Seeded(),
       .err = APIError(404, "not_found", "Rule r9 not found"),
       .status = 1},
  });
  // Puts the update command, acl-1 and the rule before the flags and --json after them.
  auto patch = [](const std::string& rule, std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"nwacl-ruleu", "acl-1", rule});
    flags.push_back("--json");
    return flags;
  };
  // Generation 1 sends destination ports as port_min/port_max, together with a protocol. For r2,
  // tcp comes from the stored rule when no --protocol is given, and a given UDP is lower-cased.
  ExpectBodies(
      "PATCH", kRules + "/r2",
      {{patch("r2", {"--destination-port-min", "22"}), R"({"port_min":22,"protocol":"tcp"})"},
       {patch("r2", {"--protocol", "UDP", "--destination-port-max", "80"}), R"({"port_max":80,"protocol":"udp"})"}});
  // The API decides on an ICMP type for an all rule.
  ExpectBodies("PATCH", kRules + "/r3", {{patch("r3", {"--icmp-type", "3"}), R"({"protocol":"all","type":3})"}});
  // Create in generation 1 sends the default destination range as port_min/port_max, while the
  // source ports keep their own names.
  ExpectBodies("POST", kRules,
               {{{"nwacl-rulec", "acl-1", "allow", "inbound", "tcp", "1.2.3.0/24", "10.0.0.0/8", "--json"},
                 R"({"action":"allow","destination":"10.0.0.0/8","direction":"inbound","port_max":65535,"port_min":1,)"
                 R"("protocol":"tcp","source":"1.2.3.0/24","source_port_max":65535,"source_port_min":1})"}});
  // Only the update that changes match values alone reads the rule first.
  Reset();
  // A fresh seed and an empty request log, so the check below sees only these two updates.
  Seeded()();
  server_.ClearRequests();
  // The protocol is given along with the port, so there is nothing to read from the rule.
  home_.Qv({"nwacl-ruleu", "acl-1", "r2", "--protocol", "tcp", "--source-port-min", "2", "-q"});
  // A rename changes no match value and needs no protocol.
  home_.Qv({"nwacl-ruleu", "acl-1", "r2", "--name", "x", "-q"});
  // Neither update may have read r2, in contrast with the ICMP-only update of r9 above.
  EXPECT_TRUE(server_.RequestsTo("GET", kRules + "/r2").empty());
}

// The rule that a rule goes before, by name.
TEST_F(ACLRuleE2E, BeforeRuleByName) {
  // Turns on the NAME_FLAG feature, which adds --before-rule-name to rule add and update for the
  // rest of this test.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", "true");
  const std::string add = "nwacl-rulec";
  // Giving both before-rule flags is a usage error on add and on update. A before-rule name that
  // acl-1 lacks fails the lookup with exit status 1.
  RunCases({
      {.name = "add: both before-rule flags",
       .args = {add, "acl-1", "allow", "inbound", "all", "1.2.3.0/24", "10.0.0.0/8", "--before-rule-id", "r1",
                "--before-rule-name", "ssh"},
       .seed = Seeded(),
       .err = Usage("Options '--before-rule-id', '--before-rule-name' are exclusive."),
       .status = 2,
       .help = add},
      {.name = "update: both before-rule flags",
       .args = {"nwacl-ruleu", "acl-1", "r3", "--before-rule-id", "r1", "--before-rule-name", "ssh"},
       .seed = Seeded(),
       .err = Usage("Options '--before-rule-id', '--before-rule-name' are exclusive."),
       .status = 2,
       .help = "nwacl-ruleu"},
      {.name = "a before-rule name that the ACL does not have",
       .args = {"nwacl-ruleu", "acl-1", "r3", "--before-rule-name", "nope"},
       .seed = Seeded(),
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
  });
  // The name ssh is sent as the ID r2 of the same ACL.
  ExpectBodies(
      "POST", kRules,
      {{{add, "acl-1", "allow", "inbound", "all", "1.2.3.0/24", "10.0.0.0/8", "--before-rule-name", "ssh", "--json"},
        R"({"action":"allow","before":{"id":"r2"},"destination":"10.0.0.0/8","direction":"inbound",)"
        R"("protocol":"all","source":"1.2.3.0/24"})"}});
  // Moving r3 before ping sends only before with r1's ID.
  ExpectBodies("PATCH", kRules + "/r3",
               {{{"nwacl-ruleu", "acl-1", "r3", "--before-rule-name", "ping", "--json"}, R"({"before":{"id":"r1"}})"}});
}

// The parts of the rule definitions that depend on features and generation, as help shows them.
TEST_F(ACLRuleE2E, DefinitionsByFeatureAndGeneration) {
  // One help check: a feature turned on through the environment, the generation, the command, and
  // a piece of text its help must contain.
  struct Row {
    const char* feature;  // turned on, or "" for none
    // Written to the plugin config as is, "1" or "2".
    const char* generation;
    const char* command;
    // Matched as a substring of stdout, so it may be any part of a line, including the tabs and
    // newline of an example.
    std::string shown;
  };
  // With no feature, add shows only --before-rule-id, and NAME_FLAG offers the name form beside
  // it. CONVERT_ARG_TO_FLAG changes add's example to use flags, while update's example keeps the
  // IDs as arguments. Generation 1 adds --protocol to update and shows create without a VPC
  // argument.
  const Row rows[] = {
      {"", "2", "network-acl-rule-add", "[--before-rule-id RULE_ID] [--output JSON]"},
      {"NAME_FLAG", "2", "network-acl-rule-add", "[--before-rule-id RULE_ID | --before-rule-name RULE_NAME]"},
      {"CONVERT_ARG_TO_FLAG", "2", "network-acl-rule-add",
       "\t\tcorvanecloud qv network-acl-rule-add --id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --action allow "
       "--direction inbound --protocol all --source 10.2.2.2 --dest 10.2.2.3\n"},
      {"CONVERT_ARG_TO_FLAG", "2", "network-acl-rule-update",
       "\t\tcorvanecloud qv network-acl-rule-update 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
       "8daca77a-4980-4d33-8f3e-7038797be8f9 --action allow --direction inbound --protocol all --source 10.2.2.2 "
       "--dest 10.2.2.3\n"},
      {"", "1", "network-acl-rule-update", "[--dest DEST] [--protocol all | icmp | tcp | udp] [--icmp-type ICMP_TYPE]"},
      {"", "1", "network-acl-create", "network-acl-create ACL_NAME [--rules"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.feature) + " " + row.generation + " " + row.command);
    // A new home per row keeps the feature variable and generation of one row out of the next, and
    // out of the fixture's home_.
    Home home;
    // Help is read from a logged-in home, written fresh for each row.
    home.WriteHostConfig(Home::LoggedInConfig());
    home.WritePluginConfig({{"generation", row.generation}});
    // An empty feature string means none, and nothing is set.
    if (*row.feature) home.SetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + row.feature, "true");
    RunResult r = home.Qv({row.command, "--help"});
    EXPECT_EQ(r.status, 0);
    // The whole help text is printed if the expected piece is missing.
    EXPECT_NE(r.out.find(row.shown), std::string::npos) << r.out;
  }
}

}  // namespace qv::e2e::acl_cases
