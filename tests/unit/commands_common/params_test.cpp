// Command inputs from arguments, ID flags and name flags.
#include "commands/common/params.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/common/name_lookup.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

using testing::Console;
using ::testing::ElementsAre;
using testing::FeatureOverride;
using testing::Invocation;
using testing::ListFlag;
using testing::SwitchFlag;
using testing::TextFlag;

// Every flag that any input in these tests names, so each invocation parses one shared set of
// flags; a list flag such as "--ids" collects each time it is given.
std::vector<plugin::cli::FlagPtr> AllFlags() {
  return {TextFlag("id"),    TextFlag("n"),    TextFlag("vpc-id"),    TextFlag("vpc-name"), ListFlag("ids"),
          ListFlag("names"), TextFlag("name"), TextFlag("direction"), TextFlag("output"),   SwitchFlag("json")};
}

// Runs GetParamValues over a fresh command line per call. The invocation is kept as a member so
// the context that Params points into outlives the call, and the console's streams stay readable
// afterwards.
class ParamsTest : public testing::HelpersTest {
 protected:
  // Resolves `inputs` for the command line `words`; stderr and stdout are kept.
  Result<std::vector<std::string>> Resolve(std::vector<ArgFlagParam*> inputs, const std::vector<std::string>& words) {
    // Each call replaces the previous invocation, so flags from an earlier command line never
    // carry into the next one.
    invocation = std::make_unique<Invocation>(AllFlags(), words);
    Params p{invocation->ctx.get(), &context, console.ui.get(), std::move(inputs)};
    return GetParamValues(p);
  }
  // Success reads as "", so a single EXPECT_EQ against "" or against a message checks both the
  // outcome and the text.
  std::string Error(const Result<std::vector<std::string>>& r) { return r ? "" : r.error().Message(); }

  Console console;
  std::unique_ptr<Invocation> invocation;
};

// An address-prefix input read as the PREFIX argument, by --id or by name through -n; each call
// gives a fresh copy, so Value and Values set by one resolve do not leak into another.
ArgFlagParam Prefix() { return {.ResourceType = kAddressPrefix, .ArgName = "PREFIX", .IDFlag = "id", .NameFlag = "n"}; }

