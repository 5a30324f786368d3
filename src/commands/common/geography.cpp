/*
 * Runs the region and zone commands over a geography client that each class builds in its
 * constructor. If the base URL cannot be resolved, the class keeps a client with an empty URL and
 * stores the error, and every command returns that error before doing anything else. Otherwise a
 * command checks the output format, writes a verbose line naming the account and user, makes one
 * client call and prints the reply as JSON or as a table, with '-' for missing values. Zone lists
 * are printed by PrintZoneList, which sorts the caller's list in place by name.
 */
#include "commands/common/geography.hpp"

#include <algorithm>

#include "api/client/endpoint.hpp"
#include "api/services/platform.hpp"
#include "commands/common/account.hpp"
#include "commands/common/display.hpp"
#include "commands/common/regions_cache.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using sdk::terminal::EntityNameColor;

// Column and row titles; the default member initializers call TranslateText, so building one
// instance translates all four.
struct Headings {
  std::string Name = TranslateText("Name"), Endpoint = TranslateText("Endpoint"), Status = TranslateText("Status"),
              Region = TranslateText("Region");
};
// A function-local static, so the titles are translated on the first call rather than during
// static initialization, and then shared by every table in this file.
const Headings& H() {
  static const Headings h;
  return h;
}

// The base URL; a failure is kept for the first action to return, as a constructor
// cannot.
std::string BaseURL(Result<std::string> url, std::optional<Error>& failed) {
  // On success the URL is returned and `failed` is left untouched. On failure the error is stored
  // and the empty string becomes the client's base; each command here checks the stored error
  // before calling the client.
  if (url) return *url;
  failed = url.error();
  return "";
}

// The message is wrapped as an invalid-usage error, so a missing positional argument is reported
// as wrong usage rather than as an API failure.
Result<void> MissingArgument(std::string message) {
  return Fail(plugin::errors::InvalidUsageError(std::move(message)));
}

}  // namespace

Regions::Regions(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui), context_(context), config_(api::services::GetCoreConfig()) {
  // The targeted region counts as cached only if some entry has a non-null Region with exactly
  // this name; entries without a region are skipped.
  std::string target = context.CurrentRegion().Name;
  bool cached = false;
  for (const RegionData& d : CachedRegions().Regions)
    if (d.Region && d.Region->Name == target) cached = true;
  // A cached region is queried through the targeted region's own base URL. Otherwise the regional
  // URL for na-south and the current generation is used. Either failure lands in endpoint_error_.
  std::string base = BaseURL(cached ? api::GetTarvoAPIBaseUrl(context)
                                    : api::GetRegionalTarvoAPIBaseUrl(context, "na-south", plugin::CurrentGeneration),
                             endpoint_error_);
  // Built even when the URL failed, so client_ is never null after construction.
  client_ = std::make_unique<client::geography::Client>(context, nullptr, base);
}

Result<void> Regions::List(plugin::cli::InvocationContext& ctx) {
  // The stored URL error is returned before the format check, so a bad endpoint is reported ahead
  // of a bad output format.
  if (endpoint_error_) return Fail(plugin::FailGotError(*endpoint_error_, ui_));
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  ui_.Verbose("%s", {TranslateText("Listing regions for generation {{.Generation}} compute under account "
                                   "{{.AccountName}} as user {{.Username}}...",
                                   {{"Generation", EntityNameColor(std::to_string(plugin::CurrentGeneration))},
                                    {"AccountName", EntityNameColor(GetCurrentAccountName(context_, true))},
                                    {"Username", EntityNameColor(config_->UserDisplayText())}})});
  client::geography::ListRegionsParams params;
  auto r = client_->ListRegions(params);
  if (!r) return Fail(plugin::FailGotError(r.error(), ui_));
  // Stays empty when the reply has no payload. The JSON path writes that empty value as it is, and
  // the table path prints only the headings.
  std::optional<std::vector<std::optional<models::Region>>> regions;
  if (r->Payload) regions = r->Payload->Regions;
  if (*format == "JSON") return WriteRecordJSON(regions, ui_);
  auto table = ui_.Table({H().Name, H().Endpoint, H().Status});
  if (regions)
    for (const auto& region : *regions) {
      // A null entry becomes a default Region, so its row shows dashes instead of being skipped.
      models::Region v = region.value_or(models::Region{});
      table->Add({OrDash(v.Name), OrDash(v.Endpoint), OrDash(v.Status)});
    }
  table->Print();
  return {};
}

Result<void> Regions::Get(plugin::cli::InvocationContext& ctx) {
  if (endpoint_error_) return Fail(plugin::FailGotError(*endpoint_error_, ui_));
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only the first argument is used and any extra ones are ignored, unlike Zones::Get, which
  // requires exactly one.
  if (ctx.NArg() == 0) return MissingArgument(TranslateText("{{.Input}} is required.", {{"Input", "REGION_NAME"}}));
  std::string name = ctx.Args()[0];
  ui_.Verbose("%s", {TranslateText("Getting region {{.RegionName}} under account {{.AccountName}} as user "
                                   "{{.Username}}...",
                                   {{"RegionName", EntityNameColor(name)},
                                    {"AccountName", EntityNameColor(GetCurrentAccountName(context_, true))},
                                    {"Username", EntityNameColor(config_->UserDisplayText())}})});
  client::geography::GetRegionParams params;
  params.Name = name;
  auto r = client_->GetRegion(params);
  if (!r) return Fail(plugin::FailGotError(r.error(), ui_));
  // The payload is written as returned, even when it is absent.
  if (*format == "JSON") return WriteRecordJSON(r->Payload, ui_);
  models::Region v = r->Payload.value_or(models::Region{});
  // Two untitled columns make a key-value view, with the title on the left and the value on the
  // right.
  auto table = ui_.Table({"", ""});
  table->Add({H().Name, OrDash(v.Name)});
  table->Add({H().Endpoint, OrDash(v.Endpoint)});
  table->Add({H().Status, OrDash(v.Status)});
  table->Print();
  return {};
}

