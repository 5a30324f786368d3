// The listener policy rule commands: list, get, create, update and the sequential delete.
#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"
#include "commands/load_balancers/display.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// The rule flags that create needs, in the order they are checked.
Result<void> CheckRuleFlags(const InvocationContext& ctx) {
  // The flags are checked in this order and only the first missing one is named. For example, with
  // both type and value unset, the error names type.
  for (const char* input : {"condition", "type", "value"})
    if (!ctx.IsSet(input))
      return Fail(InvalidUsageError(TranslateText("{{.Input}} are required.", {{"Input", input}})));
  // Compared as typed: the API takes the types in lower case only.
  if (!ctx.IsSet("field") && ctx.String("type") == "header")
    return Fail(InvalidUsageError(TranslateText("{{.Input}} are required.", {{"Input", "field"}})));
  // Reaching here means condition, type and value are all set, and field is set too when type is
  // header.
  return {};
}

}  // namespace

// The load balancer, listener and policy of list and create, and the rule of the others.
Result<common::InputValues> Load::GetLBListenerPolicyRuleIDs(InvocationContext& ctx, bool slice) {
  // Resolves four input groups in this order, so callers index the result as [group][value]: 0 is
  // the load balancer, 1 the listener, 2 the policy and 3 the rule. The listener has no resource
  // type or name flag, so it is taken by ID only. Passing slice as true lets the rule group hold
  // several IDs, which delete relies on.
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kLoadBalancer,
                                 .ArgName = "LOAD_BALANCER_ID",
                                 .IDFlag = "load-balancer-id",
                                 .NameFlag = "load-balancer-name"},
                                {.ArgName = "LISTENER_ID", .IDFlag = "listener-id"},
                                {.ResourceType = common::kListenerPolicy,
                                 .ArgName = "POLICY_ID",
                                 .IDFlag = "policy-id",
                                 .NameFlag = "policy-name"},
                                {.ArgName = "RULE_ID", .IDFlag = "id", .IsSlice = slice}});
}

