/*
 * Defines the key tables for a file share's mount targets: the target as replies give it, a
 * share's target list, the update and create bodies, and the reference a share holds. Each Info()
 * builds its Field array and RecordInfo once as function-local statics and returns the same
 * reference on every call.
 */
#include "models/share_target.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& ShareTarget::Info() {
  // Subnet is the only kOmitAbsent key of the reply. Every other optional is kRequired, and
  // lifecycle_state is kAlways.
  static const api::Field fields[] = {
      {"created_at", &ShareTarget::CreatedAt, kRequired},
      {"href", &ShareTarget::Href, kRequired},
      {"id", &ShareTarget::ID, kRequired},
      {"lifecycle_state", &ShareTarget::LifecycleState, kAlways},
      {"mount_path", &ShareTarget::MountPath, kRequired},
      {"name", &ShareTarget::Name, kRequired},
      {"resource_type", &ShareTarget::ResourceType, kRequired},
      {"subnet", &ShareTarget::Subnet, kOmitAbsent},
      {"vpc", &ShareTarget::Vpc, kRequired},
  };
  static const api::RecordInfo info{"ShareTarget", fields};
  return info;
}

const api::RecordInfo& ShareTargetCollection::Info() {
  // Holds one targets key and no paging keys.
  static const api::Field fields[] = {{"targets", &ShareTargetCollection::Targets, kRequired}};
  static const api::RecordInfo info{"ShareTargetCollection", fields};
  return info;
}

const api::RecordInfo& ShareTargetPatch::Info() {
  static const api::Field fields[] = {{"name", &ShareTargetPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"ShareTargetPatch", fields};
  return info;
}

const api::RecordInfo& ShareTargetPrototype::Info() {
  // Subnet and vpc are both kOmitAbsent, and nothing here requires either one. So a body with
  // neither set carries only name, and name is itself dropped under kOmitEmpty.
  static const api::Field fields[] = {
      {"name", &ShareTargetPrototype::Name, kOmitEmpty},
      {"subnet", &ShareTargetPrototype::Subnet, kOmitAbsent},
      {"vpc", &ShareTargetPrototype::Vpc, kOmitAbsent},
  };
  static const api::RecordInfo info{"ShareTargetPrototype", fields};
  return info;
}

const api::RecordInfo& ShareTargetReference::Info() {
  // The reference carries its own vpc as a kRequired VPCReference, alongside the deleted flag held
  // kAlways.
  static const api::Field fields[] = {
      {"deleted", &ShareTargetReference::Deleted, kAlways},
      {"href", &ShareTargetReference::Href, kRequired},
      {"id", &ShareTargetReference::ID, kRequired},
      {"name", &ShareTargetReference::Name, kRequired},
      {"resource_type", &ShareTargetReference::ResourceType, kRequired},
      {"vpc", &ShareTargetReference::Vpc, kRequired},
  };
  static const api::RecordInfo info{"ShareTargetReference", fields};
  return info;
}

}  // namespace qv::models
