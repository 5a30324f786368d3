// The commands on endpoint gateways: list, get, update and delete.
#include <atomic>
#include <system_error>
#include <thread>

#include "client/endpoint_gateways/endpoint_gateways.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using GatewayList = std::vector<std::optional<models::EndpointGateway>>;

constexpr const char* kDevelopment = "development";
// The most reserved-IP fetches in flight at once.
constexpr size_t kFetchWorkers = 8;

std::optional<std::string> Maturity() {
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET_VPE")) return std::string(kDevelopment);
  return std::nullopt;
}

// The reserved IPs of every gateway, at most kFetchWorkers fetches at a time; the
// results in gateway order. Should no worker start, the fetches run here.
std::vector<IpsResult> FetchAll(EndpointGateway& object, const std::vector<std::string>& ids) {
  std::vector<IpsResult> results(ids.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < ids.size();) results[i] = object.FetchIps(ids[i]);
  };
  std::vector<std::thread> workers;
  for (size_t k = 0; k < std::min(kFetchWorkers, ids.size()); ++k) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (workers.empty()) work();
  for (std::thread& w : workers) w.join();
  return results;
}

}  // namespace

Result<void> EndpointGateway::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto begun = common::BeginList(ui_, ctx, context_, *config_, TranslateText("endpoint gateways"), true);
  if (!begun) return Fail(begun.error());
  GatewayList all;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::endpoint_gateways::ListEndpointGatewaysParams params;
        if (!start.empty()) params.Start = start;
        params.Maturity = Maturity();
        return client_->ListEndpointGateways(params);
      },
      [&](const models::EndpointGatewayCollection& page) { common::Append(all, page.EndpointGateways); });
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list endpoint gateways."), *failed, ui_));

  GatewayList kept = common::InGroup(all, begun->first);
  std::vector<std::string> ids;
  for (const auto& g : kept) ids.push_back(g ? g->ID.value_or("") : "");
  std::vector<IpsResult> fetched = FetchAll(*this, ids);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (fetched[i].Error) {
      ui_.Failed(TranslateText("Failed to list reserved ips binding with the endpoint gateway: ") + ids[i]);
      continue;
    }
    if (kept[i]) kept[i]->Ips = std::move(fetched[i].List);
  }
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No endpoint gateway is found"));
    return {};
  }
  for (const auto& g : kept) PrintEndpointGateway(ui_, g.value_or(models::EndpointGateway{}), true);
  return {};
}

Result<void> EndpointGateway::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetEndpointGatewayID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting endpoint gateway {{.endpointGWID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"endpointGWID", *id}})));
  client::endpoint_gateways::GetEndpointGatewayParams params;
  params.ID = *id;
  params.Maturity = Maturity();
  auto got = client_->GetEndpointGateway(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show endpoint gateway."), got.error(), ui_));
  models::EndpointGateway gateway = got->Payload.value_or(models::EndpointGateway{});
  IpsResult ips = FetchIps(*id);
  if (ips.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list reserved ips binding with the endpoint gateway."),
                                 *ips.Error, ui_));
  gateway.Ips = std::move(ips.List);
  if (*format == "JSON") return common::WriteRecordJSON(gateway, ui_);
  PrintEndpointGateway(ui_, gateway, false);
  return {};
}

Result<void> EndpointGateway::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetEndpointGatewayID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  if (name.empty()) return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  if (*format != "JSON")
    ui_.Verbose(TranslateText(
        "Updating endpoint gateway {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
        ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::endpoint_gateways::UpdateEndpointGatewayParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateEndpointGateway(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update endpoint gateway."), updated.error(), ui_));
  models::EndpointGateway gateway = updated->Payload.value_or(models::EndpointGateway{});
  if (*format == "JSON") return common::WriteRecordJSON(gateway, ui_);
  PrintEndpointGateway(ui_, gateway, false);
  return {};
}

Result<void> EndpointGateway::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete endpoint gateway {{.endpointGWID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting endpoint gateway {{.endpointGWID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Endpoint gateway {{.ID}} is deleted.",
      .deleted_many = "Endpoint gateway {{.IDs}} are deleted.",
      .failed = "Failed to delete endpoint gateway {{.IDs}}.",
      .id_field = "endpointGWID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) { return GetEndpointGatewayIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::endpoint_gateways::DeleteEndpointGatewayParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteEndpointGateway(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::endpoint_gateways
