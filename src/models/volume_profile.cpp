/*
 * Gives the volume profile records their field tables, each a static built once on the first
 * Info() call. Unlike the other pages, VolumeProfileCollection links its pages through its own
 * First and Next records, each a single kRequired href, not through api::PageLink.
 */
#include "models/volume_profile.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VolumeProfile::Info() {
  // family is the only key that may be missing, and only when its optional is unset.
  static const api::Field fields[] = {
      {"family", &VolumeProfile::Family, kOmitAbsent},
      {"href", &VolumeProfile::Href, kRequired},
      {"name", &VolumeProfile::Name, kRequired},
  };
  static const api::RecordInfo info{"VolumeProfile", fields};
  return info;
}

const api::RecordInfo& VolumeProfileCollectionFirst::Info() {
  static const api::Field fields[] = {{"href", &VolumeProfileCollectionFirst::Href, kRequired}};
  static const api::RecordInfo info{"VolumeProfileCollectionFirst", fields};
  return info;
}

const api::RecordInfo& VolumeProfileCollectionNext::Info() {
  static const api::Field fields[] = {{"href", &VolumeProfileCollectionNext::Href, kRequired}};
  static const api::RecordInfo info{"VolumeProfileCollectionNext", fields};
  return info;
}

const api::RecordInfo& VolumeProfileCollection::Info() {
  // limit and total_count are both kAlways, so neither is dropped on write.
  static const api::Field fields[] = {
      {"first", &VolumeProfileCollection::First, kRequired},
      {"limit", &VolumeProfileCollection::Limit, kAlways},
      {"next", &VolumeProfileCollection::Next, kOmitAbsent},
      {"profiles", &VolumeProfileCollection::Profiles, kRequired},
      {"total_count", &VolumeProfileCollection::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"VolumeProfileCollection", fields};
  return info;
}

const api::RecordInfo& VolumeProfileReference::Info() {
  static const api::Field fields[] = {
      {"href", &VolumeProfileReference::Href, kRequired},
      {"name", &VolumeProfileReference::Name, kRequired},
  };
  static const api::RecordInfo info{"VolumeProfileReference", fields};
  return info;
}

const api::RecordInfo& VolumeProfileIdentityByName::Info() {
  // Names a profile in a request body by name alone; name is kRequired.
  static const api::Field fields[] = {{"name", &VolumeProfileIdentityByName::Name, kRequired}};
  static const api::RecordInfo info{"VolumeProfileIdentityByName", fields};
  return info;
}

}  // namespace qv::models
