#include "plugin/core/registry.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv::plugin::core {
namespace {

CommandRecord Leaf(std::string name, std::vector<std::string> aliases = {}) {
  CommandRecord c;
  c.Name = std::move(name);
  c.Aliases = std::move(aliases);
  c.Action = [](cli::InvocationContext&) -> Result<void> { return {}; };
  return c;
}

CommandRecord Group(std::string name, Commands subs, std::string category = "Network") {
  CommandRecord c;
  c.Name = std::move(name);
  c.Category = std::move(category);
  c.Subcommands = std::move(subs);
  return c;
}

// A small tree shaped like the real families: groups with subgroups two and three
// levels deep, a hidden group, a hidden subgroup and a top-level leaf.
Commands Tree() {
  CommandRecord hidden_group = Group("placement-group", {Leaf("list"), Leaf("get")});
  hidden_group.Hidden = true;
  CommandRecord hidden_sub = Group("disk", {Leaf("list")});
  hidden_sub.Hidden = true;
  return {
      Leaf("target"),
      Group("vpc",
            {Leaf("list"), Leaf("get"), Leaf("create", {"c"}), Group("address-prefix", {Leaf("list")}), Leaf("help")}),
      Group("ike-policy", {Leaf("list")}),
      Group("floating-ip", {Leaf("list")}),
      Group("load-balancer", {Group("listener", {Group("policy", {Leaf("list"), Leaf("create")})})}),
      Group("dedicated-host", {Leaf("list"), hidden_sub}),
      Group("security-group", {Group("rule", {Leaf("update")})}),
      Group("snapshot", {Leaf("s-delete")}),
      hidden_group,
      Leaf("help"),
  };
}


TEST(Registry, FlattenedNames) {
  Commands flat = getFlattenedCommands(false, "", "", Tree());
  std::vector<std::string> names;
  for (auto& c : flat) names.push_back(c.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"target", "vpcs", "vpc", "vpc-create", "vpc-address-prefixes",
                                             "ike-policies", "floating-ips", "load-balancer-listener-policies",
                                             "load-balancer-listener-policy-create", "dedicated-hosts",
                                             "dedicated-host-disks", "security-group-rule-update", "snapshots-delete",
                                             "placement-groups", "placement-group", "help"}));
}

TEST(Registry, FlattenedHiddenMarksFollowTheirGroup) {
  Commands flat = getFlattenedCommands(false, "", "", Tree());
  for (auto& c : flat) {
    bool want = c.Name.starts_with("placement-group") || c.Name == "dedicated-host-disks";
    EXPECT_EQ(c.Hidden, want) << c.Name;
  }
}

TEST(Registry, FlattenedKeepAliasesAndHierarchyLosesThem) {
  Commands flat = CLICommandsWithBehavior(Tree(), {1});
  bool seen_flat = false;
  for (auto& c : flat) {
    if (c.Name == "vpc-create") {
      seen_flat = true;
      EXPECT_EQ(c.Aliases, std::vector<std::string>{"c"});
    }
    if (c.Name == "vpc" && !c.Subcommands.empty()) {
      for (auto& s : c.Subcommands) EXPECT_TRUE(s.Aliases.empty()) << s.Name;
    }
  }
  EXPECT_TRUE(seen_flat);
}

