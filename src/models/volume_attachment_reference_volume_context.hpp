// An attachment of a volume to an instance, as the volume's replies show it.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance_reference.hpp"

namespace qv::models {

// The device an attachment shows inside the instance.
struct VolumeAttachmentDevice {
  std::string ID;
  static const api::RecordInfo& Info();
};

struct VolumeAttachmentReferenceVolumeContext {
  bool DeleteVolumeOnInstanceDelete = false;
  api::Deleted Deleted;
  std::optional<VolumeAttachmentDevice> Device;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<InstanceReference> Instance;
  std::optional<std::string> Name;
  std::optional<std::string> Type;  // "boot" or "data"
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
