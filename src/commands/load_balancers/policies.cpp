// The listener policy commands: list, get, create, update and the sequential delete.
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

namespace qv::commands::load_balancers {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

Error PolicyInputRequired(const std::string& input) {
  return InvalidUsageError(TranslateText("{{.Input}} are required.", {{"Input", input}}));
}

// The decimal priority of --priority, else the usage error "Priority should be a number.".
Result<int64_t> PolicyPriority(const InvocationContext& ctx) {
  auto value = ParseDecimal(ctx.String("priority"));
  if (!value) return Fail(InvalidUsageError(TranslateText("Priority should be a number.")));
  return *value;
}

Result<int64_t> StatusCode(const InvocationContext& ctx) {
  auto value = ParseDecimal(ctx.String("target-http-status-code"));
  if (!value) return Fail(InvalidUsageError(TranslateText("http-status-code should be a number.")));
  return *value;
}

}  // namespace

Result<void> Load::PoliciesList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBAndListenerIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::ListLoadBalancerListenerPoliciesParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Listing policies of load balancer listener {{.LoadBalancerListenerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"LoadBalancerListenerID", params.ListenerID}})));
  auto listed = client_->ListLoadBalancerListenerPolicies(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list policies."), listed.error(), ui_));
  // ShowItems gets the whole collection payload and a pointer to its Policies member, so it can
  // print the JSON or the table with PrintPolicies, or the "No policies were found." text when
  // there are no policies.
  return ShowItems(ui_, *format == "JSON", listed->Payload, &models::LoadBalancerListenerPolicyCollection::Policies,
                   TranslateText("No policies were found."), PrintPolicies);
}

// Resolves three IDs (load balancer, listener, policy) and uses only the first value of each. The
// output format is checked first, so a bad format fails before any lookup or request.
Result<void> Load::ListenerPolicyGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBListenerAndPolicyIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::ListenerPolicyParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  params.ID = (*ids)[2][0];
  ui_.Verbose(
      TranslateText("Getting policy {{.PolicyID}} of load balancer listener {{.LoadBalancerListenerID}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true,
                                   {{"PolicyID", params.ID}, {"LoadBalancerListenerID", params.ListenerID}})));
  auto got = client_->GetLoadBalancerListenerPolicy(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get policy."), got.error(), ui_));
  // ShowRecord prints the single policy payload either as JSON or through PrintPolicy, chosen by
  // the format flag.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPolicy);
}

// The checks run in a fixed order, all before the request: output format, load balancer (by ID or
// name) and listener ID, --priority present, --priority numeric, --action present. A missing
// priority is reported before a missing action.
Result<void> Load::ListenerPolicyCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The JSON choice is kept because it is used twice: it skips the progress line and it picks the
  // output style.
  const bool json = *format == "JSON";
  auto ids = common::ResolveInputs(ctx, context_, ui_,
                                   {{.ResourceType = common::kLoadBalancer,
                                     .ArgName = "LOAD_BALANCER_ID",
                                     .IDFlag = "load-balancer-id",
                                     .NameFlag = "load-balancer-name"},
                                    {.ArgName = "LISTENER_ID", .IDFlag = "listener-id"}});
  if (!ids) return Fail(ids.error());
  // Presence is checked before parsing, so an absent --priority gives the "are required" error
  // rather than "Priority should be a number.".
  if (!ctx.IsSet("priority")) return Fail(PolicyInputRequired("priority"));
  auto priority = PolicyPriority(ctx);
  if (!priority) return Fail(priority.error());
  if (!ctx.IsSet("action")) return Fail(PolicyInputRequired("action"));
  client::load_balancers::CreateLoadBalancerListenerPolicyParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  // The prototype is built in place inside params.Body, so every field set below goes straight
  // into the request.
  models::LoadBalancerListenerPolicyPrototype& body = params.Body.emplace();
  // The action goes as typed; the API judges it, and only its exact words pick a target.
  const std::string action = ctx.String("action");
  body.Action = action;
  body.Priority = *priority;
  body.Name = ctx.String("name");
  // A target ID is sent only with the exact action "forward". For example, --action redirect
  // --target-id X sends no target, and no error is given.
  if (ctx.IsSet("target-id") && action == "forward") body.Target.emplace().ID = ctx.String("target-id");
  // A redirect target needs both the status code and the URL. If either is missing, no target is
  // sent. The code is parsed only on this path, so a non-numeric code is never reported for other
  // actions.
  if (ctx.IsSet("target-http-status-code") && ctx.IsSet("target-url") && action == "redirect") {
    auto code = StatusCode(ctx);
    if (!code) return Fail(code.error());
    // The two branches test different action values, so at most one of them fills Target.
    auto& target = body.Target.emplace();
    target.HTTPStatusCode = *code;
    target.URL = ctx.String("target-url");
  }
  if (ctx.IsSet("rules")) {
    // A decode failure ends the command before any request is made, using the given message
    // template.
    auto rules = common::DecodeJSONOrFile<models::LoadBalancerListenerPolicyRules>(
        ctx.String("rules"), TranslateText("Unable to unmarshal listener policy rules json: %s\n"), ui_);
    if (!rules) return Fail(rules.error());
    body.Rules = std::move(*rules);
  }
  // Unlike list, get and update, create skips the progress line when the output is JSON.
  if (!json)
    ui_.Verbose(TranslateText(
        "Create policy of listener {{.ListenerID}} under account {{.AccountName}} as user {{.Username}}...",
        ProgressFields(context_, *config_, false, {{"ListenerID", params.ListenerID}})));
  auto created = client_->CreateLoadBalancerListenerPolicy(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create policy."), created.error(), ui_));
  return common::ShowRecord(ui_, json, created->Payload, PrintPolicy);
}

