// The listener commands: list, get, create, update and the sequential delete.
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
#include "support/ascii.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::ProgressFields;
using plugin::FailWithError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// "Options ... are not supported for network load balancer" naming `names`.
Error NotForNetwork(const std::string& names, UI& ui) {
  // The whole comma-separated list of option names fills the one ArgFlagNames placeholder, and the
  // error FailWithError builds from the translated text and ui is what the caller returns.
  return FailWithError(
      TranslateText("Options {{.ArgFlagNames}} are not supported for network load balancer", {{"ArgFlagNames", names}}),
      ui);
}

// An unset flag gives an empty optional, so create and update leave the certificate out of the
// request. A set flag's text is wrapped as given and is not checked here.
std::optional<api::CertificateInstanceIdentityByCRN> CertificateOf(const InvocationContext& ctx) {
  if (!ctx.IsSet("certificate-instance-crn")) return std::nullopt;
  api::CertificateInstanceIdentityByCRN crn;
  crn.Crn = ctx.String("certificate-instance-crn");
  return crn;
}

// Like CertificateOf, the flag's text becomes the pool identity's ID only when --default-pool is
// set, so an absent flag leaves the default pool untouched.
std::optional<models::LoadBalancerPoolIdentity> DefaultPoolOf(const InvocationContext& ctx) {
  if (!ctx.IsSet("default-pool")) return std::nullopt;
  models::LoadBalancerPoolIdentity pool;
  pool.ID = ctx.String("default-pool");
  return pool;
}

// --accept-proxy-protocol when typed: true or false in any letter case; any other word is
// a usage error, so that a typo cannot switch the proxy protocol off.
Result<std::optional<bool>> AcceptProxyOf(const InvocationContext& ctx) {
  // Gives an error, an empty optional when the flag is absent, or the parsed bool. The body's
  // field is therefore left out unless the flag was typed.
  return common::TrueOrFalseIfSet(ctx, "accept-proxy-protocol", common::BooleanSpelling::AnyCase);
}

}  // namespace

// The output format is checked first, so a bad format fails before the load balancer input is
// resolved or any request is made.
Result<void> Load::ListenersList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetLoadBalancerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing listeners of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"LoadBalancerID", *id}})));
  client::load_balancers::InLoadBalancerParams params;
  params.LoadBalancerID = *id;
  auto listed = client_->ListLoadBalancerListeners(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list listeners."), listed.error(), ui_));
  // ShowItems gets the whole collection, a pointer to its Listeners member, the text for an empty
  // list and the table printer. JSON is chosen only when the checked format equals "JSON".
  return ShowItems(ui_, *format == "JSON", listed->Payload, &models::LoadBalancerListenerCollection::Listeners,
                   TranslateText("No listeners were found."), PrintListeners);
}

// The listener is resolved with slice false, so exactly one load balancer and one listener are
// read from the input.
Result<void> Load::ListenerGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBAndListenerIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::LoadBalancerItemParams params;
  // The input values are indexed first by input, in the order GetLBAndListenerIDs passes them to
  // ResolveInputs, and then by value: [0][0] is the load balancer and [1][0] the listener.
  params.LoadBalancerID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Getting listener {{.ListenerID}} of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true,
                     {{"ListenerID", params.ID}, {"LoadBalancerID", params.LoadBalancerID}})));
  auto got = client_->GetLoadBalancerListener(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get listener."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintListener);
}

Result<void> Load::ListenersCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The format is read once into json; it picks the output at the end and also suppresses the
  // progress line below.
  const bool json = *format == "JSON";
  // The load balancer can be named by positional argument, --id or -n. Port and protocol come
  // either from positional arguments or from --port and --protocol, and the results keep this
  // order of three inputs.
  auto inputs = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kLoadBalancer, .ArgName = "LOAD_BALANCER_ID", .IDFlag = "id", .NameFlag = "n"},
       {.ArgName = "PORT", .NameFlag = "port"},
       {.ArgName = "PROTOCOL", .NameFlag = "protocol"}});
  if (!inputs) return Fail(inputs.error());
  const std::string lb_id = (*inputs)[0][0];
  // With positional arguments the port text is parsed, so "8080" gives 8080 and "80a" gives the
  // usage error. Without them the value of the --port flag is used.
  auto port = IntegerInput(ctx, (*inputs)[1][0], "port", TranslateText("port should be a number."));
  if (!port) return Fail(port.error());
  // The family decides which protocols ValidateNLBEnum accepts and whether the application-only
  // options below are rejected.
  auto network = IsNLB(lb_id);
  if (!network) return Fail(network.error());
  // The protocol is lowercased before any check, so "HTTPS" passes validation and also triggers
  // the certificate requirement below.
  const std::string protocol = AsciiLower((*inputs)[2][0]);
  // InputName makes the error name "PROTOCOL" when positional arguments were used and "protocol"
  // otherwise.
  if (auto r = ValidateNLBEnum(kListenerProtocol, protocol, *network, InputName(ctx, "PROTOCOL", "protocol")); !r)
    return Fail(r.error());
  const std::string crn = ctx.String("certificate-instance-crn");
  if (protocol == "https" && crn.empty())
    return Fail(FailWithError(TranslateText("--certificate-instance-crn is required when protocol is https."), ui_));
  const std::string policies = ctx.String("policies");
  // Every one of these checks runs before the body is built, so a network load balancer given any
  // application-only option fails without sending a request.
  if (*network && (!crn.empty() || ctx.IsSet("connection-limit") || !policies.empty() ||
                   !ctx.String("accept-proxy-protocol").empty()))
    return Fail(NotForNetwork("certificate-instance-crn, connection-limit, policies, accept-proxy-protocol", ui_));

  client::load_balancers::CreateLoadBalancerListenerParams params;
  params.LoadBalancerID = lb_id;
  models::LoadBalancerListenerPrototype& body = params.Body.emplace();
  body.Port = *port;
  body.Protocol = protocol;
  body.CertificateInstance = CertificateOf(ctx);
  body.DefaultPool = DefaultPoolOf(ctx);
  // The connection limit is copied only when the flag is set, so an absent flag leaves the field
  // out instead of sending the flag's default.
  if (ctx.IsSet("connection-limit")) body.ConnectionLimit = ctx.Int64("connection-limit");
  auto accept_proxy = AcceptProxyOf(ctx);
  if (!accept_proxy) return Fail(accept_proxy.error());
  body.AcceptProxyProtocol = *accept_proxy;
  if (ctx.IsSet("policies")) {
    // Policies are decoded into an optional list of policy prototypes. A decode failure returns
    // the error with the "Unable to unmarshal" text and no request is sent.
    auto decoded = common::DecodeJSONOrFile<std::optional<Items<models::LoadBalancerListenerPolicyPrototype>>>(
        policies, TranslateText("Unable to unmarshal listener policies json: %s\n"), ui_);
    if (!decoded) return Fail(decoded.error());
    body.Policies = std::move(*decoded);
  }
  // The progress line is skipped when the output is JSON.
  if (!json)
    ui_.Verbose(
        TranslateText("Creating listener of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
                      "{{.Username}}...",
                      ProgressFields(context_, *config_, false, {{"LoadBalancerID", lb_id}})));
  auto created = client_->CreateLoadBalancerListener(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create Listener listener."), created.error(), ui_));
  return common::ShowRecord(ui_, json, created->Payload, PrintListener);
}

