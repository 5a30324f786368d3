#include "plugin/core/registry.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin/core/app.hpp"
#include "plugin/core/plugin.hpp"
#include "plugin/core/published.hpp"
#include "plugin/core/records.hpp"
#include "sdk/plugin/plugin.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "unit/plugin_core/fake_context.hpp"

namespace qv::plugin::core {
namespace {

using definitions::Call;
using definitions::Category;
using definitions::IfFeature;
using definitions::Pack;

// Command objects that count how often they are made and run.
int widgets_made = 0, gadgets_made = 0, runs = 0;

struct Widgets {
  Widgets(sdk::terminal::UI&, sdk::context::PluginContext&) { ++widgets_made; }
  Result<void> Run(cli::InvocationContext&) {
    ++runs;
    return {};
  }
};
struct Gadgets {
  Gadgets(sdk::terminal::UI&, sdk::context::PluginContext&) { ++gadgets_made; }
  Result<void> Run(cli::InvocationContext&) {
    ++runs;
    return {};
  }
};

constexpr definitions::Action kWidget = Call<&Widgets::Run>;
constexpr definitions::Action kGadget = Call<&Gadgets::Run>;
// An unknown feature is off: what hides or leaves out the commands below.
constexpr auto kNever = IfFeature("NO_SUCH_FEATURE");

// A tree shaped like the real families: groups with subgroups two and three levels
// deep, a hidden group, a hidden subgroup, a subgroup left out, a top-level leaf.
constexpr CommandDef kPrefixes[] = {{.name = "list", .action = kWidget}};
constexpr CommandDef kVpcSubs[] = {
    {.name = "list", .description = "List VPCs", .action = kWidget},
    {.name = "get", .action = kWidget},
    {.name = "create", .aliases = {"c"}, .action = kWidget},
    {.name = "address-prefix", .subcommands = kPrefixes},
    {.name = "routing-table", .subcommands = kPrefixes, .when = kNever},
};
constexpr CommandDef kVpc[] = {{.name = "vpc", .category = Category::Network, .subcommands = kVpcSubs}};
constexpr CommandDef kListOnly[] = {{.name = "list", .action = kGadget}};
constexpr CommandDef kIke[] = {{.name = "ike-policy", .subcommands = kListOnly}};
constexpr CommandDef kFloating[] = {{.name = "floating-ip", .subcommands = kListOnly}};
constexpr CommandDef kPolicy[] = {{.name = "list", .action = kGadget}, {.name = "create", .action = kGadget}};
constexpr CommandDef kListener[] = {{.name = "policy", .subcommands = kPolicy}};
constexpr CommandDef kLB[] = {{.name = "listener", .subcommands = kListener}};
constexpr CommandDef kLoadBalancer[] = {{.name = "load-balancer", .subcommands = kLB}};
constexpr CommandDef kHostSubs[] = {{.name = "list", .action = kGadget},
                                    {.name = "disk", .subcommands = kListOnly, .shown = kNever}};
constexpr CommandDef kHost[] = {{.name = "dedicated-host", .subcommands = kHostSubs}};
constexpr CommandDef kUpdate[] = {{.name = "update", .action = kGadget}};
constexpr CommandDef kRule[] = {{.name = "rule", .subcommands = kUpdate}};
constexpr CommandDef kSecurityGroup[] = {{.name = "security-group", .subcommands = kRule}};
constexpr CommandDef kSDelete[] = {{.name = "s-delete", .action = kGadget}};
constexpr CommandDef kSnapshot[] = {{.name = "snapshot", .subcommands = kSDelete}};
constexpr CommandDef kPlacementSubs[] = {{.name = "list", .action = kGadget}, {.name = "get", .action = kGadget}};
constexpr CommandDef kPlacement[] = {{.name = "placement-group", .subcommands = kPlacementSubs, .shown = kNever}};
constexpr CommandDef kTarget[] = {{.name = "target", .action = kGadget}};

class Registry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registered out of order: the registry places them.
    for (Family f : {Family{"snapshot", Pack<kSnapshot>}, Family{"vpc", Pack<kVpc>}, Family{"target", Pack<kTarget>},
                     Family{"ike-policy", Pack<kIke>}, Family{"floating-ip", Pack<kFloating>},
                     Family{"load-balancer", Pack<kLoadBalancer>}, Family{"dedicated-host", Pack<kHost>},
                     Family{"security-group", Pack<kSecurityGroup>}, Family{"placement-group", Pack<kPlacement>}})
      RegisterFamily(f);
  }
  void TearDown() override { unsetenv("CORVANECLOUD_QV_VERSION"); }
};

