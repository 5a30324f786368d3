// The commands on IKE policies: list, get, create, update, delete, and the list of the
// connections that use a policy. None waits for a policy to change state.
#include "commands/ike_policies/ike_policies.hpp"

#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/ike_policies/display.hpp"
#include "commands/vpn_gateways/policies.hpp"
#include "commands/vpn_gateways/policy_options.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::ike_policies {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
namespace vpn = vpn_gateways;

}  // namespace

// The policy input (getIKEPolicyIDs) is IKE_POLICY_ID, --id or -n looked up among IKE policies.
IKE::IKE(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : PolicyCommand(ui, context, common::kIKEPolicy, "IKE_POLICY_ID") {}

Result<void> IKE::List(InvocationContext& ctx) {
  return ListCommand<models::IKEPolicy>(
      ctx, TranslateText("IKE policies"), TranslateText("Failed to list IKE Policies."),
      TranslateText("No ike policies were found."),
      [this](const std::string& start) {
        client::vpn_gateways::ListPoliciesParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListIkePolicies(params);
      },
      [](const models::IKEPolicyCollection& page) { return page.IkePolicies; }, PrintIKEPolicies);
}

Result<void> IKE::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting IKE policy {{.IKEPolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"IKEPolicyID", *id}})));
  client::vpn_gateways::PolicyParams params;
  params.ID = *id;
  auto got = client_->GetIkePolicy(params);
  return ShowPolicy(*format == "JSON", got, TranslateText("Failed to show IKE policy."), PrintIKEPolicy);
}

Result<void> IKE::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto inputs = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ArgName = "IKE_POLICY_NAME", .NameFlag = "name", .IsFlagOptional = true},
                                       {.ArgName = "AUTHENTICATION_ALGORITHM", .NameFlag = "authentication-algorithm"},
                                       {.ArgName = "DH_GROUP", .NameFlag = "dh-group"},
                                       {.ArgName = "ENCRYPTION_ALGORITHM", .NameFlag = "encryption-algorithm"},
                                       {.ArgName = "IKE_VERSION", .NameFlag = "ike-version"}});
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0];
  auto auth =
      vpn::CheckedCreateOption(ctx, vpn::GetAuthenticationAlgorithmFlag, (*inputs)[1][0], "AUTHENTICATION_ALGORITHM");
  if (!auth) return Fail(auth.error());
  auto dh = vpn::CheckedCreateOption(ctx, vpn::GetDHGroupFlag, (*inputs)[2][0], "DH_GROUP");
  if (!dh) return Fail(dh.error());
  auto encryption =
      vpn::CheckedCreateOption(ctx, vpn::GetEncryptionAlgorithmFlag, (*inputs)[3][0], "ENCRYPTION_ALGORITHM");
  if (!encryption) return Fail(encryption.error());
  auto version = vpn::CheckedCreateOption(ctx, vpn::GetIKEVersionFlag, (*inputs)[4][0], "IKE_VERSION");
  if (!version) return Fail(version.error());
  auto lifetime = vpn::KeyLifetime(ctx);
  if (!lifetime) return Fail(lifetime.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  ui_.Verbose(TranslateText(
      "Creating IKE policy {{.PolicyName}} in resource group {{.ResourceGroup}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PolicyName", name}, {"ResourceGroup", group->second}})));

  client::vpn_gateways::CreateIkePolicyParams params;
  models::IKEPolicyPrototype& body = params.Body.emplace();
  body.AuthenticationAlgorithm = *auth;
  body.DhGroup = std::stoll(*dh);  // one of the listed numbers
  body.EncryptionAlgorithm = *encryption;
  body.IkeVersion = std::stoll(*version);
  body.KeyLifetime = *lifetime;
  body.Name = name;
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateIkePolicy(params);
  return ShowPolicy(*format == "JSON", created, TranslateText("Failed to create IKE policy."), PrintIKEPolicy);
}

Result<void> IKE::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  client::vpn_gateways::UpdateIkePolicyParams params;
  params.ID = *id;
  models::IKEPolicyPatch& body = params.Body.emplace();
  // Each given option is checked in this order; the first refused one ends the command.
  if (ctx.IsSet("authentication-algorithm")) {
    auto auth =
        vpn::CheckedPolicyOption(vpn::GetAuthenticationAlgorithmFlag, ctx.String("authentication-algorithm"), "");
    if (!auth) return Fail(auth.error());
    body.AuthenticationAlgorithm = *auth;
  }
  if (ctx.IsSet("dh-group")) {
    auto dh = vpn::CheckedPolicyOption(vpn::GetDHGroupFlag, std::to_string(ctx.Int64("dh-group")), "");
    if (!dh) return Fail(dh.error());
    body.DhGroup = std::stoll(*dh);
  }
  if (ctx.IsSet("encryption-algorithm")) {
    auto encryption = vpn::CheckedPolicyOption(vpn::GetEncryptionAlgorithmFlag, ctx.String("encryption-algorithm"), "");
    if (!encryption) return Fail(encryption.error());
    body.EncryptionAlgorithm = *encryption;
  }
  if (ctx.IsSet("ike-version")) {
    auto version = vpn::CheckedPolicyOption(vpn::GetIKEVersionFlag, std::to_string(ctx.Int64("ike-version")), "");
    if (!version) return Fail(version.error());
    body.IkeVersion = std::stoll(*version);
  }
  auto lifetime = vpn::KeyLifetime(ctx);
  if (!lifetime) return Fail(lifetime.error());
  body.KeyLifetime = *lifetime;
  body.Name = ctx.String("name");
  bool any = false;
  for (const char* option :
       {"authentication-algorithm", "dh-group", "encryption-algorithm", "ike-version", "key-lifetime", "name"})
    any = any || ctx.IsSet(option);
  if (!any) return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  ui_.Verbose(
      TranslateText("Updating IKE policy {{.IKEPolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"IKEPolicyID", *id}})));
  auto updated = client_->UpdateIkePolicy(params);
  return ShowPolicy(*format == "JSON", updated, TranslateText("Failed to update IKE policy."), PrintIKEPolicy);
}

Result<void> IKE::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete IKE policy {{.PolicyID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting IKE policy {{.PolicyID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "IKE policy {{.ID}} is deleted.",
      .deleted_many = "IKE policies {{.IDs}} are deleted.",
      .failed = "Failed to delete IKE policy {{.IDs}}.",
      .id_field = "PolicyID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) { return GetPolicyIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_gateways::PolicyParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteIkePolicy(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

Result<void> IKE::ConnectionsList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing connections of IKE policy {{.IKEPolicy}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"IKEPolicy", *id}})));
  return vpn::ListPolicyConnections(ui_, *format == "JSON", TranslateText("Failed to list IKE policy connections."),
                                    [this, &id](const std::string& start) {
                                      client::vpn_gateways::ListPolicyConnectionsParams params;
                                      params.ID = *id;
                                      if (!start.empty()) params.Start = start;
                                      return client_->ListVpnGatewayIkePolicyConnections(params);
                                    });
}

}  // namespace qv::commands::ike_policies
