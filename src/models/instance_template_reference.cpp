/*
 * Builds, once, the key table of an instance template reference. It has the same five keys and
 * holdings as an instance reference, and deleted is always written.
 */
#include "models/instance_template_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceTemplateReference::Info() {
  using R = InstanceTemplateReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired}, {"deleted", &R::Deleted, kAlways}, {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},   {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"InstanceTemplateReference", fields};
  return info;
}

}  // namespace qv::models
