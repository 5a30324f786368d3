// The fixture of the security group family's end-to-end cases: the VPC family's
// fixture with the instance family, every security group and binding removed before
// each case.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"
#include "fake/instance_api.hpp"

namespace qv::e2e {

class SecurityGroupE2E : public VpcE2E {
 protected:
  // Each case in a fake without security groups or bindings, then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // A group of VPC `vpc` ("vpc-1", named "one") in resource group `group`; `extra`
  // members are merged in.
  nlohmann::json AddGroup(const std::string& id, const std::string& name, const std::string& group = "rg-e2e",
                          nlohmann::json extra = nlohmann::json::object());

  // Interfaces named by `-n` are looked up among an instance's.
  fake::InstanceApi instances_{server_, api_};
};

// What the cases of the family share. A named namespace: the test files are built as
// one unit, where the VPC family's helpers of the same names live.
namespace sg_cases {

inline const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

}  // namespace sg_cases

}  // namespace qv::e2e
