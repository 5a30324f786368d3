/*
 * Builds the terminal output for load balancers and their profiles: a list table, a key/value view
 * of one load balancer, a statistics view, and a profile table and view. Every printer takes its
 * column and row titles from one translated Headings record, which LBHeadings builds on first use
 * and then keeps. Small helpers turn optional fields into text and write "-" for what is absent.
 * Some rows and columns appear only when a feature flag is on, so the heading list and each row
 * must be extended under the same test.
 */
#include "commands/load_balancers/display.hpp"

#include <cctype>
#include <cstdio>

#include "commands/common/display.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::OrDash;
using plugin::TranslateText;

// Each heading is translated exactly once here. Because LBHeadings caches the result, a change of
// translation after the first call is never seen. Several members share the text "Type" or "Port",
// but they stay separate so that each view picks its own.
Headings MakeLBHeadings() {
  Headings h;
  h.Action = TranslateText("Action");
  h.ID = TranslateText("ID");
  h.Href = TranslateText("Href");
  h.Name = TranslateText("Name");
  h.Created = TranslateText("Created");
  h.Condition = TranslateText("Condition");
  h.Field = TranslateText("Field");
  h.Value = TranslateText("Value");
  h.SecurityGroups = TranslateText("Security groups");
  h.RuleType = TranslateText("Type");
  h.HostName = TranslateText("Host name");
  h.IsPublic = TranslateText("Is public");
  h.Listeners = TranslateText("Listeners");
  h.OperatingStatus = TranslateText("Operating status");
  h.Pools = TranslateText("Pools");
  h.PrivateIPs = TranslateText("Private IPs");
  h.ProvisionStatus = TranslateText("Provision status");
  h.PublicIPs = TranslateText("Public IPs");
  h.Subnets = TranslateText("Subnets");
  h.ResourceGroup = TranslateText("Resource group");
  h.Rules = TranslateText("Rules");
  h.CertificateInstance = TranslateText("Certificate instance");
  h.ConnectionLimit = TranslateText("Connection limit");
  h.Port = TranslateText("Port");
  h.Priority = TranslateText("Priority");
  h.Protocol = TranslateText("Protocol");
  h.InstanceGroup = TranslateText("Instance group");
  h.DefaultPool = TranslateText("Default pool");
  h.Policies = TranslateText("Policies");
  h.ActiveConnections = TranslateText("Active connections");
  h.ConnectionRate = TranslateText("Connection rate");
  h.DataProcessedThisMonth = TranslateText("Date processed this month");
  h.Throughput = TranslateText("Throughput");
  h.Algorithm = TranslateText("Algorithm");
  h.HealthMonitor = TranslateText("Health monitor");
  h.Delay = TranslateText("Delay");
  h.Retries = TranslateText("Retries");
  h.Timeout = TranslateText("Timeout");
  h.HealthMonitorType = TranslateText("Type");
  h.HealthMonitorPort = TranslateText("Port");
  h.HTTPStatusCode = TranslateText("HTTP status code");
  h.SessionPersistence = TranslateText("Session persistence");
  h.SessionPersistenceType = TranslateText("Type");
  h.CookieName = TranslateText("Cookie name");
  h.Members = TranslateText("Members");
  h.Target = TranslateText("Target");
  h.URL = TranslateText("URL");
  h.Weight = TranslateText("Weight");
  h.Health = TranslateText("Health");
  h.HealthMonitorURL = TranslateText("Health monitor URL");
  h.Family = TranslateText("Family");
  h.SupportedLoggingTypes = TranslateText("Supported logging types");
  h.DatapathLoggingActive = TranslateText("Datapath logging active");
  h.ProxyProtocol = TranslateText("Proxy protocol");
  h.AcceptProxyProtocol = TranslateText("Accept proxy protocol");
  h.SecurityGroupsSupported = TranslateText("Security groups supported");
  return h;
}

