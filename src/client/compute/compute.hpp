// The compute family of the regional API, its instance side: instances, their actions,
// initialization values and profiles, the network interfaces of an instance and their
// floating IPs, and the volume attachments of an instance. Written as the VPC family
// client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/floating_ip.hpp"
#include "models/instance.hpp"
#include "models/instance_action.hpp"
#include "models/instance_initialization.hpp"
#include "models/instance_profile.hpp"
#include "models/network_interface.hpp"
#include "models/volume_attachment.hpp"

namespace qv::client::compute {

// ---- Params ----

// An instance by its ID: DeleteInstance, GetInstance, GetInstanceInitialization.
struct InstanceParams : api::Params {
  // The instance ID. The same struct serves delete, get and the initialization read, so one filled
  // value can be passed to any of the three.
  std::string ID;
};
// A network interface or a volume attachment of an instance: DeleteInstanceNetworkInterface,
// DeleteInstanceVolumeAttachment, GetInstanceVolumeAttachment.
struct InstanceItemParams : api::Params {
  // ID is the network interface or the volume attachment, as the operation decides, and InstanceID
  // is the instance that owns it.
  std::string ID;
  std::string InstanceID;
};
// A floating IP of a network interface: the binding operations and GetNetworkInterfaceFloatingIP.
struct NetworkInterfaceFloatingIPParams : api::Params {
  // Three IDs, from the floating IP out to the instance and the interface on it. The create
  // binding, the delete binding and the floating IP read all take this one struct.
  std::string ID;
  std::string InstanceID;
  std::string NetworkInterfaceID;
};

// Body holds the instance prototype and is empty after default construction. FutureVersion is a
// separate optional flag beside it.
struct CreateInstanceParams : api::Params {
  std::optional<models::InstancePrototype> Body;
  std::optional<bool> FutureVersion;
};
// Actions are created under an instance, so InstanceID travels with the action prototype. The
// interface and volume attachment create structs below follow the same shape.
struct CreateInstanceActionParams : api::Params {
  std::optional<models::InstanceActionPrototype> Body;
  std::string InstanceID;
};
struct CreateInstanceNetworkInterfaceParams : api::Params {
  std::optional<models::NetworkInterfacePrototype> Body;
  std::string InstanceID;
};
struct CreateInstanceVolumeAttachmentParams : api::Params {
  std::optional<models::VolumeAttachmentPrototype> Body;
  std::string InstanceID;
};
// Unlike InstanceItemParams, this read of one interface also carries the optional FutureVersion
// flag, so it has a struct of its own.
struct GetInstanceNetworkInterfaceParams : api::Params {
  std::optional<bool> FutureVersion;
  std::string ID;
  std::string InstanceID;
};
// Profiles are looked up by Name rather than by an ID.
struct GetInstanceProfileParams : api::Params {
  std::string Name;
};
// Not paged: one reply holds all interfaces of the instance.
struct ListInstanceNetworkInterfacesParams : api::Params {
  std::optional<bool> FutureVersion;
  std::string InstanceID;
};
// Limit is a 32-bit count and Start a string, both optional. This struct has no filters.
struct ListInstanceProfilesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
// Not paged either.
struct ListInstanceVolumeAttachmentsParams : api::Params {
  std::string InstanceID;
};
// The three subnet filters are independent: each one set and not empty is sent.
struct ListInstancesParams : api::Params {
  // The same Limit and Start pair as ListInstanceProfilesParams, plus three subnet filters on the
  // instances' network interfaces, told apart by CRN, ID and name.
  std::optional<int32_t> Limit;
  std::optional<std::string> NetworkInterfacesSubnetCrn;
  std::optional<std::string> NetworkInterfacesSubnetID;
  std::optional<std::string> NetworkInterfacesSubnetName;
  std::optional<std::string> Start;
};
// No paging fields, matching the FloatingIPUnpaginatedCollection that the result holds.
struct ListNetworkInterfaceFloatingIpsParams : api::Params {
  std::string InstanceID;
  std::string NetworkInterfaceID;
};
// Update structs pair a patch Body with the target's ID, plus the InstanceID when the target is an
// item under an instance.
struct UpdateInstanceParams : api::Params {
  std::optional<models::InstancePatch> Body;
  std::string ID;
};
struct UpdateInstanceNetworkInterfaceParams : api::Params {
  std::optional<models::NetworkInterfacePatch> Body;
  std::string ID;
  std::string InstanceID;
};
struct UpdateInstanceVolumeAttachmentParams : api::Params {
  std::optional<models::VolumeAttachmentPatch> Body;
  std::string ID;
  std::string InstanceID;
};

// ---- Results ----

struct CreateInstanceCreated {
  // Each result below wraps one optional Payload, which is empty after default construction.
  // Create results are named Created, while reads and updates are named OK.
  std::optional<models::Instance> Payload;
};
struct CreateInstanceActionCreated {
  std::optional<models::InstanceAction> Payload;
};
struct CreateInstanceNetworkInterfaceCreated {
  std::optional<models::NetworkInterface> Payload;
};
struct CreateInstanceNetworkInterfaceFloatingIPBindingCreated {
  std::optional<models::FloatingIP> Payload;
};
struct CreateInstanceVolumeAttachmentCreated {
  std::optional<models::VolumeAttachment> Payload;
};
struct GetInstanceOK {
  std::optional<models::Instance> Payload;
};
struct GetInstanceInitializationOK {
  std::optional<models::InstanceInitialization> Payload;
};
struct GetInstanceNetworkInterfaceOK {
  std::optional<models::NetworkInterface> Payload;
};
struct GetInstanceProfileOK {
  std::optional<models::InstanceProfile> Payload;
};
struct GetInstanceVolumeAttachmentOK {
  std::optional<models::VolumeAttachment> Payload;
};
struct GetNetworkInterfaceFloatingIPOK {
  std::optional<models::FloatingIP> Payload;
};
struct ListInstanceNetworkInterfacesOK {
  // An unpaginated collection type, matching the absence of Limit and Start in
  // ListInstanceNetworkInterfacesParams.
  std::optional<models::NetworkInterfaceUnpaginatedCollection> Payload;
};
struct ListInstanceProfilesOK {
  std::optional<models::InstanceProfileCollection> Payload;
};
struct ListInstanceVolumeAttachmentsOK {
  std::optional<models::VolumeAttachmentCollection> Payload;
};
struct ListInstancesOK {
  std::optional<models::InstanceCollection> Payload;
};
struct ListNetworkInterfaceFloatingIpsOK {
  std::optional<models::FloatingIPUnpaginatedCollection> Payload;
};
struct UpdateInstanceOK {
  std::optional<models::Instance> Payload;
};
struct UpdateInstanceNetworkInterfaceOK {
  std::optional<models::NetworkInterface> Payload;
};
struct UpdateInstanceVolumeAttachmentOK {
  std::optional<models::VolumeAttachment> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  // Every operation takes its params by non-const reference, so a temporary cannot be passed and
  // the caller must supply a named object.
  Result<CreateInstanceCreated> CreateInstance(CreateInstanceParams& params);
  Result<CreateInstanceActionCreated> CreateInstanceAction(CreateInstanceActionParams& params);
  Result<CreateInstanceNetworkInterfaceCreated> CreateInstanceNetworkInterface(
      CreateInstanceNetworkInterfaceParams& params);
  Result<CreateInstanceNetworkInterfaceFloatingIPBindingCreated> CreateInstanceNetworkInterfaceFloatingIPBinding(
      NetworkInterfaceFloatingIPParams& params);
  Result<CreateInstanceVolumeAttachmentCreated> CreateInstanceVolumeAttachment(
      CreateInstanceVolumeAttachmentParams& params);
  // The four deletes share api::AcceptedOrNoContent instead of each having a result type of its
  // own.
  Result<api::AcceptedOrNoContent> DeleteInstance(InstanceParams& params);
  Result<api::AcceptedOrNoContent> DeleteInstanceNetworkInterface(InstanceItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteInstanceNetworkInterfaceFloatingIPBinding(
      NetworkInterfaceFloatingIPParams& params);
  Result<api::AcceptedOrNoContent> DeleteInstanceVolumeAttachment(InstanceItemParams& params);
  Result<GetInstanceOK> GetInstance(InstanceParams& params);
  Result<GetInstanceInitializationOK> GetInstanceInitialization(InstanceParams& params);
  Result<GetInstanceNetworkInterfaceOK> GetInstanceNetworkInterface(GetInstanceNetworkInterfaceParams& params);
  Result<GetInstanceProfileOK> GetInstanceProfile(GetInstanceProfileParams& params);
  // Reads an attachment with the same InstanceItemParams that DeleteInstanceVolumeAttachment
  // takes, so one filled struct serves both calls.
  Result<GetInstanceVolumeAttachmentOK> GetInstanceVolumeAttachment(InstanceItemParams& params);
  Result<GetNetworkInterfaceFloatingIPOK> GetNetworkInterfaceFloatingIP(NetworkInterfaceFloatingIPParams& params);
  Result<ListInstanceNetworkInterfacesOK> ListInstanceNetworkInterfaces(ListInstanceNetworkInterfacesParams& params);
  Result<ListInstanceProfilesOK> ListInstanceProfiles(ListInstanceProfilesParams& params);
  Result<ListInstanceVolumeAttachmentsOK> ListInstanceVolumeAttachments(ListInstanceVolumeAttachmentsParams& params);
  Result<ListInstancesOK> ListInstances(ListInstancesParams& params);
  Result<ListNetworkInterfaceFloatingIpsOK> ListNetworkInterfaceFloatingIps(
      ListNetworkInterfaceFloatingIpsParams& params);
  Result<UpdateInstanceOK> UpdateInstance(UpdateInstanceParams& params);
  Result<UpdateInstanceNetworkInterfaceOK> UpdateInstanceNetworkInterface(UpdateInstanceNetworkInterfaceParams& params);
  Result<UpdateInstanceVolumeAttachmentOK> UpdateInstanceVolumeAttachment(UpdateInstanceVolumeAttachmentParams& params);

 private:
  // The only data member, so all of a Client's state is whatever this APIClient holds.
  api::APIClient client_;
};

}  // namespace qv::client::compute