Result<void> Load::PolicyRulesList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only the load balancer, listener and policy are resolved here, so groups 0 to 2 are all that
  // exist in the result.
  auto ids = GetLBListenerAndPolicyIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::ListLoadBalancerListenerPolicyRulesParams params;
  // Each group is read at its first value, since none of these groups is a slice.
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  params.PolicyID = (*ids)[2][0];
  ui_.Verbose(
      TranslateText("Listing rules of load balancer listener policy {{.LoadBalancerListenerPolicyID}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"LoadBalancerListenerPolicyID", params.PolicyID}})));
  auto listed = client_->ListLoadBalancerListenerPolicyRules(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list rules."), listed.error(), ui_));
  // ShowItems chooses JSON or the table, reading the list through the collection's Rules member.
  // It prints the "No rules were found." text when the list is empty.
  return ShowItems(ui_, *format == "JSON", listed->Payload, &models::LoadBalancerListenerPolicyRuleCollection::Rules,
                   TranslateText("No rules were found."), PrintPolicyRules);
}

Result<void> Load::PolicyRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBListenerPolicyRuleIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::ListenerPolicyRuleParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  params.PolicyID = (*ids)[2][0];
  // Group 3 is the rule, and with slice false it holds a single ID.
  params.ID = (*ids)[3][0];
  ui_.Verbose(TranslateText(
      "Getting rule {{.RuleID}} of load balancer listener policy {{.PolicyID}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"RuleID", params.ID}, {"PolicyID", params.PolicyID}})));
  auto got = client_->GetLoadBalancerListenerPolicyRule(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get rule."), got.error(), ui_));
  // ShowRecord writes the payload as JSON or hands it to PrintPolicyRule.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPolicyRule);
}

Result<void> Load::PolicyRuleCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBListenerAndPolicyIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // The flag checks run after ID resolution, so an unknown load balancer or policy is reported
  // before a missing rule flag.
  if (auto r = CheckRuleFlags(ctx); !r) return Fail(r.error());
  client::load_balancers::CreateLoadBalancerListenerPolicyRuleParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  params.PolicyID = (*ids)[2][0];
  // emplace creates the body inside the optional, and the reference fills it in place.
  models::LoadBalancerListenerPolicyRulePrototype& body = params.Body.emplace();
  body.Condition = ctx.String("condition");
  body.Type = ctx.String("type");
  body.Value = ctx.String("value");
  // Field is copied even when it was not given; CheckRuleFlags only demands it when type is
  // header.
  body.Field = ctx.String("field");
  ui_.Verbose(
      TranslateText("Create rule of policy {{.PolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"PolicyID", params.PolicyID}})));
  auto created = client_->CreateLoadBalancerListenerPolicyRule(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create rule."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPolicyRule);
}

Result<void> Load::PolicyRuleUpdate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBListenerPolicyRuleIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // With no flag given there is nothing to patch, so the command fails before any request is sent.
  if (!common::AnyFlagGiven(ctx)) return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::load_balancers::UpdateLoadBalancerListenerPolicyRuleParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  params.PolicyID = (*ids)[2][0];
  params.ID = (*ids)[3][0];
  ui_.Verbose(TranslateText(
      "Updating rule {{.RuleID}} of load balancer listener policy {{.PolicyID}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"RuleID", params.ID}, {"PolicyID", params.PolicyID}})));
  // All four fields are copied from the flags, whether or not each flag was given.
  models::LoadBalancerListenerPolicyRulePatch& patch = params.Body.emplace();
  patch.Condition = ctx.String("condition");
  patch.Type = ctx.String("type");
  patch.Field = ctx.String("field");
  patch.Value = ctx.String("value");
  auto updated = client_->UpdateLoadBalancerListenerPolicyRule(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update rule."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPolicyRule);
}

Result<void> Load::PolicyRuleDelete(InvocationContext& ctx) {
  // The braces are template fields that the delete flow fills in. parent_fields lines up with the
  // input groups: the first two entries are null, so the load balancer and listener are never
  // named, and the third entry fills {{.PolicyID}}.
  static constexpr common::DeleteTexts kTexts{
      .confirm =
          "This will delete rule {{.RuleID}} from listener policy {{.PolicyID}} and cannot be undone. Continue "
          "[y/N] ?",
      .deleting =
          "Deleting rule {{.RuleID}} from listener policy {{.PolicyID}} under account {{.AccountName}} as "
          "user {{.Username}}...",
      .deleted = "Deletion request for rule {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for rules {{.IDs}} has been accepted.",
      .failed = "Failed to delete rule {{.IDs}}.",
      .id_field = "RuleID",
      .parent_fields = {nullptr, nullptr, "PolicyID"}};
  // NewDeleteParams collects the context, UI, config and texts. The two lambdas below supply the
  // parts that differ for rules.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Passing slice as true lets the RULE argument take several IDs in one delete command.
  p.GetIDs = [this](InvocationContext& c) { return GetLBListenerPolicyRuleIDs(c, true); };
  // Receives one value per input group, in resolution order. at() throws instead of reading past a
  // vector that holds fewer than four values.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::load_balancers::ListenerPolicyRuleParams params;
    params.LoadBalancerID = ids.at(0);
    params.ListenerID = ids.at(1);
    params.PolicyID = ids.at(2);
    params.ID = ids.at(3);
    // Only the outcome of the call is kept, and its error is passed on unchanged.
    if (auto r = client_->DeleteLoadBalancerListenerPolicyRule(params); !r) return Fail(r.error());
    return {};
  };
  // Hands the prepared parameters to the load balancer delete flow, which uses GetIDs, DeleteFunc
  // and kTexts.
  return DeleteInLoadBalancer(p);
}

}  // namespace qv::commands::load_balancers
