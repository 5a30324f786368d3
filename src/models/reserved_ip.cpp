/*
 * Binds each reserved IP record to its key table for the api record layer, with one RecordInfo per
 * struct, built on the first call and reused. Reply records (the IP, its target, its reference and
 * its page) mark most keys kRequired. The patch and the two prototypes drop unset or empty
 * members. The prototype used inside a network interface body differs from the plain one only by
 * taking `id` in place of `target`.
 */
#include "models/reserved_ip.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& ReservedIPTargetReference::Info() {
  using R = ReservedIPTargetReference;
  // There is no `deleted` key here, unlike ReservedIPReference, and all five keys are kRequired.
  static const api::Field fields[] = {
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"ReservedIPTargetReference", fields};
  return info;
}

const api::RecordInfo& ReservedIP::Info() {
  using R = ReservedIP;
  // `floating_ip` and `target` are kOmitAbsent, so an IP bound to neither writes neither key.
  static const api::Field fields[] = {
      {"address", &R::Address, kRequired},
      {"auto_delete", &R::AutoDelete, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"floating_ip", &R::FloatingIP, kOmitAbsent},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"owner", &R::Owner, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"ReservedIP", fields};
  return info;
}

const api::RecordInfo& ReservedIPCollection::Info() {
  using R = ReservedIPCollection;
  // `limit` and `total_count` are plain counters defaulting to 0 and marked kAlways, so a page
  // built without them still writes 0 for each.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"reserved_ips", &R::ReservedIps, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"ReservedIPCollection", fields};
  return info;
}

const api::RecordInfo& ReservedIPPatch::Info() {
  using R = ReservedIPPatch;
  // Each key is dropped only when unset or empty. AutoDelete set to false is still sent, while a
  // patch that sets nothing writes no fields.
  static const api::Field fields[] = {
      {"auto_delete", &R::AutoDelete, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"ReservedIPPatch", fields};
  return info;
}

const api::RecordInfo& ReservedIPPrototype::Info() {
  using R = ReservedIPPrototype;
  // An empty Address is left out rather than sent as "".
  static const api::Field fields[] = {
      {"address", &R::Address, kOmitEmpty},
      {"auto_delete", &R::AutoDelete, kOmitAbsent},
      {"floating_ip", &R::FloatingIP, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"target", &R::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"ReservedIPPrototype", fields};
  return info;
}

const api::RecordInfo& ReservedIPPrototypeNetworkInterfaceContext::Info() {
  using R = ReservedIPPrototypeNetworkInterfaceContext;
  // `id` is kOmitEmpty like the strings around it, so an empty ID writes no `id` key.
  static const api::Field fields[] = {
      {"address", &R::Address, kOmitEmpty},
      {"auto_delete", &R::AutoDelete, kOmitAbsent},
      {"floating_ip", &R::FloatingIP, kOmitAbsent},
      {"id", &R::ID, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"ReservedIPPrototypeNetworkInterfaceContext", fields};
  return info;
}

const api::RecordInfo& ReservedIPReference::Info() {
  using R = ReservedIPReference;
  // `deleted` is kAlways, so it is written on every reference.
  static const api::Field fields[] = {
      {"address", &R::Address, kRequired},
      {"deleted", &R::Deleted, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"ReservedIPReference", fields};
  return info;
}

}  // namespace qv::models
