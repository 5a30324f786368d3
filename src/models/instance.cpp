/*
 * Builds the field tables that map each instance record's JSON keys to its members and say when a
 * key is required or may be left out. Each Info() makes its field array and RecordInfo as
 * function-local statics on its first call. Every later call returns a reference to that same
 * object, so the tables last for the whole program. Entries are kept in alphabetical order of key.
 */
#include "models/instance.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceGPU::Info() {
  using R = InstanceGPU;
  static const api::Field fields[] = {
      {"count", &R::Count, kRequired},
      {"manufacturer", &R::Manufacturer, kRequired},
      {"memory", &R::Memory, kRequired},
      {"model", &R::Model, kRequired},
  };
  static const api::RecordInfo info{"InstanceGPU", fields};
  return info;
}

const api::RecordInfo& InstanceStatusReason::Info() {
  using R = InstanceStatusReason;
  static const api::Field fields[] = {
      {"code", &R::Code, kRequired},
      {"message", &R::Message, kRequired},
      {"more_info", &R::MoreInfo, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceStatusReason", fields};
  return info;
}

const api::RecordInfo& InstanceVCPU::Info() {
  static const api::Field fields[] = {
      {"architecture", &InstanceVCPU::Architecture, kRequired},
      {"count", &InstanceVCPU::Count, kRequired},
  };
  static const api::RecordInfo info{"InstanceVCPU", fields};
  return info;
}

// image is held as a generic resource reference, not an ImageReference. bandwidth and startable
// use kOmitEmpty, so a bandwidth of 0 or a startable of false is not written. gpu and the other
// optional records use kOmitAbsent and are dropped only when unset.
const api::RecordInfo& Instance::Info() {
  using R = Instance;
  static const api::Field fields[] = {
      {"bandwidth", &R::Bandwidth, kOmitEmpty},
      {"boot_volume_attachment", &R::BootVolumeAttachment, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"disks", &R::Disks, kRequired},
      {"gpu", &R::Gpu, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"image", &R::Image, kOmitAbsent},
      {"instance_group_membership", &R::InstanceGroupMembership, kOmitAbsent},
      {"memory", &R::Memory, kRequired},
      {"name", &R::Name, kRequired},
      {"network_interfaces", &R::NetworkInterfaces, kRequired},
      {"placement_target", &R::PlacementTarget, kOmitAbsent},
      {"primary_network_interface", &R::PrimaryNetworkInterface, kRequired},
      {"profile", &R::Profile, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"startable", &R::Startable, kOmitEmpty},
      {"status", &R::Status, kRequired},
      {"status_reasons", &R::StatusReasons, kRequired},
      {"vcpu", &R::Vcpu, kRequired},
      {"volume_attachments", &R::VolumeAttachments, kRequired},
      {"vpc", &R::Vpc, kOmitAbsent},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"Instance", fields};
  return info;
}

// limit and total_count are kAlways, so a count of 0 is still written. next is kOmitAbsent and is
// left out when no link is set.
const api::RecordInfo& InstanceCollection::Info() {
  using R = InstanceCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired}, {"instances", &R::Instances, kRequired},  {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent}, {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"InstanceCollection", fields};
  return info;
}

// No key here is kRequired. keys, name, user_data and volume_attachments use kOmitEmpty, so an
// empty list or text is not sent. network_interfaces uses kOmitAbsent, so a list that is set but
// empty still goes out and replaces the source template's.
const api::RecordInfo& InstancePrototype::Info() {
  using R = InstancePrototype;
  static const api::Field fields[] = {
      {"boot_volume_attachment", &R::BootVolumeAttachment, kOmitAbsent},
      {"image", &R::Image, kOmitAbsent},
      {"keys", &R::Keys, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"network_interfaces", &R::NetworkInterfaces, kOmitAbsent},
      {"placement_target", &R::PlacementTarget, kOmitAbsent},
      {"primary_network_interface", &R::PrimaryNetworkInterface, kOmitAbsent},
      {"profile", &R::Profile, kOmitAbsent},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"source_template", &R::SourceTemplate, kOmitAbsent},
      {"user_data", &R::UserData, kOmitEmpty},
      {"volume_attachments", &R::VolumeAttachments, kOmitEmpty},
      {"vpc", &R::Vpc, kOmitAbsent},
      {"zone", &R::Zone, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstancePrototype", fields};
  return info;
}

// name is kOmitEmpty, so this body cannot set an empty name. With nothing set, no key is sent.
const api::RecordInfo& InstancePatch::Info() {
  using R = InstancePatch;
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"placement_target", &R::PlacementTarget, kOmitAbsent},
      {"profile", &R::Profile, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstancePatch", fields};
  return info;
}

}  // namespace qv::models
