// The printers of what lies in a load balancer: listeners, their policies and the
// policies' rules, pools and their members. No API calls here.
#include "commands/common/display.hpp"
#include "commands/load_balancers/display.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::OrDash;
using plugin::IsFeatureEnabled;

// An absent value gives "-". A zero prints "0", unlike NonZeroOrDash.
std::string IntOrDash(const std::optional<int64_t>& value) { return value ? std::to_string(*value) : "-"; }
// A count where 0 means none (a connection limit, a port of the health check).
std::string NonZeroOrDash(int64_t value) { return value ? std::to_string(value) : "-"; }
// Prints literal, untranslated words for plain bool fields, which have no absent state.
std::string BoolWord(bool value) { return value ? "true" : "false"; }

// The IDs of the references joined by `separator`, "-" for one without ID; "" for none.
std::string ReferenceIDs(const std::optional<std::vector<std::optional<models::LoadBalancerItemReference>>>& refs) {
  // The IDs are joined with a bare "," and no space, so IDs r1, a missing entry and r3 give
  // "r1,-,r3". An absent list gives "" rather than "-".
  std::string out;
  if (!refs) return out;
  for (const auto& ref : *refs) {
    if (!out.empty()) out += ",";
    out += ref ? OrDash(ref->ID) : "-";
  }
  return out;
}

// The nested table of ID and Href, one row per reference.
std::string ReferenceTable(const std::vector<std::optional<models::LoadBalancerItemReference>>& refs) {
  std::vector<std::vector<std::string>> rows;
  // A missing reference becomes a row of two dashes, so every row keeps both columns.
  for (const auto& ref : refs)
    rows.push_back(ref ? std::vector<std::string>{OrDash(ref->ID), OrDash(ref->Href)}
                       : std::vector<std::string>{"-", "-"});
  // Both headings come from the same cached Headings object.
  return common::TableText({LBHeadings().ID, LBHeadings().Href}, rows);
}

std::string CertificateCRN(const models::LoadBalancerListener& l) {
  // A missing certificate instance and a certificate instance without a CRN both give "-".
  return l.CertificateInstance ? OrDash(l.CertificateInstance->Crn) : "-";
}
std::string DefaultPoolID(const models::LoadBalancerListener& l) {
  // A missing default pool and a default pool without an ID both give "-".
  return l.DefaultPool ? OrDash(l.DefaultPool->ID) : "-";
}

std::string PolicyTarget(const models::LoadBalancerListenerPolicyTargetReference& t) {
  const Headings& h = LBHeadings();
  // Builds a one-row nested table. A zero status code shows as "-".
  return common::TableText({h.ID, h.Name, h.HTTPStatusCode, h.URL},
                           {{OrDash(t.ID), OrDash(t.Name), NonZeroOrDash(t.HTTPStatusCode), OrDash(t.URL)}});
}

std::string HealthMonitorTable(const std::optional<models::LoadBalancerPoolHealthMonitorTemplate>& m) {
  const Headings& h = LBHeadings();
  // Six dashes stand in when there is no health monitor, so the nested table keeps its shape.
  std::vector<std::string> row(6, "-");
  if (m)
    row = {OrDash(m->Type),     NonZeroOrDash(m->Port),   m->URLPath,
           IntOrDash(m->Delay), IntOrDash(m->MaxRetries), IntOrDash(m->Timeout)};
  return common::TableText(
      {h.HealthMonitorType, h.HealthMonitorPort, h.HealthMonitorURL, h.Delay, h.Retries, h.Timeout}, {row});
}

std::string SessionPersistenceTable(const std::optional<models::LoadBalancerPoolSessionPersistence>& s) {
  const Headings& h = LBHeadings();
  std::vector<std::string> titles{h.SessionPersistenceType};
  std::vector<std::string> row{s ? OrDash(s->Type) : "-"};
  // The cookie-name heading and its cell are added under one test, so the title and row lengths
  // stay equal.
  if (IsFeatureEnabled("LB_COOKIE_PERSISTENT")) {
    titles.push_back(h.CookieName);
    row.push_back(s ? OrDash(s->CookieName) : "-");
  }
  return common::TableText(titles, {row});
}

std::string InstanceGroupRef(const std::optional<models::InstanceGroupReference>& group) {
  // With no group, both the ID and the name print as "-".
  if (!group) return common::PrintIDAndName("-", "-");
  return common::PrintIDAndName(OrDash(group->ID), OrDash(group->Name));
}

std::string PoolMemberIDs(const models::LoadBalancerPool& pool) {
  std::string out;
  // Joins the same way as ReferenceIDs, over the pool's member entries. With no member list the
  // result is "".
  if (!pool.Members) return out;
  for (const auto& m : *pool.Members) {
    if (!out.empty()) out += ",";
    out += m ? OrDash(m->ID) : "-";
  }
  return out;
}

}  // namespace

std::string MemberTargetText(const std::optional<models::LoadBalancerPoolMemberTarget>& target) {
  if (!target) return "-";
  // An empty address falls back to the instance ID. A target with neither shows "-".
  if (!target->Address.empty()) return target->Address;
  return OrDash(target->ID);
}

