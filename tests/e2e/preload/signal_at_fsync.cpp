// Loaded into qv with LD_PRELOAD: when qv syncs a file whose path holds
// QV_SIGNAL_AT_FSYNC_PATH, the process sends itself the signal numbered
// QV_SIGNAL_AT_FSYNC, so that a test finds qv exactly where a signal from outside would
// find it while it writes a temporary, every run and without waiting.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  const char* sig = std::getenv("QV_SIGNAL_AT_FSYNC");
  const char* part = std::getenv("QV_SIGNAL_AT_FSYNC_PATH");
  if (sig != nullptr && part != nullptr) {
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n > 0) {
      path[n] = '\0';
      if (std::strstr(path, part) != nullptr) kill(getpid(), std::atoi(sig));
    }
  }
  return real(fd);
}
