// The commands on endpoint gateways: list, get, create, update and delete.
#include "client/endpoint_gateways/endpoint_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/common/workers.hpp"
#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/gofmt.hpp"
#include "support/io.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using GatewayList = std::vector<std::optional<models::EndpointGateway>>;

// The maturity value sent for preview API features. Create also forces it whenever security groups
// are given.
constexpr const char* kDevelopment = "development";

// List and get send development while the SECURITY_GROUP_TARGET_VPE feature is on, and leave
// maturity unset otherwise.
std::optional<std::string> Maturity() {
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET_VPE")) return std::string(kDevelopment);
  return std::nullopt;
}

// The reserved IPs of every gateway, a few fetches at a time, in gateway order.
std::vector<IpsResult> FetchAll(EndpointGateway& object, const std::vector<std::string>& ids) {
  // Pre-sized, so each index writes only its own slot and results stay aligned with ids.
  std::vector<IpsResult> results(ids.size());
  common::RunOnWorkers(ids.size(), [&](size_t i) { results[i] = object.FetchIps(ids[i]); });
  return results;
}

// The target of a create: a CRN (any text with a colon) names a cloud service, any
// other text an infrastructure service.
models::EndpointGatewayTargetTemplate TargetTemplate(const std::string& target) {
  models::EndpointGatewayTargetTemplate t;
  // Example: "svc:x" contains a colon and becomes a cloud-service target by CRN. "ntp" has none
  // and becomes an infrastructure service by name.
  if (target.find(':') == std::string::npos) {
    t.ResourceType = "provider_infrastructure_service";
    t.Name = target;
  } else {
    t.ResourceType = "provider_cloud_service";
    t.Crn = target;
  }
  return t;
}

// The security groups of a create: the IDs as given, else each name looked up (the
// first failed lookup is reported), else none.
Result<std::vector<std::string>> SecurityGroupIDs(InvocationContext& ctx, bool json,
                                                  sdk::context::PluginContext& context, sdk::terminal::UI& ui) {
  // The ID flag wins. When it is set, names are never looked up, even if they are also given.
  if (ctx.IsSet("security-group")) return ctx.StringSlice("security-group");
  std::vector<std::string> ids;
  if (!ctx.IsSet("security-group-name")) return ids;
  for (const std::string& name : ctx.StringSlice("security-group-name")) {
    auto id = common::SelectResourceID(name, json, context, ui, common::kSecurityGroup, {});
    // Stops at the first name that fails, so later names are not looked up and no partial list is
    // returned.
    if (!id) return Fail(FailGotError(id.error(), ui));
    ids.push_back(*id);
  }
  return ids;
}

// The new reserved IPs of a create, each given as JSON or as "@" and a file holding it.
// The auto-delete setting a value holds is echoed as soon as it is read, outside JSON
// output.
Result<models::EndpointGatewayReservedIPArray> NewReservedIPs(const std::vector<std::string>& values, bool json,
                                                              sdk::terminal::UI& ui) {
  models::EndpointGatewayReservedIPArray ips;
  for (const std::string& value : values) {
    // The value is either inline JSON or an @file reference. Both forms come back as text to
    // decode.
    auto text = common::ReadJSONOrFile(value, ui);
    if (!text) return Fail(text.error());
    models::EndpointGatewayReservedIP ip;
    auto decoded = api::DecodeJSON(*text, ip);
    if (!json && ip.AutoDelete)
      ui.Writer() << "ip auto-delete value is:" << (*ip.AutoDelete ? "true" : "false") << "\n";
    // A decode failure ends the create before any request is sent, and the message carries the
    // decoder's text.
    if (!decoded)
      return Fail(plugin::FailWithError(
          Sprintf(TranslateText("Unable to unmarshal new reserved IP json: %s\n"), {decoded.error().Message()}), ui));
    ips.push_back(std::move(ip));
  }
  return ips;
}

}  // namespace

