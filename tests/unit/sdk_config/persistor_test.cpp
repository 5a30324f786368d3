#include "sdk/config/persistor.hpp"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "helpers.hpp"
#include "platform/platform.hpp"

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

// Whether loading the file is refused for lack of permission. Run in a child process
// that gives up the capabilities that let root read any file.
bool LoadIsRefused(const std::string& path) {
  pid_t pid = ::fork();
  if (pid == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    ::syscall(SYS_capget, &header, caps);
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) caps[cap / 32].effective &= ~(1u << (cap % 32));
    ::syscall(SYS_capset, &header, caps);
    Note n;
    Result<void> r = DiskPersistor(path).Load(n);
    auto* fe = r ? nullptr : r.error().As<platform::FileError>();
    ::_exit(fe != nullptr && fe->PermissionDenied() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Persist, PermissionDeniedIsReportedAndTheFileUntouched) {
  WriteText(file(), "{\"secret\"");
  std::filesystem::permissions(file(), std::filesystem::perms::none);
  EXPECT_TRUE(LoadIsRefused(file()));
  std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadText(file()), "{\"secret\"");
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt"));
}

}  // namespace
}  // namespace qv::sdk::config
