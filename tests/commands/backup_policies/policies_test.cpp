// The backup policy commands (backup-policies, backup-policy, backup-policy-create,
// backup-policy-update, backup-policy-delete) in the real binary against the fake: one
// table of cases per command.
#include "commands/backup_policies/policy_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::bkp_cases {
namespace {

// Printed ahead of the table or message in every listing run without -q or a JSON flag, naming the
// targeted group and region.
const std::string kListing =
    "Listing backup policies for generation 2 compute in resource group Default and region us-south" + kWho;

// The seed is a lambda so that each case reruns it after the fixture's RunCases has cleared the
// policies left by the case before.
TEST_F(BackupPolicyE2E, List) {
  // Named ones by name, then the nameless one; a group without a name in the reply is
  // named from the account's groups; other groups are dropped.
  auto four = [this] {
    // Two tags, which the table joins with a comma; the name beta sorts this policy second.
    AddPolicy("bp-b", "beta", "rg-e2e", {{"resource_backup_tags", {"env:prod", "tier:gold"}}});
    // An empty name makes AddPolicy leave the name out, so the row shows "-" and comes after every
    // named policy.
    AddPolicy("bp-n", "", "rg-e2e");
    // The null deletes the Default name that AddPolicy set for rg-e2e, so the Default in this row
    // comes from the account's groups. The empty array replaces env:prod and leaves the tags cell
    // blank.
    AddPolicy("bp-a", "alpha", "rg-e2e",
              {{"resource_group", {{"name", nullptr}}}, {"resource_backup_tags", nlohmann::json::array()}});
    // This policy is in rg-other, so it is listed only with --all-resource-groups. Its empty
    // status prints as "-", and its group name Other also comes from the account's groups.
    AddPolicy("bp-o", "other", "rg-other", {{"lifecycle_state", ""}});
  };
  // Usage errors exit with status 2 and also name a command in .help. A failed request exits with
  // 1, after the header line has already been printed. -q drops the header, and --json prints []
  // for an empty listing with no header at all.
  RunCases({
      {.name = "the targeted group, by name, the nameless last",
       .args = {"backup-policies"},
       .seed = four,
       .out = kListing + "ID     Name    Status   Resource backup tags   Resource group   \n"
                         "bp-a   alpha   stable                          Default   \n"
                         "bp-b   beta    stable   env:prod,tier:gold     Default   \n"
                         "bp-n   -       stable   env:prod               Default   \n"},
      {.name = "all groups",
       .args = {"bakps", "--all-resource-groups", "-q"},
       .seed = four,
       .out = "ID     Name    Status   Resource backup tags   Resource group   \n"
              "bp-a   alpha   stable                          Default   \n"
              "bp-b   beta    stable   env:prod,tier:gold     Default   \n"
              "bp-o   other   -        env:prod               Other   \n"
              "bp-n   -       stable   env:prod               Default   \n"},
      {.name = "a group that holds none",
       .args = {"backup-policies", "--resource-group-name", "Other", "-q"},
       .seed = [this] { AddPolicy("bp-a", "alpha"); },
       .out = "No backup policies were found.\n"},
      {.name = "none", .args = {"backup-policies"}, .out = kListing + "No backup policies were found.\n"},
      {.name = "none as JSON", .args = {"backup-policies", "--json"}, .out = "[]"},
      {.name = "two group options",
       .args = {"backup-policies", "--resource-group-id", "rg-e2e", "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 2,
       .help = "backup-policies"},
      {.name = "API error: nothing but the failure",
       .args = {"backup-policies"},
       .seed =
           [this] {
             // A policy exists, so the expected output shows that the failed reply, not an empty
             // collection, leaves only the header.
             AddPolicy("bp-a", "alpha");
             // Replaces the fake's answer for this listing with a 500, whose code and message
             // APIFailure formats into the expected stderr.
             server_.Script("GET", "/v1/backup_policies", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list backup policies.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// The JSON list keeps the table's order and fills in a group name that the stored record lacks.
// The single-policy JSON in Get is printed as stored instead.
TEST_F(BackupPolicyE2E, ListAsJSONIsSortedAndNamesTheGroup) {
  AddPolicy("bp-b", "beta");
  AddPolicy("bp-n", "");
  // The null drops the Default name, so the Default checked below must be filled in by the
  // command.
  AddPolicy("bp-a", "alpha", "rg-e2e", {{"resource_group", {{"name", nullptr}}}});
  // --output json gives the same result as --json.
  RunResult r = home_.Qv({"backup-policies", "--output", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["id"], "bp-a");
  EXPECT_EQ(list[0]["resource_group"]["name"], "Default");
  EXPECT_EQ(list[1]["id"], "bp-b");
  EXPECT_EQ(list[2]["id"], "bp-n");
}

// Every page is read, and a failed later page shows nothing of the earlier ones.
TEST_F(BackupPolicyE2E, ListPages) {
  // Names p100 to p154 sort the same way as their numbers, and 55 records make the fake answer in
  // more than one page.
  for (int i = 0; i < 55; ++i) AddPolicy("bp-" + std::to_string(100 + i), "p" + std::to_string(100 + i));
  RunResult r = home_.Qv({"backup-policies", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out).size(), 55u);
  // Exactly two requests show that the command asked again for the rest rather than stopping at
  // the first page, while all 55 records still reach the output.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/backup_policies").size(), 2u);
}

TEST_F(BackupPolicyE2E, Get) {
  auto seeded = [this] {
    // The second tag carries a leading blank; the view below prints the pair as env:prod,
    // env:test.
    AddPolicy("bp-a", "alpha", "rg-e2e", {{"resource_backup_tags", {"env:prod", " env:test"}}});
    // AddPlan also appends an {id, name} reference to bp-a's plans, and the Plans rows of the view
    // show those references.
    AddPlan("bp-a", "plan-1", "daily");
    // An empty name leaves the plan's reference nameless, so its row in the Plans table shows "-".
    AddPlan("bp-a", "plan-2", "");
    // Empty resource and tag arrays print blank cells. Unlike the listing, the view does not look
    // up the name of rg-other, so the group is shown by its ID.
    AddPolicy("bp-e", "empty", "rg-other",
              {{"backup_resource", nlohmann::json::array()}, {"resource_backup_tags", nlohmann::json::array()}});
  };
  const std::string getting = "Getting backup policy bp-a" + kWho;
  // The by-ID and by-name cases share this view and must print it identically. The fake's
  // created_at is shown with a +00:00 offset and without milliseconds.
  const std::string view =
      "                          \n"
      "ID                     bp-a   \n"
      "Name                   alpha   \n"
      "CRN                    crn:v1:fake:public:is::a/fake::bp-a   \n"
      "Status                 stable   \n"
      "Backup resource type   volume   \n"
      "Plans                  ID       Name      \n"
      "                       plan-1   daily      \n"
      "                       plan-2   -      \n"
      "                          \n"
      "Resource backup tags   env:prod, env:test   \n"
      "Resource group         Default   \n"
      "Created                2024-01-02T03:04:05+00:00   \n";
  // The JSON case prints bp-e's record as the fake stores it, with the group holding only its ID.
  // A name that matches no policy fails with status 1. Two matches with --json fail at once
  // instead of asking which policy is meant, and print no FAILED line. An unseeded ID reaches the
  // fake and its 404 is reported. A missing policy or both --id and -n is a usage error.
  RunCases({
      {.name = "by ID", .args = {"backup-policy", "bp-a"}, .seed = seeded, .out = getting + view},
      {.name = "by name", .args = {"bakp", "-n", "alpha"}, .seed = seeded, .out = getting + view},
      {.name = "without plans: the title line alone; a group without a name shows its ID",
       .args = {"backup-policy", "--id", "bp-e", "-q"},
       .seed = seeded,
       .out = "                          \n"
              "ID                     bp-e   \n"
              "Name                   empty   \n"
              "CRN                    crn:v1:fake:public:is::a/fake::bp-e   \n"
              "Status                 stable   \n"
              "Backup resource type      \n"
              "Plans                  ID   Name      \n"
              "                          \n"
              "Resource backup tags      \n"
              "Resource group         rg-other   \n"
              "Created                2024-01-02T03:04:05+00:00   \n"},
      {.name = "JSON is the record", .args = {"backup-policy", "bp-e", "--json"}, .seed = seeded, .out = R"({
    "backup_resource": [],
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::bp-e",
    "href": ")" + Base() + R"(/v1/backup_policies/bp-e",
    "id": "bp-e",
    "lifecycle_state": "stable",
    "name": "empty",
    "plans": [],
    "resource_backup_tags": [],
    "resource_group": {
        "href": null,
        "id": "rg-other"
    },
    "resource_type": "backup_policy"
})"},
      {.name = "a name no policy has",
       .args = {"backup-policy", "-n", "gamma"},
       .seed = seeded,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "two policies of one name, without a prompt for JSON",
       .args = {"backup-policy", "-n", "alpha", "--json"},
       .seed =
           [this] {
             // Two policies share the name alpha, which is what makes the name lookup ambiguous.
             AddPolicy("bp-a", "alpha");
             AddPolicy("bp-b", "alpha");
           },
       .err = "Can not proceed because multiple resources have the same name: alpha\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"backup-policy", "bp-z"},
       .out = "Getting backup policy bp-z" + kWho,
       .err = "FAILED\nFailed to show backup policy.\n\n" + APIFailure(404, "not_found", "Resource bp-z not found"),
       .status = 1},
      {.name = "no policy named",
       .args = {"backup-policy"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "backup-policy"},
      {.name = "ID and name together",
       .args = {"backup-policy", "--id", "bp-a", "-n", "alpha"},
       .err = "FAILED\nIncorrect Usage: Options '--id', '-n' are exclusive.\n\n",
       .status = 2,
       .help = "backup-policy"},
  });
}

TEST_F(BackupPolicyE2E, Create) {
  // The file wraps a one-plan list in blank lines and spaces, and adds an unknown key and a zero
  // retention. The third case shows them being parsed, dropped and kept, in that order.
  const std::string plans_file = home_.Dir() + "/plans.json";
  Spit(plans_file,
       "\n\n  [{\"name\": \"p1\", \"active\": true, \"unknown\": 1, \"trigger\": {\"frequency\": \"daily\", "
       "\"start_time\": \"0:03:00\"}, \"retention\": {\"delete_after_days\": 0}}]  \n\n");
  const std::string object_file = home_.Dir() + "/object.json";
  // A single object where a list of plans is expected, for the decode-error case.
  Spit(object_file, R"({"name": "p1"})");
  // The recorded form of each request: the method, the path and the body, whose keys appear in
  // alphabetical order.
  auto sent = [](const std::string& body) { return "POST /v1/backup_policies " + body; };
  // Without a resource group option the policy goes to the target group Default, and its ID rg-e2e
  // is what gets sent.
  const std::string creating = "Creating backup policy nightly in resource group Default" + kWho;
  // The fake answers with the policy it made; the view shows that much.
  auto made = [](const std::string& id, const std::string& name, const std::string& tags, const std::string& plans) {
    return "                          \nID                     " + id + "   \nName                   " + name +
           "   \nCRN                    crn:v1:fake:public:is::a/fake::" + id +
           "   \nStatus                 stable   \nBackup resource type   volume   \nPlans                  " + plans +
           "                          \nResource backup tags   " + tags +
           "   \nResource group         rg-e2e   \nCreated                2024-01-02T03:04:05+00:00   \n";
  };
  // The Plans header alone, as printed for a policy with no plans.
  const std::string no_plans = "ID   Name      \n";
  // Each plan parse failure prints this prefix, then the parser's message and three newlines.
  const std::string unmarshal = "FAILED\nUnable to unmarshal plans json: ";
  // The fake numbers new resources r1-fake, r2-fake and so on across cases. The third case's
  // policy is therefore r3-fake and its plan r4-fake, and a policy created without a name comes
  // back as policy-<id>. "dept:dev, dept:test" is sent as ["dept:dev"," dept:test"] but shown as
  // typed. An empty tag option sends [], and plan members not given are sent as null. The path
  // after @ is read with its trailing blanks ignored. With both group options the run fails with
  // status 1 and no help, unlike the listing.
  RunCases({
      {.name = "tags split at every comma, blanks kept; always of volumes",
       .args = {"backup-policy-create", "--resource-backup-tags", "dept:dev, dept:test", "--name", "nightly"},
       .out = creating + made("r1-fake", "nightly", "dept:dev, dept:test", no_plans),
       .writes = {sent(R"({"backup_resource":["volume"],"name":"nightly",)"
                       R"("resource_backup_tags":["dept:dev"," dept:test"],"resource_group":{"id":"rg-e2e"}})")}},
      {.name = "without a name: none sent, an empty name in the line; an empty tag list",
       .args = {"bakpc", "--resource-backup-tags", "", "--resource-group-name", "Other"},
       .out =
           "Creating backup policy  in resource group Other" + kWho +
           "                          \nID                     r2-fake   \nName                   policy-r2-fake   \n"
           "CRN                    crn:v1:fake:public:is::a/fake::r2-fake   \nStatus                 stable   \n"
           "Backup resource type   volume   \nPlans                  ID   Name      \n                          \n"
           "Resource backup tags      \nResource group         rg-other   \n"
           "Created                2024-01-02T03:04:05+00:00   \n",
       .writes = {sent(R"({"backup_resource":["volume"],"resource_backup_tags":[],)"
                       R"("resource_group":{"id":"rg-other"}})")}},
      {.name = "plans from a file between blank lines; unknown keys dropped",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--name", "nightly", "--plans",
                "@" + plans_file + "  ", "-q"},
       .out = made("r3-fake", "nightly", "a:b", "ID        Name      \n                       r4-fake   p1      \n"),
       .writes = {sent(
           R"({"backup_resource":["volume"],"name":"nightly","plans":[{"active":true,)"
           R"("backup_tags_to_apply":null,"name":"p1","propagate_resource_backup_tags":null,)"
           R"("retention":{"delete_after_days":0},"trigger":{"frequency":"daily","start_time":"0:03:00"}}],)"
           R"("resource_backup_tags":["a:b"],"resource_group":{"id":"rg-e2e"}})")}},
      {.name = "plans as text, JSON out",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--plans",
                R"([{"name":"p1","trigger":{"frequency":"weekly","start_time":"1:03:00"}}])", "--json"},
       .out = R"({
    "backup_resource": [
        "volume"
    ],
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::r5-fake",
    "href": ")" +
              Base() + R"(/v1/backup_policies/r5-fake",
    "id": "r5-fake",
    "lifecycle_state": "stable",
    "name": "policy-r5-fake",
    "plans": [
        {
            "deleted": {
                "more_info": null
            },
            "href": ")" +
              Base() + R"(/v1/backup_policies/r5-fake/plans/r6-fake",
            "id": "r6-fake",
            "name": "p1",
            "resource_type": "backup_policy_plan"
        }
    ],
    "resource_backup_tags": [
        "a:b"
    ],
    "resource_group": {
        "href": ")" +
              Base() + R"(/v2/resource_groups/rg-e2e",
        "id": "rg-e2e"
    },
    "resource_type": "backup_policy"
})",
       .writes = {sent(R"({"backup_resource":["volume"],"plans":[{"active":null,"backup_tags_to_apply":null,)"
                       R"("name":"p1","propagate_resource_backup_tags":null,)"
                       R"("trigger":{"frequency":"weekly","start_time":"1:03:00"}}],)"
                       R"("resource_backup_tags":["a:b"],"resource_group":{"id":"rg-e2e"}})")}},
      {.name = "a missing plans file: its value as typed",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--plans", "@/nonexistent/plans.json"},
       .err = "FAILED\nfailed reading file @/nonexistent/plans.json: open /nonexistent/plans.json: no such file or "
              "directory\n\n",
       .status = 1},
      {.name = "an object instead of a list of plans",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--plans", "@" + object_file},
       .err = unmarshal + "json: cannot decode object into a value of type array of PolicyPlanPrototype\n\n\n",
       .status = 1},
      {.name = "plans that are not JSON",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--plans", "[{"},
       .err = unmarshal +
              "invalid JSON: parse error at line 1, column 3: syntax error while parsing object key - unexpected end "
              "of input; expected string literal\n\n\n",
       .status = 1},
      {.name = "no tags",
       .args = {"backup-policy-create", "--name", "nightly"},
       .err = "FAILED\nIncorrect Usage: option for --resource-backup-tags is required.\n\n",
       .status = 2,
       .help = "backup-policy-create"},
      {.name = "two group options fail without help",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--resource-group-id", "rg-e2e",
                "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"backup-policy-create", "--resource-backup-tags", "a:b", "--name", "nightly"},
       .seed =
           [this] {
             // Only this POST fails; the writes list shows that the full body was still sent, and
             // the header was printed before the failure.
             server_.Script("POST", "/v1/backup_policies", fake::RegionalApi::Error(400, "bad_tags", "Bad tags"));
           },
       .out = creating,
       .err = "FAILED\nFailed to create a backup policy.\n\n" + APIFailure(400, "bad_tags", "Bad tags"),
       .status = 1,
       .writes = {sent(R"({"backup_resource":["volume"],"name":"nightly","resource_backup_tags":["a:b"],)"
                       R"("resource_group":{"id":"rg-e2e"}})")}},
  });
}

TEST_F(BackupPolicyE2E, Update) {
  // bp-a sits in rg-e2e, so the JSON case shows its group named Default.
  auto one = [this] { AddPolicy("bp-a", "alpha"); };
  // The fake answers the patch with the updated record, so the view shows the new name omega.
  const std::string view =
      "                          \nID                     bp-a   \nName                   omega   \n"
      "CRN                    crn:v1:fake:public:is::a/fake::bp-a   \n"
      "Status                 stable   \nBackup resource type   volume   \n"
      "Plans                  ID   Name      \n                          \n"
      "Resource backup tags   env:prod   \nResource group         Default   \n"
      "Created                2024-01-02T03:04:05+00:00   \n";
  // A policy found by name is patched at its ID, bp-a. --json on its own passes the check for at
  // least one flag and sends {}. With only -n and a name that no policy has, the lookup fails
  // before the flag check. An unseeded ID is still patched, and the fake's 404 is reported.
  RunCases({
      {.name = "renamed, found by name",
       .args = {"backup-policy-update", "-n", "alpha", "--name", "omega"},
       .seed = one,
       .out = "Updating backup policy bp-a" + kWho + view,
       .writes = {R"(PATCH /v1/backup_policies/bp-a {"name":"omega"})"}},
      {.name = "JSON alone sends an empty patch",
       .args = {"bakpu", "bp-a", "--json"},
       .seed = one,
       .out = R"({
    "backup_resource": [
        "volume"
    ],
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::bp-a",
    "href": ")" +
              Base() + R"(/v1/backup_policies/bp-a",
    "id": "bp-a",
    "lifecycle_state": "stable",
    "name": "alpha",
    "plans": [],
    "resource_backup_tags": [
        "env:prod"
    ],
    "resource_group": {
        "href": null,
        "id": "rg-e2e",
        "name": "Default"
    },
    "resource_type": "backup_policy"
})",
       .writes = {R"(PATCH /v1/backup_policies/bp-a {})"}},
      {.name = "no flag at all",
       .args = {"backup-policy-update", "bp-a"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "backup-policy-update"},
      {.name = "the policy is resolved first",
       .args = {"backup-policy-update", "-n", "gamma"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"backup-policy-update", "bp-z", "--name", "omega"},
       .out = "Updating backup policy bp-z" + kWho,
       .err = "FAILED\nFailed to update backup policy.\n\n" + APIFailure(404, "not_found", "Resource bp-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/backup_policies/bp-z {"name":"omega"})"}},
  });
}

TEST_F(BackupPolicyE2E, Delete) {
  // Two policies, so one run can delete both after a single prompt.
  auto two = [this] {
    AddPolicy("bp-a", "alpha");
    AddPolicy("bp-b", "beta");
  };
  // All IDs given are joined into one header line.
  const std::string deleting = "Deleting backup policy bp-a, bp-b" + kWho;
  // The prompt reads one line of input. n aborts without any DELETE, and -f skips the prompt. With
  // --json every ID gets a result entry, bp-a is still deleted, and the 404 for bp-z alone makes
  // the run exit with 1. Each recorded DELETE has an empty body after the path.
  RunCases({
      {.name = "two at once, asked once",
       .args = {"backup-policy-delete", "bp-a", "bp-b"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete backup policy bp-a, bp-b and cannot be undone. Continue [y/N] ?> y\n" + deleting +
              "OK\nDeletion request for backup policies bp-a, bp-b has been accepted.\n",
       .writes = {"DELETE /v1/backup_policies/bp-a ", "DELETE /v1/backup_policies/bp-b "}},
      {.name = "declined",
       .args = {"backup-policy-delete", "bp-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete backup policy bp-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "by name, forced",
       .args = {"bakpd", "-n", "beta", "-f"},
       .seed = two,
       .out = "Deleting backup policy bp-b" + kWho + "OK\nDeletion request for backup policy bp-b has been accepted.\n",
       .writes = {"DELETE /v1/backup_policies/bp-b "}},
      {.name = "JSON: every result, then status 1 for the failed one",
       .args = {"backup-policy-delete", "bp-a", "bp-z", "--json"},
       .seed = two,
       .out = R"([
    {
        "id": "bp-a",
        "result": true,
        "Error": null
    },
    {
        "id": "bp-z",
        "result": false,
        "Error": {
            "StatusCode": 404,
            "RawError": {
                "Payload": {
                    "errors": [
                        {
                            "code": "not_found",
                            "message": "Backup policy bp-z not found"
                        }
                    ],
                    "trace": "fake-trace"
                }
            }
        }
    }
])",
       .status = 1,
       .writes = {"DELETE /v1/backup_policies/bp-a ", "DELETE /v1/backup_policies/bp-z "}},
      {.name = "one fails",
       .args = {"backup-policy-delete", "bp-z", "-f"},
       .out = "Deleting backup policy bp-z" + kWho,
       .err = "FAILED\nFailed to delete backup policy bp-z.\n\n" +
              APIFailure(404, "not_found", "Backup policy bp-z not found"),
       .status = 1,
       .writes = {"DELETE /v1/backup_policies/bp-z "}},
  });
}

}  // namespace
}  // namespace qv::e2e::bkp_cases
