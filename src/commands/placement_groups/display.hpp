// The printers of the placement group family: the table and the key/value view. No
// API calls here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/placement_group.hpp"

namespace qv::commands::placement_groups {

using sdk::terminal::UI;

// sortedGroups: by name, named groups first, by bytes; ties by ID.
bool PlacementGroupBefore(const std::optional<models::PlacementGroup>& a,
                          const std::optional<models::PlacementGroup>& b);
// The groups in the given order, numbered from 1 when asked; "No placement group is
// found" for none.
void PrintPlacementGroupTable(UI& ui, const std::vector<std::optional<models::PlacementGroup>>& groups, bool numbered);
void PrintPlacementGroup(UI& ui, const models::PlacementGroup& group);

}  // namespace qv::commands::placement_groups