std::vector<std::string> Names(const std::vector<CommandEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

const CommandEntry* Find(const std::vector<CommandEntry>& entries, std::string_view name, bool group) {
  for (const auto& e : entries)
    if (e.name == name && e.IsGroup() == group) return &e;
  return nullptr;
}

TEST_F(Registry, FlattenedNamesInFamilyOrder) {
  EXPECT_EQ(
      Names(TopLevelEntries({0})),
      (std::vector<std::string>{"target", "dedicated-hosts", "dedicated-host-disks", "placement-groups",
                                "placement-group", "vpcs", "vpc", "vpc-create", "vpc-address-prefixes", "floating-ips",
                                "security-group-rule-update", "load-balancer-listener-policies",
                                "load-balancer-listener-policy-create", "ike-policies", "snapshots-delete", "help"}));
}

TEST_F(Registry, FlattenedEntriesKeepAliasesAndFollowTheirGroupsHiddenMark) {
  for (const CommandEntry& e : TopLevelEntries({0})) {
    bool hidden = e.name.starts_with("placement-group") || e.name == "dedicated-host-disks" || e.name == "help";
    EXPECT_EQ(e.hidden, hidden) << e.name;
    EXPECT_TRUE(e.aliases) << e.name;
    EXPECT_FALSE(e.category) << e.name;
  }
  EXPECT_EQ(Find(TopLevelEntries({0}), "vpc-address-prefixes", false)->path, "vpc address-prefix list");
}

// What each behaviour offers at the top level, and what it shows.
TEST_F(Registry, Behaviours) {
  struct Case {
    int behavior;
    bool groups, groups_hidden;  // the hierarchy's vpc
    bool flat, flat_hidden;      // the flattened vpcs
    bool categories;
    size_t size;
  };
  const Case cases[] = {
      {0, false, false, true, false, false, 16}, {1, true, true, true, false, false, 24},
      {2, true, false, true, true, true, 24},    {3, true, false, false, false, true, 10},
      {4, true, false, false, false, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behavior);
    auto entries = TopLevelEntries({c.behavior});
    EXPECT_EQ(entries.size(), c.size);
    const CommandEntry* vpc = Find(entries, "vpc", true);
    ASSERT_EQ(vpc != nullptr, c.groups);
    if (vpc != nullptr) {
      EXPECT_EQ(vpc->hidden, c.groups_hidden);
      EXPECT_EQ(vpc->category, c.categories);
      EXPECT_FALSE(vpc->aliases);
    }
    const CommandEntry* vpcs = Find(entries, "vpcs", false);
    ASSERT_EQ(vpcs != nullptr, c.flat);
    if (vpcs != nullptr) {
      EXPECT_EQ(vpcs->hidden, c.flat_hidden);
    }
    // Behaviour 2 flattens the groups only: the top-level leaves are not repeated.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e.name == "target"; }), 1);
    // Each holds the help command (the application's source answers for it unasked).
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e.name == "help" && !e.def; }), 1);
    EXPECT_TRUE(TopLevelSource({c.behavior})->Has("help"));
  }
}

TEST_F(Registry, GroupComesBeforeItsFlattenedGetInBehaviours1And2) {
  for (int b : {1, 2}) {
    auto entries = TopLevelEntries({b});
    auto it = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.name == "vpc"; });
    ASSERT_NE(it, entries.end());
    EXPECT_TRUE(it->IsGroup()) << "behaviour " << b;
  }
}

