// The commands on public gateways: list, get, create, update and delete.
#include <algorithm>

#include "client/public_gateways/public_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/public_gateways/display.hpp"
#include "commands/public_gateways/public_gateways.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::public_gateways {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// JSON output returns the write result. Otherwise the object's Print renders the gateway, and the
// call succeeds.
Result<void> Show(Publicgateways& object, UI& ui, bool json, const models::PublicGateway& gateway) {
  if (json) return common::WriteRecordJSON(gateway, ui);
  object.Print(gateway);
  return {};
}

}  // namespace

Result<void> Publicgateways::List(InvocationContext& ctx) {
  // The output format is checked first, so a bad --output fails before any paging.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The generation-2 flag is passed so that BeginList handles the resource group choice only where
  // that flag is offered.
  auto begun =
      common::BeginList(ui_, ctx, context_, *config_, TranslateText("public gateways"), plugin::CurrentGeneration == 2);
  if (!begun) return Fail(begun.error());
  const auto& group = *begun;
  GatewayList all;
  // Pages are read inline, not as a spawned task. The first request leaves Start unset, and later
  // ones pass the returned token.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::public_gateways::ListPublicGatewaysParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListPublicGateways(params);
      },
      [&](const models::PublicGatewayCollection& page) { common::Append(all, page.PublicGateways); });
  // A failing page fails the whole command, and the gateways already read are not printed.
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list public gateways."), *failed, ui_));

  // The list is filtered by resource group ID on the client side, then sorted by VPC, zone and
  // name before output.
  GatewayList kept = common::InGroup(all, group.first);
  std::sort(kept.begin(), kept.end(), GatewayBefore);
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  PrintPublicGateways(ui_, kept);
  return {};
}

Result<void> Publicgateways::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPubGWID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting public gateway {{.PublicGatewayID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"PublicGatewayID", *id}})));
  client::public_gateways::PublicGatewayParams params;
  params.ID = *id;
  auto got = client_->GetPublicGateway(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get public gateway."), got.error(), ui_));
  // A response without a payload shows as a default gateway, with "-" in every field.
  return Show(*this, ui_, *format == "JSON", got->Payload.value_or(models::PublicGateway{}));
}

Result<void> Publicgateways::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // The specs are listed in the same order as the create arguments. The VPC spec sets a resource
  // type so a name can be looked up, while the gateway name and zone are taken as given.
  auto inputs = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ArgName = "GATEWAY_NAME", .NameFlag = "name", .IsFlagOptional = true},
       {.ResourceType = common::kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name"},
       {.ArgName = "ZONE_NAME", .NameFlag = "zone"}});
  if (!inputs) return Fail(inputs.error());
  // Each spec yields one value, read by its position in the spec list.
  const std::string name = (*inputs)[0][0], vpc_id = (*inputs)[1][0], zone = (*inputs)[2][0];
  // This check runs before the resource group and the floating IP are resolved, so conflicting IP
  // flags fail early.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(
          ctx, {"floating-ip-address", "floating-ip-id", "floating-ip-name"});
      !r)
    return Fail(r.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  // An empty ID means no floating IP was chosen by ID or name; its errors are reported through
  // FailGotError.
  auto ip_id = FloatingIPID(ctx, json);
  if (!ip_id) return Fail(FailGotError(ip_id.error(), ui_));
  ui_.Verbose(TranslateText(
      "Creating public gateway {{.PublicGatewayName}} in resource group {{.ResourceGroup}} "
      "under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PublicGatewayName", name}, {"ResourceGroup", group->second}})));

  client::public_gateways::CreatePublicGatewayParams params;
  models::PublicGatewayPrototype& body = params.Body.emplace();
  body.Name = name;
  body.Vpc.emplace().ID = vpc_id;
  body.Zone.emplace().Name = zone;
  // The resource group is sent only on generation 2 and only when its ID is non-empty.
  if (plugin::CurrentGeneration == 2 && !group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  const std::string address = ctx.String("floating-ip-address");
  if (!address.empty() || !ip_id->empty()) body.FloatingIP = models::FloatingIPIdentity{address, *ip_id};
  auto created = client_->CreatePublicGateway(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return Show(*this, ui_, json, created->Payload.value_or(models::PublicGateway{}));
}

Result<void> Publicgateways::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPubGWID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  // An empty name returns a missing-option error naming "name" before any API call.
  if (name.empty()) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  ui_.Verbose(TranslateText(
      "Updating public gateway {{.PublicGatewayID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PublicGatewayID", *id}})));
  client::public_gateways::UpdatePublicGatewayParams params;
  params.ID = *id;
  // The update body carries only the new name.
  params.Body.emplace().Name = name;
  auto updated = client_->UpdatePublicGateway(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return Show(*this, ui_, *format == "JSON", updated->Payload.value_or(models::PublicGateway{}));
}

Result<void> Publicgateways::Delete(InvocationContext& ctx) {
  // id_field "PublicGatewayID" names the key that the confirm and deleting templates read.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete public gateway {{.PublicGatewayID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting public gateway {{.PublicGatewayID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Public gateway {{.ID}} is deleted.",
      .deleted_many = "Public gateways {{.IDs}} are deleted.",
      .failed = "Failed to delete public gateway {{.IDs}}.",
      .id_field = "PublicGatewayID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) { return GetPubGWIDs(c, true); };
  // Each call sends only ids.front(). Which gateway that is depends on the ids DeleteResources
  // hands in.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::public_gateways::PublicGatewayParams params;
    params.ID = ids.front();
    if (auto r = client_->DeletePublicGateway(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::public_gateways
