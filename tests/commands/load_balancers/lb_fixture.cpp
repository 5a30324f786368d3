#include "commands/load_balancers/lb_fixture.hpp"

namespace qv::e2e {

void LoadBalancerE2E::RunCases(const std::vector<Case>& cases) {
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      for (const auto& lb : api_.Items("/v1/load_balancers")) api_.Remove("/v1/load_balancers", lb["id"]);
      if (seed) seed();
    };
  SubnetE2E::RunCases(fresh);
}

nlohmann::json LoadBalancerE2E::AddLB(const std::string& id, const std::string& name, const nlohmann::json& extra) {
  nlohmann::json lb = {{"id", id},
                       {"name", name},
                       {"crn", "crn:v1:fake:public:is::a/fake::" + id},
                       {"created_at", "2024-01-02T03:04:05Z"},
                       {"subnets", {{{"id", "sub-1"}, {"name", "web"}}}},
                       {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}};
  if (extra.is_object()) lb.update(extra);
  return lbs_.AddLoadBalancer(lb);
}

}  // namespace qv::e2e
