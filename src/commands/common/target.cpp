/*
 * Implements the target command and its --gen option. The option is built once on first use and
 * lists only "2" unless the GEN1_ACCESS feature flag is on; Run validates against that same list.
 * Run upper-cases a given generation, maps the aliases NG and GC to 2 and 1, and stores it in the
 * plug-in configuration. It then reads the stored value back, stores 2 when none is set, and
 * prints the generation as JSON or text.
 */
#include "commands/common/target.hpp"

#include <algorithm>
#include <memory>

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

// Built on the first call and kept in a function-local static, so the flag is read once per run,
// and the usage text and the allowed values always agree.
std::shared_ptr<const plugin::definitions::EnumSyntaxFlag> GenEnumFlag() {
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

}  // namespace

plugin::definitions::SyntaxFlagPtr GenFlag() { return GenEnumFlag(); }

Result<void> Target::Run(plugin::cli::InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto& config = context_.PluginConfig();
  // An empty --gen only shows the current generation.
  if (std::string value = ctx.String("gen"); !value.empty()) {
    value = AsciiUpper(value);
    // Checked before the aliases are mapped, so both GC and 1 get this specific refusal instead of
    // the generic list of options.
    if ((value == "1" || value == "GC") && !plugin::IsFeatureEnabled("GEN1_ACCESS"))
      return Fail(InvalidUsageError(TranslateText("You are not allowed to access generation 1.")));
    if (value == "NG") value = "2";
    if (value == "GC") value = "1";
    const auto& allowed = GenEnumFlag()->Enums;
    // For example, "3", or "1" while the flag is off, is refused here. With the flag off, the
    // message reads "Options for gen are 2.".
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
      std::string values;
      for (const auto& v : allowed) values += (values.empty() ? "" : ", ") + v;
      return Fail(InvalidUsageError(TranslateText("Options for {{.ArgFlagName}} are {{.Values}}.",
                                                  {{"ArgFlagName", "gen"}, {"Values", values}})));
    }
    if (auto r = config.Set("generation", value); !r) return Fail(plugin::FailGotError(r.error(), ui_));
    ui_.Ok();
  }
  auto stored = config.GetString("generation");
  std::string generation = stored ? *stored : "";
  // A missing or empty stored value becomes 2. A failed save is ignored, and 2 is shown anyway.
  if (generation.empty()) {
    (void)config.Set("generation", "2");
    generation = "2";
  }
  // An alias stored in the configuration is shown as its number but is not rewritten.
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

}  // namespace qv::commands::common
