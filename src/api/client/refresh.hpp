// The one token refresh of the process, shared by the regional API client and the
// platform services client after a 401.
#pragma once

#include <string>

#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::api {

// Refreshes the IAM token through the context, one caller at a time across the process,
// and only while the stored token still equals `sent` (the token of the refused request):
// callers that were refused with the same token cause one refresh, and the later ones
// find the token already changed and return at once. The error is the context's.
Result<void> RefreshIAMToken(sdk::context::PluginContext& context, const std::string& sent);

}  // namespace qv::api
