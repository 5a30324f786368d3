/*
 * Turns instance group family models into terminal output: list tables with one row per record,
 * and key/value views of a single record. Each list printer opens a UI table whose headings come
 * from GH() and common::Titles(), then adds one row per entry, replacing an absent entry with a
 * default-constructed model so the dash helpers still render every cell. Each detail printer
 * builds rows in display order, sometimes nesting a text table from common::TableText in a cell,
 * and hands them to common::PrintKeyValues. The only state kept is the heading set, translated
 * once on first use.
 */
#include "commands/instance_groups/display.hpp"

#include "commands/common/display.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instance_groups {

namespace {

using common::OrDash;
using plugin::TranslateText;
using Rows = std::vector<std::vector<std::string>>;

// The headings of the family's views, translated once.
struct GroupHeadings {
  // Each default member initializer calls TranslateText when the single GroupHeadings object is
  // constructed inside GH(), so translation happens at the first call of GH(), not at program
  // start.
  std::string Members = TranslateText("Instances(Membership count)"), Template = TranslateText("Instance template"),
              VPC = TranslateText("VPC"), ResourceGroup = TranslateText("Resource group"),
              Managers = TranslateText("Managers"), Pool = TranslateText("Load balancer pool"),
              CreatedAt = TranslateText("Created at"), UpdatedAt = TranslateText("Updated at"),
              Enabled = TranslateText("Management enabled"), ManagerType = TranslateText("Manager type"),
              MinCount = TranslateText("Min membership count"), MaxCount = TranslateText("Max membership count"),
              Window = TranslateText("Aggregation window"), Cooldown = TranslateText("Cooldown"),
              Policies = TranslateText("Policies"), Actions = TranslateText("Actions"),
              MetricType = TranslateText("Metric type"), MetricValue = TranslateText("Metric value"),
              PolicyType = TranslateText("Policy type"), ActionType = TranslateText("Action type"),
              CronSpec = TranslateText("Cron spec"), LastApplied = TranslateText("Last applied at"),
              NextRun = TranslateText("Next run at"), AutoDelete = TranslateText("Auto delete"),
              AutoDeleteTimeout = TranslateText("Auto delete timeout"),
              UpdatesManager = TranslateText("Is updating autoscale manager"),
              InstanceName = TranslateText("Instance name"),
              DeleteInstance = TranslateText("Delete instance on membership delete"),
              PoolMember = TranslateText("Pool member");
};
// A function-local static is built once, on the first call, and that initialization is
// thread-safe; later calls return the same object, so headings keep the language in effect at that
// first call.
const GroupHeadings& GH() {
  static const GroupHeadings h;
  return h;
}

// Only an absent value becomes "-"; zero is a real count, so 0 prints "0" and 3 prints "3".
std::string Count(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }
// Three states: absent gives "-", and a present value gives "true" or "false".
std::string Mark(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

// Works for any reference type whose ID member OrDash accepts; an absent reference yields "-".
template <class Ref>
std::string RefID(const std::optional<Ref>& ref) {
  return ref ? OrDash(ref->ID) : "-";
}

// Prefers the name: a non-empty name wins, an empty name falls back to the ID through OrDash, and
// an absent reference gives "-".
std::string GroupResourceGroup(const std::optional<api::ResourceGroupReference>& group) {
  if (!group) return "-";
  if (!group->Name.empty()) return group->Name;
  return OrDash(group->ID);
}

// A nested table of the IDs and names of references, one row each.
template <class Ref>
std::string IDNameTable(const std::optional<std::vector<std::optional<Ref>>>& refs) {
  Rows rows;
  if (refs)
    for (const auto& r : *refs) rows.push_back({r ? OrDash(r->ID) : "-", r ? OrDash(r->Name) : "-"});
  return common::TableText({common::Titles().ID, common::Titles().Name}, rows);
}

// Precondition: g.LoadBalancerPool must be engaged, because it is dereferenced without a check;
// PrintGroup calls this only in that case.
std::string PoolTable(const models::InstanceGroup& g) {
  const auto& p = *g.LoadBalancerPool;
  std::vector<std::string> headings{common::Titles().ID, common::Titles().Name, TranslateText("Load balancer ID"),
                                    TranslateText("Members application port")};
  // A pool without an ID renders as one single-cell message row under the four headings.
  if (!p.ID) return common::TableText(headings, {{TranslateText("No load balancer pool found.")}});
  // The load balancer ID is not a field of the pool; it is derived from the pool's href, and a
  // missing href gives "-".
  std::string lb = p.Href ? common::GetLBIDFromPoolHref(*p.Href) : "-";
  return common::TableText(headings, {{OrDash(p.ID), OrDash(p.Name), lb, std::to_string(g.ApplicationPort)}});
}

}  // namespace

void PrintGroupTable(UI& ui, const Records<models::InstanceGroup>& groups) {
  const auto& t = common::Titles();
  auto table = ui.Table({t.ID, t.Name, GH().Members, GH().Template, GH().VPC, t.Status, GH().ResourceGroup});
  for (const auto& item : groups) {
    // value_or copies the record, or a default one when the entry is absent, so a missing record
    // still takes one row.
    const models::InstanceGroup g = item.value_or(models::InstanceGroup{});
    // Template and VPC show IDs only here, while the detail view also shows the VPC name.
    table->Add({OrDash(g.ID), OrDash(g.Name), Count(g.MembershipCount), RefID(g.InstanceTemplate), RefID(g.Vpc),
                OrDash(g.Status), GroupResourceGroup(g.ResourceGroup)});
  }
  table->Print();
}

void PrintGroup(UI& ui, const models::InstanceGroup& g) {
  const auto& t = common::Titles();
  // These five rows always appear first; the pushes below set the order of the rest.
  Rows rows{{t.ID, OrDash(g.ID)},
            {t.Name, OrDash(g.Name)},
            {t.Status, OrDash(g.Status)},
            {GH().Members, Count(g.MembershipCount)},
            {GH().Template, RefID(g.InstanceTemplate)}};
  // The Managers row appears only for a present, non-empty list, whereas Subnets below appears
  // whenever the list is present, even if empty.
  if (g.Managers && !g.Managers->empty()) rows.push_back({GH().Managers, IDNameTable(g.Managers)});
  // The pool row is always shown, with "-" when the group has no pool.
  rows.push_back({GH().Pool, g.LoadBalancerPool ? PoolTable(g) : "-"});
  if (g.Vpc) rows.push_back({GH().VPC, common::TableText({t.ID, t.Name}, {{OrDash(g.Vpc->ID), OrDash(g.Vpc->Name)}})});
  if (g.Subnets) rows.push_back({t.Subnets, IDNameTable(g.Subnets)});
  // The detail view formats the resource group through common::PrintResourceGroupReference, unlike
  // the list's GroupResourceGroup.
  rows.push_back({GH().ResourceGroup, common::PrintResourceGroupReference(g.ResourceGroup)});
  rows.push_back({GH().CreatedAt, common::DisplayCreatedAt(g.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

void PrintManagerTable(UI& ui, const Records<models::InstanceGroupManager>& managers) {
  const auto& t = common::Titles();
  auto table = ui.Table(
      {t.ID, t.Name, GH().Enabled, GH().ManagerType, GH().MinCount, GH().MaxCount, GH().Window, GH().Cooldown});
  for (const auto& item : managers) {
    const models::InstanceGroupManager m = item.value_or(models::InstanceGroupManager{});
    table->Add({OrDash(m.ID), OrDash(m.Name), m.ManagementEnabled ? "true" : "false", OrDash(m.ManagerType),
                Count(m.MinMembershipCount), Count(m.MaxMembershipCount), Count(m.AggregationWindow),
                Count(m.Cooldown)});
  }
  table->Print();
}

void PrintManager(UI& ui, const models::InstanceGroupManager& m) {
  const auto& t = common::Titles();
  Rows rows{{t.ID, OrDash(m.ID)},
            {t.Name, OrDash(m.Name)},
            {GH().Enabled, m.ManagementEnabled ? "true" : "false"},
            {GH().ManagerType, OrDash(m.ManagerType)}};
  // Only an autoscale manager shows limits and policies. Any other type, or no type at all, shows
  // the actions list instead; for example "scheduled" leads to the Actions row.
  if (m.ManagerType && *m.ManagerType == "autoscale") {
    rows.push_back({GH().MinCount, Count(m.MinMembershipCount)});
    rows.push_back({GH().MaxCount, Count(m.MaxMembershipCount)});
    rows.push_back({GH().Window, Count(m.AggregationWindow)});
    rows.push_back({GH().Cooldown, Count(m.Cooldown)});
    rows.push_back({GH().Policies, IDNameTable(m.Policies)});
  } else {
    rows.push_back({GH().Actions, IDNameTable(m.Actions)});
  }
  common::PrintKeyValues(ui, rows);
}

void PrintPolicyTable(UI& ui, const Records<models::InstanceGroupManagerPolicy>& policies) {
  const auto& t = common::Titles();
  auto table = ui.Table({t.ID, t.Name, GH().MetricType, GH().MetricValue, GH().PolicyType});
  for (const auto& item : policies) {
    const models::InstanceGroupManagerPolicy p = item.value_or(models::InstanceGroupManagerPolicy{});
    // Metric type and policy type are strings shown through OrDash; the metric value is a number
    // shown through Count.
    table->Add({OrDash(p.ID), OrDash(p.Name), OrDash(p.MetricType), Count(p.MetricValue), OrDash(p.PolicyType)});
  }
  table->Print();
}

void PrintPolicy(UI& ui, const models::InstanceGroupManagerPolicy& p) {
  const auto& t = common::Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(p.ID)},
                              {t.Name, OrDash(p.Name)},
                              {GH().MetricType, OrDash(p.MetricType)},
                              {GH().MetricValue, Count(p.MetricValue)},
                              {GH().PolicyType, OrDash(p.PolicyType)}});
}

void PrintActionTable(UI& ui, const Records<models::InstanceGroupManagerAction>& actions) {
  const auto& t = common::Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, GH().CronSpec, GH().NextRun, GH().UpdatesManager});
  for (const auto& item : actions) {
    const models::InstanceGroupManagerAction a = item.value_or(models::InstanceGroupManagerAction{});
    table->Add({OrDash(a.ID), OrDash(a.Name), OrDash(a.Status), OrDash(a.CronSpec),
                common::DisplayDateTime(a.NextRunAt), a.Manager ? "true" : "false"});
  }
  table->Print();
}

