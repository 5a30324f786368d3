// Floating IPs: an address reserved in one zone that can be bound to a network
// interface or a public gateway.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "models/network_interface_refs.hpp"

namespace qv::models {

// What a floating IP is bound to: a network interface or a public gateway.
struct FloatingIPTargetReference {
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> PrimaryIPV4Address;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

struct FloatingIP {
  std::optional<std::string> Address;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> Status;
  std::optional<FloatingIPTargetReference> Target;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

// The page links are plain one-key records.
using FloatingIPCollectionFirst = api::PageLink;
using FloatingIPCollectionNext = api::PageLink;

struct FloatingIPCollection {
  std::optional<FloatingIPCollectionFirst> First;
  std::optional<std::vector<std::optional<FloatingIP>>> FloatingIps;
  api::Limit Limit = 0;
  std::optional<FloatingIPCollectionNext> Next;
  static const api::RecordInfo& Info();
};

// Every floating IP of one network interface, in one reply.
struct FloatingIPUnpaginatedCollection {
  std::optional<std::vector<std::optional<FloatingIP>>> FloatingIps;
  static const api::RecordInfo& Info();
};

// The record itself does not choose between a zone and a target.
struct FloatingIPPrototype {
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<NetworkInterfaceIdentity> Target;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

struct FloatingIPPatch {
  std::string Name;
  std::optional<NetworkInterfaceIdentity> Target;
  static const api::RecordInfo& Info();
};

// An existing floating IP by ID or by address (the public gateway create body).
struct FloatingIPIdentity {
  std::string Address;
  std::string ID;
  static const api::RecordInfo& Info();
};

// The floating IP of a new reserved IP.
struct FloatingIPContextTemplate {
  std::string Address;
  std::string ID;
  std::string Name;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  static const api::RecordInfo& Info();
};

struct FloatingIPReference {
  std::optional<std::string> Address;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
