/*
 * Field tables for bare metal server profiles: the profile with its bandwidth, CPU architecture,
 * disk and trusted platform module mode parts, a page of profiles, and the reference and identity
 * by which a server names a profile. Each Info() builds its table once as a function static and
 * returns the same object on every call. The profile and its parts mark most keys kRequired, so
 * those are written even when unset, while a few range and default keys are left out when empty.
 */
#include "models/bare_metal_server_profile.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& BareMetalServerProfileBandwidth::Info() {
  using R = BareMetalServerProfileBandwidth;
  // Only type and values are always written; default, max, min, step and value drop out when
  // empty, so which of them appear depends on what the reply filled in.
  static const api::Field fields[] = {
      {"default", &R::Default, kOmitEmpty}, {"max", &R::Max, kOmitEmpty},  {"min", &R::Min, kOmitEmpty},
      {"step", &R::Step, kOmitEmpty},       {"type", &R::Type, kRequired}, {"value", &R::Value, kOmitEmpty},
      {"values", &R::Values, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerProfileBandwidth", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfileCPUArchitecture::Info() {
  using R = BareMetalServerProfileCPUArchitecture;
  // default is left out when empty, while type and value are always written.
  static const api::Field fields[] = {
      {"default", &R::Default, kOmitEmpty},
      {"type", &R::Type, kRequired},
      {"value", &R::Value, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerProfileCPUArchitecture", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfileSupportedTrustedPlatformModuleModes::Info() {
  using R = BareMetalServerProfileSupportedTrustedPlatformModuleModes;
  static const api::Field fields[] = {{"type", &R::Type, kRequired}, {"values", &R::Values, kRequired}};
  static const api::RecordInfo info{"BareMetalServerProfileSupportedTrustedPlatformModuleModes", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfileDisk::Info() {
  using R = BareMetalServerProfileDisk;
  static const api::Field fields[] = {
      {"quantity", &R::Quantity, kRequired},
      {"size", &R::Size, kRequired},
      {"supported_interface_types", &R::SupportedInterfaceTypes, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerProfileDisk", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfile::Info() {
  using R = BareMetalServerProfile;
  // All thirteen profile keys are kRequired, so none is left out, even when its member is unset.
  static const api::Field fields[] = {
      {"bandwidth", &R::Bandwidth, kRequired},
      {"cpu_architecture", &R::CPUArchitecture, kRequired},
      {"cpu_core_count", &R::CPUCoreCount, kRequired},
      {"cpu_socket_count", &R::CPUSocketCount, kRequired},
      {"disks", &R::Disks, kRequired},
      {"family", &R::Family, kRequired},
      {"href", &R::Href, kRequired},
      {"memory", &R::Memory, kRequired},
      {"name", &R::Name, kRequired},
      {"os_architecture", &R::OsArchitecture, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"supported_image_flags", &R::SupportedImageFlags, kRequired},
      {"supported_trusted_platform_module_modes", &R::SupportedTrustedPlatformModuleModes, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerProfile", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfileCollection::Info() {
  using R = BareMetalServerProfileCollection;
  // As in the other pages, next is the one key dropped when unset, which happens on the last page.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"profiles", &R::Profiles, kRequired},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerProfileCollection", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfileReference::Info() {
  using R = BareMetalServerProfileReference;
  static const api::Field fields[] = {
      {"href", &R::Href, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerProfileReference", fields};
  return info;
}

const api::RecordInfo& BareMetalServerProfileIdentity::Info() {
  // name is the identity's only key and kOmitEmpty drops it, so an identity with an empty Name
  // writes {}, while one with Name "p1" writes {"name":"p1"}.
  static const api::Field fields[] = {{"name", &BareMetalServerProfileIdentity::Name, kOmitEmpty}};
  static const api::RecordInfo info{"BareMetalServerProfileIdentity", fields};
  return info;
}

}  // namespace qv::models
