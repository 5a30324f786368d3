// The printers of the security group family: the list table, the key/value view of a
// group with its rule, interface and target sections, and the tables of those. No API
// calls here.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/network_interface_refs.hpp"
#include "models/security_group.hpp"
#include "models/security_group_rule.hpp"
#include "models/security_group_target.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::security_groups {

using sdk::terminal::UI;
template <class T>
using Items = std::vector<std::optional<T>>;

// sgsSortByName: by VPC name when both have a VPC and the names differ, else named
// groups first, by bytes.
bool GroupLess(const std::optional<models::SecurityGroup>& a, const std::optional<models::SecurityGroup>& b);

// "No security groups were found." for none.
void PrintSecurityGroupTable(UI& ui, const std::vector<const std::optional<models::SecurityGroup>*>& groups,
                             bool numbered);
// The group's rows, then the sections of its rules and of its targets (feature
// SECURITY_GROUP_TARGET) or network interfaces.
void PrintSecurityGroup(UI& ui, const models::SecurityGroup& group);
void PrintSecurityGroupRules(UI& ui, const Items<models::SecurityGroupRule>& rules);
// The key/value view of one rule: the ICMP rows for icmp, the port rows for others but all.
void PrintRule(UI& ui, const models::SecurityGroupRule& rule);
void PrintSecurityGroupInterfaces(UI& ui, const Items<models::NetworkInterfaceReference>& nics);
void PrintTargets(UI& ui, const Items<models::SecurityGroupTargetReference>& targets);
// The key/value view of one target.
void PrintTarget(UI& ui, const models::SecurityGroupTargetReference& target);

// The record as JSON, else through `print`; an absent record shows as an empty one.
template <class T>
Result<void> ShowRecord(UI& ui, bool json, const std::optional<T>& record, void (*print)(UI&, const T&)) {
  return common::ShowRecord(ui, json, record.value_or(T{}), print);
}

}  // namespace qv::commands::security_groups
