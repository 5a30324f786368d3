/*
 * Turns policy and plan records into terminal tables and key/value views, with no API calls.
 * Missing fields become "-" through small formatters, and the list printers substitute an empty
 * record for a null entry so that the row still prints. Headings specific to this family come from
 * a translated struct built on first use; shared headings come from Titles(). The ordering
 * functions delegate to common::NamedBefore so callers can sort before printing.
 */
#include "commands/backup_policies/display.hpp"

#include "commands/common/order.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::backup_policies {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;
using plugin::definitions::Join;

// The headings of the policy and plan views, translated once.
struct PolicyHeadings {
  std::string ResourceBackupTags = TranslateText("Resource backup tags"),
              ResourceGroup = TranslateText("Resource group"),
              BackupResourceType = TranslateText("Backup resource type"), Plans = TranslateText("Plans"),
              RetentionDays = TranslateText("Retention days"), TriggerFrequency = TranslateText("Trigger frequency"),
              TriggerTime = TranslateText("Trigger time"),
              PropagateTags = TranslateText("Propagate resource backup tags"), Active = TranslateText("Active");
};
// The function-local static is built once, on the first call, and its initialization is
// thread-safe. TranslateText therefore runs on first use rather than during static initialization.
const PolicyHeadings& PH() {
  static const PolicyHeadings h;
  return h;
}

// A missing list and an empty list both print as an empty string, not "-".
std::string Joined(const std::optional<std::vector<std::string>>& items) { return items ? Join(*items, ",") : ""; }

// The group's name, else its ID, else "-".
std::string GroupNameOrID(const std::optional<api::ResourceGroupReference>& group) {
  if (!group) return "-";
  // For example, a group with an empty Name and ID "abc" prints "abc"; with no name and no ID,
  // OrDash turns the empty string into "-".
  return OrDash(group->Name.empty() ? group->ID.value_or("") : group->Name);
}

// Three states, so an absent value shows as "-" and is never mistaken for false.
std::string Flag(const std::optional<bool>& value) {
  if (!value) return "-";
  return *value ? "true" : "false";
}

std::string RetentionDays(const models::PolicyPlan& plan) {
  if (!plan.Retention) return "-";
  // A retention that lacks DeleteAfterDays prints "0", whereas a missing retention prints "-".
  return std::to_string(plan.Retention->DeleteAfterDays.value_or(0));
}

// The trigger's frequency and start time as received; "-" for both without a trigger.
std::pair<std::string, std::string> Trigger(const models::PolicyPlan& plan) {
  if (!plan.Trigger) return {"-", "-"};
  return {plan.Trigger->Frequency, plan.Trigger->StartTime};
}

// The plans a policy names, as a small table of ID and name; the title line alone for none.
std::string PlanReferences(const models::Policy& policy) {
  std::vector<std::vector<std::string>> rows;
  // A null plan reference still gets a row of dashes, so the row count matches the length of the
  // policy's plan list.
  if (policy.Plans)
    for (const auto& ref : *policy.Plans)
      rows.push_back(ref ? std::vector<std::string>{OrDash(ref->ID), OrDash(ref->Name)}
                         : std::vector<std::string>{"-", "-"});
  // Returned as text so the whole table can sit as one value in PrintPolicy's key/value view.
  return common::TableText({Titles().ID, Titles().Name}, rows);
}

}  // namespace

bool PolicyBefore(const std::optional<models::Policy>& a, const std::optional<models::Policy>& b) {
  return common::NamedBefore(a, b);
}

bool PlanBefore(const std::optional<models::PolicyPlan>& a, const std::optional<models::PolicyPlan>& b) {
  return common::NamedBefore(a, b);
}

void PrintPolicies(UI& ui, const PolicyList& policies) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, PH().ResourceBackupTags, PH().ResourceGroup});
  for (const auto& item : policies) {
    // A null entry becomes an empty policy, so it prints as a row of dashes instead of being
    // skipped.
    const models::Policy p = item.value_or(models::Policy{});
    table->Add({OrDash(p.ID), OrDash(p.Name), OrDash(p.LifecycleState), Joined(p.ResourceBackupTags),
                GroupNameOrID(p.ResourceGroup)});
  }
  table->Print();
}

void PrintPolicy(UI& ui, const models::Policy& p) {
  const auto& t = Titles();
  // The order of this list is the order of the printed lines.
  common::PrintKeyValues(ui, {
                                 {t.ID, OrDash(p.ID)},
                                 {t.Name, OrDash(p.Name)},
                                 {t.CRN, OrDash(p.Crn)},
                                 {t.Status, OrDash(p.LifecycleState)},
                                 {PH().BackupResourceType, Joined(p.BackupResource)},
                                 {PH().Plans, PlanReferences(p)},
                                 {PH().ResourceBackupTags, Joined(p.ResourceBackupTags)},
                                 {PH().ResourceGroup, GroupNameOrID(p.ResourceGroup)},
                                 {t.Created, common::DisplayCreatedAt(p.CreatedAt)},
                             });
}

void PrintPolicyPlans(UI& ui, const PlanList& plans) {
  const auto& t = Titles();
  auto table =
      ui.Table({t.ID, t.Name, t.Status, PH().Active, PH().RetentionDays, PH().TriggerFrequency, PH().TriggerTime});
  for (const auto& item : plans) {
    // As in PrintPolicies, a null plan prints as a row of dashes.
    const models::PolicyPlan p = item.value_or(models::PolicyPlan{});
    // Both trigger columns come from one call, so they fall back to "-" together.
    auto [frequency, time] = Trigger(p);
    table->Add(
        {OrDash(p.ID), OrDash(p.Name), OrDash(p.LifecycleState), Flag(p.Active), RetentionDays(p), frequency, time});
  }
  table->Print();
}

void PrintPlan(UI& ui, const models::PolicyPlan& p) {
  const auto& t = Titles();
  // Same trigger fallback as the table: frequency and time are both "-" when the plan has no
  // trigger.
  auto [frequency, time] = Trigger(p);
  common::PrintKeyValues(ui, {
                                 {t.ID, OrDash(p.ID)},
                                 {t.Name, OrDash(p.Name)},
                                 {t.Status, OrDash(p.LifecycleState)},
                                 {PH().Active, Flag(p.Active)},
                                 {PH().PropagateTags, Flag(p.PropagateResourceBackupTags)},
                                 {PH().RetentionDays, RetentionDays(p)},
                                 {PH().TriggerFrequency, frequency},
                                 {PH().TriggerTime, time},
                                 {t.Created, common::DisplayCreatedAt(p.CreatedAt)},
                             });
}

}  // namespace qv::commands::backup_policies
