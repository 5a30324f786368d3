// The dedicated host commands (dedicated-hosts, dedicated-host, dedicated-host-create,
// dedicated-host-update, dedicated-host-delete) in the real binary against the fake:
// one table of cases per command.
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e::dh_cases {
namespace {

// Heading printed above the host table when the listing targets the Default group; the quiet (-q)
// and JSON cases print none of it, and a failed listing still prints it before the error.
const std::string kListing =
    "Listing dedicated hosts for generation 2 compute in resource group Default and region us-south" + kWho;
// Column headings of the host table: each heading is padded to its column's widest cell plus three
// spaces, so even the last heading keeps three trailing spaces before the newline.
const std::string kHeadings =
    "ID     Name    Zone         Host Group   Profile           Instance Placement Enabled   Lifecycle State   "
    "Resource Group   \n";
// Blank separator row, the same 33 spaces that Row("", "") gives: 30 of label padding plus the
// three trailing spaces.
const std::string kBlank = "                                 \n";

// One row of the key/value view of a host.
std::string Row(const std::string& label, const std::string& value) {
  // The label is padded to 30 columns, so a label must be at most 30 characters: "Supported
  // Instance Profiles" (27) gets 3 spaces and "ID" gets 28.
  return label + std::string(30 - label.size(), ' ') + value + "   \n";
}

// The view of a host seeded by AddHost in the Default group.
const std::string kDefaultGroup =
    "Resource Group                ID       Name      \n" + std::string(30, ' ') + "rg-e2e   Default      \n" + kBlank;

// Builds the expected key/value view of a host seeded by AddHost. Profile, zone, states, counts
// and creation time are fixed. Only the ID, name, host group, placement flag and resource group
// block vary. The Create cases pass a single Resource Group row in place of the default sub-table.
std::string View(const std::string& id, const std::string& name, const std::string& group_id,
                 const std::string& group_name, const std::string& enabled = "true",
                 const std::string& resource_group = kDefaultGroup) {
  // Indent of each sub-table row, so it lines up under the 30-column label.
  const std::string pad(30, ' ');
  // The host group ID column is at least five wide plus a three-space gap, matching the six spaces
  // after "ID" in its heading. "dhg-1" (5 characters) gets 3 spaces, a 3-character ID would get 5,
  // and a longer ID still gets 3. The instances sub-table ends with only its heading and a blank
  // row, since seeded hosts have none.
  return kBlank + Row("ID", id) + Row("Name", name) + Row("CRN", "crn:v1:fake:public:is::a/fake::" + id) +
         Row("Profile", "balanced-48x192") + Row("Supported Instance Profiles", "balanced-2x8, balanced-4x16") +
         Row("Zone", "us-south-1") + Row("Instance Placement Enabled", enabled) + Row("State", "available") +
         Row("Admin State", "available") + Row("Lifecycle State", "stable") + Row("vCPUs", "48") +
         Row("Architecture", "amd64") + Row("CPU Socket Count", "2") + Row("Memory", "192") + Row("Port Speed", "0") +
         Row("Available vCPUs", "48") + Row("Available Memory", "192") + Row("Created", "2024-01-02T03:04:05+00:00") +
         "Host Group                    ID      Name      \n" + pad + group_id +
         std::string(group_id.size() < 5 ? 5 - group_id.size() + 3 : 3, ' ') + group_name + "      \n" + kBlank +
         resource_group + "Instances                     ID   Name      \n" + kBlank;
}

// The JSON of the host dh-bare, seeded with nothing but its ID, on the fake at `base`.
std::string BareHostJSON(const std::string& base) {
  // Expected pretty-printed JSON of a host seeded with only its ID. The fake fills created_at, crn
  // and href, the href built on the server base. Every other field comes out null, with keys in
  // alphabetical order. Get's JSON case and Update's empty-patch case both compare against it.
  return R"({
    "admin_state": null,
    "available_memory": null,
    "available_vcpu": null,
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::dh-bare",
    "disks": null,
    "group": null,
    "href": ")" +
         base + R"(/v1/dedicated_hosts/dh-bare",
    "id": "dh-bare",
    "instance_placement_enabled": null,
    "instances": null,
    "lifecycle_state": null,
    "name": null,
    "profile": null,
    "resource_group": null,
    "supported_instance_profiles": null,
    "zone": null
})";
}

