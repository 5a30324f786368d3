// The fixture of the network ACL family's end-to-end cases: the VPC family's fixture,
// with every network ACL and its rules removed before each case.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {

class NetworkACLE2E : public VpcE2E {
 protected:
  // Each case in a fake without network ACLs and with VPC "vpc-1" (named "one"), then as
  // VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);
  // Removes every network ACL and its rules.
  void Reset();

  // An ACL of VPC "vpc-1" (named "one") in resource group `group`; `extra` members are
  // merged in.
  nlohmann::json AddACL(const std::string& id, const std::string& name, const std::string& group = "rg-e2e",
                        nlohmann::json extra = nlohmann::json::object());
};

// What the cases of the family share. A named namespace: the test files are built as
// one unit with those of the other families.
namespace acl_cases {

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

inline std::string Usage(const std::string& message) { return "FAILED\nIncorrect Usage: " + message + "\n\n"; }

}  // namespace acl_cases

}  // namespace qv::e2e
