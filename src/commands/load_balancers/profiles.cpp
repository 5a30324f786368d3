// The hidden profile commands and the listing of every profile that create uses.
#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/load_balancers/display.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::load_balancers {

using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Gathers every profile across all pages. ForEachPage calls the first lambda with a start token
// and hands each returned collection to the second lambda. The result of ForEachPage is set only
// when a request failed.
Result<std::vector<models::LoadBalancerProfile>> Load::GetAllProfiles() {
  std::vector<models::LoadBalancerProfile> out;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::load_balancers::ListLoadBalancerProfilesParams params;
        // An empty token stands for the first page, so Start stays unset on that request instead
        // of being sent empty.
        if (!start.empty()) params.Start = start;
        return client_->ListLoadBalancerProfiles(params);
      },
      [&](const models::LoadBalancerProfileCollection& page) {
        // A page with no Profiles list adds nothing. An empty slot inside the list is kept as a
        // default-constructed profile, so each entry of the page yields one item.
        if (page.Profiles)
          for (const auto& p : *page.Profiles) out.push_back(p.value_or(models::LoadBalancerProfile{}));
      });
  // A failure on any page discards the profiles gathered from earlier pages.
  if (failed) return Fail(*failed);
  return out;
}

Result<void> Load::ProfileList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  common::PrintListCommandContext(ui_, ctx, context_, *config_, TranslateText("load balancer profiles"), false, "");
  auto profiles = GetAllProfiles();
  if (!profiles) return Fail(common::FailedTo(TranslateText("Failed to list profiles."), profiles.error(), ui_));
  // JSON output is written even when the list is empty, so the "not found" message below only
  // appears in table output.
  if (*format == "JSON") return common::WriteRecordJSON(*profiles, ui_);
  if (profiles->empty()) {
    ui_.Print(TranslateText("No load balancer profiles were found."));
    return {};
  }
  PrintProfiles(ui_, *profiles);
  return {};
}

Result<void> Load::ProfileGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Exactly one positional argument is accepted; giving none or two both produce the usage error.
  if (ctx.NArg() != 1)
    return Fail(
        plugin::errors::InvalidUsageError(TranslateText("{{.Input}} is required.", {{"Input", "PROFILE_NAME"}})));
  const std::string name = ctx.Args().front();
  ui_.Verbose(TranslateText(
      "Getting load balancer profile {{.ProfileName}} under account {{.AccountName}} as user {{.Username}}...",
      common::ProgressFields(context_, *config_, true, {{"ProfileName", name}})));
  client::load_balancers::GetLoadBalancerProfileParams params;
  params.Name = name;
  auto got = client_->GetLoadBalancerProfile(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show load balancer profile."), got.error(), ui_));
  if (*format == "JSON") return common::WriteRecordJSON(got->Payload, ui_);
  // A reply with no payload prints a default-constructed profile rather than failing.
  PrintProfile(ui_, got->Payload.value_or(models::LoadBalancerProfile{}));
  return {};
}

}  // namespace qv::commands::load_balancers
