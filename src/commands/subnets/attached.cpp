// Subnet get, and with --show-attached what sits in the subnet: its reserved IPs, the
// instances with an interface in it, its VPN gateways and the load balancers on it,
// each looked up by a task of its own while the others run.
#include <set>

#include "client/compute/compute.hpp"
#include "client/load_balancers/load_balancers.hpp"
#include "client/subnets/subnets.hpp"
#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/pages.hpp"
#include "commands/subnets/display.hpp"
#include "commands/subnets/subnets.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::subnets {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The messages of the lookup tasks; on success the lists are present, maybe empty.
struct InsResult {
  std::vector<std::optional<models::Instance>> List;
  std::vector<NetworkInterface> ListNics;
  std::optional<qv::Error> Error;
};
struct VPNResult {
  std::vector<std::optional<models::VPNGateway>> List;
  std::optional<qv::Error> Error;
};
struct LBResult {
  std::vector<std::optional<models::LoadBalancer>> List;
  std::optional<qv::Error> Error;
};

bool InSubnet(const std::optional<models::SubnetReference>& ref, const std::string& subnet_id) {
  return ref && ref->ID == subnet_id;
}

// Every instance is read and filtered here; the API's subnet filters are not used.
InsResult AttachedInstances(client::compute::Client& compute, const std::string& subnet_id) {
  InsResult result;
  std::set<std::string> seen;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::compute::ListInstancesParams params;
        if (!start.empty()) params.Start = start;
        return compute.ListInstances(params);
      },
      [&](const models::InstanceCollection& page) {
        for (const auto& instance : page.Instances.value_or(common::RecordList<models::Instance>::value_type{})) {
          if (!instance) continue;
          for (const auto& nic : instance->NetworkInterfaces.value_or(
                   common::RecordList<models::NetworkInterfaceInstanceContextReference>::value_type{})) {
            if (!nic || !InSubnet(nic->Subnet, subnet_id)) continue;
            result.ListNics.push_back({nic->ID, nic->Name, nic->PrimaryIPV4Address, instance->ID, instance->Name});
            if (seen.insert(instance->ID.value_or("")).second) result.List.push_back(instance);
          }
        }
      });
  return result;
}

VPNResult AttachedVPNs(client::vpn_gateways::Client& vpn, const std::string& subnet_id) {
  VPNResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::vpn_gateways::ListVpnGatewaysParams params;
        if (!start.empty()) params.Start = start;
        return vpn.ListVpnGateways(params);
      },
      [&](const models::VPNGatewayCollection& page) {
        for (const auto& gateway : page.VpnGateways.value_or(common::RecordList<models::VPNGateway>::value_type{}))
          if (gateway && InSubnet(gateway->Subnet, subnet_id)) result.List.push_back(gateway);
      });
  return result;
}

// Only the first page of load balancers is looked at.
LBResult AttachedLBs(client::load_balancers::Client& lbs, const std::string& subnet_id) {
  client::load_balancers::ListLoadBalancersParams params;
  auto page = lbs.ListLoadBalancers(params);
  if (!page) return {.List = {}, .Error = page.error()};
  LBResult result;
  if (!page->Payload) return result;
  for (const auto& lb : page->Payload->LoadBalancers.value_or(common::RecordList<models::LoadBalancer>::value_type{})) {
    if (!lb) continue;
    for (const auto& subnet : lb->Subnets.value_or(common::RecordList<models::SubnetReference>::value_type{}))
      if (subnet && subnet->ID == subnet_id) {
        result.List.push_back(lb);
        break;
      }
  }
  return result;
}

// A failed lookup prints its line and its error, and is noted; the view goes on
// without that list. Else `keep` takes the result.
template <class R, class Keep>
void Take(UI& ui, R result, const std::string& failure, bool& failed, Keep keep) {
  if (!result.Error) return keep(result);
  (void)common::FailedTo(failure, *result.Error, ui);
  failed = true;
}

}  // namespace

Result<void> Subnets::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSubnetID(ctx);
  if (!id) return Fail(id.error());
  const bool attached = ctx.Bool("show-attached"), json = *format == "JSON";
  plugin::Fields fields = ProgressFields(context_, *config_, true);
  fields["SubnetID"] = *id;
  ui_.Verbose(
      TranslateText("Getting subnet {{.SubnetID}} under account {{.AccountName}} as user {{.Username}}...", fields));
  client::subnets::SubnetParams params;
  params.ID = *id;
  auto got = client_->GetSubnet(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  const models::Subnet subnet = got->Payload.value_or(models::Subnet{});
  if (!attached) {
    if (json) return common::WriteRecordJSON(subnet, ui_);
    PrintSubnet(ui_, subnet);
    return {};
  }

  // All lookups run at once; their results are taken in this fixed order.
  std::optional<Task<IPResult>> ips;
  if (plugin::IsFeatureEnabled("RESERVED_IP")) ips.emplace(Spawn([this, id = *id] { return FetchAllReservedIPs(id); }));
  auto instances = Spawn([this, id = *id] { return AttachedInstances(*compute_, id); });
  auto vpns = Spawn([this, id = *id] { return AttachedVPNs(*vpn_, id); });
  auto lbs = Spawn([this, id = *id] { return AttachedLBs(*lb_, id); });
  SubnetAttachedResources view;
  view.Subnet = &subnet;
  bool failed = false;
  if (ips)
    Take(ui_, ips->Get(), TranslateText("Failed to list reserved IPs."), failed,
         [&](IPResult& r) { view.ReservedIPs = r.List; });
  Take(ui_, instances.Get(), TranslateText("Failed to list instances."), failed, [&](InsResult& r) {
    view.Instances = r.List;
    view.Interfaces = r.ListNics;
  });
  Take(ui_, vpns.Get(), TranslateText("Failed to list vpn gateways."), failed,
       [&](VPNResult& r) { view.VpnGateways = r.List; });
  Take(ui_, lbs.Get(), TranslateText("Failed to list load balancers."), failed,
       [&](LBResult& r) { view.LoadBalancers = r.List; });

  if (json) {
    if (auto w = WriteSubnetAttachedJSON(ui_, view); !w) return w;
  } else {
    PrintSubnet(ui_, view);
  }
  // A view with a list missing is not a success.
  if (failed) return Fail(plugin::FailWithError("", ui_));
  return {};
}

}  // namespace qv::commands::subnets
