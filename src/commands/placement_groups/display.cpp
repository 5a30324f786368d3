/*
 * Renders placement groups for the terminal: a table for lists and a key/value view for one group,
 * with "-" standing in for every missing value through OrDash. Both views take their extra
 * headings from one cached Headings object next to the shared Titles. The ordering predicate only
 * forwards to the shared named sort, so callers sort the vector themselves before printing it.
 */
#include "commands/placement_groups/display.hpp"

#include "commands/common/order.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::placement_groups {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the placement group views, translated once.
struct Headings {
  std::string ResourceGroup = TranslateText("Resource Group"), State = TranslateText("State"),
              Strategy = TranslateText("Strategy");
};
const Headings& H() {
  // This function-local static is built on the first call rather than at load time. TranslateText
  // therefore runs once per heading, and only when a view is printed; C++ makes that first
  // initialization thread-safe.
  static const Headings h;
  return h;
}

// The group's name, else its ID.
std::string ResourceGroupNameOrID(const std::optional<api::ResourceGroupReference>& ref) {
  // A missing reference prints "-". A reference with an empty name shows its ID, which itself
  // becomes "-" when empty.
  if (!ref) return "-";
  return ref->Name.empty() ? OrDash(ref->ID) : ref->Name;
}

}  // namespace

bool PlacementGroupBefore(const std::optional<models::PlacementGroup>& a,
                          const std::optional<models::PlacementGroup>& b) {
  return common::NamedBefore(a, b);
}

void PrintPlacementGroupTable(UI& ui, const std::vector<std::optional<models::PlacementGroup>>& groups, bool numbered) {
  if (groups.empty()) {
    ui.Print(TranslateText("No placement group is found"));
    return;
  }
  std::vector<std::string> headings{Titles().ID, Titles().Name, H().State, H().Strategy, H().ResourceGroup};
  // The blank leading heading sits over the row counter, so the table keeps one heading per cell.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  for (const auto& item : groups) {
    // An empty optional prints as a default record whose cells all become "-". The row is still
    // printed, so row numbers stay aligned with vector positions.
    models::PlacementGroup g = item.value_or(models::PlacementGroup{});
    std::vector<std::string> row{OrDash(g.ID), OrDash(g.Name), OrDash(g.LifecycleState), OrDash(g.Strategy),
                                 ResourceGroupNameOrID(g.ResourceGroup)};
    // The pre-increment makes the first row "1". Row k is therefore groups[k-1].
    if (numbered) row.insert(row.begin(), std::to_string(++n));
    table->Add(row);
  }
  table->Print();
}

void PrintPlacementGroup(UI& ui, const models::PlacementGroup& g) {
  common::PrintKeyValues(ui, {{Titles().ID, OrDash(g.ID)},
                              {Titles().Name, OrDash(g.Name)},
                              {Titles().CRN, OrDash(g.Crn)},
                              {H().State, OrDash(g.LifecycleState)},
                              {H().Strategy, OrDash(g.Strategy)},
                              {H().ResourceGroup, common::PrintResourceGroupReference(g.ResourceGroup)},
                              {Titles().Created, common::DisplayCreatedAt(g.CreatedAt)}});
}

}  // namespace qv::commands::placement_groups