TEST_F(Registry, HierarchyGroupsEndWithHelpAndLoseAliases) {
  auto vpc = *Find(TopLevelEntries({3}), "vpc", true);
  auto subs = SubcommandEntries(vpc);
  EXPECT_EQ(Names(subs), (std::vector<std::string>{"list", "get", "create", "address-prefix", "help"}));
  for (const auto& s : subs) EXPECT_FALSE(s.aliases) << s.name;
  EXPECT_TRUE(subs.back().hidden);
  EXPECT_EQ(subs[3].path, "vpc address-prefix");
  EXPECT_EQ(Names(SubcommandEntries(subs[3])), (std::vector<std::string>{"list", "help"}));
  // A hidden subgroup keeps its mark; its leaves do not inherit it in the hierarchy.
  auto host = SubcommandEntries(*Find(TopLevelEntries({3}), "dedicated-host", true));
  EXPECT_TRUE(host[1].hidden);
  EXPECT_FALSE(SubcommandEntries(host[1])[0].hidden);
}

TEST_F(Registry, LegacyWarningsOnlyInBehaviour2) {
  setenv("CORVANECLOUD_QV_VERSION", "2.0", 1);
  auto flat = TopLevelEntries({2});
  EXPECT_TRUE(Find(flat, "vpc-create", false)->warn);
  EXPECT_FALSE(Find(flat, "vpc-create", false)->structure);
  auto subs = SubcommandEntries(*Find(flat, "vpc", true));
  EXPECT_TRUE(subs[1].warn && subs[1].structure);  // get, which the bare name implies
  EXPECT_FALSE(subs[0].warn);
  setenv("CORVANECLOUD_QV_VERSION", "1.0", 1);
  EXPECT_FALSE(Find(TopLevelEntries({2}), "vpc-create", false)->warn);
}

TEST_F(Registry, SubcommandsOfTheDefinitions) {
  EXPECT_TRUE(HasSubcommand("vpc", "create"));
  EXPECT_TRUE(HasSubcommand("vpc", "help"));
  EXPECT_FALSE(HasSubcommand("vpc", "routing-table"));  // left out by its condition
  EXPECT_FALSE(HasSubcommand("vpc", "my-vpc"));
  EXPECT_FALSE(HasSubcommand("target", "help"));  // a leaf has no help of its own
  EXPECT_FALSE(HasSubcommand("subnet", "list"));
}

