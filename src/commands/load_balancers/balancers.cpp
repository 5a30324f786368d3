// The commands on load balancers themselves: list, get, statistics, create, update and
// delete.
#include <algorithm>
#include <cctype>

#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/load_balancers/display.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// The values --family may take, checked after the value is lowered to lower case; an empty
// --family is never checked against them.
const std::vector<std::string> kFamilies = {"application", "network"};
// The profile used for a network-family create when no listed profile belongs to that family.
constexpr const char* kNetworkFixed = "network-fixed";

// Shared by get, create and update. JSON writes the optional payload as it is, while the table
// path prints a default-built record when the payload is empty instead of failing.
Result<void> ShowLB(Load& object, UI& ui, bool json, const std::optional<models::LoadBalancer>& lb) {
  if (json) return common::WriteRecordJSON(lb, ui);
  object.Print(lb.value_or(models::LoadBalancer{}));
  return {};
}

// --logging-datapath-active: none when it is empty, else true or false in any letter
// case; another word is the usage error that lists the two.
Result<std::optional<models::LoadBalancerLogging>> DatapathLogging(const InvocationContext& ctx) {
  const std::string value = ctx.String("logging-datapath-active");
  // With no option given there is no logging block, so Create and Set leave logging out of the
  // request.
  if (value.empty()) return std::optional<models::LoadBalancerLogging>();
  auto active = common::TrueOrFalseListed(value, "logging-datapath-active");
  if (!active) return Fail(active.error());
  models::LoadBalancerLogging logging;
  // emplace makes Datapath present even when Active is false, so an explicit false is sent rather
  // than left out.
  logging.Datapath.emplace().Active = *active;
  return std::optional(logging);
}

// The network profile of a create with --family network: the first listed profile of
// the network family, else "network-fixed".
std::string NetworkProfile(const std::vector<models::LoadBalancerProfile>& profiles) {
  // The family is compared in any letter case, and profiles with no name or an empty name are
  // skipped. For profiles [Application "a", Network "", NETWORK "n1"] the result is "n1", the
  // first match in list order.
  for (const models::LoadBalancerProfile& p : profiles)
    if (p.Family && AsciiLower(*p.Family) == "network" && p.Name && !p.Name->empty()) return *p.Name;
  return kNetworkFixed;
}

}  // namespace

Result<void> Load::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto begun = common::BeginList(ui_, ctx, context_, *config_, TranslateText("load balancers"), true);
  if (!begun) return Fail(begun.error());
  const std::string group_id = begun->first;
  // The lambda runs once per page: an empty start token requests the first page, and any other
  // token is passed on as Start.
  common::ListedPages<models::LoadBalancer> listed = common::FetchPages(
      [&](const std::string& start) {
        client::load_balancers::ListLoadBalancersParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListLoadBalancers(params);
      },
      &models::LoadBalancerCollection::LoadBalancers);
  // A failed page fails the whole listing, and nothing is printed.
  if (listed.Error) return Fail(common::FailedTo(TranslateText("Failed to list load balancers."), *listed.Error, ui_));
  // The records stay in their pages; what is shown is a list of pointers, in page order.
  LoadBalancerRefs kept = common::Select(
      listed.Pages, [&](const std::optional<models::LoadBalancer>& lb) { return common::InGroupID(lb, group_id); });
  // The write result is kept so the pages can be handed off before it is returned.
  Result<void> shown;
  if (*format == "JSON")
    shown = common::WriteRecordJSON(kept, ui_);
  else
    PrintLoadBalancers(ui_, kept);
  // The pointers in kept aim into these pages. Moving the outer vector keeps its elements where
  // they are, so the pages stay alive until exit rather than being freed while pointers to them
  // exist.
  common::KeepUntilExit(std::move(listed.Pages));
  return shown;
}

Result<void> Load::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetLoadBalancerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"LoadBalancerID", *id}})));
  client::load_balancers::LoadBalancerParams params;
  params.ID = *id;
  auto got = client_->GetLoadBalancer(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show load balancer."), got.error(), ui_));
  return ShowLB(*this, ui_, *format == "JSON", got->Payload);
}

Result<void> Load::StatisticsList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetLoadBalancerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Listing statistics of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"LoadBalancerID", *id}})));
  client::load_balancers::LoadBalancerParams params;
  params.ID = *id;
  auto got = client_->GetLoadBalancerStatistics(params);
  // Unlike get, create and update, a failure here goes through FailGotError, with no "Failed to"
  // heading.
  if (!got) return Fail(FailGotError(got.error(), ui_));
  if (*format == "JSON") return common::WriteRecordJSON(got->Payload, ui_);
  // An empty payload prints as default-built, zeroed statistics.
  PrintStatistics(ui_, got->Payload.value_or(models::LoadBalancerStatistics{}));
  return {};
}

