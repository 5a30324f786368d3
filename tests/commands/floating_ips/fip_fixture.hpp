// The fixture of the floating IP family's end-to-end cases: the VPC family's fixture
// with the instance family of the fake, every floating IP and instance removed before
// each case.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"
#include "fake/floating_ips_api.hpp"
#include "fake/instance_api.hpp"

namespace qv::e2e {

class FloatingIPE2E : public VpcE2E {
 protected:
  void SetUp() override;

  // Each case in a fake without floating IPs and instances, then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // A floating IP in zone `zone` of resource group `group` ("" for none); an empty
  // name leaves it out; `extra` members are merged in.
  nlohmann::json AddIP(const std::string& id, const std::string& name, const std::string& zone = "us-south-1",
                       const std::string& group = "rg-e2e", nlohmann::json extra = nlohmann::json::object());
  // The instance "web-1" (ID ins-1) with the interfaces eth0 (primary, ins-1-nic0)
  // and eth1 (ins-1-nic1).
  void AddWebInstance();

  fake::InstanceApi instances_{server_, api_};
  fake::FloatingIPApi fips_{server_, api_};
};

// What the cases of the family share. A named namespace: the test files are built as
// one unit with the other families' helpers of the same names.
namespace fip_cases {

inline const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

// A target bound to the network interface `nic` of the instance or bare metal server
// at `owner` ("instances/ins-1").
inline nlohmann::json InterfaceTarget(const std::string& nic, const std::string& name, const std::string& owner) {
  return {{"target",
           {{"id", nic},
            {"name", name},
            {"href", "https://fake/v1/" + owner + "/network_interfaces/" + nic},
            {"primary_ipv4_address", "10.0.0.4"},
            {"resource_type", "network_interface"}}}};
}

}  // namespace fip_cases

}  // namespace qv::e2e
