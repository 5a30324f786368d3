// The small layer over the operating system: environment, files and paths,
// the home directory, terminals, signals and the locale.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/error.hpp"
#include "support/io.hpp"

namespace qv::platform {

// Environment.
std::optional<std::string> LookupEnv(const std::string& name);
std::string GetEnv(const std::string& name);  // "" when unset
Result<void> SetEnv(const std::string& name, const std::string& value);
Result<void> UnsetEnv(const std::string& name);

// Paths, joined and tidied like Go's filepath.Join / filepath.Clean.
std::string JoinPath(std::string_view a, std::string_view b);
std::string CleanPath(std::string_view p);
std::string DirName(std::string_view p);
std::string BaseName(std::string_view p);
bool IsAbsolutePath(std::string_view p);

// The home directory of the user from the system: HOME, else the password database.
// Never empty unless both fail.
std::string SystemHomeDir();

// Files.
bool FileExists(const std::string& path);  // a file or a directory that can be examined
bool IsDirectory(const std::string& path);
// Errors say which path failed and why; PermissionDenied() tells refused access apart.
struct FileError : ErrorBase {
  std::string path;
  int err = 0;  // errno
  std::string op;
  std::string reason;        // said instead of errno's text when not empty
  bool not_regular = false;  // a FIFO, a device or a socket where a file was expected
  bool too_large = false;    // longer than the reader's limit; nothing of it was kept
  std::string Message() const override;
  bool PermissionDenied() const;
  bool NotFound() const;
  // Nothing there: the file or a folder on its path does not exist.
  bool Missing() const;
};
// The FileError of `op` on `path` with errno `err` (and `reason`, when given).
std::unexpected<Error> FileFail(std::string op, const std::string& path, int err, std::string reason = "");
// With a `limit`, a file that holds more than `limit` bytes (a device that never ends,
// a huge or sparse file) is refused with too_large set, after reading at most one byte
// past the limit (nothing at all when its size tells).
inline constexpr size_t kNoLimit = static_cast<size_t>(-1);
Result<std::string> ReadFile(const std::string& path, size_t limit = kNoLimit);
// ReadFile of a regular file (or a link to one). Anything else (a FIFO, a device, a
// directory) is refused unread, with not_regular set, so that reading can neither block
// nor take input meant for someone else.
Result<std::string> ReadRegularFile(const std::string& path, size_t limit = kNoLimit);
// Where a chain of symbolic links ends (`path` itself when it is no link); the end
// need not exist. A link that the kernel's protection of shared folders would not
// follow (in a sticky folder that everyone may write, owned neither by this user nor by
// the folder's owner) is refused with EACCES, whether or not the kernel is set to.
Result<std::string> ResolveLinks(const std::string& path);
// Creates a directory and its missing parents with the given mode (existing ones are fine).
Result<void> MakeDirs(const std::string& path, int mode = 0700);
// Writes the whole file atomically: a temporary file beside the target (created 0600,
// locked while in use), flushed and renamed over the target, then given `mode`. A
// symbolic link is written through (as ResolveLinks follows it): its target is replaced
// and the link stays. A FIFO, device or socket is refused. Temporaries that an
// interrupted write of the same file left behind are removed first. Errors name `path`.
Result<void> WriteFileAtomic(const std::string& path, std::string_view data, int mode = 0600);
// As WriteFileAtomic, for a file that only this program writes: whatever is at `path`
// (a link planted there, a FIFO, a device node) is replaced by the new file, never
// written through or opened.
Result<void> ReplaceFileAtomic(const std::string& path, std::string_view data, int mode = 0600);
// What keeps a file that a user named from being written at `path`, told before the
// work that makes its content: a symbolic link there ("open PATH: is a symbolic link";
// it is never followed), a directory ("open PATH: is a directory"), a FIFO, device or
// socket ("open PATH: not a regular file"). Nothing there, or a regular file, is fine.
Result<void> CheckFileToWrite(const std::string& path);
// Writes a file that a user named, atomically as WriteFileAtomic does, as the path names
// it: CheckFileToWrite first, and nothing else in its folder is touched (no temporary
// but its own is removed). Errors name `path`.
Result<void> WriteFileAsNamed(const std::string& path, std::string_view data, int mode = 0600);
// Renames `from` to `to`; fails (errno EEXIST) when anything is at `to` already.
Result<void> RenameNew(const std::string& from, const std::string& to);
// Creates `path` holding `data`; fails (errno EEXIST) when anything is there already.
Result<void> WriteNewFile(const std::string& path, std::string_view data, int mode = 0600);
Result<void> RemoveFile(const std::string& path);
Result<void> CopyFile(const std::string& from, const std::string& to, int mode = 0600);
// Size in bytes, or nullopt when the file cannot be examined.
std::optional<long long> FileSize(const std::string& path);

// Writes all of `data` to a descriptor, resuming after interruptions and partial
// writes; false when the descriptor refuses it.
bool WriteAll(int fd, std::string_view data);

// A writer to a file descriptor that it does not own: each text goes out with one write
// (resumed when partial). The first failure is kept, and nothing is written after it,
// since what would follow is no longer whole.
class FdWriter final : public io::Writer {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  void Write(std::string_view text) override;
  // errno of the first failed write, 0 while none failed.
  int Failure() const { return failure_; }

