/*
 * Reads optional true/false command-line options as three states: no value, true or false. Either
 * reader passes on any other word as the failure that the shared TrueOrFalse parser reports.
 */
#include "commands/common/params.hpp"
#include "commands/instances/options.hpp"

#include "plugin/cli/cli.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::instances {

namespace {

// The parser's error is passed on unchanged. AnyCase accepts spellings such as "TRUE" and "False".
Result<std::optional<bool>> ReadTrueFalse(const std::string& value, const std::string& name) {
  auto on = common::TrueOrFalse(value, name, common::BooleanSpelling::AnyCase);
  if (!on) return Fail(on.error());
  return std::optional<bool>(*on);
}

}  // namespace

Result<std::optional<bool>> TrueFalseOption(const plugin::cli::InvocationContext& ctx, const std::string& name) {
  std::string value = ctx.String(name);
  // An empty string from ctx.String is taken as "not given", so an explicit empty value and an
  // absent option both give no value.
  if (value.empty()) return std::optional<bool>();
  return ReadTrueFalse(value, name);
}

Result<std::optional<bool>> GivenTrueFalseOption(const plugin::cli::InvocationContext& ctx, const std::string& name) {
  // Only the set-state decides absence, so an explicit empty value reaches the parser and fails
  // there.
  if (!ctx.IsSet(name)) return std::optional<bool>();
  return ReadTrueFalse(ctx.String(name), name);
}

}  // namespace qv::commands::instances
