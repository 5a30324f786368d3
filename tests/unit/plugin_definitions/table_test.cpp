// The record of a leaf of a definition table: conditions, texts and arguments.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::definitions {
namespace {

SyntaxFlagPtr Mode() {
  static const SyntaxFlagPtr f = [] {
    EnumSyntaxFlag e;
    e.Flag = TextSyntaxFlag("mode", "How.", false, true, "").Flag;
    e.Enums = {"a", "b"};
    return std::make_shared<const EnumSyntaxFlag>(e);
  }();
  return f;
}
SyntaxFlagPtr NoFlag() { return nullptr; }

std::vector<Example> MadeNow() { return {Example{"qv x --made", {"At run time."}}}; }

constexpr std::string_view kKinds[] = {"small", "large"};
constexpr ArgDef kArgs[] = {
    {.name = "THING", .description = "ID of the thing."},
    {.name = "KIND", .enums = kKinds},
};
constexpr FlagRef kFlags[] = {
    Mode,
    {ForceFlag, IfFeature("NO_SUCH_FEATURE")},  // an unknown feature is off
    {VNCFlag, InGeneration(2)},
    {JSONFlag, InGeneration(1)},
    NoFlag,
};
constexpr ExampleDef kExamples[] = {
    {.command = "qv x 'it' \"now\"", .purposes = {"First.", "Second."}},
    {.command = "qv x --never", .when = UnlessFeature("GEN1_ACCESS")},
};
constexpr CommandDef kLeaf = {
    .name = "x",
    .description = "Do a thing",
    .aliases = {"xx", "x2"},
    .category = Category::Network,
    .args = kArgs,
    .flags = kFlags,
    .examples = kExamples,
    .examples_of = MadeNow,
};

class Table : public ::testing::Test {
 protected:
  void TearDown() override {
    CurrentGeneration = 2;
    ASSERT_TRUE(BindLocale("en_US").has_value());
  }
};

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

TEST_F(Table, ConditionsReadTheRunAsItIs) {
  CurrentGeneration = 1;
  cli::CommandRecord r = GetCommand(kLeaf);
  EXPECT_EQ(r.Usage.substr(0, r.Usage.find('\n')), "THING KIND [--mode a | b] [-q, --quiet]");
  EXPECT_EQ(r.Flags[1]->GetName(), "json");  // registered, though hidden from the syntax line
  setenv("CORVANECLOUD_QV_FEATURE_GEN1_ACCESS", "false", 1);
  EXPECT_NE(GetCommand(kLeaf).Usage.find("qv x --never"), std::string::npos);
  unsetenv("CORVANECLOUD_QV_FEATURE_GEN1_ACCESS");
}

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
