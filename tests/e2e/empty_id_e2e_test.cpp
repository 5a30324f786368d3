// An ID option given as empty text names nothing, in every family: the usage error an
// empty name gives ("<ARG> is required.", status 2), before any progress line, question
// or request.
#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {
namespace {

TEST_F(VpcE2E, AnEmptyIDIsAUsageErrorInEveryFamily) {
  struct Row {
    std::vector<std::string> args;
    std::string input;  // the name the usage error gives
  } rows[] = {
      {{"vpc", "--id", ""}, "VPC"},
      {{"vpc-delete", "--id", ""}, "VPC"},
      {{"vpc-address-prefix", "--vpc-id", "", "--id", "p-1"}, "VPC"},
      {{"subnet", "--id", ""}, "SUBNET"},
      {{"subnet-delete", "--id", "", "--id", ""}, "SUBNET"},
      {{"instance", "--id", ""}, "INSTANCE"},
      {{"instance-delete", "--id", "", "-f"}, "INSTANCE"},
      {{"security-group", "--id", ""}, "GROUP"},
      {{"security-group-rules", "--id", ""}, "GROUP"},
      {{"volume-delete", "--id", ""}, "VOLUME"},
      {{"load-balancer-listeners", "--id", ""}, "LOAD_BALANCER_ID"},
  };
  // The first run fills the regions cache; no run after it asks anything.
  ASSERT_EQ(home_.Qv({"vpcs"}).status, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    server_.ClearRequests();
    RunResult r = home_.Qv(row.args, "y\n");
    EXPECT_EQ(r.err, "FAILED\nIncorrect Usage: " + row.input + " is required.\n\n");
    EXPECT_EQ(r.out, home_.Qv({row.args.front(), "--help"}).out);
    EXPECT_EQ(r.status, 2);
    for (const auto& q : server_.Requests()) ADD_FAILURE() << q.method << " " << q.path;
  }
}

}  // namespace
}  // namespace qv::e2e
