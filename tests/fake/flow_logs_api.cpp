/*
 * Serves flow log collectors on the regional store through RegionalApi's generic collection routes
 * for /v1/flow_log_collectors, with list filters on resource group and target. It adds a create
 * route of its own, registered after those so it takes over. Create checks the bucket and target,
 * refuses a second collector on one target, and seeds the collector pending or stable. FindTarget
 * resolves the target ID across VPCs, subnets, instances and instance interfaces, and FlTarget
 * shapes what the reply shows of it.
 */
#include "fake/flow_logs_api.hpp"

#include "fake/refusals.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

const char* const kCollectors = "/v1/flow_log_collectors";

// The target of a collector: what a reply shows of `resource`, as `type`, in `vpc`.
Json FlTarget(const Json& resource, const std::string& type, const Json& vpc) {
  // The result has two keys: "target", the resource's reference with its resource_type, and "vpc",
  // which Create copies into the collector.
  Json target = Reference(resource);
  target["resource_type"] = type;
  return {{"target", target}, {"vpc", vpc}};
}

}  // namespace

FlowLogsApi::FlowLogsApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  api_.Collection(kCollectors, "flow_log_collectors", 204, {"resource_group.id", "target.id", "target.resource_type"},
                  MakeGuard(api_, {.kind = "flow log collector"}));
  // Later routes win over the generic ones.
  server_.Route("POST", kCollectors, [this](const LoggedRequest& req) { return Create(req); });
}

Json FlowLogsApi::FindTarget(const std::string& id) const {
  // Collections are tried in this order, and the first holding the ID wins. A VPC is its own VPC;
  // a subnet gives its "vpc" field.
  if (Json vpc = api_.Item("/v1/vpcs", id); !vpc.is_null()) return FlTarget(vpc, "vpc", Reference(vpc));
  if (Json subnet = api_.Item("/v1/subnets", id); !subnet.is_null())
    return FlTarget(subnet, "subnet", subnet.value("vpc", Json()));
  for (const Json& instance : api_.Items("/v1/instances")) {
    Json vpc = instance.value("vpc", Json());
    if (At(instance, "id") == id) return FlTarget(instance, "instance", vpc);
    // Only the network_interfaces list of an instance is searched. The instance and its interfaces
    // both take the instance's "vpc" value, null when absent.
    for (const Json& nic : instance.value("network_interfaces", Json::array()))
      if (At(nic, "id") == id) return FlTarget(nic, "network_interface", vpc);
  }
  return nullptr;
}

Reply FlowLogsApi::Create(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  std::string bucket = At(body, "storage_bucket.name");
  if (bucket.empty()) return RegionalApi::Error(400, "bad_bucket", "A flow log collector needs a storage bucket name");
  std::string target_id = At(body, "target.id");
  Json found = FindTarget(target_id);
  if (found.is_null()) return RegionalApi::Error(400, "bad_target", "Target " + target_id + " not found");
  for (const Json& other : api_.Items(kCollectors))
    if (At(other, "target.id") == target_id)
      return RegionalApi::Error(409, "target_in_use", "Target " + target_id + " has a flow log collector");

  // With pending requests above 0, the collector starts "pending" and ChangeAfterRequests sets it
  // to "stable" after that many requests. With 0 it is stable at once.
  const int pending = api_.PendingRequests();
  Json collector = {{"active", body.value("active", false)},
                    {"lifecycle_state", pending > 0 ? "pending" : "stable"},
                    {"resource_group", body.value("resource_group", Json{{"id", "default"}})},
                    {"storage_bucket", {{"name", bucket}}},
                    {"target", found["target"]},
                    {"vpc", found["vpc"]}};
  if (body.contains("name")) collector["name"] = body["name"];
  Json stored = api_.Seed(kCollectors, std::move(collector));
  std::string id = At(stored, "id");
  // A default name needs the ID, which exists only after Seed, so it is set by a second write: ID
  // "x" gives "flow-log-x".
  if (!stored.contains("name")) stored = api_.Update(kCollectors, id, [&](Json& c) { c["name"] = "flow-log-" + id; });
  api_.ChangeAfterRequests(kCollectors, id, "lifecycle_state", "stable", pending);
  return JsonReply(201, stored);
}

}  // namespace qv::fake
