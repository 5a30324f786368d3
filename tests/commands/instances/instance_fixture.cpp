/*
 * Builds on the VPC fixture. SetUp adds the instance profile catalog and a subnet sub-1 in
 * us-south-1 under vpc-1. RunCases clears floating IPs and instances, then hands the cases to
 * VpcE2E one at a time, so every case starts without them. AddInstance creates instances through
 * the instance fake, seeding the second subnet only when a zone other than us-south-1 needs it.
 * AddBoundIP and SeedOnce write straight into the fake's store without going through the server.
 */
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e {

void InstanceE2E::SetUp() {
  // The base fixture's setup runs first; the seeding below adds to what it leaves.
  VpcE2E::SetUp();
  api_.SetPendingRequests(0);
  fake::InstanceApi::AddProfileCatalog(platform_);
  // sub-1 names vpc-1 by ID and name, but the VPC itself is added only by AddNetwork or a case;
  // AddInstance points every us-south-1 interface here.
  api_.Seed("/v1/subnets", {{"id", "sub-1"}, {"name", "web-sub"}, {"vpc", {{"id", "vpc-1"}, {"name", "web-vpc"}}},
                            {"zone", {{"name", "us-south-1"}}}});
}

// Cases are handed on one at a time, so the cleanup runs before every case and not only once
// before the batch.
void InstanceE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Floating IPs are removed straight from the store, with no request to the server.
    for (const auto& item : api_.Items("/v1/floating_ips")) api_.Remove("/v1/floating_ips", item["id"]);
    // Instances, unlike floating IPs, go through the server's DELETE, so the fake's delete
    // handling runs.
    DeleteInstances();
    VpcE2E::RunCases({c});
  }
}

void InstanceE2E::DeleteInstances() {
  // Each DELETE carries the query and bearer header a client sends; the reply is not checked, so a
  // failed delete goes unnoticed here.
  for (const auto& item : api_.Items("/v1/instances"))
    fake::Send(server_, "DELETE", "/v1/instances/" + item["id"].get<std::string>() + "?generation=2&version=1", "",
               {{"Authorization", "Bearer e2e"}});
}

void InstanceE2E::AddNetwork() { AddVpc("vpc-1", "web-vpc"); }

nlohmann::json InstanceE2E::AddInstance(const std::string& id, const std::string& name, const std::string& zone,
                                        std::vector<std::string> more_nics, nlohmann::json extra) {
  // Addresses of the instance's own, whatever the fake gave out before: 10.240.N.4 and
  // on for an ID that ends in N.
  const std::string net = "10.240." + id.substr(id.find_last_not_of("0123456789") + 1) + ".";
  // An instance lies in a subnet of its zone.
  const std::string subnet = zone == "us-south-1" ? "sub-1" : "sub-2";
  // sub-2 takes the zone of the first instance that seeds it; SeedOnce leaves it unchanged for
  // later instances in other zones.
  if (subnet == "sub-2")
    SeedOnce("/v1/subnets", {{"id", "sub-2"},
                             {"name", "db-sub"},
                             {"vpc", {{"id", "vpc-1"}, {"name", "web-vpc"}}},
                             {"zone", {{"name", zone}}}});
  // Index i sets the last octet to 4 + i: 0 is eth0, and 1 and up are the extra interfaces.
  auto nic = [&](const std::string& name, size_t i) {
    return nlohmann::json{{"name", name},
                          {"primary_ipv4_address", net + std::to_string(4 + i)},
                          {"subnet", {{"id", subnet}}}};
  };
  nlohmann::json nics = nlohmann::json::array();
  // Extra interfaces start at index 1, so none shares eth0's address.
  for (size_t i = 0; i < more_nics.size(); i++) nics.push_back(nic(more_nics[i], i + 1));
  // When the fake declines the instance, refused receives its reply, and the expectation below
  // prints the reply's body.
  fake::Reply refused;
  nlohmann::json made = instances_.AddInstance({{"id", id},
                                                {"name", name},
                                                {"profile", {{"name", "bx2-2x8"}}},
                                                {"zone", {{"name", zone}}},
                                                {"resource_group", {{"id", "rg-e2e"}}},
                                                {"primary_network_interface", nic("eth0", 0)},
                                                {"network_interfaces", nics}},
                                               &refused);
  // EXPECT rather than ASSERT: the case goes on, and a null record is returned when extra is
  // empty.
  EXPECT_FALSE(made.is_null()) << id << ": " << refused.body;
  if (extra.empty()) return made;
  // merge_patch follows JSON merge patch: keys in extra overwrite stored ones, and a null value
  // removes the key.
  return api_.Update("/v1/instances", id, [&](nlohmann::json& stored) { stored.merge_patch(extra); });
}

void InstanceE2E::SeedOnce(const std::string& collection, const nlohmann::json& item) {
  // item must carry an "id"; a null lookup result means no record of that ID is stored yet.
  if (api_.Item(collection, item["id"]).is_null()) api_.Seed(collection, item);
}

void InstanceE2E::AddBoundIP(const std::string& id, const std::string& address, const std::string& nic) {
  // The zone is always us-south-1 and the name repeats the ID, whatever the instance the interface
  // belongs to.
  api_.Seed("/v1/floating_ips", {{"id", id},
                                 {"name", id},
                                 {"address", address},
                                 {"status", "available"},
                                 {"zone", {{"name", "us-south-1"}}},
                                 {"target", {{"id", nic}, {"resource_type", "network_interface"}}}});
}

}  // namespace qv::e2e
