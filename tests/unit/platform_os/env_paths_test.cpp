/*
 * Tests the platform layer's environment, path, home-directory and locale helpers. EnvGuard
 * records the named variables when it is built and restores or unsets each one when it is
 * destroyed. That way a test that changes HOME or the locale variables leaves the process
 * environment as it found it. Path and locale behaviour is checked against tables of inputs and
 * expected results.
 */
#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace qv::platform {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  explicit EnvGuard(std::initializer_list<const char*> names) {
    // Stores nullopt for a variable that is unset, so the destructor can tell it from one set to
    // "".
    for (const char* n : names) saved_.emplace_back(n, LookupEnv(n));
  }
  ~EnvGuard() {
    // Restores each saved value, or unsets a variable that was unset. The results are discarded
    // because a destructor cannot report them.
    for (auto& [n, v] : saved_) v ? (void)SetEnv(n, *v) : (void)UnsetEnv(n);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Env, SetLookupUnset) {
  EnvGuard g({"QV_TEST_VAR"});
  ASSERT_TRUE(SetEnv("QV_TEST_VAR", "").has_value());
  EXPECT_EQ(LookupEnv("QV_TEST_VAR"), "");  // set but empty differs from unset
  ASSERT_TRUE(SetEnv("QV_TEST_VAR", "v").has_value());
  EXPECT_EQ(GetEnv("QV_TEST_VAR"), "v");
  ASSERT_TRUE(UnsetEnv("QV_TEST_VAR").has_value());
  EXPECT_FALSE(LookupEnv("QV_TEST_VAR").has_value());
  EXPECT_EQ(GetEnv("QV_TEST_VAR"), "");
  // A name that contains '=' is refused.
  EXPECT_FALSE(SetEnv("BAD=NAME", "x").has_value());
}

TEST(Paths, CleanJoinDirBase) {
  struct Case {
    const char *in, *clean, *dir, *base;
  };
  // DirName and BaseName split the raw text at its last slash rather than the cleaned path. For
  // example, "/a//b/./c/.." cleans to "/a/b", yet its dir is "/a/b/c" and its base is "..".
  const Case cases[] = {
      {"", ".", ".", "."},
      {"/", "/", "/", "/"},
      {"a/b/", "a/b", "a/b", "b"},
      {"/a//b/./c/..", "/a/b", "/a/b/c", ".."},
      {"../../x", "../../x", "../..", "x"},
      {"a/../../b", "../b", "a/../..", "b"},
      {"/../a", "/a", "/..", "a"},
      {"file", "file", ".", "file"},
      {"/tmp/x.json", "/tmp/x.json", "/tmp", "x.json"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CleanPath(c.in), c.clean) << c.in;
    EXPECT_EQ(DirName(c.in), CleanPath(c.dir)) << c.in;
    EXPECT_EQ(BaseName(c.in), c.base) << c.in;
  }
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
  EXPECT_EQ(JoinPath("/a/", "/b/"), "/a/b");
  // The joined result is cleaned, so "a" joined with "../../c" gives "../c".
  EXPECT_EQ(JoinPath("a", "../../c"), "../c");
  EXPECT_EQ(JoinPath("", "b/"), "b");
  EXPECT_EQ(JoinPath("a", ""), "a");
  // Two empty parts give "", whereas CleanPath("") gives ".".
  EXPECT_EQ(JoinPath("", ""), "");
  EXPECT_TRUE(IsAbsolutePath("/x"));
  EXPECT_FALSE(IsAbsolutePath("x/y"));
  EXPECT_FALSE(IsAbsolutePath(""));
}

TEST(Home, HomeVariableThenPasswordDatabase) {
  EnvGuard g({"HOME"});
  ASSERT_TRUE(SetEnv("HOME", "/some/home").has_value());
  EXPECT_EQ(SystemHomeDir(), "/some/home");
  ASSERT_TRUE(SetEnv("HOME", "").has_value());
  // An empty HOME is not used, yet a non-empty directory still comes back.
  EXPECT_FALSE(SystemHomeDir().empty());
  ASSERT_TRUE(UnsetEnv("HOME").has_value());
  EXPECT_FALSE(SystemHomeDir().empty());
}

TEST(Locale, FromEnvironment) {
  EnvGuard g({"LC_ALL", "LC_MESSAGES", "LANG"});
  struct Case {
    const char *all, *messages, *lang, *want;
  };
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. The codeset after '.' and the modifier after
  // '@' are dropped. "C", "POSIX" and "C.UTF-8" give "" and do not fall through to a later
  // variable.
  const Case cases[] = {
      {"de_DE.UTF-8@euro", "fr_FR", "it_IT", "de_DE"},
      {"", "fr_FR.ISO-8859-1", "it_IT", "fr_FR"},
      {"", "", "ja_JP.UTF-8", "ja_JP"},
      {"", "", "pt_BR@x", "pt_BR"},
      {"C", "fr_FR", "", ""},
      {"", "POSIX", "", ""},
      {"", "", "C.UTF-8", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    (void)SetEnv("LC_ALL", c.all);
    (void)SetEnv("LC_MESSAGES", c.messages);
    (void)SetEnv("LANG", c.lang);
    EXPECT_EQ(SystemLocale(), c.want) << c.all << "|" << c.messages << "|" << c.lang;
  }
  (void)UnsetEnv("LC_ALL");
  (void)UnsetEnv("LC_MESSAGES");
  (void)SetEnv("LANG", "es_ES.UTF-8");
  // Unset variables are skipped like empty ones, so LANG alone decides.
  EXPECT_EQ(SystemLocale(), "es_ES");
}

}  // namespace
}  // namespace qv::platform
