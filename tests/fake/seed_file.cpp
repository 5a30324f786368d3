/*
 * Loads a seed document into the fake's services and returns "" on success, or a message naming
 * the first problem it finds. It checks the top-level keys first, then resets the regional state,
 * stores records by collection path with VPCs first and instances last, then fills the platform
 * lists, and finally adds VPN server clients and instance initialization data. Loading stops at
 * the first problem, and whatever was stored before that point stays stored.
 */
#include "fake/seed_file.hpp"

#include <set>

#include "fake/instance_api.hpp"
#include "fake/network_api.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"
#include "fake/vpc_api.hpp"
#include "fake/vpn_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// The records of one collection: a list of objects.
std::string SeedRecords(const std::string& path, const Json& records, const SeedTargets& to) {
  // These checks run before any record of the path is stored. A child collection's parent must
  // therefore come from a path seeded earlier: "/v1/subnets" sorts before
  // "/v1/subnets/s1/reserved_ips", because nlohmann::json objects keep their keys in sorted order
  // by default.
  if (!to.regional.Serves(path)) return path + " names no collection of the fake";
  if (std::string parent = to.regional.MissingParent(path); !parent.empty())
    return "the records of " + path + " lie below " + parent + ", which the seed does not hold";
  if (!records.is_array()) return "the records of " + path + " are not a list";
  for (const Json& record : records) {
    if (!record.is_object()) return "a record of " + path + " is not an object";
    if (path == "/v1/vpcs") {
      to.vpcs.AddVpc(record);
    } else if (path == "/v1/instances") {
      // The refusal's body is passed on in the message so that a bad seed shows the API's own
      // reason.
      Reply refused;
      if (to.instances.AddInstance(record, &refused).is_null())
        return "the instance " + record.value("name", record.value("id", "")) +
               " is one a create refuses: " + refused.body;
    } else if (path == "/v1/network_acls" && record.contains("rules")) {
      // The rules are split off so that the ACL is stored alone. The rules then attach by the
      // stored id, which is the one Seed adds when the record has none.
      Json acl = record;
      Json rules = acl["rules"];
      acl.erase("rules");
      Json stored = to.regional.Seed(path, acl);
      if (!rules.is_array()) return "the rules of network ACL " + stored.value("id", "") + " are not a list";
      to.network.SeedAclRules(stored["id"], rules.get<std::vector<Json>>());
    } else {
      to.regional.Seed(path, record);
    }
  }
  return "";
}

// A list of objects under `key`, each given to `add`.
template <class Add>
std::string SeedList(const Json& seed, const char* key, Add add) {
  // A missing key is not an error. Items before a non-object have already been added when it
  // fails.
  if (!seed.contains(key)) return "";
  if (!seed[key].is_array()) return std::string(key) + " is not a list";
  for (const Json& item : seed[key]) {
    if (!item.is_object()) return std::string("an item of ") + key + " is not an object";
    add(item);
  }
  return "";
}

}  // namespace

std::string LoadSeedFile(const Json& seed, const SeedTargets& to) {
  if (!seed.is_object()) return "the seed is not a JSON object";
  static const std::set<std::string> kKeys = {"regions",       "expandable_whitelist", "default_limit",
                                              "records",       "resource_groups",      "catalog_entries",
                                              "search_items",  "content_objects",      "vpn_server_clients",
                                              "initialization"};
  // Unknown keys are rejected before anything changes, so a misspelled key leaves the fake as it
  // was.
  for (const auto& [key, value] : seed.items())
    if (!kKeys.contains(key)) return key + " is no key of a seed";
  // This runs first so that builtin records and the default regions are gone before the seed's
  // records arrive.
  to.regional.LoadSeed(seed);
  Json records = seed.value("records", Json::object());
  if (!records.is_object()) return "records is not an object of collection paths";
  // VPCs first, instances last: the others refer to the first, the last to the others.
  std::vector<std::string> order;
  if (records.contains("/v1/vpcs")) order.push_back("/v1/vpcs");
  // The remaining paths follow the key order of records, which places each parent path before the
  // paths that extend it.
  for (const auto& [path, list] : records.items())
    if (path != "/v1/vpcs" && path != "/v1/instances") order.push_back(path);
  if (records.contains("/v1/instances")) order.push_back("/v1/instances");
  for (const std::string& path : order)
    if (std::string bad = SeedRecords(path, records[path], to); !bad.empty()) return bad;

  PlatformServices& p = to.platform;
  // Each key is paired with the PlatformServices member that adds one item; add is captured
  // through an init-capture and called on p.
  for (auto [key, add] : std::initializer_list<std::pair<const char*, void (PlatformServices::*)(Json)>>{
           {"resource_groups", &PlatformServices::AddResourceGroup},
           {"catalog_entries", &PlatformServices::AddCatalogEntry},
           {"search_items", &PlatformServices::AddSearchItem},
           {"content_objects", &PlatformServices::AddCMObject}})
    if (std::string bad = SeedList(seed, key, [&, add = add](const Json& item) { (p.*add)(item); }); !bad.empty())
      return bad;

  // Both keys map IDs to values. Initialization values are passed on as they are, while each VPN
  // server's clients must form a list.
  for (const char* key : {"vpn_server_clients", "initialization"}) {
    if (!seed.contains(key)) continue;
    if (!seed[key].is_object()) return std::string(key) + " is not an object of IDs";
    for (const auto& [id, value] : seed[key].items()) {
      if (std::string(key) == "initialization") {
        to.instances.SetInitialization(id, value);
        continue;
      }
      if (!value.is_array()) return "the clients of VPN server " + id + " are not a list";
      for (const Json& client : value) to.vpn.AddVpnServerClient(id, client);
    }
  }
  return "";
}

}  // namespace qv::fake
