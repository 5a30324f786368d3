/*
 * Gives each security group case an empty fake: every binding and security group is removed first,
 * then the case runs as the VPC fixture runs it. AddGroup seeds a group in VPC vpc-1 with
 * defaults.
 */
#include "commands/security_groups/sg_fixture.hpp"

namespace qv::e2e {

void SecurityGroupE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    network_.ClearBindings();  // the groups' targets, which go with them
    for (const auto& g : api_.Items("/v1/security_groups")) api_.Remove("/v1/security_groups", g["id"]);
    // Cases go to the base runner one at a time, so the clearing above happens before each case,
    // not once per table.
    VpcE2E::RunCases({c});
  }
}

nlohmann::json SecurityGroupE2E::AddGroup(const std::string& id, const std::string& name, const std::string& group,
                                          nlohmann::json extra) {
  nlohmann::json sg = {{"id", id},
                       {"vpc", {{"id", "vpc-1"}, {"name", "one"}}},
                       {"rules", nlohmann::json::array()},
                       {"network_interfaces", nlohmann::json::array()},
                       {"resource_group", {{"id", group}}}};
  if (!name.empty()) sg["name"] = name;
  // Members of `extra` override the defaults with merge patch rules, so a null member there drops
  // that default.
  sg.merge_patch(extra);
  return api_.Seed("/v1/security_groups", sg);
}

}  // namespace qv::e2e
