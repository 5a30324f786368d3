// The printers of the IPsec policy family: the policy table and the key/value view of
// one policy. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "models/ipsec_policy.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::ipsec_policies {

using IPsecPolicyList = std::vector<std::optional<models::IpsecPolicy>>;

void PrintIPsecPolicies(sdk::terminal::UI& ui, const IPsecPolicyList& policies);
void PrintIPsecPolicy(sdk::terminal::UI& ui, const models::IpsecPolicy& policy);

}  // namespace qv::commands::ipsec_policies
