/*
 * Field tables for a bare metal server disk, the list of a server's disks, the rename body and the
 * disk reference, each built once as a function static. The reference's table is also the one a
 * server's boot target embeds, so its keys appear in both places.
 */
#include "models/bare_metal_server_disk.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& BareMetalServerDisk::Info() {
  using R = BareMetalServerDisk;
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"interface_type", &R::InterfaceType, kAlways},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"size", &R::Size, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerDisk", fields};
  return info;
}

const api::RecordInfo& BareMetalServerDiskCollection::Info() {
  static const api::Field fields[] = {{"disks", &BareMetalServerDiskCollection::Disks, kRequired}};
  static const api::RecordInfo info{"BareMetalServerDiskCollection", fields};
  return info;
}

const api::RecordInfo& BareMetalServerDiskPatch::Info() {
  // name is the only key and kOmitEmpty drops it, so a rename body with an empty Name is written
  // as {}.
  static const api::Field fields[] = {{"name", &BareMetalServerDiskPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"BareMetalServerDiskPatch", fields};
  return info;
}

const api::RecordInfo& BareMetalServerDiskReference::Info() {
  using R = BareMetalServerDiskReference;
  // deleted is kAlways because Deleted is held by value, not as an optional.
  static const api::Field fields[] = {
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerDiskReference", fields};
  return info;
}

}  // namespace qv::models
