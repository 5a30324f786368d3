/*
 * Gives the region and zone records their JSON key tables, each built once on the first call and
 * shared afterwards. Region and zone replies, their unpaged lists and their references mark every
 * key kRequired. The two zone identities used in request bodies each hold a single name key.
 */
#include "models/geography.hpp"

namespace qv::models {

using enum api::Holding;

// endpoint is kRequired like the other keys, so a region record that lacks it is written with
// endpoint null.
const api::RecordInfo& Region::Info() {
  static const api::Field fields[] = {
      {"endpoint", &Region::Endpoint, kRequired},
      {"href", &Region::Href, kRequired},
      {"name", &Region::Name, kRequired},
      {"status", &Region::Status, kRequired},
  };
  static const api::RecordInfo info{"Region", fields};
  return info;
}

const api::RecordInfo& RegionCollection::Info() {
  static const api::Field fields[] = {{"regions", &RegionCollection::Regions, kRequired}};
  static const api::RecordInfo info{"RegionCollection", fields};
  return info;
}

const api::RecordInfo& RegionReference::Info() {
  static const api::Field fields[] = {
      {"href", &RegionReference::Href, kRequired},
      {"name", &RegionReference::Name, kRequired},
  };
  static const api::RecordInfo info{"RegionReference", fields};
  return info;
}

// region nests a RegionReference, so a zone names its region by href and name.
const api::RecordInfo& Zone::Info() {
  static const api::Field fields[] = {
      {"href", &Zone::Href, kRequired},
      {"name", &Zone::Name, kRequired},
      {"region", &Zone::Region, kRequired},
      {"status", &Zone::Status, kRequired},
  };
  static const api::RecordInfo info{"Zone", fields};
  return info;
}

const api::RecordInfo& ZoneCollection::Info() {
  static const api::Field fields[] = {{"zones", &ZoneCollection::Zones, kRequired}};
  static const api::RecordInfo info{"ZoneCollection", fields};
  return info;
}

const api::RecordInfo& ZoneReference::Info() {
  static const api::Field fields[] = {
      {"href", &ZoneReference::Href, kRequired},
      {"name", &ZoneReference::Name, kRequired},
  };
  static const api::RecordInfo info{"ZoneReference", fields};
  return info;
}

// ZoneIdentityByName and ZoneIdentity build tables with the same single kRequired name key, so
// both write the name, or null when no name is set.
const api::RecordInfo& ZoneIdentityByName::Info() {
  static const api::Field fields[] = {{"name", &ZoneIdentityByName::Name, kRequired}};
  static const api::RecordInfo info{"ZoneIdentityByName", fields};
  return info;
}

const api::RecordInfo& ZoneIdentity::Info() {
  static const api::Field fields[] = {{"name", &ZoneIdentity::Name, kRequired}};
  static const api::RecordInfo info{"ZoneIdentity", fields};
  return info;
}

}  // namespace qv::models
