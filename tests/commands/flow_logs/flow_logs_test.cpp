// The flow log commands (flow-logs, flow-log, flow-log-create, flow-log-update,
// flow-log-delete) in the real binary against the fake: one table of cases per command.
#include "commands/flow_logs/flow_log_fixture.hpp"

namespace qv::e2e::flow_log_cases {
namespace {

// Start of a usage failure on stderr. The quiet case and the JSON-output cases below leave out the
// FAILED line, so they spell their messages out in full.
const std::string kUsage = "FAILED\nIncorrect Usage: ";
// Each column except the last is padded to its widest cell plus three spaces. For example, "Name"
// is as wide as "alpha" (5), plus 3, which gives 8. rg-other is narrower than "Resource group", so
// the all-groups case can reuse this heading.
const std::string kHeading =
    "ID     Name    Storage Bucket   Target Resource   Resource Type   Lifecycle State   Active   "
    "VPC          Resource group   \n";

// The view of a collector seeded by AddCollector.
std::string View(const std::string& id, const std::string& name, const std::string& active = "true") {
  // Labels are padded to 18, which is "Target Resource" (15) plus 3, and each value is followed by
  // three spaces. The collector's Z timestamp is printed with a +00:00 offset. The VPC and group
  // are shown as nested tables framed by blank padded lines.
  return "                     \n"
         "ID                " +
         id +
         "   \n"
         "Name              " +
         name +
         "   \n"
         "CRN               crn:v1:fake:public:is::a/fake::flow-log-collector:" +
         id +
         "   \n"
         "Storage Bucket    bkt-" +
         id +
         "   \n"
         "Resource Type     vpc   \n"
         "Target Resource   vpc-1   \n"
         "Lifecycle State   stable   \n"
         "Created           2024-01-02T03:04:05+00:00   \n"
         "Active            " +
         active +
         "   \n"
         "Auto Delete       false   \n"
         "VPC               ID      Name      \n"
         "                  vpc-1   vpc-1-name      \n"
         "                     \n"
         "Resource group    ID       Name      \n"
         "                  rg-e2e   Default      \n"
         "                     \n";
}

// Lists collectors in the targeted group or in all groups, covering empty, JSON, server-failure
// and flag-conflict cases.
TEST_F(FlowLogE2E, List) {
  // fl-b has no name or bucket, and its VPC has no name. fl-o sits in rg-other, so only the
  // all-groups case shows it.
  auto three = [this] {
    AddCollector("fl-a", "alpha");
    AddCollector("fl-b", "", {{"active", false}, {"vpc", {{"id", "vpc-1"}}}, {"storage_bucket", nullptr}});
    AddCollector("fl-o", "other", {{"resource_group", {{"id", "rg-other"}}}});
  };
  // Row of the fully defaulted collector fl-a.
  const std::string a =
      "fl-a   alpha   bkt-fl-a         vpc-1             vpc             stable            true     "
      "vpc-1-name   Default   \n";
  // The missing name and bucket print as "-", the nameless VPC falls back to its ID, and inactive
  // prints false.
  const std::string b =
      "fl-b   -       -                vpc-1             vpc             stable            false    "
      "vpc-1        Default   \n";
  // Without -q the command first prints what it lists and for whom. With -q it prints the table
  // alone.
  RunCases({
      {.name = "the targeted group, in API order",
       .args = {"flow-logs"},
       .seed = three,
       .out = "Listing flow logs for generation 2 compute in resource group Default and region us-south" + kWho +
              kHeading + a + b},
      {.name = "all groups: a group without a name shows its ID",
       .args = {"fls", "--all-resource-groups", "-q"},
       .seed = three,
       .out = kHeading + a + b +
              "fl-o   other   bkt-fl-o         vpc-1             vpc             stable            true     "
              "vpc-1-name   rg-other   \n"},
      {.name = "none", .args = {"fls", "-q"}, .out = "No flow log is found\n"},
      {.name = "none as JSON", .args = {"fls", "--json"}, .out = "[]"},
      {.name = "a failed page",
       .args = {"fls", "-q"},
       .seed =
           [this] {
             // The collector list request answers 500, so the command prints the API failure and
             // exits with status 1 instead of showing a table.
             server_.Script("GET", "/v1/flow_log_collectors", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .err = "Failed to list flow logs.\nResponse HTTP Status Code: 500\nError code: internal_error\nError message: "
              "down\nTrace ID: fake-trace\n\n",
       .status = 1},
      {.name = "both group flags",
       .args = {"fls", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = kUsage + "Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "flow-logs"},
  });
}

// fl-b and fl-c share the name "twin", so a lookup by that name has to choose between them. JSON
// output cannot ask, which is why it fails.
TEST_F(FlowLogE2E, Get) {
  // The prompt lists the matches in seeding order, so the input "2" picks fl-c, whose view
  // follows.
  auto seed = [this] {
    AddCollector("fl-a", "alpha");
    AddCollector("fl-b", "twin");
    AddCollector("fl-c", "twin");
  };
  RunCases({
      {.name = "by ID",
       .args = {"flow-log", "fl-a"},
       .seed = seed,
       .out = "Getting flow log fl-a" + kWho + View("fl-a", "alpha")},
      {.name = "by name", .args = {"fl", "-n", "alpha", "-q"}, .seed = seed, .out = View("fl-a", "alpha")},
      {.name = "a shared name with JSON output cannot be chosen",
       .args = {"fl", "-n", "twin", "--json"},
       .seed = seed,
       .err = "Can not proceed because multiple resources have the same name: twin\n",
       .status = 1},
      {.name = "a shared name asks",
       .args = {"fl", "-n", "twin", "-q"},
       .seed = seed,
       .input = "2\n",
       .out = "Select a flow log:\n1. twin (fl-b)\n2. twin (fl-c)\nEnter a number> 2\n" + View("fl-c", "twin")},
      {.name = "not found",
       .args = {"fl", "fl-z"},
       .seed = seed,
       .out = "Getting flow log fl-z" + kWho,
       .err = "FAILED\nFailed to show flow log.\n\n" + APIFailure(404, "not_found", "Resource fl-z not found"),
       .status = 1},
  });
}

// Create sends a body with its keys in alphabetical order. It includes active only when the flag
// is given, and it always includes the resolved resource group ID.
TEST_F(FlowLogE2E, Create) {
  // Recorded writes are the method, the path and a space, followed by the body.
  const std::string post = "POST /v1/flow_log_collectors ";
  // The seed removes any leftover collectors first, so each case starts from the same fake state.
  auto net = [this] {
    // Collectors a create made in the case before.
    for (const auto& c : api_.Items("/v1/flow_log_collectors")) api_.Remove("/v1/flow_log_collectors", c["id"]);
    // sub-1 is the target the accepted cases name. "nope" matches no subnet, and the fake rejects
    // it with a 400 after the POST is recorded.
    AddSubnet("sub-1", "sub-1-name", "vpc-1");
  };
  // Usage errors from missing required options exit with 2 and show help. Conflicting group flags
  // exit with 1 and show no help. The "Creating flow log" line, with its double space for the
  // missing name, is printed before --active is checked.
  RunCases({
      {.name = "every option; --active in any case",
       .args = {"flc", "--bucket", "b1", "--target", "sub-1", "--name", "fl", "--active", "TRUE", "--json"},
       .seed = net,
       .out = kAnyJSON,
       .writes = {post + "{\"active\":true,\"name\":\"fl\",\"resource_group\":{\"id\":\"rg-e2e\"},"
                         "\"storage_bucket\":{\"name\":\"b1\"},\"target\":{\"id\":\"sub-1\"}}"}},
      {.name = "the least, in another group",
       .args = {"flc", "--bucket", "b1", "--target", "sub-1", "--resource-group-name", "Other", "--json"},
       .seed = net,
       .out = kAnyJSON,
       .writes = {post + "{\"resource_group\":{\"id\":\"rg-other\"},\"storage_bucket\":{\"name\":\"b1\"},"
                         "\"target\":{\"id\":\"sub-1\"}}"}},
      {.name = "active false is sent",
       .args = {"flc", "--bucket", "b1", "--target", "sub-1", "--active", "False", "--json"},
       .seed = net,
       .out = kAnyJSON,
       .writes = {post + "{\"active\":false,\"resource_group\":{\"id\":\"rg-e2e\"},\"storage_bucket\":{\"name\":"
                         "\"b1\"},\"target\":{\"id\":\"sub-1\"}}"}},
      {.name = "neither bucket nor target",
       .args = {"flc"},
       .err = kUsage + "options for '--bucket', '--target' are required.\n\n",
       .status = 2,
       .help = "flow-log-create"},
      {.name = "no bucket",
       .args = {"flc", "--target", "sub-1"},
       .err = kUsage + "option for '--bucket' is required.\n\n",
       .status = 2,
       .help = "flow-log-create"},
      {.name = "a word that is not true or false",
       .args = {"flc", "--bucket", "b1", "--target", "sub-1", "--active", "yes"},
       .out = "Creating flow log  in resource group Default" + kWho,
       .err = kUsage + "options for active are true, false\n\n",
       .status = 2,
       .help = "flow-log-create"},
      {.name = "an empty --active",
       .args = {"flc", "--bucket", "b1", "--target", "sub-1", "--active", "", "-q"},
       .err = "Incorrect Usage: options for active are true, false\n",
       .status = 2,
       .help = "flow-log-create"},
      {.name = "both group flags fail without help",
       .args = {"flc", "--bucket", "b1", "--target", "sub-1", "--resource-group-id", "rg-e2e", "--resource-group-name",
                "Default"},
       .err = kUsage + "Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "the API refuses an unknown target",
       .args = {"flc", "--bucket", "b1", "--target", "nope"},
       .seed = net,
       .out = "Creating flow log  in resource group Default" + kWho,
       .err = "FAILED\nFailed to create a flow log.\n\n" + APIFailure(400, "bad_target", "Target nope not found"),
       .status = 1,
       .writes = {post + "{\"resource_group\":{\"id\":\"rg-e2e\"},\"storage_bucket\":{\"name\":\"b1\"},\"target\":"
                         "{\"id\":\"nope\"}}"}},
  });
}

// Update sends a PATCH with only the given members and then shows the returned view. An empty
// --active still counts as a change, so the body is "{}".
TEST_F(FlowLogE2E, Update) {
  // One collector, fl-a, named alpha and active.
  auto seed = [this] { AddCollector("fl-a", "alpha"); };
  // Every PATCH in these cases goes to fl-a except the not-found case, which writes its own path.
  const std::string patch = "PATCH /v1/flow_log_collectors/fl-a ";
  // The not-found case still sends its PATCH. The failure comes from the fake's 404, not from a
  // lookup done beforehand.
  RunCases({
      {.name = "a new name",
       .args = {"flu", "fl-a", "--name", "beta"},
       .seed = seed,
       .out = "Updating flow log fl-a" + kWho + View("fl-a", "beta"),
       .writes = {patch + "{\"name\":\"beta\"}"}},
      {.name = "deactivated",
       .args = {"flow-log-update", "--id", "fl-a", "--active", "False", "-q"},
       .seed = seed,
       .out = View("fl-a", "alpha", "false"),
       .writes = {patch + "{\"active\":false}"}},
      {.name = "an empty --active counts as given and sends nothing",
       .args = {"flu", "fl-a", "--active", "", "-q"},
       .seed = seed,
       .out = View("fl-a", "alpha"),
       .writes = {patch + "{}"}},
      {.name = "nothing to change, with JSON output",
       .args = {"flu", "fl-a", "--output", "JSON"},
       .seed = seed,
       .err = "Incorrect Usage: Please pass at least one of the flags.\n",
       .status = 2,
       .help = "flow-log-update"},
      {.name = "a word that is not true or false",
       .args = {"flu", "fl-a", "--active", "yes"},
       .seed = seed,
       .out = "Updating flow log fl-a" + kWho,
       .err = kUsage + "options for active are true, false\n\n",
       .status = 2,
       .help = "flow-log-update"},
      {.name = "not found",
       .args = {"flu", "fl-z", "--name", "x"},
       .seed = seed,
       .out = "Updating flow log fl-z" + kWho,
       .err = "FAILED\nFailed to update flow log.\n\n" + APIFailure(404, "not_found", "Resource fl-z not found"),
       .status = 1,
       .writes = {"PATCH /v1/flow_log_collectors/fl-z {\"name\":\"x\"}"}},
  });
}

// Deletes collectors by ID or name. A single confirmation covers every ID, and -f skips it.
TEST_F(FlowLogE2E, Delete) {
  // Two collectors, so one delete can take both, or can mix a real ID with an unknown one.
  auto two = [this] {
    AddCollector("fl-a", "alpha");
    AddCollector("fl-b", "beta");
  };
  // DELETE has no body, so each recorded write ends with the space after the path.
  const std::string del = "DELETE /v1/flow_log_collectors/";
  // A declined prompt sends nothing, which is why that case has no writes. In the JSON case fl-a
  // is still deleted although fl-z returns 404, and the status is 1.
  RunCases({
      {.name = "two, asked once",
       .args = {"fld", "fl-a", "fl-b"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete flow log fl-a, fl-b and cannot be undone. Continue [y/N] ?> y\nDeleting flow log "
              "fl-a, fl-b" +
              kWho + "OK\nFlow Log fl-a, fl-b are deleted.\n",
       .writes = {del + "fl-a ", del + "fl-b "}},
      {.name = "declined",
       .args = {"fld", "fl-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete flow log fl-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "by name, forced",
       .args = {"flow-log-delete", "-n", "beta", "-f", "-q"},
       .seed = two,
       .out = "Flow Log fl-b is deleted.\n",
       .writes = {del + "fl-b "}},
      {.name = "JSON reports every result, then status 1",
       .args = {"fld", "fl-a", "fl-z", "--json"},
       .seed = two,
       .out =
           "[\n    {\n        \"id\": \"fl-a\",\n        \"result\": true,\n        \"Error\": null\n    },\n    {\n"
           "        \"id\": \"fl-z\",\n        \"result\": false,\n        \"Error\": {\n            \"StatusCode\": "
           "404,\n            \"RawError\": {\n                \"Payload\": {\n                    \"errors\": [\n"
           "                        {\n                            \"code\": \"not_found\",\n"
           "                            \"message\": \"Resource fl-z not found\"\n                        }\n"
           "                    ],\n                    \"trace\": \"fake-trace\"\n                }\n            }\n"
           "        }\n    }\n]",
       .status = 1,
       .writes = {del + "fl-a ", del + "fl-z "}},
  });
}

// Without FLOW_LOGS_NG the tree is hidden from the help and its commands still run; the
// update examples name the collector by --id while CONVERT_ARG_TO_FLAG is on.
TEST_F(FlowLogE2E, SwitchesShapeTheHelp) {
  // Switching FLOW_LOGS_NG off hides the commands from the top-level help only.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_FLOW_LOGS_NG", "false");
  EXPECT_EQ(home_.Qv({"help"}).out.find("flow-log"), std::string::npos);
  // The alias still runs and reaches the fake while hidden.
  EXPECT_EQ(home_.Qv({"fls", "-q"}).out, "No flow log is found\n");
  // Unset the variable so the checks that follow see the default help.
  home_.UnsetEnv("CORVANECLOUD_QV_FEATURE_FLOW_LOGS_NG");
  // Start of the update example that names the collector with --id.
  const std::string by_id = "corvanecloud qv flow-log-update --id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name";
  // With CONVERT_ARG_TO_FLAG unset, the help does not contain the --id example.
  EXPECT_EQ(home_.Qv({"flow-log-update", "--help"}).out.find(by_id), std::string::npos);
  // Turning the switch on should bring in the --id form of the example.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  // The example must continue with the new name and --active false after the --name flag.
  EXPECT_NE(home_.Qv({"flow-log-update", "--help"}).out.find(by_id + " new-name-flow-log --active false"),
            std::string::npos);
}

}  // namespace
}  // namespace qv::e2e::flow_log_cases