// Reads every page of gateways and keeps those in the chosen resource group. It then replaces each
// kept gateway's reserved IPs with a separate paged fetch before printing.
Result<void> EndpointGateway::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // begun->first is the resource-group filter applied after paging below.
  auto begun = common::BeginList(ui_, ctx, context_, *config_, TranslateText("endpoint gateways"), true);
  if (!begun) return Fail(begun.error());
  GatewayList all;
  auto page_failed = common::ForEachPage(
      [&](const std::string& start) {
        client::endpoint_gateways::ListEndpointGatewaysParams params;
        if (!start.empty()) params.Start = start;
        // Set on every page request, so all pages ask with the same maturity.
        params.Maturity = Maturity();
        return client_->ListEndpointGateways(params);
      },
      [&](const models::EndpointGatewayCollection& page) { common::Append(all, page.EndpointGateways); });
  // A paging failure discards the gateways already read, and nothing is printed.
  if (page_failed) return Fail(common::FailedTo(TranslateText("Failed to list endpoint gateways."), *page_failed, ui_));

  // Filtering runs after all pages are read, so the IP fetches below cover only the kept gateways.
  GatewayList kept = common::InGroup(all, begun->first);
  std::vector<std::string> ids;
  // An empty slot or a missing ID becomes "", which keeps ids index-aligned with kept. A fetch is
  // still run for that "".
  for (const auto& g : kept) ids.push_back(g ? g->ID.value_or("") : "");
  std::vector<IpsResult> fetched = FetchAll(*this, ids);
  // A gateway whose reserved IPs could not be read keeps the list reply's own; the
  // failures are named after the output, and the command ends with status 1.
  std::vector<std::string> failed;
  for (size_t i = 0; i < kept.size(); ++i) {
    // A failed fetch leaves the gateway's listed IPs as they were and records its ID. A successful
    // fetch replaces them, even with an empty list.
    if (fetched[i].Error)
      failed.push_back(ids[i]);
    else if (kept[i])
      kept[i]->Ips = std::move(fetched[i].List);
  }
  // JSON output writes kept even when it is empty, whereas the text form prints a message instead.
  if (*format == "JSON") {
    if (auto r = common::WriteRecordJSON(kept, ui_); !r) return r;
  } else if (kept.empty()) {
    ui_.Print(TranslateText("No endpoint gateway is found"));
  } else {
    // An empty slot prints as a default gateway rather than being skipped.
    for (const auto& g : kept) PrintEndpointGateway(ui_, g.value_or(models::EndpointGateway{}), true);
  }
  for (const std::string& id : failed)
    ui_.Failed(TranslateText("Failed to list reserved ips binding with the endpoint gateway: ") + id);
  // The error text is empty because the Failed lines above already name each gateway. Only exit
  // status 1 carries the failure.
  if (!failed.empty()) return Fail(plugin::cli::ExitCodeError("", 1));
  return {};
}

Result<void> EndpointGateway::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetEndpointGatewayID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting endpoint gateway {{.endpointGWID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"endpointGWID", *id}})));
  client::endpoint_gateways::GetEndpointGatewayParams params;
  params.ID = *id;
  params.Maturity = Maturity();
  auto got = client_->GetEndpointGateway(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show endpoint gateway."), got.error(), ui_));
  // A reply without a payload is shown as an empty gateway, not as an error.
  models::EndpointGateway gateway = got->Payload.value_or(models::EndpointGateway{});
  // The reply's own IPs are always replaced by the full paged list. Unlike list, a failed fetch
  // here fails the whole command.
  IpsResult ips = FetchIps(*id);
  if (ips.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list reserved ips binding with the endpoint gateway."),
                                 *ips.Error, ui_));
  gateway.Ips = std::move(ips.List);
  if (*format == "JSON") return common::WriteRecordJSON(gateway, ui_);
  PrintEndpointGateway(ui_, gateway, false);
  return {};
}

