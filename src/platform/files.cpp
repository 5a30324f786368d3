// Files: reading, atomic replacing, directories, and the errors that name the path.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/platform.hpp"
#include "support/ascii.hpp"

namespace qv::platform {

std::string FileError::Message() const {
  std::string why = reason.empty() ? std::strerror(err) : reason;
  if (!why.empty()) why[0] = AsciiLower(why[0]);
  return op + " " + path + ": " + why;
}

bool FileError::PermissionDenied() const { return err == EACCES || err == EPERM; }
bool FileError::NotFound() const { return err == ENOENT; }
bool FileError::Missing() const { return err == ENOENT || err == ENOTDIR; }

namespace {

constexpr char kNotRegular[] = "not a regular file";
constexpr char kTooLarge[] = "the file is larger than ";
constexpr char kLinkNotFollowed[] = "is a symbolic link";

}  // namespace

std::unexpected<Error> FileFail(std::string op, const std::string& path, int err, std::string reason) {
  FileError e;
  e.op = std::move(op);
  e.path = path;
  e.err = err;
  e.reason = std::move(reason);
  e.not_regular = e.reason == kNotRegular;
  e.too_large = e.reason.starts_with(kTooLarge);
  return Fail(std::move(e));
}

namespace {

std::unexpected<Error> NotRegular(const char* op, const std::string& path) {
  return FileFail(op, path, EINVAL, kNotRegular);
}

// FIFOs, devices and sockets: opening one may block or have effects of its own.
bool Special(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode); }

std::unexpected<Error> TooLarge(const std::string& path, size_t limit) {
  return FileFail("read", path, EFBIG, kTooLarge + std::to_string(limit) + " bytes");
}

Result<std::string> ReadOpen(int fd, const std::string& path, size_t limit) {
  // Read straight into the text, sized from the file so that a whole file takes one
  // read and the end a second; a file that grows meanwhile, or tells no size, still
  // reads to its end, or to one byte past the limit.
  struct stat st;
  bool sized = fstat(fd, &st) == 0 && st.st_size > 0;
  if (sized && static_cast<unsigned long long>(st.st_size) > limit) {
    close(fd);
    return TooLarge(path, limit);
  }
  size_t room = sized ? static_cast<size_t>(st.st_size) + 1 : 4096;
  const size_t most = limit == kNoLimit ? kNoLimit : limit + 1;
  std::string out;
  size_t used = 0;
  for (;;) {
    if (used == out.size()) out.resize(std::min(most, used + std::max(room, used)));
    ssize_t n = read(fd, out.data() + used, out.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      close(fd);
      return FileFail("read", path, err);
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (used > limit) {
      close(fd);
      return TooLarge(path, limit);
    }
  }
  close(fd);
  out.resize(used);
  return out;
}

// The temporaries of WriteFileAtomic for `path`: ".<base>.tmp-" and six characters.
bool IsTemporaryOf(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix;
}

// A writer holds a lock on its temporary until the rename; one whose lock can be taken
// was left by a writer that is gone. It still holds a refresh token, so it goes.
void RemoveStaleTemporaries(const std::string& dir, const std::string& prefix) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    if (!IsTemporaryOf(e->d_name, prefix)) continue;
    std::string path = JoinPath(dir, e->d_name);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held, named;
    // Still the same file under that name once locked: not renamed meanwhile.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev && S_ISREG(named.st_mode))
      unlink(path.c_str());
    close(fd);
  }
  closedir(d);
}

// The temporary being written, which SIGINT, SIGTERM or SIGHUP ending the process
// removes: it may hold a whole profile with its keys, and only the next write of the
// same file would sweep it. One is registered at a time (other writers wait); the
// handler reads no more than the name and the handlers it replaced.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kEndingCount = std::size(kEndingSignals);

struct PendingTemporary {
  std::mutex mu;
  char path[PATH_MAX];
  std::atomic<bool> named{false};  // `path` holds the whole name of a file that exists
  struct sigaction before[kEndingCount];
  bool replaced[kEndingCount];
};
PendingTemporary g_pending;

extern "C" void RemoveTemporaryAndEnd(int sig) {
  int saved = errno;
  if (g_pending.named.load()) unlink(g_pending.path);
  // The handler before this one takes the signal once this one returns: the default
  // ends the process by the signal, the terminal modes' puts the terminal back first.
  signal(sig, SIG_DFL);
  for (size_t i = 0; i < kEndingCount; ++i)
    if (kEndingSignals[i] == sig && g_pending.replaced[i]) sigaction(sig, &g_pending.before[i], nullptr);
  raise(sig);
  errno = saved;
}

