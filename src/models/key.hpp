// SSH keys: the key as replies give it, its list page, its create and update bodies,
// and the records by which other records name a key. A key holds a public key only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct Key {
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Fingerprint;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int32_t> Length;
  std::optional<std::string> Name;
  std::optional<std::string> PublicKey;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

using KeyCollectionFirst = api::PageLink;
using KeyCollectionNext = api::PageLink;

struct KeyCollection {
  std::optional<KeyCollectionFirst> First;
  std::optional<std::vector<std::optional<Key>>> Keys;
  api::Limit Limit = 0;
  std::optional<KeyCollectionNext> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

using KeyIdentityByID = api::Identity;
// The keys of an instance in its create bodies.
using KeyIdentityByIDForInstanceArray = std::vector<std::optional<KeyIdentityByID>>;

struct KeyPatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// type is sent whenever it is given, an empty one too.
struct KeyPrototype {
  std::string Name;
  std::optional<std::string> PublicKey;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

struct KeyReference {
  std::optional<std::string> Crn;
  api::Deleted Deleted;
  std::optional<std::string> Fingerprint;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
