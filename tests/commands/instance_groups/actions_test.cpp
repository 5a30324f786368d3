// The scheduled action commands (igmas, igma, igmac, igmau, igmad).
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// Collection path of mgr-s's actions in the fake; seeds add children under it, and expected write
// lines are built from it.
const std::string kActions = "/v1/instance_groups/ig-1/managers/mgr-s/actions";

// Fixture whose helpers build the group, managers and actions that the cases below seed through
// their lambdas.
class ActionE2E : public InstanceGroupE2E {
 protected:
  // ig-1 with the scheduled manager mgr-s and, when asked, the autoscale manager mgr-a.
  void Scheduled(bool autoscale = true) {
    // The manager names sched and auto are what --manager-name can match. Scheduled(false) leaves
    // the group with no autoscale manager, which the 'no autoscale manager' create case relies on.
    AddGroup();
    AddManager("mgr-s", "sched", "scheduled");
    if (autoscale) AddManager("mgr-a", "auto", "autoscale");
  }
  // Two actions of mgr-s: one sets the group's count, one the counts of mgr-a.
  void WithActions() {
    // Always includes the autoscale manager, since act-2 points at mgr-a.
    Scheduled();
    // act-1 targets the group itself with membership_count 3 and carries the schedule fields, so
    // its view fills the group rows. Its next_run_at is stored with Z and printed as +00:00.
    groups_.AddChild(kActions, {{"id", "act-1"},
                                {"name", "grow"},
                                {"status", "active"},
                                {"action_type", "scheduled"},
                                {"cron_spec", "*/5 1 * * *"},
                                {"next_run_at", "2024-01-03T00:00:00Z"},
                                {"auto_delete", false},
                                {"group", {{"membership_count", 3}}}});
    // act-2 targets mgr-a with only max_membership_count 9 and lacks action_type, next_run_at and
    // auto_delete. Those rows print '-', and its view shows the Managers table with a min of 0.
    groups_.AddChild(kActions, {{"id", "act-2"},
                                {"name", "resize"},
                                {"status", "active"},
                                {"cron_spec", "0 * * * *"},
                                {"manager", {{"id", "mgr-a"}, {"name", "auto"}, {"max_membership_count", 9}}}});
  }
};

// The last column is true only for act-2, the action with a manager target. -q drops the progress
// line, and an empty list gives a message, or [] as JSON.
TEST_F(ActionE2E, List) {
  RunCases({
      {.name = "in API order",
       .args = {"instance-group-manager-actions", "ig-1", "mgr-s"},
       .seed = [this] { WithActions(); },
       .out = "Listing actions of instance group manager mgr-s" + kWho +
              "ID      Name     Status   Cron spec     Next run at                 Is updating autoscale manager   \n"
              "act-1   grow     active   */5 1 * * *   2024-01-03T00:00:00+00:00   false   \n"
              "act-2   resize   active   0 * * * *     -                           true   \n"},
      {.name = "none",
       .args = {"igmas", "ig-1", "mgr-s", "-q"},
       .seed = [this] { Scheduled(); },
       .out = "No instance group manager action is found\n"},
      {.name = "none as JSON",
       .args = {"igmas", "ig-1", "mgr-s", "--output", "JSON"},
       .seed = [this] { Scheduled(); },
       .out = "[]"},
  });
}