// The bare form of a top-level resource names its get, with version behaviours 1 and 2.
TEST_F(Registry, ImpliedGetOfATopLevelResource) {
  using Words = std::vector<std::string>;
  struct Case {
    int version;
    Words in, out;
  };
  const Case cases[] = {
      {1, {"qv", "vpc"}, {"qv", "vpc", "get"}},
      {2, {"qv", "vpc", "my-vpc", "--json"}, {"qv", "vpc", "get", "my-vpc", "--json"}},
      {1, {"qv", "vpc", "create", "x"}, {"qv", "vpc", "create", "x"}},
      {1, {"qv", "vpc", "help"}, {"qv", "vpc", "help"}},
      {1, {"qv", "vpc", "routing-table"}, {"qv", "vpc", "get", "routing-table"}},  // left out by its condition
      {1, {"qv", "subnet", "x"}, {"qv", "subnet", "get", "x"}},                    // no such family: get as well
      {1, {"qv", "vpn-server", "x"}, {"qv", "vpn-server", "x"}},                   // not a top-level resource
      {0, {"qv", "vpc"}, {"qv", "vpc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in[1] + " " + std::to_string(c.version));
    SetVersionCommandBehavior({c.version});
    SetImpliedGetByArgs(false);
    EXPECT_EQ(UpdateArgsForTopLevelResource(c.in), c.out);
    EXPECT_EQ(ImpliedGetByArgs(), c.in != c.out);
  }
  SetVersionCommandBehavior({0});
  SetImpliedGetByArgs(false);
}

TEST_F(Registry, UnknownFamilyIsFatal) {
  EXPECT_THROW(RegisterFamily({"no-such-family", Pack<kTarget>}), FatalError);
}

TEST(RegistryBehaviour, ImpossibleBehaviourIsFatal) { EXPECT_THROW(TopLevelEntries({5}), FatalError); }

// A run builds records for the list and completes, and makes the object of, only the
// command it dispatches.
// The UI and context of a run, published while it lives: records are made with them.
struct PublishedRun {
  io::StringReader in{""};
  io::StringWriter out, err;
  std::unique_ptr<sdk::terminal::UI> ui = sdk::terminal::NewTerminalUI(in, out, err);
  FakeContext context;
  PublishedRun() {
    PublishUI(ui.get());
    SetGlobalPluginContext(&context);
  }
  ~PublishedRun() {
    PublishUI(nullptr);
    SetGlobalPluginContext(nullptr);
  }
};

TEST_F(Registry, DispatchMakesOnlyItsFamilysObject) {
  sdk::terminal::SetColorsOff(true);
  PublishedRun run;
  io::StringWriter& out = run.out;
  io::StringWriter& err = run.err;
  cli::CommandLineApp app;
  app.Writer = &out;
  app.ErrWriter = &err;
  app.Commands = LightRecords(TopLevelEntries({0}));
  for (const auto& c : app.Commands) {
    if (c.Name == "help") continue;  // made whole: it has nothing to render
    EXPECT_TRUE(c.Flags.empty() && !c.Action && c.Complete) << c.Name;
  }
  EXPECT_EQ(cli::ExitStatus(app.Run({"qv", "vpc-create"})), 0) << err.str();
  EXPECT_EQ(cli::ExitStatus(app.Run({"qv", "vpcs"})), 0) << err.str();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(widgets_made, 1);
  EXPECT_EQ(gadgets_made, 0);
}

// The application's source looks a command up by name or alias, the first of the
// behaviour's order winning, and makes one record per command however it is named.
TEST_F(Registry, TopLevelSourceFindsTheFirstByNameOrAlias) {
  const PublishedRun run;
  auto flat = TopLevelSource({0});
  cli::CommandRecord* create = flat->Find("vpc-create");
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->Name, "vpc-create");
  EXPECT_EQ(flat->Find("c"), create);
  EXPECT_EQ(flat->Find("vpc-create"), create);
  EXPECT_EQ(flat->Find("no-such-command"), nullptr);
  EXPECT_EQ(flat->Find("vpc-no-such-command"), nullptr);
  // A name that a group's own name ends differently in.
  ASSERT_NE(flat->Find("ike-policies"), nullptr);
  EXPECT_EQ(flat->Find("ike-policies")->Name, "ike-policies");
  ASSERT_NE(flat->Find("h"), nullptr);
  EXPECT_EQ(flat->Find("h")->Name, "help");
  std::vector<cli::CommandSummary> listed;
  flat->List(listed);
  ASSERT_EQ(listed.size(), 16u);
  EXPECT_EQ(listed[7].Name, "vpc-create");
  EXPECT_EQ(listed[7].Aliases, std::vector<std::string_view>{"c"});
  // Behaviour 1 lists the hierarchy's groups first: "vpc" is the group, not the get.
  cli::CommandRecord* vpc = TopLevelSource({1})->Find("vpc");
  ASSERT_NE(vpc, nullptr);
  EXPECT_FALSE(vpc->Subcommands.empty());
  EXPECT_TRUE(vpc->Hidden);
  EXPECT_TRUE(TopLevelSource({0})->Find("vpc")->Subcommands.empty());
}

// The host gets the same record whether it is built whole or written a command at a time.
TEST_F(Registry, MetadataStreamedAsBuilt) {
  char dir[] = "/tmp/qv-metadata-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  setenv("CORVANECLOUD_CONFIG_HOME", dir, 1);  // no plug-in directory: no context of its own
  SetPluginVersion(std::string(kPluginVersion));
  TarnixCliPlugin plugin;
  io::StringWriter streamed;
  plugin.SendMetadata(streamed);
  const std::string whole = sdk::plugin::EncodeMetadata(sdk::plugin::WithSDKVersion(plugin.GetMetadata()));
  EXPECT_EQ(streamed.str(), whole);
  EXPECT_NE(whole.find(R"("Name":"vpc-address-prefixes")"), std::string::npos);
  EXPECT_NE(whole.find(R"("Name":"help","Alias":"","Aliases":["h"])"), std::string::npos);
  unsetenv("CORVANECLOUD_CONFIG_HOME");
  rmdir(dir);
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