void PrintListeners(UI& ui, const Items<models::LoadBalancerListener>& listeners) {
  const Headings& h = LBHeadings();
  // The flag is read once, so the heading and every row's cell agree.
  const bool proxy = IsFeatureEnabled("LB_PROXY_PROTOCOL");
  std::vector<std::string> titles{h.ID,       h.CertificateInstance, h.ConnectionLimit, h.Port,
                                  h.Protocol, h.DefaultPool,         h.ProvisionStatus};
  if (proxy) titles.push_back(h.AcceptProxyProtocol);
  auto table = ui.Table(titles);
  for (const auto& item : listeners) {
    // value_or copies each listener, or a default one for an absent entry, so a missing entry
    // prints the helpers' dash output.
    const models::LoadBalancerListener l = item.value_or(models::LoadBalancerListener{});
    std::vector<std::string> row{
        OrDash(l.ID),       CertificateCRN(l), NonZeroOrDash(l.ConnectionLimit), IntOrDash(l.Port),
        OrDash(l.Protocol), DefaultPoolID(l),  OrDash(l.ProvisioningStatus)};
    // Accept proxy protocol always prints true or false, never "-".
    if (proxy) row.push_back(BoolWord(l.AcceptProxyProtocol));
    table->Add(row);
  }
  table->Print();
}

