// The commands on instance groups themselves: list, get, create, update, delete and
// the detach of a group's load balancer.
#include "api/client/api_client.hpp"
#include "client/instance_groups/instance_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/instance_groups/display.hpp"
#include "commands/instance_groups/instance_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instance_groups {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// The load balancer options: all three or none. Appends the names of the ones not
// supplied to `missing` when some are; refuses a typed port outside 1..65535 first.
Result<void> CheckLoadBalancer(const InvocationContext& ctx, std::vector<std::string>& missing) {
  // An option counts as given when its string is non-empty or, for the port, when it is non-zero,
  // so a port of 0 counts as missing here.
  const bool lb = !ctx.String("lb-id").empty(), pool = !ctx.String("lb-pool-id").empty(),
             port = ctx.Int64("application-port") != 0;
  // All or none: for example, with only --lb-id given, "lb-pool-id" and "application-port" are
  // appended to missing.
  if ((lb || pool || port) && !(lb && pool && port)) {
    if (!lb) missing.push_back("lb-id");
    if (!pool) missing.push_back("lb-pool-id");
    if (!port) missing.push_back("application-port");
  }
  // The range test uses IsSet, so an explicit --application-port 0 fails here with the range
  // error, which is returned before any missing-options error.
  if (ctx.IsSet("application-port")) {
    const int64_t value = ctx.Int64("application-port");
    if (value < 1 || value > 65535)
      return Fail(InvalidUsageError(
          TranslateText("Value of the flag is not in range: {{.Min}} - {{.Max}}", {{"Min", 1}, {"Max", 65535}})));
  }
  // missing may already hold names the caller added, such as Create's required flags, so one error
  // reports them all together.
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  return {};
}

template <class Body>
void SetLoadBalancer(const InvocationContext& ctx, Body& body) {
  // Keyed on --lb-id alone; this relies on CheckLoadBalancer having already required the pool ID
  // and port with it.
  if (ctx.String("lb-id").empty()) return;
  body.LoadBalancer = models::LoadBalancerIdentityByID{.ID = ctx.String("lb-id")};
  body.LoadBalancerPool = models::LoadBalancerPoolIdentity{.ID = ctx.String("lb-pool-id")};
  body.ApplicationPort = ctx.Int64("application-port");
}

// Wraps each ID in its own identity, keeping the input order; an empty input gives an empty
// vector.
std::vector<std::optional<models::SubnetIdentity>> SubnetsOf(const std::vector<std::string>& ids) {
  std::vector<std::optional<models::SubnetIdentity>> subnets;
  for (const auto& id : ids) {
    models::SubnetIdentity s;
    s.ID = id;
    subnets.push_back(s);
  }
  return subnets;
}

bool Is404(const Error& err) {
  // True only when the underlying error is an api::ErrorWrap with status 404; any other error type
  // gives false.
  const auto* wrap = dynamic_cast<const api::ErrorWrap*>(&err.Base());
  return wrap && wrap->StatusCode == 404;
}

}  // namespace

Result<void> InstanceGroups::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  common::PrintListCommandContext(ui_, ctx, context_, *config_, TranslateText("instance groups"), true, group->second);
  Records<models::InstanceGroup> all;
  // Collects every page before printing anything; a failure on any page ends the listing with that
  // error.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::instance_groups::GetInstanceGroupsParams params;
        // An empty start token means the first page, so no Start parameter is sent.
        if (!start.empty()) params.Start = start;
        return client_->GetInstanceGroups(params);
      },
      [&](const models::InstanceGroupCollection& page) { common::Append(all, page.InstanceGroups); });
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list instance groups."), *failed, ui_));
  // Filtering by resource group happens on the client, after all pages are in.
  auto kept = common::InGroup(all, group->first);
  // JSON output writes the filtered records even when none are left, while table output prints a
  // message instead.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No instance group is found"));
    return {};
  }
  PrintGroupTable(ui_, kept);
  return {};
}

Result<void> InstanceGroups::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getGroupID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting instance group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"ID", *id}})));
  client::instance_groups::InstanceGroupParams params;
  params.ID = *id;
  auto got = client_->GetInstanceGroup(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show instance group."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintGroup);
}

