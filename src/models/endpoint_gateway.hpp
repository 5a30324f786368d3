// Endpoint gateways: a VPC's private way to a provider service, reached through the
// reserved IPs bound to the gateway; the gateway, its list page, the page of its
// reserved IPs, and its create and update bodies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/reserved_ip.hpp"
#include "models/security_group.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"

namespace qv::models {

// The service a gateway reaches: a cloud service by CRN or an infrastructure service by name.
struct CorvaneCloudServiceReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

struct EndpointGateway {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  api::HealthState HealthState;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::vector<std::optional<ReservedIP>>> Ips;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::vector<std::optional<SecurityGroupReference>>> SecurityGroups;
  std::string ServiceEndpoint;
  std::optional<std::vector<std::string>> ServiceEndpoints;
  std::optional<CorvaneCloudServiceReference> Target;
  std::optional<VPCReference> Vpc;
  static const api::RecordInfo& Info();
};

using EndpointGatewayCollectionFirst = api::PageLink;
using EndpointGatewayCollectionNext = api::PageLink;

struct EndpointGatewayCollection {
  std::optional<std::vector<std::optional<EndpointGateway>>> EndpointGateways;
  std::optional<EndpointGatewayCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<EndpointGatewayCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// One reserved IP of a create body: an existing one by `id` alone, or a new one in a
// subnet. The user's JSON text for a new one is read straight into it.
struct EndpointGatewayReservedIP {
  std::string Address;
  std::optional<bool> AutoDelete;
  std::string ID;
  std::string Name;
  std::optional<SubnetIdentity> Subnet;
  static const api::RecordInfo& Info();
};

using EndpointGatewayReservedIPArray = std::vector<std::optional<EndpointGatewayReservedIP>>;

struct EndpointGatewayTargetTemplate {
  std::string Crn;
  std::string Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

struct EndpointGatewayPrototype {
  EndpointGatewayReservedIPArray Ips;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  SecurityGroupIdentityArray SecurityGroups;
  std::optional<EndpointGatewayTargetTemplate> Target;
  std::optional<VPCIdentity> Vpc;
  static const api::RecordInfo& Info();
};

struct EndpointGatewayPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

using ReservedIPCollectionEndpointGatewayContextFirst = api::PageLink;
using ReservedIPCollectionEndpointGatewayContextNext = api::PageLink;

// A page of the reserved IPs bound to one gateway.
struct ReservedIPCollectionEndpointGatewayContext {
  std::optional<ReservedIPCollectionEndpointGatewayContextFirst> First;
  std::optional<std::vector<std::optional<ReservedIP>>> Ips;
  api::Limit Limit = 0;
  std::optional<ReservedIPCollectionEndpointGatewayContextNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
