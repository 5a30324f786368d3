/*
 * Tests for the plugin helper functions. Each helper runs against a FakeTerminal, whose input,
 * output and error streams are plain strings, so a test can script answers and check exactly what
 * was printed. Failures are checked through StatusOf, which reads the exit code carried by a
 * cli::ExitCodeError. Helpers that read flags get a real cli::InvocationContext, parsed from word
 * lists over a hand-built command. The date and file tests change process-wide TZ and HOME: TZ is
 * restored afterwards, while HOME is set once per process by TestHome.
 */
#include "plugin/utils/utils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plugin/cli/cli.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::plugin {
namespace {

// A terminal UI over string streams.
struct FakeTerminal {
  io::StringReader in;
  io::StringWriter out, err;
  // Declared after the streams so it is destroyed before them, since it was built from them.
  std::unique_ptr<sdk::terminal::UI> ui;
  // The UI is made in the body, after all three streams have been constructed from the member
  // list, so it is never handed an unbuilt stream.
  explicit FakeTerminal(std::string input = "") : in(std::move(input)) {
    ui = sdk::terminal::NewTerminalUI(in, out, err);
  }
};

// Returns the exit code an error carries, or -1 when the error is not a cli::ExitCodeError. This
// lets a case tell a plain failure apart from one that lacks an exit code.
int StatusOf(const Error& e) {
  auto* exit = e.As<cli::ExitCodeError>();
  return exit ? exit->ExitCode() : -1;
}

// FailWithError prints FAILED and the message line to err only. It returns a status-1 error with
// an empty message, so whoever receives it has nothing more to print.
TEST(FailWithError, PrintsFailedAndGivesStatusOne) {
  FakeTerminal t;
  Error e = FailWithError("Something broke: 100%s", *t.ui);
  EXPECT_EQ(StatusOf(e), 1);
  EXPECT_EQ(e.Message(), "");
  EXPECT_NE(t.err.str().find("FAILED"), std::string::npos);
  EXPECT_NE(t.err.str().find("Something broke: 100%s\n"), std::string::npos);  // not a format
  EXPECT_EQ(t.out.str(), "");
}

// A usage error comes back unchanged and prints nothing. Any other error becomes a status-1
// failure whose printed text has been passed through AdjustErrorMsg, which here replaces the bare
// deadline text.
TEST(FailGotError, UsageErrorsPassThrough) {
  FakeTerminal t;
  Error usage = FailGotError(Error(errors::InvalidUsageError("bad")), *t.ui);
  EXPECT_TRUE(usage.Is<errors::InvalidUsageError>());
  EXPECT_EQ(t.err.str(), "");

  Error other = FailGotError(Error("context deadline exceeded"), *t.ui);
  EXPECT_EQ(StatusOf(other), 1);
  EXPECT_NE(t.err.str().find("Timed out trying to connect"), std::string::npos);
}

// Only a message that equals one of the two timeout texts exactly is replaced. A longer message
// that contains the text, or one with a trailing blank, is kept as it is.
TEST(AdjustErrorMsg, ReplacesOnlyTheBareTimeouts) {
  const std::string timeout = "Timed out trying to connect to Corvane Rorir Zezuduvuzideze Service.";
  struct Case {
    std::string in, want;
  } cases[] = {
      {"context deadline exceeded", timeout},
      {"Client.Timeout exceeded while awaiting headers", timeout},
      {"Get x: net/http: request canceled (Client.Timeout exceeded while awaiting headers)",
       "Get x: net/http: request canceled (Client.Timeout exceeded while awaiting headers)"},
      {"context deadline exceeded ", "context deadline exceeded "},
      {"not found", "not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdjustErrorMsg(Error(c.in)), c.want) << c.in;
}

TEST(WriteJSON, FourBlanksEscapedNoLineBreak) {
  FakeTerminal t;
  json::OrderedValue v = {{"name", "a<b&c>"}, {"id", 1}, {"tags", json::OrderedValue::array()}};
  ASSERT_TRUE(WriteJSON(v, *t.ui).has_value());
  EXPECT_EQ(t.out.str(), "{\n    \"name\": \"a\\u003cb\\u0026c\\u003e\",\n    \"id\": 1,\n    \"tags\": []\n}");
}

// NaN has no JSON form, so WriteJSON fails with status 1 and FAILED on err before anything reaches
// out. WriteJSONText likewise refuses truncated text instead of writing part of it.
TEST(WriteJSON, EncodingFailureIsAFailure) {
  FakeTerminal t;
  json::Value v = {{"ratio", std::nan("")}};
  auto r = WriteJSON(v, *t.ui);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(StatusOf(r.error()), 1);
  EXPECT_EQ(t.out.str(), "");
  EXPECT_NE(t.err.str().find("FAILED"), std::string::npos);

  FakeTerminal t2;
  auto r2 = WriteJSONText("{\"a\":", *t2.ui);
  ASSERT_FALSE(r2.has_value());
  EXPECT_EQ(StatusOf(r2.error()), 1);
  EXPECT_EQ(t2.out.str(), "");
}

// WriteJSONText parses the text and writes it again in WriteJSON's layout, keeping key b before a
// rather than sorting the keys.
TEST(WriteJSON, EncodedTextIsReindented) {
  FakeTerminal t;
  ASSERT_TRUE(WriteJSONText(R"({"b":[1,2],"a":"<"})", *t.ui).has_value());
  EXPECT_EQ(t.out.str(), "{\n    \"b\": [\n        1,\n        2\n    ],\n    \"a\": \"\\u003c\"\n}");
}

TEST(PromptDelete, ForceConfirmAndAbort) {
  cli::CommandLineApp app;
  cli::CommandRecord cmd;
  cmd.Name = "delete";
  cli::BoolFlagDefinition force;
  // Both spellings name one boolean flag, so the cases can show that --force and -f each skip the
  // prompt.
  force.Name = "force, f";
  cmd.Flags = {cli::MakeFlag(force)};
  struct Case {
    std::vector<std::string> words;
    std::string answer;
    // A status of 2 means aborted and 1 means a failed answer.
    int status;  // 0: no error
    std::string out_has, err_has;
  } cases[] = {
      {{"--force"}, "", 0, "", ""},
      {{"-f"}, "", 0, "", ""},
      {{}, "y\n", 0, "", ""},
      {{}, "yes\n", 0, "", ""},
      {{}, "\n", 2, "Aborted.", ""},
      {{}, "n\n", 2, "Aborted.", ""},
      {{}, "maybe\n", 1, "", "input must be 'y', 'n', 'yes' or 'no'"},
  };
  for (const auto& c : cases) {
    FakeTerminal t(c.answer);
    // Every case gets a new terminal and a context parsed from its own words, so answers from
    // earlier cases cannot leak into later ones.
    auto ctx = cli::InvocationContext::ForCommand(app, cmd, c.words);
    ASSERT_TRUE(ctx.has_value());
    auto r = PromptDelete(*ctx, "Delete vpc r006-1?", *t.ui);
    std::string label = c.words.empty() ? "answer " + c.answer : c.words[0];
    // Success maps to 0; otherwise the exit code inside the error is compared.
    EXPECT_EQ(r ? 0 : StatusOf(r.error()), c.status) << label;
    if (!c.words.empty()) {
      EXPECT_EQ(t.out.str(), "") << "forced deletes ask nothing";
    }
    // An empty out_has or err_has always matches, because find of an empty string returns 0.
    EXPECT_NE(t.out.str().find(c.out_has), std::string::npos) << label << ": " << t.out.str();
    EXPECT_NE(t.err.str().find(c.err_has), std::string::npos) << label << ": " << t.err.str();
    // An abort prints Aborted. and returns an error with an empty message, so nothing more is
    // printed after it.
    if (c.status == 2) {
      EXPECT_EQ(r.error().Message(), "");
    }
    // Only an unrecognised answer counts as a failure and prints FAILED.
    if (c.status == 1) {
      EXPECT_NE(t.err.str().find("FAILED"), std::string::npos);
    }
  }
}

// Read from the cases: an empty input and the Unix epoch both give -. Fractions are cut to at most
// three digits, and a .000 fraction is dropped. Only times ending in Z are converted; other
// offsets and text that is not a time come back unchanged.
TEST(HumanizeDate, LocalTimeOrUnchanged) {
  const char* old = getenv("TZ");
  // Copied before setenv, because the pointer getenv returned may not stay valid once the
  // environment changes.
  std::string saved = old ? old : "";
  setenv("TZ", "UTC", 1);
  // tzset makes the C library read TZ again after each change.
  tzset();
  struct Case {
    std::string in, want;
  } cases[] = {
      {"", "-"},
      {"1970-01-01T00:00:00.000Z", "-"},
      {"2021-03-04T05:06:07Z", "2021-03-04T05:06:07+00:00"},
      {"2021-03-04T05:06:07.1Z", "2021-03-04T05:06:07.1+00:00"},
      {"2021-03-04T05:06:07.123999Z", "2021-03-04T05:06:07.123+00:00"},  // cut, not rounded
      {"2021-03-04T05:06:07.000Z", "2021-03-04T05:06:07+00:00"},
      {"2021-03-04T05:06:07+02:00", "2021-03-04T05:06:07+02:00"},  // not UTC: unchanged
      {"yesterday", "yesterday"},
  };
  for (const auto& c : cases) EXPECT_EQ(HumanizeDate(c.in), c.want) << c.in;
  setenv("TZ", "EST5", 1);  // five hours west, no daylight saving
  tzset();
  // 05:06 UTC minus five hours gives 00:06 with -05:00, and the .5 fraction is carried through.
  EXPECT_EQ(HumanizeDate("2021-03-04T05:06:07.5Z"), "2021-03-04T00:06:07.5-05:00");
  // TZ is unset when it was absent before, rather than set to an empty string, so the process sees
  // the same environment it had before the test.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Splitting happens at every comma with no trimming. The empty string gives no pieces, yet every
// comma still yields a piece, so "a,,b" gives three and a trailing comma adds an empty last one.
TEST(CommaSeparated, KeepsBlanksAndEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(CommaSeparated(""), V{});
  EXPECT_EQ(CommaSeparated("a"), V{"a"});
  EXPECT_EQ(CommaSeparated("a,,b"), (V{"a", "", "b"}));
  EXPECT_EQ(CommaSeparated("a, b,"), (V{"a", " b", ""}));
}

TEST(Validate, FlagCombinations) {
  cli::CommandLineApp app;
  cli::CommandRecord cmd;
  cmd.Name = "update";
  // Name has the short alias n while the validators use long names, so the -n cases show that an
  // alias counts as its long flag.
  for (const char* name : {"target-manager", "max-members", "min-members", "name, n", "zone"}) {
    cli::StringFlagDefinition f;
    f.Name = name;
    cmd.Flags.push_back(cli::MakeFlag(f));
  }
  // Per the cases, setting any flag on the second side requires target-manager to be set too.
  // Setting neither side passes.
  const FlagNamePairs along = {{{"target-manager"}, {"max-members", "min-members"}}};
  const FlagNamePairs exclusive = {{{"name"}, {"zone"}}};
  // The rejection text depends on how many flags are missing: one is named plainly, while two or
  // more are quoted and joined by commas.
  const std::vector<std::string> required = {"name", "zone"};
  using Check = std::function<Result<void>(const cli::InvocationContext&)>;
  // Every validator is wrapped in the same std::function type, so one table can mix all three.
  Check must_set = [&](const cli::InvocationContext& c) { return ValidateMustSetAnyFlags(c, along); };
  Check excl = [&](const cli::InvocationContext& c) { return ValidateExclusiveAnyFlags(c, exclusive); };
  Check req = [&](const cli::InvocationContext& c) { return ValidateRequiredFlags(c, required); };
  struct Case {
    const char* what;
    Check check;
    std::vector<std::string> words;
    std::string error;  // "" when accepted
  } cases[] = {
      {"both sides", must_set, {"--target-manager", "m", "--min-members", "1"}, ""},
      {"neither side", must_set, {}, ""},
      {"second side alone",
       must_set,
       {"--max-members", "3"},
       "Incorrect Usage: Option --target-manager must be set along with any of the options --max-members, "
       "--min-members."},
      {"exclusive apart", excl, {"-n", "a"}, ""},
      {"exclusive together",
       excl,
       {"-n", "a", "--zone", "z"},
       "Incorrect Usage: Options --name can not be set along with options --zone."},
      {"required all set", req, {"--name", "a", "--zone", "z"}, ""},
      {"required one missing", req, {"--name", "a"}, "Incorrect Usage: option for --zone is required."},
      {"required two missing", req, {}, "Incorrect Usage: options for '--name', '--zone' are required."},
  };
  for (const auto& c : cases) {
    auto ctx = cli::InvocationContext::ForCommand(app, cmd, c.words);
    ASSERT_TRUE(ctx.has_value()) << c.what;
    auto r = c.check(*ctx);
    // An accepted result maps to "" so one column holds both outcomes; every rejection must also
    // be an InvalidUsageError.
    EXPECT_EQ(r ? "" : r.error().Message(), c.error) << c.what;
    if (!r) {
      EXPECT_TRUE(r.error().Is<errors::InvalidUsageError>()) << c.what;
    }
  }
}

// One home directory for the whole program: the lookup is made once per process.
const std::string& TestHome() {
  // The lambda runs only on the first call. It creates a per-process directory, named with the pid
  // so that separate test processes do not clash, writes the sample file there and points HOME at
  // it.
  static const std::string home = [] {
    auto dir = std::filesystem::temp_directory_path() / ("qv-utils-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary ofstream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "user-data.txt") << "#cloud-config\n";
    setenv("HOME", dir.c_str(), 1);
    return dir.string();
  }();
  return home;
}

// Read from the cases: a leading @ is stripped, ~ expands to HOME and a trailing blank is ignored.
// A ~user form is refused with an error.
TEST(ReadFileFromArg, HomeAtSignAndErrors) {
  // Called first, so HOME points at the test directory before any path is expanded.
  TestHome();
  struct Case {
    std::string arg;
    bool ok;
    std::string want;  // content, or error text
  } cases[] = {
      {"@~/user-data.txt ", true, "#cloud-config\n"},
      {"~/user-data.txt", true, "#cloud-config\n"},
      {"@" + TestHome() + "/user-data.txt", true, "#cloud-config\n"},
      {"~root/user-data.txt", false, "cannot expand user-specific home dir"},
  };
  for (const auto& c : cases) {
    auto r = ReadFileFromArg(c.arg);
    ASSERT_EQ(r.has_value(), c.ok) << c.arg;
    EXPECT_EQ(c.ok ? *r : r.error().Message(), c.want) << c.arg;
  }
  EXPECT_FALSE(ReadFile("~/no-such-file").has_value());
  // Removes the directory and its file. TestHome will not make them again, because its static has
  // already been initialised.
  std::filesystem::remove_all(TestHome());
}

}  // namespace
}  // namespace qv::plugin
