/*
 * Carries the snapshot commands over one snapshot API client built from the plugin context. GetIDs
 * and GetID turn the SNAPSHOT input (positional, --id or -n) into IDs through the shared resolver.
 * GetAllSnapshots walks every page of the snapshot list into a single result, narrowed to one
 * source volume when --volume is set.
 */
#include "commands/snapshots/snapshots.hpp"

#include "api/services/platform.hpp"
#include "client/snapshots/snapshots.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"

namespace qv::commands::snapshots {

Snapshots::Snapshots(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::snapshots::Client>(common::NewSnapshotClient(context))),
      config_(api::services::GetCoreConfig()) {}

// Defaulted here rather than in the header, so the forward-declared client type is complete where
// the unique_ptr deletes it.
Snapshots::~Snapshots() = default;

Result<std::vector<std::string>> Snapshots::GetIDs(InvocationContext& ctx, bool slice) {
  auto values = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kSnapshot, .ArgName = "SNAPSHOT", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice}});
  if (!values) return Fail(values.error());
  // The resolver returns one value list per input spec, and only one spec is passed, so front() is
  // that spec's list.
  return values->front();
}

Result<std::string> Snapshots::GetID(InvocationContext& ctx) {
  auto ids = GetIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  return ids->front();
}

SnapshotsResult Snapshots::GetAllSnapshots(const InvocationContext& ctx) {
  const std::string volume = ctx.String("volume");
  SnapshotsResult result;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::snapshots::ListSnapshotsParams params;
        if (!start.empty()) params.Start = start;
        if (!volume.empty()) params.SourceVolumeID = volume;
        return client_->ListSnapshots(params);
      },
      [&](const models::SnapshotCollection& page) { common::Append(result.Snapshots, page.Snapshots); });
  if (failed) {
    // Pages gathered before the failure are dropped, so a result with Error always has an empty
    // list.
    result.Snapshots.clear();
    result.Error = *failed;
  }
  return result;
}

}  // namespace qv::commands::snapshots
