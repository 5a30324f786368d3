/*
 * Picks the account name the commands report: the impersonated account ID when impersonation is
 * asked for and one is set, otherwise the current account's name.
 */
#include "commands/common/account.hpp"

#include "api/client/api_client.hpp"
#include "sdk/config/models.hpp"
#include "sdk/context/plugin_context.hpp"

namespace qv::commands::common {

std::string GetCurrentAccountName(sdk::context::PluginContext& context, bool impersonated) {
  if (impersonated && !api::ImpersonatedAccountID().empty()) return api::ImpersonatedAccountID();
  return context.CurrentAccount().Name;
}

}  // namespace qv::commands::common
