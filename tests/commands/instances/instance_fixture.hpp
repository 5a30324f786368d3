// The fixture of the instance family's end-to-end cases: the VPC family's fixture with
// the instance and floating IP families of the fake and the catalog's profile figures;
// every instance (with its addresses and the volumes that go with it) and floating IP
// is removed before each case.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"
#include "fake/floating_ips_api.hpp"
#include "fake/instance_api.hpp"

namespace qv::e2e {

class InstanceE2E : public VpcE2E {
 protected:
  void SetUp() override;

  // Each case in a fake without instances and floating IPs, then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);
  // Deletes every instance as the API does: its addresses and the volumes that go with
  // it go too.
  void DeleteInstances();

  // The VPC "web-vpc" (vpc-1) with the subnet "web-sub" (sub-1) in us-south-1.
  void AddNetwork();
  // A running instance of profile bx2-2x8 in `zone` of group rg-e2e, its primary
  // interface eth0 (<id>-nic0, 10.240.N.4 for an ID ending in N) on sub-1 (in another zone on sub-2,
  // "db-sub", seeded then) and one more
  // interface (<id>-nic1 at 10.240.N.5, ...) for each name in `more_nics`; `extra` is
  // merged into the stored record.
  nlohmann::json AddInstance(const std::string& id, const std::string& name, const std::string& zone = "us-south-1",
                             std::vector<std::string> more_nics = {}, nlohmann::json extra = nlohmann::json::object());
  // Stores `item` in the collection unless one of its ID is there already (the cases
  // leave what they seed there, and a seed does not replace).
  void SeedOnce(const std::string& collection, const nlohmann::json& item);
  // A floating IP bound to the network interface `nic`.
  void AddBoundIP(const std::string& id, const std::string& address, const std::string& nic);

  fake::InstanceApi instances_{server_, api_};
  fake::FloatingIPApi fips_{server_, api_};
};

// What the cases of the family share. A named namespace: the test files are built as
// one unit with the other families' helpers of the same names.
namespace instance_cases {

inline const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

// The same in quiet runs (-q, or JSON output): no "FAILED" line, no blank line after.
inline std::string QuietAPIError(int status, const std::string& code, const std::string& message) {
  std::string all = APIError(status, code, message);
  return all.substr(7, all.size() - 8);
}

// A reply of the fake as qv writes it: "{B}" stands for the fake's address.
inline std::string AtFake(std::string text, const std::string& base) {
  for (size_t at; (at = text.find("{B}")) != std::string::npos;) text.replace(at, 3, base);
  return text;
}

inline const std::string kBadFormat = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n";
inline const std::string kMissing = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n";

}  // namespace instance_cases

}  // namespace qv::e2e