// The shared seed adds hosts out of their expected order, so the expected rows prove the sort
// rather than insertion order.
TEST_F(DedicatedHostE2E, List) {
  // Zone, then host group name, then host name, a host without a name after the named
  // ones of its group; hosts outside the targeted group are dropped.
  auto hosts = [this] {
    AddGroup("dhg-1", "group-a");
    // dhg-2 is in us-south-2, so dh-z, though added first, sorts after every us-south-1 host.
    AddGroup("dhg-2", "group-b", "us-south-2");
    // dhg-3 belongs to rg-other, so dh-o is dropped from the default listing and appears only with
    // --all-resource-groups or --resource-group-name Other.
    AddGroup("dhg-3", "aaa", "us-south-1", "rg-other");
    AddHost("dh-z", "zulu", "dhg-2");
    // The override turns placement off, which row b shows as false.
    AddHost("dh-b", "bravo", "dhg-1", {{"instance_placement_enabled", false}});
    // An empty name prints as "-" and sorts after alpha and bravo within group-a, giving the order
    // a, b, n.
    AddHost("dh-n", "", "dhg-1");
    AddHost("dh-a", "alpha", "dhg-1");
    AddHost("dh-o", "other", "dhg-3");
  };
  // Each cell is padded to its column's width plus three spaces; the placement column is as wide
  // as its long heading.
  const std::string a =
      "dh-a   alpha   us-south-1   group-a      balanced-48x192   true                         "
      "stable            Default   \n";
  const std::string b =
      "dh-b   bravo   us-south-1   group-a      balanced-48x192   false                        "
      "stable            Default   \n";
  const std::string n =
      "dh-n   -       us-south-1   group-a      balanced-48x192   true                         "
      "stable            Default   \n";
  const std::string z =
      "dh-z   zulu    us-south-2   group-b      balanced-48x192   true                         "
      "stable            Default   \n";
  // Row o shows the ID rg-other in the resource group column where the others show Default. Its
  // host group name "aaa" puts it first in the all-groups listing: it shares dh-a's zone, and
  // "aaa" sorts before "group-a".
  const std::string o =
      "dh-o   other   us-south-1   aaa          balanced-48x192   true                         "
      "stable            rg-other   \n";
  // The expected stdout strings are assembled from the constants and rows above, so a change in
  // column widths must be made in kHeadings and in every row alike. Usage errors exit 2 and name a
  // help topic. A failed group lookup or API call exits 1.
  RunCases({
      {.name = "the targeted group only, by zone, host group, then name",
       .args = {"dedicated-hosts"},
       .seed = hosts,
       .out = kListing + kHeadings + a + b + n + z},
      {.name = "all groups: a group without a name shows its ID",
       .args = {"dhs", "--all-resource-groups"},
       .seed = hosts,
       .out = "Listing dedicated hosts for generation 2 compute in all resource groups and region us-south" + kWho +
              kHeadings + o + a + b + n + z},
      {.name = "a host group without a name after the named ones of its zone",
       .args = {"dedicated-hosts", "-q"},
       .seed =
           [this] {
             AddGroup("dhg-1", "group-a");
             // dhg-u has an empty name, so its group column shows "-".
             AddGroup("dhg-u", "");
             // dh-u sorts after dh-b even though "alpha" precedes "bravo", because a nameless host
             // group comes after the named ones of its zone.
             AddHost("dh-u", "alpha", "dhg-u");
             AddHost("dh-b", "bravo", "dhg-1");
           },
       .out =
           "ID     Name    Zone         Host Group   Profile           Instance Placement Enabled   Lifecycle State   "
           "Resource Group   \n"
           "dh-b   bravo   us-south-1   group-a      balanced-48x192   true                         stable            "
           "Default   \n"
           "dh-u   alpha   us-south-1   -            balanced-48x192   true                         stable            "
           "Default   \n"},
      {.name = "a group ID that owns none",
       .args = {"dedicated-hosts", "--resource-group-id", "rg-none"},
       .seed = hosts,
       .out = "Listing dedicated hosts for generation 2 compute in resource group rg-none and region us-south" + kWho +
              "No host is found\n"},
      {.name = "by group name, quiet",
       .args = {"dedicated-hosts", "--resource-group-name", "Other", "-q"},
       .seed = hosts,
       .out = kHeadings + o},
      {.name = "none", .args = {"dedicated-hosts"}, .out = kListing + "No host is found\n"},
      {.name = "none as JSON", .args = {"dedicated-hosts", "--output", "JSON"}, .out = "[]"},
      {.name = "bad output format",
       .args = {"dedicated-hosts", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "dedicated-hosts"},
      {.name = "two group options",
       .args = {"dedicated-hosts", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "dedicated-hosts"},
      {.name = "an unknown group name",
       .args = {"dedicated-hosts", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"dedicated-hosts"},
       .seed =
           [this] {
             // Scripts the fake to answer the host listing with a 500; the heading is already
             // printed, so stdout holds only kListing.
             server_.Script("GET", "/v1/dedicated_hosts", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = FailedThen("Failed to list hosts.", 500, "internal_error", "down"),
       .status = 1},
      {.name = "a failed second page shows nothing of the first",
       .args = {"dedicated-hosts"},
       .seed =
           [this] {
             AddGroup("dhg-1", "group-a");
             // The seeded host is served on the first page and the request for the next page
             // fails. Since stdout holds only the heading, no row may be printed before every page
             // has arrived.
             FailSecondPage("/v1/dedicated_hosts", "dedicated_hosts", AddHost("dh-a", "alpha", "dhg-1"));
           },
       .out = kListing,
       .err = FailedThen("Failed to list hosts.", 500, "internal_error", "down"),
       .status = 1},
  });
}

// The --json listing is sorted like the table. dh-c comes first because it is in us-south-1, even
// though its group is group-b. The us-south-2 hosts of group-a follow by name.
TEST_F(DedicatedHostE2E, ListAsJSONKeepsTheSortedRecords) {
  AddGroup("dhg-1", "group-a", "us-south-2");
  AddGroup("dhg-2", "group-b", "us-south-1");
  AddHost("dh-b", "bravo", "dhg-1");
  AddHost("dh-a", "alpha", "dhg-1");
  AddHost("dh-c", "charlie", "dhg-2");
  // Here --json is used, where the table cases use --output JSON.
  RunResult r = home_.Qv({"dedicated-hosts", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["id"], "dh-c");
  EXPECT_EQ(list[1]["id"], "dh-a");
  EXPECT_EQ(list[2]["id"], "dh-b");
  // Each record keeps its host group with the name, not only the ID.
  EXPECT_EQ(list[2]["group"]["name"], "group-a");
}

TEST_F(DedicatedHostE2E, Get) {
  // Mixes hosts shaped by AddHost with raw records given through hosts_.AddHost and api_.Seed, the
  // latter for fields the API may leave out.
  auto two = [this] {
    AddGroup("dhg-1", "group-a");
    AddHost("dh-a", "alpha", "dhg-1");
    // dh-b shares the name alpha with dh-a, which drives the duplicate-name cases.
    AddHost("dh-b", "alpha", "dhg-1");
    // dh-d carries no counts or disks of its own, yet its expected view shows 64 vCPUs, 512 memory
    // and two nvme disks. These match the memory-64x512d profile. ins-2 has no name and shows as
    // "-".
    hosts_.AddHost({{"id", "dh-d"},
                    {"name", "disks"},
                    {"group", {{"id", "dhg-1"}}},
                    {"profile", {{"name", "memory-64x512d"}}},
                    {"instances", {{{"id", "ins-1"}, {"name", "web-1"}}, {{"id", "ins-2"}}}}});
    // What the API may leave out: no processors, no states, no group.
    api_.Seed("/v1/dedicated_hosts", {{"id", "dh-bare"}});
    // Processors without a count, free processors without one, no socket count.
    api_.Seed("/v1/dedicated_hosts", {{"id", "dh-some"},
                                      {"name", "some"},
                                      {"vcpu", {{"architecture", "amd64"}}},
                                      {"available_vcpu", {{"architecture", "amd64"}}},
                                      {"memory", 64},
                                      {"state", "degraded"},
                                      {"supported_instance_profiles", {{{"name", "bx2-2x8"}}, {{"href", "x"}}}}});
  };
  // Printed before the view unless -q is given; only the non-quiet dh-a case uses it.
  const std::string getting = "Getting host dh-a" + kWho;
  const std::string pad(30, ' ');
  // For dh-bare, the State and Admin State rows disappear while other absent fields show "-", yet
  // Available vCPUs shows 0. For dh-some, a processor record without a count shows "-" but an
  // absent socket count shows 0. An absent host group or resource group collapses to one row each.
  // A duplicate name prompts for a number, except with JSON output, which fails with status 1. An
  // undefined flag is reported on stdout.
  RunCases({
      {.name = "by ID",
       .args = {"dedicated-host", "dh-a"},
       .seed = two,
       .out = getting + View("dh-a", "alpha", "dhg-1", "group-a")},
      {.name = "by ID flag, quiet",
       .args = {"dh", "--id", "dh-a", "-q"},
       .seed = two,
       .out = View("dh-a", "alpha", "dhg-1", "group-a")},
      {.name = "local disks and instances",
       .args = {"dedicated-host", "dh-d", "-q"},
       .seed = two,
       .out = kBlank + Row("ID", "dh-d") + Row("Name", "disks") + Row("CRN", "crn:v1:fake:public:is::a/fake::dh-d") +
              Row("Profile", "memory-64x512d") + Row("Supported Instance Profiles", "memory-2x16") +
              Row("Zone", "us-south-1") + Row("Instance Placement Enabled", "true") + Row("State", "available") +
              Row("Admin State", "available") + Row("Lifecycle State", "stable") + Row("vCPUs", "64") +
              Row("Architecture", "amd64") + Row("CPU Socket Count", "2") + Row("Memory", "512") +
              Row("Port Speed", "0") + Row("Available vCPUs", "64") + Row("Available Memory", "512") +
              "Instance Storage Disks        ID            Name          Provisionable   Size   Available   "
              "Interface Type      \n" +
              pad + "dh-d-disk-1   dh-d-disk-1   true            960    960         nvme      \n" + pad +
              "dh-d-disk-2   dh-d-disk-2   true            960    960         nvme      \n" + kBlank +
              Row("Created", "2024-01-02T03:04:05+00:00") + "Host Group                    ID      Name      \n" + pad +
              "dhg-1   group-a      \n" + kBlank + "Resource Group                ID       Name      \n" + pad +
              "rg-e2e   Default      \n" + kBlank + "Instances                     ID      Name      \n" + pad +
              "ins-1   web-1      \n" + pad + "ins-2   -      \n" + kBlank},
      {.name = "what the API left out",
       .args = {"dedicated-host", "dh-bare", "-q"},
       .seed = two,
       .out = kBlank + Row("ID", "dh-bare") + Row("Name", "-") + Row("CRN", "crn:v1:fake:public:is::a/fake::dh-bare") +
              Row("Profile", "-") + Row("Supported Instance Profiles", "-") + Row("Zone", "-") +
              Row("Instance Placement Enabled", "-") + Row("Lifecycle State", "-") + Row("vCPUs", "-") +
              Row("Architecture", "-") + Row("CPU Socket Count", "-") + Row("Memory", "-") + Row("Port Speed", "-") +
              Row("Available vCPUs", "0") + Row("Available Memory", "-") + Row("Created", "2024-01-02T03:04:05+00:00") +
              Row("Host Group", "-") + Row("Resource Group", "-") + "Instances                     ID   Name      \n" +
              kBlank},
      {.name = "processors without counts",
       .args = {"dedicated-host", "dh-some", "-q"},
       .seed = two,
       .out = kBlank + Row("ID", "dh-some") + Row("Name", "some") +
              Row("CRN", "crn:v1:fake:public:is::a/fake::dh-some") + Row("Profile", "-") +
              Row("Supported Instance Profiles", "bx2-2x8, -") + Row("Zone", "-") +
              Row("Instance Placement Enabled", "-") + Row("State", "degraded") + Row("Lifecycle State", "-") +
              Row("vCPUs", "-") + Row("Architecture", "amd64") + Row("CPU Socket Count", "0") + Row("Memory", "64") +
              Row("Port Speed", "0") + Row("Available vCPUs", "-") + Row("Available Memory", "-") +
              Row("Created", "2024-01-02T03:04:05+00:00") + Row("Host Group", "-") + Row("Resource Group", "-") +
              "Instances                     ID   Name      \n" + kBlank},
      {.name = "JSON is the bare record",
       .args = {"dedicated-host", "dh-bare", "--json"},
       .seed = two,
       .out = BareHostJSON(Base())},
      {.name = "two hosts of one name, JSON output: no prompt",
       .args = {"dedicated-host", "-n", "alpha", "--json"},
       .seed = two,
       .err = "Can not proceed because multiple resources have the same name: alpha\n",
       .status = 1},
      {.name = "two hosts of one name: the choice",
       .args = {"dedicated-host", "-n", "alpha", "-q"},
       .seed = two,
       .input = "2\n",
       .out = "Select a dedicated host:\n1. alpha (dh-a)\n2. alpha (dh-b)\nEnter a number> 2\n" +
              View("dh-b", "alpha", "dhg-1", "group-a")},
      {.name = "a name no host has",
       .args = {"dedicated-host", "-n", "gamma"},
       .seed = two,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"dedicated-host", "dh-z"},
       .out = "Getting host dh-z" + kWho,
       .err = FailedThen("Failed to show host.", 404, "not_found", "Resource dh-z not found"),
       .status = 1},
      {.name = "no host named",
       .args = {"dedicated-host"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "dedicated-host"},
      {.name = "a bad option",
       .args = {"dedicated-host", "dh-a", "--bogus"},
       .out = "Incorrect Usage: flag provided but not defined: -bogus\n\n",
       .status = 2,
       .help = "dedicated-host"},
  });
}

// A host group named with --host-group-name is sent by ID (group-b becomes dhg-2). Without
// --enabled no instance_placement_enabled key is sent, and without --name no name is sent. The
// resource group always goes as an ID. The host group lookup runs before the check for an absent
// profile. Conflicting resource group options exit 1 with no help, while the other usage errors
// exit 2.
TEST_F(DedicatedHostE2E, Create) {
  // Seeds two host groups so group-b can be found by name.
  auto groups = [this] {
    AddGroup("dhg-1", "group-a");
    AddGroup("dhg-2", "group-b");
  };
  // Builds an expected write record: method, path, a space, then the JSON body, whose keys appear
  // in alphabetical order.
  auto sent = [](const std::string& body) { return "POST /v1/dedicated_hosts " + body; };
  // The fake numbers the hosts it makes: dh-1, dh-2, ... over the cases of this test.
  RunCases({
      {.name = "in the targeted group",
       .args = {"dedicated-host-create", "--profile", "balanced-48x192", "--host-group-id", "dhg-1", "--name",
                "my-host"},
       .seed = groups,
       .out = "Creating host my-host in resource group Default" + kWho +
              View("dh-1", "my-host", "dhg-1", "group-a", "true", Row("Resource Group", "rg-e2e")),
       .writes = {sent(R"({"group":{"id":"dhg-1"},"name":"my-host","profile":{"name":"balanced-48x192"},)"
                       R"("resource_group":{"id":"rg-e2e"}})")}},
      {.name = "a group by name, placement off, another resource group, no name",
       .args = {"dhc", "--profile", "balanced-48x192", "--host-group-name", "group-b", "--enabled", "false",
                "--resource-group-name", "Other"},
       .seed = groups,
       .out = "Creating host  in resource group Other" + kWho +
              View("dh-2", "-", "dhg-2", "group-b", "false", Row("Resource Group", "rg-other")),
       .writes = {sent(R"({"group":{"id":"dhg-2"},"instance_placement_enabled":false,)"
                       R"("profile":{"name":"balanced-48x192"},"resource_group":{"id":"rg-other"}})")}},
      {.name = "no placement option sends none, the default notwithstanding",
       .args = {"dedicated-host-create", "--profile", "balanced-48x192", "--host-group-id", "dhg-1", "--name", "h",
                "--resource-group-id", "rg-e2e", "-q"},
       .seed = groups,
       .out = View("dh-3", "h", "dhg-1", "group-a", "true", Row("Resource Group", "rg-e2e")),
       .writes = {sent(R"({"group":{"id":"dhg-1"},"name":"h","profile":{"name":"balanced-48x192"},)"
                       R"("resource_group":{"id":"rg-e2e"}})")}},
      {.name = "placement words are exact",
       .args = {"dedicated-host-create", "--profile", "balanced-48x192", "--host-group-id", "dhg-1", "--enabled",
                "TRUE"},
       .seed = groups,
       .err = "FAILED\nIncorrect Usage: options for enabled are true, false\n\n",
       .status = 2,
       .help = "dedicated-host-create"},
      {.name = "neither profile nor group",
       .args = {"dedicated-host-create"},
       .err = "FAILED\nIncorrect Usage: options for '--profile', '--host-group-id' are required.\n\n",
       .status = 2,
       .help = "dedicated-host-create"},
      {.name = "the group is looked up before the missing profile is told",
       .args = {"dedicated-host-create", "--host-group-name", "nope"},
       .seed = groups,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "a group by name, no profile",
       .args = {"dedicated-host-create", "--host-group-name", "group-a"},
       .seed = groups,
       .err = "FAILED\nIncorrect Usage: option for '--profile' is required.\n\n",
       .status = 2,
       .help = "dedicated-host-create"},
      {.name = "both group options",
       .args = {"dedicated-host-create", "--profile", "p", "--host-group-id", "dhg-1", "--host-group-name", "group-a"},
       .seed = groups,
       .err = "FAILED\nIncorrect Usage: Options '--host-group-id', '--host-group-name' are exclusive.\n\n",
       .status = 2,
       .help = "dedicated-host-create"},
      {.name = "a resource group option failure has no help",
       .args = {"dedicated-host-create", "--profile", "p", "--host-group-id", "dhg-1", "--resource-group-id", "rg-e2e",
                "--resource-group-name", "Other"},
       .seed = groups,
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "a bad option",
       .args = {"dedicated-host-create", "--zone", "us-south-1"},
       .out = "Incorrect Usage: flag provided but not defined: -zone\n\n",
       .status = 2,
       .help = "dedicated-host-create"},
      {.name = "API error: an unknown profile",
       .args = {"dedicated-host-create", "--profile", "nope", "--host-group-id", "dhg-1"},
       .seed = groups,
       .out = "Creating host  in resource group Default" + kWho,
       .err = FailedThen("Failed to create a host.", 400, "dedicated_host_profile_not_found",
                         "Dedicated host profile not found"),
       .status = 1,
       .writes = {sent(R"({"group":{"id":"dhg-1"},"profile":{"name":"nope"},"resource_group":{"id":"rg-e2e"}})")}},
  });
}

// "-n alpha" resolves the name, and the heading shows the ID dh-a. --output JSON alone passes the
// at-least-one-option check and sends an empty patch. A failed name lookup is reported before the
// check for options. An unknown ID still sends its PATCH and then fails with the 404.
TEST_F(DedicatedHostE2E, Update) {
  auto one = [this] {
    AddGroup("dhg-1", "group-a");
    AddHost("dh-a", "alpha", "dhg-1");
    // dh-bare has only its ID, which is why the empty-patch case prints BareHostJSON.
    api_.Seed("/v1/dedicated_hosts", {{"id", "dh-bare"}});
  };
  // Shared heading of the dh-a cases that are not quiet.
  const std::string updating = "Updating host dh-a" + kWho;
  RunCases({
      {.name = "renamed by name",
       .args = {"dedicated-host-update", "-n", "alpha", "--name", "omega"},
       .seed = one,
       .out = updating + View("dh-a", "omega", "dhg-1", "group-a"),
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-a {"name":"omega"})"}},
      {.name = "placement off",
       .args = {"dhu", "dh-a", "--enabled", "false", "-q"},
       .seed = one,
       .out = View("dh-a", "alpha", "dhg-1", "group-a", "false"),
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-a {"instance_placement_enabled":false})"}},
      {.name = "the output format alone counts as an option: an empty patch",
       .args = {"dedicated-host-update", "dh-bare", "--output", "JSON"},
       .seed = one,
       .out = BareHostJSON(Base()),
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-bare {})"}},
      {.name = "no option",
       .args = {"dedicated-host-update", "dh-a"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "dedicated-host-update"},
      {.name = "a placement word other than true or false",
       .args = {"dedicated-host-update", "dh-a", "--enabled", "yes"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: options for enabled are true, false\n\n",
       .status = 2,
       .help = "dedicated-host-update"},
      {.name = "a name no host has is told before the missing option",
       .args = {"dedicated-host-update", "-n", "nope"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"dedicated-host-update", "dh-z", "--name", "omega"},
       .out = "Updating host dh-z" + kWho,
       .err = FailedThen("Failed to update host.", 404, "not_found", "Dedicated host not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-z {"name":"omega"})"}},
  });
}

// Several IDs share one confirmation prompt, joined by ", ". -f skips the prompt, and "n" aborts
// without sending any DELETE.
TEST_F(DedicatedHostE2E, Delete) {
  auto two = [this] {
    AddGroup("dhg-1", "group-a");
    AddHost("dh-a", "alpha", "dhg-1");
    // dh-b holds an instance; the expected 409 in_use shows the fake refuses to delete it.
    AddHost("dh-b", "bravo", "dhg-1", {{"instances", {{{"id", "ins-1"}, {"name", "web-1"}}}}});
    AddHost("dh-c", "charlie", "dhg-1");
  };
  // Each DELETE write ends in a space, because the request carries no body after the path.
  const std::string del_a = "DELETE /v1/dedicated_hosts/dh-a ", del_b = "DELETE /v1/dedicated_hosts/dh-b ",
                    del_c = "DELETE /v1/dedicated_hosts/dh-c ";
  // After one host fails, the others are still deleted. The success line then uses the singular
  // form for the one deleted host, the failure goes to stderr, and the status is 1. JSON output
  // skips the prompt and lists one result per ID, including the error of dh-z, which was never
  // seeded.
  RunCases({
      {.name = "two asked once",
       .args = {"dedicated-host-delete", "dh-a", "dh-c"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete host dh-a, dh-c and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting host dh-a, dh-c" +
              kWho + "OK\nHosts dh-a, dh-c are deleted.\n",
       .writes = {del_a, del_c}},
      {.name = "one by name, forced",
       .args = {"dhd", "-n", "charlie", "-f"},
       .seed = two,
       .out = "Deleting host dh-c" + kWho + "OK\nHost dh-c is deleted.\n",
       .writes = {del_c}},
      {.name = "declined",
       .args = {"dedicated-host-delete", "dh-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete host dh-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "a host with instances is refused; the other goes",
       .args = {"dedicated-host-delete", "dh-a", "dh-b", "-f"},
       .seed = two,
       .out = "Deleting host dh-a, dh-b" + kWho + "OK\nHost dh-a is deleted.\n",
       .err = "FAILED\nFailed to delete host dh-b.\n\n" +
              APIError(409, "in_use", "The dedicated host still has instances"),
       .status = 1,
       .writes = {del_a, del_b}},
      {.name = "JSON output asks nothing and lists every result; a failure ends with status 1",
       .args = {"dedicated-host-delete", "dh-a", "dh-z", "--json"},
       .seed = two,
       .out = "[\n    {\n        \"id\": \"dh-a\",\n        \"result\": true,\n        \"Error\": null\n    },\n"
              R"(    {
        "id": "dh-z",
        "result": false,
        "Error": {
            "StatusCode": 404,
            "RawError": {
                "Payload": {
                    "errors": [
                        {
                            "code": "not_found",
                            "message": "Dedicated host not found"
                        }
                    ],
                    "trace": "fake-trace"
                }
            }
        }
    }
])",
       .status = 1,
       .writes = {del_a, "DELETE /v1/dedicated_hosts/dh-z "}},
      {.name = "no host named",
       .args = {"dedicated-host-delete", "-f"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "dedicated-host-delete"},
  });
}

}  // namespace
}  // namespace qv::e2e::dh_cases