// An ID flag's text is taken as it stands ("anything" with no request sent). Names go through
// lookup: "main" becomes v1, and the prefix is then found under v1 with one GET. Giving both flags
// for one input is a usage error.
TEST_F(ParamsTest, IDFlagNameFlagOrBoth) {
  vpcs.AddVpc({{"id", "v1"}, {"name", "main"}});
  api.Seed("/v1/vpcs/v1/address_prefixes", {{"id", "p1"}, {"name", "pre"}});
  ArgFlagParam vpc{.ResourceType = kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name"};
  // v2 is a separate copy of vpc, so the second resolve starts from an input that the first
  // resolve did not touch.
  ArgFlagParam v2 = vpc, prefix = Prefix();

  auto by_id = Resolve({&vpc}, {"--vpc-id", "anything"});
  EXPECT_THAT(*by_id, ElementsAre("anything"));
  EXPECT_TRUE(server.Requests().empty());

  // Listing v2 as an ancestor makes "pre" be looked up under the VPC ID that v2 resolves to, which
  // gives the path /v1/vpcs/v1/address_prefixes.
  prefix.Ancestors = {&v2};
  auto by_name = Resolve({&v2, &prefix}, {"--vpc-name", "main", "-n", "pre"});
  ASSERT_TRUE(by_name) << Error(by_name);
  EXPECT_THAT(*by_name, ElementsAre("v1", "p1"));
  EXPECT_EQ(prefix.Value, "p1");
  EXPECT_EQ(Gets("/v1/vpcs/v1/address_prefixes"), 1u);

  ArgFlagParam both = Prefix();
  EXPECT_EQ(Error(Resolve({&both}, {"--id", "p", "-n", "pre"})),
            "Incorrect Usage: Options '--id', '-n' are exclusive.");
}

// A child named by name resolves the parent it lists first, even when only the
// child's input is given.
TEST_F(ParamsTest, UnresolvedAncestorIsLookedUpFirst) {
  vpcs.AddVpc({{"id", "v1"}, {"name", "main"}});
  api.Seed("/v1/vpcs/v1/address_prefixes", {{"id", "p1"}, {"name", "pre"}});
  // The VPC input is not passed to Resolve and has no ArgName. It is still resolved from
  // --vpc-name, because the prefix lists it as an ancestor, and its Value is set to v1.
  ArgFlagParam vpc{.ResourceType = kVPC, .IDFlag = "vpc-id", .NameFlag = "vpc-name", .IsFlagOptional = true};
  ArgFlagParam prefix = Prefix();
  prefix.Ancestors = {&vpc};
  auto r = Resolve({&prefix}, {"--vpc-name", "main", "-n", "pre"});
  ASSERT_TRUE(r) << Error(r);
  EXPECT_EQ(vpc.Value, "v1");
  EXPECT_THAT(*r, ElementsAre("p1"));
}

// Positional words fill inputs in order and the last input, a list, takes the rest. In the first
// case "a" goes to first and "b","c" go to the list, while the "--id" value does not replace "a".
// With first optional and one word, the word goes to the required list and first holds {""}. One
// word for two required inputs is a usage error. No case sends a request, since words are IDs.
TEST_F(ParamsTest, PositionalArgumentsAreIDs) {
  struct Case {
    std::vector<bool> optional;  // IsArgOptional of each input; the last is a list
    std::vector<std::string> words;
    std::vector<std::vector<std::string>> want;
    std::string error;
  } cases[] = {
      {{false, false}, {"a", "b", "c", "--id", "ignored"}, {{"a"}, {"b", "c"}}, ""},
      {{true, false}, {"b"}, {{""}, {"b"}}, ""},
      {{true, false}, {"a", "b"}, {{"a"}, {"b"}}, ""},
      {{false, false}, {"a"}, {{"a"}, {}}, "Incorrect Usage: Missing required parameters. Please check help."},
  };
  for (const auto& c : cases) {
    std::string label = ::testing::PrintToString(c.words);
    // Built fresh for each case so Values starts empty.
    ArgFlagParam first{.IDFlag = "id", .NameFlag = "n", .IsArgOptional = c.optional[0]};
    ArgFlagParam last{.IDFlag = "ids", .NameFlag = "names", .IsSlice = true, .IsArgOptional = c.optional[1]};
    auto r = Resolve({&first, &last}, c.words);
    EXPECT_EQ(Error(r), c.error) << label;
    EXPECT_EQ(first.Values, c.want[0]) << label;
    EXPECT_EQ(last.Values, c.want[1]) << label;
  }
  EXPECT_TRUE(server.Requests().empty());
}

// With CONVERT_ARG_TO_FLAG on for this scope, a positional argument prints a deprecation warning
// to stderr, but not when "--output json" is given.
TEST_F(ParamsTest, DeprecationWarningOnlyWithTheSwitchAndNoJSON) {
  FeatureOverride convert("CONVERT_ARG_TO_FLAG", true);
  ArgFlagParam a{.IDFlag = "id"};
  ASSERT_TRUE(Resolve({&a}, {"x"}));
  EXPECT_THAT(console.err.str(), ::testing::HasSubstr("Deprecated: Run the command line with positonal arguments"));
  console.err.clear();
  ASSERT_TRUE(Resolve({&a}, {"x", "--output", "json"}));
  EXPECT_EQ(console.err.str(), "");
}

// A list flag given twice yields both values while Value stays empty; when the list is filled from
// positional words, Value holds the first word, "x".
TEST_F(ParamsTest, ListInputs) {
  ArgFlagParam ids{.IDFlag = "ids", .NameFlag = "names", .IsSlice = true};
  auto r = Resolve({&ids}, {"--ids", "a", "--ids", "b"});
  EXPECT_THAT(*r, ElementsAre("a", "b"));
  EXPECT_EQ(ids.Value, "");

  ArgFlagParam args{.IDFlag = "ids", .IsSlice = true};
  r = Resolve({&args}, {"x", "y", "z"});
  EXPECT_THAT(*r, ElementsAre("x", "y", "z"));
  EXPECT_EQ(args.Value, "x");
}

// Optional inputs given by no flag resolve without error, and an empty --names value for an
// optional list adds no values and sends no lookup.
TEST_F(ParamsTest, AbsentOptionalInputs) {
  ArgFlagParam id_only{.IDFlag = "vpc-id", .IsFlagOptional = true};
  ArgFlagParam pair{.IDFlag = "id", .NameFlag = "n", .IsFlagOptional = true};
  ArgFlagParam plain{.NameFlag = "direction", .IsFlagOptional = true};
  ArgFlagParam empty_name{.IDFlag = "ids", .NameFlag = "names", .IsSlice = true, .IsFlagOptional = true};
  auto r = Resolve({&id_only, &pair, &plain, &empty_name}, {"--names", ""});
  ASSERT_TRUE(r) << Error(r);
  EXPECT_THAT(*r, ElementsAre("", ""));
  EXPECT_TRUE(pair.Values.empty());
  EXPECT_TRUE(empty_name.Values.empty());
  EXPECT_TRUE(server.Requests().empty());
}

// ResolveInputs: an optional looked-up input given by neither flag stays empty, as a
// plain one does; a required one named only by an empty name is a usage error, as it is
// for GetParamValues.
TEST_F(ParamsTest, ResolveInputsLeavesOptionalLookupsEmpty) {
  // ResolveInputs returns one list per input: {"t"} for the plain name input and {""} for the
  // optional VPC given by neither flag.
  invocation = std::make_unique<Invocation>(AllFlags(), std::vector<std::string>{"--name", "t"});
  auto r = ResolveInputs(*invocation->ctx, context, *console.ui,
                         {{.ArgName = "NAME", .NameFlag = "name", .IsFlagOptional = true},
                          {.ResourceType = kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name",
                           .IsFlagOptional = true}});
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(*r, (InputValues{{"t"}, {""}}));

  // An empty --vpc-name on a required input fails before any lookup, and the message uses ArgName;
  // GetParamValues gives the same wording for an empty list name.
  invocation = std::make_unique<Invocation>(AllFlags(), std::vector<std::string>{"--vpc-name", ""});
  auto required = ResolveInputs(*invocation->ctx, context, *console.ui,
                                {{.ResourceType = kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name"}});
  ASSERT_FALSE(required);
  EXPECT_EQ(required.error().Message(), "Incorrect Usage: VPC is required.");
  ArgFlagParam names{.ArgName = "VPCS", .IDFlag = "ids", .NameFlag = "names", .IsSlice = true};
  EXPECT_EQ(Error(Resolve({&names}, {"--names", ""})), "Incorrect Usage: VPCS is required.");
  EXPECT_TRUE(server.Requests().empty());
}

// An ID flag given only as empty text names nothing, as an empty name does: a usage
// error for a required input, whatever flags it has; an optional one keeps the text.
TEST_F(ParamsTest, AnEmptyIDNamesNothing) {
  // An empty ID alone is refused for a required input, whether single, paired with a name flag or
  // a list. A list that also has a non-empty ID passes, and an optional input keeps the empty text
  // without error.
  struct Case {
    ArgFlagParam input;
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {Prefix(), {"--id", ""}, "Incorrect Usage: PREFIX is required."},
      {{.ArgName = "VPC", .IDFlag = "vpc-id"}, {"--vpc-id", ""}, "Incorrect Usage: VPC is required."},
      {{.ArgName = "VPCS", .IDFlag = "ids", .NameFlag = "names", .IsSlice = true},
       {"--ids", "", "--ids", ""},
       "Incorrect Usage: VPCS is required."},
      {{.ArgName = "VPCS", .IDFlag = "ids", .NameFlag = "names", .IsSlice = true}, {"--ids", "a", "--ids", ""}, ""},
      {{.ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name", .IsFlagOptional = true}, {"--vpc-id", ""}, ""},
  };
  for (auto& c : cases) {
    std::string label = ::testing::PrintToString(c.words);
    EXPECT_EQ(Error(Resolve({&c.input}, c.words)), c.error) << label;
  }
  EXPECT_TRUE(server.Requests().empty());
}

// The missing-input message depends on both switches. With neither on it is generic; with
// conversion alone it names the ID flag; with both it names both flags, the short name flag also
// shown with two dashes as "--n". An input with only a name flag reports that flag.
TEST_F(ParamsTest, MissingRequiredInputBySwitches) {
  struct Case {
    bool convert, name_flag;
    std::string want;
  } cases[] = {
      {false, false, "Incorrect Usage: Missing required parameters. Please check help."},
      {true, false, "Incorrect Usage: option for --id is required."},
      {true, true, "Incorrect Usage: One of these flags is required: '--id', '--n'"},
  };
  for (const auto& c : cases) {
    FeatureOverride convert("CONVERT_ARG_TO_FLAG", c.convert), name("NAME_FLAG", c.name_flag);
    ArgFlagParam input = Prefix();
    EXPECT_EQ(Error(Resolve({&input}, {})), c.want) << c.convert << c.name_flag;
  }
  FeatureOverride convert("CONVERT_ARG_TO_FLAG", true);
  ArgFlagParam plain{.NameFlag = "direction"};
  EXPECT_EQ(Error(Resolve({&plain}, {})), "Incorrect Usage: option for --direction is required.");
}

TEST_F(ParamsTest, FailedLookupIsReportedOnce) {
  ArgFlagParam input = Prefix();
  // The lookup is pointed at VPCs, of which none were added, so the name "ghost" matches nothing.
  input.ResourceType = kVPC;
  auto r = Resolve({&input}, {"-n", "ghost"});
  ASSERT_FALSE(r);
  EXPECT_EQ(plugin::cli::ExitStatus(Result<void>(std::unexpected(r.error()))), 1);
  // The failure is printed to stderr once, in the FAILED form, and the returned error still maps
  // to exit status 1.
  EXPECT_EQ(console.err.str(), "FAILED\nCan not find the resource with name: ghost\n\n");
}

// GetNewName takes the argument over the --name flag ("arg" wins over "flag") and otherwise uses
// the flag. With neither given it returns "" when optional, else an error whose wording follows
// the conversion switch.
TEST_F(ParamsTest, NewName) {
  struct Case {
    std::vector<std::string> words;
    bool optional, convert;
    std::string want, error;
  } cases[] = {
      {{"arg", "--name", "flag"}, false, false, "arg", ""},
      {{"--name", "flag"}, false, false, "flag", ""},
      {{}, true, false, "", ""},
      {{}, false, false, "", "Incorrect Usage: NEW_NAME is required."},
      {{}, false, true, "", "Incorrect Usage: option for --name is required."},
  };
  for (const auto& c : cases) {
    FeatureOverride convert("CONVERT_ARG_TO_FLAG", c.convert);
    Invocation inv(AllFlags(), c.words);
    ArgFlagParam input{.ArgName = "NEW_NAME", .NameFlag = "n", .IsFlagOptional = c.optional};
    auto r = GetNewName({inv.ctx.get(), &context, console.ui.get(), {&input}});
    std::string label = ::testing::PrintToString(c.words);
    // One comparison covers both outcomes: the value on success, the message on failure.
    EXPECT_EQ(r ? *r : r.error().Message(), c.error.empty() ? c.want : c.error) << label;
  }
}

// ValidateEnum matches under Unicode case folding: "InBound", "ärger" against "ÄRGER", and a
// Kelvin sign folding to k all pass. A non-empty last argument replaces the listed options in the
// message. IsValidEnumOption matches exactly, so "TCP" is refused, and a given name takes the
// flag's place in its message.
TEST(EnumChecks, FoldedOrExact) {
  EXPECT_TRUE(ValidateEnum({"inbound", "outbound"}, "InBound", "--direction", ""));
  EXPECT_TRUE(ValidateEnum({"ÄRGER"}, "ärger", "x", ""));
  EXPECT_TRUE(ValidateEnum({"daily", "weekly"}, "wee\u212Aly", "trigger-frequency", ""));  // a Kelvin sign
  EXPECT_EQ(ValidateEnum({"inbound", "outbound"}, "in", "--direction", "").error().Message(),
            "Incorrect Usage: Options for --direction are inbound, outbound.");
  EXPECT_EQ(ValidateEnum({"a"}, "b", "x", "Pick a.").error().Message(), "Incorrect Usage: Pick a.");

  plugin::definitions::EnumSyntaxFlag flag;
  flag.Flag = TextFlag("protocol");
  flag.Enums = {"tcp", "udp"};
  EXPECT_TRUE(IsValidEnumOption("tcp", flag, ""));
  EXPECT_EQ(IsValidEnumOption("TCP", flag, "").error().Message(),
            "Incorrect Usage: Options for --protocol are tcp, udp.");
  EXPECT_EQ(IsValidEnumOption("x", flag, "PROTO").error().Message(),
            "Incorrect Usage: Options for PROTO are tcp, udp.");
}

// Lower takes only "true" and "false"; AnyCase takes those two words in any case. Forms takes 1/0,
// t/T, f/F, and true/false in lower, upper or capitalized form, refusing mixed case, empty and
// padded words. Every refusal carries the same message.
TEST(BooleanWords, EachSpellingTakesItsFormsAndRefusesTheRest) {
  using enum BooleanSpelling;
  struct Case {
    std::string_view word;
    BooleanSpelling spelling;
    std::optional<bool> want;  // none: refused
  };
  const Case cases[] = {
      {"true", Lower, true},    {"false", Lower, false},  {"True", Lower, {}},     {"1", Lower, {}},
      {"TRUE", AnyCase, true},  {"fAlSe", AnyCase, false}, {"t", AnyCase, {}},     {"yes", AnyCase, {}},
      {"1", Forms, true},       {"t", Forms, true},       {"T", Forms, true},      {"TRUE", Forms, true},
      {"True", Forms, true},    {"0", Forms, false},      {"f", Forms, false},     {"FALSE", Forms, false},
      {"False", Forms, false},  {"tRuE", Forms, {}},      {"yes", Forms, {}},      {"", Forms, {}},
      {" true", Forms, {}},
  };
  for (const Case& c : cases) {
    auto r = TrueOrFalse(c.word, "flag", c.spelling);
    if (c.want) {
      ASSERT_TRUE(r) << c.word;
      EXPECT_EQ(*r, *c.want) << c.word;
    } else {
      ASSERT_FALSE(r) << c.word;
      EXPECT_EQ(r.error().Message(), "Incorrect Usage: options for flag are true, false") << c.word;
    }
  }
}

}  // namespace
}  // namespace qv::commands::common
