// What the creates of the fake's families check of the resources a body names: that
// they exist (400, with a "bad_<kind>" code, as the API refuses a prototype that names
// what is not there) and that they agree with one another (a subnet in the zone asked
// for, the subnets of one machine in one VPC).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/regional_api.hpp"

namespace qv::fake {

// Whether `zone` ("us-south-1") is a zone of its region.
bool KnownZone(const RegionalApi& api, const std::string& zone);

// The refusal of the first identity ({"id": ...}) of `identities` (a list, or anything
// else for none) that `collection` does not hold: 400 `code`, "<what> ID not found".
std::optional<Reply> MissingIdentity(const RegionalApi& api, const nlohmann::json& identities,
                                     const std::string& collection, const std::string& code, const std::string& what);

// The refusal of a machine's prototype (an instance's, a template's, a bare metal
// server's, in the instance's shape: "zone", "image", "keys", "vpc",
// "primary_network_interface", "network_interfaces") whose zone is not one of the
// region, whose image, keys, VPC, or interfaces' subnets and security groups do not
// exist, or whose subnets lie in another zone or in two VPCs (or not in the VPC named).
std::optional<Reply> BadMachineReferences(const RegionalApi& api, const nlohmann::json& body);

// The targets of security groups: what holds a group (the network interfaces of instances
// and bare metal servers, load balancers, endpoint gateways, VPN servers, and what a
// binding adds) is kept as a record of "/v1/security_groups/GROUP/targets", so that the
// group lists it and refuses deletion while it is there.
std::string SecurityGroupTargets(const std::string& group_id);
// Makes `holder` (a reference with an "id") a target of each group of `groups` (a list
// of references, or anything else for none).
void HoldSecurityGroups(RegionalApi& api, const nlohmann::json& groups, nlohmann::json holder);
// The holder `holder_id` goes, or lets go of its groups: it is no target of any.
void ReleaseSecurityGroups(RegionalApi& api, const std::string& holder_id);
// What names the first target of the group in an in-use refusal ("network interface
// eth0 (nic-1)"); "" when nothing holds it.
std::string SecurityGroupHolder(const RegionalApi& api, const std::string& group_id);

}  // namespace qv::fake
