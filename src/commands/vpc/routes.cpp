// The commands on the routes of a VPC itself (not those of its routing tables).
#include "commands/common/name_lookup.hpp"
#include "client/vpc/vpc.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/vpc/display.hpp"
#include "commands/vpc/inputs.hpp"
#include "commands/vpc/vpc.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::vpc {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// A VPC route named by positional ROUTE, --id or -n, looked up under its own kind. Only delete
// sets slice, so that it can name several routes.
ArgFlagParam RouteInput(bool slice) { return LookedUp(common::kVPCRoute, "ROUTE", "id", "n", slice); }

}  // namespace

// The output format is checked before any lookup, so a bad format fails without resolving the VPC
// or calling the API. ListVpcRoutes is called once with no start token, unlike the paged fetches
// of routing tables.
Result<void> Vpcs::ListRoutes(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto vpc_id = GetVpcID(ctx);
  if (!vpc_id) return Fail(vpc_id.error());
  ui_.Verbose(TranslateText("Listing routes of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"VPCID", *vpc_id}})));
  client::vpc::ListVpcRoutesParams params;
  params.VpcID = *vpc_id;
  auto listed = client_->ListVpcRoutes(params);
  if (!listed) return Fail(FailGotError(listed.error(), ui_));
  // A reply without a payload, or a payload without a routes list, counts as no routes.
  auto routes = listed->Payload ? listed->Payload->Routes.value_or(RecordList<models::Route>::value_type{})
                                : RecordList<models::Route>::value_type{};
  // JSON is written even for an empty list. The not-found text is only for the table view.
  if (*format == "JSON") return common::WriteRecordJSON(routes, ui_);
  if (routes.empty())
    ui_.Print(TranslateText("No route was found."));
  else
    PrintRoutes(ui_, routes);
  return {};
}

Result<void> Vpcs::GetRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Resolved values come back in input order: [0] holds the parent VPC ID and [1] the route ID.
  // Neither input is a slice, so each holds one value.
  auto ids = Resolve(ctx, {ParentVpcInput(), RouteInput(false)});
  if (!ids) return Fail(ids.error());
  client::vpc::VpcItemParams params;
  params.VpcID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  ui_.Verbose(
      TranslateText("Getting route {{.ID}} of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"ID", params.ID}, {"VPCID", params.VpcID}})));
  auto got = client_->GetVpcRoute(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // ShowRecord writes the returned payload either as JSON or through the PrintRoute key/value
  // view.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintRoute);
}

Result<void> Vpcs::CreateRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name comes first, so [0][0] is the route name (its flag is optional, so it may be empty)
  // and [1][0] is the VPC ID.
  auto in = Resolve(ctx, {Plain("ROUTE_NAME", "name", true), ParentVpcInput()});
  if (!in) return Fail(in.error());
  // The three required options are checked after the lookups and in this order. The first empty
  // one is reported, and no request is sent.
  for (const char* flag : {"destination", "zone", "next-hop-ip"})
    if (ctx.String(flag).empty()) return Fail(plugin::errors::NewMissingInputOptionError(flag));
  client::vpc::CreateVpcRouteParams params;
  params.VpcID = (*in)[1][0];
  models::RoutePrototype& body = params.RoutePrototype.emplace();
  body.Name = (*in)[0][0];
  body.Destination = ctx.String("destination");
  // Here the next hop is always sent as an address. Routing table routes also accept an ID.
  body.NextHop = models::RouteNextHopPrototype{.Address = ctx.String("next-hop-ip"), .ID = ""};
  body.Zone = models::ZoneIdentityByName{ctx.String("zone")};
  ui_.Verbose(TranslateText(
      "Creating route {{.RouteName}} of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"RouteName", body.Name}, {"VPCID", params.VpcID}})));
  auto created = client_->CreateVpcRoute(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintRoute);
}

Result<void> Vpcs::SetRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = Resolve(ctx, {ParentVpcInput(), RouteInput(false)});
  if (!ids) return Fail(ids.error());
  // The name is the only field a route update changes. IsSet is used rather than emptiness, so an
  // explicitly empty --name still passes.
  if (!ctx.IsSet("name")) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  client::vpc::UpdateVpcRouteParams params;
  params.VpcID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  // emplace creates the patch body and sets its name in one step.
  params.RoutePatch.emplace().Name = ctx.String("name");
  ui_.Verbose(
      TranslateText("Update route {{.ID}} of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", params.ID}, {"VPCID", params.VpcID}})));
  auto updated = client_->UpdateVpcRoute(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintRoute);
}

Result<void> Vpcs::DeleteRoute(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete route {{.ID}} from vpc {{.VPCID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting route {{.ID}} from vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Route {{.ID}} is deleted.",
      .deleted_many = "Route {{.IDs}} are deleted.",
      .failed = "Failed to delete route {{.IDs}}.",
      .id_field = "ID",
      .parent_fields = {"VPCID"}};
  // The texts use ID as the item placeholder and VPCID as the parent placeholder.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // RouteInput(true) lets one delete name several routes of the same VPC.
  p.GetIDs = [this](InvocationContext& c) { return Resolve(c, {ParentVpcInput(), RouteInput(true)}); };
  // Each deletion receives [VPC ID, route ID] and calls DeleteVpcRoute through the shared
  // member-pointer wrapper.
  p.DeleteFunc = DeleteVpcItem(&client::vpc::Client::DeleteVpcRoute);
  return common::DeleteResources(p);
}

}  // namespace qv::commands::vpc
