#include "commands/network_acls/acl_fixture.hpp"

namespace qv::e2e {

void NetworkACLE2E::RunCases(const std::vector<Case>& cases) {
  for (Case c : cases) {
    Reset();
    // The VPC of the cases' ACLs, which a create must find (without the defaults a VPC
    // create adds, so that the lists hold the cases' ACLs alone).
    c.seed = [this, seed = c.seed] {
      api_.Seed("/v1/vpcs", {{"id", "vpc-1"}, {"name", "one"}});
      if (seed) seed();
    };
    VpcE2E::RunCases({c});
  }
}

void NetworkACLE2E::Reset() {
  for (const auto& a : api_.Items("/v1/network_acls")) {
    network_.SeedAclRules(a["id"], {});
    api_.Remove("/v1/network_acls", a["id"]);
  }
}

nlohmann::json NetworkACLE2E::AddACL(const std::string& id, const std::string& name, const std::string& group,
                                     nlohmann::json extra) {
  nlohmann::json acl = {{"id", id},
                        {"vpc", {{"id", "vpc-1"}, {"name", "one"}}},
                        {"rules", nlohmann::json::array()},
                        {"subnets", nlohmann::json::array()},
                        {"resource_group", {{"id", group}}}};
  if (!name.empty()) acl["name"] = name;
  acl.merge_patch(extra);
  return api_.Seed("/v1/network_acls", acl);
}

}  // namespace qv::e2e
