#include "sdk/config/persistor.hpp"

#include "helpers.hpp"

namespace qv::sdk::config {
namespace {

using qv::testing::ReadText;
using qv::testing::WriteText;

// A record of one text, whose encoding can be made to fail.
struct Note : DataInterface {
  std::string text = "default";
  bool fail_marshal = false;
  Result<std::string> Marshal() override {
    if (fail_marshal) return Fail("cannot encode");
    return json::Quote(text);
  }
  Result<void> Unmarshal(std::string_view bytes) override {
    auto v = json::Parse(bytes);
    if (!v || !v->is_string()) return Fail("not a text");
    text = v->get<std::string>();
    return {};
  }
};

class Persist : public qv::testing::ConfigTest {
 protected:
  std::string file() { return dir + "/a/b/note.json"; }
};

TEST_F(Persist, LoadOfAMissingFileWritesTheDefaults) {
  DiskPersistor p(file());
  EXPECT_FALSE(p.Exists());
  Note n;
  ASSERT_TRUE(p.Load(n));
  EXPECT_EQ(ReadText(file()), "\"default\"");
  EXPECT_EQ(qv::testing::Mode(dir + "/a"), 0700);
  EXPECT_EQ(qv::testing::Mode(dir + "/a/b"), 0700);
  EXPECT_EQ(qv::testing::Mode(file()), 0600);
  EXPECT_TRUE(p.Exists());
}

TEST_F(Persist, LoadReadsAGoodFile) {
  WriteText(file(), "\"kept\"");
  Note n;
  ASSERT_TRUE(DiskPersistor(file()).Load(n));
  EXPECT_EQ(n.text, "kept");
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt"));
}

TEST_F(Persist, DamagedFileIsCopiedAsideBeforeItIsReplaced) {
  WriteText(file(), "{\"token\": \"precious\"");
  Note n;
  ASSERT_TRUE(DiskPersistor(file()).Load(n));
  EXPECT_EQ(ReadText(file()), "\"default\"");
  EXPECT_EQ(ReadText(file() + ".corrupt"), "{\"token\": \"precious\"");
  EXPECT_EQ(qv::testing::Mode(file() + ".corrupt"), 0600);
}

TEST_F(Persist, FailedSaveLeavesTheOldFileWhole) {
  WriteText(file(), "\"old\"");
  Note n;
  n.fail_marshal = true;
  EXPECT_FALSE(DiskPersistor(file()).Save(n));
  EXPECT_EQ(ReadText(file()), "\"old\"");

  // The write itself fails: the target is a directory that cannot be replaced.
  std::string blocked = dir + "/blocked";
  WriteText(blocked + "/inside", "x");
  Note m;
  EXPECT_FALSE(DiskPersistor(blocked).Save(m));
  EXPECT_EQ(ReadText(blocked + "/inside"), "x");
  for (auto& e : std::filesystem::directory_iterator(dir))  // no temporary file left behind
    EXPECT_TRUE(e.path().filename() == "blocked" || e.path().filename() == "home" || e.path().filename() == "a")
        << e.path();
}

TEST_F(Persist, PermissionDeniedIsReportedAndTheFileUntouched) {
  if (::geteuid() == 0) GTEST_SKIP() << "access checks do not apply to root";
  WriteText(file(), "\"secret\"");
  std::filesystem::permissions(file(), std::filesystem::perms::none);
  Note n;
  EXPECT_FALSE(DiskPersistor(file()).Load(n));
  std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadText(file()), "\"secret\"");
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt"));
}

}  // namespace
}  // namespace qv::sdk::config
