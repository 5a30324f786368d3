// The manager commands (igms, igm, igmc, igmu, igmd) in the real binary against the fake.
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// Collection path of ig-1's managers in the fake. Each expected write line is built from it as
// method, path, one space, then the JSON body, and `ManagerListFollowsPages` seeds straight into
// it.
const std::string kManagers = "/v1/instance_groups/ig-1/managers";

TEST_F(InstanceGroupE2E, ManagerList) {
  // Both managers go into one group in this order. The expected table keeps that order, so the
  // list prints managers as the API returns them and does not sort them.
  auto two = [this] {
    AddGroup();
    AddManager("mgr-1", "auto", "autoscale");
    AddManager("mgr-2", "sched", "scheduled");
  };
  // The autoscale row expects 1, 10, 90 and 300 from what `AddManager` seeds. The scheduled row
  // prints a dash in every autoscale-only column, so absent fields show as "-" and not as 0. The
  // "unknown group" case seeds nothing, so the fake answers 404 and the command exits 1 after
  // printing its header line. The "missing group" case fails argument checks with status 2 and
  // shows the `igms` help.
  RunCases({
      {.name = "all columns for both kinds, in API order",
       .args = {"instance-group-managers", "ig-1"},
       .seed = two,
       .out = "Listing managers of instance group ig-1" + kWho +
              "ID      Name    Management enabled   Manager type   Min membership count   Max membership count   "
              "Aggregation window   Cooldown   \n"
              "mgr-1   auto    true                 autoscale      1                      10                     90  "
              "                 300   \n"
              "mgr-2   sched   true                 scheduled      -                      -                      -   "
              "                 -   \n"},
      {.name = "none",
       .args = {"igms", "-n", "web-group", "-q"},
       .seed = [this] { AddGroup(); },
       .out = "No instance group manager is found\n"},
      {.name = "none as JSON", .args = {"igms", "ig-1", "--json"}, .seed = [this] { AddGroup(); }, .out = "[]"},
      {.name = "unknown group",
       .args = {"igms", "ig-9"},
       .out = "Listing managers of instance group ig-9" + kWho,
       .err = "FAILED\nFailed to list instance group managers.\n\n" +
              APIError(404, "not_found", "Instance group not found"),
       .status = 1},
      {.name = "missing group", .args = {"igms"}, .err = kMissing, .status = 2, .help = "igms"},
  });
}

