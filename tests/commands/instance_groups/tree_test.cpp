// The instance group and template trees by generation and feature switch, as help lists
// them, and hidden commands that still run when typed.
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// The flattened names of the families that the flat help lists.
std::vector<std::string> ListedNames(const std::string& help) {
  // Each matching help line gives one name. For example, "    instance-groups, igs\t..." yields
  // "instance-groups", taken from after the four-space indent up to the first comma or tab.
  std::vector<std::string> names;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) {
    // A prefix test, since `rfind` with position 0 only matches at the start. Lines that are not
    // indented four spaces, and lines for other families, are skipped.
    if (line.rfind("    instance-group", 0) != 0 && line.rfind("    instance-template", 0) != 0) continue;
    // When a line has neither a comma nor a tab, `find_first_of` gives npos. `substr` then takes
    // the rest of the line.
    names.push_back(line.substr(4, line.find_first_of(",\t") - 4));
  }
  return names;
}

TEST_F(InstanceGroupE2E, FlatHelpByGenerationAndFeature) {
  struct Row {
    std::string name;
    bool gen1;
    // An empty value here makes the loop below unset the variable instead of setting it to "".
    std::string autoscale, scheduled;   // the switches' overrides, "" for none
    size_t groups, actions, templates;  // listed names of each kind
  } rows[] = {
      {"generation 2: everything", false, "", "", 26, 5, 6},
      {"without AUTOSCALE_SCHEDULED the action leaves are hidden", false, "", "false", 21, 0, 6},
      {"without AUTOSCALE every leaf is hidden, the actions too", false, "false", "", 0, 0, 0},
      {"generation 1 does not consult the override", true, "true", "true", 0, 0, 0},
  };
  // Each row rewrites the config and both variables, so nothing set by an earlier row carries over
  // into the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Generation 1 is written explicitly. An empty object leaves the generation to the binary's
    // default, which the first three rows expect to list the generation 2 tree.
    home_.WritePluginConfig(row.gen1 ? nlohmann::json{{"generation", "1"}} : nlohmann::json::object());
    for (auto [name, value] : {std::pair{"CORVANECLOUD_QV_FEATURE_AUTOSCALE", row.autoscale},
                               std::pair{"CORVANECLOUD_QV_FEATURE_AUTOSCALE_SCHEDULED", row.scheduled}}) {
      if (value.empty())
        home_.UnsetEnv(name);
      else
        home_.SetEnv(name, value);
    }
    RunResult r = home_.Qv({"help"});
    ASSERT_EQ(r.status, 0) << r.err;
    size_t groups = 0, actions = 0, templates = 0;
    // Template names are counted apart from group names. Action names are counted as a part of the
    // group names, so turning off scheduled managers drops 26 to 21 by exactly the 5 actions.
    for (const std::string& n : ListedNames(r.out)) {
      if (n.rfind("instance-template", 0) == 0) {
        ++templates;
        continue;
      }
      ++groups;
      if (n.rfind("instance-group-manager-action", 0) == 0) ++actions;
    }
    EXPECT_EQ(groups, row.groups);
    EXPECT_EQ(actions, row.actions);
    EXPECT_EQ(templates, row.templates);
  }
}

TEST_F(InstanceGroupE2E, GroupsWithoutDescriptionAndTheMembershipLeaves) {
  // Version 2.0 makes the binary print the hierarchical help for "help instance-group". There,
  // groups without a description show as a tab followed by a single space.
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  RunResult r = home_.Qv({"help", "instance-group"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("    manager\t \n    membership\t \n    memberships\t \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    load-balancer\t View and manage load balancers\n"), std::string::npos) << r.out;
  r = home_.Qv({"instance-group", "memberships", "--help"});
  EXPECT_NE(r.out.find("COMMANDS:\n    delete\t Delete all memberships for an instance group\n\n"), std::string::npos)
      << r.out;
}

// The switch is set to false, and the expected table of each row then lists no group or template
// names. This test checks that the hidden commands still run when typed.
TEST_F(InstanceGroupE2E, HiddenCommandsStillRun) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_AUTOSCALE", "false");
  AddGroup();
  RunResult r = home_.Qv({"instance-groups", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ig-1   web-group"), std::string::npos) << r.out;
  r = home_.Qv({"its", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("tpl-1   web-tpl"), std::string::npos) << r.out;
}

TEST_F(InstanceGroupE2E, HierarchicalNamesRunTheSameCommands) {
  // Version 3.0 is set here too. Both the nested "manager action list" path and "instance-template
  // get" must give the same output as the flat commands do.
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "3.0");
  AddGroup();
  AddManager("mgr-s", "sched", "scheduled");
  RunResult r = home_.Qv({"instance-group", "manager", "action", "list", "ig-1", "mgr-s", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "No instance group manager action is found\n");
  r = home_.Qv({"instance-template", "get", "tpl-1", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, TemplateView("tpl-1", "web-tpl"));
}

}  // namespace qv::e2e::ig_cases

namespace qv::e2e::ig_cases {

// Without scheduled managers the type option is hidden and a maximum is required.
TEST_F(InstanceGroupE2E, ManagerCreateWithoutScheduledManagers) {
  // With this switch off, the create help must show the autoscale-only usage, with `--max-members`
  // required.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_AUTOSCALE_SCHEDULED", "false");
  RunResult r = home_.Qv({"igmc", "--help"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("instance-group-manager-create INSTANCE_GROUP --max-members MAX_MEMBERS [--aggregation-window"),
            std::string::npos)
      << r.out;
  // Neither the option nor any example that names a scheduled manager may appear.
  EXPECT_EQ(r.out.find("manager-type"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("my-scheduled-manager"), std::string::npos) << r.out;
}

}  // namespace qv::e2e::ig_cases

namespace qv::e2e::ig_cases {

// Help lines worded as the commands word them.
TEST_F(InstanceGroupE2E, HelpLinesWordForWord) {
  // Each row is a command and a whole help line, tabs and newline included. A line matches only
  // when its wording, indent and defaults are exact.
  struct Row {
    std::string command, line;
  } rows[] = {
      {"igmac",
       "\t\t\t-Create a recurring scheduled action with cron specification to update the instance group autoscale "
       "manager.\n"},
      {"igmac", "\t\t\t-Create a recurring scheduled action with cron specification to update the instance group.\n"},
      // A plain integer option shows its default, 0 included.
      {"igmpu", "    --metric-value value\tThe metric value to be evaluated (default: 0)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command + ": " + row.line);
    // Every command is run with only `--help`. The help must exit 0 without any seed or positional
    // arguments.
    RunResult r = home_.Qv({row.command, "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(row.line), std::string::npos) << r.out;
  }
}

}  // namespace qv::e2e::ig_cases
