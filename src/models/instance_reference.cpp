/*
 * Builds, once, the key table by which an InstanceReference is read and written: crn, href, id and
 * name are required, and deleted is always written.
 */
#include "models/instance_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceReference::Info() {
  using R = InstanceReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired}, {"deleted", &R::Deleted, kAlways}, {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},   {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceReference", fields};
  return info;
}

}  // namespace qv::models
