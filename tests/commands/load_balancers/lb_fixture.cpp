/*
 * Helpers of the load balancer fixture. RunCases wraps every case's seed so that all load
 * balancers, with the listeners, pools and everything under them, are removed before the case
 * seeds its own. AddLB fills in a default load balancer record, and File writes a file into the
 * configuration home.
 */
#include "commands/load_balancers/lb_fixture.hpp"

#include <fstream>
#include <map>

namespace qv::e2e {

namespace {

// What lies below each kind of item of a load balancer.
const std::map<std::string, std::vector<std::string>>& LBChildren() {
  static const std::map<std::string, std::vector<std::string>> children = {
      {"load_balancers", {"listeners", "pools"}}, {"listeners", {"policies"}}, {"policies", {"rules"}},
      {"pools", {"members"}}};
  return children;
}

// Removes every item of `collection` ("/v1/load_balancers/lb-1/pools") and all below it.
void RemoveAll(fake::RegionalApi& api, const std::string& collection) {
  // The kind is the last path segment, e.g. pools from /v1/load_balancers/lb-1/pools, and it picks
  // the child collections to clear first.
  const std::string kind = collection.substr(collection.rfind('/') + 1);
  for (const auto& item : api.Items(collection)) {
    const std::string id = item["id"];
    // Removal goes depth first, children before parent. For listener l-1 its policies are removed,
    // each after its own rules, and then l-1 itself.
    if (auto below = LBChildren().find(kind); below != LBChildren().end())
      for (const std::string& child : below->second) RemoveAll(api, collection + "/" + id + "/" + child);
    api.Remove(collection, id);
  }
}

}  // namespace

void LoadBalancerE2E::RunCases(const std::vector<Case>& cases) {
  // Works on a copy of the cases. Each wrapped seed captures the case's own seed by value, so a
  // case with no seed still gets the clearing.
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      RemoveAll(api_, "/v1/load_balancers");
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
  // update replaces whole top-level members. So an extra subnets or resource_group takes the place
  // of the default rather than merging into it.
  if (extra.is_object()) lb.update(extra);
  return lbs_.AddLoadBalancer(lb);
}

std::string LoadBalancerE2E::File(const std::string& name, const std::string& text) {
  std::string path = home_.Dir() + "/" + name;
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // the path is returned.
  std::ofstream(path) << text;
  return path;
}

}  // namespace qv::e2e
