// The fixture of the load balancer family's end-to-end cases: the subnet family's
// fixture with the fake's load balancer family, the load balancers of each case seeded
// afresh.
#pragma once

#include <string>

#include "commands/subnets/subnet_fixture.hpp"
#include "fake/load_balancers_api.hpp"

namespace qv::e2e {

class LoadBalancerE2E : public SubnetE2E {
 protected:
  void SetUp() override {
    SubnetE2E::SetUp();
    api_.SetPendingRequests(0);
  }
  // As SubnetE2E::RunCases, with no load balancer left from the case before.
  void RunCases(const std::vector<Case>& cases);

  // An active load balancer of the Default group in subnet "sub-1", created at the
  // fake's fixed time; `extra` members are merged in.
  nlohmann::json AddLB(const std::string& id, const std::string& name, const nlohmann::json& extra = {});

  // Writes `text` to the file `name` in the configuration home; returns its path.
  std::string File(const std::string& name, const std::string& text);

  fake::LoadBalancersApi lbs_{server_, api_};
};

}  // namespace qv::e2e
