// The bare metal server list and view.
#include <algorithm>

#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Failure holds ForEachPage's error; Servers holds the pages appended before it.
struct ServersResult {
  ServerList Servers;
  std::optional<Error> Failure;
};

// The client is taken as a parameter so the fetch can run on a spawned task with no other state.
ServersResult FetchAllServers(client::bare_metal_servers::Client& client) {
  ServersResult result;
  result.Failure = common::ForEachPage(
      [&](const std::string& start) {
        client::bare_metal_servers::ListBareMetalServersParams params;
        if (!start.empty()) params.Start = start;
        return client.ListBareMetalServers(params);
      },
      [&](const models::BareMetalServerCollection& page) { common::Append(result.Servers, page.BareMetalServers); });
  return result;
}

}  // namespace

Result<void> BareMetalServers::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The first element of the result is the resource group ID filter; an empty ID presumably means
  // no filter.
  auto begun = common::BeginList(ui_, ctx, context_, *config_, TranslateText("bare metal servers"), true);
  if (!begun) return Fail(begun.error());
  const std::string group_id = begun->first;

  // The servers, the region's floating IPs and the account's resource groups at once.
  auto groups = common::SpawnPrefetchAllResourceGroups(context_);
  auto servers = Spawn([this] { return FetchAllServers(*client_); });
  auto ips = common::SpawnGetAllFloatingIPs(context_);
  ServersResult listed = servers.Get();
  if (listed.Failure)  // the fetches beside it given up
    return Fail(common::FailedTo(TranslateText("Failed to list bare metal servers."), *listed.Failure, ui_));
  // The resource group prefetch is waited on before the name lookups below.
  groups.Get();
  common::FloatingipResult floating = ips.Get();

  // Filtering by group happens before enrichment, so only the kept servers get names and floating
  // IPs.
  ServerList kept = common::InGroup(listed.Servers, group_id);
  for (auto& s : kept) {
    if (!s) continue;
    // The name is looked up only when the server has a non-empty group ID but no group name.
    if (s->ResourceGroup && s->ResourceGroup->ID && !s->ResourceGroup->ID->empty() && s->ResourceGroup->Name.empty())
      s->ResourceGroup->Name = common::GetResourceGroupNameByID(*s->ResourceGroup->ID, context_);
    // Without the region's list the servers keep their own references.
    if (!floating.Error) SetFloatingIPsForServer(*s, floating.FloatingIps);
  }
  // The list is sorted after enrichment, with the order given by ServerLess.
  std::sort(kept.begin(), kept.end(), ServerLess);

  // The servers are output before a floating IP failure is reported. The user still sees the list,
  // and the command then fails.
  if (*format == "JSON") {
    if (auto r = common::WriteRecordJSON(kept, ui_); !r) return r;
  } else if (kept.empty()) {
    ui_.Print(TranslateText("No bare metal servers were found."));
  } else {
    PrintServerTable(ui_, kept);
  }
  if (floating.Error)
    return Fail(common::FailedTo(TranslateText("Failed to list floating IPs."), *floating.Error, ui_));
  return {};
}

Result<void> BareMetalServers::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting bare metal server {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"Name", *id}})));
  client::bare_metal_servers::BareMetalServerParams params;
  params.ID = *id;
  auto got = client_->GetBareMetalServer(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show bare metal server."), got.error(), ui_));
  if (*format == "JSON") return common::WriteRecordJSON(got->Payload, ui_);
  // A response without a payload is printed as an empty server.
  return Print(got->Payload.value_or(models::BareMetalServer{}));
}

Result<void> BareMetalServers::Print(const models::BareMetalServer& server) {
  // The interfaces are read once, for the floating IP of every interface row; when
  // that fails the rows show "-" there, and the failure follows the view.
  std::optional<InterfaceList> interfaces;
  std::optional<Error> failed;
  // Interfaces are read only when the server lists at least one and has an ID. Otherwise
  // PrintServer receives null, just as it does after a failed read.
  if (server.NetworkInterfaces && !server.NetworkInterfaces->empty() && server.ID) {
    InterfaceList all;
    failed = common::ForEachPage(
        [&](const std::string& start) {
          client::bare_metal_servers::ListBareMetalServerNetworkInterfacesParams params;
          params.BareMetalServerID = *server.ID;
          if (!start.empty()) params.Start = start;
          return client_->ListBareMetalServerNetworkInterfaces(params);
        },
        [&](const models::BareMetalServerNetworkInterfaceCollection& page) {
          common::Append(all, page.NetworkInterfaces);
        });
    if (!failed) interfaces = std::move(all);
  }
  PrintServer(ui_, server, interfaces ? &*interfaces : nullptr);
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list network interfaces."), *failed, ui_));
  return {};
}

}  // namespace qv::commands::bare_metal_servers