void PrintAction(UI& ui, const models::InstanceGroupManagerAction& a) {
  const auto& t = common::Titles();
  Rows rows{{t.ID, OrDash(a.ID)},
            {t.Name, OrDash(a.Name)},
            {t.Status, OrDash(a.Status)},
            {GH().ActionType, OrDash(a.ActionType)},
            {GH().CronSpec, OrDash(a.CronSpec)},
            {GH().LastApplied, common::DisplayDateTime(a.LastAppliedAt)},
            {GH().NextRun, common::DisplayDateTime(a.NextRunAt)},
            {GH().AutoDelete, Mark(a.AutoDelete)},
            {GH().AutoDeleteTimeout, Count(a.AutoDeleteTimeout)}};
  // The nested manager table appears only when the action references a manager; its min and max go
  // through std::to_string directly, so they never show "-".
  if (a.Manager) {
    const auto& m = *a.Manager;
    rows.push_back(
        {GH().Managers, common::TableText({t.ID, t.Name, GH().MinCount, GH().MaxCount},
                                          {{OrDash(m.ID), OrDash(m.Name), std::to_string(m.MinMembershipCount),
                                            std::to_string(m.MaxMembershipCount)}})});
  }
  // The membership count is read from the action's group reference; a missing group or a missing
  // count both give "-".
  rows.push_back({GH().Members, a.Group ? Count(a.Group->MembershipCount) : "-"});
  rows.push_back({GH().CreatedAt, common::DisplayDateTime(a.CreatedAt)});
  rows.push_back({GH().UpdatedAt, common::DisplayDateTime(a.UpdatedAt)});
  common::PrintKeyValues(ui, rows);
}