// What each behaviour offers at the top level, and what it shows.
TEST(Registry, Behaviours) {
  struct Case {
    int behavior;
    size_t first_flat;  // index of the first flattened entry; npos for none
    bool hierarchy;     // the groups are there
    bool groups_hidden;
    bool flat_hidden;
    bool categories;
  };
  const Case cases[] = {
      {0, 0, false, false, false, false},
      {1, 8, true, true, false, false},
      {2, 10, true, false, true, true},
      {3, std::string::npos, true, false, false, true},
      {4, std::string::npos, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behavior);
    Commands cs = CLICommandsWithBehavior(Tree(), {c.behavior});
    bool has_vpc_group = false, has_vpcs = false;
    for (size_t i = 0; i < cs.size(); ++i) {
      const CommandRecord& r = cs[i];
      if (r.Name == "vpc" && !r.Subcommands.empty()) {
        has_vpc_group = true;
        EXPECT_EQ(r.Hidden, c.groups_hidden);
        EXPECT_EQ(!r.Category.empty(), c.categories);
      }
      if (r.Name == "vpcs") {
        has_vpcs = true;
        EXPECT_EQ(r.Hidden, c.flat_hidden);
        EXPECT_TRUE(r.Category.empty());
      }
    }
    EXPECT_EQ(has_vpc_group, c.hierarchy);
    EXPECT_EQ(has_vpcs, c.first_flat != std::string::npos);
    if (c.first_flat != std::string::npos && c.first_flat < cs.size()) {
      // Behaviour 2 flattens the groups only: the top-level leaves are not repeated.
      if (c.behavior == 2) {
        EXPECT_EQ(cs[c.first_flat].Name, "vpcs");
      }
    }
  }
}

TEST(Registry, GroupComesBeforeItsFlattenedGetInBehaviours1And2) {
  for (int b : {1, 2}) {
    Commands cs = CLICommandsWithBehavior(Tree(), {b});
    auto it = std::find_if(cs.begin(), cs.end(), [](auto& c) { return c.Name == "vpc"; });
    ASSERT_NE(it, cs.end());
    EXPECT_FALSE(it->Subcommands.empty()) << "behaviour " << b;
  }
}

TEST(Registry, ConversionLeavesTheRegistryAlone) {
  Commands tree = Tree();
  CLICommandsWithBehavior(tree, {1});
  CLICommandsWithBehavior(tree, {2});
  EXPECT_EQ(tree[1].Subcommands[2].Aliases, std::vector<std::string>{"c"});
  EXPECT_FALSE(tree[1].Hidden);
}

TEST(Registry, ImpossibleBehaviourIsFatal) { EXPECT_THROW(CLICommandsWithBehavior(Tree(), {5}), FatalError); }

TEST(Registry, FamiliesTakeTheirFixedPlace) {
  RegisterFamily({"vpc", nullptr, [] { return Commands{Group("vpc", {Leaf("list")})}; }});
  RegisterFamily({"region", nullptr, [] { return Commands{Group("region", {Leaf("list")})}; }});
  Commands cs = BuildCLICommands(Families());
  ASSERT_GE(cs.size(), 2u);
  EXPECT_EQ(cs[0].Name, "region");
  EXPECT_EQ(cs[1].Name, "vpc");
  EXPECT_THROW(RegisterFamily({"no-such-family", nullptr, nullptr}), FatalError);
}

TEST(Behavior, NewAndString) {
  struct Case {
    const char* text;
    int want;
  };
  const Case cases[] = {{"", 0},    {"1", 0},   {"1.0", 1},   {"1.0.3", 1}, {"1.05", 0},
                        {"2", 0},   {"2.0", 2}, {"2.0.1", 2}, {"3", 3},     {"3.05", 3},
                        {"3.1", 0}, {"4", 4},   {"4.0.0", 4}, {"0.8.5", 0}, {"5", 0}};
  for (const Case& c : cases) EXPECT_EQ(CommandBehavior::New(c.text).value, c.want) << c.text;
  EXPECT_EQ(CommandBehavior{0}.String(), "0.6");
  EXPECT_EQ(CommandBehavior{3}.String(), "3.0");
  EXPECT_THROW(CommandBehavior{7}.String(), FatalError);
}

TEST(Behavior, VariableRaisesButNeverLowers) {
  setenv("CORVANECLOUD_QV_VERSION", "2.0", 1);
  SetVersionCommandBehavior({0});
  EXPECT_EQ(PluginCommandBehavior().value, 2);
  SetVersionCommandBehavior({3});
  EXPECT_EQ(PluginCommandBehavior().value, 3);
  unsetenv("CORVANECLOUD_QV_VERSION");
  SetVersionCommandBehavior({0});
  EXPECT_EQ(PluginCommandBehavior().value, 0);
}

}  // namespace
}  // namespace qv::plugin::core
