/*
 * Describes ImageReference to the record layer: crn, href, id and name are required keys, and
 * deleted is always written. The table is built once on the first call and returned by reference.
 */
#include "models/image_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& ImageReference::Info() {
  static const api::Field fields[] = {
      {"crn", &ImageReference::Crn, kRequired},   {"deleted", &ImageReference::Deleted, kAlways},
      {"href", &ImageReference::Href, kRequired}, {"id", &ImageReference::ID, kRequired},
      {"name", &ImageReference::Name, kRequired},
  };
  static const api::RecordInfo info{"ImageReference", fields};
  return info;
}

}  // namespace qv::models
