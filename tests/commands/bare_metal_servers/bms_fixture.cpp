/*
 * Builds the bare metal family's fixture on VpcE2E. RunCases clears the fake's floating IPs and
 * servers before each case, then hands that case alone to VpcE2E::RunCases, so no case sees
 * another's leftovers. The Add helpers seed the fake through api_ and bms_. They add a server with
 * fixed VPC, group and interface members, the image, keys, subnet and groups that bmc names, and
 * floating IPs whose target is a server interface.
 */
#include "commands/bare_metal_servers/bms_fixture.hpp"

namespace qv::e2e {

void BareMetalE2E::SetUp() {
  VpcE2E::SetUp();
  api_.SetPendingRequests(0);
}

void BareMetalE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Floating IPs go straight out of the store first, before the servers are sent their DELETEs.
    for (const auto& item : api_.Items("/v1/floating_ips")) api_.Remove("/v1/floating_ips", item["id"]);
    // Deleted as the API deletes them, their addresses go with them.
    for (const auto& item : api_.Items("/v1/bare_metal_servers"))
      fake::Send(server_, "DELETE",
                 "/v1/bare_metal_servers/" + item["id"].get<std::string>() + "?generation=2&version=1", "",
                 {{"Authorization", "Bearer e2e"}});
    // One case at a time, so the clearing above runs between every pair of cases.
    VpcE2E::RunCases({c});
  }
}

nlohmann::json BareMetalE2E::AddServer(const std::string& id, const std::string& name, nlohmann::json extra) {
  // The fixed members every seeded server starts with; bms_.AddServer receives the result.
  nlohmann::json server = {{"id", id},
                           {"resource_group", {{"id", "rg-e2e"}}},
                           {"vpc", {{"id", "vpc-1"}, {"name", "main"}}},
                           {"created_at", "2024-01-02T03:04:05Z"},
                           {"primary_network_interface", {{"name", "eth0"}, {"primary_ipv4_address", "10.0.0.4"}}}};
  // An empty name leaves the name member out.
  if (!name.empty()) server["name"] = name;
  // The merge patch adds or overrides members, so {{"status", "stopped"}} adds a status; a null
  // value in extra removes that member.
  server.merge_patch(extra);
  return bms_.AddServer(server);
}

void BareMetalE2E::AddWhatACreateNames() {
  api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "image-one"}});
  for (const char* key : {"key-1", "key-2"}) api_.Seed("/v1/keys", {{"id", key}, {"name", key}});
  api_.Seed("/v1/subnets", {{"id", "subnet-1"}, {"vpc", {{"id", "vpc-1"}}}, {"zone", {{"name", "us-south-1"}}}});
  for (const char* group : {"sg-1", "sg-2"}) api_.Seed("/v1/security_groups", {{"id", group}});
}

// The target's href is built from both IDs, so server bms-a and nic bms-a-nic give
// ".../bare_metal_servers/bms-a/network_interfaces/bms-a-nic".
nlohmann::json BareMetalE2E::AddBoundIP(const std::string& id, const std::string& address, const std::string& nic,
                                        const std::string& server) {
  return api_.Seed("/v1/floating_ips",
                   {{"id", id},
                    {"name", id + "-name"},
                    {"address", address},
                    {"status", "available"},
                    {"zone", {{"name", "us-south-1"}}},
                    {"target",
                     {{"id", nic},
                      {"name", "eth0"},
                      {"href", "https://fake/v1/bare_metal_servers/" + server + "/network_interfaces/" + nic},
                      {"resource_type", "network_interface"}}}});
}

}  // namespace qv::e2e