// A group-targeted action shows its count under 'Instances(Membership count)'. A manager-targeted
// one adds the nested Managers table and shows '-' for the count. --manager-name sched resolves to
// mgr-s. With -q an error has no FAILED heading and uses the quiet form of the API error.
TEST_F(ActionE2E, Get) {
  RunCases({
      {.name = "an action on the group",
       .args = {"instance-group-manager-action", "ig-1", "mgr-s", "act-1"},
       .seed = [this] { WithActions(); },
       .out = "Getting instance group manager action act-1" + kWho +
              "                                 \n"
              "ID                            act-1   \n"
              "Name                          grow   \n"
              "Status                        active   \n"
              "Action type                   scheduled   \n"
              "Cron spec                     */5 1 * * *   \n"
              "Last applied at               -   \n"
              "Next run at                   2024-01-03T00:00:00+00:00   \n"
              "Auto delete                   false   \n"
              "Auto delete timeout           -   \n"
              "Instances(Membership count)   3   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    -   \n"},
      {.name = "an action on a manager, the manager by name",
       .args = {"igma", "--group-id", "ig-1", "--manager-name", "sched", "--id", "act-2", "-q"},
       .seed = [this] { WithActions(); },
       .out = "                                 \n"
              "ID                            act-2   \n"
              "Name                          resize   \n"
              "Status                        active   \n"
              "Action type                   -   \n"
              "Cron spec                     0 * * * *   \n"
              "Last applied at               -   \n"
              "Next run at                   -   \n"
              "Auto delete                   -   \n"
              "Auto delete timeout           -   \n"
              "Managers                      ID      Name   Min membership count   Max membership count      \n"
              "                              mgr-a   auto   0                      9      \n"
              "                                 \n"
              "Instances(Membership count)   -   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    -   \n"},
      {.name = "unknown",
       .args = {"igma", "ig-1", "mgr-s", "act-9", "-q"},
       .seed = [this] { WithActions(); },
       .err = "Failed to show instance group manager action.\n" +
              QuietAPIError(404, "not_found", "Resource act-9 not found"),
       .status = 1},
  });
}

