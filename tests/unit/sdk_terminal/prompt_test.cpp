/*
 * Drives Prompt with piped text and checks the stored value, the transcript and the errors. Piped
 * holds a string reader of answers and a string writer that collects the transcript, and turns
 * colours off so the transcript is plain. Resolve reads a line, converts it to the destination's
 * type and stores it there. The transcript echoes each piped answer after the question and shows
 * the destination's current value as the default unless HideDefault is set. Bad input repeats the
 * question with a hint unless NoLoop is set, and choices print a numbered list and take an item's
 * number.
 */
#include <gtest/gtest.h>

#include <any>

#include "sdk/terminal/color.hpp"
#include "sdk/terminal/prompt.hpp"

namespace qv::sdk::terminal {
namespace {

// Piped input: the answers come from `input`, the transcript goes to `out`.
struct Piped {
  // The colour switch is process-wide, so every Piped turns it off to keep expected transcripts
  // free of escape codes.
  explicit Piped(std::string input) : in(std::move(input)) { SetColorsOff(true); }
  Prompt Make(std::string message, PromptOptions opts = {}, std::vector<std::string> choices = {}) {
    return Prompt(std::move(message), std::move(choices), std::move(opts), in, out);
  }
  io::StringReader in;
  io::StringWriter out;
};

TEST(Prompts, TextAnswers) {
  struct Case {
    const char* input;
    Result<std::string> want;
  };
  // An answer is trimmed of spaces and a carriage return, and a last line without a line feed
  // still counts. An empty line keeps the destination's value, while input that ends before any
  // line fails with an EOF error.
  const Case cases[] = {
      {"hello\n", "hello"},        {"hello", "hello"},                // no final line feed: still the answer
      {"  padded \r\n", "padded"}, {"caf\xc3\xa9\n", "caf\xc3\xa9"},  // UTF-8 bytes kept
      {"\n", "default"},           {"", std::unexpected(Error("Could not read from input: EOF"))},
  };
  for (const Case& c : cases) {
    Piped p(c.input);
    std::string dest = "default";
    auto r = p.Make("Name").Resolve(&dest);
    if (c.want) {
      ASSERT_TRUE(r.has_value()) << c.input;
      EXPECT_EQ(dest, *c.want) << c.input;
    } else {
      ASSERT_FALSE(r.has_value()) << c.input;
      EXPECT_EQ(r.error().Message(), c.want.error().Message());
    }
  }
}

// The bracketed default is the destination's current value, and an empty answer leaves it in
// place.
TEST(Prompts, QuestionShowsDefaultAndEchoesPipedAnswer) {
  Piped p("\n");
  int n = 5;
  ASSERT_TRUE(p.Make("Count").Resolve(&n));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(p.out.str(), "Count (5)> \n");

  Piped q("abc\n");
  std::string s;
  PromptOptions hide;
  hide.HideDefault = true;
  ASSERT_TRUE(q.Make("Name", hide).Resolve(&s));
  EXPECT_EQ(q.out.str(), "Name> abc\n");
}

// The capital letter marks the default, and Required drops it so both letters are lower case. Only
// the text up to '> ' is compared.
TEST(Prompts, YesNoHints) {
  struct Case {
    bool def;
    bool required;
    const char* want;
  };
  const Case cases[] = {{true, false, "Go [Y/n]> "}, {false, false, "Go [y/N]> "}, {false, true, "Go [y/n]> "}};
  for (const Case& c : cases) {
    Piped p("y\n");
    bool b = c.def;
    PromptOptions opts;
    opts.Required = c.required;
    ASSERT_TRUE(p.Make("Go", opts).Resolve(&b));
    EXPECT_TRUE(b);
    EXPECT_EQ(p.out.str().substr(0, p.out.str().find('>') + 2), c.want);
  }
}

// NoLoop turns one bad answer into an error of an InputErrorKind instead of a retry. Y and YES are
// accepted in any case but yep is not, and a minus sign fails for an unsigned destination. 300
// stored into an int8_t equals static_cast<int8_t>(300).
TEST(Prompts, ConversionsWithNoLoop) {
  PromptOptions once;
  once.NoLoop = true;
  once.HideDefault = true;
  struct Case {
    const char* input;
    Destination dest;
    std::optional<InputErrorKind> err;
  };
  bool b = false;
  int8_t i8 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  double d = 0;
  float f = 0;
  const Case cases[] = {
      {"YES", &b, {}},
      {"Y", &b, {}},
      {"yep", &b, InputErrorKind::NotYesNo},
      {"-42", &i64, {}},
      {"+7", &i64, {}},
      {"4x", &i64, InputErrorKind::NotNumber},
      {"-1", &u32, InputErrorKind::NotNumber},
      {"300", &i8, {}},  // stored into the destination's width
      {"2.5", &d, {}},
      {"1e3", &f, {}},
      {"two", &d, InputErrorKind::NotFloat},
  };
  for (const Case& c : cases) {
    Piped p(std::string(c.input) + "\n");
    auto r = p.Make("Q", once).Resolve(c.dest);
    if (c.err) {
      ASSERT_FALSE(r.has_value()) << c.input;
      EXPECT_TRUE(IsInputError(r.error(), *c.err)) << c.input << ": " << r.error().Message();
    } else {
      EXPECT_TRUE(r.has_value()) << c.input << ": " << r.error().Message();
    }
  }
  // Each destination ends with its last successful answer, since a failed one leaves it alone: i64
  // keeps 7 from +7 after 4x failed.
  EXPECT_TRUE(b);
  EXPECT_EQ(i64, 7);
  EXPECT_EQ(i8, static_cast<int8_t>(300));
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(f, 1000.0f);
}

// Required refuses a blank line and a bad number, each with its own hint, and asks again until 12
// parses; the blank answer echoes as nothing.
TEST(Prompts, RetriesWithHintsUntilValid) {
  Piped p("   \nabc\n12\n");
  int n = 0;
  PromptOptions opts;
  opts.Required = true;
  ASSERT_TRUE(p.Make("N", opts).Resolve(&n));
  EXPECT_EQ(n, 12);
  EXPECT_EQ(p.out.str(),
            "N> \nPlease enter value.\n"
            "N> abc\nPlease enter a valid number.\n"
            "N> 12\n");
}

// The Validate function's error message is printed as the hint, and the question repeats.
TEST(Prompts, ValidateFuncRefusesWithItsOwnText) {
  Piped p("bad\ngood\n");
  std::string s;
  PromptOptions opts;
  opts.HideDefault = true;
  opts.Validate = [](const std::string& a) -> Result<void> {
    if (a == "bad") return Fail("not that one");
    return {};
  };
  ASSERT_TRUE(p.Make("Pick", opts).Resolve(&s));
  EXPECT_EQ(s, "good");
  EXPECT_EQ(p.out.str(), "Pick> bad\nnot that one\nPick> good\n");
}

// A std::any destination is converted by the type it holds, and its value is shown as the default.
// A held type Resolve does not know fails before anything is written.
TEST(Prompts, DynamicallyTypedDestination) {
  Piped p("9\n");
  std::any v = int64_t{3};
  ASSERT_TRUE(p.Make("N").Resolve(&v));
  EXPECT_EQ(std::any_cast<int64_t>(v), 9);
  EXPECT_EQ(p.out.str(), "N (3)> 9\n");

  Piped q("9\n");
  std::any odd = std::vector<int>{};
  auto r = q.Make("N").Resolve(&odd);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Message().rfind("N (invalid destination: pointer to an interface of an unknown type ", 0), 0u);
  EXPECT_EQ(q.out.str(), "");  // refused before anything is shown
}

// A null pointer fails at once, with the question in the message and nothing written.
TEST(Prompts, NullDestination) {
  Piped p("x\n");
  auto r = p.Make("Q").Resolve(static_cast<std::string*>(nullptr));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Message(), "Q (invalid destination: nil)");
  EXPECT_EQ(p.out.str(), "");
}

