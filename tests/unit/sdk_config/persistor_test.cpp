#include "sdk/config/persistor.hpp"

#include <linux/capability.h>
#include <sys/stat.h>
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

TEST_F(Persist, LoadOfAMissingFileWritesNothingAndTheFirstSaveCreatesIt) {
  DiskPersistor p(file());
  EXPECT_FALSE(p.Exists());
  Note n;
  ASSERT_TRUE(p.Load(n));
  EXPECT_EQ(n.text, "default");
  EXPECT_FALSE(std::filesystem::exists(dir + "/a"));
  ASSERT_TRUE(p.Save(n));
  EXPECT_EQ(ReadText(file()), "\"default\"");
  EXPECT_EQ(qv::testing::Mode(dir + "/a"), 0700);
  EXPECT_EQ(qv::testing::Mode(dir + "/a/b"), 0700);
  EXPECT_EQ(qv::testing::Mode(file()), 0600);
  EXPECT_TRUE(p.Exists());
  // A home that cannot hold a folder is no error until something is saved.
  Note m;
  EXPECT_TRUE(DiskPersistor("/dev/null/cfg/note.json").Load(m));
  // A file where the folder itself should be is the load's error, naming it.
  WriteText(dir + "/folder", "notes");
  Result<void> in_the_way = DiskPersistor(dir + "/folder/note.json").Load(m);
  ASSERT_FALSE(in_the_way.has_value());
  EXPECT_EQ(in_the_way.error().Message(), "mkdir " + dir + "/folder: not a directory");
}

TEST_F(Persist, LoadReadsAGoodFile) {
  WriteText(file(), "\"kept\"");
  Note n;
  ASSERT_TRUE(DiskPersistor(file()).Load(n));
  EXPECT_EQ(n.text, "kept");
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt.1"));
}

// A damaged file stays until a save replaces it, and each damage keeps its own copy,
// made once however often the file is loaded.
TEST_F(Persist, DamagedFileStaysUntilASaveAndEveryCopyIsKept) {
  io::StringWriter notices;
  SetNoticeWriter(&notices);
  const std::string first = "{\"token\": \"precious\"", second = "\"unterminated";
  WriteText(file(), first);
  for (int run = 0; run < 2; ++run) {
    Note n;
    ASSERT_TRUE(DiskPersistor(file()).Load(n));
    EXPECT_EQ(n.text, "default");
  }
  EXPECT_EQ(ReadText(file()), first);
  EXPECT_EQ(ReadText(file() + ".corrupt.1"), first);
  EXPECT_EQ(qv::testing::Mode(file() + ".corrupt.1"), 0600);
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt.2"));
  EXPECT_EQ(notices.str(), "Could not read " + file() + ": not a text. A copy of it is kept in " + file() +
                               ".corrupt.1; the file itself is replaced when a setting is next saved.\n");

  Note n;
  DiskPersistor p(file());
  ASSERT_TRUE(p.Load(n));
  ASSERT_TRUE(p.Save(n));
  EXPECT_EQ(ReadText(file()), "\"default\"");
  WriteText(file(), second);
  ASSERT_TRUE(DiskPersistor(file()).Load(n));
  EXPECT_EQ(ReadText(file() + ".corrupt.1"), first);
  EXPECT_EQ(ReadText(file() + ".corrupt.2"), second);
  SetNoticeWriter(nullptr);
}

// What the decoder last read may be a token: the notice gives the place only.
TEST_F(Persist, NoticeOfBrokenJSONQuotesNoContent) {
  io::StringWriter notices;
  SetNoticeWriter(&notices);
  WriteText(file(), "{\"IAMRefreshToken\": \"refresh-secret\" \"x\": 1}");
  JSONMap map;
  ASSERT_TRUE(DiskPersistor(file()).Load(map));
  EXPECT_NE(notices.str().find("invalid JSON: parse error at line 1, column 40"), std::string::npos) << notices.str();
  EXPECT_EQ(notices.str().find("refresh-secret"), std::string::npos) << notices.str();
  SetNoticeWriter(nullptr);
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
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt.1"));
}

// A FIFO or a device in the file's place is refused at once, neither read nor replaced.
TEST_F(Persist, SpecialFilesAreRefused) {
  std::filesystem::create_directories(dir + "/a/b");
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  std::string device = dir + "/device.json";
  std::filesystem::create_symlink("/dev/zero", device);
  for (const std::string& path : {file(), device}) {
    SCOPED_TRACE(path);
    Note n;
    DiskPersistor p(path);
    Result<void> loaded = p.Load(n);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Message(), "open " + path + ": not a regular file");
    EXPECT_FALSE(p.Save(n));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(file()));
  EXPECT_TRUE(std::filesystem::is_symlink(device));
}

}  // namespace
}  // namespace qv::sdk::config
