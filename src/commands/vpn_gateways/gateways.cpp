// The commands on VPN gateways: list, get, create, update and delete. None waits for a
// gateway to change state.
#include <algorithm>

#include "commands/common/name_lookup.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/vpn_gateways/display.hpp"
#include "commands/vpn_gateways/vpn_gateways.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Carries the gathered gateways and the paging error out of the spawned fetch; when Error is set,
// List reports it and keeps none of List.
struct GatewaysResult {
  GatewayList List;
  std::optional<qv::Error> Error;
};

}  // namespace

// Reads every page of gateways on a task while the resource-group prefetch runs beside it, then
// keeps the gateways of the group the options name (group->first), fills in missing group names,
// sorts them and prints JSON or the table.
Result<void> VPNGateway::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("vpn gateways"), true);
  if (!group) return Fail(group.error());
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  // The fetch is awaited first; the prefetch is awaited only once every page has been read, and
  // before group names are looked up by ID below.
  Task<GatewaysResult> fetch = Spawn([this] {
    GatewaysResult result;
    result.Error = common::ForEachPage(
        [&](const std::string& start) {
          client::vpn_gateways::ListVpnGatewaysParams params;
          // The first page is read with an empty start, so Start stays unset; each later call
          // passes the token ForEachPage hands in.
          if (!start.empty()) params.Start = start;
          return client_->ListVpnGateways(params);
        },
        [&](const models::VPNGatewayCollection& page) { common::Append(result.List, page.VpnGateways); });
    return result;
  });
  GatewaysResult result = fetch.Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list vpn gateways."), *result.Error, ui_));
  prefetch.Get();

  GatewayList kept = common::InGroup(result.List, group->first);
  for (auto& g : kept) {
    // A null entry skips the patching but stays in the list and goes through the sort.
    if (!g) continue;
    PatchPublicIP(*g);
    // A name is looked up only for a gateway whose group has a non-empty ID but an empty name.
    if (g->ResourceGroup && g->ResourceGroup->ID && !g->ResourceGroup->ID->empty() && g->ResourceGroup->Name.empty())
      g->ResourceGroup->Name = common::GetResourceGroupNameByID(*g->ResourceGroup->ID, context_);
  }
  std::sort(kept.begin(), kept.end(), GatewayBefore);
  // JSON output is written even for an empty list, so the "none found" line appears only in table
  // output.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No vpn gateways were found."));
    return {};
  }
  PrintVPNGateways(ui_, kept);
  return {};
}

Result<void> VPNGateway::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVPNGatewayID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting vpn gateway {{.VPNGatewayID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"VPNGatewayID", *id}})));
  // The call runs on a task that is awaited at once, so Get still blocks until the reply arrives.
  auto got = Spawn([this, gateway_id = *id] {
               client::vpn_gateways::VpnGatewayParams params;
               params.ID = gateway_id;
               return client_->GetVpnGateway(params);
             }).Get();
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show vpn gateway."), got.error(), ui_));
  // A reply without a payload is shown as a default-constructed gateway rather than failing.
  models::VPNGateway gateway = got->Payload.value_or(models::VPNGateway{});
  PatchPublicIP(gateway);
  return common::ShowRecord(ui_, *format == "JSON", gateway, PrintVPNGateway);
}

Result<void> VPNGateway::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The inputs come back in request order: [0] holds the gateway name, whose flag may be left out,
  // and [1] the subnet, resolved to its ID from --subnet-id, --subnet-name or the argument.
  auto inputs = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ArgName = "VPN_GATEWAY_NAME", .NameFlag = "name", .IsFlagOptional = true},
       {.ResourceType = common::kSubnet, .ArgName = "SUBNET", .IDFlag = "subnet-id", .NameFlag = "subnet-name"}});
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0], subnet_id = (*inputs)[1][0];
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  // --mode is read only while VPN_ROUTE is enabled; with the feature off the option is ignored and
  // Mode stays unset. With the feature on and no --mode, Mode becomes "policy".
  const bool route_feature = plugin::IsFeatureEnabled("VPN_ROUTE");
  const bool mode_set = route_feature && ctx.IsSet("mode");
  const std::string mode = mode_set ? ctx.String("mode") : "";
  // Any other value, such as "Route", is refused before the progress line and before any request.
  if (mode_set && mode != "route" && mode != "policy")
    return Fail(plugin::errors::InvalidUsageError(
        Sprintf(TranslateText("options for --%s are route, policy"), {"mode"})));
  ui_.Verbose(TranslateText(
      "Creating vpn gateway {{.VPNGatewayName}} in resource group {{.ResourceGroup}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VPNGatewayName", name}, {"ResourceGroup", group->second}})));

  client::vpn_gateways::CreateVpnGatewayParams params;
  models::VPNGatewayPrototype& body = params.Body.emplace();
  body.Subnet.emplace().ID = subnet_id;
  body.Name = name;
  if (!mode.empty())
    body.Mode = mode;
  else if (route_feature)
    body.Mode = "policy";
  // An empty group ID leaves ResourceGroup absent from the request body.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = client_->CreateVpnGateway(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create vpn gateway."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintVPNGateway);
}

// Only the name can change: an empty or missing --name is refused after the ID is resolved and
// before the progress line or any request.
Result<void> VPNGateway::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVPNGatewayID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("vpn gateway name option is required")));
  ui_.Verbose(
      TranslateText("Updating vpn gateway {{.VPNGatewayID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"VPNGatewayID", *id}})));
  client::vpn_gateways::UpdateVpnGatewayParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateVpnGateway(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update vpn gateway."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintVPNGateway);
}

Result<void> VPNGateway::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete vpn gateway {{.VPNGatewayID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting vpn gateway {{.VPNGatewayID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for vpn gateway {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for vpn gateways {{.IDs}} has been accepted.",
      .failed = "Failed to delete vpn gateway {{.IDs}}.",
      .id_field = "VPNGatewayID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // slice is true, so delete accepts several gateways at once.
  p.GetIDs = [this](InvocationContext& c) { return GetVPNGatewayIDs(c, true); };
  // Each call sends one delete request, for the first ID of the vector it is given.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_gateways::VpnGatewayParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteVpnGateway(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::vpn_gateways
