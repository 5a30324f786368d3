// IPsec policies: the IPsec settings that VPN gateway connections use, the policy's
// list page, its create and update bodies and the identity by which a connection
// names it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/vpn_gateway.hpp"

namespace qv::models {

struct IpsecPolicy {
  std::optional<std::string> AuthenticationAlgorithm;
  std::optional<VPNGatewayConnectionReferences> Connections;
  std::optional<std::string> EncapsulationMode;
  std::optional<std::string> EncryptionAlgorithm;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> KeyLifetime;
  std::optional<std::string> Name;
  std::optional<std::string> Pfs;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::string> TransformProtocol;
  static const api::RecordInfo& Info();
};

using IpsecPolicyCollectionFirst = api::PageLink;
using IpsecPolicyCollectionNext = api::PageLink;

struct IpsecPolicyCollection {
  std::optional<IpsecPolicyCollectionFirst> First;
  std::optional<std::vector<std::optional<IpsecPolicy>>> IpsecPolicies;
  api::Limit Limit = 0;
  std::optional<IpsecPolicyCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// A policy object in a connection reply keeps only its id.
using IpsecPolicyIdentityByID = api::Identity;

// A key lifetime of 0 and an empty name are not sent: neither is a valid value.
struct IpsecPolicyPrototype {
  std::optional<std::string> AuthenticationAlgorithm;
  std::optional<std::string> EncryptionAlgorithm;
  int64_t KeyLifetime = 0;
  std::string Name;
  std::optional<std::string> Pfs;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  static const api::RecordInfo& Info();
};

// Only what is not empty or 0 is sent, so an update changes just the keys it gives.
struct IpsecPolicyPatch {
  std::string AuthenticationAlgorithm;
  std::string EncryptionAlgorithm;
  int64_t KeyLifetime = 0;
  std::string Name;
  std::string Pfs;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
