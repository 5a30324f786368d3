// The fixture of the flow log family's end-to-end cases: the subnet family's fixture
// with the flow log routes of the fake, and collectors seeded as a list shows them.
#pragma once

#include <string>

#include "commands/subnets/subnet_fixture.hpp"
#include "fake/flow_logs_api.hpp"

namespace qv::e2e {

class FlowLogE2E : public SubnetE2E {
 protected:
  void SetUp() override {
    SubnetE2E::SetUp();
    api_.SetPendingRequests(0);
  }

  // A stable, active collector of VPC "vpc-1" (seeded too) in the Default group,
  // writing to bucket "bkt-<id>"; `extra` members are merged in.
  nlohmann::json AddCollector(const std::string& id, const std::string& name, const nlohmann::json& extra = {});

  fake::FlowLogsApi flow_logs_{server_, api_};
};

}  // namespace qv::e2e
