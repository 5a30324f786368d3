#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/platform.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/trace/trace.hpp"
#include "support/ascii.hpp"

namespace qv::sdk::trace {

namespace {

bool IsText(const FmtArg& a) { return std::holds_alternative<std::string>(a.value()); }

std::string Value(const FmtArg& a) { return Sprintf("%v", {a}); }

// What a terminal is shown of a record: control characters written visibly, as tables
// and messages show them, so that a server's bytes cannot clear the screen, write the
// clipboard or move the cursor; line breaks, tabs and the CR LF of dumps stay.
std::string ForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0;;) {
    size_t end = text.find("\r\n", at);
    out += terminal::VisibleText(text.substr(at, end == std::string_view::npos ? end : end - at), true);
    if (end == std::string_view::npos) return out;
    out += "\r\n";
    at = end + 2;
  }
}

bool SameFile(const struct stat& a, int fd) {
  struct stat b;
  return fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Terminals (the console, virtual and pseudo terminals) and the null device.
bool TerminalDevice(const struct stat& st) {
  if (!S_ISCHR(st.st_mode)) return false;
  unsigned maj = major(st.st_rdev);
  return maj == 4 || maj == 5 || (maj >= 136 && maj <= 143) || (maj == 1 && minor(st.st_rdev) == 3);
}

// A line printer over one destination: the console's error stream, or a file that it
// opens at its first record, owns and can close.
class Logger : public PrinterCloser {
 public:
  Logger() = default;  // standard error
  explicit Logger(std::string path) : path_(std::move(path)), pending_(true) {}
  ~Logger() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view record) override {
    std::string text(record);
    if (text.empty() || text.back() != '\n') text += '\n';
    std::lock_guard lock(mu_);
    if (pending_) Open();
    // One write per record; errors of the destination are ignored. A file keeps the
    // bytes as they came; a terminal or a standard stream is shown them.
    if (fd_ >= 0)
      platform::WriteAll(fd_, shown_ ? ForTerminal(text) : text);
    else if (!closed_)
      terminal::ConsoleErrOut() << ForTerminal(text);
  }

  Result<void> Close() override {
    std::lock_guard lock(mu_);
    pending_ = false;
    closed_ = true;
    if (fd_ < 0) return {};
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail(std::string("close: ") + std::strerror(errno));
    return {};
  }

 private:
  // Appends to the file, created 0600, and never through a symbolic link: a link planted
  // in its place would have the trace written wherever it points. The links that name
  // standard output or error (/dev/stdout, /dev/fd/2) or a terminal are the exceptions.
  // Opening never blocks (a FIFO without a reader is refused). When the file cannot be
  // opened the trace goes to standard error, after a message there.
  void Open() {
    pending_ = false;
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    struct stat named, target;
    if (lstat(path_.c_str(), &named) == 0 && S_ISLNK(named.st_mode) && stat(path_.c_str(), &target) == 0) {
      for (int std_fd : {STDOUT_FILENO, STDERR_FILENO})
        if (SameFile(target, std_fd)) {
          fd_ = fcntl(std_fd, F_DUPFD_CLOEXEC, 0);
          shown_ = true;
          if (fd_ >= 0) return;
        }
      if (TerminalDevice(target)) flags &= ~O_NOFOLLOW;
    }
    fd_ = ::open(path_.c_str(), flags, 0600);
    if (fd_ >= 0) {
      // Writes wait as they would on any file.
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
      shown_ = isatty(fd_) == 1;
      return;
    }
    std::string why = std::strerror(errno);
    terminal::ConsoleErrOut() << SDKTranslateText(
        "An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n",
        {{"Path", path_}, {"Error", "open " + path_ + ": " + AsciiLower(why)}});
  }

  std::mutex mu_;
  std::string path_;
  int fd_ = -1;
  bool pending_ = false;  // a file is to be opened at the first record
  bool shown_ = false;    // the destination is a terminal or a standard stream
  bool closed_ = false;
};

std::mutex g_mu;
std::shared_ptr<Printer>& Slot() {
  static std::shared_ptr<Printer> printer = std::make_shared<NullLogger>();
  return printer;
}

}  // namespace

void Printer::Print(std::initializer_list<FmtArg> values) {
  std::string out;
  const FmtArg* prev = nullptr;
  for (const auto& v : values) {
    if (prev && !IsText(*prev) && !IsText(v)) out += ' ';
    out += Value(v);
    prev = &v;
  }
  Write(out);
}

void Printer::Printf(std::string_view format, std::initializer_list<FmtArg> values) { Write(Sprintf(format, values)); }

void Printer::Println(std::initializer_list<FmtArg> values) {
  std::string out;
  for (const auto& v : values) {
    if (&v != values.begin()) out += ' ';
    out += Value(v);
  }
  Write(out + "\n");
}

std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path) { return std::make_shared<Logger>(path); }

std::shared_ptr<Printer> NewLogger(std::string_view setting) {
  std::string s = AsciiLower(setting);
  if (s.empty() || s == "false") return std::make_shared<NullLogger>();
  if (s == "true") return std::make_shared<Logger>();
  return NewFileLogger(std::string(setting));
}

std::shared_ptr<Printer> TraceLogger() {
  std::lock_guard lock(g_mu);
  return Slot();
}

void SetTraceLogger(std::shared_ptr<Printer> printer) {
  std::lock_guard lock(g_mu);
  Slot() = printer ? std::move(printer) : std::make_shared<NullLogger>();
}

}  // namespace qv::sdk::trace
