// The pool member commands: list, get, create, update, the sequential delete and the
// replacement of a pool's whole member set.

#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"
#include "commands/load_balancers/display.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/encoding.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// An IP address names the member by address, anything else by instance ID.
models::LoadBalancerPoolMemberTarget TargetOf(const std::string& text) {
  models::LoadBalancerPoolMemberTarget target;
  (encoding::IsIPAddress(text) ? target.Address : target.ID) = text;
  return target;
}

}  // namespace

// The pool can be named by --pool-id or --pool-name. The member entry has no ResourceType or
// NameFlag, so members are taken by ID only.
Result<common::InputValues> Load::GetLBPoolAndMemberIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kLoadBalancer,
        .ArgName = "LOAD_BALANCER_ID",
        .IDFlag = "load-balancer-id",
        .NameFlag = "load-balancer-name"},
       {.ResourceType = common::kLoadBalancerPool, .ArgName = "POOL_ID", .IDFlag = "pool-id", .NameFlag = "pool-name"},
       {.ArgName = "MEMBER_ID", .IDFlag = "id", .IsSlice = slice}});
}

Result<void> Load::MembersList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // GetLBAndPoolIDs is called with its default pool flags, so here the pool is given by --id or
  // -n, unlike the member commands, which use --pool-id.
  auto ids = GetLBAndPoolIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::ListLoadBalancerPoolMembersParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.PoolID = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Listing members of load balancer pool {{.LoadBalancerPoolID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"LoadBalancerPoolID", params.PoolID}})));
  auto listed = client_->ListLoadBalancerPoolMembers(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list members."), listed.error(), ui_));
  // Empty results print "No members were found."; otherwise the collection's Members go to
  // PrintMembers, or to JSON when the format is "JSON".
  return ShowItems(ui_, *format == "JSON", listed->Payload, &models::LoadBalancerPoolMemberCollection::Members,
                   TranslateText("No members were found."), PrintMembers);
}

