#include "commands/subnets/subnets.hpp"

#include <chrono>
#include <thread>

#include "api/services/platform.hpp"
#include "client/subnets/subnets.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::subnets {

Subnets::Subnets(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : Sleep([] { std::this_thread::sleep_for(std::chrono::seconds(2)); }),
      ui_(ui),
      context_(context),
      client_(std::make_unique<client::subnets::Client>(common::NewSubnetClient(context))),
      config_(api::services::GetCoreConfig()) {}

Subnets::~Subnets() = default;

Result<std::vector<std::vector<std::string>>> Subnets::Resolve(InvocationContext& ctx,
                                                               std::vector<common::ArgFlagParam> inputs) {
  common::Params params{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {}};
  for (common::ArgFlagParam& input : inputs) {
    for (common::ArgFlagParam* parent : params.ArgFlags)
      if (!parent->IDFlag.empty()) input.Ancestors.push_back(parent);
    params.ArgFlags.push_back(&input);
  }
  if (auto r = common::GetParamValues2(params); !r) return Fail(r.error());
  std::vector<std::vector<std::string>> values;
  for (const common::ArgFlagParam& input : inputs) {
    // Only a name flag given as empty text leaves a looked-up input without a value.
    if (!input.IDFlag.empty() && input.Values.empty())
      return Fail(plugin::errors::InvalidUsageError(
          plugin::TranslateText("{{.Input}} is required.", {{"Input", input.ArgName}})));
    values.push_back(input.Values.empty() ? std::vector<std::string>{""} : input.Values);
  }
  return values;
}

Result<std::string> Subnets::GetSubnetID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {{.ResourceType = common::kSubnet, .ArgName = "SUBNET", .IDFlag = "id", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return values->front().front();
}

Result<std::string> Subnets::AttachmentID(const InvocationContext& ctx, const std::string& flag, int kind,
                                          const std::vector<std::string>& parents, bool json) {
  std::string name = ctx.String(flag + "-name");
  if (name.empty()) return ctx.String(flag + "-id");
  return common::SelectResourceID(name, json, context_, ui_, kind, parents);
}

}  // namespace qv::commands::subnets
