/*
 * Field tables for endpoint gateways: a gateway, one page of gateways, the gateway create and
 * update bodies with the reserved-IP and target records a create body holds, a cloud service
 * reference, and one page of a gateway's reserved IPs. Each Info() fills its tables in
 * function-local statics on first call and returns that same RecordInfo on every call, so all
 * encoding and decoding of a type share one description. Rows run in the order keys are written,
 * and each holding decides when its key is written.
 */
#include "models/endpoint_gateway.hpp"

namespace qv::models {

using enum api::Holding;

// All three keys are written every time.
const api::RecordInfo& CorvaneCloudServiceReference::Info() {
  static const api::Field fields[] = {
      {"crn", &CorvaneCloudServiceReference::Crn, kRequired},
      {"name", &CorvaneCloudServiceReference::Name, kRequired},
      {"resource_type", &CorvaneCloudServiceReference::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"CorvaneCloudServiceReference", fields};
  return info;
}

// health_state and lifecycle_state use kAlways and are written even when empty. service_endpoint
// is left out when empty while service_endpoints is written every time, so a reply holding only
// the list keeps the singular key off the output.
const api::RecordInfo& EndpointGateway::Info() {
  static const api::Field fields[] = {
      {"created_at", &EndpointGateway::CreatedAt, kRequired},
      {"crn", &EndpointGateway::Crn, kRequired},
      {"health_state", &EndpointGateway::HealthState, kAlways},
      {"href", &EndpointGateway::Href, kRequired},
      {"id", &EndpointGateway::ID, kRequired},
      {"ips", &EndpointGateway::Ips, kRequired},
      {"lifecycle_state", &EndpointGateway::LifecycleState, kAlways},
      {"name", &EndpointGateway::Name, kRequired},
      {"resource_group", &EndpointGateway::ResourceGroup, kRequired},
      {"resource_type", &EndpointGateway::ResourceType, kRequired},
      {"security_groups", &EndpointGateway::SecurityGroups, kRequired},
      {"service_endpoint", &EndpointGateway::ServiceEndpoint, kOmitEmpty},
      {"service_endpoints", &EndpointGateway::ServiceEndpoints, kRequired},
      {"target", &EndpointGateway::Target, kRequired},
      {"vpc", &EndpointGateway::Vpc, kRequired},
  };
  static const api::RecordInfo info{"EndpointGateway", fields};
  return info;
}

// The gateways list comes first in key order, before the page links; next is left out when unset,
// and limit and total_count are always written.
const api::RecordInfo& EndpointGatewayCollection::Info() {
  static const api::Field fields[] = {
      {"endpoint_gateways", &EndpointGatewayCollection::EndpointGateways, kRequired},
      {"first", &EndpointGatewayCollection::First, kRequired},
      {"limit", &EndpointGatewayCollection::Limit, kAlways},
      {"next", &EndpointGatewayCollection::Next, kOmitAbsent},
      {"total_count", &EndpointGatewayCollection::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"EndpointGatewayCollection", fields};
  return info;
}

// Every key here can be left out: address, id and name when empty, auto_delete and subnet only
// when unset, so a set auto_delete goes out whatever its value.
const api::RecordInfo& EndpointGatewayReservedIP::Info() {
  static const api::Field fields[] = {
      {"address", &EndpointGatewayReservedIP::Address, kOmitEmpty},
      {"auto_delete", &EndpointGatewayReservedIP::AutoDelete, kOmitAbsent},
      {"id", &EndpointGatewayReservedIP::ID, kOmitEmpty},
      {"name", &EndpointGatewayReservedIP::Name, kOmitEmpty},
      {"subnet", &EndpointGatewayReservedIP::Subnet, kOmitAbsent},
  };
  static const api::RecordInfo info{"EndpointGatewayReservedIP", fields};
  return info;
}

// resource_type is always written; crn and name are each dropped when empty, so a body can carry
// either, both or neither of them.
const api::RecordInfo& EndpointGatewayTargetTemplate::Info() {
  static const api::Field fields[] = {
      {"crn", &EndpointGatewayTargetTemplate::Crn, kOmitEmpty},
      {"name", &EndpointGatewayTargetTemplate::Name, kOmitEmpty},
      {"resource_type", &EndpointGatewayTargetTemplate::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"EndpointGatewayTargetTemplate", fields};
  return info;
}

// Only target and vpc are always written; ips and security_groups are dropped when empty, and
// resource_group when unset.
const api::RecordInfo& EndpointGatewayPrototype::Info() {
  static const api::Field fields[] = {
      {"ips", &EndpointGatewayPrototype::Ips, kOmitEmpty},
      {"name", &EndpointGatewayPrototype::Name, kOmitEmpty},
      {"resource_group", &EndpointGatewayPrototype::ResourceGroup, kOmitAbsent},
      {"security_groups", &EndpointGatewayPrototype::SecurityGroups, kOmitEmpty},
      {"target", &EndpointGatewayPrototype::Target, kRequired},
      {"vpc", &EndpointGatewayPrototype::Vpc, kRequired},
  };
  static const api::RecordInfo info{"EndpointGatewayPrototype", fields};
  return info;
}

// The update body carries only name, dropped when empty.
const api::RecordInfo& EndpointGatewayPatch::Info() {
  static const api::Field fields[] = {{"name", &EndpointGatewayPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"EndpointGatewayPatch", fields};
  return info;
}

// A page of a gateway's reserved IPs in the same first, limit, next, total_count layout as the
// other pages, with the ips list falling between first and limit in key order.
const api::RecordInfo& ReservedIPCollectionEndpointGatewayContext::Info() {
  static const api::Field fields[] = {
      {"first", &ReservedIPCollectionEndpointGatewayContext::First, kRequired},
      {"ips", &ReservedIPCollectionEndpointGatewayContext::Ips, kRequired},
      {"limit", &ReservedIPCollectionEndpointGatewayContext::Limit, kAlways},
      {"next", &ReservedIPCollectionEndpointGatewayContext::Next, kOmitAbsent},
      {"total_count", &ReservedIPCollectionEndpointGatewayContext::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"ReservedIPCollectionEndpointGatewayContext", fields};
  return info;
}

}  // namespace qv::models
