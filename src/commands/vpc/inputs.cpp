/*
 * Resolves the VPC family's inputs through the shared lookup on this command's context and UI,
 * lists the route actions allowed for a routing table's route, and reads the one VPC an invocation
 * names.
 */
#include "commands/vpc/inputs.hpp"

#include "commands/vpc/vpc.hpp"
#include "plugin/featureflag/featureflag.hpp"

namespace qv::commands::vpc {

Result<common::InputValues> Vpcs::Resolve(InvocationContext& ctx, std::vector<ArgFlagParam> inputs) {
  return common::ResolveInputs(ctx, context_, ui_, std::move(inputs));
}

std::vector<std::string> RouteActions() {
  // The extra delegate_vpc action is offered only while the ROUTING_TABLE_BYOIP feature is on.
  if (plugin::IsFeatureEnabled("ROUTING_TABLE_BYOIP")) return {"delegate_vpc", "delegate", "deliver", "drop"};
  return {"delegate", "deliver", "drop"};
}

Result<std::string> Vpcs::GetVpcID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {VpcInput()});
  if (!values) return Fail(values.error());
  // One input that is not a slice, so the first list's first value is the VPC ID.
  return values->front().front();
}

}  // namespace qv::commands::vpc
