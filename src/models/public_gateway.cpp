/*
 * Supplies the key tables of the public gateway records to the api record layer. Each Info()
 * builds its table and RecordInfo once and returns the same object on every later call. Replies
 * write nearly every key, while the prototype and the patch leave out what the caller did not set.
 */
#include "models/public_gateway.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& PublicGateway::Info() {
  using R = PublicGateway;
  // `resource_group` is the only reply key dropped when unset; a missing floating IP or zone is
  // written as null.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"floating_ip", &R::FloatingIP, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"resource_type", &R::ResourceType, kRequired},
      {"status", &R::Status, kRequired},
      {"vpc", &R::Vpc, kRequired},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"PublicGateway", fields};
  return info;
}

const api::RecordInfo& PublicGatewayCollection::Info() {
  using R = PublicGatewayCollection;
  // `limit` is a plain api::Limit, so kAlways writes it even when it is 0.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"public_gateways", &R::PublicGateways, kRequired},
  };
  static const api::RecordInfo info{"PublicGatewayCollection", fields};
  return info;
}

const api::RecordInfo& PublicGatewayPatch::Info() {
  static const api::Field fields[] = {{"name", &PublicGatewayPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"PublicGatewayPatch", fields};
  return info;
}

const api::RecordInfo& PublicGatewayPrototype::Info() {
  using R = PublicGatewayPrototype;
  // `vpc` and `zone` are kRequired and are written as null when unset, whereas an unset floating
  // IP or resource group is left out.
  static const api::Field fields[] = {
      {"floating_ip", &R::FloatingIP, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"vpc", &R::Vpc, kRequired},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"PublicGatewayPrototype", fields};
  return info;
}

}  // namespace qv::models
