// File shares: the share as replies give it, its list page, and its create and update
// bodies. A share lives in a zone, follows a profile and is reached through its targets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "models/share_profile.hpp"
#include "models/share_target.hpp"

namespace qv::models {

struct Share {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Encryption;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> Iops;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<ShareProfileReference> Profile;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<int64_t> Size;  // gigabytes
  std::optional<std::vector<std::optional<ShareTargetReference>>> Targets;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using ShareCollectionFirst = api::PageLink;
using ShareCollectionNext = api::PageLink;

struct ShareCollection {
  std::optional<ShareCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<ShareCollectionNext> Next;
  std::optional<std::vector<std::optional<Share>>> Shares;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

struct SharePatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

struct SharePrototype {
  std::string Name;
  std::optional<ShareProfileIdentity> Profile;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<int64_t> Size;  // gigabytes
  ShareTargetPrototypeArray Targets;
  std::optional<ZoneIdentity> Zone;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
