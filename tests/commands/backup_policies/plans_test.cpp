// The backup policy plan commands (backup-policy-plans, backup-policy-plan,
// backup-policy-plan-create, backup-policy-plan-update, backup-policy-plan-delete) in the
// real binary against the fake: one table of cases per command.
#include "commands/backup_policies/policy_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::bkp_plan_cases {
namespace {

// The line of spaces that each plan view starts with, before its label and value rows.
const std::string kBlank = "                                    \n";

// The view of a plan seeded by AddPlan, with `name`.
std::string PlanView(const std::string& id, const std::string& name) {
  // Labels are padded to one column and every row ends in three spaces; the values are those a
  // plan shows when AddPlan gets no overrides, as the default cases below expect.
  return kBlank + "ID                               " + id + "   \nName                             " + name +
         "   \nStatus                           stable   \nActive                           true   \n"
         "Propagate resource backup tags   false   \nRetention days                   30   \n"
         "Trigger frequency                daily   \nTrigger time                     01:00   \n"
         "Created                          2024-01-02T03:04:05+00:00   \n";
}

// The shared seed gives one policy four plans whose names and missing fields exercise the sort and
// the placeholders, and an empty second policy for the none-found cases.
TEST_F(BackupPolicyE2E, ListPlans) {
  // Capitals sort before small letters; a plan without a name goes last.
  auto plans = [this] {
    AddPolicy("bp-a", "alpha");
    // The start time is printed as given, with no leading zero added.
    AddPlan("bp-a", "plan-b", "beta", {{"trigger", {{"frequency", "weekly"}, {"start_time", "1:03:00"}}}});
    // A null retention prints "-" under Retention days, and active false prints false.
    AddPlan("bp-a", "plan-x", "alpha", {{"retention", nullptr}, {"active", false}});
    // An empty name and an empty status both print "-", but a null frequency inside a present
    // trigger leaves its cell blank rather than "-".
    AddPlan("bp-a", "plan-n", "",
            {{"trigger", {{"frequency", nullptr}, {"start_time", "02:00"}}}, {"lifecycle_state", ""}});
    // A null trigger puts "-" in both trigger columns, and a null active prints "-".
    AddPlan("bp-a", "plan-c", "Alpha", {{"trigger", nullptr}, {"active", nullptr}});
    AddPolicy("bp-e", "empty");
  };
  // Only the plain listing prints this progress line; the quiet and JSON cases omit it.
  const std::string listing = "Listing plans of backup policy bp-a" + kWho;
  // Rows sort by name compared byte by byte, so Alpha comes before alpha, which comes before beta,
  // and plan-n with its empty name comes after them all.
  RunCases({
      {.name = "by name in bytes, the nameless last",
       .args = {"backup-policy-plans", "bp-a"},
       .seed = plans,
       .out = listing + "ID       Name    Status   Active   Retention days   Trigger frequency   Trigger time   \n"
                        "plan-c   Alpha   stable   -        30               -                   -   \n"
                        "plan-x   alpha   stable   false    -                daily               01:00   \n"
                        "plan-b   beta    stable   true     30               weekly              1:03:00   \n"
                        "plan-n   -       -        true     30                                   02:00   \n"},
      {.name = "the policy by name",
       .args = {"bakp-ps", "-n", "alpha", "--json"},
       .seed =
           [this] {
             // The alias with -n resolves the policy by its name before listing.
             AddPolicy("bp-a", "alpha");
             // With retention null, the expected JSON carries no retention key at all; keys are
             // sorted and indented by four spaces, and no progress line comes before the array.
             AddPlan("bp-a", "plan-b", "beta", {{"retention", nullptr}});
           },
       .out = R"([
    {
        "active": true,
        "created_at": "2024-01-02T03:04:05.000Z",
        "href": ")" +
              Base() + R"(/v1/backup_policies/bp-a/plans/plan-b",
        "id": "plan-b",
        "lifecycle_state": "stable",
        "name": "beta",
        "propagate_resource_backup_tags": false,
        "resource_type": "backup_policy_plan",
        "trigger": {
            "frequency": "daily",
            "start_time": "01:00"
        }
    }
])"},
      {.name = "no plans, in quiet mode too",
       .args = {"backup-policy-plans", "bp-e", "-q"},
       .seed = plans,
       .out = "No plans were found.\n"},
      {.name = "no plans as JSON", .args = {"backup-policy-plans", "bp-e", "--json"}, .seed = plans, .out = "[]"},
      {.name = "unknown policy",
       .args = {"backup-policy-plans", "bp-z"},
       .out = "Listing plans of backup policy bp-z" + kWho,
       .err = "FAILED\nFailed to list plans.\n\n" + APIFailure(404, "not_found", "Backup policy bp-z not found"),
       .status = 1},
      {.name = "no policy",
       .args = {"backup-policy-plans"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "backup-policy-plans"},
  });
}

// The JSON list keeps the table's byte order; parsing it checks the order apart from any
// formatting.
TEST_F(BackupPolicyE2E, ListPlansAsJSONIsSorted) {
  AddPolicy("bp-a", "alpha");
  AddPlan("bp-a", "plan-b", "beta");
  AddPlan("bp-a", "plan-a", "alpha");
  AddPlan("bp-a", "plan-c", "Alpha");
  // The command runs outside RunCases, so its status and output are checked by hand here.
  RunResult r = home_.Qv({"backup-policy-plans", "bp-a", "--json"});
  // ASSERT stops the test on a failed run, so the parse below never meets an error message.
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["name"], "Alpha");
  EXPECT_EQ(list[1]["name"], "alpha");
  EXPECT_EQ(list[2]["name"], "beta");
}

