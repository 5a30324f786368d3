// Reserved IPs: IPv4 addresses held in a subnet, optionally bound to a target and
// given a floating IP.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/floating_ip.hpp"

namespace qv::models {

// A load balancer, VPN gateway, network interface or endpoint gateway; no `deleted`.
struct ReservedIPTargetReference {
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

struct ReservedIP {
  std::optional<std::string> Address;
  std::optional<bool> AutoDelete;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<FloatingIPReference> FloatingIP;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> Owner;
  std::optional<std::string> ResourceType;
  std::optional<ReservedIPTargetReference> Target;
  static const api::RecordInfo& Info();
};

using ReservedIPCollectionFirst = api::PageLink;
using ReservedIPCollectionNext = api::PageLink;

struct ReservedIPCollection {
  std::optional<ReservedIPCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<ReservedIPCollectionNext> Next;
  std::optional<std::vector<std::optional<ReservedIP>>> ReservedIps;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

struct ReservedIPPatch {
  std::optional<bool> AutoDelete;
  std::string Name;
  std::optional<api::Identity> Target;
  static const api::RecordInfo& Info();
};

struct ReservedIPPrototype {
  std::string Address;
  std::optional<bool> AutoDelete;
  std::optional<FloatingIPContextTemplate> FloatingIP;
  std::string Name;
  std::optional<api::Identity> Target;
  static const api::RecordInfo& Info();
};

// The primary IP in a network interface's create body: no target, but an `id` that
// takes an existing reserved IP.
struct ReservedIPPrototypeNetworkInterfaceContext {
  std::string Address;
  std::optional<bool> AutoDelete;
  std::optional<FloatingIPContextTemplate> FloatingIP;
  std::string ID;
  std::string Name;
  static const api::RecordInfo& Info();
};

struct ReservedIPReference {
  std::optional<std::string> Address;
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
