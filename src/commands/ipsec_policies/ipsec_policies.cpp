// The commands on IPsec policies: list, get, create, update, delete, and the list of
// the connections that use a policy. None waits for a policy to change state.
#include "commands/ipsec_policies/ipsec_policies.hpp"

#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/ipsec_policies/display.hpp"
#include "commands/vpn_gateways/policies.hpp"
#include "commands/vpn_gateways/policy_options.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::ipsec_policies {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
namespace vpn = vpn_gateways;

}  // namespace

// The policy input (getIPsecPolicyIDs) is IPSEC_POLICY_ID, --id or -n looked up among IPsec policies.
IPsec::IPsec(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : PolicyCommand(ui, context, common::kIPsecPolicy, "IPSEC_POLICY_ID") {}

Result<void> IPsec::List(InvocationContext& ctx) {
  return ListCommand<models::IpsecPolicy>(
      ctx, TranslateText("IPsec policies"), TranslateText("Failed to list IPsec policies."),
      TranslateText("No ipsec policies were found."),
      [this](const std::string& start) {
        client::vpn_gateways::ListPoliciesParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListIpsecPolicies(params);
      },
      [](const models::IpsecPolicyCollection& page) { return page.IpsecPolicies; }, PrintIPsecPolicies);
}

Result<void> IPsec::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting IPsec policy {{.IPsecPolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"IPsecPolicyID", *id}})));
  client::vpn_gateways::PolicyParams params;
  params.ID = *id;
  auto got = client_->GetIpsecPolicy(params);
  return ShowPolicy(*format == "JSON", got, TranslateText("Failed to show IPsec policy."), PrintIPsecPolicy);
}

Result<void> IPsec::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto inputs = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ArgName = "IPSEC_POLICY_NAME", .NameFlag = "name", .IsFlagOptional = true},
                                       {.ArgName = "AUTHENTICATION_ALGORITHM", .NameFlag = "authentication-algorithm"},
                                       {.ArgName = "ENCRYPTION_ALGORITHM", .NameFlag = "encryption-algorithm"},
                                       {.ArgName = "PFS", .NameFlag = "pfs"}});
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0];
  auto auth =
      vpn::CheckedCreateOption(ctx, vpn::GetAuthenticationAlgorithmFlag, (*inputs)[1][0], "AUTHENTICATION_ALGORITHM");
  if (!auth) return Fail(auth.error());
  auto encryption =
      vpn::CheckedCreateOption(ctx, vpn::GetEncryptionAlgorithmFlag, (*inputs)[2][0], "ENCRYPTION_ALGORITHM");
  if (!encryption) return Fail(encryption.error());
  auto pfs = vpn::CheckedCreateOption(ctx, vpn::GetPFSFlag, (*inputs)[3][0], "PFS");
  if (!pfs) return Fail(pfs.error());
  auto lifetime = vpn::KeyLifetime(ctx);
  if (!lifetime) return Fail(lifetime.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  ui_.Verbose(TranslateText(
      "Creating IPsec policy {{.PolicyName}} in resource group {{.ResourceGroup}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PolicyName", name}, {"ResourceGroup", group->second}})));

  client::vpn_gateways::CreateIpsecPolicyParams params;
  models::IpsecPolicyPrototype& body = params.Body.emplace();
  body.AuthenticationAlgorithm = *auth;
  body.EncryptionAlgorithm = *encryption;
  body.Pfs = *pfs;
  body.KeyLifetime = *lifetime;
  body.Name = name;
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateIpsecPolicy(params);
  return ShowPolicy(*format == "JSON", created, TranslateText("Failed to create IPsec policy."), PrintIPsecPolicy);
}

Result<void> IPsec::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  client::vpn_gateways::UpdateIpsecPolicyParams params;
  params.ID = *id;
  models::IpsecPolicyPatch& body = params.Body.emplace();
  // Each given option is checked in this order; the first refused one ends the command.
  if (ctx.IsSet("authentication-algorithm")) {
    auto auth =
        vpn::CheckedPolicyOption(vpn::GetAuthenticationAlgorithmFlag, ctx.String("authentication-algorithm"), "");
    if (!auth) return Fail(auth.error());
    body.AuthenticationAlgorithm = *auth;
  }
  if (ctx.IsSet("encryption-algorithm")) {
    auto encryption = vpn::CheckedPolicyOption(vpn::GetEncryptionAlgorithmFlag, ctx.String("encryption-algorithm"), "");
    if (!encryption) return Fail(encryption.error());
    body.EncryptionAlgorithm = *encryption;
  }
  auto lifetime = vpn::KeyLifetime(ctx);
  if (!lifetime) return Fail(lifetime.error());
  body.KeyLifetime = *lifetime;
  body.Name = ctx.String("name");
  if (ctx.IsSet("pfs")) {
    auto pfs = vpn::CheckedPolicyOption(vpn::GetPFSFlag, ctx.String("pfs"), "");
    if (!pfs) return Fail(pfs.error());
    body.Pfs = *pfs;
  }
  // The progress line comes before the check that something is to change.
  ui_.Verbose(
      TranslateText("Updating IPsec policy {{.IPsecPolicyID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"IPsecPolicyID", *id}})));
  bool any = false;
  for (const char* option : {"authentication-algorithm", "encryption-algorithm", "key-lifetime", "pfs", "name"})
    any = any || ctx.IsSet(option);
  if (!any) return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  auto updated = client_->UpdateIpsecPolicy(params);
  return ShowPolicy(*format == "JSON", updated, TranslateText("Failed to update IPsec policy."), PrintIPsecPolicy);
}

Result<void> IPsec::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete IPsec policy {{.PolicyID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting IPsec policy {{.PolicyID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "IPsec policy {{.ID}} is deleted.",
      .deleted_many = "IPsec policies {{.IDs}} are deleted.",
      .failed = "Failed to delete IPsec policy {{.IDs}}.",
      .id_field = "PolicyID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) { return GetPolicyIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_gateways::PolicyParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteIpsecPolicy(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

Result<void> IPsec::ConnectionsList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing connections of IPsec policy {{.IPsecPolicy}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"IPsecPolicy", *id}})));
  return vpn::ListPolicyConnections(ui_, *format == "JSON", TranslateText("Failed to list IPsec policy connections."),
                                    [this, &id](const std::string& start) {
                                      client::vpn_gateways::ListPolicyConnectionsParams params;
                                      params.ID = *id;
                                      if (!start.empty()) params.Start = start;
                                      return client_->ListVpnGatewayIpsecPolicyConnections(params);
                                    });
}

}  // namespace qv::commands::ipsec_policies