// Two policies each hold a plan named daily, which shows that plan names are looked up only within
// the chosen policy.
TEST_F(BackupPolicyE2E, GetPlan) {
  auto seeded = [this] {
    AddPolicy("bp-a", "alpha");
    AddPlan("bp-a", "plan-1", "daily");
    // plan-2 carries a null frequency, retention and active, and a true propagation flag, for the
    // placeholder case.
    AddPlan("bp-a", "plan-2", "bare",
            {{"trigger", {{"frequency", nullptr}, {"start_time", "02:00"}}},
             {"retention", nullptr},
             {"active", nullptr},
             {"propagate_resource_backup_tags", true}});
    AddPolicy("bp-b", "beta");
    AddPlan("bp-b", "plan-3", "daily");
  };
  // The progress line names the plan ID even when the plan was given by name, so names are
  // resolved before it prints.
  const std::string getting = "Getting plan plan-1" + kWho;
  // Usage errors exit with status 2 and show the command's help, while lookup and API failures
  // exit with 1. The name bare exists only in bp-a, so looking it up in bp-b fails with no
  // progress line at all. Once the policy is positional, -n does not supply the plan, and the
  // command reports missing parameters. With -q the progress line goes, but the view stays.
  RunCases({
      {.name = "by IDs",
       .args = {"backup-policy-plan", "bp-a", "plan-1"},
       .seed = seeded,
       .out = getting + PlanView("plan-1", "daily")},
      {.name = "a plan name is looked up in the named policy only",
       .args = {"bakp-p", "--policy-name", "alpha", "-n", "daily"},
       .seed = seeded,
       .out = getting + PlanView("plan-1", "daily")},
      {.name = "a trigger without frequency, no retention, no active mark",
       .args = {"backup-policy-plan", "--policy-id", "bp-a", "--id", "plan-2", "-q"},
       .seed = seeded,
       .out = kBlank + "ID                               plan-2   \nName                             bare   \n"
                       "Status                           stable   \nActive                           -   \n"
                       "Propagate resource backup tags   true   \nRetention days                   -   \n"
                       "Trigger frequency                   \nTrigger time                     02:00   \n"
                       "Created                          2024-01-02T03:04:05+00:00   \n"},
      {.name = "two plans of one name: the user picks one",
       .args = {"backup-policy-plan", "--policy-id", "bp-a", "-n", "daily"},
       .seed =
           [this, seeded] {
             // seeded is captured by copy so that this lambda can run it and then add a second
             // plan named daily to bp-a.
             seeded();
             // With two matches the command lists each as name and ID and takes the typed number,
             // here 2 for plan-9; the answer appears in the expected output after the prompt.
             AddPlan("bp-a", "plan-9", "daily");
           },
       .input = "2\n",
       .out = "Select a backup policy plan:\n1. daily (plan-1)\n2. daily (plan-9)\nEnter a number> 2\n"
              "Getting plan plan-9" +
              kWho + PlanView("plan-9", "daily")},
      {.name = "a plan name of another policy",
       .args = {"backup-policy-plan", "--policy-id", "bp-b", "-n", "bare"},
       .seed = seeded,
       .err = "FAILED\nCan not find the resource with name: bare\n\n",
       .status = 1},
      {.name = "unknown plan",
       .args = {"backup-policy-plan", "bp-a", "plan-z"},
       .seed = seeded,
       .out = "Getting plan plan-z" + kWho,
       .err =
           "FAILED\nFailed to show backup policy plan.\n\n" + APIFailure(404, "not_found", "Resource plan-z not found"),
       .status = 1},
      {.name = "a positional policy takes the plan positionally too",
       .args = {"backup-policy-plan", "bp-a", "-n", "daily"},
       .seed = seeded,
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "backup-policy-plan"},
      {.name = "the plan missing",
       .args = {"backup-policy-plan", "bp-a"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "backup-policy-plan"},
  });
}

// Each case lists the exact body the fake received, with keys sorted and compact. Both switches
// and the tag list appear in every body here, while retention and name appear only when given.
TEST_F(BackupPolicyE2E, CreatePlan) {
  // Every case but the last seeds only bp-a, named alpha, which a position, --id or -n can select.
  auto policy = [this] { AddPolicy("bp-a", "alpha"); };
  // sent builds the record expected for a plan POST to bp-a: method, path, a space, then the body.
  auto sent = [](const std::string& body) { return "POST /v1/backup_policies/bp-a/plans " + body; };
  // Both an unoffered and a missing frequency give this usage message.
  const std::string frequencies =
      "FAILED\nIncorrect Usage: Options for trigger-frequency are daily, weekly, monthly, cron.\n\n";
  // --backup-tags splits on commas without trimming, so dept:QA is sent with its leading space,
  // and --retention-days becomes retention.delete_after_days, zero included. In create, -n names
  // the policy while --name names the plan, and a plan sent without a name is shown as plans- plus
  // its ID. The frequency matches in any letter case but is sent as typed, and the start time
  // passes unchecked. The expected IDs rise from r1-fake to r4-fake across the cases.
  RunCases({
      {.name = "every option",
       .args = {"backup-policy-plan-create", "bp-a", "--name", "myplan", "--active", "--backup-tags",
                "dept:dev, dept:QA", "--propagate-resource-tags", "--retention-days", "30", "--trigger-frequency",
                "daily", "--trigger-start-time", "0:03:00"},
       .seed = policy,
       .out = "Creating plan myplan of backup policy bp-a" + kWho + kBlank +
              "ID                               r1-fake   \nName                             myplan   \n"
              "Status                           stable   \nActive                           true   \n"
              "Propagate resource backup tags   true   \nRetention days                   30   \n"
              "Trigger frequency                daily   \nTrigger time                     0:03:00   \n"
              "Created                          2024-01-02T03:04:05+00:00   \n",
       .writes = {sent(R"({"active":true,"backup_tags_to_apply":["dept:dev"," dept:QA"],"name":"myplan",)"
                       R"("propagate_resource_backup_tags":true,"retention":{"delete_after_days":30},)"
                       R"("trigger":{"frequency":"daily","start_time":"0:03:00"}})")}},
      {.name = "the fewest options: switches false, no tags, no retention, no name",
       .args = {"bakp-pc", "--id", "bp-a", "--trigger-frequency", "WEEKLY", "--trigger-start-time", "1:03:00", "-q"},
       .seed = policy,
       .out = kBlank +
              "ID                               r2-fake   \nName                             plans-r2-fake   \n"
              "Status                           stable   \nActive                           false   \n"
              "Propagate resource backup tags   false   \nRetention days                   -   \n"
              "Trigger frequency                WEEKLY   \nTrigger time                     1:03:00   \n"
              "Created                          2024-01-02T03:04:05+00:00   \n",
       .writes = {sent(R"({"active":false,"backup_tags_to_apply":[],"propagate_resource_backup_tags":false,)"
                       R"("trigger":{"frequency":"WEEKLY","start_time":"1:03:00"}})")}},
      {.name = "a retention of 0 days is sent as given",
       .args = {"backup-policy-plan-create", "-n", "alpha", "--retention-days", "0", "--trigger-frequency", "cron",
                "--trigger-start-time", "*/5 1,2,3 * * *", "--json"},
       .seed = policy,
       .out = R"({
    "active": false,
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" +
              Base() + R"(/v1/backup_policies/bp-a/plans/r3-fake",
    "id": "r3-fake",
    "lifecycle_state": "stable",
    "name": "plans-r3-fake",
    "propagate_resource_backup_tags": false,
    "resource_type": "backup_policy_plan",
    "retention": {
        "delete_after_days": 0
    },
    "trigger": {
        "frequency": "cron",
        "start_time": "*/5 1,2,3 * * *"
    }
})",
       .writes = {sent(R"({"active":false,"backup_tags_to_apply":[],"propagate_resource_backup_tags":false,)"
                       R"("retention":{"delete_after_days":0},"trigger":{"frequency":"cron",)"
                       R"("start_time":"*/5 1,2,3 * * *"}})")}},
      {.name = "a frequency in another letter case by simple case folding (a Kelvin sign), sent as typed",
       .args = {"backup-policy-plan-create", "bp-a", "--trigger-frequency", "wee\u212Aly", "--trigger-start-time",
                "10:00", "-q"},
       .seed = policy,
       .out = kBlank +
              "ID                               r4-fake   \nName                             plans-r4-fake   \n"
              "Status                           stable   \nActive                           false   \n"
              "Propagate resource backup tags   false   \nRetention days                   -   \n"
              "Trigger frequency                wee\u212Aly   \nTrigger time                     10:00   \n"
              "Created                          2024-01-02T03:04:05+00:00   \n",
       .writes = {sent(R"({"active":false,"backup_tags_to_apply":[],"propagate_resource_backup_tags":false,)"
                       R"("trigger":{"frequency":"wee)"
                       "\u212A"
                       R"(ly","start_time":"10:00"}})")}},
      {.name = "a frequency not offered",
       .args = {"backup-policy-plan-create", "bp-a", "--trigger-frequency", "hourly", "--trigger-start-time", "1"},
       .seed = policy,
       .err = frequencies,
       .status = 2,
       .help = "backup-policy-plan-create"},
      {.name = "no frequency",
       .args = {"backup-policy-plan-create", "bp-a", "--trigger-start-time", "1"},
       .seed = policy,
       .err = frequencies,
       .status = 2,
       .help = "backup-policy-plan-create"},
      {.name = "unknown policy",
       .args = {"backup-policy-plan-create", "bp-z", "--trigger-frequency", "daily"},
       .out = "Creating plan  of backup policy bp-z" + kWho,
       .err = "FAILED\nFailed to create backup policy plan.\n\n" +
              APIFailure(404, "not_found", "Backup policy bp-z not found"),
       .status = 1,
       .writes = {"POST /v1/backup_policies/bp-z/plans "
                  R"({"active":false,"backup_tags_to_apply":[],"propagate_resource_backup_tags":false,)"
                  R"("trigger":{"frequency":"daily"}})"}},
  });
}