// Holds the registration from Make to the end of the object.
class TemporaryGuard {
 public:
  TemporaryGuard() : lock_(g_pending.mu) {
    struct sigaction handler {};
    handler.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&handler.sa_mask);
    for (size_t i = 0; i < kEndingCount; ++i) {
      // A signal ignored (as nohup leaves SIGHUP) ends nothing, and stays ignored. What
      // the handler puts back is saved before it can run.
      g_pending.replaced[i] = false;
      if (sigaction(kEndingSignals[i], nullptr, &g_pending.before[i]) != 0 || g_pending.before[i].sa_handler == SIG_IGN)
        continue;
      g_pending.replaced[i] = true;
      if (sigaction(kEndingSignals[i], &handler, nullptr) != 0) g_pending.replaced[i] = false;
    }
  }
  ~TemporaryGuard() {
    g_pending.named.store(false);
    for (size_t i = 0; i < kEndingCount; ++i) {
      struct sigaction now {};
      // Put back unless another handler has taken the signal meanwhile.
      if (g_pending.replaced[i] && sigaction(kEndingSignals[i], nullptr, &now) == 0 &&
          now.sa_handler == RemoveTemporaryAndEnd)
        sigaction(kEndingSignals[i], &g_pending.before[i], nullptr);
    }
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

  // Creates the temporary from the mkostemp template `tmpl`, 0600 and registered: its
  // descriptor, or -1 with errno set.
  int Make(const std::string& tmpl) {
    if (tmpl.size() >= sizeof g_pending.path) {
      errno = ENAMETOOLONG;
      return -1;
    }
    std::memcpy(g_pending.path, tmpl.c_str(), tmpl.size() + 1);
    int fd = mkostemp(g_pending.path, O_CLOEXEC);
    if (fd >= 0) g_pending.named.store(true);
    return fd;
  }
  const char* Path() const { return g_pending.path; }
  // The temporary has its final name: nothing is left to remove.
  void Renamed() { g_pending.named.store(false); }

 private:
  std::unique_lock<std::mutex> lock_;
};

// One attempt at replacing `target` (whatever is at that name; nothing there is
// followed) by a new file; its errors name `shown`. With `sweep`, the temporaries that
// an interrupted write of `target` left are removed first.
Result<void> ReplaceOnce(const std::string& target, const std::string& shown, std::string_view data, int mode,
                         bool sweep, bool& swept) {
  std::string dir = DirName(target);
  std::string prefix = "." + BaseName(target) + ".tmp-";
  if (sweep) RemoveStaleTemporaries(dir, prefix);
  TemporaryGuard guard;
  // Created 0600, so nothing written is ever readable by others.
  int fd = guard.Make(JoinPath(dir, prefix + "XXXXXX"));
  if (fd < 0) return FileFail("open", shown, errno);
  std::string tmp(guard.Path());
  auto fail = [&](const char* op, int err) {
    close(fd);
    unlink(tmp.c_str());
    return FileFail(op, shown, err);
  };
  if (flock(fd, LOCK_EX) != 0) return fail("lock", errno);
  if (!WriteAll(fd, data)) return fail("write", errno);
  if (fsync(fd) != 0) return fail("sync", errno);
  if (fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail("chmod", errno);
  // Renamed while still locked, so no other writer takes it for a stale one.
  if (rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    swept = err == ENOENT && access(tmp.c_str(), F_OK) != 0;
    return fail("rename", err);
  }
  guard.Renamed();
  if (close(fd) != 0) return FileFail("close", shown, errno);
  // Make the new name durable too; failing here loses nothing already written.
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return {};
}

Result<void> Replace(const std::string& target, const std::string& shown, std::string_view data, int mode, bool sweep) {
  bool swept = false;
  Result<void> done = ReplaceOnce(target, shown, data, mode, sweep, swept);
  // Another writer took the temporary for a stale one in the moment before it was locked.
  if (!done && swept) done = ReplaceOnce(target, shown, data, mode, sweep, swept);
  return done;
}

// Whether the kernel, guarding links in shared folders (protected symlinks), would
// refuse to follow the link at `at`: it lies in a sticky folder that everyone may
// write, and belongs neither to this user nor to the folder's owner. Such a link may
// have been planted by anyone.
bool ProtectedLink(const std::string& at, const struct stat& link) {
  struct stat dir;
  if (stat(DirName(at).c_str(), &dir) != 0) return false;
  const mode_t shared = S_ISVTX | S_IWOTH;
  return (dir.st_mode & shared) == shared && link.st_uid != geteuid() && link.st_uid != dir.st_uid;
}

}  // namespace

