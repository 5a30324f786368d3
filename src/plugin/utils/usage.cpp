/*
 * Turns errors and flag combinations into command failures. FailGotError passes usage errors
 * through unchanged and reports any other error. The Validate functions test each pair of
 * flag-name lists, or each required name, against what the invocation set, and return the first
 * usage error found.
 */
#include "plugin/cli/cli.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::plugin {

Error FailGotError(const Error& err, sdk::terminal::UI& ui) {
  if (err.Is<errors::InvalidUsageError>()) return err;
  return FailWithError(AdjustErrorMsg(err), ui);
}

namespace {

bool AnySet(const cli::InvocationContext& ctx, const std::vector<std::string>& names) {
  for (const auto& n : names)
    if (ctx.IsSet(n)) return true;
  return false;
}

}  // namespace

Result<void> ValidateExclusiveAnyFlags(const cli::InvocationContext& ctx, const FlagNamePairs& pairs) {
  for (const auto& [first, second] : pairs)
    if (AnySet(ctx, first) && AnySet(ctx, second)) return Fail(errors::NewExclusiveAnyFlagsError({first, second}));
  return {};
}

Result<void> ValidateMustSetAnyFlags(const cli::InvocationContext& ctx, const FlagNamePairs& pairs) {
  for (const auto& [first, second] : pairs)
    if (AnySet(ctx, first) != AnySet(ctx, second)) return Fail(errors::NewSetAlongAnyFlagsError({first, second}));
  return {};
}

Result<void> ValidateRequiredFlags(const cli::InvocationContext& ctx, const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  for (const auto& n : names)
    if (!ctx.IsSet(n)) missing.push_back(n);
  // One missing name and several missing names give different errors; none missing passes.
  if (missing.size() == 1) return Fail(errors::NewMissingInputOptionError(missing[0]));
  if (missing.size() > 1) return Fail(errors::NewMissingInputOptionsError(missing));
  return {};
}

}  // namespace qv::plugin
