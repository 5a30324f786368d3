// Volume attachments: a block storage volume joined to an instance, in every form the
// API uses: the attachment itself, all of one instance, its create and update bodies,
// an attachment made together with an instance, and the short forms that an instance
// and a volume list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_reference.hpp"
#include "models/volume_prototype_instance_context.hpp"
#include "models/volume_refs.hpp"

namespace qv::models {

// The device through which the instance sees the volume.
struct VolumeAttachmentDevice {
  std::string ID;
  static const api::RecordInfo& Info();
};

// `volume` is the general ResourceReference; a reply without the delete flag reads false.
struct VolumeAttachment {
  std::optional<api::DateTimeValue> CreatedAt;
  bool DeleteVolumeOnInstanceDelete = false;
  std::optional<VolumeAttachmentDevice> Device;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> Status;
  std::optional<std::string> Type;
  std::optional<api::ResourceReference> Volume;
  static const api::RecordInfo& Info();
};

// Every attachment of one instance; not paged.
struct VolumeAttachmentCollection {
  std::optional<std::vector<std::optional<VolumeAttachment>>> VolumeAttachments;
  static const api::RecordInfo& Info();
};

// A delete flag that is set is sent, false included; an empty name cannot be sent.
struct VolumeAttachmentPatch {
  std::optional<bool> DeleteVolumeOnInstanceDelete;
  std::string Name;
  static const api::RecordInfo& Info();
};

struct VolumeAttachmentPrototype {
  std::optional<bool> DeleteVolumeOnInstanceDelete;
  std::string Name;
  std::optional<VolumePrototypeInstanceContext> Volume;
  static const api::RecordInfo& Info();
};

// An attachment inside the create body of an instance or template. The delete flag is
// sent whenever it is set: a false left out would let the server delete a boot volume
// with its instance although the user chose to keep it.
struct VolumeAttachmentPrototypeInstanceContext {
  std::optional<bool> DeleteVolumeOnInstanceDelete;
  std::string Name;
  std::optional<VolumePrototypeInstanceContext> Volume;
  static const api::RecordInfo& Info();
};

using VolumeAttachmentPrototypeInstanceContextArray =
    std::vector<std::optional<VolumeAttachmentPrototypeInstanceContext>>;

// An attachment as an instance lists it, naming the volume.
struct VolumeAttachmentReferenceInstanceContext {
  api::Deleted Deleted;
  std::optional<VolumeAttachmentDevice> Device;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<VolumeReference> Volume;
  static const api::RecordInfo& Info();
};

// An attachment as a volume lists it, naming the instance.
struct VolumeAttachmentReferenceVolumeContext {
  bool DeleteVolumeOnInstanceDelete = false;
  api::Deleted Deleted;
  std::optional<VolumeAttachmentDevice> Device;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<InstanceReference> Instance;
  std::optional<std::string> Name;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
