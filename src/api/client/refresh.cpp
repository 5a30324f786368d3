/*
 * Serializes IAM token refreshes with one process-wide mutex and skips the refresh when another
 * caller has already replaced the refused token.
 */
#include "api/client/refresh.hpp"

#include <mutex>

#include "sdk/context/plugin_context.hpp"

namespace qv::api {

Result<void> RefreshIAMToken(sdk::context::PluginContext& context, const std::string& sent) {
  static std::mutex refresh_mu;
  std::lock_guard lock(refresh_mu);
  if (context.IAMToken() != sent) return {};
  auto refreshed = context.RefreshIAMToken();
  if (!refreshed) return Fail(refreshed.error());
  return {};
}

}  // namespace qv::api
