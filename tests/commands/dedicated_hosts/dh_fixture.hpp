// The fixture of the dedicated host and placement group end-to-end cases: the VPC
// family's fixture (the fake, a logged-in home, the case runner) with the fake's
// dedicated host family; every host, host group, placement group, instance and added
// profile is removed before each case.
#pragma once

#include <string>

#include "commands/vpc/vpc_fixture.hpp"
#include "fake/dedicated_host_api.hpp"

namespace qv::e2e {

class DedicatedHostE2E : public VpcE2E {
 protected:
  // Each case in a fake with the fake's two profiles and nothing else but what the case
  // seeds (a case may remove those profiles too), then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // A host group of the Default resource group (`group` "" for none); an empty name
  // leaves it out; `extra` members are merged in.
  nlohmann::json AddGroup(const std::string& id, const std::string& name, const std::string& zone = "us-south-1",
                          const std::string& group = "rg-e2e", const nlohmann::json& extra = nlohmann::json::object());
  // A host of the profile "balanced-48x192" in the host group `host_group` (which must
  // exist), in the group's zone and resource group; `extra` members are merged in.
  nlohmann::json AddHost(const std::string& id, const std::string& name, const std::string& host_group,
                         const nlohmann::json& extra = nlohmann::json::object());
  // A placement group of the Default resource group, as AddGroup.
  nlohmann::json AddPlacementGroup(const std::string& id, const std::string& name,
                                   const std::string& strategy = "host_spread", const std::string& group = "rg-e2e",
                                   const nlohmann::json& extra = nlohmann::json::object());

  // The next list at `path` answers a first page holding `item` under `key`, with a
  // next link, and then fails with a 500 "internal_error" "down".
  void FailSecondPage(const std::string& path, const std::string& key, const nlohmann::json& item);

  fake::DedicatedHostApi hosts_{server_, api_};

 private:
  std::vector<nlohmann::json> profiles_;
};

// What the cases of the two families share. A named namespace: the test files are
// built as one unit with the other families' helpers of the same names.
namespace dh_cases {

inline const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

// "FAILED", the command's own failure line, then the API error.
inline std::string FailedThen(const std::string& line, int status, const std::string& code,
                              const std::string& message) {
  return "FAILED\n" + line + "\n\n" + APIError(status, code, message);
}

}  // namespace dh_cases

}  // namespace qv::e2e
