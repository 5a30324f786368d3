// Virtual server instances: the instance as the API returns it, a page of them, the
// small records it holds (GPUs, virtual CPUs, status reasons), and its create and
// update bodies. How others name an instance is in instance_reference.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "models/image.hpp"
#include "models/instance_disk.hpp"
#include "models/instance_group_membership_reference_instance_context.hpp"
#include "models/instance_placement_target.hpp"
#include "models/instance_profile.hpp"
#include "models/instance_template_identity.hpp"
#include "models/key.hpp"
#include "models/network_interface.hpp"
#include "models/volume_attachment.hpp"
#include "models/vpc.hpp"

namespace qv::models {

struct InstanceGPU {
  std::optional<int64_t> Count;
  std::optional<std::string> Manufacturer;
  std::optional<int64_t> Memory;  // megabytes
  std::optional<std::string> Model;
  static const api::RecordInfo& Info();
};

struct InstanceStatusReason {
  std::optional<std::string> Code;
  std::optional<std::string> Message;
  std::string MoreInfo;
  static const api::RecordInfo& Info();
};

struct InstanceVCPU {
  std::optional<std::string> Architecture;
  std::optional<int64_t> Count;
  static const api::RecordInfo& Info();
};

// `disks` and `status_reasons` are always written although the schema does not
// require them; `bandwidth`, `gpu`, `image`, `instance_group_membership`,
// `placement_target`, `startable` and `vpc` are left out when empty.
struct Instance {
  int64_t Bandwidth = 0;
  std::optional<VolumeAttachmentReferenceInstanceContext> BootVolumeAttachment;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::vector<std::optional<InstanceDisk>>> Disks;
  std::optional<InstanceGPU> Gpu;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<api::ResourceReference> Image;
  std::optional<InstanceGroupMembershipReferenceInstanceContext> InstanceGroupMembership;
  std::optional<int64_t> Memory;  // gibibytes
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<NetworkInterfaceInstanceContextReference>>> NetworkInterfaces;
  std::optional<InstancePlacementTarget> PlacementTarget;
  std::optional<NetworkInterfaceInstanceContextReference> PrimaryNetworkInterface;
  std::optional<InstanceProfileReference> Profile;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  bool Startable = false;
  std::optional<std::string> Status;
  std::optional<std::vector<std::optional<InstanceStatusReason>>> StatusReasons;
  std::optional<InstanceVCPU> Vcpu;
  std::optional<std::vector<std::optional<VolumeAttachmentReferenceInstanceContext>>> VolumeAttachments;
  std::optional<api::ResourceReference> Vpc;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using InstanceCollectionFirst = api::PageLink;
using InstanceCollectionNext = api::PageLink;

struct InstanceCollection {
  std::optional<InstanceCollectionFirst> First;
  std::optional<std::vector<std::optional<Instance>>> Instances;
  api::Limit Limit = 0;
  std::optional<InstanceCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// The create body of an instance, and of an instance template: every member is left
// out when empty, none is required; a given list of secondary interfaces is sent even
// when empty, so that it replaces a source template's.
struct InstancePrototype {
  std::optional<VolumeAttachmentPrototypeInstanceContext> BootVolumeAttachment;
  std::optional<ImageIdentity> Image;
  KeyIdentityByIDForInstanceArray Keys;
  std::string Name;
  std::optional<NetworkInterfacePrototypeArray> NetworkInterfaces;
  std::optional<InstancePlacementTargetPatch> PlacementTarget;
  std::optional<NetworkInterfacePrototype> PrimaryNetworkInterface;
  std::optional<InstanceProfileIdentity> Profile;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<InstanceTemplateIdentityByID> SourceTemplate;
  std::string UserData;
  VolumeAttachmentPrototypeInstanceContextArray VolumeAttachments;
  std::optional<VPCIdentity> Vpc;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

struct InstancePatch {
  std::string Name;
  std::optional<InstancePlacementTargetPatch> PlacementTarget;
  std::optional<InstanceProfileIdentity> Profile;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
