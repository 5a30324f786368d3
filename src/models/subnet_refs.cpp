/*
 * Gives SubnetReference its field table, built once on the first Info() call; deleted is kAlways,
 * and crn is dropped when its text is empty.
 */
#include "models/subnet_refs.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& SubnetReference::Info() {
  static const api::Field fields[] = {
      {"crn", &SubnetReference::Crn, kOmitEmpty},  {"deleted", &SubnetReference::Deleted, kAlways},
      {"href", &SubnetReference::Href, kRequired}, {"id", &SubnetReference::ID, kRequired},
      {"name", &SubnetReference::Name, kRequired},
  };
  static const api::RecordInfo info{"SubnetReference", fields};
  return info;
}

}  // namespace qv::models
