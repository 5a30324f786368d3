// The views of the endpoint gateway family: a gateway in list or get mode, the table
// of its reserved IPs, and the entries of the target listing.
#include "commands/common/display.hpp"
#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "models/endpoint_gateway.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "support/json.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using common::OrDash;
using plugin::TranslateText;

// The row labels of the gateway view, translated once.
struct EgwLabels {
  // Each label is translated once, when L() first builds the static instance.
  std::string Created = TranslateText("Created"), HealthState = TranslateText("Health State"), ID = TranslateText("ID"),
              LifecycleState = TranslateText("Lifecycle State"), Name = TranslateText("Name"),
              PrivateIPs = TranslateText("Private IPs"), ResourceGroup = TranslateText("Resource Group"),
              SecurityGroups = TranslateText("Security groups"), Target = TranslateText("Target"),
              TargetType = TranslateText("Target Type"), VPC = TranslateText("VPC"),
              ServiceEndpoints = TranslateText("Service Endpoints");
};
// Function-local static, built on first use. C++ makes that first initialization happen exactly
// once, even across threads.
const EgwLabels& L() {
  static const EgwLabels l;
  return l;
}

// Joins with ", ", for example {"a","b"} gives "a, b". An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// A non-empty target name is preferred. Otherwise the CRN is shown, and "-" when there is no
// target at all.
std::string TargetText(const models::EndpointGateway& g) {
  if (!g.Target) return "-";
  if (g.Target->Name && !g.Target->Name->empty()) return *g.Target->Name;
  return OrDash(g.Target->Crn);
}

// The list of service endpoints wins when it has entries. Otherwise the single ServiceEndpoint
// field is used.
std::string ServiceEndpoints(const models::EndpointGateway& g) {
  if (g.ServiceEndpoints && !g.ServiceEndpoints->empty()) return Joined(*g.ServiceEndpoints);
  return OrDash(g.ServiceEndpoint);
}

// Skips null entries and entries without an address. No usable address gives an empty string, not
// a dash.
std::string Addresses(const models::EndpointGateway& g) {
  std::vector<std::string> out;
  if (g.Ips)
    for (const auto& ip : *g.Ips)
      if (ip && ip->Address) out.push_back(*ip->Address);
  return Joined(out);
}

// Three states: "true", "false", or "-" when the value is absent.
std::string BoolText(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

}  // namespace

// Returns "-" for no IPs. A null entry is rendered from a default ReservedIP, and the subnet ID
// comes from parsing each entry's href.
std::string PrintIPs(const std::vector<std::optional<models::ReservedIP>>& ips) {
  if (ips.empty()) return "-";
  std::vector<std::vector<std::string>> rows;
  for (const auto& ip : ips) {
    // Null entries still produce a row, so the row count always matches the input.
    models::ReservedIP r = ip.value_or(models::ReservedIP{});
    rows.push_back({OrDash(r.ID), OrDash(r.Name), OrDash(r.Address),
                    r.Href ? common::GetSubnetIDFromReservedIPHref(*r.Href) : "-", BoolText(r.AutoDelete)});
  }
  return common::TableText({TranslateText("ID"), TranslateText("Name"), TranslateText("Address"),
                            TranslateText("Subnet ID"), TranslateText("Auto Delete")},
                           rows);
}

