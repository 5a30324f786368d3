#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace qv::platform {
namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "qv-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir_ = t;
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0700);
    std::filesystem::remove_all(dir_);
  }
  std::string P(const std::string& name) const { return JoinPath(dir_, name); }
  int Mode(const std::string& p) const {
    struct stat st;
    return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  }
  size_t Entries() const {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_)) n++;
    return n;
  }
  std::string dir_;
};

TEST_F(Files, WriteAtomicReplacesWithModeAndLeavesNoTemporary) {
  std::string f = P("config.json");
  ASSERT_TRUE(WriteFileAtomic(f, "first").has_value());
  EXPECT_EQ(*ReadFile(f), "first");
  EXPECT_EQ(Mode(f), 0600);
  ASSERT_TRUE(WriteFileAtomic(f, std::string(200000, 'x'), 0644).has_value());
  EXPECT_EQ(ReadFile(f)->size(), 200000u);
  EXPECT_EQ(Mode(f), 0644);
  EXPECT_EQ(FileSize(f), 200000);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(Files, WriteAtomicFailureKeepsTargetAndCleansUp) {
  std::string f = P("keep.json");
  ASSERT_TRUE(WriteFileAtomic(f, "old").has_value());
  // renaming over a non-empty directory fails after the data was written
  std::string d = P("sub");
  ASSERT_TRUE(MakeDirs(JoinPath(d, "inner")).has_value());
  auto r = WriteFileAtomic(d, "new");
  ASSERT_FALSE(r.has_value());
  const FileError* e = r.error().As<FileError>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->op, "rename");
  EXPECT_EQ(e->path, d);
  EXPECT_EQ(Entries(), 2u);  // keep.json and sub, no temporary left
  EXPECT_EQ(*ReadFile(f), "old");
  EXPECT_FALSE(WriteFileAtomic(P("missing/x.json"), "x").has_value());
}

// Files that tell no size (a pipe here; files under /proc alike) and files that are empty
// still read whole: past the first guess the text grows until the end.
TEST_F(Files, ReadsFilesOfUnknownSizeToTheirEnd) {
  const std::string fifo = P("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string data(10000, 'x');
  std::thread writer([&] {
    int fd = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, data));
    close(fd);
  });
  auto piped = ReadFile(fifo);
  writer.join();
  ASSERT_TRUE(piped);
  EXPECT_EQ(*piped, data);

  ASSERT_TRUE(WriteFileAtomic(P("empty"), ""));
  EXPECT_EQ(*ReadFile(P("empty")), "");
  auto status = ReadFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST_F(Files, ErrorsNameThePathAndCause) {
  auto r = ReadFile(P("none"));
  ASSERT_FALSE(r.has_value());
  const FileError* e = r.error().As<FileError>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->NotFound());
  EXPECT_FALSE(e->PermissionDenied());
  EXPECT_EQ(r.error().Message(), "open " + P("none") + ": no such file or directory");
  auto d = ReadFile(dir_);
  ASSERT_FALSE(d.has_value());
  EXPECT_EQ(d.error().Message(), "read " + dir_ + ": is a directory");
  if (geteuid() != 0) {
    std::string f = P("secret");
    ASSERT_TRUE(WriteFileAtomic(f, "s", 0000).has_value());
    auto denied = ReadFile(f);
    ASSERT_FALSE(denied.has_value());
    EXPECT_TRUE(denied.error().As<FileError>()->PermissionDenied());
  }
}

// A link to the file stays a link: its target is replaced, beside which the temporary
// was made; a chain of relative links and a dangling one are followed too.
TEST_F(Files, WriteAtomicWritesThroughLinks) {
  ASSERT_TRUE(MakeDirs(P("real")).has_value());
  ASSERT_TRUE(WriteFileAtomic(P("real/config.json"), "old").has_value());
  std::filesystem::create_symlink("real/config.json", P("hop"));
  std::filesystem::create_symlink("hop", P("config.json"));
  ASSERT_TRUE(WriteFileAtomic(P("config.json"), "new").has_value());
  EXPECT_TRUE(std::filesystem::is_symlink(P("config.json")));
  EXPECT_TRUE(std::filesystem::is_symlink(P("hop")));
  EXPECT_EQ(*ReadFile(P("real/config.json")), "new");
  EXPECT_EQ(Mode(P("real/config.json")), 0600);
  EXPECT_EQ(Entries(), 3u);

  std::filesystem::create_symlink(P("real/later.json"), P("dangling"));
  ASSERT_TRUE(WriteFileAtomic(P("dangling"), "made").has_value());
  EXPECT_EQ(*ReadFile(P("real/later.json")), "made");
  EXPECT_TRUE(std::filesystem::is_symlink(P("dangling")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(P("real")), {}), 2);

  std::filesystem::create_symlink("loop", P("loop"));
  EXPECT_FALSE(WriteFileAtomic(P("loop"), "x").has_value());
}

