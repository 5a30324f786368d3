// Network ACLs and their rules. One flat rule record serves every protocol: only
// `protocol` tells which of the match keys apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/vpc.hpp"

namespace qv::models {

// Names a rule of the same ACL; unlike NetworkACLIdentity an empty id is left out.
struct NetworkACLRuleIdentity {
  std::string ID;
  static const api::RecordInfo& Info();
};

// `code` and `type` are held so that a set 0 is written; a port of 0 means "not set".
// `created_at` is kept as the very text the server sent.
struct NetworkACLRule {
  std::optional<std::string> Action;
  std::optional<NetworkACLRuleIdentity> Before;
  std::optional<int64_t> Code;
  std::optional<std::string> CreatedAt;
  std::optional<std::string> Destination;
  int64_t DestinationPortMax = 0;
  int64_t DestinationPortMin = 0;
  std::optional<std::string> Direction;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> IPVersion;
  std::optional<std::string> Name;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::optional<std::string> Protocol;
  std::optional<std::string> Source;
  int64_t SourcePortMax = 0;
  int64_t SourcePortMin = 0;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

using NetworkACLRuleCollectionFirst = api::PageLink;
using NetworkACLRuleCollectionNext = api::PageLink;

struct NetworkACLRuleCollection {
  std::optional<NetworkACLRuleCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<NetworkACLRuleCollectionNext> Next;
  std::optional<std::vector<std::optional<NetworkACLRule>>> Rules;
  static const api::RecordInfo& Info();
};

struct NetworkACLRulePrototype {
  std::optional<std::string> Action;
  std::optional<NetworkACLRuleIdentity> Before;
  std::optional<int64_t> Code;
  std::optional<std::string> Destination;
  int64_t DestinationPortMax = 0;
  int64_t DestinationPortMin = 0;
  std::optional<std::string> Direction;
  std::string Name;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::optional<std::string> Protocol;
  std::optional<std::string> Source;
  int64_t SourcePortMax = 0;
  int64_t SourcePortMin = 0;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

// Carries only what changes.
struct NetworkACLRulePatch {
  std::string Action;
  std::optional<NetworkACLRuleIdentity> Before;
  std::optional<int64_t> Code;
  std::string Destination;
  int64_t DestinationPortMax = 0;
  int64_t DestinationPortMin = 0;
  std::string Direction;
  std::string Name;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::string Protocol;
  std::string Source;
  int64_t SourcePortMax = 0;
  int64_t SourcePortMin = 0;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

// A rule given with a new ACL: no `before` (the list gives the order), and
// `protocol` is left out when empty.
struct NetworkACLRulePrototypeNetworkACLContext {
  std::optional<std::string> Action;
  std::optional<int64_t> Code;
  std::optional<std::string> Destination;
  int64_t DestinationPortMax = 0;
  int64_t DestinationPortMin = 0;
  std::optional<std::string> Direction;
  std::string Name;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::string Protocol;
  std::optional<std::string> Source;
  int64_t SourcePortMax = 0;
  int64_t SourcePortMin = 0;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

using NetworkACLRulesArray = std::vector<std::optional<NetworkACLRulePrototypeNetworkACLContext>>;

struct NetworkACL {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<api::ResourceReference> ResourceGroup;
  std::optional<std::vector<std::optional<NetworkACLRule>>> Rules;
  std::optional<std::vector<std::optional<api::ResourceReference>>> Subnets;
  std::optional<api::ResourceReference> Vpc;
  static const api::RecordInfo& Info();
};

using NetworkACLCollectionFirst = api::PageLink;
using NetworkACLCollectionNext = api::PageLink;

struct NetworkACLCollection {
  std::optional<NetworkACLCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<std::vector<std::optional<NetworkACL>>> NetworkAcls;
  std::optional<NetworkACLCollectionNext> Next;
  static const api::RecordInfo& Info();
};

// Always writes `id`, null when not set.
struct NetworkACLIdentity {
  std::optional<std::string> ID;
  static const api::RecordInfo& Info();
};

struct NetworkACLPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// Fills the new ACL either from `rules` or by copying `source_network_acl`; the record
// itself neither demands one nor forbids both. An empty rule list is left out.
struct NetworkACLPrototype {
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  NetworkACLRulesArray Rules;
  std::optional<NetworkACLIdentity> SourceNetworkACL;
  std::optional<VPCIdentity> Vpc;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
