// The commands on the clients and the routes of a VPN server.
#include <algorithm>

#include "client/vpn_servers/vpn_servers.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/vpn_servers/display.hpp"
#include "commands/vpn_servers/vpn_servers.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::vpn_servers {

// The texts and the call of one delete flow over the items of a server.
struct ItemDeletion {
  // The messages the shared delete flow shows for confirmation, progress, success and failure.
  common::DeleteTexts texts;
  // A pointer to the Client member that acts on one item. DeleteItems calls it with the server ID
  // and the item ID.
  Result<api::AcceptedOrNoContent> (client::vpn_servers::Client::*call)(client::vpn_servers::VpnServerItemParams&);
};

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Positional argument names for the item commands.
constexpr const char* kClientArg = "CLIENT_ID";
constexpr const char* kRouteArg = "ROUTE_ID";

}  // namespace

// Resolves the server and then the item from the arguments and flags. Slot [0] of the result holds
// the server values and slot [1] the item values. With `slice` true the item slot may hold many
// IDs, as the delete flows need.
Result<std::vector<std::vector<std::string>>> VPNServer::GetServerAndItemIDs(InvocationContext& ctx, int kind,
                                                                             const std::string& arg_name,
                                                                             const std::string& name_flag,
                                                                             bool slice) {
  // The server takes "vpn-server-id" and "vpn-server-name" here because "id" is the item's own ID
  // flag.
  common::ArgFlagParam server{.ResourceType = common::kVPNServer,
                              .ArgName = "VPN_SERVER_ID",
                              .IDFlag = "vpn-server-id",
                              .NameFlag = "vpn-server-name"};
  // For clients `name_flag` is "", while routes pass "n".
  common::ArgFlagParam item{
      .ResourceType = kind, .ArgName = arg_name, .IDFlag = "id", .NameFlag = name_flag, .IsSlice = slice};
  // Lists the server as the item's ancestor, tying the item lookup to the server param.
  item.Ancestors = {&server};
  // The server comes before the item in ArgFlags, matching the order of the returned vectors.
  common::Params params{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&server, &item}};
  if (auto r = common::GetParamValues2(params); !r) return Fail(r.error());
  // GetParamValues2 fills `Values` in place, so the values are read only after it succeeds.
  return std::vector<std::vector<std::string>>{server.Values, item.Values};
}