Result<std::shared_ptr<FdReader>> FdReader::OpenFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileFail("open", path, errno);
  return std::shared_ptr<FdReader>(new FdReader(fd, true));
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<std::string> ReadFile(const std::string& path, size_t limit) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileFail("open", path, errno);
  return ReadOpen(fd, path, limit);
}

Result<std::string> ReadRegularFile(const std::string& path, size_t limit) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FileFail("open", path, errno);
  if (!S_ISREG(st.st_mode)) return NotRegular("open", path);
  // Not blocking, should a FIFO have taken the file's place meanwhile.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FileFail("open", path, errno);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return NotRegular("open", path);
  }
  return ReadOpen(fd, path, limit);
}

Result<std::string> ResolveLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0) return at;  // the end of the chain, to be created
    if (!S_ISLNK(st.st_mode)) return at;
    // Refused as the kernel refuses it, whether or not the kernel is set to.
    if (ProtectedLink(at, st)) return FileFail("open", path, EACCES);
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(at.c_str(), buf.data(), buf.size());
    if (n < 0) return FileFail("readlink", at, errno);
    std::string link(buf.data(), static_cast<size_t>(n));
    at = IsAbsolutePath(link) ? CleanPath(link) : JoinPath(DirName(at), link);
  }
  return FileFail("readlink", path, ELOOP);
}

Result<void> MakeDirs(const std::string& path, int mode) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return FileFail("mkdir", path, ENOTDIR);
  }
  std::string parent = DirName(path);
  if (parent != path && parent != "." && parent != "/") {
    if (auto r = MakeDirs(parent, mode); !r) return r;
  }
  if (mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0) {
    int err = errno;
    if (err == EEXIST && IsDirectory(path)) return {};  // made meanwhile by someone else
    return FileFail("mkdir", path, err);
  }
  return {};
}

Result<void> WriteFileAtomic(const std::string& path, std::string_view data, int mode) {
  // Through a link to its target, so that the link stays a link.
  Result<std::string> target = ResolveLinks(path);
  if (!target) return std::unexpected(target.error());
  struct stat st;
  if (stat(target->c_str(), &st) == 0 && Special(st.st_mode)) return NotRegular("write", path);
  return Replace(*target, path, data, mode, true);
}

Result<void> ReplaceFileAtomic(const std::string& path, std::string_view data, int mode) {
  return Replace(path, path, data, mode, true);
}

Result<void> CheckFileToWrite(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};  // to be made; what keeps it from that is said then
  if (S_ISLNK(st.st_mode)) return FileFail("open", path, ELOOP, kLinkNotFollowed);
  if (S_ISDIR(st.st_mode)) return FileFail("open", path, EISDIR);
  if (Special(st.st_mode)) return NotRegular("open", path);
  return {};
}

Result<void> WriteFileAsNamed(const std::string& path, std::string_view data, int mode) {
  if (auto ok = CheckFileToWrite(path); !ok) return ok;
  // The rename replaces whatever took the name meanwhile, a link too, never its target.
  return Replace(path, path, data, mode, false);
}

Result<void> RenameNew(const std::string& from, const std::string& to) {
  // A second name first, so that nothing already at `to` is replaced; then the first goes.
  if (link(from.c_str(), to.c_str()) != 0) return FileFail("rename", from, errno);
  if (unlink(from.c_str()) != 0) {
    int err = errno;
    unlink(to.c_str());
    return FileFail("rename", from, err);
  }
  return {};
}

Result<void> WriteNewFile(const std::string& path, std::string_view data, int mode) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return FileFail("open", path, errno);
  bool written = WriteAll(fd, data) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (written) return {};
  unlink(path.c_str());
  return FileFail("write", path, err);
}

Result<void> RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) == 0) return {};
  int err = errno;
  if ((err == EISDIR || err == EPERM) && rmdir(path.c_str()) == 0) return {};
  return FileFail("remove", path, err);
}

Result<void> CopyFile(const std::string& from, const std::string& to, int mode) {
  auto data = ReadFile(from);
  if (!data) return std::unexpected(data.error());
  return WriteFileAtomic(to, *data, mode);
}

std::optional<long long> FileSize(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<long long>(st.st_size);
}

}  // namespace qv::platform
