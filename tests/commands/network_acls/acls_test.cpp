// The commands on network ACLs (network-acls, network-acl, network-acl-create,
// network-acl-update, network-acl-delete) in the real binary against the fake.
#include "commands/network_acls/acl_fixture.hpp"

namespace qv::e2e::acl_cases {

// Header of a listing in the targeted group. Cases run with -q drop it, as the "all groups" case
// shows. The API error case still prints it before the failure, so stdout keeps it even when the
// command fails.
const std::string kListing =
    "Listing network ACLs for generation 2 compute in resource group Default and region us-south" + kWho;
// Prefix of a recorded create write. The method and path are followed by one space and the JSON
// body. Delete writes end in the same space with nothing after it.
const std::string kPost = "POST /v1/network_acls ";

// ACLs b, a (with two rules and a subnet), one without a name and one whose VPC has
// no name, in the Default group, and one in the group Other.
class ACLE2E : public NetworkACLE2E {
 protected:
  // Returns the seeding as a closure so each case runs it after the fake is emptied, instead of
  // seeding the fixture once. Call it twice, Seeded()(), to seed at once.
  std::function<void()> Seeded() {
    return [this] {
      // With no extra members this ACL has no rules or subnets, so the listing shows 0 and 0 for
      // it.
      AddACL("acl-b", "b");
      // The two rules and the one subnet become the Rules count 2 and the Subnets count 1 of
      // acl-a. The directions do not change the counts.
      AddACL("acl-a", "a", "rg-e2e", nlohmann::json::parse(R"({
        "rules": [{"id": "r1", "direction": "inbound"}, {"id": "r2", "direction": "outbound"}],
        "subnets": [{"id": "sn-1", "name": "sub"}]})"));
      // An empty name is shown as "-". It sorts after all named ACLs: acl-n is the last row in
      // every listing.
      AddACL("acl-n", "");
      // Merged over the VPC and group members, this blanks the VPC's name and gives the group the
      // name "Default". The listing then shows the VPC ID vpc-1 in place of a name, and the group
      // name Default in place of rg-e2e.
      AddACL("acl-v", "v", "rg-e2e", {{"vpc", {{"name", ""}}}, {"resource_group", {{"name", "Default"}}}});
      // The only ACL outside rg-e2e. It shows up only with --all-resource-groups, with
      // --resource-group-name Other, or in generation 1, which lists without groups.
      AddACL("acl-o", "other", "rg-other");
    };
  }
};

// Rows are ordered by name, a, b, v, with the unnamed acl-n after them. The ID order would put
// acl-n before acl-v, so these tables check the sort.
TEST_F(ACLE2E, List) {
  RunCases({
      {.name = "the targeted group, named ones first by name",
       .args = {"network-acls"},
       .seed = Seeded(),
       .out = kListing + "ID      Name   Rules   Subnets   VPC     Resource group   \n"
                         "acl-a   a      2       1         one     rg-e2e   \n"
                         "acl-b   b      0       0         one     rg-e2e   \n"
                         "acl-v   v      0       0         vpc-1   Default   \n"
                         "acl-n   -      0       0         one     rg-e2e   \n"},
      {.name = "all groups",
       .args = {"nwacls", "--all-resource-groups", "-q"},
       .seed = Seeded(),
       .out = "ID      Name    Rules   Subnets   VPC     Resource group   \n"
              "acl-a   a       2       1         one     rg-e2e   \n"
              "acl-b   b       0       0         one     rg-e2e   \n"
              "acl-o   other   0       0         one     rg-other   \n"
              "acl-v   v       0       0         vpc-1   Default   \n"
              "acl-n   -       0       0         one     rg-e2e   \n"},
      {.name = "a group by name",
       .args = {"nwacls", "--resource-group-name", "Other"},
       .seed = Seeded(),
       .out = "Listing network ACLs for generation 2 compute in resource group Other and region us-south" + kWho +
              "ID      Name    Rules   Subnets   VPC   Resource group   \n"
              "acl-o   other   0       0         one   rg-other   \n"},
      {.name = "none", .args = {"network-acls"}, .out = kListing + "No network acls were found.\n"},
      {.name = "none as JSON", .args = {"network-acls", "--output", "json"}, .out = "[]"},
      {.name = "a group name that no group has",
       .args = {"network-acls", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "exclusive groups",
       .args = {"network-acls", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = Usage("Options '--resource-group-id', '--all-resource-groups' are exclusive."),
       .status = 2,
       .help = "network-acls"},
      {.name = "bad output format",
       .args = {"network-acls", "--output", "yaml"},
       .err = Usage("Invalid output format, only JSON is supported now."),
       .status = 2,
       .help = "network-acls"},
      {.name = "API error",
       .args = {"network-acls"},
       .seed =
           [this] {
             // A scripted reply for this route takes the place of the fake's own answer. The
             // header is already printed when the failure comes, so it is the only stdout, while
             // stderr carries the command's line and then the API error block.
             server_.Script("GET", "/v1/network_acls", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list network ACLs.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
  });
}

// Every page is read, and a failed later page prints nothing of the earlier ones.
TEST_F(ACLE2E, ListPages) {
  // Builds a seed that serves a first page holding only acl-x, with a next link that starts at
  // acl-n. If fail is set, the request for the second page gets an error.
  auto two_pages = [this](bool fail) {
    return [this, fail] {
      // The closure returned by Seeded is called right away, so the fake holds the usual five ACLs
      // before the pages are scripted.
      Seeded()();
      // The next href is built from Base(), so the command follows it back to this same fake. As
      // the expected table shows, the second page brings acl-n and acl-v of the seed, but not
      // acl-a or acl-b.
      server_.Script("GET", "/v1/network_acls",
                     fake::Reply::Json(200, R"({"network_acls": [{"id": "acl-x", "name": "x",
                       "resource_group": {"id": "rg-e2e"}}], "next": {"href": ")" +
                                                Base() + R"(/v1/network_acls?start=acl-n"}})"));
      // A second script for the same route answers the follow-up request. This turns the second
      // page into a 500 after the first page has succeeded.
      if (fail) server_.Script("GET", "/v1/network_acls", fake::RegionalApi::Error(500, "internal_error", "down"));
    };
  };
  // In the passing case, acl-x has no vpc member, so its VPC column is "-". It still sorts among
  // the named ACLs by its name x. The failing case expects only the header on stdout: nothing of
  // the first page is printed.
  RunCases({
      {.name = "the second page joins the first",
       .args = {"network-acls", "-q"},
       .seed = two_pages(false),
       .out = "ID      Name   Rules   Subnets   VPC     Resource group   \n"
              "acl-v   v      0       0         vpc-1   Default   \n"
              "acl-x   x      0       0         -       rg-e2e   \n"
              "acl-n   -      0       0         one     rg-e2e   \n"},
      {.name = "the second page fails",
       .args = {"network-acls"},
       .seed = two_pages(true),
       .out = kListing,
       .err = "FAILED\nFailed to list network ACLs.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
  });
}

// An ACL r whose rules come in no useful order: the view rebuilds the evaluation order
// and splits it by direction.
nlohmann::json RuledACL() {
  // The before links chain a to b to c, so the view must rebuild the order a, b, c from those
  // links and not from the array order. e points at the unknown rule zz. In the expected view,
  // "ingress" joins the inbound table and "egress" the outbound one. f, whose direction is
  // "Inbound", lands in the outbound table, and g, with no direction, appears in neither table. b
  // carries both destination_port_* and port_min/port_max, so the two generations show different
  // ports.
  return nlohmann::json::parse(R"({"rules": [
    {"id": "c", "name": "rc", "direction": "inbound", "action": "deny", "protocol": "all", "source": "0.0.0.0/0",
     "destination": "0.0.0.0/0", "ip_version": "ipv4", "created_at": "2024-05-06T07:08:09Z", "port_min": 5},
    {"id": "b", "direction": "ingress", "action": "allow", "protocol": "tcp", "source": "10.0.0.0/8",
     "destination": "10.1.0.0/16", "source_port_min": 1, "source_port_max": 65535, "destination_port_min": 22,
     "destination_port_max": 22, "port_min": 80, "port_max": 80, "before": {"id": "c"}},
    {"id": "a", "direction": "inbound", "action": "allow", "protocol": "icmp", "type": 8, "code": 0,
     "ip_version": "", "before": {"id": "b"}},
    {"id": "e", "direction": "egress", "protocol": "udp", "destination_port_max": 80, "before": {"id": "zz"}},
    {"id": "f", "direction": "Inbound", "protocol": "icmp", "code": 3},
    {"id": "g", "protocol": "all"}],
    "subnets": [{"id": "sn-1", "name": "one"}, {"id": "sn-2", "name": ""}]})");
}

// The full view of acl-r in generation 2. Destination ports of b come from
// destination_port_min/max (22), while the port_min of rule c is not shown. An empty ip_version on
// a prints blank, but a missing one on b prints "-". A missing created_at prints "-". e shows
// "udp,Max=80" from destination_port_max alone. The subnet sn-2, which has an empty name, prints
// blank rather than "-".
const std::string kRuledView =
    "                    \n"
    "ID               acl-r   \n"
    "Name             r   \n"
    "CRN              crn:v1:fake:public:is::a/fake::acl-r   \n"
    "Created          2024-01-02T03:04:05+00:00   \n"
    "VPC              ID      Name      \n"
    "                 vpc-1   one      \n"
    "                    \n"
    "Resource group   rg-e2e   \n"
    "           \n"
    "Rules      \n"
    "\n"
    "inbound\n"
    "ID   Name   Action   IP version   Protocol                           Source       Destination   Created   \n"
    "a    -      allow                 icmp Type=8,Code=0                 -            -             -   \n"
    "b    -      allow    -            tcp                                10.0.0.0/8   10.1.0.0/16   -   \n"
    "                                  Source ports: Min=1,Max=65535                                    \n"
    "                                  Destination ports: Min=22,Max=22                                 \n"
    "c    rc     deny     ipv4         all                                0.0.0.0/0    0.0.0.0/0     "
    "2024-05-06T07:08:09Z   \n"
    "\n"
    "outbound\n"
    "ID   Name   Action   IP version   Protocol      Source   Destination   Created   \n"
    "e    -      -        -            udp,Max=80    -        -             -   \n"
    "f    -      -        -            icmp,Code=3   -        -             -   \n"
    "             \n"
    "Subnets      \n"
    "ID     Name   \n"
    "sn-1   one   \n"
    "sn-2      \n";

// The view splits rules by direction in rebuilt order, and the Rules and Subnets sections are left
// out for an ACL with neither. Resolving -n happens before the "Getting" header is printed, so an
// unknown name gives no stdout.
TEST_F(ACLE2E, Get) {
  // Adds acl-r on top of the common seed, so lookups by name still search among the other ACLs as
  // well.
  auto seeded = [this] {
    Seeded()();
    AddACL("acl-r", "r", "rg-e2e", RuledACL());
  };
  // The JSON case prints the API object with sorted keys and created_at with milliseconds, while
  // the table shows +00:00. The unknown-ID case seeds nothing: the header prints, then the fake's
  // 404 fails the GET.
  RunCases({
      {.name = "rules in evaluation order by direction, then the subnets",
       .args = {"network-acl", "acl-r"},
       .seed = seeded,
       .out = "Getting network ACL acl-r" + kWho + kRuledView},
      {.name = "by name, without rules or subnets",
       .args = {"nwacl", "-n", "b", "-q"},
       .seed = seeded,
       .out = "                    \n"
              "ID               acl-b   \n"
              "Name             b   \n"
              "CRN              crn:v1:fake:public:is::a/fake::acl-b   \n"
              "Created          2024-01-02T03:04:05+00:00   \n"
              "VPC              ID      Name      \n"
              "                 vpc-1   one      \n"
              "                    \n"
              "Resource group   rg-e2e   \n"},
      {.name = "as JSON",
       .args = {"network-acl", "acl-b", "--json"},
       .seed = seeded,
       .out = "{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n"
              "    \"crn\": \"crn:v1:fake:public:is::a/fake::acl-b\",\n    \"href\": \"" +
              Base() +
              "/v1/network_acls/acl-b\",\n    \"id\": \"acl-b\",\n    \"name\": \"b\",\n"
              "    \"resource_group\": {\n        \"id\": \"rg-e2e\"\n    },\n    \"rules\": [],\n"
              "    \"subnets\": [],\n    \"vpc\": {\n        \"id\": \"vpc-1\",\n        \"name\": \"one\"\n    }\n}"},
      {.name = "a name that no ACL has",
       .args = {"network-acl", "-n", "nope"},
       .seed = seeded,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"network-acl", "acl-z"},
       .out = "Getting network ACL acl-z" + kWho,
       .err = APIError(404, "not_found", "Resource acl-z not found"),
       .status = 1},
      {.name = "no ACL named",
       .args = {"network-acl"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "network-acl"},
  });
}

// The network-acl-create cases. They cover the body sent, the view printed back, and failures from
// the API and from the command's own usage checks.
TEST_F(ACLE2E, Create) {
  // Header printed before the request. Cases that fail after a request, or while reading --rules,
  // keep it on stdout. Usage failures print nothing on stdout.
  const std::string creating = "Creating network ACL my-acl" + kWho;
  // The IDs r1-fake and r2-fake follow the order of the successful creates in this test, so moving
  // a create case shifts them. Given rules come back as rule-1 and rule-2, with ipv4 and a created
  // time filled in. Bodies list their keys sorted. The duplicate name, the port 70000 and the
  // unknown VPC are all sent unchanged and refused by the fake's API, not by the command. An empty
  // --vpc-name is a usage error before any request. With --vpc-name nope, the failed lookup exits
  // 1 before the --rules/--source-acl-id exclusivity check. An empty --rules text, rules that are
  // not an array and an unreadable @file each fail after the header, with exit status 1.
  RunCases({
      {.name = "name and VPC, in the targeted group",
       .args = {"network-acl-create", "my-acl", "vpc-1"},
       .out = creating + "                    \n"
                         "ID               r1-fake   \n"
                         "Name             my-acl   \n"
                         "CRN              crn:v1:fake:public:is::a/fake::r1-fake   \n"
                         "Created          2024-01-02T03:04:05+00:00   \n"
                         "VPC              ID      Name      \n"
                         "                 vpc-1   one      \n"
                         "                    \n"
                         "Resource group   rg-e2e   \n",
       .writes = {kPost + R"({"name":"my-acl","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"}})"}},
      {.name = "the rules given become the ACL's rules",
       .args = {"network-acl-create", "my-acl", "vpc-1", "--rules",
                R"([{"name": "in", "action": "allow", "direction": "inbound", "protocol": "all",
                     "source": "0.0.0.0/0", "destination": "10.0.0.0/8"},
                    {"name": "out", "action": "deny", "direction": "outbound", "protocol": "all",
                     "source": "10.0.0.0/8", "destination": "0.0.0.0/0"}])"},
       .out = creating +
              "                    \n"
              "ID               r2-fake   \n"
              "Name             my-acl   \n"
              "CRN              crn:v1:fake:public:is::a/fake::r2-fake   \n"
              "Created          2024-01-02T03:04:05+00:00   \n"
              "VPC              ID      Name      \n"
              "                 vpc-1   one      \n"
              "                    \n"
              "Resource group   rg-e2e   \n"
              "           \n"
              "Rules      \n"
              "\n"
              "inbound\n"
              "ID       Name   Action   IP version   Protocol   Source      Destination   Created   \n"
              "rule-1   in     allow    ipv4         all        0.0.0.0/0   10.0.0.0/8    2024-01-02T03:04:05Z   \n"
              "\n"
              "outbound\n"
              "ID       Name   Action   IP version   Protocol   Source       Destination   Created   \n"
              "rule-2   out    deny     ipv4         all        10.0.0.0/8   0.0.0.0/0     2024-01-02T03:04:05Z   \n",
       .writes = {kPost + R"({"name":"my-acl","resource_group":{"id":"rg-e2e"},"rules":[{"action":"allow",)"
                          R"("destination":"10.0.0.0/8","direction":"inbound","name":"in","protocol":"all",)"
                          R"("source":"0.0.0.0/0"},{"action":"deny","destination":"0.0.0.0/0","direction":"outbound",)"
                          R"("name":"out","protocol":"all","source":"10.0.0.0/8"}],"vpc":{"id":"vpc-1"}})"}},
      {.name = "a name the VPC's ACLs hold is refused",
       .args = {"network-acl-create", "b", "vpc-1"},
       .seed = Seeded(),
       .out = "Creating network ACL b" + kWho,
       .err = APIError(409, "validation_unique_failed", "The name 'b' is already used by another network ACL"),
       .status = 1,
       .writes = {kPost + R"({"name":"b","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"}})"}},
      {.name = "a rule with a port out of range is refused",
       .args = {"network-acl-create", "my-acl", "vpc-1", "--rules",
                R"([{"action": "allow", "direction": "inbound", "protocol": "tcp", "source": "0.0.0.0/0",
                     "destination": "10.0.0.0/8", "destination_port_min": 22, "destination_port_max": 70000}])"},
       .out = creating,
       .err = APIError(400, "validation_out_of_range", "The destination_port_max must be between 1 and 65535"),
       .status = 1,
       .writes = {kPost + R"({"name":"my-acl","resource_group":{"id":"rg-e2e"},"rules":[{"action":"allow",)"
                          R"("destination":"10.0.0.0/8","destination_port_max":70000,"destination_port_min":22,)"
                          R"("direction":"inbound","protocol":"tcp","source":"0.0.0.0/0"}],"vpc":{"id":"vpc-1"}})"}},
      {.name = "an unknown VPC is refused",
       .args = {"network-acl-create", "my-acl", "vpc-9"},
       .out = creating,
       .err = APIError(404, "not_found", "VPC vpc-9 not found"),
       .status = 1,
       .writes = {kPost + R"({"name":"my-acl","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-9"}})"}},
      {.name = "an empty VPC name names no VPC: nothing is made",
       .args = {"nwaclc", "--name", "my-acl", "--vpc-name", ""},
       .err = "FAILED\nIncorrect Usage: VPC is required.\n\n",
       .status = 2,
       .help = "nwaclc"},
      {.name = "rules and a copy are exclusive, after the VPC is looked up",
       .args = {"nwaclc", "--name", "my-acl", "--vpc-name", "nope", "--rules", "[]", "--source-acl-id", "acl-b"},
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "rules and a copy are exclusive",
       .args = {"nwaclc", "my-acl", "vpc-1", "--rules", "[]", "--source-acl-id", "acl-b"},
       .err = Usage("Options '--rules', '--source-acl-id' are exclusive."),
       .status = 2,
       .help = "nwaclc"},
      {.name = "an empty rules text is no JSON",
       .args = {"nwaclc", "my-acl", "vpc-1", "--rules", ""},
       .out = creating,
       .err = "FAILED\nUnable to unmarshal ACL rules json: invalid JSON: parse error at line 1, column 1: syntax "
              "error while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n\n",
       .status = 1},
      {.name = "rules that are not a list of rules",
       .args = {"nwaclc", "my-acl", "vpc-1", "--rules", R"({"action": "allow"})"},
       .out = creating,
       .err = "FAILED\nUnable to unmarshal ACL rules json: json: cannot decode object into a value of type array "
              "of NetworkACLRulePrototypeNetworkACLContext\n\n\n",
       .status = 1},
      {.name = "a rules file that cannot be read",
       .args = {"nwaclc", "my-acl", "vpc-1", "--rules", "@/nonexistent/rules.json"},
       .out = creating,
       .err = "FAILED\nfailed reading file @/nonexistent/rules.json: open /nonexistent/rules.json: no such file or "
              "directory\n\n",
       .status = 1},
      {.name = "the VPC is required in generation 2",
       .args = {"nwaclc", "my-acl"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "nwaclc"},
      {.name = "API error",
       .args = {"nwaclc", "my-acl", "vpc-1"},
       .seed =
           [this] {
             // Replaces the fake's create with a 400. The body is still recorded, so writes checks
             // what was sent.
             server_.Script("POST", "/v1/network_acls", fake::RegionalApi::Error(400, "bad_vpc", "No such VPC"));
           },
       .out = creating,
       .err = APIError(400, "bad_vpc", "No such VPC"),
       .status = 1,
       .writes = {kPost + R"({"name":"my-acl","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"}})"}},
  });
}

