// Terminal modes that must not outlive the process: echo off for hidden answers, raw mode
// for interactive sessions. Either is put back when it ends, and also when a signal ends
// the process, since a terminal left without echo or in raw mode is unusable afterwards.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/platform.hpp"

namespace qv::platform {

namespace {

// SIGABRT too: a failure that aborts the process must not leave the terminal changed.
constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int kSignalCount = sizeof kRestoringSignals / sizeof kRestoringSignals[0];

// What the signal handler needs to put the terminal back; one changed mode at a time.
struct SavedMode {
  bool active = false;
  int fd = -1;
  int status = -1;  // the exit status after a signal; -1: end by the signal itself
  struct termios saved {};
  struct sigaction old[kSignalCount] {};
};
SavedMode g_mode;

extern "C" void RestoreAndEnd(int sig) {
  tcsetattr(g_mode.fd, TCSANOW, &g_mode.saved);
  if (g_mode.status >= 0 && sig != SIGABRT) _exit(g_mode.status);
  signal(sig, SIG_DFL);
  raise(sig);
}

void RestoreHandlers() {
  for (int i = 0; i < kSignalCount; i++) sigaction(kRestoringSignals[i], &g_mode.old[i], nullptr);
}

// Changes the mode of the terminal `fd` with `change`, saving the old mode for Leave and
// for the signal handler. False when another change is active, `fd` is not a terminal
// or the terminal refuses; `why` then holds the reason.
bool Enter(int fd, int status, void (*change)(struct termios&), std::string* why = nullptr) {
  auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (g_mode.active) return refuse("the terminal mode is already changed");
  if (!IsTerminal(fd)) return refuse("provided file is not a console");
  struct termios t;
  if (tcgetattr(fd, &t) != 0) return refuse(std::string("tcgetattr: ") + std::strerror(errno));
  g_mode.fd = fd;
  g_mode.status = status;
  g_mode.saved = t;
  struct sigaction sa {};
  sa.sa_handler = RestoreAndEnd;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < kSignalCount; i++) sigaction(kRestoringSignals[i], &sa, &g_mode.old[i]);
  change(t);
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    int err = errno;
    RestoreHandlers();
    return refuse(std::string("tcsetattr: ") + std::strerror(err));
  }
  g_mode.active = true;
  return true;
}

void Leave() {
  tcsetattr(g_mode.fd, TCSANOW, &g_mode.saved);
  RestoreHandlers();
  g_mode.active = false;
}

void NoEcho(struct termios& t) {
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  t.c_lflag |= ICANON | ISIG;
  t.c_iflag |= ICRNL;
}

void Raw(struct termios& t) { cfmakeraw(&t); }

}  // namespace

EchoOff::EchoOff(int fd, int interrupt_status) : active_(Enter(fd, interrupt_status, NoEcho)) {}

EchoOff::~EchoOff() {
  if (active_) Leave();
}

Result<std::unique_ptr<RawMode>> RawMode::Enter(int fd) {
  std::string why;
  if (!platform::Enter(fd, -1, Raw, &why)) return Fail(why);
  return std::unique_ptr<RawMode>(new RawMode());
}

RawMode::~RawMode() { Leave(); }

Result<bool> WaitReadable(int fd, std::chrono::milliseconds timeout) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    int n = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(std::string("poll: ") + std::strerror(errno));
    return n > 0;
  }
}

}  // namespace qv::platform
