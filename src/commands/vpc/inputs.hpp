// The inputs of the VPC family's commands: which resource each may name, under which
// positional name and flags. Made afresh for every run and resolved by Vpcs::Resolve.
#pragma once

#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"

namespace qv::commands::vpc {

using common::ArgFlagParam;

// A resource looked up by name under `kind`: positional `arg`, flags --id_flag / --name_flag.
inline ArgFlagParam LookedUp(int kind, std::string arg, std::string id_flag, std::string name_flag,
                             bool slice = false) {
  return {.ResourceType = kind, .ArgName = arg, .IDFlag = id_flag, .NameFlag = name_flag, .IsSlice = slice};
}
// A value taken as given from the positional `arg` or the flag --flag.
inline ArgFlagParam Plain(std::string arg, std::string flag, bool optional = false) {
  return {.ArgName = arg, .NameFlag = flag, .IsFlagOptional = optional};
}

// The VPC of the VPC commands themselves (--id / -n), and the parent VPC of the
// commands on its parts (--vpc-id / --vpc-name).
inline ArgFlagParam VpcInput(bool slice = false) { return LookedUp(common::kVPC, "VPC", "id", "n", slice); }
inline ArgFlagParam ParentVpcInput() { return LookedUp(common::kVPC, "VPC", "vpc-id", "vpc-name"); }

// The routing table of a routing table's route (--routing-table-id / --routing-table-name).
inline ArgFlagParam ParentTableInput() {
  return LookedUp(common::kRoutingTable, "ROUTING_TABLE", "routing-table-id", "routing-table-name");
}

// The route actions a routing table's route may take; delegate_vpc with ROUTING_TABLE_BYOIP.
std::vector<std::string> RouteActions();

}  // namespace qv::commands::vpc