void PrintMembershipTable(UI& ui, const Records<models::InstanceGroupMembership>& memberships) {
  const auto& t = common::Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, GH().InstanceName, GH().DeleteInstance, GH().PoolMember});
  for (const auto& item : memberships) {
    const models::InstanceGroupMembership m = item.value_or(models::InstanceGroupMembership{});
    // Only the instance's name is listed here; the detail view shows its ID and name.
    table->Add({OrDash(m.ID), OrDash(m.Name), OrDash(m.Status), m.Instance ? OrDash(m.Instance->Name) : "-",
                Mark(m.DeleteInstanceOnMembershipDelete), RefID(m.PoolMember)});
  }
  table->Print();
}

void PrintMembership(UI& ui, const models::InstanceGroupMembership& m) {
  const auto& t = common::Titles();
  // The instance cell is always a nested table; with no instance it holds one message row instead
  // of the ID and name.
  std::string instance = m.Instance
                             ? common::TableText({t.ID, t.Name}, {{OrDash(m.Instance->ID), OrDash(m.Instance->Name)}})
                             : common::TableText({t.ID, t.Name}, {{TranslateText("No member is found")}});
  common::PrintKeyValues(ui, {{t.ID, OrDash(m.ID)},
                              {t.Name, OrDash(m.Name)},
                              {t.Status, OrDash(m.Status)},
                              {GH().Template, RefID(m.InstanceTemplate)},
                              {GH().InstanceName, instance},
                              {GH().PoolMember, RefID(m.PoolMember)},
                              {GH().DeleteInstance, Mark(m.DeleteInstanceOnMembershipDelete)}});
}

}  // namespace qv::commands::instance_groups
