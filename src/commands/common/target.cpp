#include "commands/common/target.hpp"

#include <memory>

#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/config/plugin_config.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using plugin::errors::InvalidUsageError;

std::unique_ptr<Target>& TargetObject() {
  static std::unique_ptr<Target> object;
  return object;
}

std::shared_ptr<const plugin::definitions::EnumSyntaxFlag> GenFlag() {
  static const auto flag = [] {
    bool gen1 = plugin::IsFeatureEnabled("GEN1_ACCESS");
    std::string usage = TranslateText("Generation of compute resources. Default is '2'.");
    if (gen1) usage += " " + TranslateText("You must set the value to '1' to access generation 1 resources.");
    auto text = plugin::definitions::TextSyntaxFlag("gen", usage, false, true, "");
    auto e = std::make_shared<plugin::definitions::EnumSyntaxFlag>();
    e->Flag = text.Flag;
    e->Enums = gen1 ? std::vector<std::string>{"2", "1"} : std::vector<std::string>{"2"};
    return e;
  }();
  return flag;
}

plugin::definitions::Example Example(std::string command) {
  plugin::definitions::Example e;
  e.Command = std::move(command);
  return e;
}

}  // namespace

const plugin::definitions::EnumSyntaxFlag& GetGenFlag() { return *GenFlag(); }

plugin::cli::CommandRecord GenerationTargetCommand() {
  std::string gen = std::to_string(plugin::CurrentGeneration);
  auto cmd = plugin::definitions::GetCommand(
      "", "target", TranslateText("Target the generation of compute resources"), {}, {},
      {GenFlag(), plugin::definitions::Shared().OutputFormatFlags},
      {Example("corvanecloud qv target"), Example("corvanecloud qv target --gen " + gen)});
  cmd.Hidden = !plugin::IsFeatureEnabled("GEN1_ACCESS");
  return cmd;
}

Result<void> Target::Run(plugin::cli::InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto& config = context_.PluginConfig();
  if (std::string value = ctx.String("gen"); !value.empty()) {
    value = AsciiUpper(value);
    if ((value == "1" || value == "GC") && !plugin::IsFeatureEnabled("GEN1_ACCESS"))
      return Fail(InvalidUsageError(TranslateText("You are not allowed to access generation 1.")));
    if (value == "NG") value = "2";
    if (value == "GC") value = "1";
    const auto& allowed = GetGenFlag().Enums;
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
      std::string values;
      for (const auto& v : allowed) values += (values.empty() ? "" : ", ") + v;
      return Fail(InvalidUsageError(
          TranslateText("Options for {{.ArgFlagName}} are {{.Values}}.", {{"ArgFlagName", "gen"}, {"Values", values}})));
    }
    if (auto r = config.Set("generation", value); !r) return Fail(plugin::FailGotError(r.error(), ui_));
    ui_.Ok();
  }
  auto stored = config.GetString("generation");
  std::string generation = stored ? *stored : "";
  if (generation.empty()) {
    (void)config.Set("generation", "2");
    generation = "2";
  }
  if (generation == "NG") generation = "2";
  if (generation == "GC") generation = "1";
  if (*format == "JSON") {
    json::OrderedValue out;
    out["generation"] = generation;
    return plugin::WriteJSON(out, ui_);
  }
  ui_.Print("%s", {TranslateText("Target Generation: {{.Generation}}",
                                 {{"Generation", sdk::terminal::EntityNameColor(generation)}})});
  return {};
}

void SetupTarget(sdk::terminal::UI& ui, sdk::context::PluginContext& context) {
  if (!TargetObject()) TargetObject() = std::make_unique<Target>(ui, context);
}

std::vector<plugin::cli::CommandRecord> GetTargetCommands() {
  auto cmd = GenerationTargetCommand();
  cmd.Action = [](plugin::cli::InvocationContext& ctx) { return TargetObject()->Run(ctx); };
  return {cmd};
}

}  // namespace qv::commands::common
