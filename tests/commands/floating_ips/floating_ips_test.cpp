// The floating IP commands (ips, ip, ipc, ipu, ipd) in the real binary against the
// fake: one table of cases per command.
#include "commands/floating_ips/fip_fixture.hpp"

namespace qv::e2e::fip_cases {

// The header the list command prints above its table unless -q is given. Default is the targeted
// group, whose ID the seeded rows carry as rg-e2e.
const std::string kListing =
    "Listing floating IPs for generation 2 compute in resource group Default and region us-south" + kWho;
// The usage failure of a command given an argument it takes none of; status 2 and the command's
// help follow.
const std::string kNoArgs = "FAILED\nIncorrect Usage: No arguments should be specified.\n\n";

// Rows come sorted by zone, then by name: ip-gw was seeded first but is listed last, being the one
// IP in us-south-2. Only the targeted group is listed unless --all-resource-groups is given, which
// also lists IPs without any group. An interface target owned by an instance shows as the
// instance's name with the interface's name in brackets; one owned by a bare metal server shows as
// the interface name alone.
TEST_F(FloatingIPE2E, List) {
  // Seeded in an order unlike the expected rows, so the table's order comes from the sort alone.
  auto spread = [this] {
    // A public gateway target is shown by its own name, gw, with public_gateway as its type.
    AddIP("ip-gw", "gateway-ip", "us-south-2", "rg-e2e",
          {{"target", {{"id", "pgw-1"}, {"name", "gw"}, {"resource_type", "public_gateway"}}}});
    // Both interfaces sit on instances/ins-1, which AddWebInstance seeds below as web-1, so these
    // rows show web-1(eth1) and web-1(eth0).
    AddIP("ip-b", "beta", "us-south-1", "rg-e2e", InterfaceTarget("ins-1-nic1", "eth1", "instances/ins-1"));
    AddIP("ip-a", "alpha", "us-south-1", "rg-e2e", InterfaceTarget("ins-1-nic0", "eth0", "instances/ins-1"));
    AddIP("ip-m", "metal", "us-south-1", "rg-e2e", InterfaceTarget("bm-nic", "bm-eth", "bare_metal_servers/bm-1"));
    // An empty name leaves the member out, and the Name column shows -.
    AddIP("ip-n", "", "us-south-1");
    // Left out of the first case's table, which lists the targeted group alone.
    AddIP("ip-o", "other", "us-south-1", "rg-other");
    // No resource_group member at all: listed with - in the group column when all groups are asked
    // for.
    AddIP("ip-x", "no-group", "us-south-1", "");
    // The instance is read when the list runs, so seeding it after the IPs is enough.
    AddWebInstance();
  };
  // IPs without targets in two extra groups, so the cases can filter by group and need no instance
  // data.
  auto plain = [this] {
    AddIP("ip-b", "beta");
    AddIP("ip-o", "other", "us-south-1", "rg-other");
    AddIP("ip-x", "no-group", "us-south-1", "");
  };
  // With all groups, the three us-south-1 rows sort by name: beta, no-group, other.
  // --resource-group-name Other resolves to rg-other.
  RunCases({
      {.name = "the targeted group, by zone then name; interfaces named by their instance",
       .args = {"ips"},
       .seed = spread,
       .out =
           kListing +
           "ID      Address     Name         Status      Target        Target type         Zone         Resource group "
           "  \n"
           "ip-a    169.0.0.1   alpha        available   web-1(eth0)   network_interface   us-south-1   rg-e2e   \n"
           "ip-b    169.0.0.1   beta         available   web-1(eth1)   network_interface   us-south-1   rg-e2e   \n"
           "ip-m    169.0.0.1   metal        available   bm-eth        network_interface   us-south-1   rg-e2e   \n"
           "ip-n    169.0.0.1   -            available   -             -                   us-south-1   rg-e2e   \n"
           "ip-gw   169.0.0.1   gateway-ip   available   gw            public_gateway      us-south-2   rg-e2e   \n"},
      {.name = "all groups, those without a group too",
       .args = {"ips", "--all-resource-groups", "-q"},
       .seed = plain,
       .out = "ID     Address     Name       Status      Target   Target type   Zone         Resource group   \n"
              "ip-b   169.0.0.1   beta       available   -        -             us-south-1   rg-e2e   \n"
              "ip-x   169.0.0.1   no-group   available   -        -             us-south-1   -   \n"
              "ip-o   169.0.0.1   other      available   -        -             us-south-1   rg-other   \n"},
      {.name = "a group by name",
       .args = {"ips", "--resource-group-name", "Other", "-q"},
       .seed = plain,
       .out = "ID     Address     Name    Status      Target   Target type   Zone         Resource group   \n"
              "ip-o   169.0.0.1   other   available   -        -             us-south-1   rg-other   \n"},
      {.name = "without interface targets the instances are not listed",
       .args = {"ips", "-q"},
       .seed =
           [&] {
             plain();
             // The instance listing fails, yet the command succeeds: with no interface target
             // among the IPs, the instances are never requested.
             server_.Script("GET", "/v1/instances", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "ID     Address     Name   Status      Target   Target type   Zone         Resource group   \n"
              "ip-b   169.0.0.1   beta   available   -        -             us-south-1   rg-e2e   \n"},
      {.name = "none", .args = {"ips"}, .out = kListing + "No floating ips were found.\n"},
      {.name = "none as JSON", .args = {"ips", "--output", "JSON"}, .out = "[]"},
      {.name = "a failed instance listing shows what the floating IPs hold and fails the command",
       .args = {"ips"},
       .seed =
           [&] {
             spread();
             // With interface targets, the failed instance listing still lets the table print,
             // each target by its own interface name. The error then goes to stderr and the status
             // becomes 1.
             server_.Script("GET", "/v1/instances", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out =
           kListing +
           "ID      Address     Name         Status      Target   Target type         Zone         Resource group   \n"
           "ip-a    169.0.0.1   alpha        available   eth0     network_interface   us-south-1   rg-e2e   \n"
           "ip-b    169.0.0.1   beta         available   eth1     network_interface   us-south-1   rg-e2e   \n"
           "ip-m    169.0.0.1   metal        available   bm-eth   network_interface   us-south-1   rg-e2e   \n"
           "ip-n    169.0.0.1   -            available   -        -                   us-south-1   rg-e2e   \n"
           "ip-gw   169.0.0.1   gateway-ip   available   gw       public_gateway      us-south-2   rg-e2e   \n",
       .err = "FAILED\nFailed to fetch instance data, can not show the floating ip target network interface's "
              "instance\n\n" +
              APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "API error",
       .args = {"ips"},
       .seed =
           [this] {
             // The header comes out before the listing fails, so stdout holds it alone.
             server_.Script("GET", "/v1/floating_ips", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list floating IPs.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "no group of that name",
       .args = {"ips", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "an argument", .args = {"ips", "ip-a"}, .err = kNoArgs, .status = 2, .help = "ips"},
      {.name = "bad output format",
       .args = {"ips", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "ips"},
  });
}

// JSON output keeps each record as the API gave it and sorts like the table: ip-a in us-south-1
// comes before ip-b in us-south-2, though seeded after it.
TEST_F(FloatingIPE2E, ListJSONKeepsTheRecords) {
  AddIP("ip-b", "beta", "us-south-2");
  AddIP("ip-a", "alpha", "us-south-1", "rg-e2e", InterfaceTarget("ins-1-nic0", "eth0", "instances/ins-1"));
  // -q leaves stdout to the JSON alone, so it parses whole.
  RunResult r = home_.Qv({"ips", "--json", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], "ip-a");
  EXPECT_EQ(list[0]["target"]["name"], "eth0");  // the target's own name: no instance lookup for JSON
  EXPECT_EQ(list[1]["id"], "ip-b");
  // No instance is looked up for JSON output, so the fake sees no instance listing at all.
  EXPECT_TRUE(server_.RequestsTo("GET", "/v1/instances").empty());
}

// The view of a seeded floating IP of group rg-e2e in us-south-1; `target` is the
// Target cell ("-" or the lines of the nested table).
std::string View(const std::string& id, const std::string& name, const std::string& target = "-   \n",
                 const std::string& address = "169.0.0.1", const std::string& group = "rg-e2e") {
  // The view is a two-column table whose first line is blank padding as wide as the label column.
  // target is spliced in as it stands, so it must end in a newline, and the Resource group row
  // follows it.
  return "                    \n"
         "ID               " +
         id + "   \nAddress          " + address + "   \nName             " + name +
         "   \nCRN              crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Status           available   \n"
         "Zone             us-south-1   \n"
         "Created          2024-01-02T03:04:05+00:00   \n"
         "Target           " +
         target + "Resource group   " + group + "   \n";
}

// The Target cells of the views: the nested table, its lines indented to the values.
const std::string kInstanceTarget =
    "ID           Target type         Instance ID   Target interface name   Target interface private IP      \n"
    "                 ins-1-nic0   network_interface   ins-1         eth0                    10.0.0.4      \n"
    "                    \n";
// The interface of the fake's instance web-1 at `nic` ("ins-1-nic1"), as the fake binds it.
std::string WebTarget(const std::string& nic, const std::string& name, const std::string& ip) {
  // The fixed spacing fits a ten-character nic ID and a four-character interface name, as in every
  // call here. ip is the private address each case expects the fake to report for the bound
  // interface.
  return "ID           Target type         Instance ID   Target interface name   Target interface private IP      \n"
         "                 " +
         nic + "   network_interface   ins-1         " + name + "                    " + ip +
         "      \n"
         "                    \n";
}

// Besides lookup by ID and by name, these cases walk the target kinds. An interface's owner is
// read from its href: instances/ins-1 gives an Instance ID column and bare_metal_servers/bm-1 a
// Bare metal server ID column, while a public gateway gets a Name column instead.
TEST_F(FloatingIPE2E, Get) {
  auto bound = [this] {
    AddIP("ip-a", "alpha", "us-south-1", "rg-e2e", InterfaceTarget("ins-1-nic0", "eth0", "instances/ins-1"));
  };
  // Only the cases without -q print this header.
  const std::string getting = "Getting floating IP ip-a" + kWho;
  // An unknown ID reaches the API and fails on its 404 after the header. An unknown name fails
  // without the header, and giving no ID or name at all is a usage failure.
  RunCases({
      {.name = "by ID, bound to an instance's interface",
       .args = {"ip", "ip-a"},
       .seed = bound,
       .out = getting + View("ip-a", "alpha", kInstanceTarget)},
      {.name = "by name",
       .args = {"ip", "-n", "alpha", "-q"},
       .seed = bound,
       .out = View("ip-a", "alpha", kInstanceTarget)},
      {.name = "bound to a bare metal server's interface",
       .args = {"ip", "ip-m", "-q"},
       .seed =
           [this] {
             // The owner ID bm-1 comes from the href, and the column header changes with the
             // owner's kind.
             AddIP("ip-m", "metal", "us-south-1", "rg-e2e",
                   InterfaceTarget("bm-nic", "bm-eth", "bare_metal_servers/bm-1"));
           },
       .out = View("ip-m", "metal",
                   "ID       Target type         Bare metal server ID   Target interface name   Target interface "
                   "private IP      \n"
                   "                 bm-nic   network_interface   bm-1                   bm-eth                  "
                   "10.0.0.4      \n"
                   "                    \n")},
      {.name = "an interface without an href",
       .args = {"ip", "ip-h", "-q"},
       .seed =
           [this] {
             // With no href, name or address, every column after the type reads -, the Instance ID
             // too.
             AddIP("ip-h", "bare", "us-south-1", "rg-e2e",
                   {{"target", {{"id", "nic-9"}, {"resource_type", "network_interface"}}}});
           },
       .out =
           View("ip-h", "bare",
                "ID      Target type         Instance ID   Target interface name   Target interface private IP      \n"
                "                 nic-9   network_interface   -             -                       -      \n"
                "                    \n")},
      {.name = "an interface whose href names no owner",
       .args = {"ip", "ip-o", "-q"},
       .seed = [this] { AddIP("ip-o", "odd", "us-south-1", "rg-e2e", InterfaceTarget("nic-7", "eth", "things/t-1")); },
       .out =
           View("ip-o", "odd",
                "ID      Target type         Instance ID   Target interface name   Target interface private IP      \n"
                "                 nic-7   network_interface                 eth                     10.0.0.4      \n"
                "                    \n")},
      {.name = "bound to a public gateway",
       .args = {"ip", "ip-gw", "-q"},
       .seed =
           [this] {
             // A gateway target has no interface columns; its table shows ID, type and name only.
             AddIP("ip-gw", "gw-ip", "us-south-1", "rg-e2e",
                   {{"target", {{"id", "pgw-1"}, {"name", "gw"}, {"resource_type", "public_gateway"}}}});
           },
       .out = View("ip-gw", "gw-ip",
                   "ID      Target type      Name      \n"
                   "                 pgw-1   public_gateway   gw      \n"
                   "                    \n")},
      {.name = "no target",
       .args = {"ip", "ip-n", "-q"},
       .seed = [this] { AddIP("ip-n", "free"); },
       .out = View("ip-n", "free")},
      {.name = "unknown ID",
       .args = {"ip", "ip-z"},
       .out = "Getting floating IP ip-z" + kWho,
       .err = "FAILED\nFailed to get floating IP.\n\n" + APIError(404, "not_found", "Resource ip-z not found"),
       .status = 1},
      {.name = "no floating IP of that name",
       .args = {"ip", "-n", "nope"},
       .seed = bound,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "neither ID nor name",
       .args = {"ip"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "ip"},
  });
}

// The output format is matched without regard to case, and the JSON keeps the target's
// primary_ipv4_address.
TEST_F(FloatingIPE2E, GetJSON) {
  AddIP("ip-a", "alpha", "us-south-1", "rg-e2e", InterfaceTarget("ins-1-nic0", "eth0", "instances/ins-1"));
  RunResult r = home_.Qv({"ip", "ip-a", "--output", "json", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto ip = nlohmann::json::parse(r.out);
  EXPECT_EQ(ip["id"], "ip-a");
  EXPECT_EQ(ip["target"]["primary_ipv4_address"], "10.0.0.4");
}

TEST_F(FloatingIPE2E, Reserve) {
  // Each expected body lists its members in key order, sends name only when one was given, and
  // carries the zone or the target the flags gave.
  const std::string post = "POST /v1/floating_ips ";
  // The header names the group Default, the one used when no group option is given.
  const std::string creating = "Creating floating IP my-ip in resource group Default" + kWho;
  RunCases({
      {.name = "in a zone",
       .args = {"floating-ip-reserve", "my-ip", "--zone", "us-south-1"},
       .out = creating + View("fip-1", "my-ip", "-   \n", "169.0.1.1"),
       .writes = {post + R"({"name":"my-ip","resource_group":{"id":"rg-e2e"},"zone":{"name":"us-south-1"}})"}},
      {.name = "no name: none sent",
       .args = {"ipc", "--zone", "us-south-1", "-q"},
       .out = View("fip-2", "fip-2", "-   \n", "169.0.1.2"),
       .writes = {post + R"({"resource_group":{"id":"rg-e2e"},"zone":{"name":"us-south-1"}})"}},
      {.name = "on an interface, in a group by name",
       .args = {"ipc", "--name", "my-ip", "--nic-id", "ins-1-nic1", "--resource-group-name", "Other", "-q"},
       .seed = [this] { AddWebInstance(); },
       .out = View("fip-3", "my-ip", WebTarget("ins-1-nic1", "eth1", "10.240.0.5"), "169.0.1.3", "rg-other"),
       .writes = {post + R"({"name":"my-ip","resource_group":{"id":"rg-other"},"target":{"id":"ins-1-nic1"}})"}},
      {.name = "on an interface given by names",
       .args = {"ipc", "my-ip", "--target-instance-name", "web-1", "--target-interface-name", "eth0", "-q"},
       .seed = [this] { AddWebInstance(); },
       .out = View("fip-4", "my-ip", WebTarget("ins-1-nic0", "eth0", "10.240.0.6"), "169.0.1.4"),
       .writes = {post + R"({"name":"my-ip","resource_group":{"id":"rg-e2e"},"target":{"id":"ins-1-nic0"}})"}},
      {.name = "no instance of that name",
       .args = {"ipc", "my-ip", "--target-instance-name", "db", "--target-interface-name", "eth0"},
       .seed = [this] { AddWebInstance(); },
       .err = "FAILED\nCan not find the resource with name: db\n\n",
       .status = 1},
      {.name = "no interface of that name on the instance",
       .args = {"ipc", "my-ip", "--target-instance-name", "web-1", "--target-interface-name", "eth7"},
       .seed = [this] { AddWebInstance(); },
       .err = "FAILED\nCan not find the resource with name: eth7\n\n",
       .status = 1},
      {.name = "zone and interface",
       .args = {"ipc", "my-ip", "--zone", "us-south-1", "--nic-id", "ins-1-nic0"},
       .err = "FAILED\nIncorrect Usage: Options '--zone', '--nic-id' are exclusive.\n\n",
       .status = 2,
       .help = "floating-ip-reserve"},
      {.name = "one target name",
       .args = {"ipc", "my-ip", "--target-instance-name", "web-1"},
       .err = "FAILED\nIncorrect Usage: Options '--target-instance-name', '--target-interface-name' must be supplied "
              "by all together or none.\n\n",
       .status = 2,
       .help = "floating-ip-reserve"},
      {.name = "neither zone nor interface",
       .args = {"ipc", "my-ip"},
       .err = "FAILED\nIncorrect Usage: One of these flags is required: '--zone', '--nic-id'\n\n",
       .status = 2,
       .help = "floating-ip-reserve"},
      {.name = "two resource group options are a failure here",
       .args = {"ipc", "my-ip", "--zone", "us-south-1", "--resource-group-id", "rg-e2e", "--resource-group-name",
                "Default"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"ipc", "my-ip", "--nic-id", "nic-gone"},
       .out = creating,
       .err = "FAILED\nFailed to create floating IP.\n\n" +
              APIError(404, "not_found", "Network interface nic-gone not found"),
       .status = 1,
       .writes = {post + R"({"name":"my-ip","resource_group":{"id":"rg-e2e"},"target":{"id":"nic-gone"}})"}},
  });
}

// With the name-flag switch on, --target-interface-name joins the flags of which one is required.
TEST_F(FloatingIPE2E, ReserveNamesTheInterfaceFlagWithNameFlags) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", "true");
  RunResult r = home_.Qv({"ipc", "my-ip"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "FAILED\nIncorrect Usage: One of these flags is required: '--zone', '--nic-id', "
            "'--target-interface-name'\n\n");
}

// The PATCH body carries only what changed, and -n alpha resolves to ip-a before it is sent.
// Instance and interface names resolve to the interface ID, and an unknown ID still sends the
// PATCH and fails on its 404.
TEST_F(FloatingIPE2E, Update) {
  const std::string patch = "PATCH /v1/floating_ips/ip-a ";
  const std::string updating = "Updating floating IP ip-a" + kWho;
  auto free_ip = [this] { AddIP("ip-a", "alpha"); };
  // The instance is seeded for the cases that bind ip-a to one of its interfaces.
  auto with_web = [this] {
    AddIP("ip-a", "alpha");
    AddWebInstance();
  };
  RunCases({
      {.name = "a new name",
       .args = {"floating-ip-update", "ip-a", "--name", "renamed"},
       .seed = free_ip,
       .out = updating + View("ip-a", "renamed"),
       .writes = {patch + R"({"name":"renamed"})"}},
      {.name = "bound to an interface, by name of the floating IP",
       .args = {"ipu", "-n", "alpha", "--nic-id", "ins-1-nic1", "-q"},
       .seed = with_web,
       .out = View("ip-a", "alpha", WebTarget("ins-1-nic1", "eth1", "10.240.0.5")),
       .writes = {patch + R"({"target":{"id":"ins-1-nic1"}})"}},
      {.name = "bound to an interface given by names",
       .args = {"ipu", "ip-a", "--target-instance-name", "web-1", "--target-interface-name", "eth1", "-q"},
       .seed = with_web,
       .out = View("ip-a", "alpha", WebTarget("ins-1-nic1", "eth1", "10.240.0.7")),
       .writes = {patch + R"({"target":{"id":"ins-1-nic1"}})"}},
      {.name = "no option",
       .args = {"ipu", "ip-a"},
       .seed = free_ip,
       .err = "FAILED\nIncorrect Usage: One of these flags is required: '--name', '--nic-id'\n\n",
       .status = 2,
       .help = "floating-ip-update"},
      {.name = "an interface by ID and by names",
       .args = {"ipu", "ip-a", "--nic-id", "ins-1-nic1", "--target-instance-name", "web-1", "--target-interface-name",
                "eth1"},
       .seed = with_web,
       .err = "FAILED\nIncorrect Usage: Options '--nic-id', '--target-interface-name' are exclusive.\n\n",
       .status = 2,
       .help = "floating-ip-update"},
      {.name = "unknown ID",
       .args = {"ipu", "ip-z", "--name", "renamed"},
       .out = "Updating floating IP ip-z" + kWho,
       .err = "FAILED\nFailed to update floating IP.\n\n" + APIError(404, "not_found", "Floating IP ip-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/floating_ips/ip-z {"name":"renamed"})"}},
  });
}

// Several IPs are deleted by one command, one DELETE each in the order given. A failure on one
// does not stop the others, so ip-a is reported deleted while ip-z fails the command with status
// 1. The success message is singular or plural with the count.
TEST_F(FloatingIPE2E, Release) {
  auto two = [this] {
    AddIP("ip-a", "alpha");
    AddIP("ip-b", "beta");
  };
  // The trailing space stands before an empty body, as these requests carry none.
  const std::string del_a = "DELETE /v1/floating_ips/ip-a ", del_b = "DELETE /v1/floating_ips/ip-b ";
  // An empty -n fails before the prompt, so no prompt is printed though input is given.
  RunCases({
      {.name = "two, forced",
       .args = {"floating-ip-release", "ip-a", "ip-b", "-f"},
       .seed = two,
       .out = "Deleting floating IP ip-a, ip-b" + kWho + "OK\nFloating IPs ip-a, ip-b are deleted.\n",
       .writes = {del_a, del_b}},
      {.name = "one by name, confirmed",
       .args = {"ipd", "-n", "beta"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete Floating IP ip-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting floating IP ip-b" +
              kWho + "OK\nFloating IP ip-b is deleted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"ipd", "ip-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete Floating IP ip-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "an empty name is a usage error, asked nothing",
       .args = {"ipd", "-n", ""},
       .seed = two,
       .input = "y\n",
       .err = "FAILED\nIncorrect Usage: FLOATING_IP is required.\n\n",
       .status = 2,
       .help = "ipd"},
      {.name = "a bound floating IP is not released",
       .args = {"ipd", "ip-a", "-f"},
       .seed =
           [this] {
             // The target has no resource_type; the DELETE is still sent, and the 409 answer fails
             // the command.
             AddIP("ip-a", "alpha", "us-south-1", "rg-e2e", {{"target", {{"id", "nic-1"}, {"name", "eth0"}}}});
           },
       .out = "Deleting floating IP ip-a" + kWho,
       .err =
           "FAILED\nFailed to delete floating IP ip-a.\n\n" +
           APIError(409, "resource_in_use", "The floating IP ip-a cannot be deleted: it is in use by its target eth0"),
       .status = 1,
       .writes = {del_a}},
      {.name = "one of two unknown",
       .args = {"ipd", "ip-a", "ip-z", "-f"},
       .seed = two,
       .out = "Deleting floating IP ip-a, ip-z" + kWho + "OK\nFloating IP ip-a is deleted.\n",
       .err = "FAILED\nFailed to delete floating IP ip-z.\n\n" + APIError(404, "not_found", "Resource ip-z not found"),
       .status = 1,
       .writes = {del_a, "DELETE /v1/floating_ips/ip-z "}},
  });
}

// The group help lists the subcommands by their short names in alphabetic order, with
// CORVANECLOUD_QV_VERSION set to 3 for this run.
TEST_F(FloatingIPE2E, GroupHelpListsTheCommands) {
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "3");
  RunResult r = home_.Qv({"floating-ip", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.out,
      "NAME:\n        corvanecloud qv floating-ip - View and manage floating ips\n"
      "USAGE:\n        corvanecloud qv floating-ip command [arguments...] [command options]\n\n"
      "COMMANDS:\n    get\t View details of a floating IP\n    list\t List all floating IPs\n"
      "    release\t Release floating IPs\n    reserve\t Reserve a floating IP\n    update\t Update a floating IP\n\n\n"
      "Enter 'corvanecloud qv floating-ip help [command]' for more information about a command.\n");
}

// Generation 1 has no resource groups: no column, no row, none sent.
TEST_F(FloatingIPE2E, GenerationOne) {
  // Written before the cases, so each of them runs with generation 1: the list has no Resource
  // group column, the reserve body has no resource_group, and the view has no Resource group row.
  home_.WritePluginConfig({{"generation", "1"}});
  RunCases({
      {.name = "list",
       .args = {"ips", "-q"},
       .seed = [this] { AddIP("ip-a", "alpha"); },
       .out = "ID     Address     Name    Status      Target   Target type   Zone   \n"
              "ip-a   169.0.0.1   alpha   available   -        -             us-south-1   \n"},
      {.name = "reserve",
       .args = {"ipc", "my-ip", "--zone", "us-south-1", "-q"},
       .out = "             \n"
              "ID        fip-1   \n"
              "Address   169.0.1.1   \n"
              "Name      my-ip   \n"
              "CRN       crn:v1:fake:public:is::a/fake::fip-1   \n"
              "Status    available   \n"
              "Zone      us-south-1   \n"
              "Created   2024-01-02T03:04:05+00:00   \n"
              "Target    -   \n",
       .writes = {R"(POST /v1/floating_ips {"name":"my-ip","zone":{"name":"us-south-1"}})"}},
  });
}

}  // namespace qv::e2e::fip_cases
