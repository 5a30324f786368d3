/*
 * Gives every volume attachment record its field table, each a static built on the first Info()
 * call. VolumeAttachment and VolumeAttachmentCollection describe replies, and the two reference
 * records describe the short forms nested in instance and volume replies. The patch and both
 * prototypes describe request bodies, and the two prototypes share one table layout through a
 * template.
 */
#include "models/volume_attachment.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VolumeAttachmentDevice::Info() {
  static const api::Field fields[] = {{"id", &VolumeAttachmentDevice::ID, kOmitEmpty}};
  static const api::RecordInfo info{"VolumeAttachmentDevice", fields};
  return info;
}

const api::RecordInfo& VolumeAttachment::Info() {
  using R = VolumeAttachment;
  // delete_volume_on_instance_delete is a plain bool with kOmitEmpty here, so an attachment read
  // as false writes no flag at all, unlike the patch and prototypes below.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"delete_volume_on_instance_delete", &R::DeleteVolumeOnInstanceDelete, kOmitEmpty},
      {"device", &R::Device, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"status", &R::Status, kRequired},
      {"type", &R::Type, kRequired},
      {"volume", &R::Volume, kRequired},
  };
  static const api::RecordInfo info{"VolumeAttachment", fields};
  return info;
}

const api::RecordInfo& VolumeAttachmentCollection::Info() {
  static const api::Field fields[] = {
      {"volume_attachments", &VolumeAttachmentCollection::VolumeAttachments, kRequired}};
  static const api::RecordInfo info{"VolumeAttachmentCollection", fields};
  return info;
}

const api::RecordInfo& VolumeAttachmentPatch::Info() {
  using R = VolumeAttachmentPatch;
  // Here the flag is an optional bool with kOmitAbsent, so a patch set to false sends false and
  // only an unset flag is dropped.
  static const api::Field fields[] = {
      {"delete_volume_on_instance_delete", &R::DeleteVolumeOnInstanceDelete, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"VolumeAttachmentPatch", fields};
  return info;
}

namespace {

// The two prototypes have the same members: the delete flag of an attachment made with
// an instance is kept as the user set it, as that of an attachment to an existing one.
template <class R>
std::span<const api::Field> AttachmentPrototypeFields() {
  // The array must be static because the returned span points into it. Each instantiation gets its
  // own array, since the member pointers differ by R.
  static const api::Field fields[] = {
      {"delete_volume_on_instance_delete", &R::DeleteVolumeOnInstanceDelete, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"volume", &R::Volume, kRequired},
  };
  return fields;
}

}  // namespace

const api::RecordInfo& VolumeAttachmentPrototype::Info() {
  // Hands the template's span to RecordInfo; this compiles only while the prototype has members
  // named DeleteVolumeOnInstanceDelete, Name and Volume.
  static const api::RecordInfo info{"VolumeAttachmentPrototype",
                                    AttachmentPrototypeFields<VolumeAttachmentPrototype>()};
  return info;
}

const api::RecordInfo& VolumeAttachmentPrototypeInstanceContext::Info() {
  static const api::RecordInfo info{"VolumeAttachmentPrototypeInstanceContext",
                                    AttachmentPrototypeFields<VolumeAttachmentPrototypeInstanceContext>()};
  return info;
}

const api::RecordInfo& VolumeAttachmentReferenceInstanceContext::Info() {
  using R = VolumeAttachmentReferenceInstanceContext;
  // deleted is kAlways, device is kOmitAbsent, and the other four keys are kRequired.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways}, {"device", &R::Device, kOmitAbsent}, {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},         {"name", &R::Name, kRequired},       {"volume", &R::Volume, kRequired},
  };
  static const api::RecordInfo info{"VolumeAttachmentReferenceInstanceContext", fields};
  return info;
}

const api::RecordInfo& VolumeAttachmentReferenceVolumeContext::Info() {
  using R = VolumeAttachmentReferenceVolumeContext;
  // As in VolumeAttachment, the delete flag here is a plain bool with kOmitEmpty, so false is
  // never written.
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
