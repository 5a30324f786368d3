// The wizard questions with piped answers.
#include "commands/common/prompts.hpp"

#include <gtest/gtest.h>

#include "models/security_group.hpp"
#include "models/subnet.hpp"
#include "sdk/terminal/color.hpp"

namespace qv::commands::common {
namespace {

// Pairs a prompt writer with a reader preloaded with the piped answers, and turns colours off so
// prompts compare as plain text.
struct Asked {
  io::StringWriter out;
  io::StringReader in;
  explicit Asked(std::string answers) : in(std::move(answers)) { sdk::terminal::SetColorsOff(true); }
};

// The complaint SelectOne prints for an answer that is out of range or not a number.
constexpr const char* kOneRange = "Please enter a number between 1 to 3.\n";

// An empty answer takes the default. With default 1 the result is index 0, since results are
// zero-based while the prompt is one-based. "0", "4" and "x" each draw the range message and a
// fresh prompt, then "3" yields 2.
TEST(Prompts, SelectOne) {
  struct Case {
    std::string answers;
    size_t want;
    std::string out;
  } cases[] = {
      {"\n", 0, "Pick[1]> "},
      {"0\n4\nx\n3\n", 2,
       std::string("Pick[1]> ") + kOneRange + "Pick[1]> " + kOneRange + "Pick[1]> " + kOneRange + "Pick[1]> "},
  };
  for (const auto& c : cases) {
    Asked a(c.answers);
    auto got = SelectOne(a.out, "Pick", 3, 1, a.in);
    ASSERT_TRUE(got) << c.answers;
    EXPECT_EQ(*got, c.want) << c.answers;
    EXPECT_EQ(a.out.str(), c.out) << c.answers;
  }
  // The overload over a list returns the chosen element itself: "2" picks "b".
  Asked typed("2\n");
  EXPECT_EQ(*SelectOne(typed.out, "Pick", std::vector<std::string>{"a", "b"}, 1, typed.in), "b");
}

// Empty takes defaults {1}, giving {0}. "3 3 1" gives {0, 2}, sorted and without the duplicate. "1
// 2" with a double space is refused once. An empty answer with no defaults is refused even when
// min is 0, and "4" is out of range.
TEST(Prompts, SelectMany) {
  const std::string bad = "Please enter numbers between 1 to 3, use space as separator among the list.\n";
  struct Case {
    std::string answers;
    int min;
    std::vector<int> defaults;
    std::vector<size_t> want;
    int complaints;
  } cases[] = {
      {"\n", 1, {1}, {0}, 0},   {"3 3 1\n", 1, {1}, {0, 2}, 0}, {"1  2\n2\n", 1, {1}, {1}, 1},
      {"\n2\n", 1, {}, {1}, 1}, {"\n2\n", 0, {}, {1}, 1},       {"4\n1\n", 1, {}, {0}, 1},
  };
  for (const auto& c : cases) {
    Asked a(c.answers);
    auto got = SelectMany(a.out, "Pick", 3, c.min, 10, c.defaults, a.in);
    ASSERT_TRUE(got) << c.answers;
    EXPECT_EQ(*got, c.want) << c.answers;
    size_t n = 0;
    // Counts non-overlapping occurrences of the complaint in the whole output.
    for (size_t at = 0; (at = a.out.str().find(bad, at)) != std::string::npos; at += bad.size()) ++n;
    EXPECT_EQ(n, static_cast<size_t>(c.complaints)) << c.answers << a.out.str();
  }
  // With a maximum of 2, picking three draws the count message instead of the range one; the "1"
  // that follows is accepted.
  Asked counted("1 2 3\n1\n");
  auto got = SelectMany(counted.out, "Pick", 3, 1, 2, {}, counted.in);
  EXPECT_EQ(counted.out.str(),
            "Pick []> 3 items has been selected, please select items counter between 1 and 2.\nPick []> ");
  EXPECT_EQ(*got, std::vector<size_t>{0});
  // Defaults are shown as given, one-based and space-separated: "[1 3]".
  Asked shown("\n");
  ASSERT_TRUE(SelectMany(shown.out, "Pick", 3, 1, 10, {1, 3}, shown.in));
  EXPECT_EQ(shown.out.str(), "Pick [1 3]> ");
}

// Zero options fail at once without printing anything, for every selection form.
TEST(Prompts, NoOptionsIsAnError) {
  Asked a("1\n");
  auto one = SelectOne(a.out, "Pick", 0, 1, a.in);
  ASSERT_FALSE(one);
  EXPECT_EQ(one.error().Message(), "There are no options to choose from.");
  EXPECT_FALSE(SelectMany(a.out, "Pick", 0, 0, 10, {}, a.in));
  EXPECT_FALSE(SelectOne(a.out, "Pick", std::vector<int>{}, 1, a.in));
  EXPECT_EQ(a.out.str(), "");
}

// Empty and blank answers both fall back to the default, which the prompt shows in brackets.
TEST(Prompts, TextInput) {
  Asked a("\n   \nname\n");
  EXPECT_EQ(*TextInput(a.out, "Interface", "eth0", true, a.in), "eth0");
  EXPECT_EQ(*TextInput(a.out, "Interface", "eth0", true, a.in), "eth0");
  EXPECT_EQ(*TextInput(a.out, "Interface", "eth0", true, a.in), "name");
  EXPECT_EQ(a.out.str(), "Interface [eth0]> Interface [eth0]> Interface [eth0]> ");

  // With no default, the prompt has no brackets. A required question repeats on an empty answer,
  // and an optional one returns the empty string.
  Asked required("\nx\n");
  EXPECT_EQ(*TextInput(required.out, "Name", "", true, required.in), "x");
  EXPECT_EQ(required.out.str(), "Name> Please enter value, it can not be empty.\nName> ");
  Asked optional("\n");
  EXPECT_EQ(*TextInput(optional.out, "Name", "", false, optional.in), "");
}

// Empty takes 1, while 4095 and "abc" both draw the bounds message before 7 is accepted.
TEST(Prompts, NumberInput) {
  const std::string bounds = "Please enter numbers between 1 to 4094.\n";
  Asked a("\n4095\nabc\n7\n");
  EXPECT_EQ(*NumberInput(a.out, "VLAN", 1, true, 1, 4094, a.in), 1);
  EXPECT_EQ(*NumberInput(a.out, "VLAN", 1, true, 1, 4094, a.in), 7);
  EXPECT_EQ(a.out.str(), "VLAN [1]> VLAN [1]> " + bounds + "VLAN [1]> " + bounds + "VLAN [1]> ");

  // Bounds of 0 and 0 turn the range check off, so -3 passes. "abc" draws the empty-value
  // complaint, not a bounds one.
  Asked unbounded("abc\n-3\n");
  EXPECT_EQ(*NumberInput(unbounded.out, "N", 0, true, 0, 0, unbounded.in), -3);
  EXPECT_EQ(unbounded.out.str(), "N> Please enter a number, it can not be empty.\nN> ");
  // An optional empty answer returns the default 0, although 0 lies outside 1..9.
  Asked optional("\n");
  EXPECT_EQ(*NumberInput(optional.out, "N", 0, false, 1, 9, optional.in), 0);
}

// One bad word refuses the whole line, "10 x 5000". The invalid-number line is printed before the
// empty-value one.
TEST(Prompts, NumberInputMany) {
  Asked a("10 20\n10 x 5000\n30\n");
  EXPECT_EQ(*NumberInputMany(a.out, "Ports", true, 1, 4094, a.in), (std::vector<int64_t>{10, 20}));
  EXPECT_EQ(*NumberInputMany(a.out, "Ports", true, 1, 4094, a.in), (std::vector<int64_t>{30}));
  EXPECT_EQ(a.out.str(),
            "Ports> Ports> The input contain invalid number\nPlease enter multiple numbers, it can not be empty.\n"
            "Ports> ");
  // 5000 draws the range message, and the empty line draws the invalid-number message. Input then
  // ends, so the call fails.
  Asked out_of_bounds("5000\n\n");
  EXPECT_FALSE(NumberInputMany(out_of_bounds.out, "P", true, 1, 4094, out_of_bounds.in));
  EXPECT_EQ(out_of_bounds.out.str(),
            "P> Each input number should be between 1 to 4094.\nPlease enter multiple numbers, it can not be empty.\n"
            "P> The input contain invalid number\nPlease enter multiple numbers, it can not be empty.\nP> ");
}

// An empty reader ends every question form with the same EOF error.
TEST(Prompts, EndOfInputEndsEveryQuestion) {
  const std::string eof = "Could not read from input: EOF";
  Asked a("");
  EXPECT_EQ(SelectOne(a.out, "P", 2, 1, a.in).error().Message(), eof);
  EXPECT_EQ(SelectMany(a.out, "P", 2, 1, 2, {}, a.in).error().Message(), eof);
  EXPECT_EQ(TextInput(a.out, "P", "", true, a.in).error().Message(), eof);
  EXPECT_EQ(NumberInput(a.out, "P", 0, true, 0, 0, a.in).error().Message(), eof);
  EXPECT_EQ(NumberInputMany(a.out, "P", true, 0, 0, a.in).error().Message(), eof);
  // An answer with no closing newline fails rather than returning "x".
  Asked unfinished("x");  // the input ends inside the answer
  EXPECT_FALSE(TextInput(unfinished.out, "P", "", true, unfinished.in));
}

// Only subnets whose VPC ID and zone name both match are kept, in input order. A subnet with no
// VPC or no zone is dropped.
TEST(Prompts, Filters) {
  auto subnet = [](std::optional<std::string> vpc, std::optional<std::string> zone, std::string name) {
    models::Subnet s;
    s.Name = name;
    if (vpc) s.Vpc = api::ResourceReference{.Crn = "", .Href = "", .ID = *vpc, .Name = ""};
    if (zone) s.Zone = models::ZoneReference{.Href = std::nullopt, .Name = *zone};
    return s;
  };
  auto kept = FilterSubnets({subnet("v1", "z1", "a"), subnet("v1", "z2", "b"), subnet("v2", "z1", "c"),
                             subnet(std::nullopt, "z1", "d"), subnet("v1", std::nullopt, "e"), subnet("v1", "z1", "f")},
                            "v1", "z1");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(*kept[0].Name, "a");
  EXPECT_EQ(*kept[1].Name, "f");

  // Groups in the VPC and groups with no VPC at all are kept, in input order. "other", in v2, is
  // dropped.
  models::SecurityGroup none, mine, other;
  none.Name = "none";
  mine.Name = "mine";
  mine.Vpc = api::ResourceReference{.Crn = "", .Href = "", .ID = "v1", .Name = ""};
  other.Vpc = api::ResourceReference{.Crn = "", .Href = "", .ID = "v2", .Name = ""};
  auto groups = FilterSGs({none, other, mine}, "v1");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(*groups[0].Name, "none");
  EXPECT_EQ(*groups[1].Name, "mine");
}

}  // namespace
}  // namespace qv::commands::common