Result<void> Load::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Computed once, because it chooses the output and is also passed to the security group name
  // lookup below.
  const bool json = *format == "JSON";
  // Two specs: the name from LOAD_BALANCER_NAME or --name (the flag may be left out), and the type
  // from LOAD_BALANCER_TYPE or --type. Each spec yields a list, and only its first value is used.
  auto inputs = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ArgName = "LOAD_BALANCER_NAME", .NameFlag = "name", .IsFlagOptional = true},
                                       {.ArgName = "LOAD_BALANCER_TYPE", .NameFlag = "type"}});
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0];
  // Lowered so that "Public" passes. An empty type skips the check below and later sends IsPublic
  // as false.
  const std::string type = AsciiLower((*inputs)[1][0]);
  if (type != "public" && type != "private" && !type.empty()) {
    std::string message = TranslateText("options for %s are public and private");
    // The placeholder is filled in after translation with a fixed noun that is not itself
    // translated.
    message.replace(message.find("%s"), 2, "load balancer type");
    return Fail(InvalidUsageError(message));
  }
  const std::vector<std::string> subnets = ctx.StringSlice("subnet");
  // At least one --subnet is required before any of the later checks run.
  if (subnets.empty()) return Fail(plugin::errors::NewMissingInputOptionError("subnet"));
  auto group = common::GetResourceGroupID(ctx, context_);
  // The pair holds the group ID, which is sent only when non-empty, and the group name, which is
  // used only in the progress line.
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  const std::string family = AsciiLower(ctx.String("family"));
  if (!family.empty())
    if (auto r = common::ValidateEnum(kFamilies, family, "family", ""); !r) return Fail(r.error());
  auto logging = DatapathLogging(ctx);
  if (!logging) return Fail(logging.error());
  // Datapath logging is refused only when --family network is given; a network profile named
  // through --profile is not checked here.
  if (*logging && family == "network")
    return Fail(InvalidUsageError(TranslateText("--data-log is only applicable for application load balancer.")));
  std::string profile = ctx.String("profile");
  // --profile and --family cannot be combined. The family never enters the body itself; it reaches
  // the API only through the profile chosen below.
  if (!profile.empty() && !family.empty()) return Fail(plugin::errors::NewExclusiveFlagsError({"profile", "family"}));
  // Profiles are fetched only in this case: --family network without --profile. With --family
  // application the profile stays empty.
  if (profile.empty() && family == "network") {
    auto profiles = GetAllProfiles();
    if (!profiles) return Fail(plugin::FailWithError(profiles.error().Message(), ui_));
    profile = NetworkProfile(*profiles);
  }
  // Any profile, given or derived, limits the create to one subnet. For example, --family network
  // with two --subnet values fails here.
  if (!profile.empty() && subnets.size() > 1)
    return Fail(InvalidUsageError(TranslateText("Only one subnet can be specified for network load balancer.")));
  if (auto r = plugin::definitions::ValidateAllExclusiveFlags(ctx, {{"security-group", "security-group-name"}}); !r)
    return Fail(r.error());
  std::vector<std::string> groups = ctx.StringSlice("security-group");
  // Names are resolved to IDs one by one, and only when no IDs were given; the first failed lookup
  // ends the command.
  if (groups.empty())
    for (const std::string& group_name : ctx.StringSlice("security-group-name")) {
      auto sg = common::SelectResourceID(group_name, json, context_, ui_, common::kSecurityGroup, {});
      if (!sg) return Fail(FailGotError(sg.error(), ui_));
      groups.push_back(*sg);
    }
  ui_.Verbose(TranslateText(
      "Creating load balancer {{.BalancerName}} in resource group {{.ResourceGroup}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"BalancerName", name}, {"ResourceGroup", group->second}})));

  client::load_balancers::CreateLoadBalancerParams params;
  models::LoadBalancerPrototype& body = params.Body.emplace();
  // Only "public" yields a public load balancer; "private" and an empty type both give false.
  body.IsPublic = type == "public";
  body.Name = name;
  auto& subnet_ids = body.Subnets.emplace();
  for (const std::string& subnet : subnets) subnet_ids.push_back(models::SubnetIdentity{subnet});
  if (!profile.empty()) body.Profile.emplace().Name = profile;
  // Copies the optional, so without --logging-datapath-active the body carries no logging.
  body.Logging = *logging;
  for (const std::string& sg : groups) body.SecurityGroups.push_back(models::SecurityGroupIdentity{sg});
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateLoadBalancer(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create load balancer."), created.error(), ui_));
  return ShowLB(*this, ui_, json, created->Payload);
}

Result<void> Load::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetLoadBalancerID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  // Checked before the logging value is parsed, so a call with no flags fails with this message
  // first.
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  auto logging = DatapathLogging(ctx);
  if (!logging) return Fail(logging.error());
  ui_.Verbose(TranslateText(
      "Updating load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"LoadBalancerID", *id}})));
  client::load_balancers::UpdateLoadBalancerParams params;
  params.ID = *id;
  models::LoadBalancerPatch& patch = params.Body.emplace();
  patch.Name = name;
  // An empty optional leaves logging out of the patch.
  patch.Logging = *logging;
  auto updated = client_->UpdateLoadBalancer(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update load balancer."), updated.error(), ui_));
  return ShowLB(*this, ui_, *format == "JSON", updated->Payload);
}

Result<void> Load::Delete(InvocationContext& ctx) {
  // id_field names the placeholder, BalancerID, that the confirm and deleting texts fill in; the
  // deleted, deleted_many and failed texts use ID and IDs.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete load balancer {{.BalancerID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting load balancer {{.BalancerID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Load balancer {{.ID}} is deleted.",
      .deleted_many = "Load balancers {{.IDs}} are deleted.",
      .failed = "Failed to delete load balancer {{.IDs}}.",
      .id_field = "BalancerID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Slice mode lets one delete name several load balancers.
  p.GetIDs = [this](InvocationContext& c) { return GetLoadBalancerIDs(c, true); };
  // Each call sends a single delete request, for the first ID in the vector it is given.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::load_balancers::LoadBalancerParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteLoadBalancer(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::load_balancers
