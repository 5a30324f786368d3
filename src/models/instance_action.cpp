/*
 * Field tables for the instance action reply and its request, each built once as a static on the
 * first call.
 */
#include "models/instance_action.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceAction::Info() {
  static const api::Field fields[] = {
      {"created_at", &InstanceAction::CreatedAt, kRequired},
      {"type", &InstanceAction::Type, kRequired},
  };
  static const api::RecordInfo info{"InstanceAction", fields};
  return info;
}

// force is kOmitEmpty on a plain bool, so false and unset look the same and neither is sent.
const api::RecordInfo& InstanceActionPrototype::Info() {
  static const api::Field fields[] = {
      {"force", &InstanceActionPrototype::Force, kOmitEmpty},
      {"type", &InstanceActionPrototype::Type, kRequired},
  };
  static const api::RecordInfo info{"InstanceActionPrototype", fields};
  return info;
}

}  // namespace qv::models
