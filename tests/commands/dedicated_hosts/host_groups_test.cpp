// The dedicated host group commands (dedicated-host-groups, dedicated-host-group,
// dedicated-host-group-create, dedicated-host-group-update, dedicated-host-group-delete)
// in the real binary against the fake: one table of cases per command.
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e::dh_cases {
namespace {

// The line every listing in the targeted resource group prints before its table, Default being the
// group the fixture targets.
const std::string kGroupListing =
    "Listing dedicated host groups for generation 2 compute in resource group Default and region us-south" + kWho;
// A blank row of the group view: the 30-column label field plus the three-space gap.
const std::string kGroupBlank = "                                 \n";

// Pads the label to 30 columns, so no longer label may be passed; "Supported Instance Profiles" is
// 27.
std::string GroupRow(const std::string& label, const std::string& value) {
  return label + std::string(30 - label.size(), ' ') + value + "   \n";
}

// The view of a group of the balanced family; `hosts` are the nested lines below the
// heading of the "Hosts" table.
std::string GroupView(const std::string& id, const std::string& name, const std::string& zone,
                      const std::string& resource_group, const std::string& hosts_table,
                      const std::string& family = "balanced", const std::string& profiles = "-") {
  // Class is derived from the family: "balanced" gives balanced and anything else gives mx2, which
  // matches the memory groups these cases create. The resource group part comes in already
  // rendered, since a get shows it as a table and a create shows it as a single ID row.
  return kGroupBlank + GroupRow("ID", id) + GroupRow("Name", name) +
         GroupRow("CRN", "crn:v1:fake:public:is::a/fake::" + id) + GroupRow("Zone", zone) + GroupRow("Family", family) +
         GroupRow("Class", family == "balanced" ? "balanced" : "mx2") +
         GroupRow("Supported Instance Profiles", profiles) + resource_group + hosts_table;
}

// The resource group as a get shows it: a table with its ID and name, with rows indented by the
// 30-column label field.
const std::string kDefaultRG = "Resource Group                ID       Name      \n" + std::string(30, ' ') +
                               "rg-e2e   Default      \n" + kGroupBlank;
// The hosts table of a group without hosts: the heading only.
const std::string kNoHosts = "Hosts                         ID   Name      \n" + kGroupBlank;

// The JSON of a group seeded by AddGroup without hosts, on the fake at `base`.
std::string GroupJSON(const std::string& base, const std::string& id, const std::string& name,
                      const std::string& zone) {
  // Matches the binary's JSON, with keys sorted and a four-space indent. The resource group's href
  // is null because GroupRef gives none, and the zone href is built from the fake's base.
  return R"({
    "class": "balanced",
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::)" +
         id + R"(",
    "dedicated_hosts": [],
    "family": "balanced",
    "href": ")" +
         base + "/v1/dedicated_host/groups/" + id + R"(",
    "id": ")" +
         id + R"(",
    "name": ")" +
         name + R"(",
    "resource_group": {
        "href": null,
        "id": "rg-e2e",
        "name": "Default"
    },
    "supported_instance_profiles": [],
    "zone": {
        "href": ")" +
         base + "/v1/regions/us-south/zones/" + zone + R"(",
        "name": ")" +
         zone + R"("
    }
})";
}

