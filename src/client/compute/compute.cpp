/*
 * Declares the compute operations as constant MakeOp descriptions and forwards every Client method
 * to api::Call with client_ and its description. The operations cover instances, instance
 * profiles, network interfaces, the floating IPs of those interfaces and volume attachments. A
 * description names the operation, the HTTP method and the path template, binds params fields to
 * the body, path placeholders or query names, and lists the statuses of the reply. Ok ties a
 * success status to the result's Payload. Each delete lists kAccepted and kNoContent and returns
 * api::AcceptedOrNoContent, while the other calls return a struct whose Payload is filled by their
 * listed success status.
 */
#include "client/compute/compute.hpp"

namespace qv::client::compute {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Instances ----

constexpr auto kCreateInstance = MakeOp<CreateInstanceParams, CreateInstanceCreated>(
    "CreateInstance", "POST", "/instances",
    {Body<&CreateInstanceParams::Body>(), Query<&CreateInstanceParams::FutureVersion>("future_version")},
    {Ok<&CreateInstanceCreated::Payload>(201), Listed(400), Listed(409)});
// The action is posted under /instances/{instance_id}/actions with its prototype in the body. A
// 201 fills the created payload.
constexpr auto kCreateInstanceAction = MakeOp<CreateInstanceActionParams, CreateInstanceActionCreated>(
    "CreateInstanceAction", "POST", "/instances/{instance_id}/actions",
    {Body<&CreateInstanceActionParams::Body>(), Path<&CreateInstanceActionParams::InstanceID>("instance_id")},
    {Ok<&CreateInstanceActionCreated::Payload>(201), Listed(400), Listed(404)});
// This delete accepts 202 or 204, as the network interface and volume attachment deletes below do,
// and lists only 404 otherwise.
constexpr auto kDeleteInstance = MakeOp<InstanceParams, api::AcceptedOrNoContent>(
    "DeleteInstance", "DELETE", "/instances/{id}", {Path<&InstanceParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetInstance =
    MakeOp<InstanceParams, GetInstanceOK>("GetInstance", "GET", "/instances/{id}", {Path<&InstanceParams::ID>("id")},
                                          {Ok<&GetInstanceOK::Payload>(200), Listed(404)});
constexpr auto kGetInstanceInitialization = MakeOp<InstanceParams, GetInstanceInitializationOK>(
    "GetInstanceInitialization", "GET", "/instances/{id}/initialization", {Path<&InstanceParams::ID>("id")},
    {Ok<&GetInstanceInitializationOK::Payload>(200), Listed(404)});
// Filters go on the query under their dotted names. There is no sort query here, and only 200 is
// listed.
constexpr auto kListInstances = MakeOp<ListInstancesParams, ListInstancesOK>(
    "ListInstances", "GET", "/instances",
    {Query<&ListInstancesParams::Limit>("limit"),
     Query<&ListInstancesParams::NetworkInterfacesSubnetCrn>("network_interfaces.subnet.crn"),
     Query<&ListInstancesParams::NetworkInterfacesSubnetID>("network_interfaces.subnet.id"),
     Query<&ListInstancesParams::NetworkInterfacesSubnetName>("network_interfaces.subnet.name"),
     Query<&ListInstancesParams::Start>("start")},
    {Ok<&ListInstancesOK::Payload>(200)});
// Instance update lists 400 and 404 but not 409.
constexpr auto kUpdateInstance = MakeOp<UpdateInstanceParams, UpdateInstanceOK>(
    "UpdateInstance", "PATCH", "/instances/{id}",
    {Body<&UpdateInstanceParams::Body>(), Path<&UpdateInstanceParams::ID>("id")},
    {Ok<&UpdateInstanceOK::Payload>(200), Listed(400), Listed(404)});

// ---- Instance profiles: the path's "instance" is singular ----

constexpr auto kGetInstanceProfile = MakeOp<GetInstanceProfileParams, GetInstanceProfileOK>(
    "GetInstanceProfile", "GET", "/instance/profiles/{name}", {Path<&GetInstanceProfileParams::Name>("name")},
    {Ok<&GetInstanceProfileOK::Payload>(200), Listed(404)});
// Profiles page by limit and start alone, and no error status is listed.
constexpr auto kListInstanceProfiles = MakeOp<ListInstanceProfilesParams, ListInstanceProfilesOK>(
    "ListInstanceProfiles", "GET", "/instance/profiles",
    {Query<&ListInstanceProfilesParams::Limit>("limit"), Query<&ListInstanceProfilesParams::Start>("start")},
    {Ok<&ListInstanceProfilesOK::Payload>(200)});

// ---- Network interfaces of an instance ----

constexpr auto kCreateInstanceNetworkInterface =
    MakeOp<CreateInstanceNetworkInterfaceParams, CreateInstanceNetworkInterfaceCreated>(
        "CreateInstanceNetworkInterface", "POST", "/instances/{instance_id}/network_interfaces",
        {Body<&CreateInstanceNetworkInterfaceParams::Body>(),
         Path<&CreateInstanceNetworkInterfaceParams::InstanceID>("instance_id")},
        {Ok<&CreateInstanceNetworkInterfaceCreated::Payload>(201), Listed(400), Listed(404)});
// The Path strings pick the placeholders, so the list order of ID then InstanceID differs from the
// order in the path. 403 is listed here but not on the volume attachment delete.
constexpr auto kDeleteInstanceNetworkInterface = MakeOp<InstanceItemParams, api::AcceptedOrNoContent>(
    "DeleteInstanceNetworkInterface", "DELETE", "/instances/{instance_id}/network_interfaces/{id}",
    {Path<&InstanceItemParams::ID>("id"), Path<&InstanceItemParams::InstanceID>("instance_id")},
    {kAccepted, kNoContent, Listed(403), Listed(404)});
// This GET also sends a future_version query next to the two path values. The interface list below
// takes the same query.
constexpr auto kGetInstanceNetworkInterface = MakeOp<GetInstanceNetworkInterfaceParams, GetInstanceNetworkInterfaceOK>(
    "GetInstanceNetworkInterface", "GET", "/instances/{instance_id}/network_interfaces/{id}",
    {Query<&GetInstanceNetworkInterfaceParams::FutureVersion>("future_version"),
     Path<&GetInstanceNetworkInterfaceParams::ID>("id"),
     Path<&GetInstanceNetworkInterfaceParams::InstanceID>("instance_id")},
    {Ok<&GetInstanceNetworkInterfaceOK::Payload>(200), Listed(404)});
// There is no limit or start here: the interface list binds only the instance ID and
// future_version.
constexpr auto kListInstanceNetworkInterfaces =
    MakeOp<ListInstanceNetworkInterfacesParams, ListInstanceNetworkInterfacesOK>(
        "ListInstanceNetworkInterfaces", "GET", "/instances/{instance_id}/network_interfaces",
        {Query<&ListInstanceNetworkInterfacesParams::FutureVersion>("future_version"),
         Path<&ListInstanceNetworkInterfacesParams::InstanceID>("instance_id")},
        {Ok<&ListInstanceNetworkInterfacesOK::Payload>(200), Listed(404)});
// The PATCH takes its body and both path values from UpdateInstanceNetworkInterfaceParams. It
// lists 400 and 404.
constexpr auto kUpdateInstanceNetworkInterface =
    MakeOp<UpdateInstanceNetworkInterfaceParams, UpdateInstanceNetworkInterfaceOK>(
        "UpdateInstanceNetworkInterface", "PATCH", "/instances/{instance_id}/network_interfaces/{id}",
        {Body<&UpdateInstanceNetworkInterfaceParams::Body>(), Path<&UpdateInstanceNetworkInterfaceParams::ID>("id"),
         Path<&UpdateInstanceNetworkInterfaceParams::InstanceID>("instance_id")},
        {Ok<&UpdateInstanceNetworkInterfaceOK::Payload>(200), Listed(400), Listed(404)});

// ---- Floating IPs of a network interface: the path alone names the binding ----

constexpr auto kCreateInstanceNetworkInterfaceFloatingIPBinding =
    MakeOp<NetworkInterfaceFloatingIPParams, CreateInstanceNetworkInterfaceFloatingIPBindingCreated>(
        "CreateInstanceNetworkInterfaceFloatingIPBinding", "PUT",
        "/instances/{instance_id}/network_interfaces/{network_interface_id}/floating_ips/{id}",
        {Path<&NetworkInterfaceFloatingIPParams::ID>("id"),
         Path<&NetworkInterfaceFloatingIPParams::InstanceID>("instance_id"),
         Path<&NetworkInterfaceFloatingIPParams::NetworkInterfaceID>("network_interface_id")},
        {Ok<&CreateInstanceNetworkInterfaceFloatingIPBindingCreated::Payload>(201), Listed(400), Listed(404)});
// This uses the same path and bindings as the PUT above, sent as DELETE. A 202 or 204 ends it, and
// 400 is listed as well as 404.
constexpr auto kDeleteInstanceNetworkInterfaceFloatingIPBinding =
    MakeOp<NetworkInterfaceFloatingIPParams, api::AcceptedOrNoContent>(
        "DeleteInstanceNetworkInterfaceFloatingIPBinding", "DELETE",
        "/instances/{instance_id}/network_interfaces/{network_interface_id}/floating_ips/{id}",
        {Path<&NetworkInterfaceFloatingIPParams::ID>("id"),
         Path<&NetworkInterfaceFloatingIPParams::InstanceID>("instance_id"),
         Path<&NetworkInterfaceFloatingIPParams::NetworkInterfaceID>("network_interface_id")},
        {kAccepted, kNoContent, Listed(400), Listed(404)});
// The floating IP path string is written out again in each of these three operations, so a change
// to one must be made to all three.
constexpr auto kGetNetworkInterfaceFloatingIP =
    MakeOp<NetworkInterfaceFloatingIPParams, GetNetworkInterfaceFloatingIPOK>(
        "GetNetworkInterfaceFloatingIP", "GET",
        "/instances/{instance_id}/network_interfaces/{network_interface_id}/floating_ips/{id}",
        {Path<&NetworkInterfaceFloatingIPParams::ID>("id"),
         Path<&NetworkInterfaceFloatingIPParams::InstanceID>("instance_id"),
         Path<&NetworkInterfaceFloatingIPParams::NetworkInterfaceID>("network_interface_id")},
        {Ok<&GetNetworkInterfaceFloatingIPOK::Payload>(200), Listed(404)});
// This lists the floating IPs of one interface with no paging query. It binds only the two parent
// IDs.
constexpr auto kListNetworkInterfaceFloatingIps =
    MakeOp<ListNetworkInterfaceFloatingIpsParams, ListNetworkInterfaceFloatingIpsOK>(
        "ListNetworkInterfaceFloatingIps", "GET",
        "/instances/{instance_id}/network_interfaces/{network_interface_id}/floating_ips",
        {Path<&ListNetworkInterfaceFloatingIpsParams::InstanceID>("instance_id"),
         Path<&ListNetworkInterfaceFloatingIpsParams::NetworkInterfaceID>("network_interface_id")},
        {Ok<&ListNetworkInterfaceFloatingIpsOK::Payload>(200), Listed(404)});

// ---- Volume attachments of an instance ----

constexpr auto kCreateInstanceVolumeAttachment =
    MakeOp<CreateInstanceVolumeAttachmentParams, CreateInstanceVolumeAttachmentCreated>(
        "CreateInstanceVolumeAttachment", "POST", "/instances/{instance_id}/volume_attachments",
        {Body<&CreateInstanceVolumeAttachmentParams::Body>(),
         Path<&CreateInstanceVolumeAttachmentParams::InstanceID>("instance_id")},
        {Ok<&CreateInstanceVolumeAttachmentCreated::Payload>(201), Listed(400), Listed(404)});
// The volume attachment delete lists 404 only, not the 403 that the interface delete also lists.
constexpr auto kDeleteInstanceVolumeAttachment = MakeOp<InstanceItemParams, api::AcceptedOrNoContent>(
    "DeleteInstanceVolumeAttachment", "DELETE", "/instances/{instance_id}/volume_attachments/{id}",
    {Path<&InstanceItemParams::ID>("id"), Path<&InstanceItemParams::InstanceID>("instance_id")},
    {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetInstanceVolumeAttachment = MakeOp<InstanceItemParams, GetInstanceVolumeAttachmentOK>(
    "GetInstanceVolumeAttachment", "GET", "/instances/{instance_id}/volume_attachments/{id}",
    {Path<&InstanceItemParams::ID>("id"), Path<&InstanceItemParams::InstanceID>("instance_id")},
    {Ok<&GetInstanceVolumeAttachmentOK::Payload>(200), Listed(404)});
// There is no paging here, and the instance ID is the only binding.
constexpr auto kListInstanceVolumeAttachments =
    MakeOp<ListInstanceVolumeAttachmentsParams, ListInstanceVolumeAttachmentsOK>(
        "ListInstanceVolumeAttachments", "GET", "/instances/{instance_id}/volume_attachments",
        {Path<&ListInstanceVolumeAttachmentsParams::InstanceID>("instance_id")},
        {Ok<&ListInstanceVolumeAttachmentsOK::Payload>(200), Listed(404)});
// The attachment patch goes in the body. ID and InstanceID fill the two placeholders, and 400 and
// 404 are listed.
constexpr auto kUpdateInstanceVolumeAttachment =
    MakeOp<UpdateInstanceVolumeAttachmentParams, UpdateInstanceVolumeAttachmentOK>(
        "UpdateInstanceVolumeAttachment", "PATCH", "/instances/{instance_id}/volume_attachments/{id}",
        {Body<&UpdateInstanceVolumeAttachmentParams::Body>(), Path<&UpdateInstanceVolumeAttachmentParams::ID>("id"),
         Path<&UpdateInstanceVolumeAttachmentParams::InstanceID>("instance_id")},
        {Ok<&UpdateInstanceVolumeAttachmentOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The transport pointer and the base URL are moved into client_, and every method below sends
// through client_.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// CreateInstance sends future_version on the query along with the body, and it lists 409 as well
// as 400.
Result<CreateInstanceCreated> Client::CreateInstance(CreateInstanceParams& p) {
  return Call(client_, kCreateInstance, p);
}
Result<CreateInstanceActionCreated> Client::CreateInstanceAction(CreateInstanceActionParams& p) {
  return Call(client_, kCreateInstanceAction, p);
}
// AcceptedOrNoContent is unqualified here through the using-declaration above. The constants,
// which come earlier in the anonymous namespace, spell api::AcceptedOrNoContent in full.
Result<AcceptedOrNoContent> Client::DeleteInstance(InstanceParams& p) { return Call(client_, kDeleteInstance, p); }
Result<GetInstanceOK> Client::GetInstance(InstanceParams& p) { return Call(client_, kGetInstance, p); }
Result<GetInstanceInitializationOK> Client::GetInstanceInitialization(InstanceParams& p) {
  return Call(client_, kGetInstanceInitialization, p);
}
Result<ListInstancesOK> Client::ListInstances(ListInstancesParams& p) { return Call(client_, kListInstances, p); }
Result<UpdateInstanceOK> Client::UpdateInstance(UpdateInstanceParams& p) { return Call(client_, kUpdateInstance, p); }

Result<GetInstanceProfileOK> Client::GetInstanceProfile(GetInstanceProfileParams& p) {
  return Call(client_, kGetInstanceProfile, p);
}
Result<ListInstanceProfilesOK> Client::ListInstanceProfiles(ListInstanceProfilesParams& p) {
  return Call(client_, kListInstanceProfiles, p);
}

Result<CreateInstanceNetworkInterfaceCreated> Client::CreateInstanceNetworkInterface(
    CreateInstanceNetworkInterfaceParams& p) {
  return Call(client_, kCreateInstanceNetworkInterface, p);
}
Result<AcceptedOrNoContent> Client::DeleteInstanceNetworkInterface(InstanceItemParams& p) {
  return Call(client_, kDeleteInstanceNetworkInterface, p);
}
// This takes its own params type rather than InstanceItemParams, because it also carries
// FutureVersion.
Result<GetInstanceNetworkInterfaceOK> Client::GetInstanceNetworkInterface(GetInstanceNetworkInterfaceParams& p) {
  return Call(client_, kGetInstanceNetworkInterface, p);
}
Result<ListInstanceNetworkInterfacesOK> Client::ListInstanceNetworkInterfaces(ListInstanceNetworkInterfacesParams& p) {
  return Call(client_, kListInstanceNetworkInterfaces, p);
}
Result<UpdateInstanceNetworkInterfaceOK> Client::UpdateInstanceNetworkInterface(
    UpdateInstanceNetworkInterfaceParams& p) {
  return Call(client_, kUpdateInstanceNetworkInterface, p);
}

// This is a PUT with only the three path values. A 201 fills the binding payload.
Result<CreateInstanceNetworkInterfaceFloatingIPBindingCreated> Client::CreateInstanceNetworkInterfaceFloatingIPBinding(
    NetworkInterfaceFloatingIPParams& p) {
  return Call(client_, kCreateInstanceNetworkInterfaceFloatingIPBinding, p);
}
Result<AcceptedOrNoContent> Client::DeleteInstanceNetworkInterfaceFloatingIPBinding(
    NetworkInterfaceFloatingIPParams& p) {
  return Call(client_, kDeleteInstanceNetworkInterfaceFloatingIPBinding, p);
}
// The name lacks "Instance", but the call uses the same instance path as the binding calls above.
Result<GetNetworkInterfaceFloatingIPOK> Client::GetNetworkInterfaceFloatingIP(NetworkInterfaceFloatingIPParams& p) {
  return Call(client_, kGetNetworkInterfaceFloatingIP, p);
}
Result<ListNetworkInterfaceFloatingIpsOK> Client::ListNetworkInterfaceFloatingIps(
    ListNetworkInterfaceFloatingIpsParams& p) {
  return Call(client_, kListNetworkInterfaceFloatingIps, p);
}

Result<CreateInstanceVolumeAttachmentCreated> Client::CreateInstanceVolumeAttachment(
    CreateInstanceVolumeAttachmentParams& p) {
  return Call(client_, kCreateInstanceVolumeAttachment, p);
}
// The attachment delete and get share InstanceItemParams with the interface delete, and here ID
// names the attachment.
Result<AcceptedOrNoContent> Client::DeleteInstanceVolumeAttachment(InstanceItemParams& p) {
  return Call(client_, kDeleteInstanceVolumeAttachment, p);
}
Result<GetInstanceVolumeAttachmentOK> Client::GetInstanceVolumeAttachment(InstanceItemParams& p) {
  return Call(client_, kGetInstanceVolumeAttachment, p);
}
Result<ListInstanceVolumeAttachmentsOK> Client::ListInstanceVolumeAttachments(ListInstanceVolumeAttachmentsParams& p) {
  return Call(client_, kListInstanceVolumeAttachments, p);
}
Result<UpdateInstanceVolumeAttachmentOK> Client::UpdateInstanceVolumeAttachment(
    UpdateInstanceVolumeAttachmentParams& p) {
  return Call(client_, kUpdateInstanceVolumeAttachment, p);
}

}  // namespace qv::client::compute
