/*
 * Implements the instance group fixture. SetUp seeds the subnet, image and keys once per test.
 * RunCases empties groups, templates and instances before each case, and the Add helpers build
 * default records, merge the caller's extra fields over them and store them in the fake.
 */
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e {

// VpcE2E::SetUp runs first, so its state is in place before seeding. RunCases does not remove
// sub-1, img-1, k1 or k2, so they stay for every case of the test.
void InstanceGroupE2E::SetUp() {
  VpcE2E::SetUp();
  api_.SetPendingRequests(0);
  api_.Seed("/v1/subnets", {{"id", "sub-1"},
                            {"name", "web-sub"},
                            {"vpc", {{"id", "vpc-1"}, {"name", "web-vpc"}}},
                            {"zone", {{"name", "us-south-1"}}}});
  // What the templates name.
  api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
  for (const char* key : {"k1", "k2"}) api_.Seed("/v1/keys", {{"id", key}, {"name", key}});
}

// Each case gets its own cleanup and is passed alone to VpcE2E::RunCases. For each group, its
// managers' policies and actions are removed, then the managers, then the memberships, then the
// group, so nothing is left under a removed group's paths. Templates and instances are cleared
// after the groups.
void InstanceGroupE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const auto& g : api_.Items("/v1/instance_groups")) {
      const std::string group = "/v1/instance_groups/" + g["id"].get<std::string>();
      for (const auto& m : api_.Items(group + "/managers")) {
        const std::string manager = group + "/managers/" + m["id"].get<std::string>();
        for (const char* kind : {"/policies", "/actions"})
          for (const auto& item : api_.Items(manager + kind)) api_.Remove(manager + kind, item["id"]);
        api_.Remove(group + "/managers", m["id"]);
      }
      for (const auto& m : api_.Items(group + "/memberships")) api_.Remove(group + "/memberships", m["id"]);
      api_.Remove("/v1/instance_groups", g["id"]);
    }
    for (const char* path : {"/v1/instance/templates", "/v1/instances"})
      for (const auto& item : api_.Items(path)) api_.Remove(path, item["id"]);
    VpcE2E::RunCases({c});
  }
}

// merge_patch lets extra replace default fields, or remove them with null values; the returned
// JSON is whatever Seed returns.
nlohmann::json InstanceGroupE2E::AddTemplate(const std::string& id, const std::string& name, nlohmann::json extra) {
  nlohmann::json t = {{"id", id},
                      {"name", name},
                      {"image", {{"id", "img-1"}}},
                      {"vpc", {{"id", "vpc-1"}}},
                      {"zone", {{"name", "us-south-1"}}},
                      {"profile", {{"name", "bx2-2x8"}}},
                      {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}},
                      {"primary_network_interface", {{"name", "primary"}, {"subnet", {{"id", "sub-1"}}}}}};
  t.merge_patch(extra);
  return api_.Seed("/v1/instance/templates", t);
}

// tpl-1 is seeded first if it is absent, then the group goes through groups_.AddGroup so the
// fake's own group logic applies. A refusal fails the test with the reply body but, being EXPECT,
// still returns the null record.
nlohmann::json InstanceGroupE2E::AddGroup(const std::string& id, const std::string& name, int64_t count,
                                          nlohmann::json extra) {
  if (api_.Item("/v1/instance/templates", "tpl-1").is_null()) AddTemplate();
  nlohmann::json body = {{"id", id},
                         {"name", name},
                         {"instance_template", {{"id", "tpl-1"}}},
                         {"subnets", {{{"id", "sub-1"}}}},
                         {"membership_count", count},
                         {"resource_group", {{"id", "rg-e2e"}}}};
  body.merge_patch(extra);
  fake::Reply refused;
  nlohmann::json made = groups_.AddGroup(body, &refused);
  EXPECT_FALSE(made.is_null()) << refused.body;
  return made;
}

// The manager is always added to ig-1, whatever id or name the group was seeded with; a refusal is
// reported as in AddGroup.
nlohmann::json InstanceGroupE2E::AddManager(const std::string& id, const std::string& name, const std::string& type,
                                            nlohmann::json extra) {
  nlohmann::json body = {{"id", id}, {"name", name}, {"manager_type", type}};
  body.merge_patch(extra);
  fake::Reply refused;
  nlohmann::json made = groups_.AddManager("ig-1", body, &refused);
  EXPECT_FALSE(made.is_null()) << refused.body;
  return made;
}

}  // namespace qv::e2e
