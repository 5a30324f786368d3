#include "commands/load_balancers/load_balancers.hpp"

#include <chrono>
#include <thread>

#include "api/services/platform.hpp"
#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/load_balancers/display.hpp"

namespace qv::commands::load_balancers {

Load::Load(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : Sleep([] { std::this_thread::sleep_for(std::chrono::seconds(3)); }),
      ui_(ui),
      context_(context),
      client_(std::make_unique<client::load_balancers::Client>(common::NewLoadBalancerClient(context))),
      config_(api::services::GetCoreConfig()) {}

Load::~Load() = default;

void Load::Print(const models::LoadBalancer& lb) { PrintLoadBalancer(ui_, lb); }

Result<common::InputValues> Load::GetLoadBalancerIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kLoadBalancer,
                                 .ArgName = "LOAD_BALANCER_ID",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> Load::GetLoadBalancerID(InvocationContext& ctx) {
  auto values = GetLoadBalancerIDs(ctx, false);
  if (!values) return Fail(values.error());
  return values->front().front();
}

}  // namespace qv::commands::load_balancers