// A patch carries only the fields given: a rename sends just name, and --json with no other flag
// sends an empty object and prints the returned plan. The two IDs with no flag at all are a usage
// error.
TEST_F(BackupPolicyE2E, UpdatePlan) {
  // The first case names both the policy and the plan, which resolve to bp-a and plan-1 before the
  // patch is sent.
  auto seeded = [this] {
    AddPolicy("bp-a", "alpha");
    AddPlan("bp-a", "plan-1", "daily");
  };
  // In the failing case the progress line and the PATCH both come before the 404, so the request
  // is still recorded.
  RunCases({
      {.name = "renamed, both by name",
       .args = {"backup-policy-plan-update", "--policy-name", "alpha", "-n", "daily", "--name", "nightly"},
       .seed = seeded,
       .out = "Updating plan plan-1 of the backup policy bp-a" + kWho + PlanView("plan-1", "nightly"),
       .writes = {R"(PATCH /v1/backup_policies/bp-a/plans/plan-1 {"name":"nightly"})"}},
      {.name = "JSON alone sends an empty patch",
       .args = {"bakp-pu", "bp-a", "plan-1", "--json"},
       .seed = seeded,
       .out = R"({
    "active": true,
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" +
              Base() + R"(/v1/backup_policies/bp-a/plans/plan-1",
    "id": "plan-1",
    "lifecycle_state": "stable",
    "name": "daily",
    "propagate_resource_backup_tags": false,
    "resource_type": "backup_policy_plan",
    "retention": {
        "delete_after_days": 30
    },
    "trigger": {
        "frequency": "daily",
        "start_time": "01:00"
    }
})",
       .writes = {R"(PATCH /v1/backup_policies/bp-a/plans/plan-1 {})"}},
      {.name = "the two IDs alone",
       .args = {"backup-policy-plan-update", "bp-a", "plan-1"},
       .seed = seeded,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "backup-policy-plan-update"},
      {.name = "API error",
       .args = {"backup-policy-plan-update", "bp-a", "plan-z", "--name", "x"},
       .seed = seeded,
       .out = "Updating plan plan-z of the backup policy bp-a" + kWho,
       .err = "FAILED\nFailed to update plan.\n\n" + APIFailure(404, "not_found", "plans plan-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/backup_policies/bp-a/plans/plan-z {"name":"x"})"}},
  });
}

