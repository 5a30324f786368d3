/*
 * Hands out and takes back subnet addresses for the fake's resource families. Each address is
 * stored as an item of the subnet's reserved_ips collection in RegionalApi, and the resource
 * holding it is its target. ReserveAddress picks or checks the address and seeds the item.
 * ReleaseAddresses finds a holder's items across all subnets and either deletes or unbinds them,
 * and ReleaseHeld and DeleteWithAddresses build on that. One mutex covers reserve and release, so
 * a check for a free address and the store that follows cannot interleave with another caller.
 */
#include "fake/addresses.hpp"

#include <algorithm>
#include <mutex>

#include "fake/cidr.hpp"
#include "fake/references.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// Two reservations in one subnet at once must not take the same address.
std::mutex reserve_mu;

// Collection path of a subnet's reserved IPs, used as the RegionalApi key for both reserving and
// releasing.
std::string ReservedIPs(const std::string& subnet_id) { return "/v1/subnets/" + subnet_id + "/reserved_ips"; }

}  // namespace

std::optional<Reply> ReserveAddress(RegionalApi& api, const AddressAsk& ask, Json& made) {
  // The lock is held from reading the held addresses through the Seed, so two callers cannot both
  // see an address as free.
  std::lock_guard lock(reserve_mu);
  Json subnet = api.Item("/v1/subnets", ask.subnet_id);
  if (subnet.is_null()) return NotFound("Subnet " + ask.subnet_id);
  const std::string collection = ReservedIPs(ask.subnet_id);
  std::vector<Json> held = api.Items(collection);
  auto block = cidr::Parse(At(subnet, "ipv4_cidr_block"));
  // A subnet without a parsable block skips the range check for a given address and draws free
  // ones from the fallback block.
  const bool seeded_bare = !block;
  if (seeded_bare) block = cidr::Block{0x0AF00000, 24};  // 10.240.0.0/24
  auto used = [&](uint32_t a) {
    return std::any_of(held.begin(), held.end(), [&](const Json& r) { return cidr::Address(At(r, "address")) == a; });
  };
  std::string address = ask.address;
  if (!address.empty()) {
    auto a = cidr::Address(address);
    bool inside = a && (seeded_bare || (block->Contains(cidr::Block{*a, 32}) && *a >= block->base + 4 &&
                                        uint64_t{*a} + 1 < block->End()));
    if (!inside)
      return RegionalApi::Error(400, "invalid_address",
                                "The address '" + address + "' is not in subnet " + ask.subnet_id);
    if (used(*a)) return RegionalApi::Error(409, "address_in_use", "The address " + address + " is reserved already");
  } else {
    // The counter is 64-bit so the step past the block's last address cannot wrap. The loop ends
    // at the first free address, so with .4 and .5 held in a /24 it picks .6.
    for (uint64_t a = uint64_t{block->base} + 4; a + 1 < block->End() && address.empty(); a++)
      if (!used(static_cast<uint32_t>(a))) address = cidr::Text(static_cast<uint32_t>(a));
    if (address.empty()) return RegionalApi::Error(409, "no_free_address", "Subnet " + ask.subnet_id + " is full");
  }
  Json ip = {{"address", address},
             {"auto_delete", ask.auto_delete},
             {"name", ask.name.empty() ? "reserved-" + address : ask.name},
             {"owner", ask.owner},
             {"resource_type", "subnet_reserved_ip"}};
  if (!ask.target.is_null()) ip["target"] = ask.target;
  // `made` receives the item as Seed stored it, so callers can read its ID and address.
  made = api.Seed(collection, std::move(ip));
  return std::nullopt;
}

void ReleaseAddresses(RegionalApi& api, const std::string& holder_id) {
  // An empty holder would match every reserved IP without a target, because At gives "" for them,
  // so release stops here.
  if (holder_id.empty()) return;
  std::lock_guard lock(reserve_mu);
  for (const Json& subnet : api.Items("/v1/subnets")) {
    const std::string collection = ReservedIPs(At(subnet, "id"));
    for (const Json& ip : api.Items(collection)) {
      if (At(ip, "target.id") != holder_id) continue;
      // Auto-deleting addresses go with their holder; the others stay reserved with their target
      // removed.
      if (ip.value("auto_delete", false))
        api.Remove(collection, At(ip, "id"));
      else
        api.Update(collection, At(ip, "id"), [](Json& stored) { stored.erase("target"); });
    }
  }
}

void ReleaseHeld(RegionalApi& api, const std::string& holder_id) {
  ReleaseAddresses(api, holder_id);
  ReleaseSecurityGroups(api, holder_id);
}

Handler DeleteWithAddresses(RegionalApi& api, std::string collection, int status) {
  // The handler keeps a reference to api, so the RegionalApi must outlive the route.
  return [&api, collection, status](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    const std::string& id = req.params.at("id");
    if (!api.Remove(collection, id)) return NotFound("Resource " + id);
    // Addresses and security group places are released only once the item is really gone, so a 404
    // leaves them untouched.
    ReleaseHeld(api, id);
    return NoContent(status);
  };
}

Json ReservedIPReference(const Json& ip) {
  Json ref = Reference(ip);
  // A reserved IP reference leaves out the crn that Reference includes and adds the address.
  ref.erase("crn");
  ref["address"] = ip.value("address", "");
  return ref;
}

}  // namespace qv::fake
