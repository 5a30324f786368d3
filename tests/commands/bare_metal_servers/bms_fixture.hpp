// The fixture of the bare metal server family's end-to-end cases: the VPC family's
// fixture with the fake's bare metal servers and floating IPs, every server (with the
// addresses it holds) and floating IP removed before each case.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"
#include "fake/bare_metal_servers_api.hpp"
#include "fake/floating_ips_api.hpp"

namespace qv::e2e {

class BareMetalE2E : public VpcE2E {
 protected:
  void SetUp() override;

  // Each case in a fake without servers and floating IPs, then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // A server of the Default group in us-south-1 with the fake's primary interface
  // (ID + "-nic") and disk (ID + "-disk"); an empty name leaves it out; `extra`
  // members are merged in.
  nlohmann::json AddServer(const std::string& id, const std::string& name,
                           nlohmann::json extra = nlohmann::json::object());
  // What the creates of these cases name: the image img-1, the keys key-1 and key-2,
  // the subnet subnet-1 of vpc-1 in us-south-1 and the groups sg-1 and sg-2 (the three
  // unnamed).
  void AddWhatACreateNames();
  // A floating IP bound to the interface `nic` of server `server`.
  nlohmann::json AddBoundIP(const std::string& id, const std::string& address, const std::string& nic,
                            const std::string& server);

  fake::BareMetalServersApi bms_{server_, api_};
  fake::FloatingIPApi fips_{server_, api_};
};

// What the cases of the family share. A named namespace: the test files are built as
// one unit with the other families' helpers of the same names.
namespace bms_cases {

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

// The same under -q: no "FAILED" line and no empty line after the message.
inline std::string QuietAPIError(int status, const std::string& code, const std::string& message) {
  std::string text = APIError(status, code, message).substr(7);
  text.pop_back();
  return text;
}

}  // namespace bms_cases

}  // namespace qv::e2e
