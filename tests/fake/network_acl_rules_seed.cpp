/*
 * Seeds a fake ACL's rules: each gets an href, a creation time and ipv4 where missing, then the
 * list replaces that ACL's stored rules under the lock.
 */
#include "fake/network_api.hpp"

namespace qv::fake {

void NetworkApi::SeedAclRules(const std::string& acl_id, std::vector<Json> rules) {
  std::string base = server_.BaseUrl() + "/v1/network_acls/" + acl_id + "/rules/";
  for (Json& rule : rules) {
    rule.erase("before");  // the list order gives it
    // A rule with no href must have an id, or at() throws.
    if (!rule.contains("href")) rule["href"] = base + rule.at("id").get<std::string>();
    if (!rule.contains("created_at")) rule["created_at"] = "2024-01-02T03:04:05Z";
    if (!rule.contains("ip_version")) rule["ip_version"] = "ipv4";
  }
  std::lock_guard lock(mu_);
  acl_rules_[acl_id] = std::move(rules);
}

}  // namespace qv::fake
