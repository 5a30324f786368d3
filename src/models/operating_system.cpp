/*
 * Describes the operating system records to the api record layer, with one key table and one
 * lazily built RecordInfo per struct. The OperatingSystem reply, its reference and the by-name
 * identity mark every key kRequired. Only the collection mixes in kAlways and kOmitAbsent.
 */
#include "models/operating_system.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& OperatingSystem::Info() {
  static const api::Field fields[] = {
      {"architecture", &OperatingSystem::Architecture, kRequired},
      {"dedicated_host_only", &OperatingSystem::DedicatedHostOnly, kRequired},
      {"display_name", &OperatingSystem::DisplayName, kRequired},
      {"family", &OperatingSystem::Family, kRequired},
      {"gpu_supported", &OperatingSystem::GpuSupported, kRequired},
      {"href", &OperatingSystem::Href, kRequired},
      {"name", &OperatingSystem::Name, kRequired},
      {"vendor", &OperatingSystem::Vendor, kRequired},
      {"version", &OperatingSystem::Version, kRequired},
  };
  static const api::RecordInfo info{"OperatingSystem", fields};
  return info;
}

const api::RecordInfo& OperatingSystemCollection::Info() {
  // `limit` is kAlways because api::Limit is a plain member defaulting to 0, so a page built
  // without a limit still writes 0. `next` is written only when set.
  static const api::Field fields[] = {
      {"first", &OperatingSystemCollection::First, kRequired},
      {"limit", &OperatingSystemCollection::Limit, kAlways},
      {"next", &OperatingSystemCollection::Next, kOmitAbsent},
      {"operating_systems", &OperatingSystemCollection::OperatingSystems, kRequired},
  };
  static const api::RecordInfo info{"OperatingSystemCollection", fields};
  return info;
}

const api::RecordInfo& OperatingSystemIdentityByName::Info() {
  // The name is kRequired, so an identity with no name still writes `name`, as null.
  static const api::Field fields[] = {{"name", &OperatingSystemIdentityByName::Name, kRequired}};
  static const api::RecordInfo info{"OperatingSystemIdentityByName", fields};
  return info;
}

const api::RecordInfo& OperatingSystemReference::Info() {
  static const api::Field fields[] = {
      {"href", &OperatingSystemReference::Href, kRequired},
      {"name", &OperatingSystemReference::Name, kRequired},
  };
  static const api::RecordInfo info{"OperatingSystemReference", fields};
  return info;
}

}  // namespace qv::models