// Seeds more managers than the command would get back from one short page. A result that stops at
// the first page fails the size check.
TEST_F(InstanceGroupE2E, ManagerListFollowsPages) {
  AddGroup();
  // The IDs are built as 100 + i, so i = 0 gives "m-100" and i = 52 gives "m-152". All IDs have
  // the same width, and the last one can be predicted.
  for (int i = 0; i < 53; i++)
    api_.Seed(kManagers, {{"id", "m-" + std::to_string(100 + i)}, {"manager_type", "scheduled"}});
  // JSON output makes the count exact. The table form would need its header and prompt lines
  // parsed away.
  RunResult r = home_.Qv({"igms", "ig-1", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // All 53 must come back. Index 52 holding "m-152" shows the pages were joined in seeding order.
  ASSERT_EQ(list.size(), 53u);
  EXPECT_EQ(list[52]["id"], "m-152");
}

TEST_F(InstanceGroupE2E, ManagerGet) {
  // Used by every case in this test. `mgr-1` gets one child policy, so its view has a filled
  // Policies table. `mgr-2` has none.
  auto managed = [this] {
    AddGroup();
    AddManager("mgr-1", "auto", "autoscale");
    AddManager("mgr-2", "sched", "scheduled");
    // The policy is added as a child under mgr-1's policies path. The autoscale view then lists it
    // as "pol-1 cpu-pol" inside the nested table.
    groups_.AddChild(kManagers + "/mgr-1/policies", {{"id", "pol-1"}, {"name", "cpu-pol"}});
  };
  // The autoscale view ends with a Policies table. The scheduled view has no min, max, window or
  // cooldown rows and ends with an empty Actions table. The second case finds the group by name
  // and the manager by `--id`, and `-q` drops the "Getting ..." header. An unknown manager prints
  // the header and then fails with status 1 on the fake's 404.
  RunCases({
      {.name = "autoscale",
       .args = {"instance-group-manager", "ig-1", "mgr-1"},
       .seed = managed,
       .out = "Getting instance group manager mgr-1" + kWho +
              "                          \n"
              "ID                     mgr-1   \n"
              "Name                   auto   \n"
              "Management enabled     true   \n"
              "Manager type           autoscale   \n"
              "Min membership count   1   \n"
              "Max membership count   10   \n"
              "Aggregation window     90   \n"
              "Cooldown               300   \n"
              "Policies               ID      Name      \n"
              "                       pol-1   cpu-pol      \n"
              "                          \n"},
      {.name = "scheduled, group by name",
       .args = {"igm", "--group-name", "web-group", "--id", "mgr-2", "-q"},
       .seed = managed,
       .out = "                        \n"
              "ID                   mgr-2   \n"
              "Name                 sched   \n"
              "Management enabled   true   \n"
              "Manager type         scheduled   \n"
              "Actions              ID   Name      \n"
              "                        \n"},
      {.name = "a manager without a type shows the actions",
       .args = {"igm", "ig-1", "mgr-3", "-q"},
       .seed =
           [&] {
             // Reuses the shared seed before adding a manager that has only an ID. The case then
             // also checks that the other two managers do not leak into the view.
             managed();
             // With no type, name or `management_enabled`, the expected view shows "-" for name
             // and type and false for management enabled. It also uses the scheduled layout with
             // an Actions table, not the Policies table.
             api_.Seed(kManagers, {{"id", "mgr-3"}});
           },
       .out = "                        \n"
              "ID                   mgr-3   \n"
              "Name                 -   \n"
              "Management enabled   false   \n"
              "Manager type         -   \n"
              "Actions              ID   Name      \n"
              "                        \n"},
      {.name = "unknown",
       .args = {"igm", "ig-1", "mgr-9"},
       .seed = managed,
       .out = "Getting instance group manager mgr-9" + kWho,
       .err = "FAILED\nFailed to show instance group manager.\n\n" +
              APIError(404, "not_found", "Resource mgr-9 not found"),
       .status = 1},
  });
}

TEST_F(InstanceGroupE2E, ManagerCreate) {
  auto group = [this] { AddGroup(); };
  // Shared prefix of every expected create request. Each case appends only the JSON body.
  const std::string post = "POST " + kManagers + " ";
  // The fake hands out IDs in creation order, r1-fake then r2-fake. The expected bodies list keys
  // alphabetically and hold only the options given, plus `manager_type`, which defaults to
  // autoscale. Cases with status 2 have no seed and no writes, so their usage checks run before
  // any request. Scheduled managers refuse the autoscale options. Autoscale without
  // `--max-members` fails with status 1, also without a request. A maximum of 0 is left out of the
  // body. `--manager-type` is lowercased before sending. `--management-enabled` takes TRUE and f
  // but refuses yes and the mixed case tRuE.
  RunCases({
      {.name = "autoscale with every setting",
       .args = {"instance-group-manager-create", "ig-1", "--max-members", "20", "--min-members", "2", "--cooldown",
                "400", "--aggregation-window", "120", "--name", "auto", "--management-enabled", "false"},
       .seed = group,
       .out = "Creating manager for instance group ig-1" + kWho +
              "                          \n"
              "ID                     r1-fake   \n"
              "Name                   auto   \n"
              "Management enabled     false   \n"
              "Manager type           autoscale   \n"
              "Min membership count   2   \n"
              "Max membership count   20   \n"
              "Aggregation window     120   \n"
              "Cooldown               400   \n"
              "Policies               ID   Name      \n"
              "                          \n",
       .writes =
           {post +
            R"({"aggregation_window":120,"cooldown":400,"management_enabled":false,"manager_type":"autoscale","max_membership_count":20,"min_membership_count":2,"name":"auto"})"}},
      {.name = "scheduled",
       .args = {"igmc", "ig-1", "--manager-type", "scheduled", "--name", "sched", "-q"},
       .seed = group,
       .out = "                        \n"
              "ID                   r2-fake   \n"
              "Name                 sched   \n"
              "Management enabled   true   \n"
              "Manager type         scheduled   \n"
              "Actions              ID   Name      \n"
              "                        \n",
       .writes = {post + R"({"manager_type":"scheduled","name":"sched"})"}},
      {.name = "an unknown type",
       .args = {"igmc", "ig-1", "--manager-type", "manual"},
       .err = Usage("Options for manager-type are autoscale, scheduled."),
       .status = 2,
       .help = "igmc"},
      {.name = "scheduled with a cooldown",
       .args = {"igmc", "ig-1", "--manager-type", "scheduled", "--cooldown", "200"},
       .err = Usage("Scheduled manager can not be created with options: max-members, aggregation-window, "
                    "min-members, cooldown."),
       .status = 2,
       .help = "igmc"},
      {.name = "autoscale without a maximum",
       .args = {"igmc", "ig-1"},
       .err = "FAILED\nOption --max-members is required to create autoscale manager.\n\n",
       .status = 1},
      {.name = "management-enabled yes is refused",
       .args = {"igmc", "ig-1", "--max-members", "20", "--management-enabled", "yes"},
       .err = Usage("options for management-enabled are true, false"),
       .status = 2,
       .help = "igmc"},
      {.name = "management-enabled in mixed case is refused",
       .args = {"igmc", "ig-1", "--max-members", "20", "--management-enabled", "tRuE"},
       .err = Usage("options for management-enabled are true, false"),
       .status = 2,
       .help = "igmc"},
      {.name = "a maximum of 0 is left out and the API decides",
       .args = {"igmc", "ig-1", "--max-members", "0", "--aggregation-window", "45", "-q"},
       .seed = group,
       .err = "Failed to create instance group manager\n" +
              QuietAPIError(400, "bad_setting", "A setting of the manager is out of range"),
       .status = 1,
       .writes = {post + R"({"aggregation_window":45,"manager_type":"autoscale"})"}},
      // These make managers too: after the rows whose output names the fake's IDs.
      {.name = "scheduled with a capital letter is sent in lower case",
       .args = {"igmc", "ig-1", "--manager-type", "Scheduled", "--output", "JSON"},
       .seed = group,
       .out = kAnyJSON,
       .writes = {post + R"({"manager_type":"scheduled"})"}},
      {.name = "the autoscale rule holds in capitals too",
       .args = {"igmc", "ig-1", "--manager-type", "AUTOSCALE"},
       .seed = group,
       .err = "FAILED\nOption --max-members is required to create autoscale manager.\n\n",
       .status = 1},
      {.name = "management-enabled TRUE is sent as true",
       .args = {"igmc", "ig-1", "--max-members", "5", "--management-enabled", "TRUE", "--output", "JSON"},
       .seed = group,
       .out = kAnyJSON,
       .writes = {post + R"({"management_enabled":true,"manager_type":"autoscale","max_membership_count":5})"}},
      {.name = "management-enabled f is sent as false",
       .args = {"igmc", "ig-1", "--max-members", "5", "--management-enabled", "f", "--output", "JSON"},
       .seed = group,
       .out = kAnyJSON,
       .writes = {post + R"({"management_enabled":false,"manager_type":"autoscale","max_membership_count":5})"}},
  });
}

TEST_F(InstanceGroupE2E, ManagerUpdate) {
  // A single autoscale manager whose seeded values are min 1, max 10, window 90 and cooldown 300.
  // Each update view shows the values it did not touch.
  auto managed = [this] {
    AddGroup();
    AddManager("mgr-1", "auto", "autoscale");
  };
  // Shared prefix of every expected PATCH line for mgr-1.
  const std::string patch = "PATCH " + kManagers + "/mgr-1 ";
  // The PATCH body carries only the options given. The shown view merges them with the stored
  // values: max becomes 30, while min 1, window 90 and cooldown 300 stay. Giving only the
  // positionals counts as no option and is refused with status 2. `-q` alone passes that check and
  // sends "{}". An API error under `-q` prints the short message and the quiet error, with status
  // 1.
  RunCases({
      {.name = "settings",
       .args = {"instance-group-manager-update", "ig-1", "mgr-1", "--max-members", "30", "--management-enabled",
                "false", "--name", "renamed"},
       .seed = managed,
       .out = "Updating instance group manager mgr-1" + kWho +
              "                          \n"
              "ID                     mgr-1   \n"
              "Name                   renamed   \n"
              "Management enabled     false   \n"
              "Manager type           autoscale   \n"
              "Min membership count   1   \n"
              "Max membership count   30   \n"
              "Aggregation window     90   \n"
              "Cooldown               300   \n"
              "Policies               ID   Name      \n"
              "                          \n",
       .writes = {patch + R"({"management_enabled":false,"max_membership_count":30,"name":"renamed"})"}},
      {.name = "positional only",
       .args = {"igmu", "ig-1", "mgr-1"},
       .seed = managed,
       .err = kAtLeastOne,
       .status = 2,
       .help = "igmu"},
      {.name = "only -q sends an empty patch",
       .args = {"igmu", "ig-1", "mgr-1", "-q"},
       .seed = managed,
       .out = "                          \n"
              "ID                     mgr-1   \n"
              "Name                   auto   \n"
              "Management enabled     true   \n"
              "Manager type           autoscale   \n"
              "Min membership count   1   \n"
              "Max membership count   10   \n"
              "Aggregation window     90   \n"
              "Cooldown               300   \n"
              "Policies               ID   Name      \n"
              "                          \n",
       .writes = {patch + "{}"}},
      {.name = "API error",
       .args = {"igmu", "ig-1", "mgr-1", "--cooldown", "5", "-q"},
       .seed = managed,
       .err = "Failed to update instance group manager\n" +
              QuietAPIError(400, "bad_setting", "A setting of the manager is out of range"),
       .status = 1,
       .writes = {patch + R"({"cooldown":5})"}},
  });
}

TEST_F(InstanceGroupE2E, ManagerDelete) {
  // Two managers, so one command can delete both. The unknown `mgr-9` in the second case is absent
  // from the fake on purpose.
  auto two = [this] {
    AddGroup();
    AddManager("mgr-1", "auto", "autoscale");
    AddManager("mgr-2", "sched", "scheduled");
  };
  // All IDs go into one prompt and one summary line. Deletion goes on past a failure: with `-f`
  // there is no prompt, `mgr-1` is deleted, `mgr-9` gets a 404, and both DELETEs are recorded in
  // argument order with exit status 1. Answering n prints "Aborted." and the case lists no writes.
  RunCases({
      {.name = "two, asked once",
       .args = {"instance-group-manager-delete", "ig-1", "mgr-1", "mgr-2"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete manager mgr-1, mgr-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting instance group manager mgr-1, mgr-2" +
              kWho + "OK\nManager mgr-1, mgr-2 are deleted.\n",
       .writes = {"DELETE " + kManagers + "/mgr-1 ", "DELETE " + kManagers + "/mgr-2 "}},
      {.name = "by options, one unknown",
       .args = {"igmd", "--group-id", "ig-1", "--id", "mgr-1", "--id", "mgr-9", "-f"},
       .seed = two,
       .out = "Deleting instance group manager mgr-1, mgr-9" + kWho + "OK\nManager mgr-1 is deleted.\n",
       .err = "FAILED\nFailed to delete instance group manager mgr-9.\n\n" +
              APIError(404, "not_found", "Instance group manager not found"),
       .status = 1,
       .writes = {"DELETE " + kManagers + "/mgr-1 ", "DELETE " + kManagers + "/mgr-9 "}},
      {.name = "declined",
       .args = {"igmd", "ig-1", "mgr-1"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete manager mgr-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
  });
}

}  // namespace qv::e2e::ig_cases