// There are three states: an absent value gives "-", and a present one gives the literal,
// untranslated word "true" or "false".
std::string LBBoolText(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

// Each item's text joined by ", "; "-" without a list.
template <class T, class F>
std::string LBJoined(const std::optional<std::vector<std::optional<T>>>& list, F text) {
  // An absent list prints "-", but a present empty list returns "" because the loop never runs.
  // For example, items "a" and "b" give "a, b".
  if (!list) return "-";
  std::string out;
  for (const auto& item : *list) {
    // The test is on the text built so far, so if the leading items produce empty text, no
    // separator is added before the next one.
    if (!out.empty()) out += ", ";
    out += text(item);
  }
  return out;
}

std::string SubnetNames(const models::LoadBalancer& lb) {
  // The name is preferred over the ID. A missing entry shows as "-" in its place in the list.
  return LBJoined(lb.Subnets, [](const std::optional<models::SubnetReference>& s) -> std::string {
    if (!s) return "-";
    if (s->Name) return *s->Name;
    return OrDash(s->ID);
  });
}

std::string IPAddresses(const std::optional<std::vector<std::optional<api::IP>>>& ips) {
  // A missing address entry adds empty text. It therefore shows only as an extra separator, or as
  // nothing at the head of the list.
  return LBJoined(ips, [](const std::optional<api::IP>& ip) { return ip ? ip->Address : std::string(); });
}

// The supported security groups: the plural record first, else the singular one.
std::optional<bool> LBGroupsSupported(const models::LoadBalancer& lb) {
  // The plural value is returned whenever it is present, even when it holds false. Only an absent
  // plural record falls back to the singular one.
  return lb.SecurityGroupsSupported ? lb.SecurityGroupsSupported : lb.SecurityGroupSupported;
}
std::optional<bool> ProfileGroupsSupported(const models::LoadBalancerProfile& p) {
  // This uses the same precedence as LBGroupsSupported. Here each profile record carries its flag
  // in a Value member, which is returned as it is.
  if (p.SecurityGroupsSupported) return p.SecurityGroupsSupported->Value;
  if (p.SecurityGroupSupported) return p.SecurityGroupSupported->Value;
  return std::nullopt;
}

std::string LoggingTypes(const models::LoadBalancerProfile& p, const char* separator) {
  std::string out;
  // A missing logging record, or a record with no list, gives an empty string and never "-".
  if (!p.LoggingSupported || !p.LoggingSupported->Value) return out;
  // The types are joined with the caller's separator: "," in the profile table and ", " in the
  // single-profile view.
  for (const std::string& type : *p.LoggingSupported->Value) {
    if (!out.empty()) out += separator;
    out += type;
  }
  return out;
}

template <class T>
std::string Integer(const std::optional<T>& value) {
  // An absent value gives "-". Otherwise std::to_string prints the number in plain decimal.
  return value ? std::to_string(*value) : "-";
}
std::string Fixed(const std::optional<float>& value) {
  if (!value) return "-";
  char buf[64];
  // "%f" always prints six decimals, so a rate of 1.5 shows as "1.500000".
  std::snprintf(buf, sizeof buf, "%f", static_cast<double>(*value));
  return buf;
}

}  // namespace

const Headings& LBHeadings() {
  // A function-local static is initialized once, and thread-safely since C++11. Every printer
  // receives this same object.
  static const Headings h = MakeLBHeadings();
  return h;
}

// The text is lowered first, so both "Application" (as returned by FamilyText) and "APPLICATION"
// match. The dash that FamilyText gives for a missing family does not.
bool IsApplicationFamily(const std::string& family) { return AsciiLower(family) == "application"; }

std::string FamilyText(const models::LoadBalancer& lb) {
  // A load balancer with no profile is reported as the application family. One with a profile but
  // no family text shows "-", which IsApplicationFamily rejects.
  if (!lb.Profile) return "Application";
  return OrDash(lb.Profile->Family);
}

void PrintLoadBalancers(UI& ui, const LoadBalancerRefs& lbs) {
  // Empty input prints only the message, not an empty table.
  if (lbs.empty()) {
    ui.Print(TranslateText("No load balancers were found."));
    return;
  }
  const Headings& h = LBHeadings();
  // The flag is read once, so the Family heading and every row's Family cell are added under the
  // same value; otherwise the columns could misalign.
  const bool families = plugin::IsFeatureEnabled("NETWORK_LOADBALANCER");
  std::vector<std::string> headings{h.ID, h.Name};
  if (families) headings.push_back(h.Family);
  for (const std::string* t : {&h.Subnets, &h.IsPublic, &h.ProvisionStatus, &h.OperatingStatus, &h.ResourceGroup})
    headings.push_back(*t);
  auto table = ui.Table(headings);
  // This default record stands in for an empty optional, so such a row prints the helpers' dash
  // output.
  const models::LoadBalancer none{};
  // These strings are declared outside the loop because the row holds views into them. Each one is
  // overwritten per row only after AddViews has taken the previous row.
  std::string family, subnets, is_public;
  for (const auto* item : lbs) {
    // Each element is a pointer to an optional. The pointer itself is dereferenced unchecked, so
    // it must not be null.
    const models::LoadBalancer& lb = *item ? **item : none;
    // The row's cells are views of the record's texts and of these; the table copies them.
    subnets = SubnetNames(lb);
    is_public = LBBoolText(lb.IsPublic);
    // There are at most eight cells: ID, Name, the optional Family and the five fixed ones. This
    // matches the seven or eight headings built above.
    std::string_view row[8];
    size_t k = 0;
    row[k++] = common::OrDashView(lb.ID);
    row[k++] = common::OrDashView(lb.Name);
    // The family text is assigned into the outer string so that the view stays valid until
    // AddViews.
    if (families) row[k++] = family = FamilyText(lb);
    for (std::string_view cell : {std::string_view(subnets), std::string_view(is_public),
                                  common::OrDashView(lb.ProvisioningStatus), common::OrDashView(lb.OperatingStatus),
                                  common::GroupNameOrIDView(lb.ResourceGroup)})
      row[k++] = cell;
    table->AddViews(std::span<const std::string_view>(row, k));
  }
  table->Print();
}

