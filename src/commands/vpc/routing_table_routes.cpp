// The commands on the routes of a routing table.
#include "client/vpc/vpc.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/vpc/display.hpp"
#include "commands/vpc/inputs.hpp"
#include "commands/vpc/vpc.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::vpc {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// A routing table's route, named by positional ROUTE, --id or -n but looked up under its own kind.
// Only delete sets slice.
ArgFlagParam TableRouteInput(bool slice) { return LookedUp(common::kRoutingTableRoute, "ROUTE", "id", "n", slice); }

// An IP address goes out as the next hop's address, anything else (a VPN connection) as its ID.
models::RouteNextHopPrototype NextHop(const std::string& text) {
  return encoding::IsIPAddress(text) ? models::RouteNextHopPrototype{.Address = text, .ID = ""}
                                     : models::RouteNextHopPrototype{.Address = "", .ID = text};
}

// The create options in their order of checks; the first missing or wrong one is the error.
Result<models::RoutePrototype> ReadRoute(const InvocationContext& ctx) {
  // The name is not required here. An absent --name leaves Name empty.
  models::RoutePrototype body;
  body.Name = ctx.String("name");
  body.Destination = ctx.String("destination");
  // Checks run in this order: destination, zone, action, then next hop. The first that fails
  // decides the error.
  if (body.Destination.empty()) return Fail(plugin::errors::NewMissingInputOptionError("destination"));
  std::string zone = ctx.String("zone");
  if (zone.empty()) return Fail(plugin::errors::NewMissingInputOptionError("zone"));
  body.Zone = models::ZoneIdentityByName{zone};
  std::string action = ctx.String("action");
  auto actions = RouteActions();
  // An empty action is allowed. Any other action must be in RouteActions, so delegate_vpc is
  // rejected while the feature flag is off. For example, --action bogus gives "options for action
  // are: delegate, deliver, drop."
  if (!action.empty() && std::find(actions.begin(), actions.end(), action) == actions.end())
    return Fail(plugin::errors::InvalidUsageError(
        Sprintf(TranslateText("options for %s are: %s."), {"action", plugin::definitions::Join(actions, ", ")})));
  body.Action = action;  // sent also when empty
  std::string hop = ctx.String("next-hop");
  // A next hop is required when the action is deliver or was not given. With delegate,
  // delegate_vpc or drop it may be left out.
  if ((action.empty() || action == "deliver") && hop.empty())
    return Fail(plugin::errors::NewMissingInputOptionError("next-hop"));
  // A next hop given together with any action is still sent.
  if (!hop.empty()) body.NextHop = NextHop(hop);
  return body;
}

}  // namespace

// Lists the routes of a routing table, over all pages.
Result<void> Vpcs::ListRoutingTableRoutes(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Here the routing table is the command's own input, named with --id or -n, not
  // --routing-table-id.
  auto ids = Resolve(ctx, {ParentVpcInput(), LookedUp(common::kRoutingTable, "ROUTING_TABLE", "id", "n")});
  if (!ids) return Fail(ids.error());
  std::string vpc_id = (*ids)[0][0], table_id = (*ids)[1][0];
  ui_.Verbose(
      TranslateText("Listing routes for routing table {{.routingTableID}} of vpc {{.VPCID}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"routingTableID", table_id}, {"VPCID", vpc_id}})));
  // Spawn runs the paged fetch as a task, and Get waits for it. The by-reference capture of vpc_id
  // and table_id holds only because Get returns before they leave scope.
  RoutingTableRoutesResult result = Spawn([&] { return FetchAllRTRoutes(vpc_id, table_id); }).Get();
  // On error, the routes read before the failure are dropped.
  if (result.Error) return Fail(FailGotError(*result.Error, ui_));
  if (*format == "JSON") return common::WriteRecordJSON(result.List, ui_);
  if (result.List.empty())
    ui_.Print(TranslateText("No route was found."));
  else
    PrintRoutingTableRoutes(ui_, result.List);
  return {};
}

Result<void> Vpcs::GetRoutingTableRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The three inputs give [VPC ID, table ID, route ID] in this order.
  auto ids = Resolve(ctx, {ParentVpcInput(), ParentTableInput(), TableRouteInput(false)});
  if (!ids) return Fail(ids.error());
  client::vpc::RoutingTableRouteParams params;
  params.VpcID = (*ids)[0][0];
  params.RoutingTableID = (*ids)[1][0];
  params.ID = (*ids)[2][0];
  ui_.Verbose(
      TranslateText("Getting route {{.ID}} for routing table {{.TableID}} of vpc {{.VPCID}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true,
                                   {{"ID", params.ID}, {"TableID", params.RoutingTableID}, {"VPCID", params.VpcID}})));
  auto got = client_->GetVpcRoutingTableRoute(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintRoutingTableRoute);
}

