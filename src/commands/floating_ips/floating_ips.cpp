/*
 * Wires the floating IP command object to its clients and implements the helpers its commands
 * share. These are reading the FLOATING_IP input, paging through floating IPs and instances, and
 * turning instance and interface names into an interface ID. The constructor builds a floating IP
 * client and a compute client from the plugin context and takes the core config. The UI and
 * context are held by reference, so they must outlive the object. FetchPages leaves records in
 * their pages, because List keeps pointers into them, while GetAllInstances flattens its pages
 * into one list.
 */
#include "commands/floating_ips/floating_ips.hpp"

#include "api/services/platform.hpp"
#include "client/compute/compute.hpp"
#include "client/floating_ips/floating_ips.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::commands::floating_ips {

FloatingIPs::FloatingIPs(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::floating_ips::Client>(common::NewFloatingIPClient(context))),
      compute_(std::make_unique<client::compute::Client>(common::NewComputeClient(context))),
      config_(api::services::GetCoreConfig()) {}

FloatingIPs::~FloatingIPs() = default;

Result<std::vector<std::string>> FloatingIPs::GetFloatingIPIDs(InvocationContext& ctx, bool slice) {
  common::ArgFlagParam ip{
      .ResourceType = common::kFloatingIP, .ArgName = "FLOATING_IP", .IDFlag = "id", .NameFlag = "n", .IsSlice = slice};
  // Only one input spec is passed, so front() holds its resolved values, whether given by ID or
  // through -n.
  auto values = common::ResolveInputs(ctx, context_, ui_, {ip});
  if (!values) return Fail(values.error());
  return values->front();
}

Result<std::string> FloatingIPs::GetFloatingIPID(InvocationContext& ctx) {
  auto ids = GetFloatingIPIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // Yields an empty string when no value was resolved.
  return ids->empty() ? std::string() : ids->front();
}

common::ListedPages<models::FloatingIP> FloatingIPs::FetchPages() {
  return common::FetchPages(
      [&](const std::string& start) {
        client::floating_ips::ListFloatingIpsParams params;
        // The first request has an empty start and sends no Start. Later requests pass the token
        // of the next page.
        if (!start.empty()) params.Start = start;
        return client_->ListFloatingIps(params);
      },
      &models::FloatingIPCollection::FloatingIps);
}

Result<InstanceList> FloatingIPs::GetAllInstances() {
  common::ListedPages<models::Instance> listed = common::FetchPages(
      [&](const std::string& start) {
        client::compute::ListInstancesParams params;
        if (!start.empty()) params.Start = start;
        return compute_->ListInstances(params);
      },
      &models::InstanceCollection::Instances);
  // Any page error fails the whole fetch, and the pages already read are dropped.
  if (listed.Error) return Fail(*listed.Error);
  return common::Flatten(listed.Pages);
}

Result<std::string> FloatingIPs::ResolveTargetNames(InvocationContext& ctx, bool json) {
  std::string instance_name = ctx.String("target-instance-name");
  std::string interface_name = ctx.String("target-interface-name");
  // Neither name given means no target. CheckTargetNames has already rejected giving only one of
  // the two.
  if (instance_name.empty() && interface_name.empty()) return std::string();
  auto instance = common::SelectResourceID(instance_name, json, context_, ui_, common::kInstance, {});
  if (!instance) return Fail(plugin::FailGotError(instance.error(), ui_));
  auto nic =
      common::SelectResourceID(interface_name, json, context_, ui_, common::kInstanceNetworkInterface, {*instance});
  if (!nic) return Fail(plugin::FailGotError(nic.error(), ui_));
  return *nic;
}

}  // namespace qv::commands::floating_ips