void PrintLoadBalancer(UI& ui, const models::LoadBalancer& lb) {
  const Headings& h = LBHeadings();
  const bool families = plugin::IsFeatureEnabled("NETWORK_LOADBALANCER");
  // FamilyText is computed even when the family flag is off, because the datapath test and the
  // security group test below both depend on it.
  const std::string family = FamilyText(lb);
  std::vector<std::vector<std::string>> rows{
      {h.ID, OrDash(lb.ID)}, {h.Name, OrDash(lb.Name)}, {common::Titles().CRN, OrDash(lb.Crn)}};
  if (families) rows.push_back({h.Family, family});
  // Under LB_DATALOG, the datapath row appears either when families are not shown at all or when
  // the family is application.
  if (plugin::IsFeatureEnabled("LB_DATALOG") && (!families || IsApplicationFamily(family))) {
    // A missing logging record or datapath record gives "false" rather than "-".
    bool active = lb.Logging && lb.Logging->Datapath && lb.Logging->Datapath->Active;
    rows.push_back({h.DatapathLoggingActive, active ? "true" : "false"});
  }
  // These rows always follow, in this fixed order, after the optional family and datapath rows.
  rows.insert(rows.end(), {{h.HostName, OrDash(lb.Hostname)},
                           {h.Subnets, common::PrintSubnetReferences(lb.Subnets)},
                           {h.PublicIPs, IPAddresses(lb.PublicIps)},
                           {h.PrivateIPs, IPAddresses(lb.PrivateIps)},
                           {h.ProvisionStatus, OrDash(lb.ProvisioningStatus)},
                           {h.OperatingStatus, OrDash(lb.OperatingStatus)},
                           {h.IsPublic, LBBoolText(lb.IsPublic)},
                           {h.Listeners, LBJoined(lb.Listeners,
                                                  [](const std::optional<models::LoadBalancerListenerReference>& l) {
                                                    return l ? OrDash(l->ID) : std::string("-");
                                                  })},
                           {h.Pools, common::PrintPoolReferences(lb.Pools)},
                           {h.ResourceGroup, common::PrintResourceGroupReference(lb.ResourceGroup)},
                           {h.Created, common::DisplayCreatedAt(lb.CreatedAt)}});
  // Security groups are listed only for application-family load balancers, which includes those
  // without a profile, and only under SECURITY_GROUP_TARGET.
  if (IsApplicationFamily(family) && plugin::IsFeatureEnabled("SECURITY_GROUP_TARGET"))
    rows.push_back({h.SecurityGroups, common::PrintSecurityGroupTargetReferences(lb.SecurityGroups)});
  // The row is left out entirely when neither support record is present. Otherwise it shows true
  // or false.
  if (auto supported = LBGroupsSupported(lb)) rows.push_back({h.SecurityGroupsSupported, LBBoolText(supported)});
  common::PrintKeyValues(ui, rows);
}

void PrintStatistics(UI& ui, const models::LoadBalancerStatistics& s) {
  const Headings& h = LBHeadings();
  // Connection counts and monthly data print as integers. The connection rate and throughput print
  // as six-decimal fixed numbers.
  common::PrintKeyValues(ui, {{h.ActiveConnections, Integer(s.ActiveConnections)},
                              {h.ConnectionRate, Fixed(s.ConnectionRate)},
                              {h.DataProcessedThisMonth, Integer(s.DataProcessedThisMonth)},
                              {h.Throughput, Fixed(s.Throughput)}});
}

void PrintProfiles(UI& ui, const std::vector<models::LoadBalancerProfile>& profiles) {
  const Headings& h = LBHeadings();
  // The profile table always has these four columns, with no dependence on any feature flag.
  auto table = ui.Table({h.Name, h.Family, h.SupportedLoggingTypes, h.SecurityGroupsSupported});
  for (const models::LoadBalancerProfile& p : profiles)
    table->Add({OrDash(p.Name), OrDash(p.Family), LoggingTypes(p, ","),
                ProfileGroupsSupported(p).value_or(false) ? "true" : "false"});
  table->Print();
}

void PrintProfile(UI& ui, const models::LoadBalancerProfile& p) {
  const Headings& h = LBHeadings();
  std::vector<std::vector<std::string>> rows{{h.Name, OrDash(p.Name)}, {h.Family, OrDash(p.Family)}};
  // The row appears whenever a logging record exists, even one with no list, in which case its
  // value is empty.
  if (p.LoggingSupported) rows.push_back({h.SupportedLoggingTypes, LoggingTypes(p, ", ")});
  // A missing support value omits the row instead of printing "-".
  if (auto supported = ProfileGroupsSupported(p)) rows.push_back({h.SecurityGroupsSupported, LBBoolText(supported)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::load_balancers
