/*
 * Runs the list, get, associate and disassociate commands for interface floating IPs, using the
 * texts and calls that one family supplies. Each command first resolves its IDs through the
 * family's input reader, then writes a verbose progress line, makes the family's client call and
 * prints the result. Get and associate share ShowOne. texts_ is held by reference, so the family's
 * texts must outlive this object.
 */
#include "commands/common/interface_floating_ips.hpp"

#include "commands/common/display.hpp"
#include "commands/floating_ips/display.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::common {

using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

InterfaceFloatingIPs::InterfaceFloatingIPs(sdk::terminal::UI& ui, sdk::context::PluginContext& context,
                                           sdk::config::ReadWriter& config, const InterfaceFloatingIPTexts& texts,
                                           InterfaceFloatingIPCalls calls)
    : ui_(ui), context_(context), config_(config), texts_(texts), calls_(std::move(calls)) {}

Result<void> InterfaceFloatingIPs::List(plugin::cli::InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // ids[0] is the parent and ids[1] the interface. A reader failure is returned unchanged, without
  // going through FailGotError.
  auto ids = calls_.interface_ids(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      texts_.listing,
      ProgressFields(context_, config_, true, {{texts_.parent_field, (*ids)[0]}, {"InterfaceID", (*ids)[1]}})));
  auto ips = calls_.list(*ids);
  if (!ips) return Fail(FailGotError(ips.error(), ui_));
  // JSON is written even for an empty list; the no-floating-ips message appears only in the table
  // view.
  if (*format == "JSON") return WriteRecordJSON(*ips, ui_);
  if (ips->empty())
    ui_.Print(TranslateText("No floating ips were found."));
  else
    calls_.print_list(ui_, *ips);
  return {};
}

Result<void> InterfaceFloatingIPs::ShowOne(
    plugin::cli::InvocationContext& ctx, const char* progress, bool impersonated,
    const std::function<Result<std::optional<models::FloatingIP>>(const InterfaceFloatingIPCalls::IDs&)>& call) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = calls_.floating_ip_ids(ctx);
  if (!ids) return Fail(ids.error());
  // ids[2] is the floating IP. The impersonated flag is only passed on to ProgressFields: Get
  // passes true and Associate passes false.
  ui_.Verbose(TranslateText(progress, ProgressFields(context_, config_, impersonated,
                                                     {{"FloatingIP", (*ids)[2]}, {texts_.parent_field, (*ids)[0]}})));
  auto ip = call(*ids);
  if (!ip) return Fail(FailGotError(ip.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", *ip, floating_ips::PrintFloatingIP);
}

Result<void> InterfaceFloatingIPs::Get(plugin::cli::InvocationContext& ctx) {
  return ShowOne(ctx, texts_.getting, true, calls_.get);
}

Result<void> InterfaceFloatingIPs::Associate(plugin::cli::InvocationContext& ctx) {
  return ShowOne(ctx, texts_.associating, false, calls_.associate);
}

Result<void> InterfaceFloatingIPs::Disassociate(plugin::cli::InvocationContext& ctx) {
  // There is no output-format check here, because disassociation prints only text.
  auto ids = calls_.floating_ip_ids(ctx);
  if (!ids) return Fail(ids.error());
  const std::string& ip = (*ids)[2];
  // The f flag skips the question. Otherwise a failed prompt becomes an exit-code error with
  // status 1, and a decline returns before any client call.
  if (!ctx.IsSet("f")) {
    auto yes = ui_.Confirm(TranslateText(texts_.confirm, {{"Floatingip", ip}}));
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    if (!*yes) {
      ui_.Print(TranslateText("Aborted."));
      return {};
    }
  }
  // The progress line comes after the question, so nothing is logged for an aborted
  // disassociation.
  ui_.Verbose(TranslateText(
      texts_.disassociating,
      ProgressFields(context_, config_, false, {{"FloatingipID", ip}, {texts_.parent_field, (*ids)[0]}})));
  if (auto r = calls_.disassociate(*ids); !r) return Fail(FailGotError(r.error(), ui_));
  ui_.Ok();
  ui_.Print(TranslateText(texts_.disassociated, {{"FloatingipID", ip}}));
  return {};
}

}  // namespace qv::commands::common
