// The addresses of subnets as every family of the fake gives them out: from the
// subnet's block (its first four and its last address are the provider's), unique within
// it, each kept as a reserved IP of the subnet ("/v1/subnets/SUBNET/reserved_ips") with
// what holds it as its target. So `subnet-reserved-ips` shows them, and a subnet that
// holds any refuses deletion until their holders are gone.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/regional_api.hpp"

namespace qv::fake {

struct AddressAsk {
  std::string subnet_id = "";
  // The address asked for; "" for the subnet's next free one.
  std::string address = "";
  // The reserved IP's name; "" makes one up from the address.
  std::string name = "";
  // What holds the address (a reference), or null for a reserved IP of its own.
  nlohmann::json target = nullptr;
  // A held address goes with its holder; a reserved IP of its own stays until deleted.
  bool auto_delete = true;
  std::string owner = "user";
};

// Stores the reserved IP in `made`, or gives the reply that refuses it: 404 for a subnet
// that does not exist, 400 for an address that is not one of the subnet's block, 409
// for an address in use or a full subnet. A subnet seeded without a block takes any
// address given and gives out 10.240.0.4 and on.
std::optional<Reply> ReserveAddress(RegionalApi& api, const AddressAsk& ask, nlohmann::json& made);

// The addresses that `holder_id` holds in any subnet: the auto-deleting ones are deleted,
// the others stay, unbound.
void ReleaseAddresses(RegionalApi& api, const std::string& holder_id);
// What a holder that goes (or an interface of one) holds goes back: its addresses, as
// ReleaseAddresses gives them back, and its place among the targets of security groups
// (ReleaseSecurityGroups).
void ReleaseHeld(RegionalApi& api, const std::string& holder_id);

// The DELETE route of an item of `collection` ("/v1/vpn_servers") that holds addresses
// in its own name: the item goes (`status`, 202 or 204), and the addresses with it, and
// it is no target of a security group any more.
Handler DeleteWithAddresses(RegionalApi& api, std::string collection, int status);

// What a resource shows of a reserved IP it holds: address, href, id, name and
// resource_type.
nlohmann::json ReservedIPReference(const nlohmann::json& ip);

}  // namespace qv::fake
