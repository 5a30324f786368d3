// The fixture of the VPN gateway, IKE policy and IPsec policy end-to-end cases: the
// subnet family's fixture with the fake's VPN routes, the gateways, their connections
// and the policies emptied between cases.
#pragma once

#include <string>

#include "commands/subnets/subnet_fixture.hpp"
#include "fake/vpn_api.hpp"

namespace qv::e2e {

class VpnGatewayE2E : public SubnetE2E {
 protected:
  void RunCases(const std::vector<Case>& cases);

  // A settled gateway on subnet sn-1 (seeded too when missing) in the Default group, with
  // an active and a standby member; the k-th gateway of a case has the addresses
  // 203.0.k.1 and 203.0.k.2 (private 10.240.k.*). `extra` members are merged in first.
  nlohmann::json AddGateway(const std::string& id, const std::string& name, const std::string& mode = "route",
                            const nlohmann::json& extra = {});

  fake::VpnApi vpn_{server_, api_};

 private:
  int gateways_ = 0;
};

}  // namespace qv::e2e
