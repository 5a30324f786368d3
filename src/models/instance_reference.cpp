#include "models/instance_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceReference::Info() {
  static const api::Field fields[] = {
      {"crn", &InstanceReference::Crn, kRequired},   {"deleted", &InstanceReference::Deleted, kAlways},
      {"href", &InstanceReference::Href, kRequired}, {"id", &InstanceReference::ID, kRequired},
      {"name", &InstanceReference::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceReference", fields};
  return info;
}

}  // namespace qv::models