void PrintListener(UI& ui, const models::LoadBalancerListener& l) {
  const Headings& h = LBHeadings();
  std::vector<std::vector<std::string>> rows{{h.ID, OrDash(l.ID)},
                                             {h.CertificateInstance, CertificateCRN(l)},
                                             {h.ConnectionLimit, NonZeroOrDash(l.ConnectionLimit)},
                                             {h.Port, IntOrDash(l.Port)},
                                             {h.Protocol, OrDash(l.Protocol)},
                                             {h.DefaultPool, DefaultPoolID(l)}};
  // The proxy flag is read again here, and this row comes before Policies.
  if (IsFeatureEnabled("LB_PROXY_PROTOCOL")) rows.push_back({h.AcceptProxyProtocol, BoolWord(l.AcceptProxyProtocol)});
  // The Policies row appears only when the list is present. A present empty list gives an empty
  // nested table.
  if (l.Policies) rows.push_back({h.Policies, ReferenceTable(*l.Policies)});
  rows.push_back({h.ProvisionStatus, OrDash(l.ProvisioningStatus)});
  rows.push_back({h.Created, common::DisplayCreatedAt(l.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

void PrintPolicies(UI& ui, const Items<models::LoadBalancerListenerPolicy>& policies) {
  const Headings& h = LBHeadings();
  // The policy table has seven fixed columns, none of them flag-dependent.
  auto table = ui.Table({h.ID, h.Name, h.Action, h.Priority, h.ProvisionStatus, h.Rules, h.Created});
  for (const auto& item : policies) {
    const models::LoadBalancerListenerPolicy p = item.value_or(models::LoadBalancerListenerPolicy{});
    // The Rules cell holds the comma-joined rule IDs and is blank when the policy has no rule
    // list.
    table->Add({OrDash(p.ID), OrDash(p.Name), OrDash(p.Action), IntOrDash(p.Priority), OrDash(p.ProvisioningStatus),
                ReferenceIDs(p.Rules), common::DisplayCreatedAt(p.CreatedAt)});
  }
  table->Print();
}

void PrintPolicy(UI& ui, const models::LoadBalancerListenerPolicy& p) {
  const Headings& h = LBHeadings();
  std::vector<std::vector<std::string>> rows{{h.ID, OrDash(p.ID)},
                                             {h.Name, OrDash(p.Name)},
                                             {h.Action, OrDash(p.Action)},
                                             {h.Priority, IntOrDash(p.Priority)},
                                             {h.ProvisionStatus, OrDash(p.ProvisioningStatus)}};
  // The Target and Rules rows are optional, so the length of the view varies between policies.
  if (p.Target) rows.push_back({h.Target, PolicyTarget(*p.Target)});
  if (p.Rules) rows.push_back({h.Rules, ReferenceTable(*p.Rules)});
  rows.push_back({h.Created, common::DisplayCreatedAt(p.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

void PrintPolicyRules(UI& ui, const Items<models::LoadBalancerListenerPolicyRule>& rules) {
  const Headings& h = LBHeadings();
  // Created comes before provision status in this table.
  auto table = ui.Table({h.ID, h.Condition, h.RuleType, h.Field, h.Value, h.Created, h.ProvisionStatus});
  for (const auto& item : rules) {
    const models::LoadBalancerListenerPolicyRule r = item.value_or(models::LoadBalancerListenerPolicyRule{});
    // Field is printed raw, so an empty field shows as a blank cell rather than "-".
    table->Add({OrDash(r.ID), OrDash(r.Condition), OrDash(r.Type), r.Field, OrDash(r.Value),
                common::DisplayCreatedAt(r.CreatedAt), OrDash(r.ProvisioningStatus)});
  }
  table->Print();
}

void PrintPolicyRule(UI& ui, const models::LoadBalancerListenerPolicyRule& r) {
  const Headings& h = LBHeadings();
  // The single-rule view adds Href, which the rule table leaves out.
  common::PrintKeyValues(ui, {{h.ID, OrDash(r.ID)},
                              {h.Href, OrDash(r.Href)},
                              {h.Condition, OrDash(r.Condition)},
                              {h.RuleType, OrDash(r.Type)},
                              {h.Field, r.Field},
                              {h.Value, OrDash(r.Value)},
                              {h.ProvisionStatus, OrDash(r.ProvisioningStatus)},
                              {h.Created, common::DisplayCreatedAt(r.CreatedAt)}});
}

void PrintPools(UI& ui, const Items<models::LoadBalancerPool>& pools) {
  const Headings& h = LBHeadings();
  // Both flags are read once, and the two optional columns are appended in this order to the
  // titles and to every row alike.
  const bool autoscale = IsFeatureEnabled("AUTOSCALE");
  const bool proxy = IsFeatureEnabled("LB_PROXY_PROTOCOL");
  std::vector<std::string> titles{h.ID, h.Name, h.Algorithm, h.Protocol, h.SessionPersistenceType, h.ProvisionStatus};
  if (autoscale) titles.push_back(h.InstanceGroup);
  if (proxy) titles.push_back(h.ProxyProtocol);
  auto table = ui.Table(titles);
  for (const auto& item : pools) {
    const models::LoadBalancerPool p = item.value_or(models::LoadBalancerPool{});
    std::vector<std::string> row{OrDash(p.ID),
                                 OrDash(p.Name),
                                 OrDash(p.Algorithm),
                                 OrDash(p.Protocol),
                                 p.SessionPersistence ? OrDash(p.SessionPersistence->Type) : "-",
                                 OrDash(p.ProvisioningStatus)};
    // The table shows only the instance group's name, while PrintPool shows its ID and name.
    if (autoscale) row.push_back(p.InstanceGroup ? OrDash(p.InstanceGroup->Name) : "-");
    if (proxy) row.push_back(OrDash(p.ProxyProtocol));
    table->Add(row);
  }
  table->Print();
}

void PrintPool(UI& ui, const models::LoadBalancerPool& p) {
  const Headings& h = LBHeadings();
  std::vector<std::vector<std::string>> rows{{h.ID, OrDash(p.ID)},
                                             {h.Name, OrDash(p.Name)},
                                             {h.Protocol, OrDash(p.Protocol)},
                                             {h.Algorithm, OrDash(p.Algorithm)}};
  // The flags and their order match PrintPools, but both flags are read again on this call.
  if (IsFeatureEnabled("AUTOSCALE")) rows.push_back({h.InstanceGroup, InstanceGroupRef(p.InstanceGroup)});
  if (IsFeatureEnabled("LB_PROXY_PROTOCOL")) rows.push_back({h.ProxyProtocol, OrDash(p.ProxyProtocol)});
  rows.insert(rows.end(), {{h.HealthMonitor, HealthMonitorTable(p.HealthMonitor)},
                           {h.SessionPersistence, SessionPersistenceTable(p.SessionPersistence)},
                           {h.Members, PoolMemberIDs(p)},
                           {h.ProvisionStatus, OrDash(p.ProvisioningStatus)},
                           {h.Created, common::DisplayCreatedAt(p.CreatedAt)}});
  common::PrintKeyValues(ui, rows);
}

void PrintMembers(UI& ui, const Items<models::LoadBalancerPoolMember>& members) {
  const Headings& h = LBHeadings();
  // The Target column shows the member's address, else its instance ID.
  auto table = ui.Table({h.ID, h.Port, h.Target, h.Weight, h.Health, h.Created, h.ProvisionStatus});
  for (const auto& item : members) {
    const models::LoadBalancerPoolMember m = item.value_or(models::LoadBalancerPoolMember{});
    // Port and weight go through IntOrDash, so a zero prints "0".
    table->Add({OrDash(m.ID), IntOrDash(m.Port), MemberTargetText(m.Target), IntOrDash(m.Weight), OrDash(m.Health),
                common::DisplayCreatedAt(m.CreatedAt), OrDash(m.ProvisioningStatus)});
  }
  table->Print();
}

void PrintMember(UI& ui, const models::LoadBalancerPoolMember& m) {
  const Headings& h = LBHeadings();
  // The view shows the same fields, in the same order, as a row of the member table.
  common::PrintKeyValues(ui, {{h.ID, OrDash(m.ID)},
                              {h.Port, IntOrDash(m.Port)},
                              {h.Target, MemberTargetText(m.Target)},
                              {h.Weight, IntOrDash(m.Weight)},
                              {h.Health, OrDash(m.Health)},
                              {h.Created, common::DisplayCreatedAt(m.CreatedAt)},
                              {h.ProvisionStatus, OrDash(m.ProvisioningStatus)}});
}

}  // namespace qv::commands::load_balancers
