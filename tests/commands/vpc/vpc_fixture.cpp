/*
 * Runs the VPC cases against the fake. Before each case, RunCases empties the fake of VPCs and
 * everything in them, seeds the case's state, runs qv once through the home, and compares standard
 * output, standard error, status and the requests that change something. Steps runs setup commands
 * and then clears the request log, just as RunCases does after its cleanup, so the log compared is
 * always the case's own. AddVpc and Bodies build and read the fake's state.
 */
#include "commands/vpc/vpc_fixture.hpp"

#include <algorithm>

namespace qv::e2e {

void VpcE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Children go before the VPC that holds them: the routes of each routing table first, then the
    // VPC's address prefixes, routes and routing tables, and the VPC last.
    for (const auto& v : api_.Items("/v1/vpcs")) {
      std::string tables = "/v1/vpcs/" + v["id"].get<std::string>() + "/routing_tables";
      for (const auto& t : api_.Items(tables)) {
        std::string routes = tables + "/" + t["id"].get<std::string>() + "/routes";
        for (const auto& r : api_.Items(routes)) api_.Remove(routes, r["id"]);
      }
      for (const char* part : {"/address_prefixes", "/routes", "/routing_tables"}) {
        std::string items = "/v1/vpcs/" + v["id"].get<std::string>() + part;
        for (const auto& p : api_.Items(items)) api_.Remove(items, p["id"]);
      }
      api_.Remove("/v1/vpcs", v["id"]);
    }
    // Clearing the log here keeps the cleanup's DELETE requests out of the case's writes.
    server_.ClearRequests();
    if (c.seed) c.seed();
    RunResult r = home_.Qv(c.args, c.input);
    std::vector<std::string> writes;
    for (const auto& q : server_.Requests())
      if (q.method != "GET") writes.push_back(q.method + " " + q.path + " " + q.body);
    // Unordered cases compare sorted lists, so c.writes must also be written in sorted order, for
    // example "DELETE /v1/vpcs/vpc-b " before "DELETE /v1/vpcs/vpc-c ".
    if (!c.ordered) std::sort(writes.begin(), writes.end());
    // The help comes from a second run made after the writes were collected, so that run's
    // requests are never counted.
    std::string help = c.help.empty() ? "" : home_.Qv({c.help, "--help"}).out;
    // kAnyJSON only checks that the output parses as JSON; the exact text is not compared.
    if (c.out == kAnyJSON)
      EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
    else
      EXPECT_EQ(r.out, c.out + help);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(writes, c.writes);
  }
}

void VpcE2E::Steps(const std::vector<std::vector<std::string>>& runs) {
  for (const auto& args : runs) {
    RunResult r = home_.Qv(args);
    EXPECT_EQ(r.status, 0) << args.front() << ": " << r.err;
  }
  server_.ClearRequests();
}

nlohmann::json VpcE2E::AddVpc(const std::string& id, const std::string& name, const std::string& group) {
  nlohmann::json vpc = {{"id", id},
                        {"resource_group", {{"id", group}, {"href", Base() + "/v2/resource_groups/" + group}}}};
  if (!name.empty()) vpc["name"] = name;
  return vpcs_.AddVpc(vpc);
}

std::vector<std::string> VpcE2E::Bodies(const std::string& method, const std::string& path) const {
  std::vector<std::string> out;
  for (const auto& r : server_.RequestsTo(method, path)) out.push_back(r.body);
  return out;
}

}  // namespace qv::e2e
