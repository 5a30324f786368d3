/*
 * Builds the share command object and resolves the share and target inputs that its actions share.
 * The constructor creates the API client from the plugin context and fetches the core config.
 * Actions then call GetShareID, GetShareIDs or GetShareAndTargetIDs, which go through
 * ResolveInputs, so every input can be given as a positional ID, an ID flag or a name.
 */
#include "commands/shares/shares.hpp"

#include "api/services/platform.hpp"
#include "client/shares/shares.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"

namespace qv::commands::shares {

// The UI and context are held by reference, so both must outlive this object.
Shares::Shares(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::shares::Client>(common::NewSharesClient(context))),
      config_(api::services::GetCoreConfig()) {}

// Defined here rather than in the header because the header only forward-declares Client, and the
// unique_ptr needs the complete type to destroy it.
Shares::~Shares() = default;

Result<common::InputValues> Shares::GetShareIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kFileShare, .ArgName = "SHARE_ID", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice}});
}

// With slice false a single value is resolved; front().front() is the first value of the only
// input.
Result<std::string> Shares::GetShareID(InvocationContext& ctx) {
  auto values = GetShareIDs(ctx, false);
  if (!values) return Fail(values.error());
  return values->front().front();
}

// Only the target input takes IsSlice, so a call names one share and, when slice is true, several
// targets in it. The share comes first in the result, so index 0 is the share and index 1 the
// targets.
Result<common::InputValues> Shares::GetShareAndTargetIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kFileShare, .ArgName = "SHARE_ID", .IDFlag = "share-id", .NameFlag = "share-name"},
       {.ResourceType = common::kFileShareTarget,
        .ArgName = "TARGET_ID",
        .IDFlag = "id",
        .NameFlag = "n",
        .IsSlice = slice}});
}

}  // namespace qv::commands::shares
