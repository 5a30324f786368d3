/*
 * Builds the flow log command object and resolves which collector a command names. The constructor
 * keeps the UI and plugin context, makes a collector client from that context and loads the core
 * config. GetFlowLogIDs hands FLOW_LOG, --id or -n to the shared resolver, and GetFlowLogID
 * narrows the result to one ID.
 */
#include "commands/flow_logs/flow_logs.hpp"

#include "api/services/platform.hpp"
#include "client/flow_log_collectors/flow_log_collectors.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"

namespace qv::commands::flow_logs {

FlowLogCollectors::FlowLogCollectors(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::flow_log_collectors::Client>(common::NewFlowLogCollectorClient(context))),
      config_(api::services::GetCoreConfig()) {}

FlowLogCollectors::~FlowLogCollectors() = default;

// slice is passed through as IsSlice. delete asks for several IDs, while get and update ask for
// one.
Result<common::InputValues> FlowLogCollectors::GetFlowLogIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kFlowLogCollector,
                                 .ArgName = "FLOW_LOG",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> FlowLogCollectors::GetFlowLogID(InvocationContext& ctx) {
  auto values = GetFlowLogIDs(ctx, false);
  if (!values) return Fail(values.error());
  // Assumes a successful resolve returns at least one group holding at least one value. The first
  // ID of the first group is returned.
  return values->front().front();
}

}  // namespace qv::commands::flow_logs
