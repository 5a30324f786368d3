// Syntax of flags and of whole commands, the output-format and exclusive-flag checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/errors/errors.hpp"

namespace qv::plugin::definitions {
namespace {

// Sets the feature overrides for the lifetime of the object.
class Features {
 public:
  // Writes "true" or "false" into both feature variables, overwriting earlier values, and the
  // destructor unsets them. A maker must run while the object is alive to see these values.
  Features(bool name_flag, bool convert) {
    setenv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", name_flag ? "true" : "false", 1);
    setenv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", convert ? "true" : "false", 1);
  }
  ~Features() {
    unsetenv("CORVANECLOUD_QV_FEATURE_NAME_FLAG");
    unsetenv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG");
  }
};

// Wraps a string flag in a GenericSyntaxFlag. With no template the syntax derives a placeholder
// from the name ("vpc-id" gives "--vpc-id VPC_ID"), while GetValueTemplate still returns "".
// Callers cast the result back to reach the syntax members.
FlagPtr Text(std::string name, std::string value_template = "", bool required = false) {
  GenericSyntaxFlag g;
  cli::StringFlagDefinition s;
  s.Name = std::move(name);
  g.Flag = cli::MakeFlag(s);
  g.ValueTemplate = std::move(value_template);
  g.Required = required;
  return std::make_shared<const GenericSyntaxFlag>(g);
}

// The name may list several comma-separated names. Each is written with "-" or "--" by its length.
SyntaxFlagPtr Bool(std::string name) {
  BoolSyntaxFlag b;
  b.BoolFlag.Name = std::move(name);
  return std::make_shared<const BoolSyntaxFlag>(b);
}

// For boolean names, single letters get "-" and go first whatever their written order ("force, f"
// gives "-f, --force"), and two long names keep their order. Slices use parentheses by default,
// brackets when EnclosingBracket is set even with NoEnclosing, and nothing with NoEnclosing alone.
// Their placeholders are numbered, as in SUBNET1 SUBNET2. Required enums get parentheses unless
// ForceOptionalBracket asks for brackets.
TEST(FlagSyntax, NamesAndKinds) {
  SliceSyntaxFlag subnet;
  subnet.Flag = std::dynamic_pointer_cast<const GenericSyntaxFlag>(Text("subnet"))->Flag;
  SliceSyntaxFlag bracketed = subnet;
  bracketed.EnclosingBracket = true;
  bracketed.NoEnclosing = true;
  SliceSyntaxFlag bare = subnet;
  bare.NoEnclosing = true;
  EnumSyntaxFlag dir;
  dir.Flag = subnet.Flag;
  dir.Enums = {"inbound", "outbound"};
  dir.Required = true;
  EnumSyntaxFlag forced = dir;
  forced.ForceOptionalBracket = true;
  GenericSyntaxFlag limit = *std::dynamic_pointer_cast<const GenericSyntaxFlag>(Text("connection-limit", "LIMIT"));
  limit.ForceOptionalBracket = true;

  struct Case {
    std::string got, want;
  } cases[] = {
      {Bool("q, quiet")->GetSyntax(), "-q, --quiet"},
      {Bool("force, f")->GetSyntax(), "-f, --force"},
      {Bool("vpc-zone-ingress, vpc-zone")->GetSyntax(), "--vpc-zone-ingress, --vpc-zone"},
      {Bool("output")->GetSyntax(), "--output"},
      {Bool("n")->GetSyntax(), "-n"},
      {std::dynamic_pointer_cast<const SyntaxFlag>(Text("vpc-id"))->GetSyntax(), "--vpc-id VPC_ID"},
      {std::dynamic_pointer_cast<const SyntaxFlag>(Text("vpc-id"))->GetValueTemplate(), ""},
      {limit.GetSyntax(), "[--connection-limit LIMIT]"},
      {subnet.GetSyntax(), "(--subnet SUBNET1 --subnet SUBNET2 ...)"},
      {bracketed.GetSyntax(), "[--subnet SUBNET1 --subnet SUBNET2 ...]"},
      {bare.GetSyntax(), "--subnet SUBNET1 --subnet SUBNET2 ..."},
      {dir.GetSyntax(), "(--subnet inbound | outbound)"},
      {forced.GetSyntax(), "[--subnet inbound | outbound]"},
      {dir.GetValueTemplate(), "inbound | outbound"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Builds a GenericSyntaxFlag member with the given Required and Hidden settings.
TEST(FlagSyntax, Composites) {
  auto member = [](std::string name, bool required, bool hidden) {
    GenericSyntaxFlag g = *std::dynamic_pointer_cast<const GenericSyntaxFlag>(Text(std::move(name)));
    g.Required = required;
    g.Hidden = hidden;
    return std::make_shared<const GenericSyntaxFlag>(g);
  };
  CompositeSyntaxFlag two;
  two.Flags = {member("a", false, false), member("bb", true, false)};
  two.Required = true;
  CompositeSyntaxFlag one = two;
  one.Flags = {member("a", false, true), member("bb", false, false)};
  CompositeSyntaxFlag together = two;
  together.Required = false;
  together.Relationship = FlagsRelationship::Together;
  CompositeSyntaxFlag templated = one;
  templated.Flags = {member("a", false, true)};
  templated.ValueTemplate = "CUSTOM";
  CompositeSyntaxFlag bracket = together;
  bracket.EnclosingBracket = true;
  bracket.EnclosingParenthesis = true;

  // In "two", the required "bb" is listed before the optional "a", and "a" is written "-a" because
  // its name is one letter.
  EXPECT_EQ(two.GetSyntax(), "(--bb BB | -a A)");  // required members first
  // Hidden "a" is dropped. With only one member visible, the group loses its parentheses even
  // though "one" is still Required.
  EXPECT_EQ(one.GetSyntax(), "--bb BB");           // one visible member: no parentheses
  EXPECT_EQ(together.GetSyntax(), "--bb BB -a A");
  // A ValueTemplate replaces the composite's whole syntax.
  EXPECT_EQ(templated.GetSyntax(), "CUSTOM");
  // EnclosingBracket wins over EnclosingParenthesis.
  EXPECT_EQ(bracket.GetSyntax(), "[--bb BB -a A]");
}

// With both features on, each maker yields an id/name alternative. With the name flag off, only
// the id form remains. With conversion off, all three add nothing to the syntax line.
TEST(FlagSyntax, IDNameMakersFollowTheFeatures) {
  struct Case {
    bool name_flag, convert;
    std::string single, repeatable, nic;
  } cases[] = {
      {true, true, "(--vpc-id VPC_ID | --vpc-name VPC_NAME)", "((--id ID1 --id ID2 ...) | (-n Name1 -n Name2 ...))",
       "(--id ID | --instance-name INSTANCE_NAME -n Name)"},
      {false, true, "--vpc-id VPC_ID", "--id ID1 --id ID2 ...", "--id ID"},
      {true, false, "", "", ""},
  };
  for (const auto& c : cases) {
    // The Features object lives through the iteration, so the makers below read that case's
    // settings.
    Features f(c.name_flag, c.convert);
    auto single = GetIDNameFlag("ID.", "Name.", true, "vpc-id", "vpc-name");
    auto repeatable = GetIDNamesFlag("ID.", "Name.", true);
    auto nic = GetNicIDWithInstanceNameFlag("ID.", "Name.", true);
    EXPECT_EQ(GetFlagsSyntax({single}), c.single);
    EXPECT_EQ(GetFlagsSyntax({repeatable}), c.repeatable);
    EXPECT_EQ(GetFlagsSyntax({nic}), c.nic);
  }
}

// Each member's help line names the other member as mutually exclusive. A maker given false for
// required produces brackets in place of parentheses.
TEST(FlagSyntax, IDNameUsagesNameTheOtherFlag) {
  Features f(true, true);
  // FlattenFlags expands the composite into its two member flags, id first.
  auto flat = FlattenFlags({GetIDNameFlag("ID of it.", "Name of it.", false)});
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0]->String(), "--id value\tID of it. This option is mutually exclusive with --n");
  EXPECT_EQ(flat[1]->String(), "-n value\tName of it. This option is mutually exclusive with --id");
  EXPECT_EQ(GetFlagsSyntax({GetIDNameFlag("", "", false)}), "[--id ID | -n Name]");
}

// With both features off, the two makers still return three flags in all, each hidden from help.
TEST(FlagSyntax, HiddenMakersStayRegisteredButHidden) {
  Features f(false, false);
  auto flat = FlattenFlags({GetIDNameFlag("ID.", "Name.", true), GetNewNameFlag("The name.", true)});
  ASSERT_EQ(flat.size(), 3u);
  for (const auto& fl : flat) EXPECT_TRUE(fl->HiddenInHelp()) << fl->GetName();
}

// The usage text is trimmed, and a back-quoted word becomes the placeholder without its quotes.
// The value 15 does not appear. Without a back-quoted word the placeholder is "value", and EnvVar
// "A,B" adds "[%A%, %B%]".
TEST(Int64FlagLine, NoDefaultAndBackQuotedPlaceholder) {
  Int64Flag limit;
  limit.Name = "connection-limit";
  limit.Usage = " The maximum `LIMIT` of connections ";
  limit.Value = 15;
  EXPECT_EQ(limit.String(), "--connection-limit LIMIT\tThe maximum LIMIT of connections");
  limit.Usage = "Limit";
  limit.EnvVar = "A,B";
  EXPECT_EQ(limit.String(), "--connection-limit value\tLimit [%A%, %B%]");
}

// A slice argument appears in the syntax as numbered names ("VPC1 VPC2 ...") and gets one
// description line for each of the two names shown. Enums add "One of: ...".
Argument Arg(std::string name, std::string description, bool slice = false, std::vector<std::string> enums = {}) {
  Argument a;
  a.Name = std::move(name);
  a.Description = std::move(description);
  a.IsSlice = slice;
  a.Enums = std::move(enums);
  return a;
}

Example Ex(std::string command, std::vector<std::string> purposes = {}) {
  Example e;
  e.Command = std::move(command);
  e.Purposes = std::move(purposes);
  return e;
}

// The usage text of a command: syntax line, argument descriptions and examples.
TEST(CommandUsage, Golden) {
  // Conversion is off here, so VPCIDNameFlag adds nothing to the last case's syntax line.
  Features f(true, false);
  Argument region = Arg("REGION_NAME", "Name of the region");
  Argument vpcs = Arg("VPC", "ID of the VPC", true);
  Argument kind = Arg("KIND", "", false, {"a", "b"});
  Argument silent = Arg("NAME", "");
  Example json = Ex("qv x --data '{\"k\": 1}'", {"First.", "Second."});
  Example plain = Ex("qv x y");
  struct Case {
    std::vector<Argument> args;
    std::vector<FlagPtr> flags;
    std::vector<Example> examples;
    std::string want;
  } cases[] = {
      {{region},
       {OutputFormatFlags()},
       {},
       "REGION_NAME [--output JSON] [-q, --quiet]\n\t\tREGION_NAME: Name of the region"},
      {{}, {}, {}, "[-q, --quiet]"},
      {{silent}, {}, {plain}, "NAME [-q, --quiet]\n\nEXAMPLE:\n\t\tqv x y"},
      {{vpcs, kind},
       {ForceFlag()},
       {json},
       "(VPC1 VPC2 ...) KIND [-f, --force] [-q, --quiet]\n\t\tVPC1: ID of the VPC\n\t\tVPC2: ID of the VPC"
       "\n\t\tKIND: One of: a, b.\n\nEXAMPLE:\n\t\tqv x --data \"{\\\"k\\\": 1}\"\n\t\t\t-First.\n\t\t\t-Second."},
      {{},
       {ResourceGroupOrAllFlags(), VPCIDNameFlag()},
       {},
       "[--resource-group-id RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME | --all-resource-groups] "
       "[-q, --quiet]"},
  };
  for (const auto& c : cases) {
    auto cmd = GetCommand("", "x", "d", {}, c.args, c.flags, c.examples);
    EXPECT_EQ(cmd.Usage, c.want);
  }
}

TEST(CommandUsage, RegionGetRecord) {
  Features f(true, false);
  Argument region = Arg("REGION_NAME", "Name of the region");
  auto cmd = GetCommand("Geography", "get", "View details of a region", {}, {region}, {OutputFormatFlags()}, {});
  EXPECT_EQ(cmd.Name, "get");
  EXPECT_EQ(cmd.Category, "Geography");
  EXPECT_TRUE(cmd.Aliases.empty());
  // The order is the visible output flag, then the hidden json flag, then the appended quiet flag.
  ASSERT_EQ(cmd.Flags.size(), 3u);
  EXPECT_EQ(cmd.Flags[0]->String(), "--output value\tSpecify output format, only JSON is supported. One of: JSON.");
  EXPECT_EQ(cmd.Flags[1]->GetName(), "json");
  EXPECT_TRUE(cmd.Flags[1]->HiddenInHelp());
  EXPECT_EQ(cmd.Flags[2]->GetName(), "q, quiet");
  EXPECT_FALSE(cmd.Flags[2]->TakesValue());
}

// With conversion off, the argument appears alongside its AltFlag in parentheses, and its id flag
// is registered but hidden. With conversion on, the argument is replaced by "--id ID", its
// description line disappears, and the alternative leaves the syntax but stays registered first.
TEST(CommandUsage, ArgumentsTurnIntoFlags) {
  // The makers read the features when they run, so each mode builds its own argument.
  auto vpc_arg = [] {
    Argument a = Arg("VPC", "ID of the VPC");
    a.Flag = GetIDOnlyFlag("ID of the VPC", true);
    a.AltFlag = std::dynamic_pointer_cast<const SyntaxFlag>(Text("vpc-name", "", true));
    return a;
  };
  {
    Features f(true, false);
    Argument vpc = vpc_arg();
    auto cmd = GetCommand("", "x", "d", {}, {vpc}, {}, {});
    EXPECT_EQ(cmd.Usage, "(VPC | --vpc-name VPC_NAME) [-q, --quiet]\n\t\tVPC: ID of the VPC");
    ASSERT_EQ(cmd.Flags.size(), 3u);  // the alternative, the hidden id flag, quiet
    EXPECT_EQ(cmd.Flags[0]->GetName(), "vpc-name");
    EXPECT_TRUE(cmd.Flags[1]->HiddenInHelp());
  }
  {
    Features f(true, true);
    Argument vpc = vpc_arg();
    auto cmd = GetCommand("", "x", "d", {}, {vpc}, {}, {});
    EXPECT_EQ(cmd.Usage, "--id ID [-q, --quiet]");
    EXPECT_EQ(cmd.Flags[0]->GetName(), "vpc-name");
  }
}

// Only the first name of a multi-name flag appears in the syntax line.
TEST(CommandUsage, RoutingTableSecondNamesLeaveTheSyntax) {
  EnumSyntaxFlag e;
  cli::StringFlagDefinition s;
  s.Name = "vpc-zone-ingress, vpc-zone";
  e.Flag = cli::MakeFlag(s);
  e.Enums = {"true", "false"};
  auto cmd = GetCommand("", "x", "d", {}, {}, {std::make_shared<const EnumSyntaxFlag>(e)}, {});
  EXPECT_EQ(cmd.Usage, "[--vpc-zone-ingress true | false] [-q, --quiet]");
}

// The command's own quiet flag takes the place of the default one, and the second ForceFlag is
// dropped. The pointer comparison relies on ForceFlag returning the same object on each call.
TEST(CommandUsage, DuplicatesKeepTheFirst) {
  auto own_quiet = Bool("q, quiet");
  auto cmd = GetCommand("", "x", "d", {}, {}, {own_quiet, ForceFlag(), ForceFlag()}, {});
  ASSERT_EQ(cmd.Flags.size(), 2u);
  EXPECT_EQ(cmd.Flags[0], own_quiet);
  EXPECT_EQ(cmd.Flags[1], ForceFlag());
}

// Parses `words` against a list command with the output flags.
Result<std::string> Format(std::vector<std::string> words) {
  cli::CommandLineApp app;
  auto cmd = GetCommand("", "list", "d", {}, {}, {OutputFormatFlags()}, {});
  auto ctx = cli::InvocationContext::ForCommand(app, cmd, words);
  if (!ctx) return std::unexpected(ctx.error());
  return CheckOutputFormat(*ctx);
}

// No format flag gives "". --json, or --output with any casing of json, with or without "=", gives
// "JSON". Any other format, or both flags together, gives an InvalidUsageError.
TEST(OutputFormat, Check) {
  struct Case {
    std::vector<std::string> words;
    std::string want;  // the format, or the error text
  } cases[] = {
      {{}, ""},
      {{"--json"}, "JSON"},
      {{"--output", "Json"}, "JSON"},
      {{"--output=JSON"}, "JSON"},
      {{"--output", "yaml"}, "Incorrect Usage: Invalid output format, only JSON is supported now."},
      {{"--json", "--output", "json"}, "Incorrect Usage: Options '--json', '--output' are exclusive."},
  };
  for (const auto& c : cases) {
    auto got = Format(c.words);
    EXPECT_EQ(got ? *got : got.error().Message(), c.want);
    if (!got) {
      EXPECT_TRUE(got.error().Is<errors::InvalidUsageError>());
    }
  }
}

// A group passes when at most one of its flags was given. Here only "bb" of {"a","bb"} was given,
// and "" matches nothing. In {"q","c","bb"} all three were given, and the error lists them in the
// group's order, not the command line's, each written with "-" or "--" by length.
TEST(ExclusiveFlags, OnlyGivenOnesInListOrder) {
  cli::CommandLineApp app;
  auto cmd = GetCommand("", "x", "d", {}, {}, {Text("a"), Text("bb"), Bool("c")}, {});
  auto ctx = cli::InvocationContext::ForCommand(app, cmd, std::vector<std::string>{"-c", "--bb", "1", "-q"});
  ASSERT_TRUE(ctx);
  EXPECT_TRUE(ValidateExclusiveFlags(*ctx, {"a", "bb"}));
  EXPECT_TRUE(ValidateExclusiveFlags(*ctx, {"", "bb"}));
  auto r = ValidateAllExclusiveFlags(*ctx, {{"a", "c"}, {"q", "c", "bb"}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "Incorrect Usage: Options '-q', '-c', '--bb' are exclusive.");
}

// Every name shown that begins with "share" is beta, while "fileshare", which only contains it, is
// not. AddBetaTag puts "[Beta] " in front. CommandDescriptions holds 56 entries, and at() throws
// out_of_range for an absent name.
TEST(SharedTexts, BetaAndDescriptions) {
  EXPECT_TRUE(IsBetaCmd("share"));
  EXPECT_TRUE(IsBetaCmd("shared"));
  EXPECT_TRUE(IsBetaCmd("share-create"));
  EXPECT_FALSE(IsBetaCmd("fileshare"));
  EXPECT_FALSE(IsBetaCmd("instance-group-manager-action"));
  EXPECT_EQ(AddBetaTag("View and manage file shares"), "[Beta] View and manage file shares");
  EXPECT_EQ(CommandDescriptions().size(), 56u);
  EXPECT_EQ(CommandDescriptions().at("qv"), "Manage Virtual Private Rorir infrastructure service");
  EXPECT_EQ(CommandDescriptions().at("instance-group-manager-policy"),
            "View and manage instance group manager policies");
  EXPECT_TRUE(CommandDescriptions().contains("vpc"));
  EXPECT_FALSE(CommandDescriptions().contains("vpcs"));
  EXPECT_THROW(CommandDescriptions().at("vpcs"), std::out_of_range);
}

// The shared flags take the features of their first use, so each case runs in a
// fresh process.
TEST(SharedTextsDeathTest, ConvertFeatureShowsTheArgumentFlags) {
  // The threadsafe style re-runs the test binary for each child, so the shared flags start
  // uncached there. A forked child would inherit whatever earlier tests in this process had
  // already cached.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool convert : {false, true}) {
    auto check = [convert] {
      Features f(true, convert);
      bool ok =
          GetFlagsSyntax({RequiredZoneFlag(), TrafficDirectionFlag(), TrafficProtocolFlag()}) ==
              (convert ? "--zone ZONE (--direction inbound | outbound) (--protocol all | icmp | tcp | udp)" : "") &&
          RequiredZoneFlag()->HiddenInHelp() == !convert &&
          GetFlagsSyntax({OptionalSubnetIDNameFlag()}) == "[--subnet-id SUBNET_ID | --subnet-name SUBNET_NAME]";
      // The verdict leaves the child only as its exit code, which EXPECT_EXIT checks in the
      // parent.
      std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "") << "convert " << convert;
  }
}

}  // namespace
}  // namespace qv::plugin::definitions
