// Flag parsing of a command: a table of command lines and what they parse to.
#include <gtest/gtest.h>

#include <sstream>

#include "plugin/cli/cli.hpp"

namespace qv::plugin::cli {
namespace {

// Five flags, one of each kind; a name like "force, f" gives a long name and a one-letter alias,
// and either one reads the flag, as the Bool("f") lookup in Parsed shows. Only name has a default.
CommandRecord TestCommand() {
  CommandRecord c;
  c.Name = "create";
  BoolFlagDefinition force;
  force.Name = "force, f";
  StringFlagDefinition name;
  name.Name = "name";
  name.Value = "default-name";
  StringSliceFlagDefinition subnet;
  subnet.Name = "subnet";
  IntFlagDefinition count;
  count.Name = "count, c";
  IntSliceFlagDefinition port;
  port.Name = "port";
  c.Flags = {MakeFlag(force), MakeFlag(name), MakeFlag(subnet), MakeFlag(count), MakeFlag(port)};
  return c;
}

// What a parse gave, in one line: the error text, or the values and the words.
std::string Parsed(const std::vector<std::string>& words) {
  // A fresh app and context per call, so no state carries between cases; IsSet adds "(set)" only
  // for flags given on the line, which tells "--force=false" apart from the default false.
  CommandLineApp app;
  auto ctx = InvocationContext::ForCommand(app, TestCommand(), words);
  if (!ctx) return "error: " + ctx.error().Message();
  std::string s = "force=" + std::string(ctx->Bool("f") ? "true" : "false");
  s += ctx->IsSet("force") ? "(set)" : "";
  s += " name=" + ctx->String("name") + (ctx->IsSet("name") ? "(set)" : "");
  s += " subnet=";
  for (const auto& v : ctx->StringSlice("subnet")) s += v + ";";
  s += " count=" + std::to_string(ctx->Int("count"));
  s += " port=";
  for (auto v : ctx->IntSlice("port")) s += std::to_string(v) + ";";
  s += " args=";
  for (const auto& a : ctx->Args()) s += a + ";";
  return s;
}

TEST(FlagParsing, CommandLines) {
  struct Case {
    std::vector<std::string> words;
    std::string want;
  };
  // Among the rules the cases fix: flags may follow arguments, one dash works like two, a repeated
  // string flag keeps its last value while slices gather every value, "0x10" reads as 16, a value
  // may start with a dash, "--" ends the flags, a lone "-" is an argument, and error texts name
  // the flag with one dash.
  const Case cases[] = {
      {{}, "force=false name=default-name subnet= count=0 port= args="},
      {{"my-vpc", "-f"}, "force=true(set) name=default-name subnet= count=0 port= args=my-vpc;"},
      {{"--force=false"}, "force=false(set) name=default-name subnet= count=0 port= args="},
      {{"--name", "a", "x", "--name=b"}, "force=false name=b(set) subnet= count=0 port= args=x;"},
      {{"-name", "-dash"}, "force=false name=-dash(set) subnet= count=0 port= args="},
      {{"--subnet", "s1", "--subnet=s2"}, "force=false name=default-name subnet=s1;s2; count=0 port= args="},
      {{"-c", "0x10", "--port", "80", "--port", "-1"},
       "force=false name=default-name subnet= count=16 port=80;-1; args="},
      {{"a", "--", "--force", "b"}, "force=false name=default-name subnet= count=0 port= args=a;--force;b;"},
      {{"-", "x"}, "force=false name=default-name subnet= count=0 port= args=-;x;"},
      {{"--nope"}, "error: flag provided but not defined: -nope"},
      {{"--name"}, "error: flag needs an argument: -name"},
      {{"--count", "ten"}, "error: invalid value \"ten\" for flag -count: parse error"},
      {{"--count", "99999999999999999999"},
       "error: invalid value \"99999999999999999999\" for flag -count: value out of range"},
      {{"--port", "1.5"}, "error: invalid value \"1.5\" for flag -port: parse error"},
      {{"--force=maybe"}, "error: invalid boolean value \"maybe\" for -force: parse error"},
      {{"---x"}, "error: bad flag syntax: ---x"},
  };
  for (const auto& c : cases) {
    std::string line;
    // The words joined by blanks label a failing case.
    for (const auto& w : c.words) line += w + " ";
    EXPECT_EQ(Parsed(c.words), c.want) << line;
  }
}

TEST(FlagParsing, ParseErrorIsTellable) {
  CommandLineApp app;
  auto ctx = InvocationContext::ForCommand(app, TestCommand(), std::vector<std::string>{"--nope"});
  ASSERT_FALSE(ctx);
  EXPECT_TRUE(ctx.error().Is<FlagParseError>());
}

// The extra flag takes "f", already force's short name; this throws FatalError rather than giving
// an error result as a bad command line does.
TEST(FlagParsing, RedefinedNameIsAProgrammingError) {
  CommandRecord c = TestCommand();
  BoolFlagDefinition again;
  again.Name = "f";
  c.Flags.push_back(MakeFlag(again));
  CommandLineApp app;
  EXPECT_THROW((void)InvocationContext::ForCommand(app, c, std::vector<std::string>{}), FatalError);
}

// A comma in the name yields "--force, -f"; a backquoted word in the usage becomes the value's
// placeholder and loses its backquotes, otherwise "value" is used; a string's default is quoted, a
// bool shows none, and the variables "A,B" are listed as [%A%, %B%].
TEST(FlagHelpLines, DefaultStringer) {
  BoolFlagDefinition b;
  b.Name = "force, f";
  b.Usage = "Force it";
  StringFlagDefinition s;
  s.Name = "name";
  s.Usage = "The `NAME` of it";
  s.Value = "x";
  IntFlagDefinition i;
  i.Name = "count";
  i.Usage = "How many";
  i.EnvVar = "A,B";
  EXPECT_EQ(b.String(), "--force, -f\tForce it");
  EXPECT_EQ(s.String(), "--name NAME\tThe NAME of it (default: \"x\")");
  // An integer's default shows even when it is 0.
  EXPECT_EQ(i.String(), "--count value\tHow many (default: 0) [%A%, %B%]");
}

}  // namespace
}  // namespace qv::plugin::cli
