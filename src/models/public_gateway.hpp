// Public gateways: one per VPC and zone, with one floating IP bound to it. Replies
// point at a gateway with the general ResourceReference; there is no reference
// record of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/floating_ip.hpp"
#include "models/geography.hpp"
#include "models/vpc.hpp"

namespace qv::models {

struct PublicGateway {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<FloatingIPReference> FloatingIP;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<api::ResourceReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Status;
  std::optional<api::ResourceReference> Vpc;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using PublicGatewayCollectionFirst = api::PageLink;
using PublicGatewayCollectionNext = api::PageLink;

struct PublicGatewayCollection {
  std::optional<PublicGatewayCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<PublicGatewayCollectionNext> Next;
  std::optional<std::vector<std::optional<PublicGateway>>> PublicGateways;
  static const api::RecordInfo& Info();
};

using PublicGatewayIdentity = api::Identity;

struct PublicGatewayPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// `vpc` and `zone` are always written, null when not set.
struct PublicGatewayPrototype {
  std::optional<FloatingIPIdentity> FloatingIP;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<VPCIdentity> Vpc;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
