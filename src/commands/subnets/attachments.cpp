// The commands on what is attached to a subnet: its public gateway (shown, detached)
// and its routing table (shown). Attaching is done by subnet update.
#include "client/subnets/subnets.hpp"
#include "commands/common/printers.hpp"
#include "commands/public_gateways/display.hpp"
#include "commands/subnets/subnets.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::subnets {

namespace {

using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The fields of an attachment's progress line: the subnet ID uncoloured, then the
// account and user as every progress line shows them.
plugin::Fields SubnetFields(sdk::context::PluginContext& context, sdk::config::ReadWriter& config, bool impersonated,
                            const std::string& id) {
  // The impersonated flag goes straight to ProgressFields; the commands here pass true for the two
  // reads and false for the detach.
  plugin::Fields fields = common::ProgressFields(context, config, impersonated);
  fields["SubnetID"] = id;
  return fields;
}

}  // namespace

// The output format is checked before the ID is resolved, so a bad --output fails before any
// lookup or API call.
Result<void> Subnets::ShowPubGW(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSubnetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting public gateway of subnet {{.SubnetID}} under account {{.AccountName}} as user {{.Username}}...",
      SubnetFields(context_, *config_, true, *id)));
  client::subnets::SubnetParams params;
  params.ID = *id;
  auto got = client_->GetSubnetPublicGateway(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // A reply with no payload is shown as an empty public gateway record rather than as an error.
  const models::PublicGateway gateway = got->Payload.value_or(models::PublicGateway{});
  if (*format == "JSON") return common::WriteRecordJSON(gateway, ui_);
  public_gateways::PrintPublicGateway(ui_, gateway);
  return {};
}

// Takes no --output and never checks a format; on success it prints OK and a fixed message, with
// no record.
Result<void> Subnets::ClearPubGW(InvocationContext& ctx) {
  auto id = GetSubnetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Detaching public gateway from subnet {{.SubnetID}} under account {{.AccountName}} as user {{.Username}}...",
      SubnetFields(context_, *config_, false, *id)));
  client::subnets::SubnetParams params;
  params.ID = *id;
  // Only the failure of the unset call is acted on; the reply is otherwise discarded.
  if (auto r = client_->UnsetSubnetPublicGateway(params); !r) return Fail(FailGotError(r.error(), ui_));
  ui_.Ok();
  ui_.Print(TranslateText("Public gateway is detached."));
  return {};
}

// Follows the same steps as ShowPubGW, but against the subnet's routing table and with the shared
// routing table printer.
Result<void> Subnets::ShowRoutingTable(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSubnetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting routing table of subnet {{.SubnetID}} under account {{.AccountName}} as user {{.Username}}...",
      SubnetFields(context_, *config_, true, *id)));
  client::subnets::SubnetParams params;
  params.ID = *id;
  auto got = client_->GetSubnetRoutingTable(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // A missing payload falls back to an empty routing table, as with the public gateway.
  const models::RoutingTable table = got->Payload.value_or(models::RoutingTable{});
  if (*format == "JSON") return common::WriteRecordJSON(table, ui_);
  common::PrintRoutingTable(ui_, table);
  return {};
}

}  // namespace qv::commands::subnets