// One confirmation covers all the IDs given, and an empty answer declines, printing Aborted with
// nothing deleted.
TEST_F(BackupPolicyE2E, DeletePlan) {
  // Two plans let one command delete several IDs, or one by name.
  auto seeded = [this] {
    AddPolicy("bp-a", "alpha");
    AddPlan("bp-a", "plan-1", "daily");
    AddPlan("bp-a", "plan-2", "weekly");
  };
  // -f skips the prompt, and the acceptance message says plans for two IDs and plan for one. When
  // one delete fails, both requests are still sent in order: the success goes to stdout, and the
  // failure goes to stderr with status 1.
  RunCases({
      {.name = "two plans, asked once",
       .args = {"backup-policy-plan-delete", "bp-a", "plan-1", "plan-2"},
       .seed = seeded,
       .input = "y\n",
       .out = "This will delete plan plan-1, plan-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting plan plan-1, plan-2" +
              kWho + "OK\nDeletion request for plans plan-1, plan-2 has been accepted.\n",
       .writes = {"DELETE /v1/backup_policies/bp-a/plans/plan-1 ", "DELETE /v1/backup_policies/bp-a/plans/plan-2 "}},
      {.name = "by names, forced",
       .args = {"bakp-pd", "--policy-name", "alpha", "-n", "weekly", "-f"},
       .seed = seeded,
       .out = "Deleting plan plan-2" + kWho + "OK\nDeletion request for plan plan-2 has been accepted.\n",
       .writes = {"DELETE /v1/backup_policies/bp-a/plans/plan-2 "}},
      {.name = "declined",
       .args = {"backup-policy-plan-delete", "bp-a", "plan-1"},
       .seed = seeded,
       .input = "\n",
       .out = "This will delete plan plan-1 and cannot be undone. Continue [y/N] ?> \nAborted.\n"},
      {.name = "one deleted, one not",
       .args = {"backup-policy-plan-delete", "bp-a", "plan-1", "plan-z", "-f"},
       .seed = seeded,
       .out = "Deleting plan plan-1, plan-z" + kWho + "OK\nDeletion request for plan plan-1 has been accepted.\n",
       .err = "FAILED\nFailed to delete plan plan-z.\n\n" + APIFailure(404, "not_found", "plans plan-z not found"),
       .status = 1,
       .writes = {"DELETE /v1/backup_policies/bp-a/plans/plan-1 ", "DELETE /v1/backup_policies/bp-a/plans/plan-z "}},
  });
}

}  // namespace
}  // namespace qv::e2e::bkp_plan_cases
