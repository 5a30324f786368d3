/*
 * Seeds and resets the fake for the floating IP cases on top of VpcE2E. SetUp adds subnet sub-1 of
 * vpc-1, on which AddWebInstance puts both interfaces of web-1. RunCases empties the floating IP
 * and instance collections before running each case alone, so no case sees another's seeds.
 */
#include "commands/floating_ips/fip_fixture.hpp"

namespace qv::e2e {

void FloatingIPE2E::SetUp() {
  VpcE2E::SetUp();
  api_.SetPendingRequests(0);
  api_.Seed("/v1/subnets", {{"id", "sub-1"}, {"name", "sub"}, {"vpc", {{"id", "vpc-1"}}}});
}

void FloatingIPE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const char* path : {"/v1/floating_ips", "/v1/instances"})
      for (const auto& item : api_.Items(path)) api_.Remove(path, item["id"]);
    VpcE2E::RunCases({c});
  }
}

nlohmann::json FloatingIPE2E::AddIP(const std::string& id, const std::string& name, const std::string& zone,
                                    const std::string& group, nlohmann::json extra) {
  nlohmann::json ip = {{"id", id}, {"address", "169.0.0.1"}, {"status", "available"}};
  ip["zone"] = {{"name", zone}};
  if (!name.empty()) ip["name"] = name;
  if (!group.empty()) ip["resource_group"] = {{"id", group}};
  // JSON merge patch: extra members replace the defaults above, and a null member removes one.
  ip.merge_patch(extra);
  return api_.Seed("/v1/floating_ips", ip);
}

void FloatingIPE2E::AddWebInstance() {
  // Fails the test at once when the fake returns null for the instance.
  ASSERT_FALSE(instances_
                   .AddInstance({{"id", "ins-1"},
                                 {"name", "web-1"},
                                 {"profile", {{"name", "bx2-2x8"}}},
                                 {"zone", {{"name", "us-south-1"}}},
                                 {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", "sub-1"}}}}},
                                 {"network_interfaces", {{{"name", "eth1"}, {"subnet", {{"id", "sub-1"}}}}}}})
                   .is_null());
}

}  // namespace qv::e2e
