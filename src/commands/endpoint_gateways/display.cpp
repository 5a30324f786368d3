// The views of the endpoint gateway family: a gateway in list or get mode, and the
// table of its reserved IPs.
#include "commands/common/display.hpp"
#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "models/endpoint_gateway.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using common::OrDash;
using plugin::TranslateText;

// The row labels of the gateway view, translated once.
struct EgwLabels {
  std::string Created = TranslateText("Created"), HealthState = TranslateText("Health State"),
              ID = TranslateText("ID"), LifecycleState = TranslateText("Lifecycle State"), Name = TranslateText("Name"),
              PrivateIPs = TranslateText("Private IPs"), ResourceGroup = TranslateText("Resource Group"),
              SecurityGroups = TranslateText("Security groups"), Target = TranslateText("Target"),
              TargetType = TranslateText("Target Type"), VPC = TranslateText("VPC"),
              ServiceEndpoints = TranslateText("Service Endpoints");
};
const EgwLabels& L() {
  static const EgwLabels l;
  return l;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

std::string TargetText(const models::EndpointGateway& g) {
  if (!g.Target) return "-";
  if (g.Target->Name && !g.Target->Name->empty()) return *g.Target->Name;
  return OrDash(g.Target->Crn);
}

std::string ServiceEndpoints(const models::EndpointGateway& g) {
  if (g.ServiceEndpoints && !g.ServiceEndpoints->empty()) return Joined(*g.ServiceEndpoints);
  return OrDash(g.ServiceEndpoint);
}

std::string Addresses(const models::EndpointGateway& g) {
  std::vector<std::string> out;
  if (g.Ips)
    for (const auto& ip : *g.Ips)
      if (ip && ip->Address) out.push_back(*ip->Address);
  return Joined(out);
}

std::string BoolText(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

}  // namespace

std::string PrintIPs(const std::vector<std::optional<models::ReservedIP>>& ips) {
  if (ips.empty()) return "-";
  std::vector<std::vector<std::string>> rows;
  for (const auto& ip : ips) {
    models::ReservedIP r = ip.value_or(models::ReservedIP{});
    rows.push_back({OrDash(r.ID), OrDash(r.Name), OrDash(r.Address),
                    r.Href ? common::GetSubnetIDFromReservedIPHref(*r.Href) : "-", BoolText(r.AutoDelete)});
  }
  return common::TableText({TranslateText("ID"), TranslateText("Name"), TranslateText("Address"),
                            TranslateText("Subnet ID"), TranslateText("Auto Delete")},
                           rows);
}

void PrintEndpointGateway(sdk::terminal::UI& ui, const models::EndpointGateway& g, bool list_mode) {
  const auto& l = L();
  std::vector<std::vector<std::string>> rows{{l.ID, OrDash(g.ID)}, {l.Name, OrDash(g.Name)}};
  if (!list_mode) rows.push_back({common::Titles().CRN, OrDash(g.Crn)});
  rows.push_back({l.Target, TargetText(g)});
  if (!list_mode) rows.push_back({l.TargetType, g.Target ? OrDash(g.Target->ResourceType) : "-"});
  if (list_mode && g.Vpc && g.Vpc->ID)
    rows.push_back({l.VPC, *g.Vpc->ID});
  else
    rows.push_back({l.VPC, common::PrintVPCReference(g.Vpc)});
  if (list_mode)
    rows.push_back({l.PrivateIPs, Addresses(g)});
  else
    rows.push_back({l.PrivateIPs, PrintIPs(g.Ips.value_or(std::vector<std::optional<models::ReservedIP>>{}))});
  rows.push_back({l.ServiceEndpoints, ServiceEndpoints(g)});
  rows.push_back({l.LifecycleState, OrDash(g.LifecycleState)});
  rows.push_back({l.HealthState, OrDash(g.HealthState)});
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET_VPE"))
    rows.push_back({l.SecurityGroups, common::PrintSecurityGroupTargetReferences(g.SecurityGroups)});
  if (!list_mode) rows.push_back({l.Created, common::DisplayCreatedAt(g.CreatedAt)});
  if (list_mode && g.ResourceGroup && !g.ResourceGroup->Name.empty())
    rows.push_back({l.ResourceGroup, g.ResourceGroup->Name});
  else
    rows.push_back({l.ResourceGroup, common::PrintResourceGroupReference(g.ResourceGroup)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::endpoint_gateways