// Unlike Regions, always uses the targeted region's base URL, with no cache lookup; a URL failure
// is kept in endpoint_error_ for the commands to return.
Zones::Zones(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::geography::Client>(context, nullptr,
                                                          BaseURL(api::GetTarvoAPIBaseUrl(context), endpoint_error_))),
      config_(api::services::GetCoreConfig()) {}

Result<void> Zones::List(plugin::cli::InvocationContext& ctx) {
  if (endpoint_error_) return Fail(plugin::FailGotError(*endpoint_error_, ui_));
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Zones are always listed for the targeted region; no argument selects another one.
  std::string region = context_.CurrentRegion().Name;
  ui_.Verbose("%s", {TranslateText("Listing zones in target region {{.RegionName}} under account {{.AccountName}} "
                                   "as user {{.Username}}...",
                                   {{"RegionName", EntityNameColor(region)},
                                    {"AccountName", EntityNameColor(GetCurrentAccountName(context_, true))},
                                    {"Username", EntityNameColor(config_->UserDisplayText())}})});
  client::geography::ListRegionZonesParams params;
  params.RegionName = region;
  auto r = client_->ListRegionZones(params);
  if (!r) return Fail(plugin::FailGotError(r.error(), ui_));
  ZoneList zones;
  // A reply without a payload, or without zones, gives an empty list, which is still handed to
  // PrintZoneList.
  if (r->Payload && r->Payload->Zones) zones = *r->Payload->Zones;
  // The list is unnumbered. PrintZoneList does its own format check, so the check above only
  // rejects an invalid format.
  PrintZoneList(ui_, ctx, zones, false);
  return {};
}

Result<void> Zones::Get(plugin::cli::InvocationContext& ctx) {
  if (endpoint_error_) return Fail(plugin::FailGotError(*endpoint_error_, ui_));
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Exactly one argument is required; none, or more than one, fails as invalid usage.
  if (ctx.NArg() != 1) return MissingArgument(TranslateText("{{.Input}} are required.", {{"Input", "ZONE_NAME"}}));
  std::string region = context_.CurrentRegion().Name;
  std::string zone = ctx.Args()[0];
  ui_.Verbose("%s", {TranslateText("Getting zones {{.ZoneName}} in target region {{.RegionName}} under account "
                                   "{{.AccountName}} as user {{.Username}}...",
                                   {{"ZoneName", EntityNameColor(zone)},
                                    {"RegionName", EntityNameColor(region)},
                                    {"AccountName", EntityNameColor(GetCurrentAccountName(context_, true))},
                                    {"Username", EntityNameColor(config_->UserDisplayText())}})});
  client::geography::GetZoneParams params;
  params.RegionName = region;
  params.ZoneName = zone;
  auto r = client_->GetZone(params);
  if (!r) return Fail(plugin::FailGotError(r.error(), ui_));
  if (*format == "JSON") return WriteRecordJSON(r->Payload, ui_);
  models::Zone v = r->Payload.value_or(models::Zone{});
  auto table = ui_.Table({"", ""});
  table->Add({H().Name, OrDash(v.Name)});
  // A zone without a region reference shows '-'; otherwise the region's name is shown, or '-' when
  // it is missing.
  table->Add({H().Region, v.Region ? OrDash(v.Region->Name) : "-"});
  table->Add({H().Status, OrDash(v.Status)});
  table->Print();
  return {};
}

void PrintZoneList(sdk::terminal::UI& ui, const plugin::cli::InvocationContext& ctx, ZoneList& zones, bool numbered) {
  // A missing zone, or a zone without a name, maps to an empty view, which sorts before any name.
  auto name = [](const std::optional<models::Zone>& z) -> std::string_view {
    return z && z->Name ? std::string_view(*z->Name) : std::string_view();
  };
  // Sorts the caller's vector in place by byte-wise comparison. For names b, (none), a the order
  // becomes (none), a, b. std::sort is not stable, so zones with equal names keep no set order.
  std::sort(zones.begin(), zones.end(), [&](const auto& a, const auto& b) { return name(a) < name(b); });
  // Checked without the UI. Only JSON versus anything else matters here, since Zones::List
  // validates the format before calling.
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)WriteRecordJSON(zones, ui);
    return;
  }
  std::vector<std::string> headings{H().Name, H().Region, H().Status};
  // An empty heading over the number column keeps the headings as wide as the numbered rows.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  for (const auto& zone : zones) {
    models::Zone v = zone.value_or(models::Zone{});
    std::vector<std::string> row{OrDash(v.Name), v.Region ? OrDash(v.Region->Name) : "-", OrDash(v.Status)};
    // Numbers start at 1 and follow the sorted order, so row n is zones[n-1].
    if (numbered) row.insert(row.begin(), std::to_string(++n));
    table->Add(row);
  }
  table->Print();
}

}  // namespace qv::commands::common