// AnyFlagGiven runs only after the IDs resolve, so bad IDs are reported before "Please pass at
// least one of the flags.".
Result<void> Load::ListenerPolicySet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBListenerAndPolicyIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  if (!common::AnyFlagGiven(ctx)) return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::load_balancers::UpdateLoadBalancerListenerPolicyParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ListenerID = (*ids)[1][0];
  params.ID = (*ids)[2][0];
  models::LoadBalancerListenerPolicyPatch& patch = params.Body.emplace();
  // Name is copied whether or not --name was given, so an unset flag leaves the empty string here.
  patch.Name = ctx.String("name");
  if (ctx.IsSet("priority")) {
    auto priority = PolicyPriority(ctx);
    if (!priority) return Fail(priority.error());
    patch.Priority = *priority;
  }
  // Any one of the three target flags builds a target. Unlike create, the action is not checked.
  // ID and URL are copied even when unset, as empty strings, and only the status code waits for
  // its own flag.
  if (ctx.IsSet("target-id") || ctx.IsSet("target-http-status-code") || ctx.IsSet("target-url")) {
    auto& target = patch.Target.emplace();
    target.ID = ctx.String("target-id");
    target.URL = ctx.String("target-url");
    if (ctx.IsSet("target-http-status-code")) {
      auto code = StatusCode(ctx);
      if (!code) return Fail(code.error());
      target.HTTPStatusCode = *code;
    }
  }
  ui_.Verbose(TranslateText(
      "Updating policy {{.PolicyID}} of load balancer listener {{.ListenerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PolicyID", params.ID}, {"ListenerID", params.ListenerID}})));
  auto updated = client_->UpdateLoadBalancerListenerPolicy(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update policy."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPolicy);
}

Result<void> Load::ListenerPolicyDelete(InvocationContext& ctx) {
  // These are the message templates for the shared delete flow. The {{.PolicyID}} and
  // {{.ListenerID}} names match id_field and the non-null parent field.
  static constexpr common::DeleteTexts kTexts{
      .confirm =
          "This will delete policy {{.PolicyID}} from listener {{.ListenerID}} and cannot be undone. Continue "
          "[y/N] ?",
      .deleting =
          "Deleting policy {{.PolicyID}} from listener {{.ListenerID}} under account {{.AccountName}} as user "
          "{{.Username}}...",
      .deleted = "Deletion request for policy {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for policies {{.IDs}} has been accepted.",
      .failed = "Failed to delete policy {{.IDs}}.",
      .id_field = "PolicyID",
      .parent_fields = {nullptr, "ListenerID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Delete passes true to the ID lookup, while get and update pass false.
  p.GetIDs = [this](InvocationContext& c) { return GetLBListenerAndPolicyIDs(c, true); };
  // Each call gets one vector in the order [load balancer, listener, policy]. at() throws
  // std::out_of_range if the vector holds fewer than three IDs. A client error is passed back
  // through Fail.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::load_balancers::ListenerPolicyParams params;
    params.LoadBalancerID = ids.at(0);
    params.ListenerID = ids.at(1);
    params.ID = ids.at(2);
    if (auto r = client_->DeleteLoadBalancerListenerPolicy(params); !r) return Fail(r.error());
    return {};
  };
  // DeleteInLoadBalancer drives the prompt, the ID lookup and the DeleteFunc calls with the texts
  // above.
  return DeleteInLoadBalancer(p);
}

}  // namespace qv::commands::load_balancers
