// The fixture of the endpoint gateway family's end-to-end cases: the subnet family's
// fixture with the endpoint gateway routes of the fake, and gateways seeded with the
// reserved IPs bound to them.
#pragma once

#include <string>
#include <vector>

#include "commands/subnets/subnet_fixture.hpp"
#include "fake/endpoint_gateways_api.hpp"

namespace qv::e2e {

class EndpointGatewayE2E : public SubnetE2E {
 protected:
  void SetUp() override {
    SubnetE2E::SetUp();
    api_.SetPendingRequests(0);
  }

  // A stable gateway of VPC "vpc-1" in the Default group with a cloud service target;
  // `ips` are the addresses of reserved IPs made in subnet "sub-1" and bound to it
  // ("<id>-ip<n>"); `extra` members are merged in.
  nlohmann::json AddGateway(const std::string& id, const std::string& name, const std::vector<std::string>& ips = {},
                            const nlohmann::json& extra = {});
  // A reserved IP of subnet "sub-1" (seeded too) that nothing is bound to.
  nlohmann::json AddFreeIP(const std::string& id, const std::string& address);

  fake::EndpointGatewaysApi gateways_{server_, api_, &platform_};
};

}  // namespace qv::e2e