Result<void> Load::ListenersSet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The IDs are resolved before anything else is checked, so a bad or ambiguous load balancer name
  // fails before the flag checks below.
  auto ids = GetLBAndListenerIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::UpdateLoadBalancerListenerParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  auto network = IsNLB(params.LoadBalancerID);
  if (!network) return Fail(network.error());
  // An empty protocol means --protocol was not given; only a non-empty value is validated against
  // the family's allowed list.
  const std::string protocol = AsciiLower(ctx.String("protocol"));
  if (!protocol.empty())
    if (auto r = ValidateNLBEnum(kListenerProtocol, protocol, *network, "protocol"); !r) return Fail(r.error());
  // The at-least-one-flag check comes after the protocol validation, so an invalid protocol is
  // reported ahead of it.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  // Policies are not in this list because the patch has no policies field. The family check runs
  // only after at least one flag is known to be given.
  if (*network && (!ctx.String("certificate-instance-crn").empty() || ctx.IsSet("connection-limit") ||
                   ctx.IsSet("accept-proxy-protocol")))
    return Fail(NotForNetwork("certificate-instance-crn, connection-limit, accept-proxy-protocol", ui_));
  models::LoadBalancerListenerPatch& patch = params.Body.emplace();
  patch.CertificateInstance = CertificateOf(ctx);
  patch.DefaultPool = DefaultPoolOf(ctx);
  patch.ConnectionLimit = ctx.Int64("connection-limit");
  patch.Port = ctx.Int64("port");
  patch.Protocol = protocol;
  auto accept_proxy = AcceptProxyOf(ctx);
  if (!accept_proxy) return Fail(accept_proxy.error());
  patch.AcceptProxyProtocol = *accept_proxy;
  ui_.Verbose(TranslateText(
      "Updating listener {{.ListenerID}} of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false,
                     {{"ListenerID", params.ID}, {"LoadBalancerID", params.LoadBalancerID}})));
  auto updated = client_->UpdateLoadBalancerListener(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update Listener listener."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintListener);
}

Result<void> Load::ListenersDelete(InvocationContext& ctx) {
  // The delete flow fills these templates. parent_fields maps the first parent ID, the load
  // balancer, to the LoadBalancerID placeholder.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete listener {{.ListenerID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting listener {{.ListenerID}} from load balancer {{.LoadBalancerID}} under account {{.AccountName}} "
          "as user {{.Username}}...",
      .deleted = "Deletion request for listener {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for listeners {{.IDs}} has been accepted.",
      .failed = "Failed to delete listener {{.IDs}}.",
      .id_field = "ListenerID",
      .parent_fields = {"LoadBalancerID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Slice true lets one invocation name several listener IDs under the one load balancer.
  p.GetIDs = [this](InvocationContext& c) { return GetLBAndListenerIDs(c, true); };
  // ids holds the load balancer ID at 0 and a listener ID at 1; at() throws std::out_of_range if
  // fewer are passed.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::load_balancers::LoadBalancerItemParams params;
    params.LoadBalancerID = ids.at(0);
    params.ID = ids.at(1);
    if (auto r = client_->DeleteLoadBalancerListener(params); !r) return Fail(r.error());
    return {};
  };
  // DeleteInLoadBalancer makes the deletions run one after another, with a wait for the load
  // balancer between them.
  return DeleteInLoadBalancer(p);
}

}  // namespace qv::commands::load_balancers
