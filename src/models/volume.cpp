/*
 * Gives the volume records their field tables, each a static that pairs JSON keys with members and
 * Holding modes, built once on the first Info() call. Volume describes a reply and nests
 * VolumeStatusReason items. VolumeCollection pages Volume items, and VolumePatch and
 * VolumePrototype describe the bodies that change and create a volume.
 */
#include "models/volume.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VolumeStatusReason::Info() {
  static const api::Field fields[] = {
      {"code", &VolumeStatusReason::Code, kRequired},
      {"message", &VolumeStatusReason::Message, kRequired},
      {"more_info", &VolumeStatusReason::MoreInfo, kOmitEmpty},
  };
  static const api::RecordInfo info{"VolumeStatusReason", fields};
  return info;
}

const api::RecordInfo& Volume::Info() {
  // source_image and source_snapshot are kOmitAbsent, so a volume made from neither has neither
  // key; status_reasons is the only kAlways key.
  static const api::Field fields[] = {
      {"active", &Volume::Active, kOmitEmpty},
      {"busy", &Volume::Busy, kOmitEmpty},
      {"capacity", &Volume::Capacity, kRequired},
      {"created_at", &Volume::CreatedAt, kRequired},
      {"crn", &Volume::Crn, kRequired},
      {"encryption", &Volume::Encryption, kOmitAbsent},
      {"encryption_key", &Volume::EncryptionKey, kOmitAbsent},
      {"href", &Volume::Href, kRequired},
      {"id", &Volume::ID, kRequired},
      {"iops", &Volume::Iops, kRequired},
      {"name", &Volume::Name, kRequired},
      {"operating_system", &Volume::OperatingSystem, kOmitAbsent},
      {"profile", &Volume::Profile, kRequired},
      {"resource_group", &Volume::ResourceGroup, kRequired},
      {"source_image", &Volume::SourceImage, kOmitAbsent},
      {"source_snapshot", &Volume::SourceSnapshot, kOmitAbsent},
      {"status", &Volume::Status, kRequired},
      {"status_reasons", &Volume::StatusReasons, kAlways},
      {"volume_attachments", &Volume::VolumeAttachments, kRequired},
      {"zone", &Volume::Zone, kRequired},
  };
  static const api::RecordInfo info{"Volume", fields};
  return info;
}

const api::RecordInfo& VolumeCollection::Info() {
  // limit is a plain api::Limit marked kAlways, so it is written even at its default of 0.
  static const api::Field fields[] = {
      {"first", &VolumeCollection::First, kRequired},
      {"limit", &VolumeCollection::Limit, kAlways},
      {"next", &VolumeCollection::Next, kOmitAbsent},
      {"volumes", &VolumeCollection::Volumes, kRequired},
  };
  static const api::RecordInfo info{"VolumeCollection", fields};
  return info;
}

const api::RecordInfo& VolumePatch::Info() {
  // Every key can be dropped: a patch with Capacity 100, Iops 0, an empty Name and no Profile
  // sends only capacity.
  static const api::Field fields[] = {
      {"capacity", &VolumePatch::Capacity, kOmitEmpty},
      {"iops", &VolumePatch::Iops, kOmitEmpty},
      {"name", &VolumePatch::Name, kOmitEmpty},
      {"profile", &VolumePatch::Profile, kOmitAbsent},
  };
  static const api::RecordInfo info{"VolumePatch", fields};
  return info;
}

const api::RecordInfo& VolumePrototype::Info() {
  // capacity, profile and zone are kRequired; Iops is kOmitEmpty, so leaving it at 0 sends no iops
  // key.
  static const api::Field fields[] = {
      {"capacity", &VolumePrototype::Capacity, kRequired},
      {"encryption_key", &VolumePrototype::EncryptionKey, kOmitAbsent},
      {"iops", &VolumePrototype::Iops, kOmitEmpty},
      {"name", &VolumePrototype::Name, kOmitEmpty},
      {"profile", &VolumePrototype::Profile, kRequired},
      {"resource_group", &VolumePrototype::ResourceGroup, kOmitAbsent},
      {"zone", &VolumePrototype::Zone, kRequired},
  };
  static const api::RecordInfo info{"VolumePrototype", fields};
  return info;
}


}  // namespace qv::models