// A link in a sticky folder that everyone may write is followed only when it belongs to
// this user or to the folder's owner, as the kernel's protection of such folders has it,
// whether or not the kernel is set to.
TEST_F(Files, WriteAtomicFollowsNoLinkThatMayHaveBeenPlanted) {
  if (geteuid() != 0) GTEST_SKIP() << "links of other users are made with a chown";
  const uid_t me = geteuid(), owner = 65533, other = 65534;
  const struct {
    const char* name;
    mode_t folder;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"another user's, in a shared sticky folder", 01777, other, false},
      {"the folder owner's", 01777, owner, true},
      {"this user's", 01777, me, true},
      {"in a folder that is not sticky", 0777, other, true},
      {"in a sticky folder that not everyone may write", 01775, other, true},
  };
  const std::string shared = P("shared"), target = P("target.json"), link = P("shared/config.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(shared);
    ASSERT_TRUE(MakeDirs(shared).has_value());
    ASSERT_EQ(chown(shared.c_str(), owner, owner), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.folder), 0);
    ASSERT_TRUE(WriteFileAtomic(target, "old").has_value());
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    auto r = WriteFileAtomic(link, "new");
    EXPECT_EQ(r.has_value(), c.followed) << (r ? "" : r.error().Message());
    EXPECT_EQ(*ReadFile(target), c.followed ? "new" : "old");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (!c.followed) {
      EXPECT_EQ(r.error().Message(), "open " + link + ": permission denied");
    }
  }
}

// Temporaries of an interrupted write hold what was being saved: the next write of the
// same file removes them, but not one a writer still holds, nor another file's.
TEST_F(Files, WriteAtomicRemovesStaleTemporaries) {
  const std::string stale = P(".config.json.tmp-a1B2c3"), held = P(".config.json.tmp-zzzzzz");
  const std::string other = P(".other.json.tmp-a1B2c3"), unlike = P(".config.json.tmp-long-name");
  for (const auto& f : {stale, held, other, unlike}) ASSERT_TRUE(WriteNewFile(f, "refresh-token").has_value());
  int fd = open(held.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomic(P("config.json"), "{}").has_value());
  close(fd);
  EXPECT_FALSE(FileExists(stale));
  EXPECT_TRUE(FileExists(held));
  EXPECT_TRUE(FileExists(other));
  EXPECT_TRUE(FileExists(unlike));
}

// FIFOs and devices are neither read nor replaced: reading one could block, or take
// what is meant for another reader.
TEST_F(Files, SpecialFilesAreRefused) {
  const std::string fifo = P("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", P("null"));
  for (const std::string& f : {fifo, P("null")}) {
    SCOPED_TRACE(f);
    auto r = ReadRegularFile(f);
    ASSERT_FALSE(r.has_value());
    EXPECT_TRUE(r.error().As<FileError>()->not_regular);
    EXPECT_EQ(r.error().Message(), "open " + f + ": not a regular file");
    auto w = WriteFileAtomic(f, "x");
    ASSERT_FALSE(w.has_value());
    EXPECT_EQ(w.error().Message(), "write " + f + ": not a regular file");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(P("null")));
  ASSERT_TRUE(WriteFileAtomic(P("plain"), "text").has_value());
  EXPECT_EQ(*ReadRegularFile(P("plain")), "text");
  EXPECT_TRUE(ReadRegularFile(P("none")).error().As<FileError>()->Missing());
  EXPECT_TRUE(ReadRegularFile(P("plain/x")).error().As<FileError>()->Missing());
}

// With a limit, a file of exactly the limit is read; one byte more is refused, by its
// size when it tells one, else after one byte past the limit (a device that never ends).
TEST_F(Files, ReadsNoMoreThanTheLimit) {
  ASSERT_TRUE(WriteNewFile(P("four"), "abcd").has_value());
  EXPECT_EQ(*ReadFile(P("four"), 4), "abcd");
  EXPECT_EQ(*ReadRegularFile(P("four"), 4), "abcd");
  for (const auto& [path, regular] : {std::pair{P("four"), true}, std::pair{std::string("/dev/zero"), false}}) {
    SCOPED_TRACE(path);
    auto r = regular ? ReadRegularFile(path, 3) : ReadFile(path, 3);
    ASSERT_FALSE(r.has_value());
    EXPECT_TRUE(r.error().As<FileError>()->too_large);
    EXPECT_EQ(r.error().Message(), "read " + path + ": the file is larger than 3 bytes");
  }
}