// What create sends for each way of giving rules, source and group.
TEST_F(ACLE2E, CreateSends) {
  // The rules file for the @path form. It lives in the test home, so it goes away with it.
  const std::string rules_file = home_.Dir() + "/rules.json";
  // A single outbound deny rule. Its body must reappear unchanged under "rules" in the second row.
  Spit(rules_file, R"([{"action": "deny", "direction": "outbound", "protocol": "all", "source": "0.0.0.0/0",
                       "destination": "0.0.0.0/0"}])");
  // One run of create: the flags added to the base command, and the only POST body expected.
  struct Row {
    std::vector<std::string> args;
    std::string body;
  };
  // The shared end of bodies that set nothing but group and VPC after the name.
  const std::string tail = R"("resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"}})";
  // The first row shows rule keys matched without regard to case ("ACTION", "Direction"), an
  // unknown key dropped and a zero type kept. An empty rules array sends no rules member at all. A
  // source ACL by name b is sent as the ID acl-b, and the group Other as rg-other. The last row
  // gives an empty --name, and no name member is sent.
  const std::vector<Row> rows = {
      {{"--rules", R"([{"ACTION": "allow", "Direction": "inbound", "protocol": "tcp", "source": "10.0.0.0/24",
          "destination": "10.1.0.0/24", "port_min": 22, "type": 0, "unknown": 1}])"},
       R"({"name":"n","resource_group":{"id":"rg-e2e"},"rules":[{"action":"allow","destination":"10.1.0.0/24",)"
       R"("direction":"inbound","port_min":22,"protocol":"tcp","source":"10.0.0.0/24","type":0}],"vpc":{"id":"vpc-1"}})"},
      {{"--rules", "@" + rules_file},
       R"({"name":"n","resource_group":{"id":"rg-e2e"},"rules":[{"action":"deny","destination":"0.0.0.0/0",)"
       R"("direction":"outbound","protocol":"all","source":"0.0.0.0/0"}],"vpc":{"id":"vpc-1"}})"},
      {{"--rules", "[]"}, R"({"name":"n",)" + tail},
      {{"--source-acl-id", "acl-b"},
       R"({"name":"n","resource_group":{"id":"rg-e2e"},"source_network_acl":{"id":"acl-b"},"vpc":{"id":"vpc-1"}})"},
      {{"--source-acl-name", "b"},
       R"({"name":"n","resource_group":{"id":"rg-e2e"},"source_network_acl":{"id":"acl-b"},"vpc":{"id":"vpc-1"}})"},
      {{"--resource-group-name", "Other"}, R"({"name":"n","resource_group":{"id":"rg-other"},"vpc":{"id":"vpc-1"}})"},
      {{"--vpc-name", "one", "--name", ""}, R"({"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"}})"},
  };
  // This test does not use RunCases, so it adds the VPC itself. Reset removes only ACLs and their
  // rules, so the VPC outlives the loop's resets.
  AddVpc("vpc-1", "one");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    // Each row starts from a fake with the standard ACLs, so --source-acl-name b resolves.
    // Clearing the requests keeps Bodies to this row's POST alone.
    Reset();
    Seeded()();
    server_.ClearRequests();
    // Base command giving the name n and the VPC by ID. --json is added to each run.
    std::vector<std::string> args = {"network-acl-create", "--name", "n", "--vpc-id", "vpc-1", "--json"};
    // The --vpc-name row brings its own VPC and --name flags, so the base flags are dropped to
    // keep them from clashing.
    if (row.args.front() == "--vpc-name") args = {"network-acl-create", "--json"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    RunResult r = home_.Qv(args);
    // On failure, stderr is printed with the status mismatch.
    EXPECT_EQ(r.status, 0) << r.err;
    // Exactly one create POST must be recorded, and its body must match byte for byte after key
    // ordering.
    EXPECT_EQ(Bodies("POST", "/v1/network_acls"), std::vector<std::string>{row.body});
  }
}

