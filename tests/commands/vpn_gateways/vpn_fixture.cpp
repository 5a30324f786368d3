/*
 * Wraps each case's seed so that every VPN gateway with its connections, and every IKE and IPsec
 * policy, is removed and the gateway count reset before the case's own seed runs, then passes the
 * cases to the subnet fixture; AddGateway creates a gateway through the fake and numbers its
 * member addresses by that count.
 */
#include "commands/vpn_gateways/vpn_fixture.hpp"

namespace qv::e2e {

void VpnGatewayE2E::RunCases(const std::vector<Case>& cases) {
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      for (const auto& g : api_.Items("/v1/vpn_gateways")) {
        const std::string connections = "/v1/vpn_gateways/" + g["id"].get<std::string>() + "/connections";
        for (const auto& item : api_.Items(connections)) api_.Remove(connections, item["id"]);
        api_.Remove("/v1/vpn_gateways", g["id"]);
      }
      for (const char* policies : {"/v1/ike_policies", "/v1/ipsec_policies"})
        for (const auto& item : api_.Items(policies)) api_.Remove(policies, item["id"]);
      // Reset for each case, so the first gateway of every case is numbered 1.
      gateways_ = 0;
      if (seed) seed();
    };
  SubnetE2E::RunCases(fresh);
}

nlohmann::json VpnGatewayE2E::AddGateway(const std::string& id, const std::string& name, const std::string& mode,
                                         const nlohmann::json& extra) {
  if (api_.Item("/v1/subnets", "sn-1").is_null()) AddSubnet("sn-1", "subnet-one", "vpc-1");
  nlohmann::json gateway = {{"id", id},
                            {"mode", mode},
                            {"subnet", {{"id", "sn-1"}}},
                            {"created_at", "2024-01-02T03:04:05Z"},
                            {"resource_group", {{"id", "rg-e2e"}}}};
  if (!name.empty()) gateway["name"] = name;
  if (extra.is_object()) gateway.update(extra);
  const std::string k = std::to_string(++gateways_);
  const std::string id_of = vpn_.AddGateway(gateway)["id"];
  return api_.Update("/v1/vpn_gateways", id_of, [&](nlohmann::json& g) {
    for (size_t i = 0; i < g["members"].size(); i++) {
      const std::string host = std::to_string(i + 1);
      g["members"][i]["public_ip"]["address"] = "203.0." + k + "." + host;
      g["members"][i]["private_ip"]["address"] = "10.240." + k + "." + host;
    }
    // A top-level public_ip, when present, is made to match the first member's.
    if (g.contains("public_ip")) g["public_ip"] = g["members"][0]["public_ip"];
  });
}

}  // namespace qv::e2e
