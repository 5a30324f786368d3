// The printers of the VPN gateway family: the gateway table, the key/value view of one
// gateway and the small tables placed in its cells. The IKE and IPsec policy families
// print with the same headings. No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/common/display.hpp"
#include "models/route.hpp"
#include "models/vpn_gateway.hpp"
#include "models/vpn_gateway_connection.hpp"

namespace qv::commands::vpn_gateways {

using sdk::terminal::UI;
using GatewayList = std::vector<std::optional<models::VPNGateway>>;

// The headings and view labels of the VPN commands, translated once.
struct VpnTitles {
  std::string ID, Name, ResourceGroup, Created, Status, PublicIP, PrivateIP, Members, Role, Tunnels, AuthAlgorithm,
      DHGroup, EncAlgorithm, IKEVersion, KeyLifetime, Connections, NegotiationMode, AdminStateUp, IKEPolicy,
      IPsecPolicy, PeerAddress, Psk, LocalCIDRs, PeerCIDRs, AuthMode, Mode, DPDAction, DPDInterval, DPDTimeout, PFS,
      EncapsulationMode, TransformProtocol, Subnet, AttachedRoutes;
};
const VpnTitles& VT();

// vpnsSortByName: by name, by bytes; gateways without a name last.
bool GatewayBefore(const std::optional<models::VPNGateway>& a, const std::optional<models::VPNGateway>& b);
// patchVPNPublicIP: a policy-mode gateway without a public IP takes the address of its
// first active member that has one (in memory only).
void PatchPublicIP(models::VPNGateway& gateway);

void PrintVPNGateways(UI& ui, const GatewayList& gateways);
void PrintVPNGateway(UI& ui, const models::VPNGateway& gateway);

// The cell texts: the members, the connection references and a connection's tunnels.
std::string MembersText(const models::VPNGateway& gateway);
std::string ConnectionReferencesText(const std::optional<models::VPNGatewayConnectionReferences>& refs);
std::string TunnelsText(const models::VPNGatewayConnection& connection);

using ConnectionList = std::vector<std::optional<models::VPNGatewayConnection>>;
using RouteList = std::vector<std::optional<models::Route>>;

// What stands for a pre-shared key wherever one would be shown.
inline constexpr const char* kPskMask = "********";
// The connection with its key masked; an absent key stays absent.
models::VPNGatewayConnection Masked(models::VPNGatewayConnection connection);
ConnectionList Masked(ConnectionList connections);

// The connection table, also of the IKE and IPsec policy connection lists.
void PrintConnections(UI& ui, const ConnectionList& connections);
// The view of one connection; "Attached routes" only for a route-mode connection.
void PrintConnection(UI& ui, const models::VPNGatewayConnection& connection, const std::optional<RouteList>& routes);
// The JSON of a connection (its key masked), with its routes under "routes" (null
// when there are none).
Result<void> WriteConnectionWithRoutes(UI& ui, const models::VPNGatewayConnection& connection,
                                       const std::optional<RouteList>& routes);
// The JSON of connections, their keys masked.
Result<void> WriteConnections(UI& ui, const ConnectionList& connections);

}  // namespace qv::commands::vpn_gateways
