// What the fake's VPC and network routes refuse, with the API's error replies:
// malformed or out-of-range values (400), and names already taken, overlapping blocks
// and deletes of what is in use (409).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/cidr.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

inline Reply BadCidr(const std::string& member, const std::string& value) {
  return RegionalApi::Error(400, "invalid_cidr_block",
                            "The " + member + " '" + value + "' is not a valid IPv4 CIDR block");
}

inline Reply OutOfRange(const std::string& member, long long lo, long long hi) {
  return RegionalApi::Error(400, "validation_out_of_range",
                            "The " + member + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
}

inline Reply NameTaken(const std::string& kind, const std::string& name) {
  return RegionalApi::Error(409, "validation_unique_failed",
                            "The name '" + name + "' is already used by another " + kind);
}

inline Reply InUse(const std::string& what, const std::string& by) {
  return RegionalApi::Error(409, "resource_in_use", "The " + what + " cannot be deleted: it is in use by " + by);
}

inline Reply Overlapping(const std::string& what, const std::string& block, const std::string& other) {
  return RegionalApi::Error(409, "overlapping_cidr_block", "The " + what + " '" + block + "' overlaps '" + other + "'");
}

// The block at `member` of `body`, or the 400 reply; nothing at all when it is absent.
inline std::optional<Reply> CheckCidr(const nlohmann::json& body, const std::string& member,
                                      std::optional<cidr::Block>* out = nullptr) {
  if (!body.contains(member) || body[member].is_null()) return std::nullopt;
  std::string text = body[member].is_string() ? body[member].get<std::string>() : body[member].dump();
  auto block = cidr::Parse(text);
  if (!block) return BadCidr(member, text);
  if (out) *out = block;
  return std::nullopt;
}

// The IPv4 address at the dotted `member` ("next_hop.address") of `body`, or the 400
// reply; nothing when it is absent.
inline std::optional<Reply> CheckAddress(const nlohmann::json& body, const std::string& member) {
  std::string text = At(body, member);
  if (text.empty() || cidr::Address(text)) return std::nullopt;
  return RegionalApi::Error(400, "invalid_address", "The " + member + " '" + text + "' is not an IPv4 address");
}

// The number at `member` of `body` within [lo, hi], or the 400 reply; absent is fine.
inline std::optional<Reply> CheckRange(const nlohmann::json& body, const std::string& member, long long lo,
                                       long long hi) {
  if (!body.contains(member) || body[member].is_null()) return std::nullopt;
  const auto& v = body[member];
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) return OutOfRange(member, lo, hi);
  return std::nullopt;
}

// Whether another item of `items` (not `except_id`) whose `scope` member equals
// `scope_value` already has the name `name`.
inline bool NameUsed(const std::vector<nlohmann::json>& items, const std::string& name, const std::string& scope,
                     const std::string& scope_value, const std::string& except_id = "") {
  if (name.empty()) return false;
  for (const auto& item : items)
    if (item.value("name", "") == name && item.value("id", "") != except_id &&
        (scope.empty() || At(item, scope) == scope_value))
      return true;
  return false;
}

// A collection's guard that refuses a create or rename to a name taken in the scope
// (the items of the request's collection whose `scope` member, "vpc.id", equals the new or stored item's; all items
// when `scope` is empty), runs `check` on a create's body, and asks `in_use` before a
// delete (its text names what holds the item; "" lets the delete go on).
struct GuardRules {
  std::string kind;        // "VPC", "subnet", ... for the messages
  std::string scope = "";  // "vpc.id", or "" for the whole collection
  std::function<std::optional<Reply>(const nlohmann::json& body)> check = nullptr;
  std::function<std::string(const std::string& id)> in_use = nullptr;
};

inline RegionalApi::Guard MakeGuard(RegionalApi& api, GuardRules rules) {
  return [&api, rules](const LoggedRequest& req) -> std::optional<Reply> {
    auto id_it = req.params.find("resource_id");
    const std::string id = id_it == req.params.end() ? "" : id_it->second;
    // The concrete collection: the request's path, less the item's ID.
    const std::string collection = id.empty() ? req.path : req.path.substr(0, req.path.rfind('/'));
    if (req.method == "DELETE" && !id.empty() && rules.in_use) {
      if (api.Item(collection, id).is_null()) return std::nullopt;
      if (std::string by = rules.in_use(id); !by.empty()) return InUse(rules.kind + " " + id, by);
      return std::nullopt;
    }
    if (req.method != "POST" && req.method != "PATCH") return std::nullopt;
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object()) return std::nullopt;  // the collection's own reply says so
    std::string scope_value;
    if (req.method == "POST") {
      if (rules.check)
        if (auto bad = rules.check(body)) return bad;
      scope_value = rules.scope.empty() ? "" : At(body, rules.scope);
    } else {
      nlohmann::json stored = api.Item(collection, id);
      if (stored.is_null()) return std::nullopt;
      scope_value = rules.scope.empty() ? "" : At(stored, rules.scope);
    }
    std::string name = At(body, "name");
    if (NameUsed(api.Items(collection), name, rules.scope, scope_value, id)) return NameTaken(rules.kind, name);
    return std::nullopt;
  };
}

}  // namespace qv::fake
