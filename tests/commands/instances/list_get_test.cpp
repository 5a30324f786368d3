// The instance list and details commands (instances, instance) in the real binary
// against the fake: one table of cases per command.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// The line printed above a listing when -q is not given. The quiet cases below start directly at
// the headings, and the empty and failing runs print only this line before their result.
const std::string kListing =
    "Listing instances for generation 2 compute in resource group Default and region us-south" + kWho;
const std::string kHeadings =
    "ID      Name    Status    Address      Floating IP           Profile   Image    VPC       Zone         Resource "
    "group   \n";

// Adds one seed shared by the listing tests. Each test seeds through Spread or its own lambda
// before running the binary.
class InstanceListE2E : public InstanceE2E {
 protected:
  // web-1 with two bound floating IPs and a named image, db-1 in the next zone with an
  // image without name, app-1 in VPC "b" without image, zed in VPC "A" of another group
  // whose name the listing leaves out.
  void Spread() {
    // The network goes in before the instances, as in every seed in this file.
    AddNetwork();
    // ins-1 also gets a secondary interface eth1. That gives it the two interfaces, ins-1-nic0 and
    // ins-1-nic1, that fip-1 and fip-2 bind to below.
    AddInstance("ins-1", "web-1", "us-south-1", {"eth1"}, {{"image", {{"id", "img-1"}, {"name", "ubuntu"}}}});
    // The image has an empty name, and the rows show its ID img-2 in the Image column instead.
    AddInstance("ins-2", "db-1", "us-south-2", {}, {{"image", {{"id", "img-2"}, {"name", ""}}}});
    // No image is given, so the Image cell is "-". The VPC name "b" sorts this row ahead of the
    // web-vpc rows.
    AddInstance("ins-3", "app-1", "us-south-1", {}, {{"vpc", {{"id", "vpc-b"}, {"name", "b"}}}});
    // The resource group is another one and has an empty name. The targeted listing leaves zed
    // out, and the all-groups listing shows the group as "Other" after looking it up.
    AddInstance("ins-4", "zed", "us-south-1", {},
                {{"vpc", {{"id", "vpc-a"}, {"name", "A"}}}, {"resource_group", {{"id", "rg-other"}, {"name", ""}}}});
    // Bound to web-1's primary interface, fip-1 comes first in the joined cell because interfaces
    // are joined in order.
    AddBoundIP("fip-1", "169.1.1.1", "ins-1-nic0");
    AddBoundIP("fip-2", "169.1.1.2", "ins-1-nic1");
    // Bound to an interface that no seeded instance has, so its address appears in no row and no
    // JSON entry.
    AddBoundIP("fip-3", "169.1.1.3", "elsewhere");
  }
};

