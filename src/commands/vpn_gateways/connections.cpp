// The commands on the connections of a VPN gateway: list, get (with the routes that
// lead into a route-mode connection), create, update and delete. The pre-shared key is
// sent as given and never shown.
#include "client/subnets/subnets.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/vpc/vpc.hpp"
#include "commands/vpn_gateways/display.hpp"
#include "commands/vpn_gateways/vpn_gateways.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/channel.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// What create and update read alike: the administrative state, the dead peer detection
// record (only the parts given; none when nothing of it is) and the policies.
struct ConnectionOptions {
  // Left empty when the flag is absent, so the field is omitted from the request.
  std::optional<bool> admin_state_up;
  std::optional<models::VPNGatewayConnectionDPD> dpd;
  std::optional<api::Identity> ike_policy, ipsec_policy;
};

// Validates every option before any request, so a bad value fails before the gateway is touched.
Result<ConnectionOptions> ReadConnectionOptions(const InvocationContext& ctx) {
  ConnectionOptions o;
  // With AnyCase, spellings such as True and FALSE are accepted.
  auto up = common::TrueOrFalseIfSet(ctx, "admin-state-up", common::BooleanSpelling::AnyCase);
  if (!up) return Fail(up.error());
  o.admin_state_up = *up;
  std::optional<std::string> action;
  if (ctx.IsSet("dead-peer-detection-action")) {
    // The action is lowercased before checking and sending, so HOLD is sent as hold.
    action = AsciiLower(ctx.String("dead-peer-detection-action"));
    if (*action != "restart" && *action != "clear" && *action != "hold" && *action != "none")
      return Fail(InvalidUsageError(
          Sprintf(TranslateText("options for --%s are restart, clear, hold, none"), {"dead-peer-detection-action"})));
  }
  const bool interval = ctx.IsSet("dead-peer-detection-interval"), timeout = ctx.IsSet("dead-peer-detection-timeout");
  // A DPD record is built only when some part of it is given. For example, only
  // --dead-peer-detection-timeout 120 gives a record with Timeout 120 and Action and Interval
  // unset.
  if (action || interval || timeout) {
    models::VPNGatewayConnectionDPD& dpd = o.dpd.emplace();
    dpd.Action = action;
    if (interval) dpd.Interval = ctx.Int64("dead-peer-detection-interval");
    if (timeout) dpd.Timeout = ctx.Int64("dead-peer-detection-timeout");
  }
  // Each policy is sent as an identity holding the text given, with no lookup by name.
  if (ctx.IsSet("ike-policy")) o.ike_policy = api::Identity{ctx.String("ike-policy")};
  if (ctx.IsSet("ipsec-policy")) o.ipsec_policy = api::Identity{ctx.String("ipsec-policy")};
  return o;
}

// The repeated values of a CIDR option; absent (sent as null) when it is not given.
std::optional<std::vector<std::string>> CidrOption(const InvocationContext& ctx, const char* name) {
  // Presence matters, not content. Create checks whether each CIDR option was set, so an option
  // given with any values counts as present.
  if (!ctx.IsSet(name)) return std::nullopt;
  return ctx.StringSlice(name);
}

}  // namespace

Result<void> VPNGateway::ConnectionsList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto gateway_id = GetVPNGatewayID(ctx);
  if (!gateway_id) return Fail(gateway_id.error());
  ui_.Verbose(TranslateText(
      "Listing connections of vpn gateway {{.VPNGateway}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"VPNGateway", *gateway_id}})));
  // Every page is gathered before anything is printed, so a failure on a later page shows no
  // partial list.
  ConnectionList all;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::vpn_gateways::ListVpnGatewayConnectionsParams params;
        params.VpnGatewayID = *gateway_id;
        if (!start.empty()) params.Start = start;
        return client_->ListVpnGatewayConnections(params);
      },
      [&](const models::VPNGatewayConnectionCollection& page) { common::Append(all, page.Connections); });
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list vpn gateway connections."), *failed, ui_));
  // JSON is written even for an empty list. Only the table path prints the no-connections message.
  if (*format == "JSON") return WriteConnections(ui_, all);
  if (all.empty()) {
    ui_.Print(TranslateText("No connections were found."));
    return {};
  }
  PrintConnections(ui_, all);
  return {};
}

