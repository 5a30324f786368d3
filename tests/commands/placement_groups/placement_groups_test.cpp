// The placement group commands (placement-groups, placement-group, placement-group-create,
// placement-group-update, placement-group-delete) in the real binary against the fake:
// one table of cases per command. The group is hidden by default and runs all the same.
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e::pg_cases {
namespace {

using dh_cases::APIError;
using dh_cases::FailedThen;
using dh_cases::kWho;

// The dedicated host fixture serves placement groups too.
class PlacementGroupE2E : public DedicatedHostE2E {};

// Intro line the list command prints for the default target, resource group Default in us-south;
// cases with -q or JSON output leave it out, and a case that names another resource group builds
// its own.
const std::string kListing =
    "Listing placement groups for generation 2 compute in resource group Default and region us-south" + kWho;
// Twenty spaces and a newline: the blank line View prints before the ID row, and that kDefault
// prints after its resource group table.
const std::string kBlank = "                    \n";

// Pads the label to column 17 so each value lines up, then adds three spaces and a newline; "ID"
// gets 15 spaces and "Resource Group" gets 3, so every label must be at most 17 characters long.
std::string PGRow(const std::string& label, const std::string& value) {
  return label + std::string(17 - label.size(), ' ') + value + "   \n";
}

// Resource group block of a view when the group is named: a small table with its own ID and Name
// headings, with the row indented 17 columns to sit under the value column. Views whose record
// holds only an ID, or no group at all, pass a single PGRow instead.
const std::string kDefault = "Resource Group   ID       Name      \n                 rg-e2e   Default      \n" + kBlank;

// Expected text for one group: the ID is used twice, as the ID row and as the tail of the CRN, so
// "pg-a" gives "crn:v1:fake:public:is::a/fake::pg-a". State is always stable because the fake
// creates every group that way.
std::string View(const std::string& id, const std::string& name, const std::string& strategy = "host_spread",
                 const std::string& resource_group = kDefault) {
  return kBlank + PGRow("ID", id) + PGRow("Name", name) + PGRow("CRN", "crn:v1:fake:public:is::a/fake::" + id) +
         PGRow("State", "stable") + PGRow("Strategy", strategy) + resource_group +
         PGRow("Created", "2024-01-02T03:04:05+00:00");
}

TEST_F(PlacementGroupE2E, List) {
  // By name, a group without one last; groups outside the targeted resource group, or
  // in none, are dropped.
  auto groups = [this] {
    // Argument order is id, name, then strategy and resource group; the outputs show that leaving
    // out the last two gives host_spread in Default, and that an empty group means the record has
    // none.
    AddPlacementGroup("pg-b", "beta");
    AddPlacementGroup("pg-n", "", "power_spread");
    AddPlacementGroup("pg-a", "alpha");
    AddPlacementGroup("pg-o", "other", "host_spread", "rg-other");
    AddPlacementGroup("pg-x", "loose", "host_spread", "");
  };
  // Heading row alone, for the -q case, which drops the intro line but keeps the table.
  const std::string headings = "ID     Name    State    Strategy       Resource Group   \n";
  // With --all-resource-groups, pg-o and pg-x come back, ordered by name with the unnamed pg-n
  // still last, and a missing group prints as "-". Output in JSON prints "[]" with no intro. A
  // usage error exits with 2, while API failures exit with 1. A failed second page prints the
  // intro and then no rows at all.
  RunCases({
      {.name = "the targeted resource group only, by name",
       .args = {"placement-groups"},
       .seed = groups,
       .out = kListing + "ID     Name    State    Strategy       Resource Group   \n"
                         "pg-a   alpha   stable   host_spread    Default   \n"
                         "pg-b   beta    stable   host_spread    Default   \n"
                         "pg-n   -       stable   power_spread   Default   \n"},
      {.name = "all resource groups",
       .args = {"pgs", "--all-resource-groups", "-q"},
       .seed = groups,
       .out = headings + "pg-a   alpha   stable   host_spread    Default   \n"
                         "pg-b   beta    stable   host_spread    Default   \n"
                         "pg-x   loose   stable   host_spread    -   \n"
                         "pg-o   other   stable   host_spread    rg-other   \n"
                         "pg-n   -       stable   power_spread   Default   \n"},
      {.name = "a resource group that owns none",
       .args = {"placement-groups", "--resource-group-id", "rg-none"},
       .seed = groups,
       .out = "Listing placement groups for generation 2 compute in resource group rg-none and region us-south" + kWho +
              "No placement group is found\n"},
      {.name = "none", .args = {"placement-groups"}, .out = kListing + "No placement group is found\n"},
      {.name = "none as JSON", .args = {"placement-groups", "--json"}, .out = "[]"},
      {.name = "bad output format",
       .args = {"placement-groups", "--output", "xml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "placement-groups"},
      {.name = "API error",
       .args = {"placement-groups"},
       .seed =
           [this] {
             // The intro line is still expected because it is printed before the list request is
             // made.
             server_.Script("GET", "/v1/placement_groups", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = FailedThen("Failed to list placement groups.", 500, "internal_error", "down"),
       .status = 1},
      {.name = "a failed second page shows nothing of the first",
       .args = {"placement-groups"},
       .seed = [this] { FailSecondPage("/v1/placement_groups", "placement_groups", AddPlacementGroup("pg-a", "a")); },
       .out = kListing,
       .err = FailedThen("Failed to list placement groups.", 500, "internal_error", "down"),
       .status = 1},
  });
}

// JSON output keeps the same sort as the table: by name, with the unnamed group last, even though
// the records themselves are returned unchanged.
TEST_F(PlacementGroupE2E, ListAsJSONKeepsTheSortedRecords) {
  AddPlacementGroup("pg-b", "beta");
  AddPlacementGroup("pg-n", "");
  AddPlacementGroup("pg-a", "alpha");
  // Upper-case "JSON" is accepted here, while "xml" is rejected in the List cases.
  RunResult r = home_.Qv({"placement-groups", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the ids are checked, so this test pins the order and the count, not the record contents.
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["id"], "pg-a");
  EXPECT_EQ(list[1]["id"], "pg-b");
  EXPECT_EQ(list[2]["id"], "pg-n");
}

TEST_F(PlacementGroupE2E, Get) {
  // pg-x has no resource group and a non-default strategy, so both show up in its view and its
  // JSON.
  auto groups = [this] {
    AddPlacementGroup("pg-a", "alpha");
    AddPlacementGroup("pg-x", "loose", "power_spread", "");
  };
  // Lookup by -n resolves the name to pg-x before the view is shown. An unknown name fails in the
  // client with status 1 and no help, while an unknown ID reaches the API and returns its 404.
  // Leaving out the group entirely is a usage error with status 2.
  RunCases({
      {.name = "by ID",
       .args = {"placement-group", "pg-a"},
       .seed = groups,
       .out = "Getting placement group pg-a" + kWho + View("pg-a", "alpha")},
      {.name = "by name, without a resource group",
       .args = {"pg", "-n", "loose", "-q"},
       .seed = groups,
       .out = View("pg-x", "loose", "power_spread", PGRow("Resource Group", "-"))},
      {.name = "JSON is the bare record", .args = {"placement-group", "pg-x", "--json"}, .seed = groups, .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::pg-x",
    "href": ")" + Base() + R"(/v1/placement_groups/pg-x",
    "id": "pg-x",
    "lifecycle_state": "stable",
    "name": "loose",
    "resource_group": null,
    "resource_type": "placement_group",
    "strategy": "power_spread"
})"},
      {.name = "a name no group has",
       .args = {"placement-group", "-n", "nope"},
       .seed = groups,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"placement-group", "pg-z"},
       .out = "Getting placement group pg-z" + kWho,
       .err = FailedThen("Failed to show placement group.", 404, "not_found", "Resource pg-z not found"),
       .status = 1},
      {.name = "no group named",
       .args = {"placement-group"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "placement-group"},
  });
}

TEST_F(PlacementGroupE2E, Create) {
  // Expected write is the method, the path, a space and the body. The bodies have their keys
  // sorted, and "name" is left out when --name is not given.
  auto sent = [](const std::string& body) { return "POST /v1/placement_groups " + body; };
  // A new record shows only the resource group ID, not the Default table, so PGRow is passed to
  // View. The strategy is not checked by the client: spread_out is sent and the API's 400 is
  // reported. An undefined flag prints its usage line to stdout, and conflicting resource group
  // options fail with status 1 and no help.
  RunCases({
      {.name = "in the targeted resource group",
       .args = {"placement-group-create", "--strategy", "host_spread", "--name", "my-pg"},
       .out = "Creating placement group my-pg in resource group Default" + kWho +
              View("r1-fake", "my-pg", "host_spread", PGRow("Resource Group", "rg-e2e")),
       .writes = {sent(R"({"name":"my-pg","resource_group":{"id":"rg-e2e"},"strategy":"host_spread"})")}},
      {.name = "no name, another resource group",
       .args = {"pgc", "--strategy", "power_spread", "--resource-group-name", "Other"},
       .out = "Creating placement group  in resource group Other" + kWho +
              View("r2-fake", "-", "power_spread", PGRow("Resource Group", "rg-other")),
       .writes = {sent(R"({"resource_group":{"id":"rg-other"},"strategy":"power_spread"})")}},
      {.name = "another strategy is sent; the API refuses it",
       .args = {"placement-group-create", "--strategy", "spread_out"},
       .out = "Creating placement group  in resource group Default" + kWho,
       .err = FailedThen("Failed to create a placement group.", 400, "invalid_strategy",
                         "The strategy must be host_spread or power_spread"),
       .status = 1,
       .writes = {sent(R"({"resource_group":{"id":"rg-e2e"},"strategy":"spread_out"})")}},
      {.name = "no strategy",
       .args = {"placement-group-create", "--name", "x"},
       .err = "FAILED\nIncorrect Usage: option for '--strategy' is required.\n\n",
       .status = 2,
       .help = "placement-group-create"},
      {.name = "a bad option",
       .args = {"placement-group-create", "--strategy", "host_spread", "--class", "x"},
       .out = "Incorrect Usage: flag provided but not defined: -class\n\n",
       .status = 2,
       .help = "placement-group-create"},
      {.name = "a resource group option failure has no help",
       .args = {"placement-group-create", "--strategy", "host_spread", "--resource-group-id", "rg-e2e",
                "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
  });
}

TEST_F(PlacementGroupE2E, Update) {
  // A single group in Default, so the JSON case shows the full resource group object.
  auto one = [this] { AddPlacementGroup("pg-a", "alpha"); };
  // Update by -n looks up the ID first, and the intro and the PATCH use pg-a. Name lookup runs
  // before the check for new values, so "-n nope" fails on the name, not on the missing --name. An
  // unknown ID is not checked beforehand: the PATCH is sent and the API's 404 is reported.
  RunCases({
      {.name = "renamed by name",
       .args = {"placement-group-update", "-n", "alpha", "--name", "omega"},
       .seed = one,
       .out = "Updating placement group pg-a" + kWho + View("pg-a", "omega"),
       .writes = {R"(PATCH /v1/placement_groups/pg-a {"name":"omega"})"}},
      {.name = "JSON",
       .args = {"pgu", "pg-a", "--name", "omega", "--json"},
       .seed = one,
       .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::pg-a",
    "href": ")" +
              Base() + R"(/v1/placement_groups/pg-a",
    "id": "pg-a",
    "lifecycle_state": "stable",
    "name": "omega",
    "resource_group": {
        "href": null,
        "id": "rg-e2e",
        "name": "Default"
    },
    "resource_type": "placement_group",
    "strategy": "host_spread"
})",
       .writes = {R"(PATCH /v1/placement_groups/pg-a {"name":"omega"})"}},
      {.name = "no new name",
       .args = {"placement-group-update", "pg-a"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "placement-group-update"},
      {.name = "a name that is not found fails before the new name is missed",
       .args = {"placement-group-update", "-n", "nope"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"placement-group-update", "pg-z", "--name", "omega"},
       .out = "Updating placement group pg-z" + kWho,
       .err = FailedThen("Failed to update placement group.", 404, "not_found", "Resource pg-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/placement_groups/pg-z {"name":"omega"})"}},
  });
}

TEST_F(PlacementGroupE2E, Delete) {
  auto groups = [this] {
    AddPlacementGroup("pg-a", "alpha");
    AddPlacementGroup("pg-b", "beta");
    AddPlacementGroup("pg-c", "busy");
    // Instance placed in pg-c, which makes the fake refuse to delete that group with a 409 in_use.
    api_.Seed("/v1/instances", {{"id", "ins-1"}, {"placement_target", {{"id", "pg-c"}}}});
  };
  // Each DELETE has an empty body, so the expected write ends with a space after the path.
  const std::string del_a = "DELETE /v1/placement_groups/pg-a ", del_b = "DELETE /v1/placement_groups/pg-b ",
                    del_c = "DELETE /v1/placement_groups/pg-c ";
  // Several IDs share one prompt and one intro line, and the success message changes to the plural
  // form. Both -f and --json skip the prompt. Declining sends no request. When one deletion fails,
  // the others still go through: both DELETEs are sent, pg-a is reported deleted, the pg-c error
  // goes to stderr, and the exit status is 1.
  RunCases({
      {.name = "two asked once",
       .args = {"placement-group-delete", "pg-a", "pg-b"},
       .seed = groups,
       .input = "y\n",
       .out = "This will delete placement group pg-a, pg-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting placement group pg-a, pg-b" +
              kWho + "OK\nPlacement groups pg-a, pg-b are deleted.\n",
       .writes = {del_a, del_b}},
      {.name = "by name, forced",
       .args = {"pgd", "-n", "beta", "-f"},
       .seed = groups,
       .out = "Deleting placement group pg-b" + kWho + "OK\nPlacement group pg-b is deleted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"placement-group-delete", "pg-a"},
       .seed = groups,
       .input = "n\n",
       .out = "This will delete placement group pg-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "a group an instance is placed in is refused; the other goes",
       .args = {"placement-group-delete", "pg-a", "pg-c", "-f"},
       .seed = groups,
       .out = "Deleting placement group pg-a, pg-c" + kWho + "OK\nPlacement group pg-a is deleted.\n",
       .err = "FAILED\nFailed to delete placement group pg-c.\n\n" +
              APIError(409, "in_use", "The placement group has instances placed in it"),
       .status = 1,
       .writes = {del_a, del_c}},
      {.name = "JSON output asks nothing",
       .args = {"placement-group-delete", "pg-b", "--json"},
       .seed = groups,
       .out = "[\n    {\n        \"id\": \"pg-b\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del_b}},
  });
}

}  // namespace
}  // namespace qv::e2e::pg_cases
