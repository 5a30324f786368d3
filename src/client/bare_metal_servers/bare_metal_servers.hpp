// The bare metal server family of the regional API: servers and their lifecycle
// actions, console access tokens and initialization data, server profiles, and a
// server's disks, network interfaces and the floating IPs of those interfaces. Written
// as the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/bare_metal_server.hpp"
#include "models/bare_metal_server_console_access_token.hpp"
#include "models/bare_metal_server_disk.hpp"
#include "models/bare_metal_server_initialization.hpp"
#include "models/bare_metal_server_network_interface.hpp"
#include "models/bare_metal_server_profile.hpp"
#include "models/floating_ip.hpp"

namespace qv::client::bare_metal_servers {

// ---- Params ----

// A server by its ID: CreateBareMetalServerRestart, CreateBareMetalServerStart,
// DeleteBareMetalServer, GetBareMetalServer, GetBareMetalServerInitialization.
struct BareMetalServerParams : api::Params {
  // This fills the {id} placeholder in each of the five operations named above, and it is the only
  // field they read.
  std::string ID;
};
// A disk or network interface of a server: DeleteBareMetalServerNetworkInterface,
// GetBareMetalServerDisk, GetBareMetalServerNetworkInterface.
struct ServerItemParams : api::Params {
  // This fills {bare_metal_server_id}. ID then names either the disk or the network interface,
  // depending on which call gets the struct.
  std::string BareMetalServerID;
  std::string ID;
};
// A floating IP (ID) of a server's network interface: AddBareMetalServerNetworkInterfaceFloatingIP,
// GetBareMetalServerNetworkInterfaceFloatingIP, RemoveBareMetalServerNetworkInterfaceFloatingIP.
struct NetworkInterfaceFloatingIPParams : api::Params {
  // All three fields are path values, and the floating IP operations bind no body, so this struct
  // carries the whole request.
  std::string BareMetalServerID;
  std::string ID;
  // This fills {network_interface_id}, the middle of the three placeholders in the path, even
  // though it is declared last.
  std::string NetworkInterfaceID;
};

struct CreateBareMetalServerParams : api::Params {
  // This is sent as the POST body. A 201 reply fills CreateBareMetalServerCreated.
  std::optional<models::BareMetalServerPrototype> Body;
};
struct CreateBareMetalServerConsoleAccessTokenParams : api::Params {
  std::string BareMetalServerID;
  // Body holds the token prototype. The server comes from BareMetalServerID, because this struct
  // has no ID field.
  std::optional<models::BareMetalServerConsoleAccessTokenPrototype> Body;
};
struct CreateBareMetalServerNetworkInterfaceParams : api::Params {
  std::string BareMetalServerID;
  std::optional<models::BareMetalServerNetworkInterfacePrototype> Body;
};
// Without Body the stop is sent without a body.
struct CreateBareMetalServerStopParams : api::Params {
  std::optional<models::BareMetalServerStopOptions> Body;
  std::string ID;
};
struct GetBareMetalServerProfileParams : api::Params {
  // Profiles are looked up by name, and this fills {name} in the singular
  // bare_metal_server/profiles path.
  std::string Name;
};
struct ListBareMetalServerDisksParams : api::Params {
  // This is the only field, so the disk list sends no limit or start.
  std::string BareMetalServerID;
};
struct ListBareMetalServerNetworkInterfaceFloatingIpsParams : api::Params {
  std::string BareMetalServerID;
  // There are no paging fields here, and the reply type is FloatingIPUnpaginatedCollection.
  std::string NetworkInterfaceID;
};
struct ListBareMetalServerNetworkInterfacesParams : api::Params {
  std::string BareMetalServerID;
  // Limit and Start go on the query as limit and start, while the server ID stays in the path.
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct ListBareMetalServerProfilesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// The three subnet filters may be sent together.
struct ListBareMetalServersParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> NetworkInterfacesSubnetCrn;
  std::optional<std::string> NetworkInterfacesSubnetID;
  std::optional<std::string> NetworkInterfacesSubnetName;
  // Sort is sent only with the server list. No other list in this family has a sort query.
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
};
struct UpdateBareMetalServerParams : api::Params {
  // This is the PATCH body, and ID names the server in the path. This update lists 409 as well as
  // 400 and 404.
  std::optional<models::BareMetalServerPatch> Body;
  std::string ID;
};
struct UpdateBareMetalServerDiskParams : api::Params {
  std::string BareMetalServerID;
  // The disk patch goes in the body. ID fills {id} and names the disk within the server.
  std::optional<models::BareMetalServerDiskPatch> Body;
  std::string ID;
};
struct UpdateBareMetalServerNetworkInterfaceParams : api::Params {
  std::string BareMetalServerID;
  std::optional<models::BareMetalServerNetworkInterfacePatch> Body;
  std::string ID;
};

// ---- Results ----

struct AddBareMetalServerNetworkInterfaceFloatingIPCreated {
  // Payload is set from the 201 reply of the add. Each result struct below is tied in the same way
  // to the status given to Ok.
  std::optional<models::FloatingIP> Payload;
};
struct CreateBareMetalServerCreated {
  std::optional<models::BareMetalServer> Payload;
};
struct CreateBareMetalServerConsoleAccessTokenOK {
  // A 200, not a 201, fills this payload even though the call creates a token.
  std::optional<models::BareMetalServerConsoleAccessToken> Payload;
};
struct CreateBareMetalServerNetworkInterfaceCreated {
  std::optional<models::BareMetalServerNetworkInterface> Payload;
};
struct GetBareMetalServerOK {
  std::optional<models::BareMetalServer> Payload;
};
struct GetBareMetalServerDiskOK {
  std::optional<models::BareMetalServerDisk> Payload;
};
struct GetBareMetalServerInitializationOK {
  std::optional<models::BareMetalServerInitialization> Payload;
};
struct GetBareMetalServerNetworkInterfaceOK {
  std::optional<models::BareMetalServerNetworkInterface> Payload;
};
struct GetBareMetalServerNetworkInterfaceFloatingIPOK {
  std::optional<models::FloatingIP> Payload;
};
struct GetBareMetalServerProfileOK {
  std::optional<models::BareMetalServerProfile> Payload;
};
struct ListBareMetalServerDisksOK {
  std::optional<models::BareMetalServerDiskCollection> Payload;
};
struct ListBareMetalServerNetworkInterfaceFloatingIpsOK {
  // This collection is unpaginated, which matches a list operation that has no limit or start.
  std::optional<models::FloatingIPUnpaginatedCollection> Payload;
};
struct ListBareMetalServerNetworkInterfacesOK {
  std::optional<models::BareMetalServerNetworkInterfaceCollection> Payload;
};
struct ListBareMetalServerProfilesOK {
  std::optional<models::BareMetalServerProfileCollection> Payload;
};
struct ListBareMetalServersOK {
  std::optional<models::BareMetalServerCollection> Payload;
};
struct UpdateBareMetalServerOK {
  std::optional<models::BareMetalServer> Payload;
};
struct UpdateBareMetalServerDiskOK {
  std::optional<models::BareMetalServerDisk> Payload;
};
struct UpdateBareMetalServerNetworkInterfaceOK {
  std::optional<models::BareMetalServerNetworkInterface> Payload;
};

// ---- Operations ----

// Start, stop and restart succeed with 204 alone: their result holds NoContent.
class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  // Each method returns the Result of one api::Call and takes its params by non-const reference.
  Result<AddBareMetalServerNetworkInterfaceFloatingIPCreated> AddBareMetalServerNetworkInterfaceFloatingIP(
      NetworkInterfaceFloatingIPParams& params);
  Result<CreateBareMetalServerCreated> CreateBareMetalServer(CreateBareMetalServerParams& params);
  Result<CreateBareMetalServerConsoleAccessTokenOK> CreateBareMetalServerConsoleAccessToken(
      CreateBareMetalServerConsoleAccessTokenParams& params);
  Result<CreateBareMetalServerNetworkInterfaceCreated> CreateBareMetalServerNetworkInterface(
      CreateBareMetalServerNetworkInterfaceParams& params);
  // These five return api::AcceptedOrNoContent rather than a payload struct. Only the delete
  // operations list 202 as well as 204.
  Result<api::AcceptedOrNoContent> CreateBareMetalServerRestart(BareMetalServerParams& params);
  Result<api::AcceptedOrNoContent> CreateBareMetalServerStart(BareMetalServerParams& params);
  Result<api::AcceptedOrNoContent> CreateBareMetalServerStop(CreateBareMetalServerStopParams& params);
  Result<api::AcceptedOrNoContent> DeleteBareMetalServer(BareMetalServerParams& params);
  Result<api::AcceptedOrNoContent> DeleteBareMetalServerNetworkInterface(ServerItemParams& params);
  Result<GetBareMetalServerOK> GetBareMetalServer(BareMetalServerParams& params);
  Result<GetBareMetalServerDiskOK> GetBareMetalServerDisk(ServerItemParams& params);
  Result<GetBareMetalServerInitializationOK> GetBareMetalServerInitialization(BareMetalServerParams& params);
  Result<GetBareMetalServerNetworkInterfaceOK> GetBareMetalServerNetworkInterface(ServerItemParams& params);
  Result<GetBareMetalServerNetworkInterfaceFloatingIPOK> GetBareMetalServerNetworkInterfaceFloatingIP(
      NetworkInterfaceFloatingIPParams& params);
  Result<GetBareMetalServerProfileOK> GetBareMetalServerProfile(GetBareMetalServerProfileParams& params);
  Result<ListBareMetalServerDisksOK> ListBareMetalServerDisks(ListBareMetalServerDisksParams& params);
  Result<ListBareMetalServerNetworkInterfaceFloatingIpsOK> ListBareMetalServerNetworkInterfaceFloatingIps(
      ListBareMetalServerNetworkInterfaceFloatingIpsParams& params);
  Result<ListBareMetalServerNetworkInterfacesOK> ListBareMetalServerNetworkInterfaces(
      ListBareMetalServerNetworkInterfacesParams& params);
  Result<ListBareMetalServerProfilesOK> ListBareMetalServerProfiles(ListBareMetalServerProfilesParams& params);
  Result<ListBareMetalServersOK> ListBareMetalServers(ListBareMetalServersParams& params);
  Result<api::AcceptedOrNoContent> RemoveBareMetalServerNetworkInterfaceFloatingIP(
      NetworkInterfaceFloatingIPParams& params);
  Result<UpdateBareMetalServerOK> UpdateBareMetalServer(UpdateBareMetalServerParams& params);
  Result<UpdateBareMetalServerDiskOK> UpdateBareMetalServerDisk(UpdateBareMetalServerDiskParams& params);
  Result<UpdateBareMetalServerNetworkInterfaceOK> UpdateBareMetalServerNetworkInterface(
      UpdateBareMetalServerNetworkInterfaceParams& params);

 private:
  // client_ is built once in the constructor from the context, the transport and the base URL, and
  // every method sends through it.
  api::APIClient client_;
};

}  // namespace qv::client::bare_metal_servers