Result<void> VPNGateway::ConnectionsGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // With false, the result is [0][0] for the gateway and [1][0] for the connection. Delete passes
  // true.
  auto ids = GetVPNAndConnIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  const std::string gateway_id = (*ids)[0][0], connection_id = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Getting connection {{.ConnectionID}} of vpn gateway {{.VPNGateway}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ConnectionID", connection_id}, {"VPNGateway", gateway_id}})));
  // The connection and the gateway are fetched at once. The lambdas copy the IDs, so they do not
  // depend on the caller's locals.
  auto connection_task = Spawn([this, gateway_id, connection_id] {
    client::vpn_gateways::VpnGatewayConnectionParams params;
    params.VpnGatewayID = gateway_id;
    params.ID = connection_id;
    return client_->GetVpnGatewayConnection(params);
  });
  auto gateway_task = Spawn([this, gateway_id] {
    client::vpn_gateways::VpnGatewayParams params;
    params.ID = gateway_id;
    return client_->GetVpnGateway(params);
  });
  // Both tasks are joined before either result is checked, so neither outlives this function.
  auto connection = connection_task.Get();
  auto gateway = gateway_task.Get();
  // Only the connection is required. A failed gateway read leaves the route mode unset and the
  // routes unread, as a warning.
  if (!connection)
    return Fail(common::FailedTo(TranslateText("Failed to get vpn gateway connection."), connection.error(), ui_));
  models::VPNGatewayConnection record = connection->Payload.value_or(models::VPNGatewayConnection{});
  std::optional<RouteList> routes;
  std::optional<Error> unread;  // what the routes could not be read for
  if (gateway) {
    const models::VPNGateway g = gateway->Payload.value_or(models::VPNGateway{});
    // The gateway's mode is copied onto the record so the display can show it.
    record.RouteMode = g.Mode;
    // For a gateway that is not in route mode, this succeeds with no routes. routes stays empty
    // and no warning is given.
    auto read = GetRoutes(g, connection_id);
    if (read)
      routes = std::move(*read);
    else
      unread = read.error();
  } else {
    unread = Error(TranslateText("Failed to get vpn gateway data."));
  }
  // The table warns and shows the connection without routes; JSON has no room for a
  // warning, so its reader learns of the missing routes from standard error and status 1.
  if (json) {
    // A failed JSON write is returned as is, before any route warning.
    if (auto r = WriteConnectionWithRoutes(ui_, record, routes); !r) return r;
    if (!unread) return {};
    ui_.Failed(unread->Message());
    // The message has already gone to standard error through Failed, so the exit error carries an
    // empty message and only sets status 1.
    return Fail(plugin::cli::ExitCodeError("", 1));
  }
  if (unread) ui_.Warn(unread->Message());
  PrintConnection(ui_, record, routes);
  return {};
}

