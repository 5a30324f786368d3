// The IKE policy command family: the command object that carries every command of the
// `ike-policy` tree, the policy commands that the IPsec family shares over what is the
// IKE policies' own (IKEFamily, ike_policies.cpp).
#pragma once

#include "commands/vpn_gateways/policy_commands.hpp"

namespace qv::commands::ike_policies {

struct IKEFamily;
using IKE = vpn_gateways::PolicyCommands<IKEFamily>;

}  // namespace qv::commands::ike_policies

// Made once, in ike_policies.cpp.
extern template class qv::commands::vpn_gateways::PolicyCommands<qv::commands::ike_policies::IKEFamily>;