TEST_F(DedicatedHostE2E, GroupList) {
  // Zone, then name, a group without a name last in its zone; groups outside the
  // targeted resource group, or in none, are dropped.
  auto groups = [this] {
    // Inserted out of order so that the sorting shows: beta before alpha in us-south-2, and
    // us-south-2 before us-south-1.
    AddGroup("dhg-b", "beta", "us-south-2");
    AddGroup("dhg-a", "alpha", "us-south-2");
    // Unnamed, so it sorts after every named group of us-south-1 and shows "-".
    AddGroup("dhg-n", "", "us-south-1");
    AddGroup("dhg-c", "gamma", "us-south-1");
    // Outside the targeted resource group and of another family, so it is seen only with
    // --all-resource-groups, where its Class is mx2 from `extra`.
    AddGroup("dhg-o", "other", "us-south-1", "rg-other", {{"family", "memory"}, {"class", "mx2"}});
    // An empty `group` leaves out resource_group, so with all resource groups its Resource Group
    // column shows "-".
    AddGroup("dhg-x", "nogroup", "us-south-1", "");
  };
  // Rows for the all-resource-groups case, where "nogroup" widens the Name column to 7 plus a
  // three-space gap. In the targeted case the widest name has 5 letters, so the same rows have two
  // spaces fewer.
  const std::string headings = "ID      Name      Zone         Family     Class      Resource Group   \n";
  const std::string c = "dhg-c   gamma     us-south-1   balanced   balanced   Default   \n";
  const std::string n = "dhg-n   -         us-south-1   balanced   balanced   Default   \n";
  const std::string a = "dhg-a   alpha     us-south-2   balanced   balanced   Default   \n";
  const std::string b = "dhg-b   beta      us-south-2   balanced   balanced   Default   \n";
  // In the all-resource-groups case, us-south-1 holds gamma, nogroup, other and then the unnamed
  // group: names sorted, the unnamed one last. A bad --output value is a usage error with help.
  RunCases({
      {.name = "the targeted group only, by zone, then name",
       .args = {"dedicated-host-groups"},
       .seed = groups,
       .out = kGroupListing + "ID      Name    Zone         Family     Class      Resource Group   \n"
                              "dhg-c   gamma   us-south-1   balanced   balanced   Default   \n"
                              "dhg-n   -       us-south-1   balanced   balanced   Default   \n"
                              "dhg-a   alpha   us-south-2   balanced   balanced   Default   \n"
                              "dhg-b   beta    us-south-2   balanced   balanced   Default   \n"},
      {.name = "all resource groups",
       .args = {"dhgs", "--all-resource-groups"},
       .seed = groups,
       .out = "Listing dedicated host groups for generation 2 compute in all resource groups and region us-south" +
              kWho + headings + c + "dhg-x   nogroup   us-south-1   balanced   balanced   -   \n" +
              "dhg-o   other     us-south-1   memory     mx2        rg-other   \n" + n + a + b},
      {.name = "a resource group ID that owns none",
       .args = {"dedicated-host-groups", "--resource-group-id", "rg-none"},
       .seed = groups,
       .out = "Listing dedicated host groups for generation 2 compute in resource group rg-none and region "
              "us-south" +
              kWho + "No host group is found\n"},
      {.name = "none", .args = {"dedicated-host-groups"}, .out = kGroupListing + "No host group is found\n"},
      {.name = "none as JSON", .args = {"dedicated-host-groups", "--json"}, .out = "[]"},
      {.name = "bad output format",
       .args = {"dedicated-host-groups", "--output", "text"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "dedicated-host-groups"},
      {.name = "API error",
       .args = {"dedicated-host-groups"},
       .seed =
           [this] {
             // The scripted reply answers the next list of host groups with a 500, so this case
             // needs no seeded groups.
             server_.Script("GET", "/v1/dedicated_host/groups",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kGroupListing,
       .err = FailedThen("Failed to list host groups.", 500, "internal_error", "down"),
       .status = 1},
      {.name = "a failed second page shows nothing of the first",
       .args = {"dedicated-host-groups"},
       .seed = [this] { FailSecondPage("/v1/dedicated_host/groups", "groups", AddGroup("dhg-a", "alpha")); },
       .out = kGroupListing,
       .err = FailedThen("Failed to list host groups.", 500, "internal_error", "down"),
       .status = 1},
  });
}

// Runs outside RunCases, seeding the fake directly and running the binary once. Sorted by zone,
// then name, the order is us-south-1 alpha (dhg-c) and beta (dhg-b), then us-south-2 alpha
// (dhg-a).
TEST_F(DedicatedHostE2E, GroupListAsJSONKeepsTheSortedRecords) {
  AddGroup("dhg-b", "beta", "us-south-1");
  AddGroup("dhg-a", "alpha", "us-south-2");
  AddGroup("dhg-c", "alpha", "us-south-1");
  // The output format is given in capitals and still accepted.
  RunResult r = home_.Qv({"dedicated-host-groups", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["id"], "dhg-c");
  EXPECT_EQ(list[1]["id"], "dhg-b");
  EXPECT_EQ(list[2]["id"], "dhg-a");
}

TEST_F(DedicatedHostE2E, GroupGet) {
  auto groups = [this] {
    // Two supported instance profiles, which the view joins with a comma and a space.
    AddGroup("dhg-1", "group-a", "us-south-1", "rg-e2e",
             {{"supported_instance_profiles", {{{"name", "bx2-2x8"}}, {{"name", "bx2-4x16"}}}}});
    AddGroup("dhg-2", "empty", "us-south-2");
    AddHost("dh-a", "alpha", "dhg-1");
    // An unnamed host, shown with "-" in the Hosts table.
    AddHost("dh-n", "", "dhg-1");
  };
  const std::string pad(30, ' ');
  // The Hosts table: host rows are indented by the 30-column label field, under the ID and Name
  // headings.
  const std::string hosts = "Hosts                         ID     Name      \n" + pad + "dh-a   alpha      \n" + pad +
                            "dh-n   -      \n" + kGroupBlank;
  // Unlike the disk commands, a failed get prints the command's own failure line before the API
  // error. The unknown ID case seeds nothing. The name case fails in the lookup without the
  // Getting line.
  RunCases({
      {.name = "by ID, with its hosts",
       .args = {"dedicated-host-group", "dhg-1"},
       .seed = groups,
       .out = "Getting host group dhg-1" + kWho +
              GroupView("dhg-1", "group-a", "us-south-1", kDefaultRG, hosts, "balanced", "bx2-2x8, bx2-4x16")},
      {.name = "by name, without hosts",
       .args = {"dhg", "-n", "empty", "-q"},
       .seed = groups,
       .out = GroupView("dhg-2", "empty", "us-south-2", kDefaultRG, kNoHosts)},
      {.name = "JSON is the bare record",
       .args = {"dedicated-host-group", "dhg-2", "--json"},
       .seed = groups,
       .out = GroupJSON(Base(), "dhg-2", "empty", "us-south-2")},
      {.name = "a name no group has",
       .args = {"dedicated-host-group", "-n", "nope"},
       .seed = groups,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"dedicated-host-group", "dhg-z"},
       .out = "Getting host group dhg-z" + kWho,
       .err = FailedThen("Failed to show host group.", 404, "not_found", "Resource dhg-z not found"),
       .status = 1},
      {.name = "no group named",
       .args = {"dedicated-host-group"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "dedicated-host-group"},
  });
}

TEST_F(DedicatedHostE2E, GroupCreate) {
  // Each write is recorded as method, path and compact body, with keys in sorted order.
  auto sent = [](const std::string& body) { return "POST /v1/dedicated_host/groups " + body; };
  // The fake hands out IDs on create: r1-fake in the first case and r2-fake in the second. A
  // created group's view shows its resource group as a single ID row. Missing required options are
  // named in the usage error. The exclusive resource group options fail with status 1 and no help.
  // Without --name, the Creating line has an empty name and the body has no name member.
  RunCases({
      {.name = "in the targeted resource group",
       .args = {"dedicated-host-group-create", "--zone", "us-south-1", "--family", "memory", "--class", "mx2", "--name",
                "my-group"},
       .out = "Creating host group my-group in resource group Default" + kWho +
              GroupView("r1-fake", "my-group", "us-south-1", GroupRow("Resource Group", "rg-e2e"), kNoHosts, "memory"),
       .writes = {sent(R"({"class":"mx2","family":"memory","name":"my-group","resource_group":{"id":"rg-e2e"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
      {.name = "no name, another resource group",
       .args = {"dhgc", "--zone", "us-south-2", "--family", "memory", "--class", "mx2", "--resource-group-id",
                "rg-other", "-q"},
       .out = GroupView("r2-fake", "-", "us-south-2", GroupRow("Resource Group", "rg-other"), kNoHosts, "memory"),
       .writes = {sent(R"({"class":"mx2","family":"memory","resource_group":{"id":"rg-other"},)"
                       R"("zone":{"name":"us-south-2"}})")}},
      {.name = "none of zone, family and class",
       .args = {"dedicated-host-group-create", "--name", "g"},
       .err = "FAILED\nIncorrect Usage: options for '--zone', '--family', '--class' are required.\n\n",
       .status = 2,
       .help = "dedicated-host-group-create"},
      {.name = "the class alone missing",
       .args = {"dedicated-host-group-create", "--zone", "us-south-1", "--family", "memory"},
       .err = "FAILED\nIncorrect Usage: option for '--class' is required.\n\n",
       .status = 2,
       .help = "dedicated-host-group-create"},
      {.name = "a resource group option failure has no help",
       .args = {"dedicated-host-group-create", "--zone", "us-south-1", "--family", "memory", "--class", "mx2",
                "--resource-group-id", "rg-e2e", "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"dedicated-host-group-create", "--zone", "us-south-1", "--family", "nope", "--class", "mx2"},
       .seed =
           [this] {
             // The scripted 400 answers the create, and the POST is still recorded as written.
             server_.Script("POST", "/v1/dedicated_host/groups",
                            fake::RegionalApi::Error(400, "bad_field", "The family is not valid"));
           },
       .out = "Creating host group  in resource group Default" + kWho,
       .err = FailedThen("Failed to create a host group.", 400, "bad_field", "The family is not valid"),
       .status = 1,
       .writes = {sent(R"({"class":"mx2","family":"nope","resource_group":{"id":"rg-e2e"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
  });
}

TEST_F(DedicatedHostE2E, GroupUpdate) {
  // A single group, dhg-1 "group-a", in us-south-1 of the Default resource group.
  auto one = [this] { AddGroup("dhg-1", "group-a"); };
  // A rename sends one PATCH holding only the name and shows the updated view, or the bare record
  // with --json. The group is resolved by name before the missing flag is noticed, so an unknown
  // name fails with status 1, not as a usage error. An unknown ID still sends the PATCH.
  RunCases({
      {.name = "renamed by name",
       .args = {"dedicated-host-group-update", "-n", "group-a", "--name", "group-z"},
       .seed = one,
       .out = "Updating host group dhg-1" + kWho + GroupView("dhg-1", "group-z", "us-south-1", kDefaultRG, kNoHosts),
       .writes = {R"(PATCH /v1/dedicated_host/groups/dhg-1 {"name":"group-z"})"}},
      {.name = "JSON",
       .args = {"dhgu", "dhg-1", "--name", "group-z", "--json", "-q"},
       .seed = one,
       .out = GroupJSON(Base(), "dhg-1", "group-z", "us-south-1"),
       .writes = {R"(PATCH /v1/dedicated_host/groups/dhg-1 {"name":"group-z"})"}},
      {.name = "no new name",
       .args = {"dedicated-host-group-update", "dhg-1"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "dedicated-host-group-update"},
      {.name = "the group is looked up before the new name is missed",
       .args = {"dedicated-host-group-update", "-n", "nope"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "a bad option",
       .args = {"dedicated-host-group-update", "dhg-1", "--enabled", "true"},
       .seed = one,
       .out = "Incorrect Usage: flag provided but not defined: -enabled\n\n",
       .status = 2,
       .help = "dedicated-host-group-update"},
      {.name = "unknown ID",
       .args = {"dedicated-host-group-update", "dhg-z", "--name", "x"},
       .out = "Updating host group dhg-z" + kWho,
       .err = FailedThen("Failed to update host group.", 404, "not_found", "Resource dhg-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/dedicated_host/groups/dhg-z {"name":"x"})"}},
  });
}

TEST_F(DedicatedHostE2E, GroupDelete) {
  // dhg-3 holds a host, so the fake refuses its delete with 409 in_use.
  auto groups = [this] {
    AddGroup("dhg-1", "group-a");
    AddGroup("dhg-2", "group-b");
    AddGroup("dhg-3", "busy");
    AddHost("dh-a", "alpha", "dhg-3");
  };
  // Each DELETE is recorded with a trailing space, followed by the empty body.
  const std::string del_1 = "DELETE /v1/dedicated_host/groups/dhg-1 ",
                    del_2 = "DELETE /v1/dedicated_host/groups/dhg-2 ",
                    del_3 = "DELETE /v1/dedicated_host/groups/dhg-3 ";
  // Several groups are confirmed with one prompt and then deleted one by one. A refused delete
  // fails on its own, after the others went through, and makes the status 1. Declining writes
  // nothing. --json skips the prompt and reports each ID with its result and error.
  RunCases({
      {.name = "two asked once",
       .args = {"dedicated-host-group-delete", "dhg-1", "dhg-2"},
       .seed = groups,
       .input = "y\n",
       .out = "This will delete host group dhg-1, dhg-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting host group dhg-1, dhg-2" +
              kWho + "OK\nHost groups dhg-1, dhg-2 are deleted.\n",
       .writes = {del_1, del_2}},
      {.name = "by name, forced",
       .args = {"dhgd", "-n", "group-b", "-f"},
       .seed = groups,
       .out = "Deleting host group dhg-2" + kWho + "OK\nHost group dhg-2 is deleted.\n",
       .writes = {del_2}},
      {.name = "declined",
       .args = {"dedicated-host-group-delete", "dhg-1"},
       .seed = groups,
       .input = "n\n",
       .out = "This will delete host group dhg-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "a group with hosts is refused; the other goes",
       .args = {"dedicated-host-group-delete", "dhg-1", "dhg-3", "-f"},
       .seed = groups,
       .out = "Deleting host group dhg-1, dhg-3" + kWho + "OK\nHost group dhg-1 is deleted.\n",
       .err = "FAILED\nFailed to delete host group dhg-3.\n\n" +
              APIError(409, "in_use", "The dedicated host group still has hosts"),
       .status = 1,
       .writes = {del_1, del_3}},
      {.name = "JSON output asks nothing",
       .args = {"dedicated-host-group-delete", "dhg-1", "--json"},
       .seed = groups,
       .out = "[\n    {\n        \"id\": \"dhg-1\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del_1}},
  });
}

}  // namespace
}  // namespace qv::e2e::dh_cases
