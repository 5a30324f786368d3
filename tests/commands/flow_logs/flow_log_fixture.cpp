/*
 * Seeds the fake regional API with one flow log collector record and returns what Seed returns.
 * The collector's VPC is seeded first if it is missing. The name is set only when one is given.
 * Members of `extra` then replace the defaults one top-level key at a time.
 */
#include "commands/flow_logs/flow_log_fixture.hpp"

namespace qv::e2e {

nlohmann::json FlowLogE2E::AddCollector(const std::string& id, const std::string& name, const nlohmann::json& extra) {
  // Seeding vpc-1 only when it is absent lets a test add several collectors without seeding the
  // same VPC twice.
  if (api_.Item("/v1/vpcs", "vpc-1").is_null()) AddVpc("vpc-1", "vpc-1-name");
  nlohmann::json collector = {{"id", id},
                              {"crn", "crn:v1:fake:public:is::a/fake::flow-log-collector:" + id},
                              {"active", true},
                              {"lifecycle_state", "stable"},
                              {"created_at", "2024-01-02T03:04:05Z"},
                              {"storage_bucket", {{"name", "bkt-" + id}}},
                              {"target", {{"id", "vpc-1"}, {"name", "vpc-1-name"}, {"resource_type", "vpc"}}},
                              {"vpc", {{"id", "vpc-1"}, {"name", "vpc-1-name"}}},
                              {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}};
  if (!name.empty()) collector["name"] = name;
  // update swaps whole members: a partial vpc object loses its name, and a null storage_bucket is
  // stored as null.
  if (extra.is_object()) collector.update(extra);
  return Seed("/v1/flow_log_collectors", collector);
}

}  // namespace qv::e2e
