/*
 * Builds the dedicated host command object and the helpers its actions share. These turn the
 * positional arguments or the --id/-n options into host, host group and disk IDs through the
 * common resolver, and run the common delete flow with a chosen client delete method. The client
 * is made once per command object and owned through a unique_ptr, and the core configuration is
 * fetched at construction.
 */
#include "commands/dedicated_hosts/dedicated_hosts.hpp"

#include "api/services/platform.hpp"
#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"

namespace qv::commands::dedicated_hosts {

DedicatedHosts::DedicatedHosts(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::dedicated_hosts::Client>(common::NewDedicatedHostsClient(context))),
      config_(api::services::GetCoreConfig()) {}

// Defaulted here, where the client type is complete, so the unique_ptr to a type the header only
// forward-declares can be destroyed.
DedicatedHosts::~DedicatedHosts() = default;

Result<common::InputValues> DedicatedHosts::GetHostIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kDedicatedHost, .ArgName = "HOST", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice}});
}

Result<std::string> DedicatedHosts::GetHostID(InvocationContext& ctx) {
  auto values = GetHostIDs(ctx, false);
  if (!values) return Fail(values.error());
  // With slice false, this takes the first value of the only input requested as the single ID.
  return values->front().front();
}

Result<common::InputValues> DedicatedHosts::GetHostGroupIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kDedicatedHostGroup,
                                 .ArgName = "HOST_GROUP",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> DedicatedHosts::GetHostGroupID(InvocationContext& ctx) {
  auto values = GetHostGroupIDs(ctx, false);
  if (!values) return Fail(values.error());
  return values->front().front();
}

Result<std::pair<std::string, std::string>> DedicatedHosts::GetDiskID(InvocationContext& ctx) {
  // The host is listed first and the disk second, because the disk kind lists its records under a
  // host ID as parent. That is why a disk name is looked up among that host's disks only.
  auto values = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ResourceType = common::kDedicatedHost, .ArgName = "HOST", .IDFlag = "host-id", .NameFlag = "host-name"},
       {.ResourceType = common::kDedicatedHostDisk, .ArgName = "DISK", .IDFlag = "id", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return std::pair{(*values)[0].front(), (*values)[1].front()};
}

Result<void> DedicatedHosts::DeleteEach(InvocationContext& ctx, const common::DeleteTexts& texts, IDsInput ids,
                                        Remover remove) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, texts);
  // Deletion always asks for a slice, so one command can delete several hosts or groups.
  p.GetIDs = [this, ids](InvocationContext& c) { return (this->*ids)(c, true); };
  // Each item arrives as a vector of values, and only its first value, the ID, is sent. The
  // accepted reply is discarded; only a failure is passed on to the delete flow.
  p.DeleteFunc = [this, remove](const std::vector<std::string>& id) -> Result<void> {
    client::dedicated_hosts::IDParams params;
    params.ID = id.front();
    if (auto r = (client_.get()->*remove)(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::dedicated_hosts