 private:
  int fd_;
  int failure_ = 0;
};

// A reader of a file descriptor. Get reads a byte at a time, so nothing after an answer
// is taken from the input: what follows stays for whoever reads it next (another prompt,
// or a child process). A reader of a file it opened owns the descriptor and closes it.
class FdReader final : public io::Reader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  ~FdReader() override { Close(); }
  FdReader(const FdReader&) = delete;
  FdReader& operator=(const FdReader&) = delete;

  // A reader of the file at `path`, open until Close or the end of the reader.
  static Result<std::shared_ptr<FdReader>> OpenFile(const std::string& path);

  int Get() override;
  size_t Read(char* buf, size_t n) override;
  bool Failed() const override { return failed_; }
  void Close() override;
  bool IsOpen() const { return fd_ >= 0; }

 private:
  FdReader(int fd, bool owned) : fd_(fd), owned_(owned) {}
  int fd_;
  bool owned_ = false;
  bool failed_ = false;
};

// The process's standard streams.
FdWriter& StdOut();
FdWriter& StdErr();
io::Reader& StdIn();
// Gives each of descriptors 0, 1 and 2 that is closed to /dev/null (read-only for 0 and 1,
// write for 2), so that no file or socket opened later takes a standard number and
// receives what is meant for the terminal; a write to a standard output that was closed
// still fails (EBADF). Async-signal-safe and free of allocation, for the start
// of the process before anything is initialised; false when /dev/null cannot be opened.
bool OpenStandardDescriptors();
// Ends the reading of standard input: /dev/null takes its place, so that the descriptor is
// not handed to a file opened later.
void CloseStdIn();

// Terminals.
bool IsTerminal(int fd);
// Width of the terminal in columns, or 0 when it is not one.
int TerminalWidth(int fd);

// Turns off echo on a terminal for the lifetime of the object and restores the mode
// when it ends, also when the process is interrupted (SIGINT, SIGTERM, SIGHUP or
// SIGQUIT): then the mode is restored and the process ends with `interrupt_status`.
// One changed terminal mode at a time: a second EchoOff or RawMode does nothing.
class EchoOff {
 public:
  explicit EchoOff(int fd, int interrupt_status = 2);
  ~EchoOff();
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

// Puts a terminal in raw mode (no echo, no line editing, keys such as Ctrl+C passed on as
// bytes) for the lifetime of the object. When SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the
// process meanwhile, the mode is restored first.
class RawMode {
 public:
  // Fails when `fd` is not a terminal, another mode change is active or the terminal
  // refuses.
  static Result<std::unique_ptr<RawMode>> Enter(int fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  RawMode() = default;
};

// Whether `fd` becomes readable (or reaches its end) within `timeout`; a wait interrupted
// by a signal is started again.
Result<bool> WaitReadable(int fd, std::chrono::milliseconds timeout);

// The locale of the operating system as "ll_CC" (from LC_ALL, LC_MESSAGES, LANG,
// encoding and modifier dropped), or "" when none is set or it is "C"/"POSIX".
std::string SystemLocale();

// A shared library opened for the rest of the process: libraries that only some commands
// need are loaded on first use, to keep start-up short.
class Library {
 public:
  // Raises a FatalError naming the library when it cannot be loaded.
  explicit Library(const char* soname);
  // Points `slot` at the function `name`; raises a FatalError when the library lacks it.
  template <class F>
  void Bind(const char* name, F& slot) const {
    slot = reinterpret_cast<F>(Symbol(name));
  }
  // As Bind, for a function that only some versions of the library have: false, and
  // `slot` null, when this one lacks it.
  template <class F>
  bool TryBind(const char* name, F& slot) const {
    slot = reinterpret_cast<F>(FindSymbol(name));
    return slot != nullptr;
  }

 private:
  void* Symbol(const char* name) const;
  void* FindSymbol(const char* name) const;
  const char* soname_;
  void* handle_;
};

// Ends the process at once with `status`. qv writes through descriptors (StdOut, StdErr,
// files), never into the C library's buffered streams, and the configuration stores save
// at every change, so what the destructors of process-wide objects would still do is free
// memory: they do not run, and threads that are still working are not waited for.
[[noreturn]] void EndProcess(int status);

// Readies the heap for data that fills some megabytes, a long listing's records or a
// translation table: first touching each small page of them costs a fault, about a
// fifth of a 2,000-record listing's time. From the first call on, the heap grows in
// steps of 32 MiB, and the kernel may back the step it takes now with large pages.
// Pages never touched cost nothing, but a large page is cleared whole at its first
// touch: a run that decodes no such data does not call this.
void PrepareHeapForLargeData();

// The processors this process may run on (its affinity, which a container or taskset
// narrows), at least 1.
unsigned UsableProcessors();

}  // namespace qv::platform
