// The commands on volume profiles: list and get, and the profile list that the
// instance commands number for choosing.
#include <algorithm>

#include "client/storage/storage.hpp"
#include "commands/common/display.hpp"
#include "commands/common/params.hpp"
#include "commands/volumes/display.hpp"
#include "commands/volumes/volumes.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::volumes {

using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Sorts the caller's list in place, then returns a copy of the sorted list. The numbering flag
// matters only for the table; JSON output ignores it, and any JSON write error is dropped.
VolumeProfileList Volumes::PrintProfileList(const InvocationContext& ctx, VolumeProfileList& profiles, bool numbered) {
  std::sort(profiles.begin(), profiles.end(), ProfileLess);
  // A missing format falls through to the table.
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON")
    (void)common::WriteRecordJSON(profiles, ui_);
  else
    PrintProfileTable(ui_, profiles, numbered);
  return profiles;
}

Result<void> Volumes::ListProfiles(InvocationContext& ctx) {
  ui_.Verbose(TranslateText(
      "Listing volume profiles for generation {{.Generation}} compute in region {{.RegionName}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      common::ProgressFields(
          context_, *config_, true,
          {{"Generation", std::to_string(plugin::CurrentGeneration)}, {"RegionName", context_.CurrentRegion().Name}})));
  // Spawn runs the fetch as a task, but Get blocks at once, so the command waits here for the full
  // result.
  VolumeProfilesResult result = Spawn([this] { return FetchAllProfiles(); }).Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list volume profiles."), *result.Error, ui_));
  (void)PrintProfileList(ctx, result.List, false);
  return {};
}

Result<void> Volumes::GetProfile(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  common::ArgFlagParam input{.ArgName = "PROFILE_NAME", .NameFlag = "n"};
  auto values = common::GetParamValues({.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&input}});
  if (!values) return Fail(values.error());
  // With no value resolved, the request goes out with an empty profile name.
  const std::string profile = values->empty() ? "" : values->front();
  ui_.Verbose(
      TranslateText("Getting volume profile {{.ProfileName}} under account {{.AccountName}} as user {{.Username}}...",
                    common::ProgressFields(context_, *config_, true, {{"ProfileName", profile}})));
  client::storage::VolumeProfileParams params;
  params.Name = profile;
  auto got = client_->GetVolumeProfile(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show volume profile."), got.error(), ui_));
  // ShowRecord chooses between JSON and the key/value view from the format checked at the start.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintProfile);
}

}  // namespace qv::commands::volumes