// Follows the gateway to its subnet, the subnet to its VPC, and the VPC to its routing tables. It
// keeps the routes of every table whose next hop is this connection.
Result<std::optional<RouteList>> VPNGateway::GetRoutes(const models::VPNGateway& gateway,
                                                        const std::string& connection_id) {
  // Policy mode, or a gateway without a subnet, gives an empty optional with success rather than
  // an error.
  if (gateway.Mode != "route" || !gateway.Subnet) return std::optional<RouteList>();
  client::subnets::SubnetParams params;
  params.ID = gateway.Subnet->ID.value_or("");
  auto subnet = subnet_client_->GetSubnet(params);
  // A failed subnet read, a missing payload and a missing VPC all give this one message, which
  // names the gateway rather than the cause.
  if (!subnet || !subnet->Payload || !subnet->Payload->Vpc)
    return Fail(TranslateText("Failed to get subnet of the vpn gateway {{.VPNGWID}}.",
                              plugin::Fields{{"VPNGWID", gateway.ID.value_or("")}}));
  const std::string vpc_id = subnet->Payload->Vpc->ID;
  vpc::RoutingTablesResult tables = Spawn([this, vpc_id] { return vpc_command_->FetchAllRoutingTables(vpc_id); }).Get();
  if (tables.Error)
    return Fail(
        TranslateText("Failed to retrieve routing tables of the vpc {{.VPCID}}.", plugin::Fields{{"VPCID", vpc_id}}));
  // One task per table, all at once; every one is joined, also after a failure.
  std::vector<Task<vpc::RoutingTableRoutesResult>> tasks;
  for (const auto& table : tables.List) {
    // A null table entry is fetched with an empty table ID.
    const std::string table_id = table ? table->ID.value_or("") : "";
    tasks.push_back(Spawn([this, vpc_id, table_id] { return vpc_command_->FetchAllRTRoutes(vpc_id, table_id); }));
  }
  std::vector<vpc::RoutingTableRoutesResult> results;
  // Every task is joined before any result is checked. Errors are then reported in table order:
  // with three tables where the second fails, all three finish and the message names the second.
  for (auto& task : tasks) results.push_back(task.Get());
  RouteList kept;
  for (const auto& result : results) {
    if (result.Error)
      return Fail(TranslateText("Failed to get routes of the routint table {{.RoutingTableID}}.",
                                plugin::Fields{{"RoutingTableID", result.RoutingTableID}}));
    for (const auto& route : result.List)
      if (route && route->NextHop && route->NextHop->ID == connection_id) kept.push_back(route);
  }
  return std::optional<RouteList>(std::move(kept));
}

Result<void> VPNGateway::ConnectionsCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto inputs = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ArgName = "CONNECTION_NAME", .NameFlag = "name", .IsFlagOptional = true},
       {.ResourceType = common::kVPNGateway, .ArgName = "VPN_GATEWAY_ID", .IDFlag = "vpn-id", .NameFlag = "vpn-name"},
       {.ArgName = "PEER_ADDRESS", .NameFlag = "peer-address"},
       {.ArgName = "PRESHARED_KEY", .NameFlag = "psk"}});
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0], gateway_id = (*inputs)[1][0];
  auto options = ReadConnectionOptions(ctx);
  if (!options) return Fail(options.error());
  // Each CIDR list stays empty unless its option was set.
  auto local = CidrOption(ctx, "local-cidr"), peer = CidrOption(ctx, "peer-cidr");

  // Without VPN_ROUTE every gateway counts as a policy-mode one and is not read.
  bool route_mode = false;
  if (plugin::IsFeatureEnabled("VPN_ROUTE")) {
    client::vpn_gateways::VpnGatewayParams params;
    params.ID = gateway_id;
    auto gateway = client_->GetVpnGateway(params);
    if (!gateway)
      return Fail(
          common::FailedTo(TranslateText("Failed to fetch the vpn gateway {{.VPNGateway}}.",
                                         plugin::Fields{{"VPNGateway", sdk::terminal::EntityNameColor(gateway_id)}}),
                           gateway.error(), ui_));
    // A missing payload counts as policy mode.
    route_mode = gateway->Payload && gateway->Payload->Mode == "route";
  }
  // Route mode allows no CIDRs, while policy mode needs both. For example, a route-mode gateway
  // with --local-cidr fails, and so does a policy-mode gateway with only --peer-cidr.
  if (route_mode && (local || peer))
    return Fail(InvalidUsageError(TranslateText(
        "Local CIDR block and peer CIDR block are not supported for VPN connections under route mode VPN gateway")));
  if (!route_mode && !(local && peer))
    return Fail(InvalidUsageError(TranslateText("Local CIDR block and peer CIDR block are required")));
  ui_.Verbose(
      TranslateText("Creating connection {{.ConnectionName}} of vpn gateway {{.VPNGateway}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ConnectionName", name}, {"VPNGateway", gateway_id}})));

  client::vpn_gateways::CreateVpnGatewayConnectionParams params;
  params.VpnGatewayID = gateway_id;
  models::VPNGatewayConnectionPrototype& body = params.Body.emplace();
  // Options left unset by ReadConnectionOptions remain empty in the body.
  body.AdminStateUp = options->admin_state_up;
  body.DeadPeerDetection = options->dpd;
  body.IkePolicy = options->ike_policy;
  body.IpsecPolicy = options->ipsec_policy;
  body.LocalCidrs = local;
  body.PeerCidrs = peer;
  body.Name = name;
  body.PeerAddress = (*inputs)[2][0];
  body.Psk = (*inputs)[3][0];
  auto created = client_->CreateVpnGatewayConnection(params);
  if (!created)
    return Fail(common::FailedTo(TranslateText("Failed to create vpn gateway connection."), created.error(), ui_));
  const models::VPNGatewayConnection record = created->Payload.value_or(models::VPNGatewayConnection{});
  // JSON output goes through Masked, while the table path hands the record to PrintConnection.
  if (*format == "JSON") return common::WriteRecordJSON(Masked(record), ui_);
  // Routes are not read after create, so none are passed.
  PrintConnection(ui_, record, std::nullopt);
  return {};
}

