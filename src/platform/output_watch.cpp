#include "platform/output_watch.hpp"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::platform {

bool StandardOutputGone() {
  // What descriptor 1 is does not change while the program runs.
  static const bool watched = [] {
    struct stat st {};
    return ::fstat(STDOUT_FILENO, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
  }();
  if (!watched) return false;
  // A pipe whose reader has gone reports an error condition to its writer, a socket
  // shut both ways a hang-up; neither needs to be asked for.
  pollfd p{STDOUT_FILENO, 0, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
}

void EndAsAClosedPipeWould() {
  struct sigaction now {};
  if (::sigaction(SIGPIPE, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
  // The signal goes to this thread, which must not block it, as a failed write's does.
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  ::pthread_sigmask(SIG_UNBLOCK, &pipe_only, nullptr);
  ::raise(SIGPIPE);
}

}  // namespace qv::platform
