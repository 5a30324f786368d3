// The fixture of the VPN server family's end-to-end cases: the VPC family's fixture with
// the VPN families of the fake, every VPN server (with its clients, routes and addresses)
// removed before each case.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"
#include <algorithm>

#include "fake/addresses.hpp"
#include "fake/vpn_api.hpp"

namespace qv::e2e {

class VpnServerE2E : public VpcE2E {
 protected:
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      for (const auto& s : api_.Items("/v1/vpn_servers")) {
        const std::string id = s["id"];
        for (const char* part : {"/clients", "/routes"}) {
          const std::string items = "/v1/vpn_servers/" + id + part;
          for (const auto& item : api_.Items(items)) api_.Remove(items, item["id"]);
        }
        api_.Remove("/v1/vpn_servers", id);
        fake::ReleaseAddresses(api_, id);
      }
      SCOPED_TRACE(c.name);
      server_.ClearRequests();
      if (c.seed) c.seed();
      RunResult r = home_.Qv(c.args, c.input);
      std::vector<std::string> writes;
      for (const auto& q : server_.Requests())
        if (q.method != "GET") writes.push_back(q.method + " " + q.path + " " + q.body);
      if (!c.ordered) std::sort(writes.begin(), writes.end());
      const std::string help = c.help.empty() ? "" : home_.Qv({c.help, "--help"}).out;
      // kAnyOutput stands for a JSON record whose hrefs name the fake's port.
      if (c.out != kAnyOutput) {
        EXPECT_EQ(r.out, c.out + help);
      }
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(writes, c.writes);
    }
  }

  static constexpr const char* kAnyOutput = "<any>";

  fake::VpnApi vpns_{server_, api_};
};

}  // namespace qv::e2e
