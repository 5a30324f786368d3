// The printers of the instance group family: list tables and key/value views of groups,
// managers, policies, scheduled actions and memberships. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "models/instance_group.hpp"
#include "models/instance_group_manager.hpp"
#include "models/instance_group_manager_action.hpp"
#include "models/instance_group_manager_policy.hpp"
#include "models/instance_group_membership.hpp"

namespace qv::sdk::terminal {
// The forward declaration is enough because every printer takes UI only by reference.
class UI;
}

namespace qv::commands::instance_groups {

using sdk::terminal::UI;
// A list of possibly absent records, as gathered from API collection pages; the table printers
// render an absent entry as a row of dashes.
template <class T>
using Records = std::vector<std::optional<T>>;

// Each *Table printer writes one row per record through ui.Table, and each single-record printer
// writes a key/value view through common::PrintKeyValues.
void PrintGroupTable(UI& ui, const Records<models::InstanceGroup>& groups);
void PrintGroup(UI& ui, const models::InstanceGroup& group);

void PrintManagerTable(UI& ui, const Records<models::InstanceGroupManager>& managers);
void PrintManager(UI& ui, const models::InstanceGroupManager& manager);

void PrintPolicyTable(UI& ui, const Records<models::InstanceGroupManagerPolicy>& policies);
void PrintPolicy(UI& ui, const models::InstanceGroupManagerPolicy& policy);

void PrintActionTable(UI& ui, const Records<models::InstanceGroupManagerAction>& actions);
void PrintAction(UI& ui, const models::InstanceGroupManagerAction& action);

void PrintMembershipTable(UI& ui, const Records<models::InstanceGroupMembership>& memberships);
void PrintMembership(UI& ui, const models::InstanceGroupMembership& membership);

}  // namespace qv::commands::instance_groups
