#include "commands/vpc/inputs.hpp"

#include "commands/vpc/vpc.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::vpc {

// Each input is a child of the looked-up inputs before it, so a name is looked up
// inside its resolved parents.
Result<common::InputValues> Vpcs::Resolve(InvocationContext& ctx, std::vector<ArgFlagParam> inputs) {
  common::Params params{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {}};
  for (ArgFlagParam& input : inputs) {
    for (ArgFlagParam* parent : params.ArgFlags)
      if (!parent->IDFlag.empty()) input.Ancestors.push_back(parent);
    params.ArgFlags.push_back(&input);
  }
  if (auto r = common::GetParamValues2(params); !r) return Fail(r.error());
  common::InputValues values;
  for (const ArgFlagParam& input : inputs) {
    // Only a name flag given as empty text leaves a looked-up input without a value.
    if (!input.IDFlag.empty() && input.Values.empty())
      return Fail(plugin::errors::InvalidUsageError(
          plugin::TranslateText("{{.Input}} is required.", {{"Input", input.ArgName}})));
    values.push_back(input.Values.empty() ? std::vector<std::string>{""} : input.Values);
  }
  return values;
}

std::vector<std::string> RouteActions() {
  if (plugin::IsFeatureEnabled("ROUTING_TABLE_BYOIP")) return {"delegate_vpc", "delegate", "deliver", "drop"};
  return {"delegate", "deliver", "drop"};
}

Result<std::string> Vpcs::GetVpcID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {VpcInput()});
  if (!values) return Fail(values.error());
  return values->front().front();
}

}  // namespace qv::commands::vpc
