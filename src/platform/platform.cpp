/*
 * Thin wrappers over POSIX for the rest of the program: environment variables, paths tidied by
 * text alone with no file system access, the home directory, descriptor I/O that resumes after
 * EINTR, the standard descriptors, terminal queries, the locale and libraries loaded with dlopen.
 * JoinPath and DirName pass their results through CleanPath. FdWriter writes through WriteAll and
 * keeps the first errno it meets. The standard streams are function-local statics, made on their
 * first call and shared by every later caller.
 */
#include "platform/platform.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv::platform {

// ---- environment ----

std::optional<std::string> LookupEnv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

std::string GetEnv(const std::string& name) { return LookupEnv(name).value_or(""); }

Result<void> SetEnv(const std::string& name, const std::string& value) {
  if (setenv(name.c_str(), value.c_str(), 1) != 0) return Fail("setenv " + name + ": " + std::strerror(errno));
  return {};
}

Result<void> UnsetEnv(const std::string& name) {
  if (unsetenv(name.c_str()) != 0) return Fail("unsetenv " + name + ": " + std::strerror(errno));
  return {};
}

// ---- paths ----

std::string CleanPath(std::string_view p) {
  if (p.empty()) return ".";
  bool rooted = p[0] == '/';
  std::vector<std::string_view> parts;
  // Counts the ".." entries kept at the front of parts, which a later ".." must not pop.
  size_t dotdots = 0;  // leading ".." of a relative path, which stay
  for (size_t i = 0; i < p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view e = p.substr(i, j - i);
    i = j + 1;
    if (e.empty() || e == ".") continue;
    if (e == "..") {
      // For example, "a/../../b" pops "a", then keeps "..", giving "../b"; in a rooted path a ".."
      // at the root is dropped, so "/../x" gives "/x".
      if (parts.size() > dotdots) {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(e);
        dotdots++;
      }
      continue;
    }
    parts.push_back(e);
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); k++) {
    if (k > 0) out += '/';
    out += parts[k];
  }
  // A path that tidies to nothing, such as "a/..", gives ".".
  return out.empty() ? "." : out;
}

std::string JoinPath(std::string_view a, std::string_view b) {
  // Two empty parts give "" rather than "."; with one empty part, the other is only tidied and
  // gains no slash.
  if (a.empty() && b.empty()) return "";
  if (a.empty()) return CleanPath(b);
  if (b.empty()) return CleanPath(a);
  return CleanPath(std::string(a) + "/" + std::string(b));
}

std::string DirName(std::string_view p) {
  size_t slash = p.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // Keeping the last slash makes "/x" give "/" rather than an empty text.
  return CleanPath(p.substr(0, slash + 1));
}

std::string BaseName(std::string_view p) {
  if (p.empty()) return ".";
  while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
  if (p == "/") return "/";
  size_t slash = p.rfind('/');
  return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

bool IsAbsolutePath(std::string_view p) { return !p.empty() && p[0] == '/'; }

std::string SystemHomeDir() {
  std::string home = GetEnv("HOME");
  if (!home.empty()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the limit is indeterminate; 16384 bytes is then the first guess.
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd pw {};
  struct passwd* found = nullptr;
  // ERANGE means the buffer was too small, so it is doubled up to 1 MiB; any other failure, or no
  // entry, leaves found null and gives "".
  while (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20))
    buf.resize(buf.size() * 2);
  if (found != nullptr && found->pw_dir != nullptr) return found->pw_dir;
  return "";
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero-byte write with data left would loop forever, so it counts as a failure.
    if (n == 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int FdReader::Get() {
  char c;
  // The byte goes through unsigned char, so 0xFF gives 255; end of input and failure both give
  // kEnd.
  return Read(&c, 1) == 1 ? static_cast<unsigned char>(c) : kEnd;
}

size_t FdReader::Read(char* buf, size_t n) {
  // A closed reader reports failure, not end of input; a read of 0 bytes at the end leaves failed_
  // unset.
  if (fd_ < 0) {
    failed_ = true;
    return 0;
  }
  for (;;) {
    ssize_t got = read(fd_, buf, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno == EINTR) continue;
    failed_ = true;
    return 0;
  }
}

void FdReader::Close() {
  // Descriptors the reader does not own are never closed; setting fd_ to -1 makes later calls and
  // the destructor do nothing.
  if (!owned_ || fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

void FdWriter::Write(std::string_view text) {
  if (failure_ != 0) return;
  // errno is cleared so that a failure without errno, such as a zero-byte write, is kept as EIO
  // and not as a stale value.
  errno = 0;
  if (!WriteAll(fd_, text)) failure_ = errno != 0 ? errno : EIO;
}

FdWriter& StdOut() {
  static FdWriter out(STDOUT_FILENO);
  return out;
}

FdWriter& StdErr() {
  static FdWriter err(STDERR_FILENO);
  return err;
}

io::Reader& StdIn() {
  static FdReader in(STDIN_FILENO);
  return in;
}

bool OpenStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // Only EBADF means the descriptor is closed; an open one, or any other error, is left alone.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower numbers are open, so the lowest free one is `fd` itself. Standard output
    // is opened for reading only: what is written to it still fails (EBADF) as it did on
    // the closed descriptor, so output that nobody can have is not reported as shown.
    int null = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    if (null < 0) return false;
    if (null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  return true;
}

void CloseStdIn() {
  int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Without /dev/null, descriptor 0 is simply closed.
  if (null < 0) {
    close(STDIN_FILENO);
    return;
  }
  dup2(null, STDIN_FILENO);
  close(null);
}

// ---- terminals ----

bool IsTerminal(int fd) { return isatty(fd) == 1; }

int TerminalWidth(int fd) {
  struct winsize ws {};
  // A descriptor that is not a terminal fails the ioctl and gives 0.
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return 0;
  return ws.ws_col;
}

// ---- locale ----

std::string SystemLocale() {
  std::string v;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    v = GetEnv(name);
    if (!v.empty()) break;
  }
  // For example, "de_DE.UTF-8@euro" gives "de_DE"; with neither mark, the whole value stays.
  v = v.substr(0, v.find_first_of(".@"));
  if (v == "C" || v == "POSIX") return "";
  return v;
}

// RTLD_NOW resolves every symbol at load, so a missing dependency surfaces here as a FatalError
// and not at a later call.
Library::Library(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw FatalError(std::string("cannot load ") + soname + ": " + (why ? why : "unknown error"));
  }
}

void* Library::FindSymbol(const char* name) const { return dlsym(handle_, name); }

void* Library::Symbol(const char* name) const {
  void* sym = FindSymbol(name);
  // FindSymbol gives null for a missing name; Symbol turns that into a FatalError naming both the
  // library and the symbol.
  if (sym == nullptr) throw FatalError(std::string(soname_) + " lacks " + name);
  return sym;
}

}  // namespace qv::platform