// One delete flow shared by delete client, disconnect client and delete route. Only the texts and
// the member call differ between them.
Result<void> VPNServer::DeleteItems(InvocationContext& ctx, int kind, const std::string& arg_name,
                                    const std::string& name_flag, const ItemDeletion& deletion) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, deletion.texts);
  // Captures its arguments by value because the lambda is stored in `p`.
  p.GetIDs = [this, kind, arg_name, name_flag](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetServerAndItemIDs(c, kind, arg_name, name_flag, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  // `deletion` is captured by reference. This holds because DeleteResources runs before
  // DeleteItems returns.
  p.DeleteFunc = [this, &deletion](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_servers::VpnServerItemParams params;
    // Expects the server ID first and one item ID second; `at` throws if fewer are given.
    params.VpnServerID = ids.at(0);
    params.ID = ids.at(1);
    // Calls the chosen Client member through the pointer-to-member on the owned client.
    if (auto r = ((*client_).*deletion.call)(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

// ---- clients ----

Result<void> VPNServer::ListClient(InvocationContext& ctx) {
  // Lists every client of one server, page by page. Unlike routes, the clients are not sorted.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // An empty string here means no server value was resolved.
  auto id = GetVPNServerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Listing clients of VPN server {{.Server}} under account {{.AccountName}} as user "
                            "{{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"Server", *id}})));
  ClientList clients;
  // ForEachPage passes each page's start token to the first lambda and each page to the second. It
  // returns an error only if some page fails.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::vpn_servers::ListVpnServerItemsParams params;
        params.VpnServerID = *id;
        // An empty token means the first page, so Start is left unset.
        if (!start.empty()) params.Start = start;
        return client_->ListVpnServerClients(params);
      },
      [&](const models::VPNServerClientCollection& page) { common::Append(clients, page.Clients); });
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list VPN clients."), *failed, ui_));
  // JSON is written even for an empty list, so the "none found" message applies to table output
  // only.
  if (*format == "JSON") return common::WriteRecordJSON(clients, ui_);
  if (clients.empty()) {
    ui_.Print(TranslateText("No VPN clients were found."));
    return {};
  }
  PrintVPNServerClients(ui_, clients);
  return {};
}

Result<void> VPNServer::GetClient(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Clients have no name flag, and `slice` is false, so exactly one client ID is used.
  auto ids = GetServerAndItemIDs(ctx, common::kVPNServerClient, kClientArg, "", false);
  if (!ids) return Fail(ids.error());
  client::vpn_servers::VpnServerItemParams params;
  // `at(0).at(0)` throws if the lookup left either slot empty.
  params.VpnServerID = ids->at(0).at(0);
  params.ID = ids->at(1).at(0);
  ui_.Verbose(TranslateText("Getting VPN client {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"ID", params.ID}})));
  auto got = client_->GetVpnServerClient(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show VPN client."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintVPNServerClient);
}

Result<void> VPNServer::DeleteClient(InvocationContext& ctx) {
  // Built once. Together with `call`, these are the texts DeleteItems hands to the shared delete
  // flow.
  static const ItemDeletion kDeletion{
      {.confirm = "This will delete VPN client {{.ID}} and cannot be undone. Continue [y/N] ?",
       .deleting = "Deleting VPN client {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
       .deleted = "Deletion request for VPN client {{.ID}} has been accepted.",
       .deleted_many = "Deletion request for VPN clients {{.IDs}} has been accepted.",
       .failed = "Failed to delete VPN client {{.IDs}}.",
       .id_field = "ID"},
      &client::vpn_servers::Client::DeleteVpnServerClient};
  return DeleteItems(ctx, common::kVPNServerClient, kClientArg, "", kDeletion);
}

Result<void> VPNServer::DisConnectClient(InvocationContext& ctx) {
  // A disconnect reuses the delete flow entirely, with its own wording and DisconnectVpnClient as
  // the call.
  static const ItemDeletion kDeletion{
      {.confirm = "This will disconnect VPN client {{.ID}} and cannot be undone. Continue [y/N] ?",
       .deleting = "Disconnect VPN client {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
       .deleted = "Disconnection request for VPN client {{.ID}} has been accepted.",
       .deleted_many = "Disconnection request for VPN clients {{.IDs}} has been accepted.",
       .failed = "Failed to disconnect VPN client {{.IDs}}.",
       .id_field = "ID"},
      &client::vpn_servers::Client::DisconnectVpnClient};
  return DeleteItems(ctx, common::kVPNServerClient, kClientArg, "", kDeletion);
}

// ---- routes ----

Result<void> VPNServer::ListRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVPNServerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Listing routes of VPN server {{.Server}} under account {{.AccountName}} as user "
                            "{{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"Server", *id}})));
  RouteList routes;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::vpn_servers::ListVpnServerItemsParams params;
        params.VpnServerID = *id;
        if (!start.empty()) params.Start = start;
        return client_->ListVpnServerRoutes(params);
      },
      [&](const models::VPNServerRouteCollection& page) { common::Append(routes, page.Routes); });
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list VPN routes."), *failed, ui_));
  // Sorted before the format branch, so JSON and table output share the name order.
  std::sort(routes.begin(), routes.end(), RouteBefore);
  if (*format == "JSON") return common::WriteRecordJSON(routes, ui_);
  if (routes.empty()) {
    ui_.Print(TranslateText("No VPN routes were found."));
    return {};
  }
  PrintVPNServerRoutes(ui_, routes);
  return {};
}

Result<void> VPNServer::GetRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Routes, unlike clients, can be named through "-n".
  auto ids = GetServerAndItemIDs(ctx, common::kVPNServerRoute, kRouteArg, "n", false);
  if (!ids) return Fail(ids.error());
  client::vpn_servers::VpnServerItemParams params;
  params.VpnServerID = ids->at(0).at(0);
  params.ID = ids->at(1).at(0);
  ui_.Verbose(TranslateText("Getting VPN route {{.VPNRouteID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"VPNRouteID", params.ID}})));
  auto got = client_->GetVpnServerRoute(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show VPN route."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintVPNServerRoute);
}

Result<void> VPNServer::CreateRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVPNServerID(ctx);
  if (!id) return Fail(id.error());
  // Only the destination is required; the action defaults to "deliver".
  if (auto r = plugin::ValidateRequiredFlags(ctx, {"destination"}); !r) return r;
  // The check ignores the letter case, so the lower case is sent; an empty action is
  // refused as any word outside the list is.
  const std::string action = ctx.IsSet("action") ? AsciiLower(ctx.String("action")) : "deliver";
  // For example, "DROP" was lowered to "drop" and passes, while "forward" is refused.
  if (auto r = common::ValidateEnum({"translate", "deliver", "drop"}, action, "action", ""); !r) return r;
  client::vpn_servers::CreateVpnServerRouteParams params;
  params.VpnServerID = *id;
  models::VPNServerRoutePrototype& body = params.Body.emplace();
  // Empty when --name is not given.
  body.Name = ctx.String("name");
  body.Action = action;
  body.Destination = ctx.String("destination");
  ui_.Verbose(TranslateText(
      "Creating VPN route {{.Name}} of server {{.VPNServer}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"Name", body.Name}, {"VPNServer", *id}})));
  auto created = client_->CreateVpnServerRoute(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create VPN route."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintVPNServerRoute);
}

Result<void> VPNServer::SetRoute(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetServerAndItemIDs(ctx, common::kVPNServerRoute, kRouteArg, "n", false);
  if (!ids) return Fail(ids.error());
  // Refuses a call with no flag at all before the route is patched.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::vpn_servers::UpdateVpnServerRouteParams params;
  params.VpnServerID = ids->at(0).at(0);
  params.ID = ids->at(1).at(0);
  // The name is the only field this command patches.
  params.Body.emplace().Name = ctx.String("name");
  ui_.Verbose(TranslateText(
      "Updating VPN route {{.ID}} of the server {{.Server}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"ID", params.ID}, {"Server", params.VpnServerID}})));
  auto updated = client_->UpdateVpnServerRoute(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update VPN route."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintVPNServerRoute);
}

Result<void> VPNServer::DeleteRoute(InvocationContext& ctx) {
  // Deletes one or more routes through the shared item delete flow.
  static const ItemDeletion kDeletion{
      {.confirm = "This will delete VPN route {{.ID}} and cannot be undone. Continue [y/N] ?",
       .deleting = "Deleting VPN route {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
       .deleted = "Deletion request for VPN route {{.ID}} has been accepted.",
       .deleted_many = "Deletion request for VPN routes {{.IDs}} has been accepted.",
       .failed = "Failed to delete VPN route {{.IDs}}.",
       .id_field = "ID"},
      &client::vpn_servers::Client::DeleteVpnServerRoute};
  return DeleteItems(ctx, common::kVPNServerRoute, kRouteArg, "n", kDeletion);
}

}  // namespace qv::commands::vpn_servers