// One table of runs. Each case seeds the fake, runs the arguments and compares stdout, stderr,
// exit status and, where set, the help text.
TEST_F(InstanceListE2E, List) {
  // Wrapped once so each case can reuse the same seed.
  auto spread = [this] { Spread(); };
  RunCases({
      {.name = "the targeted group: by VPC, zone and name, floating IPs joined in interface order",
       .args = {"instances"},
       .seed = spread,
       .out = kListing + kHeadings +
              "ins-3   app-1   running   10.240.3.4   -                     bx2-2x8   -        b         us-south-1   "
              "rg-e2e   \n"
              "ins-1   web-1   running   10.240.1.4   169.1.1.1,169.1.1.2   bx2-2x8   ubuntu   web-vpc   us-south-1   "
              "rg-e2e   \n"
              "ins-2   db-1    running   10.240.2.4   -                     bx2-2x8   img-2    web-vpc   us-south-2   "
              "rg-e2e   \n"},
      {.name = "all groups, the missing group name looked up",
       .args = {"ins", "--all-resource-groups", "-q"},
       .seed = spread,
       .out = kHeadings +
              "ins-4   zed     running   10.240.4.4   -                     bx2-2x8   -        A         us-south-1   "
              "Other   \n"
              "ins-3   app-1   running   10.240.3.4   -                     bx2-2x8   -        b         us-south-1   "
              "rg-e2e   \n"
              "ins-1   web-1   running   10.240.1.4   169.1.1.1,169.1.1.2   bx2-2x8   ubuntu   web-vpc   us-south-1   "
              "rg-e2e   \n"
              "ins-2   db-1    running   10.240.2.4   -                     bx2-2x8   img-2    web-vpc   us-south-2   "
              "rg-e2e   \n"},
      {.name = "a group by name",
       .args = {"instances", "--resource-group-name", "Other", "-q"},
       .seed = spread,
       .out = "ID      Name   Status    Address      Floating IP   Profile   Image   VPC   Zone         Resource group   \n"
              "ins-4   zed    running   10.240.4.4   -             bx2-2x8   -       A     us-south-1   Other   \n"},
      {.name = "a group ID no instance has",
       .args = {"instances", "--resource-group-id", "rg-none", "-q"},
       .seed = spread,
       .out = "No instances were found.\n"},
      {.name = "none", .args = {"instances"}, .out = kListing + "No instances were found.\n"},
      {.name = "none as JSON", .args = {"instances", "--output", "JSON"}, .out = "[]"},
      {.name = "the floating IP listing fails: why, the list as the instances give it, then status 1",
       .args = {"instances", "-q"},
       .seed =
           [this] {
             // The listing is seeded in full first, so only the floating IP request fails.
             Spread();
             // The floating IP fetch fails. The rows still print in the same order with every
             // Floating IP cell at "-", so that column shrinks to its heading width. The command
             // then reports the failure and exits with 1.
             server_.Script("GET", "/v1/floating_ips", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "ID      Name    Status    Address      Floating IP   Profile   Image    VPC       Zone         Resource group "
              "  \n"
              "ins-3   app-1   running   10.240.3.4   -             bx2-2x8   -        b         us-south-1   rg-e2e   \n"
              "ins-1   web-1   running   10.240.1.4   -             bx2-2x8   ubuntu   web-vpc   us-south-1   rg-e2e   \n"
              "ins-2   db-1    running   10.240.2.4   -             bx2-2x8   img-2    web-vpc   us-south-2   rg-e2e   \n",
       .err = "Failed to fetch instance data, can not show the instance floating ips.\n" +
              QuietAPIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "the instance listing fails",
       .args = {"instances"},
       .seed = [this] { server_.Script("GET", "/v1/instances", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "no group of that name",
       .args = {"instances", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "bad output format",
       .args = {"instances", "--output", "yaml"},
       .err = kBadFormat,
       .status = 2,
       .help = "instances"},
  });
}

// Checks that the JSON output carries the joined floating IPs on each interface entry, not only in
// the table cell.
TEST_F(InstanceListE2E, ListJSONCarriesTheJoinedFloatingIPs) {
  Spread();
  // With -q, stdout holds only the JSON array, so it parses as a whole.
  RunResult r = home_.Qv({"instances", "--json", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // Three entries: zed sits in another group and is left out. The order matches the table, app-1,
  // web-1, db-1, so list[1] is web-1.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]["id"], "ins-1");
  auto nics = list[1]["network_interfaces"];
  ASSERT_EQ(nics.size(), 2u);
  // Each interface gets only its own binding, matched by interface ID: nic0 gets fip-1 and nic1
  // gets fip-2.
  EXPECT_EQ(nics[0]["floating_ips"][0]["address"], "169.1.1.1");
  EXPECT_EQ(nics[0]["floating_ips"][0]["id"], "fip-1");
  EXPECT_EQ(nics[1]["floating_ips"][0]["address"], "169.1.1.2");
  // An interface with no bound floating IP gets an empty list; the primary entry is left.
  EXPECT_EQ(list[2]["network_interfaces"][0]["floating_ips"], nlohmann::json::array());
  // The primary entry is left untouched by the join, so it stays an empty list even though nic0
  // has an IP.
  EXPECT_EQ(list[1]["primary_network_interface"]["floating_ips"], nlohmann::json::array());
  // Every instance in the targeted group has its group named, so the run sends no request for
  // resource groups.
  EXPECT_TRUE(server_.RequestsTo("GET", "/v2/resource_groups").empty());
}

// Under generation 1, a listing filtered by group name still resolves "Other" and shows zed.
TEST_F(InstanceListE2E, Generation1PrefetchesTheGroups) {
  // The config file alone switches the generation for this run.
  home_.WritePluginConfig({{"generation", "1"}});
  Spread();
  // The filter names the group whose record has an empty name. The row still shows "Other", so the
  // name came from a lookup.
  RunResult r = home_.Qv({"instances", "--resource-group-name", "Other", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "ID      Name   Status    Address      Floating IP   Profile   Image   VPC   Zone         Resource group   \n"
            "ins-4   zed    running   10.240.4.4   -             bx2-2x8   -       A     us-south-1   Other   \n");
}

// ---- get ----

const std::string kGetting = "Getting instance ins-1" + kWho;

// A label of the view, padded to the value column at `width`.
std::string Label(const std::string& label, size_t width) { return label + std::string(width - label.size(), ' '); }

// The first rows of a view of the fake's instance: `status_rows` and `sizing` follow Status.
std::string Head(size_t width, const std::string& id, const std::string& name, const std::string& status_rows,
                 const std::string& sizing) {
  // Every value is followed by three spaces. For example, at width 28, row("ID", "ins-1") gives
  // "ID" padded with 26 spaces, then "ins-1   ".
  auto row = [&](const std::string& label, const std::string& value) { return Label(label, width) + value + "   \n"; };
  // The view opens with a line of width + 3 spaces, which is 31 at width 28, the same length as
  // the separator lines after each sub-table. The CRN is built from the ID, so it changes with the
  // instance.
  return std::string(width + 3, ' ') + "\n" + row("ID", id) + row("Name", name) +
         row("CRN", "crn:v1:fake:public:is::a/fake::" + id) + row("Status", "running") + status_rows + sizing;
}

// The VPC, zone, group and creation rows of a view of the fake's instance in web-vpc.
std::string Where(size_t width) {
  // pad indents the data rows of a sub-table under its label. blank closes the sub-table with
  // width + 3 spaces.
  const std::string pad(width, ' '), blank = std::string(width + 3, ' ') + "\n";
  // Each sub-table puts its heading on the label line and its values on the next line under pad.
  // Zone and Created are plain rows with no closing blank line.
  return Label("VPC", width) + "ID      Name      \n" + pad + "vpc-1   web-vpc      \n" + blank + Label("Zone", width) +
         "us-south-1   \n" + Label("Resource group", width) + "ID       Name      \n" + pad + "rg-e2e   rg-e2e      \n" +
         blank + Label("Created", width) + "2024-01-02T03:04:05+00:00   \n";
}

// Covers the details view: every optional section, lookup by ID and by name, and each usage or API
// failure.
TEST_F(InstanceE2E, Get) {
  // Fields merged into the stored instance. Empty values such as more_info and the placement name
  // show as "-". bandwidth 2500 shows as Network(Gbps) 2. The boot attachment also listed in
  // volume_attachments appears only under Boot volume.
  const nlohmann::json rich = {
      {"status_reasons", {{{"code", "cannot_start"}, {"message", "no capacity"}, {"more_info", ""}}}},
      {"gpu", {{"count", 1}, {"manufacturer", "nvidia"}, {"model", "Tesla V100"}, {"memory", 16}}},
      {"bandwidth", 2500},
      {"image", {{"id", "img-1"}, {"name", "ubuntu"}}},
      {"boot_volume_attachment",
       {{"id", "att-boot"}, {"name", "boot"}, {"device", {{"id", "dev-0"}}}, {"volume", {{"id", "vol-0"}, {"name", "root"}}}}},
      {"volume_attachments",
       {{{"id", "att-boot"}, {"name", "boot"}, {"volume", {{"id", "vol-0"}, {"name", "root"}}}},
        {{"id", "att-1"}, {"name", "data"}, {"device", {{"id", "dev-1"}}}, {"volume", {{"id", "vol-1"}}}}}},
      {"disks", {{{"id", "disk-1"}, {"name", "scratch"}, {"size", 300}, {"interface_type", "nvme"}}}},
      {"placement_target", {{"id", "dh-1"}, {"name", ""}, {"resource_type", "dedicated_host"}}},
      {"instance_group_membership",
       {{"id", "m-1"}, {"name", "member"}, {"instance_group", {{"id", "ig-1"}, {"name", "group"}}}}}};
  // Seeds the instance and binds its floating IP through the fake, then enriches the record.
  auto seed_rich = [&] {
    AddNetwork();
    AddInstance("ins-1", "web-1", "us-south-1", {"eth1"});
    // A binding through the API shows in the interface's record.
    api_.Seed("/v1/floating_ips", {{"id", "fip-1"}, {"address", "169.1.1.1"}, {"zone", {{"name", "us-south-1"}}}});
    // The binding goes through the fake's HTTP API, not the store, so the interface record in the
    // listing shows 169.1.1.1. The nic1 row keeps "-".
    fake::Send(server_, "PUT",
               "/v1/instances/ins-1/network_interfaces/ins-1-nic0/floating_ips/fip-1?version=2024-01-01&generation=2",
               "", {{"Authorization", "Bearer e2e"}});
    // Drops the seeding PUT from the request log, so the log holds only what the run itself sends.
    server_.ClearRequests();
    // merge_patch adds or replaces only the top-level keys in rich, such as image. The ID, name
    // and interfaces keep their seeded values.
    api_.Update("/v1/instances", "ins-1", [&](nlohmann::json& stored) { stored.merge_patch(rich); });
  };
  // Width 28 is the longest label, "Instance Group Membership" (25 characters), plus three spaces.
  const std::string rich_view =
      Head(28, "ins-1", "web-1",
           "Status reason               Code           Message       More info      \n"
           "                            cannot_start   no capacity   -      \n"
           "                               \n",
           "Startable                   true   \n"
           "Profile                     bx2-2x8   \n"
           "Architecture                amd64   \n"
           "vCPUs                       2   \n"
           "Memory(GiB)                 8   \n"
           "Network(Gbps)               2   \n"
           "GPU count                   1   \n"
           "GPU manufacturer            nvidia   \n"
           "GPU model                   Tesla V100   \n"
           "GPU memory(M)               16   \n") +
      "Image                       ID      Name      \n"
      "                            img-1   ubuntu      \n"
      "                               \n" +
      Where(28) +
      "Network Interfaces          Interface   Name   ID           Subnet    Subnet ID   Private IP   Floating IP   "
      "Security Groups   Source IP Spoofing      \n"
      "                            Primary     eth0   ins-1-nic0   web-sub   sub-1       10.240.1.4   169.1.1.1     "
      "                  false      \n"
      "                            Secondary   eth1   ins-1-nic1   web-sub   sub-1       10.240.1.5   -             "
      "                  false      \n"
      "                               \n"
      "Boot volume                 ID      Name   Attachment ID   Attachment name      \n"
      "                            vol-0   root   att-boot        boot      \n"
      "                               \n"
      "Data volumes                ID      Name   Attachment ID   Attachment name      \n"
      "                            vol-1   -      att-1           data      \n"
      "                               \n"
      "Instance Storage Disks      ID       Name      Size   Interface Type      \n"
      "                            disk-1   scratch   300    nvme      \n"
      "                               \n"
      "Placement                   ID     Name   Resource type      \n"
      "                            dh-1   -      dedicated_host      \n"
      "                               \n"
      "Instance Group Membership   ID    Name     Instance Group ID   Instance Group Name      \n"
      "                            m-1   member   ig-1                group      \n"
      "                               \n";
  // Width 21 is "Network Interfaces" (18 characters) plus three spaces, the longest label left
  // once the optional sections are gone. With no bandwidth set, Network(Gbps) shows 4.
  const std::string bare_view =
      Head(21, "ins-2", "bare", "",
           "Startable            true   \n"
           "Profile              bx2-2x8   \n"
           "Architecture         amd64   \n"
           "vCPUs                2   \n"
           "Memory(GiB)          8   \n"
           "Network(Gbps)        4   \n") +
      Where(21) +
      "Network Interfaces   Interface                          Name   ID   Subnet   Subnet ID   Private IP   Floating "
      "IP   Security Groups   Source IP Spoofing      \n"
      "                     No network interface were found.      \n"
      "                        \n";
  // The same view without the interface listing: its cells at "-".
  std::string unlisted = rich_view;
  for (auto [from, to] : {std::pair<std::string, std::string>{"169.1.1.1", "-        "},
                          {"                  false      \n", "                  -      \n"}})
    for (size_t at = unlisted.find(from); at != std::string::npos; at = unlisted.find(from, at + to.size()))
      unlisted.replace(at, from.size(), to);
  // Runs the table with the same case fields as the listing test.
  RunCases({
      {.name = "every row, the interface cells from the listing",
       .args = {"instance", "ins-1"},
       .seed = seed_rich,
       .out = kGetting + rich_view},
      {.name = "the interface listing fails: the view with those cells at \"-\", then the failure",
       .args = {"instance", "ins-1"},
       .seed =
           [&] {
             // The full seed runs first, so only the interface listing fails. The rest of the view
             // still prints before the failure.
             seed_rich();
             // The scripted failure answers the run's interface listing request. Its cells print
             // as "-", then FAILED and the API error, with status 1.
             server_.Script("GET", "/v1/instances/ins-1/network_interfaces",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kGetting + unlisted,
       .err = "FAILED\nFailed to list network interfaces.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "an empty interface list: nothing to list, so a failing listing is never asked",
       .args = {"in", "ins-2", "-q"},
       .seed =
           [this] {
             // The instance stores an empty interface array.
             AddNetwork();
             AddInstance("ins-2", "bare", "us-south-1", {}, {{"network_interfaces", nlohmann::json::array()}});
             // This failure is scripted but never triggered. The output is the bare view with
             // status 0, so with nothing to list, no listing request is made.
             server_.Script("GET", "/v1/instances/ins-2/network_interfaces",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = bare_view},
      {.name = "by name",
       .args = {"instance", "-n", "bare", "-q"},
       .seed =
           [this] {
             // The same instance as above, found by its name.
             AddNetwork();
             AddInstance("ins-2", "bare", "us-south-1", {}, {{"network_interfaces", nlohmann::json::array()}});
           },
       .out = bare_view},
      {.name = "no such instance",
       .args = {"instance", "ins-9"},
       .out = "Getting instance ins-9" + kWho,
       .err = APIError(404, "not_found", "Resource ins-9 not found"),
       .status = 1},
      {.name = "no such name",
       .args = {"instance", "-n", "nope"},
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "no instance given", .args = {"instance"}, .err = kMissing, .status = 2, .help = "instance"},
      {.name = "ID and name together",
       .args = {"instance", "--id", "ins-1", "-n", "web-1"},
       .err = "FAILED\nIncorrect Usage: Options '--id', '-n' are exclusive.\n\n",
       .status = 2,
       .help = "instance"},
      {.name = "bad output format",
       .args = {"instance", "ins-1", "--output", "yaml"},
       .err = kBadFormat,
       .status = 2,
       .help = "instance"},
  });
}

// The rows that the generation and the feature switches shape, as one view shows them.
TEST_F(InstanceE2E, GetByGenerationAndFeatures) {
  // One instance shared by every row. Only the config and the environment change between runs.
  AddNetwork();
  AddInstance("ins-1", "web-1", "us-south-1", {},
              {{"volume_attachments",
                {{{"id", "att-1"}, {"name", "data"}, {"device", {{"id", "dev-1"}}}, {"volume", {{"id", "vol-1"}, {"name", "logs"}}}}}}});
  // One run per row. env is set only for that run. present and absent are substrings that must, or
  // must not, appear in the output.
  struct Row {
    std::string name;
    std::map<std::string, std::string> env;
    bool gen1;
    std::vector<std::string> present, absent;
  } rows[] = {
      {"generation 2", {}, false, {"Memory(GiB)", "Startable", "Source IP Spoofing", "ID      Name   Attachment ID"}, {"Device"}},
      {"MEMORY_GIB off", {{"CORVANECLOUD_QV_FEATURE_MEMORY_GIB", "false"}}, false, {"Memory(G)   "}, {"Memory(GiB)"}},
      {"ALLOW_IP_SPOOFING off", {{"CORVANECLOUD_QV_FEATURE_ALLOW_IP_SPOOFING", "false"}}, false, {"Security Groups      \n"},
       {"Source IP Spoofing"}},
      {"IMAGE_FROM_VOLUME off", {{"CORVANECLOUD_QV_FEATURE_IMAGE_FROM_VOLUME", "false"}}, false, {}, {"Startable"}},
      {"generation 1", {}, true, {"Memory(G)   ", "ID      Name   Device   Attachment ID", "vol-1   logs   dev-1    att-1"},
       {"Memory(GiB)", "Startable", "Source IP Spoofing"}},
  };
  for (const Row& row : rows) {
    // Names the row in any failure message from the checks below.
    SCOPED_TRACE(row.name);
    // Every row rewrites the config, so the generation 1 setting cannot carry over. An empty
    // object gives the generation 2 rows.
    home_.WritePluginConfig(row.gen1 ? nlohmann::json{{"generation", "1"}} : nlohmann::json::object());
    // Sets the feature switches for this run only.
    for (const auto& [k, v] : row.env) home_.SetEnv(k, v);
    RunResult r = home_.Qv({"instance", "ins-1", "-q"});
    // Unset right after the run, so the next row starts with no switch set.
    for (const auto& [k, v] : row.env) home_.UnsetEnv(k);
    EXPECT_EQ(r.status, 0) << r.err;
    // Each failing check prints the missing substring and the whole output.
    for (const auto& text : row.present) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    for (const auto& text : row.absent) EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  }
}

// Checks the JSON details: the full interface records come last, and the primary interface is
// derived from the listing.
TEST_F(InstanceE2E, GetJSONHasTheFullInterfacesLast) {
  AddNetwork();
  AddInstance("ins-1", "web-1", "us-south-1", {"eth1"});
  RunResult r = home_.Qv({"instance", "ins-1", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  // ordered_json keeps the keys in their printed order, so the position of the last two keys can
  // be checked.
  auto record = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [k, v] : record.items()) keys.push_back(k);
  ASSERT_GE(keys.size(), 2u);
  // The primary interface comes second to last, just before the interface list.
  EXPECT_EQ(keys[keys.size() - 2], "primary_network_interface");
  EXPECT_EQ(keys.back(), "network_interfaces");
  EXPECT_EQ(record["primary_network_interface"]["id"], "ins-1-nic0");
  // port_speed is in the record from the listing, not in the reference the instance carries.
  EXPECT_EQ(record["primary_network_interface"]["port_speed"], 1000);  // the full record
  ASSERT_EQ(record["network_interfaces"].size(), 2u);
  EXPECT_EQ(record["network_interfaces"][1]["type"], "secondary");
  EXPECT_TRUE(record["network_interfaces"][1].contains("security_groups"));

  // No interface of type primary in the listing: null.
  server_.Script("GET", "/v1/instances/ins-1/network_interfaces",
                 fake::Reply::Json(200, R"({"network_interfaces":[{"id":"x","type":"secondary"}]})"));
  // This run gets the scripted listing with one secondary interface.
  r = home_.Qv({"instance", "ins-1", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  record = nlohmann::ordered_json::parse(r.out);
  // The listing has no entry of type primary, so primary_network_interface is null rather than
  // taken from the instance.
  EXPECT_TRUE(record["primary_network_interface"].is_null());
  EXPECT_EQ(record["network_interfaces"][0]["id"], "x");

  // A failed listing fails the JSON output; the view is still shown, then the failure.
  for (int i = 0; i < 2; i++)
    server_.Script("GET", "/v1/instances/ins-1/network_interfaces",
                   fake::RegionalApi::Error(500, "internal_error", "down"));
  // Two failures were scripted, one for each run below.
  r = home_.Qv({"instance", "ins-1", "--output", "JSON"});
  EXPECT_EQ(r.status, 1);
  // With JSON output, nothing reaches stdout when the listing fails.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, QuietAPIError(500, "internal_error", "down"));
  // The same failure with the table view: the view still prints, then the failure message.
  r = home_.Qv({"instance", "ins-1", "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Failed to list network interfaces.\n" + QuietAPIError(500, "internal_error", "down"));
  // The primary interface row still shows, with its Floating IP and Source IP Spoofing cells at
  // "-".
  EXPECT_NE(r.out.find("Primary     eth0   ins-1-nic0   web-sub   sub-1       10.240.1.4   -                               -"),
            std::string::npos)
      << r.out;
}

}  // namespace qv::e2e::instance_cases