// With --min-members or --max-members but no --target-manager, the command finds the group's
// autoscale manager and sends its id: mgr-a in the first case. A --target-manager value goes out
// unchecked, even mgr-x, which the API then rejects with 400. With no autoscale manager, the
// command exits 1 and lists no write.
TEST_F(ActionE2E, Create) {
  // Each expected write is the method, the path, a space, then the request body as compact JSON.
  const std::string post = "POST " + kActions + " ";
  // --run-at keeps its offset but gains milliseconds: 21:13:32+08:00 becomes 21:13:32.000+08:00. A
  // --membership-count of 0 is still sent. Flag checks exit 2. An empty --cron fails the 'one of'
  // check yet still counts as set against --run-at. --membership-count excludes the member counts
  // and the target. --target-manager needs a count. An offset hour of one digit such as +8:00 is
  // rejected.
  RunCases({
      {.name = "once, at a time with an offset, the target autoscale manager looked up",
       .args = {"instance-group-manager-action-create", "ig-1", "mgr-s", "--run-at", "2024-10-28T21:13:32+08:00",
                "--min-members", "2"},
       .seed = [this] { Scheduled(); },
       .out = "Creating action for manager mgr-s" + kWho +
              "                                 \n"
              "ID                            r1-fake   \n"
              "Name                          action-1   \n"
              "Status                        active   \n"
              "Action type                   scheduled   \n"
              "Cron spec                     -   \n"
              "Last applied at               2024-01-02T03:04:05+00:00   \n"
              "Next run at                   2024-10-28T21:13:32.000+08:00   \n"
              "Auto delete                   true   \n"
              "Auto delete timeout           24   \n"
              "Managers                      ID      Name   Min membership count   Max membership count      \n"
              "                              mgr-a   auto   2                      0      \n"
              "                                 \n"
              "Instances(Membership count)   -   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    2024-01-02T03:04:05+00:00   \n",
       .writes = {post +
                  R"({"manager":{"id":"mgr-a","min_membership_count":2},"run_at":"2024-10-28T21:13:32.000+08:00"})"}},
      {.name = "recurring on the group, count 0",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", "*/5 1,2,3 * * *", "--membership-count", "0", "--name", "grow",
                "-q"},
       .seed = [this] { Scheduled(); },
       .out = "                                 \n"
              "ID                            r2-fake   \n"
              "Name                          grow   \n"
              "Status                        active   \n"
              "Action type                   scheduled   \n"
              "Cron spec                     */5 1,2,3 * * *   \n"
              "Last applied at               2024-01-02T03:04:05+00:00   \n"
              "Next run at                   2024-01-03T00:00:00+00:00   \n"
              "Auto delete                   false   \n"
              "Auto delete timeout           0   \n"
              "Instances(Membership count)   0   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    2024-01-02T03:04:05+00:00   \n",
       .writes = {post + R"({"cron_spec":"*/5 1,2,3 * * *","group":{"membership_count":0},"name":"grow"})"}},
      {.name = "a given target is not looked up",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", "* * * * *", "--target-manager", "mgr-x", "--max-members", "5",
                "-q"},
       .seed = [this] { Scheduled(); },
       .err = "Failed to create instance group manager action.\n" +
              QuietAPIError(400, "bad_target", "The target is not an autoscale manager of this group"),
       .status = 1,
       .writes = {post + R"({"cron_spec":"* * * * *","manager":{"id":"mgr-x","max_membership_count":5}})"}},
      {.name = "no autoscale manager",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", "* * * * *", "--max-members", "5"},
       .seed = [this] { Scheduled(false); },
       .err = "FAILED\nFailed to create updating autoscale manager action because there is no autoscale manager "
              "under this instance group.\n\n",
       .status = 1},
      {.name = "neither schedule; an empty cron counts as absent",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", ""},
       .err = Usage("One of these flags is required: '--run-at', '--cron'"),
       .status = 2,
       .help = "igmac"},
      {.name = "cron and run-at",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", "", "--run-at", "2024-10-28T21:13:32Z"},
       .err = Usage("Options --cron can not be set along with options --run-at."),
       .status = 2,
       .help = "igmac"},
      {.name = "count and a member count",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", "* * * * *", "--membership-count", "2", "--min-members", "1"},
       .err = Usage("Options --membership-count can not be set along with options --max-members, --min-members, "
                    "--target-manager."),
       .status = 2,
       .help = "igmac"},
      {.name = "a target without counts",
       .args = {"igmac", "ig-1", "mgr-s", "--cron", "* * * * *", "--target-manager", "mgr-a"},
       .err = Usage("Option --target-manager must be set along with any of the options --max-members, "
                    "--min-members."),
       .status = 2,
       .help = "igmac"},
      {.name = "a one-digit offset hour is no date-time",
       .args = {"igmac", "ig-1", "mgr-s", "--run-at", "2024-03-05T15:31:50.701+8:00", "--membership-count", "1"},
       .err = Usage("2024-03-05T15:31:50.701+8:00 is not date time type"),
       .status = 2,
       .help = "igmac"},
  });
}

