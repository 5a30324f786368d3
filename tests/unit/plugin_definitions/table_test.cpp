// The record of a leaf of a definition table: conditions, texts and arguments.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin/definitions/command.hpp"
#include "plugin/definitions/packed.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::definitions {
namespace {

// The flag is built once on the first call and kept in a static, so every call returns the same
// pointer. It takes the inner flag of a text flag and adds the enums "a" and "b".
SyntaxFlagPtr Mode() {
  static const SyntaxFlagPtr f = [] {
    EnumSyntaxFlag e;
    e.Flag = TextSyntaxFlag("mode", "How.", false, true, "").Flag;
    e.Enums = {"a", "b"};
    return std::make_shared<const EnumSyntaxFlag>(e);
  }();
  return f;
}
// An entry whose maker yields nothing. LeafRecord shows it adds no flag to the record.
SyntaxFlagPtr NoFlag() { return nullptr; }

// Examples made when the record is built. They follow the static ones, so "qv x --made" comes last
// in the usage.
std::vector<Example> MadeNow() { return {Example{"qv x --made", {"At run time."}}}; }

constexpr std::string_view kKinds[] = {"small", "large"};
constexpr ArgDef kArgs[] = {
    {.name = "THING", .description = "ID of the thing."},
    {.name = "KIND", .enums = kKinds},
};
// Each entry is a maker, optionally with a condition. NO_SUCH_FEATURE counts as off, so -f never
// appears. The VNC flag shows in generation 2 and the json flag in generation 1.
constexpr FlagRef kFlags[] = {
    Mode,
    {ForceFlag, IfFeature("NO_SUCH_FEATURE")},  // an unknown feature is off
    {VNCFlag, InGeneration(2)},
    {JSONFlag, InGeneration(1)},
    NoFlag,
};
// The second example is kept only while GEN1_ACCESS is off. With the variable unset, LeafRecord
// leaves it out.
constexpr ExampleDef kExamples[] = {
    {.command = "qv x 'it' \"now\"", .purposes = {"First.", "Second."}},
    {.command = "qv x --never", .when = UnlessFeature("GEN1_ACCESS")},
};
constexpr CommandDef kLeaves[] = {{
    .name = "x",
    .description = "Do a thing",
    .aliases = {"xx", "x2"},
    .category = Category::Network,
    .args = kArgs,
    .flags = kFlags,
    .examples = kExamples,
    .examples_of = MadeNow,
}};
// Reads the single leaf back out of the packed form of kLeaves.
const CommandView kLeaf = TopLevel(Pack<kLeaves>)[0];

// A tree that shares a list between two groups, with a condition at every level.
Result<void> RunNothing(cli::InvocationContext&) { return {}; }
// No prepare step, and a run step that always succeeds.
constexpr Action kRunNothing = {nullptr, RunNothing};
constexpr CommandDef kPackedLeaves[] = {
    {.name = "list", .description = "List things", .aliases = {"ls", "l"}, .flags = kFlags, .action = kRunNothing},
    {.name = "get", .args = kArgs, .examples = kExamples, .examples_of = MadeNow, .when = InGeneration(2)},
};
// IfFeature on an unknown feature makes "sub" not hold. Its visibility condition is separate,
// generation 1.
constexpr CommandDef kPackedGroup[] = {
    {.name = "sub", .subcommands = kPackedLeaves, .when = IfFeature("NO_SUCH_FEATURE"), .shown = InGeneration(1)}};
// "top" and "again" both refer to kPackedLeaves, so the packed tree must give the same leaves
// under both.
constexpr CommandDef kPackedTop[] = {
    {.name = "top", .category = Category::Storage, .subcommands = kPackedGroup},
    {.name = "again", .subcommands = kPackedLeaves},
};

// A packed tree reads as the tree it was made of, and holds each function once.
TEST(PackedTree, ReadsAsWritten) {
  const Tree& tree = Pack<kPackedTop>;
  const CommandItems top = TopLevel(tree);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].name(), "top");
  EXPECT_EQ(top[0].category(), Category::Storage);
  EXPECT_TRUE(top[0].IsGroup());
  EXPECT_EQ(top[0].description(), "");
  const CommandView sub = top[0].subcommands()[0];
  EXPECT_EQ(sub.name(), "sub");
  EXPECT_EQ(sub.when().feature, "NO_SUCH_FEATURE");
  EXPECT_FALSE(sub.when().feature_off);
  EXPECT_FALSE(sub.when().Holds());
  EXPECT_EQ(sub.shown().generation, 1);
  // Both copies of the shared leaf list must read alike.
  for (const CommandItems leaves : {sub.subcommands(), top[1].subcommands()}) {
    ASSERT_EQ(leaves.size(), 2u);
    const CommandView list = leaves[0], get = leaves[1];
    EXPECT_EQ(list.name(), "list");
    EXPECT_EQ(list.description(), "List things");
    EXPECT_EQ(std::vector<std::string_view>(list.aliases().begin(), list.aliases().end()),
              (std::vector<std::string_view>{"ls", "l"}));
    EXPECT_FALSE(list.IsGroup());
    EXPECT_EQ(list.action().run, &RunNothing);
    // An unset action leaves both of its functions null, as examples_of is for "list".
    EXPECT_EQ(list.action().prepare, nullptr);
    ASSERT_EQ(list.flags().size(), std::size(kFlags));
    for (size_t i = 0; i < std::size(kFlags); ++i) {
      EXPECT_EQ(list.flags()[i].make, kFlags[i].make) << i;
      EXPECT_EQ(list.flags()[i].when.feature, kFlags[i].when.feature) << i;
      EXPECT_EQ(list.flags()[i].when.generation, kFlags[i].when.generation) << i;
    }
    EXPECT_EQ(list.examples_of(), nullptr);
    EXPECT_EQ(get.action().run, nullptr);
    EXPECT_EQ(get.when().generation, 2);
    ASSERT_EQ(get.args().size(), 2u);
    EXPECT_EQ(get.args()[0].name(), "THING");
    EXPECT_EQ(get.args()[0].description(), "ID of the thing.");
    EXPECT_EQ(get.args()[0].flag().make, nullptr);
    EXPECT_TRUE(get.args()[0].enums().empty());
    EXPECT_EQ(std::vector<std::string_view>(get.args()[1].enums().begin(), get.args()[1].enums().end()),
              (std::vector<std::string_view>{"small", "large"}));
    ASSERT_EQ(get.examples().size(), 2u);
    EXPECT_EQ(get.examples()[0].command(), "qv x 'it' \"now\"");
    EXPECT_EQ(std::vector<std::string_view>(get.examples()[0].purposes().begin(), get.examples()[0].purposes().end()),
              (std::vector<std::string_view>{"First.", "Second."}));
    EXPECT_EQ(get.examples()[1].when().feature, "GEN1_ACCESS");
    EXPECT_TRUE(get.examples()[1].when().feature_off);
    EXPECT_EQ(get.examples_of(), &MadeNow);
  }
  // Each maker once, however often the tree names it.
  EXPECT_EQ(tree.makers.size(), std::size(kFlags));
  EXPECT_EQ(tree.examples_of.size(), 1u);
}

