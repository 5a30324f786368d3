// The reserved-ip subgroup: binding a reserved IP to a gateway and unbinding it.
#include "client/endpoint_gateways/endpoint_gateways.hpp"
#include "commands/common/display.hpp"
#include "commands/common/printers.hpp"
#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using sdk::terminal::EntityNameColor;

// The usage error for when no flag selects the reserved IP to bind or unbind.
Error NoFlagGiven() {
  return plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags."));
}

// The ID of the last reserved IP of the gateway whose address is exactly `address`;
// "" when none has it.
std::string IPWithAddress(const models::EndpointGateway& gateway, const std::string& address) {
  // Scans every IP without stopping, so when two IPs share the address the later one's ID wins. An
  // IP without an ID yields "", the same result as no match.
  std::string id;
  if (gateway.Ips)
    for (const auto& ip : *gateway.Ips)
      if (ip && ip->Address && *ip->Address == address) id = ip->ID.value_or("");
  return id;
}

}  // namespace

// Binds by reserved-IP ID only. The reply's reserved IP is shown either as a record or as JSON.
Result<void> EndpointGateway::BindIP(InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetEndpointGatewayID(ctx);
  if (!id) return Fail(id.error());
  const std::string ip_id = ctx.String("reserved-ip-id");
  if (ip_id.empty()) return Fail(NoFlagGiven());
  ui_.Verbose(
      TranslateText("Bind reserved IP {{.IP_ID}} to endpoint gateway {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"IP_ID", ip_id}, {"ID", *id}})));
  client::endpoint_gateways::PrivateEndpointParams params;
  params.EndpointGatewayID = *id;
  params.ID = ip_id;
  // The bind is a private-endpoint create that carries the gateway ID and the reserved-IP ID.
  auto bound = client_->CreatePrivateEndpoint(params);
  if (!bound)
    return Fail(
        common::FailedTo(TranslateText("Failed to bind reserved IP to the endpoint gateway."), bound.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", bound->Payload, common::PrintReservedIP);
}

// Unbinds one reserved IP chosen by ID or by address. It asks for confirmation first unless the f
// flag is set.
Result<void> EndpointGateway::UnbindIP(InvocationContext& ctx) {
  auto id = GetEndpointGatewayID(ctx);
  if (!id) return Fail(id.error());
  std::string ip_id = ctx.String("reserved-ip-id");
  const std::string address = ctx.String("address");
  // The empty check runs before the exclusivity check, so giving neither flag is a usage error.
  if (ip_id.empty() && address.empty()) return Fail(NoFlagGiven());
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"reserved-ip-id", "address"}); !r)
    return Fail(r.error());
  // An address costs one extra read of the gateway to map it to an IP ID. The IPs come from that
  // reply, not from the paged list.
  if (!address.empty()) {
    client::endpoint_gateways::GetEndpointGatewayParams params;
    params.ID = *id;
    auto got = client_->GetEndpointGateway(params);
    if (!got)
      return Fail(
          common::FailedTo(TranslateText("Failed to fetch the data for the endpoint gateway."), got.error(), ui_));
    ip_id = IPWithAddress(got->Payload.value_or(models::EndpointGateway{}), address);
    // An address no reserved IP of the gateway has names nothing to unbind: say so
    // before asking, and send nothing.
    if (ip_id.empty())
      return Fail(plugin::FailWithError(
          TranslateText("No reserved IP with address {{.Address}} is bound to endpoint gateway {{.endpointGWID}}.",
                        {{"Address", address}, {"endpointGWID", *id}}),
          ui_));
  }
  // Confirmation comes after any address lookup, so the prompt always shows an IP ID.
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(TranslateText(
        "This will unbind the reserved IP {{.IP_ID}} from endpoint gateway {{.endpointGWID}} and cannot be undone. "
        "Continue [y/N] ?",
        {{"IP_ID", EntityNameColor(ip_id)}, {"endpointGWID", *id}}));
    // A failed prompt exits with status 1 and carries the prompt's own message.
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    // Declining is not an error: the command prints Aborted, sends nothing and ends successfully.
    if (!*yes) {
      ui_.Print(TranslateText("Aborted."));
      return {};
    }
  }
  ui_.Verbose(TranslateText(
      "Unbind reserved IP {{.IP_ID}} from endpoint gateway {{.ID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"IP_ID", ip_id}, {"ID", *id}})));
  client::endpoint_gateways::PrivateEndpointParams params;
  params.EndpointGatewayID = *id;
  params.ID = ip_id;
  // The unbind is a private-endpoint delete that uses the same two IDs as the bind.
  if (auto r = client_->DeletePrivateEndpoint(params); !r)
    return Fail(
        common::FailedTo(TranslateText("Failed to unbind the reserved IP from endpoint gateway."), r.error(), ui_));
  ui_.Ok();
  ui_.Print(TranslateText("The reserved IP {{.IP_ID}} was unbound from the endpoint gateway",
                          {{"IP_ID", EntityNameColor(ip_id)}}));
  return {};
}

}  // namespace qv::commands::endpoint_gateways
