// The bare metal server tree and its list and view (bms, bm) in the real binary
// against the fake.
#include "commands/bare_metal_servers/bms_fixture.hpp"
#include "commands/bare_metal_servers/bms_view.hpp"

namespace qv::e2e::bms_cases {

// The flat command names whose presence in the help output depends on generation and feature
// switch.
const std::string kFlatNames[] = {"bare-metal-servers",
                                  "bare-metal-server-create",
                                  "bare-metal-server-update",
                                  "bare-metal-server-delete",
                                  "bare-metal-server-restart",
                                  "bare-metal-server-stop",
                                  "bare-metal-server-start",
                                  "bare-metal-server-initialization-values",
                                  "bare-metal-server-console",
                                  "bare-metal-server-disks",
                                  "bare-metal-server-disk-update",
                                  "bare-metal-server-network-interface-floating-ips",
                                  "bare-metal-server-network-interface-floating-ip-add",
                                  "bare-metal-server-network-interface-floating-ip-remove"};

// Three rows: generation 2 without the variable hides the tree, generation 2 with "true" shows it,
// and generation 1 hides it even with "true".
TEST_F(BareMetalE2E, TreeIsShownOnlyWithItsSwitchInGeneration2) {
  struct Row {
    std::string generation, flag;
    bool shown;
  } rows[] = {{"2", "", false}, {"2", "true", true}, {"1", "true", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.generation + " " + row.flag);
    // A fresh Home for each row, so the config and environment of one row cannot reach the next.
    Home home;
    home.WriteHostConfig(Home::LoggedInConfig());
    home.WritePluginConfig({{"generation", row.generation}});
    // An empty flag means the variable is left unset, not set to an empty value.
    if (!row.flag.empty()) home.SetEnv("CORVANECLOUD_QV_FEATURE_BARE_METAL_SERVER", row.flag);
    RunResult r = home.Qv({"help"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Looks for the name indented by four spaces and followed by ", ", the form in which the help
    // lists a command with its alias.
    for (const std::string& name : kFlatNames)
      EXPECT_EQ(r.out.find("    " + name + ", ") != std::string::npos, row.shown) << name;
  }
  // Hidden, the commands still run.
  RunResult r = home_.Qv({"bms", "-q", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[]");
}

TEST_F(BareMetalE2E, GroupsAndLeavesOfTheTree) {
  // The switch must be set before the run for the group help to list the tree.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_BARE_METAL_SERVER", "true");
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  RunResult r = home_.Qv({"bare-metal-server", "--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("View and manage bare metal servers"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("View and manage disks"), std::string::npos) << r.out;
  // Walks two levels down the group tree to reach the floating IP leaves.
  r = home_.Qv({"bare-metal-server", "network-interface", "floating-ip", "--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* leaf : {"list", "get", "add", "remove"}) EXPECT_NE(r.out.find(leaf), std::string::npos) << leaf;
}

// Printed before the server request, so it appears in stdout even when the request fails.
const std::string kListing =
    "Listing bare metal servers for generation 2 compute in resource group Default and region us-south" + kWho;
const std::string kHeader =
    "ID      Name    Status    Address    Floating IP           Profile             VPC    Zone         Resource "
    "group   \n";
// A row of a server of the seeded kind.
std::string Row(const std::string& id, const std::string& name, const std::string& ips, const std::string& group,
                size_t ip_width = 19) {
  // The name must be at most six characters, because 6 - name.size() is unsigned. Five-letter
  // names padded to six, plus two spaces, fill the eight-wide Name column.
  std::string name_cell = name + std::string(6 - name.size(), ' ');
  // ips must not exceed ip_width for the same reason. The other cells are the fixed values of
  // every server AddServer seeds here.
  return id + "   " + name_cell + "  running   10.0.0.4   " + ips + std::string(ip_width - ips.size(), ' ') +
         "   bx2-metal-192x768   main   us-south-1   " + group + "   \n";
}

TEST_F(BareMetalE2E, List) {
  // Two servers in the default group and one in rg-other. Both floating IPs are bound to bms-a's
  // interface, so only alpha gets joined addresses; alpha is listed before beta although beta is
  // added first.
  auto three = [this] {
    AddServer("bms-b", "beta");
    AddServer("bms-a", "alpha");
    AddServer("bms-o", "other", {{"resource_group", {{"id", "rg-other"}}}});
    AddBoundIP("ip-1", "169.1.1.1", "bms-a-nic", "bms-a");
    AddBoundIP("ip-2", "169.1.1.2", "bms-a-nic", "bms-a");
  };
  // The header used when no floating IP is joined and the column holds only "-".
  const std::string short_header =
      "ID      Name    Status    Address    Floating IP   Profile             VPC    Zone         Resource group   \n";
  // The group-by-ID case expects the group name "Other" for rg-other and no listing line because
  // of -q.
  RunCases({
      {.name = "the targeted group, by name; floating IPs joined from the region's list",
       .args = {"bms"},
       .seed = three,
       .out = kListing + kHeader + Row("bms-a", "alpha", "169.1.1.1,169.1.1.2", "Default") +
              Row("bms-b", "beta", "-", "Default")},
      {.name = "a group by ID",
       .args = {"bms", "--resource-group-id", "rg-other", "-q"},
       .seed = three,
       .out = short_header + Row("bms-o", "other", "-", "Other", 11)},
      {.name = "all groups",
       .args = {"bms", "--all-resource-groups", "-q"},
       .seed = three,
       .out = kHeader + Row("bms-a", "alpha", "169.1.1.1,169.1.1.2", "Default") +
              Row("bms-b", "beta", "-", "Default") + Row("bms-o", "other", "-", "Other")},
      {.name = "none", .args = {"bms"}, .out = kListing + "No bare metal servers were found.\n"},
      {.name = "none as JSON", .args = {"bms", "--output", "JSON"}, .out = "[]"},
      {.name = "the server list fails",
       .args = {"bms"},
       .seed =
           [this] {
             // Fails the server list itself. Only the listing line reaches stdout, and the command
             // exits 1.
             server_.Script("GET", "/v1/bare_metal_servers", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list bare metal servers.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "the floating IP list fails: the servers are shown, then the failure",
       .args = {"bms"},
       .seed =
           [&] {
             // Seeds the servers first so the list succeeds and only the floating IP request
             // fails.
             three();
             // The table is still printed, with "-" in every Floating IP cell and the narrower
             // header, before the failure and exit status 1.
             server_.Script("GET", "/v1/floating_ips", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing + short_header + Row("bms-a", "alpha", "-", "Default", 11) +
              Row("bms-b", "beta", "-", "Default", 11),
       .err = "FAILED\nFailed to list floating IPs.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "two group flags",
       .args = {"bms", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "bms"},
      {.name = "bad output format",
       .args = {"bms", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "bms"},
  });
}

// In JSON the floating IPs from the region's list are placed into the matching entry of
// network_interfaces. primary_network_interface gets an empty floating_ips array.
TEST_F(BareMetalE2E, ListJSONCarriesTheJoinedFloatingIPs) {
  AddServer("bms-a", "alpha");
  AddBoundIP("ip-1", "169.1.1.1", "bms-a-nic", "bms-a");
  RunResult r = home_.Qv({"bms", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["network_interfaces"][0]["floating_ips"][0]["id"], "ip-1");
  EXPECT_EQ(list[0]["network_interfaces"][0]["floating_ips"][0]["address"], "169.1.1.1");
  EXPECT_EQ(list[0]["primary_network_interface"]["floating_ips"], nlohmann::json::array());
}

}  // namespace qv::e2e::bms_cases

namespace qv::e2e::bms_cases {

// The view of a server of the seeded kind; `interfaces` is the nested table's lines.
std::string View(const std::string& id, const std::string& name, const std::string& extra_rows) {
  // Disk and interface IDs follow the server ID, e.g. "bms-a-disk" and "bms-a-nic", the same nic
  // ID AddBoundIP binds to.
  const std::string disk = id + "-disk", nic = id + "-nic";
  // The nested tables' spacing assumes a five-character id: "bms-a-disk" fills the 13-wide disk ID
  // column and "bms-a-nic" the 12-wide interface ID column. extra_rows go between Status and
  // Profile.
  return "                             \n"
         "ID                        " + id + "   \n"
         "Name                      " + name + "   \n"
         "CRN                       crn:v1:fake:public:is::a/fake::" + id + "   \n"
         "Status                    running   \n" + extra_rows +
         "Profile                   bx2-metal-192x768   \n"
         "CPU                       Architecture   Socket count   Core count   Threads per core      \n"
         "                          amd64          4              96           2      \n"
         "                             \n"
         "Memory                    768   \n"
         "Enable secure boot        false   \n"
         "Boot target               ID           Name         Resource type      \n"
         "                          " + disk + "   " + disk + "   bare_metal_server_disk      \n"
         "                             \n"
         "Disks                     ID           Name         Size   Interface Type      \n"
         "                          " + disk + "   " + disk + "   960    sata      \n"
         "                             \n"
         "Network(Gbps)             100   \n"
         "Network Interfaces        Interface   Name   ID          Subnet   Subnet ID   Private IP   Floating IP      \n"
         "                          Primary     eth0   " + nic + "   -        subnet-1    10.0.0.4     -      \n"
         "                             \n"
         "Trusted platform module   Enabled   Mode      \n"
         "                          false     -      \n"
         "                             \n"
         "VPC                       ID      Name      \n"
         "                          vpc-1   main      \n"
         "                             \n"
         "Zone                      us-south-1   \n"
         "Resource group            rg-e2e   \n"
         "Created                   2024-01-02T03:04:05+00:00   \n";
}

// A server is found either by ID or, with -n, by name. A name no server has fails before any
// "Getting" line, while an unknown ID fails after it with the API's 404.
TEST_F(BareMetalE2E, Get) {
  auto alpha = [this] { AddServer("bms-a", "alpha"); };
  const std::string getting = "Getting bare metal server bms-a" + kWho;
  // Only the status-reasons case passes extra_rows, giving the Status reason table with "-" for
  // the missing more-info link.
  RunCases({
      {.name = "by ID", .args = {"bm", "bms-a"}, .seed = alpha, .out = getting + View("bms-a", "alpha")},
      {.name = "by name", .args = {"bare-metal-server", "-n", "alpha"}, .seed = alpha,
       .out = getting + View("bms-a", "alpha")},
      {.name = "status reasons",
       .args = {"bm", "bms-a", "-q"},
       .seed =
           [this] {
             AddServer("bms-a", "alpha",
                       {{"status_reasons", {{{"code", "cannot_start"}, {"message", "no capacity"}}}}});
           },
       .out = View("bms-a", "alpha",
                   "Status reason             Code           Message       More info      \n"
                   "                          cannot_start   no capacity   -      \n"
                   "                             \n")},
      {.name = "the interface list fails: the view without floating IPs, then the failure",
       .args = {"bm", "bms-a"},
       .seed =
           [&] {
             // The server itself is seeded, so only the interface request fails.
             alpha();
             // The view is still printed, without floating IPs, then the failure is reported and
             // the command exits 1.
             server_.Script("GET", "/v1/bare_metal_servers/bms-a/network_interfaces",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = getting + View("bms-a", "alpha"),
       .err = "FAILED\nFailed to list network interfaces.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "unknown",
       .args = {"bm", "bms-z"},
       .out = "Getting bare metal server bms-z" + kWho,
       .err = "FAILED\nFailed to show bare metal server.\n\n" +
              APIError(404, "not_found", "Bare metal server bms-z not found"),
       .status = 1},
      {.name = "a name no server has",
       .args = {"bm", "-n", "gamma"},
       .seed = alpha,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "no server",
       .args = {"bm"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "bm"},
  });
}

// Unlike bms --json, no floating IPs are joined. The interface keeps an empty floating_ips array
// even though ip-1 is bound to bms-a-nic.
TEST_F(BareMetalE2E, GetJSONIsTheRecordAsReceived) {
  AddServer("bms-a", "alpha");
  AddBoundIP("ip-1", "169.1.1.1", "bms-a-nic", "bms-a");
  RunResult r = home_.Qv({"bm", "bms-a", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto server = nlohmann::json::parse(r.out);
  EXPECT_EQ(server["id"], "bms-a");
  EXPECT_EQ(server["network_interfaces"][0]["floating_ips"], nlohmann::json::array());
}

}  // namespace qv::e2e::bms_cases