// In list mode, CRN, target type and creation time are dropped. VPC, private IPs and resource
// group are shortened there. The row order is the same in both modes.
void PrintEndpointGateway(sdk::terminal::UI& ui, const models::EndpointGateway& g, bool list_mode) {
  const auto& l = L();
  std::vector<std::vector<std::string>> rows{{l.ID, OrDash(g.ID)}, {l.Name, OrDash(g.Name)}};
  if (!list_mode) rows.push_back({common::Titles().CRN, OrDash(g.Crn)});
  rows.push_back({l.Target, TargetText(g)});
  if (!list_mode) rows.push_back({l.TargetType, g.Target ? OrDash(g.Target->ResourceType) : "-"});
  // In list mode, a bare VPC ID is shown when present. Otherwise the full reference printer is
  // used.
  if (list_mode && g.Vpc && g.Vpc->ID)
    rows.push_back({l.VPC, *g.Vpc->ID});
  else
    rows.push_back({l.VPC, common::PrintVPCReference(g.Vpc)});
  // List mode joins the addresses on one line. Get mode nests a full table of the reserved IPs.
  if (list_mode)
    rows.push_back({l.PrivateIPs, Addresses(g)});
  else
    rows.push_back({l.PrivateIPs, PrintIPs(g.Ips.value_or(std::vector<std::optional<models::ReservedIP>>{}))});
  rows.push_back({l.ServiceEndpoints, ServiceEndpoints(g)});
  rows.push_back({l.LifecycleState, OrDash(g.LifecycleState)});
  rows.push_back({l.HealthState, OrDash(g.HealthState)});
  // The security group row appears only when the SECURITY_GROUP_TARGET_VPE feature is on, in both
  // modes.
  if (plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET_VPE"))
    rows.push_back({l.SecurityGroups, common::PrintSecurityGroupTargetReferences(g.SecurityGroups)});
  if (!list_mode) rows.push_back({l.Created, common::DisplayCreatedAt(g.CreatedAt)});
  // List mode shows just a non-empty group name. Otherwise the reference printer is used.
  if (list_mode && g.ResourceGroup && !g.ResourceGroup->Name.empty())
    rows.push_back({l.ResourceGroup, g.ResourceGroup->Name});
  else
    rows.push_back({l.ResourceGroup, common::PrintResourceGroupReference(g.ResourceGroup)});
  common::PrintKeyValues(ui, rows);
}

// Any resource type other than exactly "provider_infrastructure_service" is shown as
// provider_cloud_service. Only that second kind gets a location row, even when the location is
// empty.
void PrintTargetItem(sdk::terminal::UI& ui, const ServiceTarget& t) {
  const bool infrastructure = t.ResourceType == "provider_infrastructure_service";
  std::vector<std::vector<std::string>> rows;
  if (!t.CRN.empty()) rows.push_back({TranslateText("CRN"), t.CRN});
  if (!t.ParentID.empty()) rows.push_back({TranslateText("Parent"), t.ParentID});
  rows.push_back({TranslateText("Name"), t.Name});
  rows.push_back(
      {TranslateText("Resource type"), infrastructure ? "provider_infrastructure_service" : "provider_cloud_service"});
  if (!t.EndpointType.empty()) rows.push_back({TranslateText("Endpoint type"), t.EndpointType});
  if (!t.FQDNs.empty()) rows.push_back({TranslateText("Full qualified domain names"), Joined(t.FQDNs)});
  if (!infrastructure) rows.push_back({TranslateText("Service location"), t.Location});
  common::PrintKeyValues(ui, rows);
}

// Writes one JSON array with an object per target, in a fixed key order. An empty target list
// gives an empty array.
Result<void> WriteTargetsJSON(const std::vector<ServiceTarget>& targets, sdk::terminal::UI& ui) {
  json::Writer w;
  w.BeginArray();
  for (const ServiceTarget& t : targets) {
    w.BeginObject();
    // Empty strings are left out as keys entirely, instead of being written as "".
    auto text = [&w](const char* key, const std::string& value) {
      if (!value.empty()) w.Key(key).String(value);
    };
    text("parent_id", t.ParentID);
    text("crn", t.CRN);
    text("name", t.Name);
    text("resource_type", t.ResourceType);
    text("endpoint_type", t.EndpointType);
    // The domain name array is written only when there is at least one name.
    if (!t.FQDNs.empty()) {
      w.Key("fully_qualified_domain_names").BeginArray();
      for (const std::string& name : t.FQDNs) w.String(name);
      w.EndArray();
    }
    text("location", t.Location);
    w.EndObject();
  }
  w.EndArray();
  return plugin::WriteJSONText(w.str(), ui);
}

}  // namespace qv::commands::endpoint_gateways
