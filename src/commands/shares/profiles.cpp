// The commands on file share profiles: list and get. Profiles are named, not numbered.
#include <algorithm>

#include "client/shares/shares.hpp"
#include "commands/common/pages.hpp"
#include "commands/shares/display.hpp"
#include "commands/shares/shares.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::shares {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// Checks the output format before any API call, so a bad --output fails without network traffic.
// The list gathers every page first and prints only at the end.
Result<void> Shares::ListProfiles(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  ui_.Verbose(TranslateText(
      "Listing file share profiles for generation {{.Generation}} compute in region {{.RegionName}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(
          context_, *config_, true,
          {{"Generation", std::to_string(plugin::CurrentGeneration)}, {"RegionName", context_.CurrentRegion().Name}})));
  ProfileList profiles;
  // ForEachPage calls the first lambda once per page, starting with an empty token, and hands each
  // page to the second lambda; it yields an error only when a page request fails.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::shares::ListShareProfilesParams params;
        // An empty token means the first page, so Start is left unset rather than sent as an empty
        // string.
        if (!start.empty()) params.Start = start;
        return client_->ListShareProfiles(params);
      },
      [&](const models::ShareProfileCollection& page) { common::Append(profiles, page.Profiles); });
  // Records already gathered from earlier pages are dropped when any page fails.
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list file share profiles."), *failed, ui_));
  // JSON keeps the order of the API; the table groups by family.
  if (*format == "JSON") return common::WriteRecordJSON(profiles, ui_);
  // Sorting happens only on the table path, after the JSON return.
  std::sort(profiles.begin(), profiles.end(), ProfileBefore);
  PrintProfiles(ui_, profiles);
  return {};
}

// The profile name is taken from the positional PROFILE_NAME or -n, and the request goes straight
// to the API by that name.
Result<void> Shares::GetProfile(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name is used as given: no lookup.
  auto name = common::ResolveInputs(ctx, context_, ui_, {{.ArgName = "PROFILE_NAME", .NameFlag = "n"}});
  if (!name) return Fail(name.error());
  client::shares::ShareProfileParams params;
  // The first index is the input (PROFILE_NAME is the only one) and the second is its first value.
  params.Name = (*name)[0][0];
  ui_.Verbose(TranslateText(
      "Getting file share profile {{.ProfileName}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ProfileName", params.Name}})));
  auto got = client_->GetShareProfile(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // ShowRecord prints the payload as JSON when asked, otherwise through PrintProfile.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintProfile);
}

}  // namespace qv::commands::shares