Result<void> VPNGateway::ConnectionsSet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetVPNAndConnIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  const std::string gateway_id = (*ids)[0][0], connection_id = (*ids)[1][0];
  auto options = ReadConnectionOptions(ctx);
  if (!options) return Fail(options.error());
  // Any option counts, also those that only name the gateway and the connection.
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  ui_.Verbose(TranslateText(
      "Updating connection {{.ConnectionID}} of vpn gateway {{.VPNGateway}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"ConnectionID", connection_id}, {"VPNGateway", gateway_id}})));

  client::vpn_gateways::UpdateVpnGatewayConnectionParams params;
  params.VpnGatewayID = gateway_id;
  params.ID = connection_id;
  models::VPNGatewayConnectionPatch& body = params.Body.emplace();
  body.AdminStateUp = options->admin_state_up;
  body.DeadPeerDetection = options->dpd;
  body.IkePolicy = options->ike_policy;
  body.IpsecPolicy = options->ipsec_policy;
  // The name, peer address and key are read whether or not they were given, unlike the optional
  // fields above.
  body.Name = ctx.String("name");
  body.PeerAddress = ctx.String("peer-address");
  body.Psk = ctx.String("psk");
  auto updated = client_->UpdateVpnGatewayConnection(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update vpn gateway connection."), updated.error(), ui_));
  const models::VPNGatewayConnection record = updated->Payload.value_or(models::VPNGatewayConnection{});
  if (*format == "JSON") return common::WriteRecordJSON(Masked(record), ui_);
  PrintConnection(ui_, record, std::nullopt);
  return {};
}

Result<void> VPNGateway::ConnectionsDelete(InvocationContext& ctx) {
  // The confirmation names the connection under VPNGatewayConnectionID, while the progress text
  // uses ConnectionID and the gateway as its parent field.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete connection {{.VPNGatewayConnectionID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting connection {{.ConnectionID}} of vpn gateway {{.VPNGateway}} under account "
          "{{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for vpn gateway connection {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for vpn gateway connection {{.IDs}} has been accepted.",
      .failed = "Failed to delete vpn gateway connection {{.IDs}}.",
      .id_field = "ConnectionID",
      .parent_fields = {"VPNGateway"},
      .confirm_id_field = "VPNGatewayConnectionID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // With true, the gateway and connection IDs are resolved in the form the delete flow expects.
  p.GetIDs = [this](InvocationContext& c) { return GetVPNAndConnIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_gateways::VpnGatewayConnectionParams params;
    // ids[0] is the gateway and ids[1] the connection, in the order GetVPNAndConnIDs returns them.
    params.VpnGatewayID = ids[0];
    params.ID = ids[1];
    if (auto r = client_->DeleteVpnGatewayConnection(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::vpn_gateways
