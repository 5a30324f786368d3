// The fixture of the public gateway family's end-to-end cases: the subnet family's
// fixture (the fake, a logged-in home, the case runner, collections emptied between
// cases) with gateways seeded as the API lists them.
#pragma once

#include <string>

#include "commands/subnets/subnet_fixture.hpp"

namespace qv::e2e {

class PublicGatewayE2E : public SubnetE2E {
 protected:
  // An available gateway in VPC `vpc` (seeded too, named "<vpc>-name"), in the Default
  // group; `extra` members are merged in.
  nlohmann::json AddGateway(const std::string& id, const std::string& name, const std::string& vpc,
                            const std::string& zone = "us-south-1", const nlohmann::json& extra = {});
};

}  // namespace qv::e2e
