// The standard descriptors as a caller may leave them: closed, or a pipe whose reader
// is gone while SIGPIPE is ignored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "build_paths.hpp"
#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e {
namespace {

class DescriptorsE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
  }

  // qv run by bash with `redirections` applied and SIGPIPE ignored, as `trap '' PIPE`
  // leaves it for the programs a script starts.
  RunResult QvRedirected(const std::string& redirections, const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"/bin/bash", "-c", "trap '' PIPE; exec \"$0\" \"$@\" " + redirections, qv::testing::QvBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, home_.Env(), "", std::chrono::seconds(60));
  }

  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  Home home_;
};

// A closed descriptor is given /dev/null before anything is opened: no file or socket
// takes its number, so the output never goes into one. Output to a standard output that
// was closed still fails, as a write to the closed descriptor did, and is said as every
// failure is ("FAILED" first, unless an output format makes the run quiet); a closed
// standard error only loses what is said there.
TEST_F(DescriptorsE2E, ClosedStandardDescriptorsGetDevNull) {
  const std::string reason = "Could not write the output: Bad file descriptor\n";
  const std::string lost = "FAILED\n" + reason + "\n";
  struct Row {
    const char* redirections;
    std::vector<std::string> args;
    std::string out, err;
    int status;
  } rows[] = {
      {">&-", {"zones"}, "", lost, 1},
      {">&-", {"regions"}, "", lost, 1},
      {"<&- >&-", {"zones", "--output", "JSON"}, "", reason, 1},
      {"<&- >&- 2>&-", {"zones"}, "", "", 1},
      {"2>&-",
       {"zones"},
       "Listing zones in target region us-south under account E2E Account as user e2e@example.test...\n"
       "Name         Region     Status   \n"
       "us-south-1   us-south   available   \n"
       "us-south-2   us-south   available   \n"
       "us-south-3   us-south   available   \n",
       "",
       0},
      // Input at its end, as from /dev/null, not from what took the number.
      {"<&-",
       {"vpc-delete", "vpc-none"},
       "This will delete vpc vpc-none and cannot be undone. Continue [y/N] ?> ",
       "Could not read from input: EOF\n",
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.redirections);
    RunResult r = QvRedirected(row.redirections, row.args);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.status, row.status);
  }
}

// With SIGPIPE ignored, output into a pipe that nobody reads fails with EPIPE: that is a
// failure, said on standard error, never success.
TEST_F(DescriptorsE2E, OutputIntoAPipeNobodyReadsFails) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  RunResult r = QvRedirected(">&" + std::to_string(ends[1]), {"zones"});
  close(ends[1]);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "FAILED\nCould not write the output: Broken pipe\n\n");
}

}  // namespace
}  // namespace qv::e2e