Result<void> EndpointGateway::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // json is passed on to the name lookups and to the new-IP reader, which prints its auto-delete
  // echo only outside JSON.
  const bool json = *format == "JSON";
  const std::string target = ctx.String("target");
  std::string vpc_id = ctx.String("vpc-id");
  // Missing inputs are collected, so a single error can name both target and vpc-id.
  std::vector<std::string> missing;
  if (target.empty()) missing.push_back("target");
  // Checked before the lookup, so giving both VPC flags fails before any request is sent.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"vpc-id", "vpc-name"}); !r) return Fail(r.error());
  // A VPC name replaces the vpc-id value with the ID found by the lookup.
  if (ctx.IsSet("vpc-name")) {
    auto id = common::SelectResourceID(ctx.String("vpc-name"), json, context_, ui_, common::kVPC, {});
    if (!id) return Fail(FailGotError(id.error(), ui_));
    vpc_id = *id;
  }
  if (vpc_id.empty()) missing.push_back("vpc-id");
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  // Without the name flag, an empty name goes into the body.
  const std::string name = ctx.IsSet("name") ? ctx.String("name") : "";
  const std::vector<std::string> ip_ids = ctx.StringSlice("reserved-ip-id");
  const std::vector<std::string> new_ips = ctx.StringSlice("new-reserved-ip");
  // Both slices are read before this check, which then rejects giving both flags.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"reserved-ip-id", "new-reserved-ip"}); !r)
    return Fail(r.error());
  // Security groups are resolved before the resource group, so a bad group name fails first.
  auto groups = SecurityGroupIDs(ctx, json, context_, ui_);
  if (!groups) return Fail(groups.error());
  // A resource-group error is a failure here, not a usage error.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  const plugin::Fields fields =
      ProgressFields(context_, *config_, false, {{"endpointGWName", name}, {"ResourceGroup", group->second}});
  // The progress text mentions the resource group only when group->second holds a name.
  if (group->second.empty())
    ui_.Verbose(TranslateText(
        "Creating endpoint gateway {{.endpointGWName}} under account {{.AccountName}} as user {{.Username}}...",
        fields));
  else
    ui_.Verbose(
        TranslateText("Creating endpoint gateway {{.endpointGWName}} in resource group {{.ResourceGroup}} "
                      "under account {{.AccountName}} as user {{.Username}}...",
                      fields));

  client::endpoint_gateways::CreateEndpointGatewayParams params;
  // body refers into params, so it is valid only while params lives.
  models::EndpointGatewayPrototype& body = params.Body.emplace();
  body.Name = name;
  body.Vpc.emplace().ID = vpc_id;
  body.Target = TargetTemplate(target);
  // Existing IP IDs take precedence, and the new IP values are read only when no ID is given.
  if (!ip_ids.empty()) {
    // Each ID becomes a reserved-IP entry that carries nothing but that ID.
    for (const std::string& id : ip_ids) body.Ips.emplace_back(models::EndpointGatewayReservedIP{})->ID = id;
  } else if (!new_ips.empty()) {
    auto ips = NewReservedIPs(new_ips, json, ui_);
    if (!ips) return Fail(ips.error());
    body.Ips = std::move(*ips);
  }
  for (const std::string& id : *groups) body.SecurityGroups.emplace_back(models::SecurityGroupIdentity{id});
  // An empty resource group ID leaves the resource group out of the body.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  // Security groups are a development feature of the API, whatever the switch says.
  if (!groups->empty()) params.Maturity = kDevelopment;
  auto created = client_->CreateEndpointGateway(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create an endpoint gateway."), created.error(), ui_));
  models::EndpointGateway gateway = created->Payload.value_or(models::EndpointGateway{});
  if (json) return common::WriteRecordJSON(gateway, ui_);
  PrintEndpointGateway(ui_, gateway, false);
  return {};
}

Result<void> EndpointGateway::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetEndpointGatewayID(ctx);
  if (!id) return Fail(id.error());
  // Only the name can be changed, so an empty name means no update flag was given.
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  // Progress is printed only outside JSON output, unlike in get.
  if (*format != "JSON")
    ui_.Verbose(
        TranslateText("Updating endpoint gateway {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                      ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::endpoint_gateways::UpdateEndpointGatewayParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateEndpointGateway(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update endpoint gateway."), updated.error(), ui_));
  models::EndpointGateway gateway = updated->Payload.value_or(models::EndpointGateway{});
  if (*format == "JSON") return common::WriteRecordJSON(gateway, ui_);
  PrintEndpointGateway(ui_, gateway, false);
  return {};
}

Result<void> EndpointGateway::Delete(InvocationContext& ctx) {
  // Texts for the shared delete flow. id_field names the placeholder that the confirm and deleting
  // texts use.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete endpoint gateway {{.endpointGWID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting endpoint gateway {{.endpointGWID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Endpoint gateway {{.ID}} is deleted.",
      .deleted_many = "Endpoint gateway {{.IDs}} are deleted.",
      .failed = "Failed to delete endpoint gateway {{.IDs}}.",
      .id_field = "endpointGWID"};
  // NewDeleteParams takes the texts. The two callbacks below supply how IDs are read and how a
  // delete request is sent.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // true allows several gateways to be named in one delete command.
  p.GetIDs = [this](InvocationContext& c) { return GetEndpointGatewayIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::endpoint_gateways::DeleteEndpointGatewayParams params;
    // Sends a delete for the first ID in ids only.
    params.ID = ids.front();
    if (auto r = client_->DeleteEndpointGateway(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::endpoint_gateways
