// qv-fake: runs the fake provider as a process for the demo and for hand testing.
//   qv-fake [--port N] [--refresh-token TOKEN]...
// Prints one line with the address it listens on and serves until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fake/fake_server.hpp"

int main(int argc, char** argv) {
  int port = 0;
  qv::fake::FakeServer server;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (arg == "--refresh-token" && i + 1 < argc) {
      server.Iam().AddRefreshToken(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: qv-fake [--port N] [--refresh-token TOKEN]...\n");
      return 2;
    }
  }

  // Block the stop signals before any server thread starts, then wait for one here.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  if (!server.Start(port)) {
    std::fprintf(stderr, "qv-fake: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("qv-fake listening on %s\n", server.BaseUrl().c_str());
  std::fflush(stdout);

  int sig = 0;
  sigwait(&stop, &sig);
  server.Stop();
  return 0;
}