Result<void> InstanceGroups::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name may come from the positional argument or the --name flag; the first resolved value is
  // used.
  auto name = common::ResolveInputs(ctx, context_, ui_,
                                    {{.ArgName = "INSTANCE_GROUP_NAME", .NameFlag = "name", .IsFlagOptional = true}});
  if (!name) return Fail(name.error());
  const std::string group_name = (*name)[0].front();
  const std::string template_id = ctx.String("instance-template");
  const std::vector<std::string> subnets = plugin::CommaSeparated(ctx.String("subnet-ids"));
  std::vector<std::string> missing;
  // Required flags are gathered before the load balancer check, so a single error names every
  // missing option.
  if (template_id.empty()) missing.push_back("instance-template");
  if (subnets.empty()) missing.push_back("subnet-ids");
  if (auto r = CheckLoadBalancer(ctx, missing); !r) return r;
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  plugin::Fields fields = {{"groupName", group_name}, {"ResourceGroup", group->second}};
  // The message that mentions a resource group is chosen only when a resource group name was
  // resolved.
  ui_.Verbose(group->second.empty()
                  ? TranslateText("Creating instance group {{.groupName}} under account {{.AccountName}} as user "
                                  "{{.Username}}...",
                                  ProgressFields(context_, *config_, false, fields))
                  : TranslateText("Creating instance group {{.groupName}} in resource group {{.ResourceGroup}} under "
                                  "account {{.AccountName}} as user {{.Username}}...",
                                  ProgressFields(context_, *config_, false, fields)));
  client::instance_groups::CreateInstanceGroupParams params;
  models::InstanceGroupPrototype& body = params.Body.emplace();
  body.Name = group_name;
  body.InstanceTemplate = models::InstanceTemplateIdentityByID{.ID = template_id};
  body.Subnets = SubnetsOf(subnets);
  // The count is sent only when the flag is set, so an unset flag leaves it out of the request.
  if (ctx.IsSet("membership-count")) body.MembershipCount = ctx.Int64("membership-count");
  // A resource group is sent only when an ID was resolved.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{.ID = group->first};
  SetLoadBalancer(ctx, body);
  auto created = client_->CreateInstanceGroup(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create an instance group."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintGroup);
}

Result<void> InstanceGroups::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getGroupID(ctx);
  if (!id) return Fail(id.error());
  // An update with no flags at all is refused before any request is made.
  if (!common::AnyFlagGiven(ctx)) return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  std::vector<std::string> missing;
  if (auto r = CheckLoadBalancer(ctx, missing); !r) return r;
  ui_.Verbose(TranslateText("Updating instance group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::instance_groups::UpdateInstanceGroupParams params;
  params.ID = *id;
  models::InstanceGroupPatch& body = params.Body.emplace();
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  if (ctx.IsSet("instance-template"))
    body.InstanceTemplate = models::InstanceTemplateIdentityByID{.ID = ctx.String("instance-template")};
  body.Subnets = SubnetsOf(plugin::CommaSeparated(ctx.String("subnet-ids")));
  if (ctx.IsSet("membership-count")) body.MembershipCount = ctx.Int64("membership-count");
  SetLoadBalancer(ctx, body);
  auto updated = client_->UpdateInstanceGroup(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update instance group."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintGroup);
}

Result<void> InstanceGroups::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete instance group {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting instance group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Instance group {{.ID}} is deleted.",
      .deleted_many = "Instance groups {{.IDs}} are deleted.",
      .failed = "Failed to delete instance group {{.IDs}}.",
      .id_field = "ID"};
  // common::DeleteResources drives the confirmation, progress and result messages from kTexts,
  // while the two callbacks supply the IDs and perform each deletion.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = getGroupIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::instance_groups::InstanceGroupParams params;
    // Sends one request, for the first ID in the vector it is given.
    params.ID = ids.front();
    if (auto r = client_->DeleteInstanceGroup(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

Result<void> InstanceGroups::DeleteInstanceGroupLoadBalancer(InvocationContext& ctx) {
  auto id = getGroupID(ctx);
  if (!id) return Fail(id.error());
  // The f flag skips the prompt; a prompt error exits with code 1, and a "no" answer prints
  // "Aborted." and returns success.
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(TranslateText(
        "This will detach load balancer for instance group {{.ID}} and cannot be undone. Continue [y/N] ?",
        {{"ID", *id}}));
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    if (!*yes) {
      ui_.Print(TranslateText("Aborted."));
      return {};
    }
  }
  ui_.Verbose(TranslateText(
      "Detaching load balancer from instance group {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::instance_groups::InstanceGroupPartParams params;
  params.InstanceGroupID = *id;
  auto detached = client_->DeleteInstanceGroupLoadBalancerPool(params);
  // A group bound to a load balancer without a pool has only the balancer to remove.
  if (!detached && Is404(detached.error())) detached = client_->DeleteInstanceGroupLoadBalancer(params);
  // The error reported is from whichever detach call ran last.
  if (!detached)
    return Fail(
        common::FailedTo(TranslateText("Failed to detach instance group load balancer."), detached.error(), ui_));
  ui_.Ok();
  // The success message uses the group's ID, since it is the only ID this command has.
  ui_.Print(TranslateText("Instance group load balancer {{.ID}} is detached.", {{"ID", *id}}));
  return {};
}

}  // namespace qv::commands::instance_groups
