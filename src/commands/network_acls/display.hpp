// The printers of the network ACL family: the list table, the key/value view of an ACL
// with its rules in evaluation order (an inbound and an outbound table) and its
// subnets, and the view of one rule. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "models/network_acl.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::network_acls {

using sdk::terminal::UI;
template <class T>
using Items = std::vector<std::optional<T>>;

// Named ACLs first, by bytes; the order among equal and unnamed ones is open.
bool ACLLess(const std::optional<models::NetworkACL>& a, const std::optional<models::NetworkACL>& b);

// The rules in evaluation order. The API gives no index: each rule names the rule it
// goes `before`, and the order is rebuilt by inserting the rules one by one, in reply
// order, into a sequence read from back to front: a rule goes right behind the first
// rule its `before` names, or to the front when that rule is not (yet) placed. The
// users see this exact order, odd inputs included. Null items are left out.
std::vector<const models::NetworkACLRule*> EvaluationOrder(const Items<models::NetworkACLRule>& rules);

// "No network acls were found." for none.
void PrintNetworkACLTable(UI& ui, const Items<models::NetworkACL>& acls);
void PrintNetworkACL(UI& ui, const models::NetworkACL& acl);
// The "inbound" table, then the "outbound" one, each in evaluation order.
void PrintNetworkACLRules(UI& ui, const Items<models::NetworkACLRule>& rules);
// The key/value view of one rule: the ICMP rows for icmp, the port rows for others but all.
void PrintNetworkACLRule(UI& ui, const models::NetworkACLRule& rule);

}  // namespace qv::commands::network_acls
