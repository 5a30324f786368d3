#include "commands/instances/options.hpp"

#include "plugin/cli/cli.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::instances {

namespace {

Result<std::optional<bool>> ReadTrueFalse(std::string value, const std::string& name) {
  value = AsciiLower(value);
  if (value != "true" && value != "false")
    return Fail(plugin::errors::InvalidUsageError(
        Sprintf(plugin::TranslateText("options for %s are true, false"), {name})));
  return std::optional<bool>(value == "true");
}

}  // namespace

Result<std::optional<bool>> TrueFalseOption(const plugin::cli::InvocationContext& ctx, const std::string& name) {
  std::string value = ctx.String(name);
  if (value.empty()) return std::optional<bool>();
  return ReadTrueFalse(std::move(value), name);
}

Result<std::optional<bool>> GivenTrueFalseOption(const plugin::cli::InvocationContext& ctx, const std::string& name) {
  if (!ctx.IsSet(name)) return std::optional<bool>();
  return ReadTrueFalse(ctx.String(name), name);
}

}  // namespace qv::commands::instances
