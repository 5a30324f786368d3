// The bare metal server profiles: list and view, and the fetch and numbered table the
// creation dialogue offers its profiles with.
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::bare_metal_servers {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Pages are appended in the order fetched. Callers check Error before trusting List.
ProfilesResult BareMetalServers::FetchAllProfiles() {
  ProfilesResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::bare_metal_servers::ListBareMetalServerProfilesParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListBareMetalServerProfiles(params);
      },
      [&](const models::BareMetalServerProfileCollection& page) { common::Append(result.List, page.Profiles); });
  return result;
}

// JSON output returns an empty list and ignores a write failure. Otherwise the result is whatever
// PrintProfileTable returns for the numbered or plain table. This format check takes no UI, and an
// unreadable format falls through to the table.
ProfileList BareMetalServers::PrintProfileList(const InvocationContext& ctx, const ProfileList& profiles,
                                               bool numbered) {
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(profiles, ui_);
    return {};
  }
  return PrintProfileTable(ui_, profiles, numbered);
}

Result<void> BareMetalServers::ListProfiles(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  ui_.Verbose(TranslateText(
      "Listing bare metal server profiles for generation {{.Generation}} compute in region {{.RegionName}} under "
      "account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true,
                     {{"Generation", std::to_string(plugin::CurrentGeneration)},
                      {"RegionName", context_.CurrentRegion().Name}})));
  // The fetch runs on a spawned task, and Get waits for it.
  ProfilesResult fetched = Spawn([this] { return FetchAllProfiles(); }).Get();
  if (fetched.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list bare metal server profiles."), *fetched.Error, ui_));
  // This prints a plain, unnumbered table; the returned list is discarded.
  PrintProfileList(ctx, fetched.List, false);
  return {};
}

Result<void> BareMetalServers::GetProfile(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name comes from the PROFILE_NAME argument or the -n flag. Only the first value of the
  // first input is used.
  auto values = common::ResolveInputs(ctx, context_, ui_, {{.ArgName = "PROFILE_NAME", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  const std::string name = values->front().front();
  ui_.Verbose(TranslateText(
      "Getting bare metal server profile {{.ProfileName}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ProfileName", name}})));
  client::bare_metal_servers::GetBareMetalServerProfileParams params;
  params.Name = name;
  auto got = client_->GetBareMetalServerProfile(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintProfile);
}

}  // namespace qv::commands::bare_metal_servers