class Table : public ::testing::Test {
 protected:
  // Restores generation 2 and the English locale, so a test that changes either does not leak into
  // later tests.
  void TearDown() override {
    CurrentGeneration = 2;
    ASSERT_TRUE(BindLocale("en_US").has_value());
  }
};

// In generation 2 the syntax shows mode in brackets and vnc, with force and json left out. KIND's
// line carries only its enums. In the example, 'it' becomes "it" and "now" becomes \"now\".
TEST_F(Table, LeafRecord) {
  cli::CommandRecord r = GetCommand(kLeaf);
  EXPECT_EQ(r.Name, "x");
  EXPECT_EQ(r.Description, "Do a thing");
  EXPECT_EQ(r.Aliases, (std::vector<std::string>{"xx", "x2"}));
  EXPECT_EQ(r.Category, "Network");  // a leaf carries the category's plain name
  EXPECT_EQ(
      r.Usage,
      "THING KIND [--mode a | b] [--vnc] [-q, --quiet]\n\t\tTHING: ID of the thing.\n\t\tKIND:  One of: small, "
      "large.\n\nEXAMPLE:\n\t\tqv x \"it\" \\\"now\\\"\n\t\t\t-First.\n\t\t\t-Second.\n\t\tqv x --made\n\t\t\t-At "
      "run time.");
  std::vector<std::string> names;
  for (const auto& f : r.Flags) names.push_back(f->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"mode", "vnc", "q, quiet"}));
  EXPECT_EQ(r.Flags[0]->String(), "--mode value\tHow. One of: a, b.");
}

// Conditions are evaluated when GetCommand runs, so changing the generation or a feature between
// calls changes the record.
TEST_F(Table, ConditionsReadTheRunAsItIs) {
  CurrentGeneration = 1;
  cli::CommandRecord r = GetCommand(kLeaf);
  EXPECT_EQ(r.Usage.substr(0, r.Usage.find('\n')), "THING KIND [--mode a | b] [-q, --quiet]");
  EXPECT_EQ(r.Flags[1]->GetName(), "json");  // registered, though hidden from the syntax line
  // Setting GEN1_ACCESS to false brings back the example guarded by UnlessFeature.
  setenv("CORVANECLOUD_QV_FEATURE_GEN1_ACCESS", "false", 1);
  EXPECT_NE(GetCommand(kLeaf).Usage.find("qv x --never"), std::string::npos);
  unsetenv("CORVANECLOUD_QV_FEATURE_GEN1_ACCESS");
}

// Binding a table named "de_DE.all.json" makes GetCommand look up each text as the record is
// built. Texts missing from the table, such as "Second.", stay in English.
TEST_F(Table, TextsAreTranslatedWhenTheRecordIsMade) {
  nlohmann::json table = nlohmann::json::array({
      {{"id", "Do a thing"}, {"translation", "Tu etwas"}},
      {{"id", "ID of the thing."}, {"translation", "ID des Dings."}},
      {{"id", "First."}, {"translation", "Erstens."}},
  });
  ASSERT_TRUE(BindTable("de_DE.all.json", table.dump()).has_value());
  cli::CommandRecord r = GetCommand(kLeaf);
  EXPECT_EQ(r.Description, "Tu etwas");
  EXPECT_NE(r.Usage.find("THING: ID des Dings."), std::string::npos) << r.Usage;
  EXPECT_NE(r.Usage.find("-Erstens.\n"), std::string::npos) << r.Usage;
  EXPECT_NE(r.Usage.find("-Second."), std::string::npos) << r.Usage;  // not in the table: English
}

}  // namespace
}  // namespace qv::plugin::definitions
