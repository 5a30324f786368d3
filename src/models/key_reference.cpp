#include "models/key_reference.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& KeyReference::Info() {
  using R = KeyReference;
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},   {"deleted", &R::Deleted, kAlways}, {"fingerprint", &R::Fingerprint, kRequired},
      {"href", &R::Href, kRequired}, {"id", &R::ID, kRequired},         {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"KeyReference", fields};
  return info;
}

}  // namespace qv::models