Result<void> Load::MemberGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBPoolAndMemberIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::PoolMemberParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.PoolID = (*ids)[1][0];
  params.ID = (*ids)[2][0];
  ui_.Verbose(TranslateText(
      "Getting member {{.MemberID}} of load balancer pool {{.LoadBalancerPoolID}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"MemberID", params.ID}, {"LoadBalancerPoolID", params.PoolID}})));
  auto got = client_->GetLoadBalancerPoolMember(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get member."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintMember);
}

Result<void> Load::MemberCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The four inputs keep this order: load balancer, pool, port and target, indexed [0] to [3]
  // below.
  auto in = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kLoadBalancer,
        .ArgName = "LOAD_BALANCER_ID",
        .IDFlag = "load-balancer-id",
        .NameFlag = "load-balancer-name"},
       {.ResourceType = common::kLoadBalancerPool, .ArgName = "POOL_ID", .IDFlag = "pool-id", .NameFlag = "pool-name"},
       {.ArgName = "PORT", .NameFlag = "port"},
       {.ArgName = "TARGET", .NameFlag = "target"}});
  if (!in) return Fail(in.error());
  // As for listeners, "443" parsed from a positional port gives 443, while a non-numeric
  // positional port is a usage error. Without positional arguments --port is read.
  auto port = IntegerInput(ctx, (*in)[2][0], "port", TranslateText("port should be a number."));
  if (!port) return Fail(port.error());
  client::load_balancers::CreateLoadBalancerPoolMemberParams params;
  params.LoadBalancerID = (*in)[0][0];
  params.PoolID = (*in)[1][0];
  ui_.Verbose(
      TranslateText("Creating member of pool {{.PoolID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"PoolID", params.PoolID}})));
  models::LoadBalancerPoolMemberPrototype& body = params.Body.emplace();
  body.Port = *port;
  // The target decides the member field: an IP address becomes the target's Address and anything
  // else its instance ID.
  body.Target = TargetOf((*in)[3][0]);
  // The weight is copied only when set, so an absent flag leaves the weight to the API.
  if (ctx.IsSet("weight")) body.Weight = ctx.Int64("weight");
  auto created = client_->CreateLoadBalancerPoolMember(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create member."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintMember);
}

Result<void> Load::MemberSet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBPoolAndMemberIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // The exclusivity check runs before the at-least-one-flag check, so giving both target flags
  // fails with the exclusivity error first.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"target-address", "target"}); !r)
    return Fail(r.error());
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::load_balancers::UpdateLoadBalancerPoolMemberParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.PoolID = (*ids)[1][0];
  params.ID = (*ids)[2][0];
  ui_.Verbose(TranslateText(
      "Updating member {{.MemberID}} of load balancer pool {{.PoolID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"MemberID", params.ID}, {"PoolID", params.PoolID}})));
  models::LoadBalancerPoolMemberPatch& patch = params.Body.emplace();
  // The port is copied from the flag without an IsSet check, unlike the weight and target.
  patch.Port = ctx.Int64("port");
  // A given weight is sent, 0 included: a weight of 0 drains the member.
  if (ctx.IsSet("weight")) patch.Weight = ctx.Int64("weight");
  // --target-address always fills Address. --target goes through TargetOf and may fill Address or
  // ID, replacing the whole target when it is non-empty.
  if (ctx.IsSet("target-address")) patch.Target.emplace().Address = ctx.String("target-address");
  if (!ctx.String("target").empty()) patch.Target = TargetOf(ctx.String("target"));
  auto updated = client_->UpdateLoadBalancerPoolMember(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update member."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintMember);
}

Result<void> Load::MembersSet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBAndPoolIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // Unlike the other options, --members is required; its absence is reported as a missing input
  // option before anything is decoded.
  if (!ctx.IsSet("members")) return Fail(plugin::errors::NewMissingInputOptionsError({"members"}));
  // null stays null: the API, not qv, answers a member set that is no list.
  auto members = common::DecodeJSONOrFile<std::optional<Items<models::LoadBalancerPoolMemberTemplateCommon>>>(
      ctx.String("members"), TranslateText("Unable to unmarshal members json: %s"), ui_);
  if (!members) return Fail(members.error());
  client::load_balancers::UpdateLoadBalancerPoolMembersParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.PoolID = (*ids)[1][0];
  // The decoded list is moved into the body as the pool's complete new member set.
  params.Body.emplace().Members = std::move(*members);
  ui_.Verbose(TranslateText(
      "Updating members of load balancer pool {{.LoadBalancerPoolID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"LoadBalancerPoolID", params.PoolID}})));
  auto updated = client_->UpdateLoadBalancerPoolMembers(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update members."), updated.error(), ui_));
  // A response without a payload or without members is shown as an empty list, so JSON output
  // writes an empty list and the table prints no rows.
  const auto replaced = updated->Payload && updated->Payload->Members ? *updated->Payload->Members
                                                                      : Items<models::LoadBalancerPoolMember>{};
  // The JSON output is the members list itself rather than the whole response payload.
  if (*format == "JSON") return common::WriteRecordJSON(replaced, ui_);
  PrintMembers(ui_, replaced);
  return {};
}

Result<void> Load::MemberDelete(InvocationContext& ctx) {
  // parent_fields is {nullptr, "PoolID"}: the first parent, the load balancer, fills no
  // placeholder, and the second parent fills PoolID.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete member {{.MemberID}} from pool {{.PoolID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting member {{.MemberID}} from pool {{.PoolID}} under account {{.AccountName}} as user "
          "{{.Username}}...",
      .deleted = "Deletion request for member {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for members {{.IDs}} has been accepted.",
      .failed = "Failed to delete member {{.IDs}}.",
      .id_field = "MemberID",
      .parent_fields = {nullptr, "PoolID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Slice true lets several member IDs be deleted from the one resolved pool.
  p.GetIDs = [this](InvocationContext& c) { return GetLBPoolAndMemberIDs(c, true); };
  // ids holds the load balancer at 0, the pool at 1 and the member at 2; at() throws
  // std::out_of_range when fewer are passed.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::load_balancers::PoolMemberParams params;
    params.LoadBalancerID = ids.at(0);
    params.PoolID = ids.at(1);
    params.ID = ids.at(2);
    if (auto r = client_->DeleteLoadBalancerPoolMember(params); !r) return Fail(r.error());
    return {};
  };
  // The members are removed one at a time, and the load balancer, the first parent, is waited on
  // between removals.
  return DeleteInLoadBalancer(p);
}

}  // namespace qv::commands::load_balancers
