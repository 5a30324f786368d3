// Name resolution: a resource given by name becomes its ID by listing every resource
// of its kind (inside the given parents) and keeping the exact matches.
#pragma once

#include <string>
#include <vector>

#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::common {

// The fixed codes of the resource kinds. Codes 2, 37 and 47 are given by ID only: they
// have no lister and resolve no name. Managers and memberships of an instance group
// (36, 48) are looked up within their group.
enum ResourceKind : int {
  kInstance = 0,
  kInstanceNetworkInterface = 1,
  kSecurityGroupTarget = 2,
  kVolumeAttachment = 3,
  kInstanceDisk = 4,
  kFloatingIP = 5,
  kImage = 6,
  kKey = 7,
  kSecurityGroup = 8,
  kVPC = 9,
  kAddressPrefix = 10,
  kVPCRoute = 11,
  kRoutingTable = 12,
  kRoutingTableRoute = 13,
  kSubnet = 14,
  kReservedIP = 15,
  kPublicGateway = 16,
  kNetworkACL = 17,
  kNetworkACLRule = 18,
  kVolume = 19,
  kSnapshot = 20,
  kBackupPolicy = 21,
  kBackupPolicyPlan = 22,
  kBareMetalServer = 23,
  kBareMetalServerDisk = 24,
  kBareMetalServerNetworkInterface = 25,
  kFlowLogCollector = 26,
  kDedicatedHostGroup = 27,
  kDedicatedHost = 28,
  kDedicatedHostDisk = 29,
  kPlacementGroup = 30,
  kEndpointGateway = 31,
  kFileShare = 32,
  kFileShareTarget = 33,
  kInstanceTemplate = 34,
  kInstanceGroup = 35,
  kInstanceGroupManager = 36,
  kNoKind = 37,
  kLoadBalancer = 38,
  kLoadBalancerPool = 39,
  kListenerPolicy = 40,
  kIKEPolicy = 41,
  kIPsecPolicy = 42,
  kVPNGateway = 43,
  kVPNGatewayConnection = 44,
  kVPNServer = 45,
  kVPNServerRoute = 46,
  kVPNServerClient = 47,
  kInstanceGroupMembership = 48,
};

// One candidate of a lookup.
struct Resource {
  std::string ID;
  std::string Name;
};

// "name (id)", the text of a candidate in the choice prompt; "" when the ID is empty.
std::string ResourceDisplayText(const Resource& r);

// The ID of the one resource of `kind` named exactly `name` (letter case and blanks
// count), listed inside `parents` (outermost first; a kind takes as many as it has
// parents). Several matches ask the user to choose, unless `no_prompt` is set (JSON
// output): then, as for no match, a ResourceMatchError. A failed listing or prompt
// is returned as it is. Prints nothing but the prompt; the caller reports errors.
Result<std::string> SelectResourceID(const std::string& name, bool no_prompt, sdk::context::PluginContext& context,
                                     sdk::terminal::UI& ui, int kind, const std::vector<std::string>& parents);

}  // namespace qv::commands::common
