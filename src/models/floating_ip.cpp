/*
 * Gives each floating IP record a table of JSON keys, each tied to a member and to a rule for how
 * that member is held. The full record and its reference serve replies, the paged and unpaged
 * lists wrap them, and the create, update, identity and context bodies are sent in requests. Each
 * Info builds its table and record once, on the first call, as a function-local static, and
 * returns the same record on every later call.
 */
#include "models/floating_ip.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& FloatingIPTargetReference::Info() {
  using R = FloatingIPTargetReference;
  static const api::Field fields[] = {
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"primary_ipv4_address", &R::PrimaryIPV4Address, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"FloatingIPTargetReference", fields};
  return info;
}

// resource_group and target are the only keys of the record that are not kRequired, so an unbound
// floating IP needs no target.
const api::RecordInfo& FloatingIP::Info() {
  using R = FloatingIP;
  static const api::Field fields[] = {
      {"address", &R::Address, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"status", &R::Status, kRequired},
      {"target", &R::Target, kOmitAbsent},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"FloatingIP", fields};
  return info;
}

// limit is kAlways because it is a plain number that defaults to 0 rather than an optional; this
// page has no total_count key, unlike the flow log collector and IKE policy pages.
const api::RecordInfo& FloatingIPCollection::Info() {
  using R = FloatingIPCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"floating_ips", &R::FloatingIps, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
  };
  static const api::RecordInfo info{"FloatingIPCollection", fields};
  return info;
}

const api::RecordInfo& FloatingIPUnpaginatedCollection::Info() {
  static const api::Field fields[] = {{"floating_ips", &FloatingIPUnpaginatedCollection::FloatingIps, kRequired}};
  static const api::RecordInfo info{"FloatingIPUnpaginatedCollection", fields};
  return info;
}

// No key is required: an empty name is left out, so an unnamed create body carries no name key at
// all.
const api::RecordInfo& FloatingIPPrototype::Info() {
  using R = FloatingIPPrototype;
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"target", &R::Target, kOmitAbsent},
      {"zone", &R::Zone, kOmitAbsent},
  };
  static const api::RecordInfo info{"FloatingIPPrototype", fields};
  return info;
}

// An empty name is left out, so a patch that only rebinds the target sends no name key.
const api::RecordInfo& FloatingIPPatch::Info() {
  using R = FloatingIPPatch;
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"FloatingIPPatch", fields};
  return info;
}

// Both keys are kOmitEmpty, so a body that gives the IP by id alone carries no address key, and
// one that gives only the address carries no id.
const api::RecordInfo& FloatingIPIdentity::Info() {
  using R = FloatingIPIdentity;
  static const api::Field fields[] = {
      {"address", &R::Address, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},
  };
  static const api::RecordInfo info{"FloatingIPIdentity", fields};
  return info;
}

const api::RecordInfo& FloatingIPContextTemplate::Info() {
  using R = FloatingIPContextTemplate;
  static const api::Field fields[] = {
      {"address", &R::Address, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
  };
  static const api::RecordInfo info{"FloatingIPContextTemplate", fields};
  return info;
}

// deleted is kAlways, so it is written whatever it holds, beside the four kRequired keys.
const api::RecordInfo& FloatingIPReference::Info() {
  using R = FloatingIPReference;
  static const api::Field fields[] = {
      {"address", &R::Address, kRequired},
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
  };
  static const api::RecordInfo info{"FloatingIPReference", fields};
  return info;
}

}  // namespace qv::models
