// IKE policies: the key exchange settings that VPN gateway connections negotiate with
// their peers, the policy's list page, its create and update bodies and the identity
// by which a connection names it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/vpn_gateway.hpp"

namespace qv::models {

struct IKEPolicy {
  std::optional<std::string> AuthenticationAlgorithm;
  std::optional<VPNGatewayConnectionReferences> Connections;
  std::optional<int64_t> DhGroup;
  std::optional<std::string> EncryptionAlgorithm;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> IkeVersion;
  std::optional<int64_t> KeyLifetime;
  std::optional<std::string> Name;
  std::optional<std::string> NegotiationMode;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

using IKEPolicyCollectionFirst = api::PageLink;
using IKEPolicyCollectionNext = api::PageLink;

struct IKEPolicyCollection {
  std::optional<IKEPolicyCollectionFirst> First;
  std::optional<std::vector<std::optional<IKEPolicy>>> IkePolicies;
  api::Limit Limit = 0;
  std::optional<IKEPolicyCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

// A policy object in a connection reply keeps only its id.
using IKEPolicyIdentityByID = api::Identity;

// A key lifetime of 0 and an empty name are not sent: neither is a valid value.
struct IKEPolicyPrototype {
  std::optional<std::string> AuthenticationAlgorithm;
  std::optional<int64_t> DhGroup;
  std::optional<std::string> EncryptionAlgorithm;
  std::optional<int64_t> IkeVersion;
  int64_t KeyLifetime = 0;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  static const api::RecordInfo& Info();
};

// Only what is not empty or 0 is sent, so an update changes just the keys it gives.
struct IKEPolicyPatch {
  std::string AuthenticationAlgorithm;
  int64_t DhGroup = 0;
  std::string EncryptionAlgorithm;
  int64_t IkeVersion = 0;
  int64_t KeyLifetime = 0;
  std::string Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
