/*
 * Gives VolumeAttachmentDevice and VolumeAttachmentReferenceVolumeContext their field tables, each
 * built once on the first Info() call. The device id is dropped when empty; the reference always
 * writes deleted and drops a false delete flag.
 */
#include "models/volume_attachment_reference_volume_context.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VolumeAttachmentDevice::Info() {
  static const api::Field fields[] = {{"id", &VolumeAttachmentDevice::ID, kOmitEmpty}};
  static const api::RecordInfo info{"VolumeAttachmentDevice", fields};
  return info;
}

const api::RecordInfo& VolumeAttachmentReferenceVolumeContext::Info() {
  using R = VolumeAttachmentReferenceVolumeContext;
  // instance is kRequired, while device is kOmitAbsent and appears only when set.
  static const api::Field fields[] = {
      {"delete_volume_on_instance_delete", &R::DeleteVolumeOnInstanceDelete, kOmitEmpty},
      {"deleted", &R::Deleted, kAlways},
      {"device", &R::Device, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance", &R::Instance, kRequired},
      {"name", &R::Name, kRequired},
      {"type", &R::Type, kRequired},
  };
  static const api::RecordInfo info{"VolumeAttachmentReferenceVolumeContext", fields};
  return info;
}

}  // namespace qv::models
