// The instance group commands (igs, ig, igc, igu, igd, iglbd) in the real binary
// against the fake: one table of cases per command.
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// Checks the list and show commands of instance groups: table cases through RunCases, plus two
// direct runs through home_.Qv that parse JSON output. kGroupListing is the header every non-quiet
// list run prints, even when the request then fails.
const std::string kGroupListing =
    "Listing instance groups for generation 2 compute in resource group Default and region us-south" + kWho;

// Without flags, only groups in the targeted rg-e2e are listed, in the order they were seeded
// (ig-2 before ig-1). --all-resource-groups adds ig-3. A resource group that owns none prints a
// message, an empty JSON list is "[]", and any format but JSON is a usage error with status 2.
TEST_F(InstanceGroupE2E, GroupList) {
  auto groups = [this] {
    AddGroup("ig-2", "b-group", 2);
    AddGroup("ig-1", "a-group");
    // ig-3's resource group is replaced through the merge patch, which keeps it out of the default
    // listing.
    AddGroup("ig-3", "other-group", 0, {{"resource_group", {{"id", "rg-other"}}}});
  };
  RunCases({
      {.name = "the targeted group, in API order",
       .args = {"instance-groups"},
       .seed = groups,
       .out = kGroupListing +
              "ID     Name      Instances(Membership count)   Instance template   VPC     Status    Resource group   \n"
              "ig-2   b-group   2                             tpl-1               vpc-1   healthy   rg-e2e   \n"
              "ig-1   a-group   0                             tpl-1               vpc-1   healthy   rg-e2e   \n"},
      {.name = "all groups",
       .args = {"igs", "--all-resource-groups", "-q"},
       .seed = groups,
       .out = "ID     Name          Instances(Membership count)   Instance template   VPC     Status    Resource group "
              "  \n"
              "ig-2   b-group       2                             tpl-1               vpc-1   healthy   rg-e2e   \n"
              "ig-1   a-group       0                             tpl-1               vpc-1   healthy   rg-e2e   \n"
              "ig-3   other-group   0                             tpl-1               vpc-1   healthy   rg-other   \n"},
      {.name = "a group by name that owns none",
       .args = {"igs", "--resource-group-name", "Other", "-q"},
       .seed = [this] { AddGroup(); },
       .out = "No instance group is found\n"},
      {.name = "none as JSON", .args = {"igs", "--output", "JSON"}, .out = "[]"},
      {.name = "API error",
       .args = {"igs"},
       .seed =
           [this] {
             // The scripted 500 replaces the fake's listing reply; the header is still printed
             // before FAILED.
             server_.Script("GET", "/v1/instance_groups", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kGroupListing,
       .err = "FAILED\nFailed to list instance groups.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "bad output format", .args = {"igs", "--output", "yaml"}, .err = kBadFormat, .status = 2, .help = "igs"},
  });
}

TEST_F(InstanceGroupE2E, GroupListFollowsPages) {
  // 100 + i keeps every ID at three digits, so the 53 IDs run from ig-100 to ig-152.
  for (int i = 0; i < 53; i++) AddGroup("ig-" + std::to_string(100 + i), "g" + std::to_string(100 + i));
  RunResult r = home_.Qv({"igs", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // All 53 must come back, with the first and last in seeded order, so no group is dropped or
  // reordered.
  ASSERT_EQ(list.size(), 53u);
  EXPECT_EQ(list[0]["id"], "ig-100");
  EXPECT_EQ(list[52]["id"], "ig-152");
}

// A manager adds a Managers row between the template and pool rows. An unknown ID shows the fake's
// 404, while an unknown -n name fails with "Can not find". Passing both --id and -n is a usage
// error with status 2.
TEST_F(InstanceGroupE2E, GroupGet) {
  auto managed = [this] {
    AddGroup();
    AddManager("mgr-1", "auto", "autoscale");
  };
  RunCases({
      {.name = "with managers, subnets and VPC, no pool",
       .args = {"instance-group", "ig-1"},
       .seed = managed,
       .out = "Getting instance group ig-1" + kWho +
              GroupView("ig-1", "web-group", "0",
                        "Managers                      ID      Name      \n"
                        "                              mgr-1   auto      \n"
                        "                                 \n")},
      {.name = "by name",
       .args = {"ig", "-n", "web-group", "-q"},
       .seed = [this] { AddGroup(); },
       .out = GroupView("ig-1", "web-group")},
      {.name = "a pool without an ID, a nameless resource group, no VPC",
       .args = {"ig", "ig-1", "-q"},
       .seed =
           [this] {
             AddGroup();
             // Edits the seeded record in place to reach empty and partial cases that AddGroup's
             // defaults never produce.
             api_.Update("/v1/instance_groups", "ig-1", [](nlohmann::json& g) {
               // With vpc removed, the expected view has no VPC row at all; an empty subnets array
               // still prints the Subnets header.
               g.erase("vpc");
               g["subnets"] = nlohmann::json::array();
               // A pool with a name but no ID is shown as "No load balancer pool found."
               g["load_balancer_pool"] = {{"name", "p"}};
               // A resource group without a name shows its ID, rg-e2e.
               g["resource_group"] = {{"id", "rg-e2e"}};
             });
           },
       .out = "                                 \n"
              "ID                            ig-1   \n"
              "Name                          web-group   \n"
              "Status                        healthy   \n"
              "Instances(Membership count)   0   \n"
              "Instance template             tpl-1   \n"
              "Load balancer pool            ID                             Name   Load balancer ID   Members "
              "application port      \n"
              "                              No load balancer pool found.      \n"
              "                                 \n"
              "Subnets                       ID   Name      \n"
              "                                 \n"
              "Resource group                rg-e2e   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"},
      {.name = "unknown",
       .args = {"ig", "ig-9"},
       .out = "Getting instance group ig-9" + kWho,
       .err = "FAILED\nFailed to show instance group.\n\n" + APIError(404, "not_found", "Resource ig-9 not found"),
       .status = 1},
      {.name = "no such name",
       .args = {"ig", "-n", "ghost"},
       .err = "FAILED\nCan not find the resource with name: ghost\n\n",
       .status = 1},
      {.name = "ID and name",
       .args = {"ig", "--id", "ig-1", "-n", "x"},
       .err = Usage("Options '--id', '-n' are exclusive."),
       .status = 2,
       .help = "ig"},
  });
}

TEST_F(InstanceGroupE2E, GroupGetJSONIsTheRecord) {
  AddGroup();
  RunResult r = home_.Qv({"ig", "ig-1", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto g = nlohmann::json::parse(r.out);
  EXPECT_EQ(g["id"], "ig-1");
  EXPECT_EQ(g["subnets"][0]["id"], "sub-1");
  // The JSON must parse as the record, with subnets taken from AddGroup's default sub-1.
  EXPECT_EQ(r.out.back(), '}');  // no line break after it
}

}  // namespace qv::e2e::ig_cases
