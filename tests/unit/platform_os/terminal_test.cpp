/*
 * Tests IsTerminal, TerminalWidth and EchoOff against a pseudo-terminal that each test gets fresh
 * from openpty, with a 97-by-30 window, and that is closed afterwards. Echo reads the ECHO local
 * flag of the slave end, so a test can compare the terminal's mode before, during and after an
 * EchoOff. EchoOff must clear echo while it lives, then put back both the mode and the caller's
 * SIGINT and SIGTERM handlers. It must refuse a second live instance and a non-terminal, and on
 * either signal restore echo and exit with the status it was given.
 */
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace qv::platform {
namespace {

class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    struct winsize ws {};
    ws.ws_col = 97;
    ws.ws_row = 30;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }
  bool Echo() const {
    struct termios t;
    return tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO) != 0;
  }
  int master_ = -1, slave_ = -1;
};

TEST_F(Pty, TerminalAndWidth) {
  EXPECT_TRUE(IsTerminal(slave_));
  EXPECT_EQ(TerminalWidth(slave_), 97);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(IsTerminal(fds[0]));
  EXPECT_EQ(TerminalWidth(fds[0]), 0);
  close(fds[0]);
  close(fds[1]);
}

// Does nothing; its address is what the test looks for in the handlers once EchoOff has ended.
void Mark(int) {}

TEST_F(Pty, EchoOffRestoresModeAndHandlers) {
  struct sigaction mine {};
  mine.sa_handler = Mark;
  struct sigaction before_int, before_term;
  ASSERT_EQ(sigaction(SIGINT, &mine, &before_int), 0);
  ASSERT_EQ(sigaction(SIGTERM, &mine, &before_term), 0);
  ASSERT_TRUE(Echo());
  {
    EchoOff off(slave_);
    EXPECT_TRUE(off.active());
    EXPECT_FALSE(Echo());
    EchoOff nested(slave_);  // one at a time: the second does nothing
    EXPECT_FALSE(nested.active());
  }
  EXPECT_TRUE(Echo());
  struct sigaction now;
  ASSERT_EQ(sigaction(SIGINT, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, Mark);
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, Mark);
  sigaction(SIGINT, &before_int, nullptr);
  sigaction(SIGTERM, &before_term, nullptr);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EchoOff not_tty(fds[0]);
  EXPECT_FALSE(not_tty.active());
  close(fds[0]);
  close(fds[1]);
}

TEST_F(Pty, InterruptRestoresModeAndExitsWithStatus) {
  for (int sig : {SIGINT, SIGTERM}) {
    // The signal ends the process, so it is raised in a child that shares the pty; exit codes 99
    // and 98 tell a refused EchoOff and a survived signal apart from the expected 7.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      EchoOff off(slave_, 7);
      if (!off.active()) _exit(99);
      raise(sig);
      _exit(98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 7) << sig;
    EXPECT_TRUE(Echo()) << sig;
  }
}

}  // namespace
}  // namespace qv::platform
