/*
 * Seeds three VPCs, then runs the binary with words from SCRATCH_ARGS (or vpcs if unset) and
 * SCRATCH_IN as Qv's second argument, printing the status, the output and each request the server
 * recorded.
 */
#include <cstdlib>
#include <sstream>
#include "commands/vpc/vpc_fixture.hpp"
namespace qv::e2e {
TEST_F(VpcE2E, Scratch) {
  AddVpc("vpc-b", "beta");
  AddVpc("vpc-a", "alpha", "rg-other");
  AddVpc("vpc-c", "");
  const char* a = std::getenv("SCRATCH_ARGS");
  std::vector<std::string> args;
  std::istringstream in(a ? a : "vpcs");
  // The input is split on whitespace, so no argument can hold a space.
  for (std::string w; in >> w;) args.push_back(w);
  RunResult r = home_.Qv(args, std::getenv("SCRATCH_IN") ? std::getenv("SCRATCH_IN") : "");
  std::printf("STATUS %d\nOUT<<%s>>\nERR<<%s>>\n", r.status, r.out.c_str(), r.err.c_str());
  for (auto& q : server_.Requests())
    std::printf("REQ %s %s?%s %s\n", q.method.c_str(), q.path.c_str(), q.query.c_str(), q.body.c_str());
}
}  // namespace qv::e2e