Result<void> Vpcs::CreateRoutingTableRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = Resolve(ctx, {ParentVpcInput(), ParentTableInput()});
  if (!ids) return Fail(ids.error());
  // The lookups run before the options are read, so an unknown VPC or table is reported ahead of a
  // missing destination.
  auto body = ReadRoute(ctx);
  if (!body) return Fail(body.error());
  client::vpc::CreateVpcRoutingTableRouteParams params;
  params.VpcID = (*ids)[0][0];
  params.RoutingTableID = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Creating route {{.RouteName}} for routing table {{.TableID}} of vpc {{.VPCID}} under "
      "account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false,
                     {{"RouteName", body->Name}, {"TableID", params.RoutingTableID}, {"VPCID", params.VpcID}})));
  // The body is moved into params only after the log line, which still reads body->Name.
  params.Body = std::move(*body);
  auto created = client_->CreateVpcRoutingTableRoute(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintRoutingTableRoute);
}

Result<void> Vpcs::SetRoutingTableRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = Resolve(ctx, {ParentVpcInput(), ParentTableInput(), TableRouteInput(false)});
  if (!ids) return Fail(ids.error());
  // As with VPC routes, the name is the one field an update changes. An explicitly empty --name
  // passes, because IsSet is checked.
  if (!ctx.IsSet("name")) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  client::vpc::UpdateVpcRoutingTableRouteParams params;
  params.VpcID = (*ids)[0][0];
  params.RoutingTableID = (*ids)[1][0];
  params.ID = (*ids)[2][0];
  params.Body.emplace().Name = ctx.String("name");
  ui_.Verbose(
      TranslateText("Update route {{.ID}} for routing table {{.TableID}} of vpc {{.VPCID}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false,
                                   {{"ID", params.ID}, {"TableID", params.RoutingTableID}, {"VPCID", params.VpcID}})));
  auto updated = client_->UpdateVpcRoutingTableRoute(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintRoutingTableRoute);
}

Result<void> Vpcs::DeleteRoutingTableRoute(InvocationContext& ctx) {
  // parent_fields names VPCID and TableID, the placeholders of the confirm and progress texts
  // besides ID.
  static constexpr common::DeleteTexts kTexts{
      .confirm =
          "This will delete route {{.ID}} for routing table {{.TableID}} from vpc {{.VPCID}} and "
          "cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting route {{.ID}} for routing table {{.TableID}} from vpc {{.VPCID}} under account "
          "{{.AccountName}} as user {{.Username}}...",
      .deleted = "Route {{.ID}} is deleted.",
      .deleted_many = "Route {{.IDs}} are deleted.",
      .failed = "Failed to delete route {{.IDs}}.",
      .id_field = "ID",
      .parent_fields = {"VPCID", "TableID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // The route input is a slice, so several routes of one table can be deleted in a single call.
  p.GetIDs = [this](InvocationContext& c) {
    return Resolve(c, {ParentVpcInput(), ParentTableInput(), TableRouteInput(true)});
  };
  // DeleteVpcItem is not used here: it takes only [VPC ID, item ID], and this delete also needs
  // the table ID. Each call gets [VPC ID, table ID, route ID], read with at(), which throws on a
  // shorter list.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpc::RoutingTableRouteParams params;
    params.VpcID = ids.at(0);
    params.RoutingTableID = ids.at(1);
    params.ID = ids.at(2);
    // Only the error is kept; the reply itself is discarded.
    if (auto r = client_->DeleteVpcRoutingTableRoute(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::vpc