// The network-acl-update cases. Renaming sends only the new name in a PATCH. Looking up by name
// happens before the flags are checked, so an empty --name is reported only once b is found. An
// unknown ID still sends the PATCH and fails on the fake's 404.
TEST_F(ACLE2E, Update) {
  RunCases({
      {.name = "renamed",
       .args = {"network-acl-update", "acl-b", "--name", "new"},
       .seed = Seeded(),
       .out = "Updating network ACL acl-b" + kWho +
              "                    \n"
              "ID               acl-b   \n"
              "Name             new   \n"
              "CRN              crn:v1:fake:public:is::a/fake::acl-b   \n"
              "Created          2024-01-02T03:04:05+00:00   \n"
              "VPC              ID      Name      \n"
              "                 vpc-1   one      \n"
              "                    \n"
              "Resource group   rg-e2e   \n",
       .writes = {R"(PATCH /v1/network_acls/acl-b {"name":"new"})"}},
      {.name = "by name, as JSON",
       .args = {"nwaclu", "-n", "b", "--name", "new", "--output", "JSON"},
       .seed =
           [this] {
             // Replaces acl-b with null rules, subnets and vpc. The JSON output keeps "rules":
             // null and "subnets": null but has no vpc member, and the upper-case JSON format name
             // is accepted.
             AddACL("acl-b", "b", "rg-e2e", {{"rules", nullptr}, {"subnets", nullptr}, {"vpc", nullptr}});
           },
       .out = "{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n"
              "    \"crn\": \"crn:v1:fake:public:is::a/fake::acl-b\",\n    \"href\": \"" +
              Base() +
              "/v1/network_acls/acl-b\",\n    \"id\": \"acl-b\",\n    \"name\": \"new\",\n"
              "    \"resource_group\": {\n        \"id\": \"rg-e2e\"\n    },\n    \"rules\": null,\n"
              "    \"subnets\": null\n}",
       .writes = {R"(PATCH /v1/network_acls/acl-b {"name":"new"})"}},
      {.name = "an empty name, after the ACL is looked up",
       .args = {"nwaclu", "-n", "b", "--name", ""},
       .seed = Seeded(),
       .err = Usage("Please pass at least one of the flags"),
       .status = 2,
       .help = "nwaclu"},
      {.name = "a name that no ACL has",
       .args = {"nwaclu", "-n", "nope", "--name", "new"},
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"nwaclu", "acl-z", "--name", "new"},
       .out = "Updating network ACL acl-z" + kWho,
       .err = APIError(404, "not_found", "Resource acl-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/network_acls/acl-z {"name":"new"})"}},
  });
}

