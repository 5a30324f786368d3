/*
 * Gives VolumeReference its key table, built once into function-local statics and shared by every
 * call.
 */
#include "models/volume_refs.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VolumeReference::Info() {
  // deleted takes kAlways because Deleted is a plain api::Deleted, not an optional; the four other
  // keys take kRequired on optional members.
  static const api::Field fields[] = {
      {"crn", &VolumeReference::Crn, kRequired},   {"deleted", &VolumeReference::Deleted, kAlways},
      {"href", &VolumeReference::Href, kRequired}, {"id", &VolumeReference::ID, kRequired},
      {"name", &VolumeReference::Name, kRequired},
  };
  static const api::RecordInfo info{"VolumeReference", fields};
  return info;
}

}  // namespace qv::models
