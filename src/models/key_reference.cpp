/*
 * Builds, once, the key table of a key reference: crn, fingerprint, href, id and name are
 * required, and deleted is always written.
 */
#include "models/key_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& KeyReference::Info() {
  static const api::Field fields[] = {
      {"crn", &KeyReference::Crn, kRequired},
      {"deleted", &KeyReference::Deleted, kAlways},
      {"fingerprint", &KeyReference::Fingerprint, kRequired},
      {"href", &KeyReference::Href, kRequired},
      {"id", &KeyReference::ID, kRequired},
      {"name", &KeyReference::Name, kRequired},
  };
  static const api::RecordInfo info{"KeyReference", fields};
  return info;
}

}  // namespace qv::models
