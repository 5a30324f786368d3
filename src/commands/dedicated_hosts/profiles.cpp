// The commands on dedicated host profiles: list and get.
#include <algorithm>

#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/common/pages.hpp"
#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/dedicated_hosts/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::dedicated_hosts {

// Unlike hosts and groups, profiles are not filtered by resource group. PrintListCommandContext is
// passed false and an empty string here.
Result<void> DedicatedHosts::ListProfiles(InvocationContext& ctx) {
  using plugin::TranslateText;
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  common::PrintListCommandContext(ui_, ctx, context_, *config_, TranslateText("host profiles"), false, "");
  // Read page by page here, not in a task of its own.
  ProfileList profiles;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::dedicated_hosts::ListDedicatedHostProfilesParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListDedicatedHostProfiles(params);
      },
      [&](const models::DedicatedHostProfileCollection& page) { common::Append(profiles, page.Profiles); });
  // Any page failure aborts the listing. Profiles read before the failure are not printed.
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list host profiles"), *failed, ui_));
  // Sorted by architecture, sockets, vCPUs, memory, then name, with keyless profiles last.
  std::sort(profiles.begin(), profiles.end(), ProfileBefore);
  // Here the JSON writer's result is returned, so a write failure fails the command.
  if (*format == "JSON") return common::WriteRecordJSON(profiles, ui_);
  PrintProfileTable(ui_, profiles);
  return {};
}

Result<void> DedicatedHosts::GetProfile(InvocationContext& ctx) {
  using plugin::TranslateText;
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // A profile is named by its name, positional or -n, and sent as given.
  auto values = common::ResolveInputs(ctx, context_, ui_, {{.ArgName = "PROFILE_NAME", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  // Takes the first value of the single input spec. This relies on ResolveInputs yielding at least
  // one value on success.
  const std::string name = values->front().front();
  ui_.Verbose(
      TranslateText("Getting host profile {{.ProfileName}} under account {{.AccountName}} as user {{.Username}}...",
                    common::ProgressFields(context_, *config_, true, {{"ProfileName", name}})));
  client::dedicated_hosts::GetDedicatedHostProfileParams params;
  // The name goes to the API exactly as typed, with no ID lookup.
  params.Name = name;
  auto got = client_->GetDedicatedHostProfile(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show host profile."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintProfile);
}

}  // namespace qv::commands::dedicated_hosts
