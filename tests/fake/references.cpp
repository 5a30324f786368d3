/*
 * Checks the references of a create body against the regional API's stored collections, returning
 * the first refusal met or nothing when the body passes. Security group targets are kept as
 * records under each group's targets path. Holding, releasing and naming a holder are therefore
 * plain seeds, removals and reads of those records.
 */
#include "fake/references.hpp"

#include <algorithm>

namespace qv::fake {

namespace {

using Json = nlohmann::json;

Reply Missing(const std::string& code, const std::string& what) {
  return RegionalApi::Error(400, code, what + " not found");
}

}  // namespace

bool KnownZone(const RegionalApi& api, const std::string& zone) {
  // The region is the zone up to its last '-', so "us-south-1" is looked up among the zones of
  // "us-south" and must be listed there.
  std::vector<std::string> zones = api.Zones(zone.substr(0, zone.rfind('-')));
  return std::find(zones.begin(), zones.end(), zone) != zones.end();
}

std::optional<Reply> MissingIdentity(const RegionalApi& api, const Json& identities, const std::string& collection,
                                     const std::string& code, const std::string& what) {
  if (!identities.is_array()) return std::nullopt;
  for (const Json& identity : identities)
    if (api.Item(collection, At(identity, "id")).is_null()) return Missing(code, what + " " + At(identity, "id"));
  return std::nullopt;
}

std::optional<Reply> BadMachineReferences(const RegionalApi& api, const Json& body) {
  // The checks run in the order zone, image, keys, VPC, then each interface with the primary
  // first. The first failure becomes the reply.
  const std::string zone = At(body, "zone.name");
  if (!zone.empty() && !KnownZone(api, zone)) return Missing("bad_zone", "Zone " + zone);
  if (std::string image = At(body, "image.id"); !image.empty() && api.Item("/v1/images", image).is_null())
    return Missing("bad_image", "Image " + image);
  if (auto bad = MissingIdentity(api, body.value("keys", Json()), "/v1/keys", "bad_key", "Key")) return bad;
  std::string vpc = At(body, "vpc.id");
  if (!vpc.empty() && api.Item("/v1/vpcs", vpc).is_null()) return Missing("bad_vpc", "VPC " + vpc);
  std::vector<Json> nics;
  if (body.contains("primary_network_interface")) nics.push_back(body["primary_network_interface"]);
  for (const Json& nic : body.value("network_interfaces", Json::array())) nics.push_back(nic);
  for (const Json& nic : nics) {
    Json subnet = api.Item("/v1/subnets", At(nic, "subnet.id"));
    if (subnet.is_null()) return Missing("bad_subnet", "Subnet " + At(nic, "subnet.id"));
    // The zone comparison applies only when both the body and the subnet name a zone.
    if (std::string in = At(subnet, "zone.name"); !zone.empty() && !in.empty() && in != zone)
      return RegionalApi::Error(400, "zone_mismatch",
                                "Subnet " + At(subnet, "id") + " is in zone " + in + ", not " + zone);
    std::string subnet_vpc = At(subnet, "vpc.id");
    // Without a named VPC, the first subnet's VPC becomes the one the others must share. Subnets
    // in vpc-a then vpc-b fail with "is not in VPC vpc-a".
    if (vpc.empty()) vpc = subnet_vpc;
    if (!subnet_vpc.empty() && subnet_vpc != vpc)
      return RegionalApi::Error(400, "vpc_mismatch", "Subnet " + At(subnet, "id") + " is not in VPC " + vpc);
    if (auto bad = MissingIdentity(api, nic.value("security_groups", Json()), "/v1/security_groups",
                                   "bad_security_group", "Security group"))
      return bad;
  }
  return std::nullopt;
}

std::string SecurityGroupTargets(const std::string& group_id) { return "/v1/security_groups/" + group_id + "/targets"; }

void HoldSecurityGroups(RegionalApi& api, const Json& groups, Json holder) {
  if (!groups.is_array()) return;
  // Groups with no id, or not stored, are skipped, so the holder is seeded only under the targets
  // of existing groups.
  for (const Json& group : groups)
    if (std::string id = At(group, "id"); !id.empty() && !api.Item("/v1/security_groups", id).is_null())
      api.Seed(SecurityGroupTargets(id), holder);
}

void ReleaseSecurityGroups(RegionalApi& api, const std::string& holder_id) {
  if (holder_id.empty()) return;
  // Every stored group's targets are searched, since only the holder's id is known here.
  for (const Json& group : api.Items("/v1/security_groups"))
    api.Remove(SecurityGroupTargets(At(group, "id")), holder_id);
}

std::string SecurityGroupHolder(const RegionalApi& api, const std::string& group_id) {
  std::vector<Json> targets = api.Items(SecurityGroupTargets(group_id));
  if (targets.empty()) return "";
  const Json& t = targets.front();
  std::string kind = At(t, "resource_type");
  // A resource_type of "network_interface" reads as "network interface". A name that is empty or
  // equal to the id is left out, giving "network interface nic-1".
  std::replace(kind.begin(), kind.end(), '_', ' ');
  const std::string id = At(t, "id"), name = At(t, "name");
  if (name.empty() || name == id) return kind + " " + id;
  return kind + " " + name + " (" + id + ")";
}

}  // namespace qv::fake
