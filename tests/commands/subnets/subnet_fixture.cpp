/*
 * Provides the helpers shared by the subnet family's cases: the text of a failed API reply, a case
 * runner that empties the fake before each case's own seed, and seeding helpers. Seed is the path
 * through which AddSubnet and the test files store resources, and it records each collection it
 * touches in seeded_. RunCases wraps every case's seed so that, before it runs, the reserved IPs
 * of each stored subnet are removed first, then every item of each recorded collection. AddSubnet
 * stores the named VPC as well when the fake does not hold it yet.
 */
#include "commands/subnets/subnet_fixture.hpp"

namespace qv::e2e {

// Example: APIFailure(404, "not_found", "X") gives "FAILED\nResponse HTTP Status Code: 404\nError
// code: not_found\nError message: X\nTrace ID: fake-trace\n\n\n". The trace ID is fixed, so
// expected stderr can be matched exactly.
std::string APIFailure(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

void SubnetE2E::RunCases(const std::vector<Case>& cases) {
  // A copy, so the wrapped seeds replace the ones in it and the caller's table is left as it was.
  std::vector<Case> fresh = cases;
  for (Case& c : fresh)
    c.seed = [this, seed = c.seed] {
      // A subnet goes with the addresses it holds.
      for (const auto& subnet : api_.Items("/v1/subnets")) {
        // Reserved IPs live under each subnet's own path, so they are found by walking the subnets
        // still stored. This has to run before the subnets themselves are removed below, or these
        // paths could no longer be built.
        const std::string ips = "/v1/subnets/" + subnet["id"].get<std::string>() + "/reserved_ips";
        for (const auto& ip : api_.Items(ips)) api_.Remove(ips, ip["id"]);
      }
      // seeded_ starts with "/v1/subnets" and only grows, so every collection any earlier case
      // seeded through Seed is emptied, not only the ones this case uses.
      for (const std::string& collection : seeded_)
        for (const auto& item : api_.Items(collection)) api_.Remove(collection, item["id"]);
      // A case without .seed leaves an empty std::function, which is skipped; that case then runs
      // against the emptied fake, as the "none" and "unknown" cases rely on.
      if (seed) seed();
    };
  // The wrapped copies are handed to the VPC fixture's runner.
  VpcE2E::RunCases(fresh);
}

nlohmann::json SubnetE2E::AddSubnet(const std::string& id, const std::string& name, const std::string& vpc,
                                    const std::string& zone, const nlohmann::json& extra) {
  // The VPC is stored only when the fake has no item with that ID, and it is named vpc + "-name";
  // the views and tables expect exactly that name, e.g. "vpc-1-name".
  if (api_.Item("/v1/vpcs", vpc).is_null()) AddVpc(vpc, vpc + "-name");
  nlohmann::json subnet = {{"id", id},
                           {"status", "available"},
                           {"ipv4_cidr_block", "10.0.0.0/24"},
                           {"available_ipv4_address_count", 251},
                           {"total_ipv4_address_count", 256},
                           {"vpc", {{"id", vpc}, {"name", vpc + "-name"}}},
                           {"zone", {{"name", zone}}},
                           {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}};
  // An empty name leaves out the "name" key, and the list and view then print "-" (sn-c in the
  // subnet tests).
  if (!name.empty()) subnet["name"] = name;
  // nlohmann's update replaces top-level keys whole, so an extra "resource_group" of {{"id",
  // "rg-other"}} drops the default name, and the all-groups listing then shows the ID.
  if (extra.is_object()) subnet.update(extra);
  // Goes through this fixture's Seed rather than api_.Seed, so the subnet collection stays among
  // those RunCases empties.
  return Seed("/v1/subnets", subnet);
}

nlohmann::json SubnetE2E::Seed(const std::string& collection, const nlohmann::json& resource) {
  // The collection is recorded before the resource is stored.
  seeded_.insert(collection);
  return api_.Seed(collection, resource);
}

}  // namespace qv::e2e
