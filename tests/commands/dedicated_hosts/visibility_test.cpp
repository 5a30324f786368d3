// Which dedicated host and placement group commands the help shows by feature switch,
// and that a hidden command still runs; the syntax lines that change with the input
// switches.
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e::dh_cases {
namespace {

// Each row sets its feature switches, and the version only when one is given, runs `help`, and
// checks that every shown line appears in stdout and every hidden line does not. The checks use
// EXPECT rather than ASSERT, so a failing row still reaches the unset calls at the end of the loop
// body and leaves no switch behind for the next row.
TEST_F(DedicatedHostE2E, HelpShowsTheGroupsByFeature) {
  struct Row {
    const char* name;
    std::map<std::string, std::string> features;  // CORVANECLOUD_QV_FEATURE_<name>
    std::string version;                          // CORVANECLOUD_QV_VERSION, "" for none
    // Both lists are matched as substrings of the whole help output, so a line must carry its
    // leading indentation, tab and newline to match.
    std::vector<std::string> shown, hidden;       // lines of the help screen
  };
  // The four leading spaces, the tab before the description and the final newline are all part of
  // the match. A change to the help layout fails these rows even when the command is still listed.
  const std::string host = "    dedicated-hosts, dhs\t List all hosts\n";
  const std::string disks = "    dedicated-host-disks, dhdks\t List all disks of a dedicated host\n";
  const std::string disk = "    dedicated-host-disk, dhdk\t View details of a dedicated host disk\n";
  const std::string groups = "    placement-groups, pgs\t List all placement groups\n";
  const std::string group_delete = "    placement-group-delete, pgd\t Delete placement groups\n";
  // With DEDICATED_HOST off, the disk list line is expected to be hidden too, although its own
  // switch is left alone. With version "2.0", grouped entries such as `dedicated-host` replace the
  // flat names. The last row hides the bare prefix "    dedicated-host\t", which matches that
  // entry whatever its description.
  const Row rows[] = {
      {"the defaults: placement groups hidden", {}, "", {host, disks, disk}, {groups, group_delete}},
      {"placement groups on", {{"PLACEMENT_GROUP", "true"}}, "", {host, groups, group_delete}, {}},
      {"disks off: only the disk commands hidden", {{"DEDICATED_HOST_DISKS", "false"}}, "", {host}, {disks, disk}},
      {"dedicated hosts off", {{"DEDICATED_HOST", "false"}}, "", {}, {host, disks}},
      {"the hierarchy with both groups",
       {{"PLACEMENT_GROUP", "true"}},
       "2.0",
       {"    dedicated-host\t View and manage dedicated hosts\n",
        "    placement-group\t View and manage placement groups\n"},
       {}},
      {"the hierarchy without dedicated hosts", {{"DEDICATED_HOST", "false"}}, "2.0", {}, {"    dedicated-host\t"}},
  };
  for (const Row& row : rows) {
    // Failures are labelled with the row's name, because every row runs inside one test.
    SCOPED_TRACE(row.name);
    for (const auto& [feature, value] : row.features) home_.SetEnv("CORVANECLOUD_QV_FEATURE_" + feature, value);
    // An empty version means the variable is left unset, not set to "".
    if (!row.version.empty()) home_.SetEnv("CORVANECLOUD_QV_VERSION", row.version);
    RunResult r = home_.Qv({"help"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& line : row.shown) EXPECT_NE(r.out.find(line), std::string::npos) << line;
    for (const std::string& line : row.hidden) EXPECT_EQ(r.out.find(line), std::string::npos) << line;
    for (const auto& [feature, value] : row.features) home_.UnsetEnv("CORVANECLOUD_QV_FEATURE_" + feature);
    // The version is cleared after every row, so a row with "" runs without it even when it
    // follows a "2.0" row.
    home_.UnsetEnv("CORVANECLOUD_QV_VERSION");
  }
}

// Both switches that hide these commands from the help are off. The cases check that the hidden
// commands still parse, reach the fake and print their usual output.
TEST_F(DedicatedHostE2E, HiddenCommandsStillRun) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_DEDICATED_HOST", "false");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_DEDICATED_HOST_DISKS", "false");
  // The group is added first, because the host names it by its ID "dhg-1". The table then shows
  // the group's name, "group-a".
  auto host = [this] {
    AddGroup("dhg-1", "group-a");
    AddHost("dh-e", "empty", "dhg-1");
  };
  // With -q the expected output starts at the table header, with no progress line before it.
  RunCases({
      {.name = "a host list",
       .args = {"dedicated-hosts", "-q"},
       .seed = host,
       .out =
           "ID     Name    Zone         Host Group   Profile           Instance Placement Enabled   Lifecycle State   "
           "Resource Group   \n"
           "dh-e   empty   us-south-1   group-a      balanced-48x192   true                         stable            "
           "Default   \n"},
      {.name = "a disk list",
       .args = {"dedicated-host-disks", "dh-e", "-q"},
       .seed = host,
       .out = "No disks were found.\n"},
  });
  // The version is set only after the flat-name cases have run. It stays set for the hierarchical
  // case below, which reaches the disk list through the words `dedicated-host disk list`.
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  RunCases({{.name = "the hierarchy's words",
             .args = {"dedicated-host", "disk", "list", "dh-e", "-q"},
             .seed = host,
             .out = "No disks were found.\n"}});
}

// CONVERT_ARG_TO_FLAG turns positional arguments into flags, for example HOST into `(--id ID | -n
// Name)`. NAME_FLAG adds name alternatives, such as `--host-group-name` next to `--host-group-id`
// for create.
TEST_F(DedicatedHostE2E, SyntaxByInputFeatures) {
  struct Row {
    const char* convert;
    const char* names;
    const char* command;
    std::string usage;
  };
  const Row rows[] = {
      {"false", "false", "dedicated-host-update",
       "HOST [--name NEW_NAME] [--enabled true | false] [--output JSON] [-q, --quiet]"},
      {"true", "true", "dedicated-host-update",
       "(--id ID | -n Name) [--name NEW_NAME] [--enabled true | false] [--output JSON] [-q, --quiet]"},
      {"false", "false", "dedicated-host-create",
       "--profile PROFILE --host-group-id HOST_GROUP_ID [--enabled true | false] [--name NAME] "
       "[--resource-group-id RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] "
       "[-q, --quiet]"},
      {"false", "true", "dedicated-host-create",
       "--profile PROFILE (--host-group-id HOST_GROUP_ID | --host-group-name HOST_GROUP_NAME) "
       "[--enabled true | false] [--name NAME] [--resource-group-id RESOURCE_GROUP_ID | --resource-group-name "
       "RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]"},
      {"false", "false", "dedicated-host-disk-update", "HOST DISK --name NEW_NAME [--output JSON] [-q, --quiet]"},
      {"true", "false", "dedicated-host-profile", "-n Name [--output JSON] [-q, --quiet]"},
      {"false", "false", "placement-group-create",
       "(--strategy host_spread | power_spread) [--name NAME] [--resource-group-id RESOURCE_GROUP_ID | "
       "--resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]"},
  };
  for (const Row& row : rows) {
    // The trace names the command and both switch values, since one command appears in several
    // rows.
    SCOPED_TRACE(std::string(row.command) + " " + row.convert + " " + row.names);
    // Both switches are written on every row, overwriting the previous row's values, so no unset
    // is needed between rows.
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", row.convert);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", row.names);
    RunResult r = home_.Qv({row.command, "--help"});
    // The usage line is matched with its two leading tabs, the full invocation and the trailing
    // newline. A usage that gains or loses an option at the end fails the match.
    EXPECT_NE(r.out.find("\t\tcorvanecloud qv " + std::string(row.command) + " " + row.usage + "\n"), std::string::npos)
        << r.out;
  }
  // The update examples follow the input form.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  // CONVERT_ARG_TO_FLAG was just set to "true", and NAME_FLAG still holds the last row's "false".
  // The example must therefore use the `--id` form and not a positional ID.
  EXPECT_NE(home_.Qv({"dedicated-host-group-update", "--help"})
                .out.find("dedicated-host-group-update --id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name "
                          "new-name-host-group --output JSON\n"),
            std::string::npos);
}

// With the flag form on, the profile's documented -n names it.
TEST_F(DedicatedHostE2E, ProfileByNameFlagInTheFlagForm) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  // The profile name is passed as the -n flag value. The JSON reply's "name" must echo it.
  RunResult r = home_.Qv({"dedicated-host-profile", "-n", "balanced-48x192", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["name"], "balanced-48x192");
  // With the switch still on, leaving out -n is a usage error with status 2. The error text is
  // followed by a blank line and no help text.
  r = home_.Qv({"dedicated-host-profile"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "FAILED\nIncorrect Usage: option for -n is required.\n\n");
}

}  // namespace
}  // namespace qv::e2e::dh_cases