// The network-acl-delete cases, with the prompt, -f, --json and partial failure. The writes are
// compared here without regard to order: the by-name case deletes acl-b first but lists acl-a
// first.
TEST_F(ACLE2E, Delete) {
  // Prefix of a recorded delete. The trailing space stands before the empty body.
  const std::string del = "DELETE /v1/network_acls/";
  RunCases({
      {.name = "two, forced",
       .args = {"network-acl-delete", "acl-a", "acl-b", "-f"},
       .seed = Seeded(),
       .out = "Deleting network ACL acl-a, acl-b" + kWho + "OK\nNetwork ACLs acl-a, acl-b are deleted.\n",
       .writes = {del + "acl-a ", del + "acl-b "}},
      {.name = "confirmed, by names",
       .args = {"nwacld", "-n", "b", "-n", "a"},
       .seed = Seeded(),
       .input = "y\n",
       .out = "This will delete network ACL acl-b, acl-a and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting network ACL acl-b, acl-a" +
              kWho + "OK\nNetwork ACLs acl-b, acl-a are deleted.\n",
       .writes = {del + "acl-a ", del + "acl-b "}},
      {.name = "an empty name is a usage error, asked nothing",
       .args = {"nwacld", "-n", ""},
       .seed = Seeded(),
       .input = "y\n",
       .err = "FAILED\nIncorrect Usage: ACL is required.\n\n",
       .status = 2,
       .help = "nwacld"},
      {.name = "declined",
       .args = {"nwacld", "acl-b"},
       .seed = Seeded(),
       .input = "n\n",
       .out = "This will delete network ACL acl-b and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "JSON asks nothing",
       .args = {"nwacld", "acl-b", "--json"},
       .seed = Seeded(),
       .out = "[\n    {\n        \"id\": \"acl-b\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del + "acl-b "}},
      {.name = "one of two unknown",
       .args = {"nwacld", "acl-b", "acl-z", "-f"},
       .seed = Seeded(),
       .out = "Deleting network ACL acl-b, acl-z" + kWho + "OK\nNetwork ACL acl-b is deleted.\n",
       .err =
           "FAILED\nFailed to delete network ACL acl-z.\n\n" + APIError(404, "not_found", "Resource acl-z not found"),
       .status = 1,
       .writes = {del + "acl-b ", del + "acl-z "}},
  });
}

// Generation 1 has no resource groups and no VPC here, and reads destination ports from
// port_min and port_max.
TEST_F(ACLE2E, Generation1) {
  // Written before RunCases, so every case in this test runs against generation 1.
  home_.WritePluginConfig({{"generation", "1"}});
  // In generation 1, the listing drops the VPC and group columns, includes acl-o, and rejects
  // --all-resource-groups as an unknown flag, printed on stdout. Create with no arguments posts {}
  // and shows a view without the VPC and group rows. The acl-r view takes destination ports from
  // port_min/port_max, so b shows 80. e shows plain "udp" because it has no port_max.
  RunCases({
      {.name = "every ACL, without VPC and group columns",
       .args = {"network-acls"},
       .seed = Seeded(),
       .out = "Listing network ACLs for generation 1 compute in region us-south" + kWho +
              "ID      Name    Rules   Subnets   \n"
              "acl-a   a       2       1   \n"
              "acl-b   b       0       0   \n"
              "acl-o   other   0       0   \n"
              "acl-v   v       0       0   \n"
              "acl-n   -       0       0   \n"},
      {.name = "no group flags",
       .args = {"network-acls", "--all-resource-groups"},
       .out = "Incorrect Usage: flag provided but not defined: -all-resource-groups\n\n",
       .status = 2,
       .help = "network-acls"},
      {.name = "nothing given: an empty body",
       .args = {"network-acl-create", "-q"},
       .out = "             \n"
              "ID        r1-fake   \n"
              "Name      -   \n"
              "CRN       crn:v1:fake:public:is::a/fake::r1-fake   \n"
              "Created   2024-01-02T03:04:05+00:00   \n",
       .writes = {kPost + "{}"}},
      {.name = "the view without VPC and group",
       .args = {"network-acl", "acl-r", "-q"},
       .seed = [this] { AddACL("acl-r", "r", "rg-e2e", RuledACL()); },
       .out = "             \n"
              "ID        acl-r   \n"
              "Name      r   \n"
              "CRN       crn:v1:fake:public:is::a/fake::acl-r   \n"
              "Created   2024-01-02T03:04:05+00:00   \n"
              "           \n"
              "Rules      \n"
              "\ninbound\n"
              "ID   Name   Action   IP version   Protocol                           Source       Destination   Created "
              "  \n"
              "a    -      allow                 icmp Type=8,Code=0                 -            -             -   \n"
              "b    -      allow    -            tcp                                10.0.0.0/8   10.1.0.0/16   -   \n"
              "                                  Source ports: Min=1,Max=65535                                    \n"
              "                                  Destination ports: Min=80,Max=80                                 \n"
              "c    rc     deny     ipv4         all                                0.0.0.0/0    0.0.0.0/0     "
              "2024-05-06T07:08:09Z   \n"
              "\noutbound\n"
              "ID   Name   Action   IP version   Protocol      Source   Destination   Created   \n"
              "e    -      -        -            udp           -        -             -   \n"
              "f    -      -        -            icmp,Code=3   -        -             -   \n"
              "             \n"
              "Subnets      \n"
              "ID     Name   \n"
              "sn-1   one   \n"
              "sn-2      \n"},
  });
}

}  // namespace qv::e2e::acl_cases
