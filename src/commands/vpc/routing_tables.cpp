// The commands on the routing tables of a VPC.
#include "client/vpc/vpc.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/printers.hpp"
#include "commands/vpc/display.hpp"
#include "commands/vpc/inputs.hpp"
#include "commands/vpc/vpc.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/channel.hpp"

namespace qv::commands::vpc {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// A routing table named by positional ROUTING_TABLE, --id or -n. Only delete sets slice.
ArgFlagParam TableInput(bool slice) { return LookedUp(common::kRoutingTable, "ROUTING_TABLE", "id", "n", slice); }

// The three ingress switches as given: unset when absent, a usage error unless true or
// false in any letter case.
struct Ingress {
  // Each switch stays an empty optional when its option is not given, which keeps "absent"
  // distinct from false.
  std::optional<bool> Fibrelane, Hubspan, VpcZone;
};
Result<Ingress> ReadIngress(const InvocationContext& ctx) {
  Ingress in;
  // One row per switch: its flag, the text shown in its usage error, and the Ingress member it
  // fills through a pointer-to-member.
  struct Option {
    const char* name;
    const char* display;
    std::optional<bool> Ingress::*field;
  };
  static constexpr Option kOptions[] = {{"fibrelane-ingress", "fibrelane-ingress, fibrelane", &Ingress::Fibrelane},
                                        {"hubspan-ingress", "hubspan-ingress, hubspan", &Ingress::Hubspan},
                                        {"vpc-zone-ingress", "vpc-zone-ingress, vpc-zone", &Ingress::VpcZone}};
  for (const Option& o : kOptions) {
    std::string value = ctx.String(o.name);
    // An empty value counts as not given, so --hubspan-ingress "" leaves the field unset rather
    // than failing.
    if (value.empty()) continue;
    // For example, "TRUE" gives true, while "yes" gives a usage error that names the row's display
    // text. The first bad switch stops the loop.
    auto on = common::TrueOrFalseListed(value, o.display);
    if (!on) return Fail(on.error());
    in.*o.field = *on;
  }
  return in;
}

// Whether anything to change was given: the IDs of the inputs and the output format
// change nothing, so an update given only those sends no request.
bool AnyChangeSet(const InvocationContext& ctx) {
  // IsSet is used rather than emptiness, so an explicitly empty --name still counts as a change.
  for (const char* name : {"name", "fibrelane-ingress", "hubspan-ingress", "vpc-zone-ingress"})
    if (ctx.IsSet(name)) return true;
  return false;
}

// In the table view, a missing payload prints a default-constructed routing table rather than
// failing.
Result<void> ShowTable(sdk::terminal::UI& ui, bool json, const std::optional<models::RoutingTable>& table) {
  if (json) return common::WriteRecordJSON(table, ui);
  common::PrintRoutingTable(ui, table.value_or(models::RoutingTable{}));
  return {};
}

}  // namespace

// The first call of the page reader gets an empty start, so Start is set only for later pages.
// Each page's tables are appended in arrival order, and the error ForEachPage returns is stored
// beside the list read so far.
RoutingTablesResult Vpcs::FetchAllRoutingTables(const std::string& vpc_id) {
  RoutingTablesResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::vpc::ListVpcRoutingTablesParams params;
        params.VpcID = vpc_id;
        if (!start.empty()) params.Start = start;
        return client_->ListVpcRoutingTables(params);
      },
      [&](const models::RoutingTableCollection& page) { common::Append(result.List, page.RoutingTables); });
  return result;
}

RoutingTableRoutesResult Vpcs::FetchAllRTRoutes(const std::string& vpc_id, const std::string& table_id) {
  // Each result carries its table ID along with the table's routes.
  RoutingTableRoutesResult result{.List = {}, .RoutingTableID = table_id, .Error = std::nullopt};
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::vpc::ListVpcRoutingTableRoutesParams params;
        params.VpcID = vpc_id;
        params.RoutingTableID = table_id;
        if (!start.empty()) params.Start = start;
        return client_->ListVpcRoutingTableRoutes(params);
      },
      [&](const models::RouteCollection& page) { common::Append(result.List, page.Routes); });
  return result;
}

