// The equivalent command line of the creation dialogues: each word as a POSIX shell
// reads it back.
#include <gtest/gtest.h>

#include "commands/common/creation_dialogue.hpp"

namespace qv::commands::common {
namespace {

TEST(ShellCommandLine, QuotesOnlyWhatNeedsIt) {
  struct Row {
    std::vector<std::string> words;
    std::string line;
  };
  const Row rows[] = {
      {{"qv", "instance-create", "web_1.a/b,c:d=e@f%g+h-i"}, "qv instance-create web_1.a/b,c:d=e@f%g+h-i"},
      {{"a b", ""}, "'a b' ''"},
      {{"it's"}, "'it'\\''s'"},
      {{R"({"k":"v"})"}, R"('{"k":"v"}')"},
      {{"$(id) `id` \\n *"}, "'$(id) `id` \\n *'"},
      {{"two\nlines"}, "'two\nlines'"},
  };
  for (const Row& r : rows) EXPECT_EQ(ShellCommandLine(r.words), r.line);
}

}  // namespace
}  // namespace qv::commands::common