// With choices, the question heads a numbered list, and the default shown is the position of the
// destination's current value; the answer 1 stores the first item.
TEST(Prompts, ChoiceShowsListAndDefault) {
  Piped p("1\n");
  std::string dest = "b";
  ASSERT_TRUE(p.Make("Pick", {}, {"a", "b"}).Resolve(&dest));
  EXPECT_EQ(dest, "a");
  EXPECT_EQ(p.out.str(), "Pick\n1. a\n2. b\nEnter a number (2)> 1\n");
}

// Zero, a non-number and a number past the end all get the same range hint.
TEST(Prompts, ChoiceRetriesWithRangeHint) {
  Piped p("0\nx\n3\n2\n");
  std::string dest;
  PromptOptions opts;
  opts.HideDefault = true;
  ASSERT_TRUE(p.Make("Pick", opts, {"a", "b"}).Resolve(&dest));
  EXPECT_EQ(dest, "b");
  const std::string q = "Pick\n1. a\n2. b\nEnter a number> ";
  const std::string hint = "Please enter a number between 1 to 2.\n";
  EXPECT_EQ(p.out.str(), q + "0\n" + hint + q + "x\n" + hint + q + "3\n" + hint + q + "2\n");
}

// A choice prompt here accepts only a string destination, and the message names the rejected type.
// When the current value is not among the choices, the default shown is empty; with NoLoop an
// out-of-range answer fails and leaves the destination unchanged.
TEST(Prompts, ChoiceErrors) {
  Piped p("5\n");
  int n = 0;
  auto wrong = p.Make("Pick", {}, {"a"}).Resolve(&n);
  ASSERT_FALSE(wrong.has_value());
  EXPECT_EQ(wrong.error().Message(), "Pick (unsupported destination type: *int32)");

  PromptOptions once;
  once.NoLoop = true;
  std::string s = "none";
  auto r = p.Make("Pick", once, {"a"}).Resolve(&s);
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(IsInputError(r.error(), InputErrorKind::OutOfRange));
  EXPECT_EQ(s, "none");
  EXPECT_EQ(p.out.str(), "Pick\n1. a\nEnter a number ()> 5\n");
}

}  // namespace
}  // namespace qv::sdk::terminal