Result<void> Vpcs::ListRoutingTables(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto vpc_id = GetVpcID(ctx);
  if (!vpc_id) return Fail(vpc_id.error());
  ui_.Verbose(
      TranslateText("Listing routing tables of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"VPCID", *vpc_id}})));
  // The VPC ID is captured by value, so the task does not depend on this scope's locals.
  RoutingTablesResult result = Spawn([this, id = *vpc_id] { return FetchAllRoutingTables(id); }).Get();
  if (result.Error) return Fail(FailGotError(*result.Error, ui_));
  // JSON is written even for an empty list; the not-found text belongs to the table view only.
  if (*format == "JSON") return common::WriteRecordJSON(result.List, ui_);
  if (result.List.empty())
    ui_.Print(TranslateText("No routing table was found."));
  else
    PrintRoutingTables(ui_, result.List);
  return {};
}

Result<void> Vpcs::GetRoutingTable(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = Resolve(ctx, {ParentVpcInput(), TableInput(false)});
  if (!ids) return Fail(ids.error());
  std::string vpc_id = (*ids)[0][0], table_id = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Getting routing table {{.ID}} of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ID", table_id}, {"VPCID", vpc_id}})));
  // The record and all its routes side by side; the routes are received first.
  auto table_task = Spawn([this, vpc_id, table_id] {
    client::vpc::VpcItemParams params;
    params.VpcID = vpc_id;
    params.ID = table_id;
    return client_->GetVpcRoutingTable(params);
  });
  // Both tasks are started before either is awaited.
  auto routes_task = Spawn([this, vpc_id, table_id] { return FetchAllRTRoutes(vpc_id, table_id); });
  RoutingTableRoutesResult routes = routes_task.Get();
  auto table = table_task.Get();
  // If the table get and the routes fetch both fail, the table's error is reported, because it is
  // checked first.
  if (!table) return Fail(FailGotError(table.error(), ui_));
  if (routes.Error) return Fail(FailGotError(*routes.Error, ui_));
  // A reply without a payload is shown as an empty routing table, together with the fetched
  // routes.
  models::RoutingTable record = table->Payload.value_or(models::RoutingTable{});
  // In JSON, the full routes are nested under the record in place of its route references.
  if (*format == "JSON") return WriteRoutingTableWithRoutes(ui_, record, routes.List);
  common::PrintRoutingTable(ui_, record, routes.List);
  return {};
}

Result<void> Vpcs::CreateRoutingTable(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only the parent VPC is resolved. The name is read straight from --name and may be empty.
  auto in = Resolve(ctx, {ParentVpcInput()});
  if (!in) return Fail(in.error());
  // The ingress values are checked after the VPC lookup, so an unknown VPC is reported first.
  auto ingress = ReadIngress(ctx);
  if (!ingress) return Fail(ingress.error());
  client::vpc::CreateVpcRoutingTableParams params;
  params.VpcID = (*in)[0][0];
  // The table is created with no routes; they are added through the routing table route commands.
  // A switch that was not given stays an empty optional.
  params.Body.emplace(models::RoutingTablePrototype{.Name = ctx.String("name"),
                                                    .RouteFibrelaneIngress = ingress->Fibrelane,
                                                    .RouteHubspanIngress = ingress->Hubspan,
                                                    .RouteVpcZoneIngress = ingress->VpcZone,
                                                    .Routes = {}});
  ui_.Verbose(TranslateText(
      "Creating routing table {{.Name}} of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"Name", params.Body->Name}, {"VPCID", params.VpcID}})));
  auto created = client_->CreateVpcRoutingTable(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return ShowTable(ui_, *format == "JSON", created->Payload);
}

Result<void> Vpcs::SetRoutingTable(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = Resolve(ctx, {ParentVpcInput(), TableInput(false)});
  if (!ids) return Fail(ids.error());
  // For example, an update given only --vpc-id and --id fails here, and no request is sent.
  if (!AnyChangeSet(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  auto ingress = ReadIngress(ctx);
  if (!ingress) return Fail(ingress.error());
  client::vpc::UpdateVpcRoutingTableParams params;
  params.VpcID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  // The name is read from --name even when it was not given, so an update that changes only
  // ingress carries an empty Name.
  params.Body.emplace(models::RoutingTablePatch{.Name = ctx.String("name"),
                                                .RouteFibrelaneIngress = ingress->Fibrelane,
                                                .RouteHubspanIngress = ingress->Hubspan,
                                                .RouteVpcZoneIngress = ingress->VpcZone});
  ui_.Verbose(TranslateText(
      "Update routing table {{.ID}} of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"ID", params.ID}, {"VPCID", params.VpcID}})));
  auto updated = client_->UpdateVpcRoutingTable(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return ShowTable(ui_, *format == "JSON", updated->Payload);
}

Result<void> Vpcs::DeleteRoutingTable(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete routing table {{.ID}} from vpc {{.VPCID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting routing table {{.ID}} from vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Routing table {{.ID}} is deleted.",
      .deleted_many = "Routing table {{.IDs}} are deleted.",
      .failed = "Failed to delete routing table {{.IDs}}.",
      .id_field = "ID",
      .parent_fields = {"VPCID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // TableInput(true) lets one delete name several routing tables of the same VPC.
  p.GetIDs = [this](InvocationContext& c) { return Resolve(c, {ParentVpcInput(), TableInput(true)}); };
  // Each deletion receives [VPC ID, table ID] and calls DeleteVpcRoutingTable through the shared
  // wrapper.
  p.DeleteFunc = DeleteVpcItem(&client::vpc::Client::DeleteVpcRoutingTable);
  return common::DeleteResources(p);
}

}  // namespace qv::commands::vpc
