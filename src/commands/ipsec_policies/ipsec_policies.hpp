// The IPsec policy command family: the command object that carries every command of the
// `ipsec-policy` tree, the policy commands that the IKE family shares over what is the
// IPsec policies' own (IPsecFamily, ipsec_policies.cpp).
#pragma once

#include "commands/vpn_gateways/policy_commands.hpp"

namespace qv::commands::ipsec_policies {

struct IPsecFamily;
using IPsec = vpn_gateways::PolicyCommands<IPsecFamily>;

}  // namespace qv::commands::ipsec_policies

// Made once, in ipsec_policies.cpp.
extern template class qv::commands::vpn_gateways::PolicyCommands<qv::commands::ipsec_policies::IPsecFamily>;