// The action is named positionally after the group and the manager. At least one changing flag is
// required, and neither the required list nor the --membership-count conflict names
// --target-manager.
TEST_F(ActionE2E, Update) {
  // Only the given flags reach the PATCH body. An empty --run-at sends {} but still makes the
  // request, and a run-at without a fraction goes out with .000.
  const std::string patch = "PATCH " + kActions + "/act-2 ";
  // The first reply shows the new max of 7 in the Managers table and an Updated at time that the
  // seeded act-2 lacked.
  RunCases({
      {.name = "counts",
       .args = {"instance-group-manager-action-update", "ig-1", "mgr-s", "act-2", "--max-members", "7", "--min-members",
                "0"},
       .seed = [this] { WithActions(); },
       .out = "Updating instance group manager action act-2" + kWho +
              "                                 \n"
              "ID                            act-2   \n"
              "Name                          resize   \n"
              "Status                        active   \n"
              "Action type                   -   \n"
              "Cron spec                     0 * * * *   \n"
              "Last applied at               -   \n"
              "Next run at                   2024-01-03T00:00:00+00:00   \n"
              "Auto delete                   -   \n"
              "Auto delete timeout           -   \n"
              "Managers                      ID      Name   Min membership count   Max membership count      \n"
              "                              mgr-a   auto   0                      7      \n"
              "                                 \n"
              "Instances(Membership count)   -   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    2024-01-02T03:04:05+00:00   \n",
       .writes = {patch + R"({"manager":{"max_membership_count":7}})"}},
      {.name = "an empty run-at is taken as not given",
       .args = {"igmau", "ig-1", "mgr-s", "act-1", "--run-at", "", "-q"},
       .seed = [this] { WithActions(); },
       .out = "                                 \n"
              "ID                            act-1   \n"
              "Name                          grow   \n"
              "Status                        active   \n"
              "Action type                   scheduled   \n"
              "Cron spec                     */5 1 * * *   \n"
              "Last applied at               -   \n"
              "Next run at                   2024-01-03T00:00:00+00:00   \n"
              "Auto delete                   false   \n"
              "Auto delete timeout           -   \n"
              "Instances(Membership count)   3   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH " + kActions + "/act-1 {}"}},
      {.name = "a time without fraction goes out with three digits",
       .args = {"igmau", "ig-1", "mgr-s", "act-1", "--run-at", "2020-10-28T21:13:32+08:00", "-q"},
       .seed = [this] { WithActions(); },
       .out = "                                 \n"
              "ID                            act-1   \n"
              "Name                          grow   \n"
              "Status                        active   \n"
              "Action type                   scheduled   \n"
              "Cron spec                     -   \n"
              "Last applied at               -   \n"
              "Next run at                   2020-10-28T21:13:32.000+08:00   \n"
              "Auto delete                   false   \n"
              "Auto delete timeout           -   \n"
              "Instances(Membership count)   3   \n"
              "Created at                    2024-01-02T03:04:05+00:00   \n"
              "Updated at                    2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH " + kActions + R"(/act-1 {"run_at":"2020-10-28T21:13:32.000+08:00"})"}},
      {.name = "positional only",
       .args = {"igmau", "ig-1", "mgr-s", "act-1"},
       .err = Usage("One of these flags is required: '--name', '--run-at', '--cron', '--max-members', "
                    "'--min-members', '--membership-count'"),
       .status = 2,
       .help = "igmau"},
      {.name = "count and a member count",
       .args = {"igmau", "ig-1", "mgr-s", "act-1", "--membership-count", "2", "--max-members", "3"},
       .err = Usage("Options --membership-count can not be set along with options --max-members, --min-members."),
       .status = 2,
       .help = "igmau"},
  });
}

// Each id gets its own DELETE in the order given, and a failing one does not stop the rest. act-1
// is reported deleted on stdout, act-9's 404 goes to stderr, and the exit status is 1.
TEST_F(ActionE2E, Delete) {
  // With --output JSON the result is an array holding id, result and Error for each action,
  // indented by four spaces, with no other text before it.
  RunCases({
      {.name = "two, JSON asks nothing",
       .args = {"instance-group-manager-action-delete", "ig-1", "mgr-s", "act-1", "act-2", "--output", "JSON"},
       .seed = [this] { WithActions(); },
       .out = "[\n    {\n        \"id\": \"act-1\",\n        \"result\": true,\n        \"Error\": null\n    },\n    "
              "{\n        "
              "\"id\": \"act-2\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {"DELETE " + kActions + "/act-1 ", "DELETE " + kActions + "/act-2 "}},
      {.name = "by options, one unknown",
       .args = {"igmad", "--group-id", "ig-1", "--manager-id", "mgr-s", "--id", "act-1", "--id", "act-9", "-f"},
       .seed = [this] { WithActions(); },
       .out = "Deleting instance group manager action act-1, act-9" + kWho +
              "OK\nInstance group manager action act-1 is deleted.\n",
       .err = "FAILED\nFailed to delete instance group manager action act-9.\n\n" +
              APIError(404, "not_found", "Resource act-9 not found"),
       .status = 1,
       .writes = {"DELETE " + kActions + "/act-1 ", "DELETE " + kActions + "/act-9 "}},
  });
}

}  // namespace qv::e2e::ig_cases
