/*
 * Seeds the fake regional API with endpoint gateways and reserved IPs for the endpoint gateway
 * tests. AddGateway stores one reserved IP record in subnet sub-1 per given address, bound to the
 * gateway through its target. It then stores the gateway, whose `ips` hold short references to
 * those records. AddFreeIP stores an unbound reserved IP in the same subnet. Both add sub-1 first
 * when it is absent, so they can be called repeatedly and in either order.
 */
#include "commands/endpoint_gateways/egw_fixture.hpp"

namespace qv::e2e {

nlohmann::json EndpointGatewayE2E::AddGateway(const std::string& id, const std::string& name,
                                              const std::vector<std::string>& ips, const nlohmann::json& extra) {
  // The subnet is added only when absent, so a second gateway does not seed sub-1 twice.
  if (api_.Item("/v1/subnets", "sub-1").is_null()) AddSubnet("sub-1", "sub-1-name", "vpc-1");
  nlohmann::json refs = nlohmann::json::array();
  for (size_t i = 0; i < ips.size(); ++i) {
    const std::string ip_id = id + "-ip" + std::to_string(i + 1);
    nlohmann::json ip =
        Seed("/v1/subnets/sub-1/reserved_ips", {{"id", ip_id},
                                                {"name", ip_id + "-name"},
                                                {"address", ips[i]},
                                                {"auto_delete", false},
                                                {"owner", "user"},
                                                {"resource_type", "subnet_reserved_ip"},
                                                {"target", {{"id", id}, {"resource_type", "endpoint_gateway"}}}});
    // The reference takes its href from the record Seed returns, since the record given to Seed
    // has no href member.
    refs.push_back({{"id", ip_id}, {"address", ips[i]}, {"href", ip["href"]}});
  }
  // The target's name is "kms-" followed by the gateway ID, which is what the list views in the
  // tests expect under Target.
  nlohmann::json gateway = {{"id", id},
                            {"crn", "crn:v1:fake:public:is::a/fake::endpoint-gateway:" + id},
                            {"health_state", "ok"},
                            {"lifecycle_state", "stable"},
                            {"resource_type", "endpoint_gateway"},
                            {"created_at", "2024-01-02T03:04:05Z"},
                            {"ips", refs},
                            {"service_endpoints", {id + ".example.net"}},
                            {"target",
                             {{"crn", "crn:v1:fake:public:kms:us-south:a/acct::"},
                              {"name", "kms-" + id},
                              {"resource_type", "provider_cloud_service"}}},
                            {"vpc", {{"id", "vpc-1"}, {"name", "vpc-1-name"}}},
                            {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}};
  // An empty name leaves the member out, and the list view then shows "-".
  if (!name.empty()) gateway["name"] = name;
  // update() replaces whole top-level members. For example, {"resource_group": {"id": "rg-other"}}
  // drops the "Default" name, and the view then falls back to showing the ID.
  if (extra.is_object()) gateway.update(extra);
  return Seed("/v1/endpoint_gateways", gateway);
}

nlohmann::json EndpointGatewayE2E::AddFreeIP(const std::string& id, const std::string& address) {
  if (api_.Item("/v1/subnets", "sub-1").is_null()) AddSubnet("sub-1", "sub-1-name", "vpc-1");
  return Seed("/v1/subnets/sub-1/reserved_ips", {{"id", id},
                                                 {"name", id + "-name"},
                                                 {"address", address},
                                                 {"auto_delete", false},
                                                 {"owner", "user"},
                                                 {"resource_type", "subnet_reserved_ip"}});
}

}  // namespace qv::e2e
