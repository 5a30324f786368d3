/*
 * Seeds a public gateway into the fake, seeding its VPC first when the fake has no VPC with that
 * ID; fixed defaults come first, then a non-empty name, then `extra`.
 */
#include "commands/public_gateways/pgw_fixture.hpp"

namespace qv::e2e {

nlohmann::json PublicGatewayE2E::AddGateway(const std::string& id, const std::string& name, const std::string& vpc,
                                            const std::string& zone, const nlohmann::json& extra) {
  if (api_.Item("/v1/vpcs", vpc).is_null()) AddVpc(vpc, vpc + "-name");
  nlohmann::json gateway = {{"id", id},
                            {"status", "available"},
                            {"resource_type", "public_gateway"},
                            {"vpc", {{"id", vpc}, {"name", vpc + "-name"}}},
                            {"zone", {{"name", zone}}},
                            {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}};
  if (!name.empty()) gateway["name"] = name;
  // Top-level keys of `extra` replace the defaults outright, so a case can set, say, a status
  // other than available.
  if (extra.is_object()) gateway.update(extra);
  return Seed("/v1/public_gateways", gateway);
}

}  // namespace qv::e2e
