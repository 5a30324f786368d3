// The commands that add one local or peer CIDR to a connection or remove it. The CIDR
// comes as its prefix address and prefix length, sent unchecked in the request path;
// the API alone judges them. None writes JSON: an output format only quiets the UI.
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/vpn_gateways/vpn_gateways.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using plugin::TranslateText;

plugin::Fields CidrAddressField(const client::vpn_gateways::ConnectionCidrParams& cidr) {
  return {{"PrefixAddress", cidr.PrefixAddress}};
}

// The end of a CIDR command: its failure line, or OK and its result line.
Result<void> CidrChanged(sdk::terminal::UI& ui, const Result<api::AcceptedOrNoContent>& call, const std::string& failed,
                         const std::string& done) {
  // On failure nothing is printed before returning. On success, OK comes first, then the result
  // line.
  if (!call) return Fail(common::FailedTo(failed, call.error(), ui));
  ui.Ok();
  ui.Print(done);
  return {};
}

}  // namespace

// Resolves four inputs in this order. The gateway and the connection come from an ID flag or a
// name flag, found by their resource types. The prefix address and length are taken as given, with
// no lookup.
Result<client::vpn_gateways::ConnectionCidrParams> VPNGateway::GetCIDRArgs(InvocationContext& ctx) {
  auto inputs = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kVPNGateway, .ArgName = "VPN_GATEWAY_ID", .IDFlag = "vpn-id", .NameFlag = "vpn-name"},
       {.ResourceType = common::kVPNGatewayConnection,
        .ArgName = "CONNECTION_ID",
        .IDFlag = "connection-id",
        .NameFlag = "connection-name"},
       {.ArgName = "PREFIX_ADDRESS", .NameFlag = "prefix-address"},
       {.ArgName = "PREFIX_LENGTH", .NameFlag = "prefix-length"}});
  if (!inputs) return Fail(inputs.error());
  client::vpn_gateways::ConnectionCidrParams cidr;
  // Each index matches the position of its input in the list above, and [0] is that input's first
  // value.
  cidr.VpnGatewayID = (*inputs)[0][0];
  cidr.ID = (*inputs)[1][0];
  cidr.PrefixAddress = (*inputs)[2][0];
  // The length is kept as text, so a value such as 24 or abc goes to the API unchanged.
  cidr.PrefixLength = (*inputs)[3][0];
  return cidr;
}

plugin::Fields VPNGateway::CidrProgressFields(const client::vpn_gateways::ConnectionCidrParams& cidr) {
  return common::ProgressFields(context_, *config_, false,
                                {{"PrefixAddress", cidr.PrefixAddress}, {"ConnectionID", cidr.ID}});
}

Result<void> VPNGateway::LocalCIDRAdd(InvocationContext& ctx) {
  auto cidr = GetCIDRArgs(ctx);
  if (!cidr) return Fail(cidr.error());
  ui_.Verbose(
      TranslateText("Adding local CIDR {{.PrefixAddress}} of vpn gateway connection {{.ConnectionID}} under "
                    "account {{.AccountName}} as user {{.Username}}...",
                    CidrProgressFields(*cidr)));
  return CidrChanged(ui_, client_->AddVpnGatewayConnectionLocalCidr(*cidr), TranslateText("Failed to add local CIDR."),
                     TranslateText("Local CIDR {{.PrefixAddress}} is added.", CidrAddressField(*cidr)));
}

Result<void> VPNGateway::LocalCIDRRemove(InvocationContext& ctx) {
  auto cidr = GetCIDRArgs(ctx);
  if (!cidr) return Fail(cidr.error());
  // -f skips the prompt entirely.
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(
        TranslateText("This will remove local CIDR {{.PrefixAddress}} and cannot be undone. Continue [y/N] ?",
                      CidrAddressField(*cidr)));
    // A prompt that cannot be answered ends the command with exit code 1 and the prompt's message.
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    // Declining prints Aborted and returns success without sending the request.
    if (!*yes) {
      ui_.Print(TranslateText("Aborted."));
      return {};
    }
  }
  ui_.Verbose(
      TranslateText("Removing local CIDR {{.PrefixAddress}} from vpn gateway connection {{.ConnectionID}} "
                    "under account {{.AccountName}} as user {{.Username}}...",
                    CidrProgressFields(*cidr)));
  return CidrChanged(ui_, client_->RemoveVpnGatewayConnectionLocalCidr(*cidr),
                     TranslateText("Failed to remove local CIDR."),
                     TranslateText("Local CIDR {{.PrefixAddress}} is removed.", CidrAddressField(*cidr)));
}

// Works like LocalCIDRAdd, but calls the peer endpoint.
Result<void> VPNGateway::PeerCIDRAdd(InvocationContext& ctx) {
  auto cidr = GetCIDRArgs(ctx);
  if (!cidr) return Fail(cidr.error());
  ui_.Verbose(
      TranslateText("Adding peer CIDR {{.PrefixAddress}} of vpn gateway connection {{.ConnectionID}} under "
                    "account {{.AccountName}} as user {{.Username}}...",
                    CidrProgressFields(*cidr)));
  return CidrChanged(ui_, client_->AddVpnGatewayConnectionPeerCidr(*cidr), TranslateText("Failed to add peer CIDR."),
                     TranslateText("Peer CIDR {{.PrefixAddress}} is added.", CidrAddressField(*cidr)));
}

// Asks nothing, as the command always has: its -f changes nothing.
Result<void> VPNGateway::PeerCIDRRemove(InvocationContext& ctx) {
  auto cidr = GetCIDRArgs(ctx);
  if (!cidr) return Fail(cidr.error());
  ui_.Verbose(
      TranslateText("Removing peer CIDR {{.PrefixAddress}} from vpn gateway connection {{.ConnectionID}} "
                    "under account {{.AccountName}} as user {{.Username}}...",
                    CidrProgressFields(*cidr)));
  return CidrChanged(ui_, client_->RemoveVpnGatewayConnectionPeerCidr(*cidr),
                     TranslateText("Failed to remove peer CIDR."),
                     TranslateText("Peer CIDR {{.PrefixAddress}} is removed.", CidrAddressField(*cidr)));
}

}  // namespace qv::commands::vpn_gateways
