/*
 * Builds, on the first call, the one key table for a volume prototype in an instance context,
 * pairing each JSON key with its member and a holding rule, and returns that same table on every
 * later call.
 */
#include "models/volume_prototype_instance_context.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VolumePrototypeInstanceContext::Info() {
  using R = VolumePrototypeInstanceContext;
  // A prototype for an existing volume that sets only ID is written as the "id" key alone, because
  // zero Capacity and Iops, an empty Name and unset optionals are all left out.
  static const api::Field fields[] = {
      {"capacity", &R::Capacity, kOmitEmpty},
      {"encryption_key", &R::EncryptionKey, kOmitAbsent},
      {"id", &R::ID, kOmitEmpty},
      {"iops", &R::Iops, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"profile", &R::Profile, kOmitAbsent},
      {"source_snapshot", &R::SourceSnapshot, kOmitAbsent},
  };
  static const api::RecordInfo info{"VolumePrototypeInstanceContext", fields};
  return info;
}

}  // namespace qv::models
