// The printers of the IKE policy family: the policy table and the key/value view of
// one policy. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "models/ike_policy.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::ike_policies {

using IKEPolicyList = std::vector<std::optional<models::IKEPolicy>>;

void PrintIKEPolicies(sdk::terminal::UI& ui, const IKEPolicyList& policies);
void PrintIKEPolicy(sdk::terminal::UI& ui, const models::IKEPolicy& policy);

}  // namespace qv::commands::ike_policies
