// Who the progress lines name.
#pragma once

#include <string>

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::commands::common {

// The targeted account's name; with `impersonated` set and CORVANECLOUD_QV_IMP_ACCT_ID
// given, that account ID instead. Uncoloured.
std::string GetCurrentAccountName(sdk::context::PluginContext& context, bool impersonated);

}  // namespace qv::commands::common
