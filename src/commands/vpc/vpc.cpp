/*
 * Builds the VPC command object, holding a VPC client, a subnet client and the core config. It
 * also turns any per-item delete of the VPC client into the [VPC ID, item ID] function that the
 * delete flow calls.
 */
#include "commands/vpc/vpc.hpp"

#include <chrono>
#include <thread>

#include "api/services/platform.hpp"
#include "client/subnets/subnets.hpp"
#include "client/vpc/vpc.hpp"
#include "commands/common/factories.hpp"

namespace qv::commands::vpc {

// Sleep defaults to a two-second pause. It is a public member, so tests can replace it.
Vpcs::Vpcs(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : Sleep([] { std::this_thread::sleep_for(std::chrono::seconds(2)); }),
      ui_(ui),
      context_(context),
      client_(std::make_unique<client::vpc::Client>(common::NewVPCClient(context))),
      subnets_(std::make_unique<client::subnets::Client>(common::NewSubnetClient(context))),
      config_(api::services::GetCoreConfig()) {}

Vpcs::~Vpcs() = default;

std::function<Result<void>(const std::vector<std::string>&)> Vpcs::DeleteVpcItem(ItemDelete op) {
  return [this, op](const std::vector<std::string>& ids) -> Result<void> {
    client::vpc::VpcItemParams params;
    params.VpcID = ids.at(0);
    params.ID = ids.at(1);
    // Calls the chosen member of the VPC client. at() throws if fewer than two IDs are given.
    if (auto r = ((*client_).*op)(params); !r) return Fail(r.error());
    return {};
  };
}

}  // namespace qv::commands::vpc