// A file only the program writes: a link, a FIFO or a device node in its place is
// replaced by the new file, and what a link pointed at stays as it was.
TEST_F(Files, ReplaceAtomicReplacesWhateverIsInThePlace) {
  ASSERT_TRUE(WriteNewFile(P("target"), "theirs").has_value());
  std::filesystem::create_symlink(P("target"), P("linked"));
  ASSERT_EQ(mkfifo(P("fifo").c_str(), 0600), 0);
  for (const std::string& f : {P("linked"), P("fifo")}) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(ReplaceFileAtomic(f, "ours").has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(f)));
    EXPECT_EQ(*ReadRegularFile(f), "ours");
    EXPECT_EQ(Mode(f), 0600);
  }
  EXPECT_EQ(*ReadFile(P("target")), "theirs");
}

// A file the user names is written as the path names it: a link there, to a file or to
// nothing, is refused and never followed, and nothing is made beside it.
TEST_F(Files, WriteAsNamedFollowsNoLink) {
  ASSERT_TRUE(WriteNewFile(P("bashrc"), "theirs", 0644).has_value());
  std::filesystem::create_symlink(P("bashrc"), P("to-file"));
  std::filesystem::create_symlink(P("later"), P("dangling"));
  for (const char* link : {"to-file", "dangling"}) {
    SCOPED_TRACE(link);
    auto r = WriteFileAsNamed(P(link), "profile");
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Message(), "open " + P(link) + ": is a symbolic link");
    EXPECT_TRUE(std::filesystem::is_symlink(P(link)));
  }
  EXPECT_EQ(*ReadFile(P("bashrc")), "theirs");
  EXPECT_EQ(Mode(P("bashrc")), 0644);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(P("later"))));
  EXPECT_EQ(Entries(), 3u);
}

TEST_F(Files, RenameNewNeverReplaces) {
  ASSERT_TRUE(WriteNewFile(P("a"), "A").has_value());
  ASSERT_TRUE(WriteNewFile(P("b"), "B").has_value());
  auto r = RenameNew(P("a"), P("b"));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().As<FileError>()->err, EEXIST);
  ASSERT_TRUE(RenameNew(P("a"), P("c")).has_value());
  EXPECT_FALSE(FileExists(P("a")));
  EXPECT_EQ(*ReadFile(P("c")), "A");
  EXPECT_EQ(*ReadFile(P("b")), "B");
}

TEST_F(Files, WriteNewFileNeverReplaces) {
  ASSERT_TRUE(WriteNewFile(P("copy"), "first", 0600).has_value());
  auto again = WriteNewFile(P("copy"), "second");
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().As<FileError>()->err, EEXIST);
  EXPECT_EQ(*ReadFile(P("copy")), "first");
  EXPECT_EQ(Mode(P("copy")), 0600);
}

TEST_F(Files, MakeDirsCreatesParentsWithMode) {
  std::string deep = P("a/b/c");
  ASSERT_TRUE(MakeDirs(deep, 0700).has_value());
  EXPECT_TRUE(IsDirectory(deep));
  EXPECT_EQ(Mode(P("a")), 0700);
  EXPECT_TRUE(MakeDirs(deep).has_value());  // existing is fine
  ASSERT_TRUE(WriteFileAtomic(P("file"), "x").has_value());
  auto r = MakeDirs(P("file/sub"));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().As<FileError>()->err, ENOTDIR);
}

TEST_F(Files, CopyExistsRemoveSize) {
  std::string a = P("a"), b = P("b");
  ASSERT_TRUE(WriteFileAtomic(a, "data", 0644).has_value());
  ASSERT_TRUE(CopyFile(a, b).has_value());
  EXPECT_EQ(*ReadFile(b), "data");
  EXPECT_EQ(Mode(b), 0600);
  EXPECT_FALSE(CopyFile(P("none"), P("c")).has_value());
  EXPECT_FALSE(FileExists(P("c")));
  EXPECT_TRUE(FileExists(a));
  EXPECT_TRUE(FileExists(dir_));
  EXPECT_FALSE(IsDirectory(a));
  ASSERT_TRUE(RemoveFile(a).has_value());
  EXPECT_FALSE(FileExists(a));
  EXPECT_FALSE(FileSize(a).has_value());
  EXPECT_TRUE(RemoveFile(a).error().As<FileError>()->NotFound());
}

}  // namespace
}  // namespace qv::platform
