// The SDK's small records exchanged with the host configuration. Their JSON keys are
// their field names, except QuotaFields, which has keys of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::sdk::config {

struct Account {
  std::string GUID;
  std::string Name;
  std::string Owner;
  friend bool operator==(const Account&, const Account&) = default;
};

struct ResourceGroup {
  std::string GUID;
  std::string Name;
  std::string State;
  bool Default = false;
  std::string QuotaID;
  friend bool operator==(const ResourceGroup&, const ResourceGroup&) = default;
};

struct PluginRepo {
  std::string Name;
  std::string URL;
  friend bool operator==(const PluginRepo&, const PluginRepo&) = default;
};

// A region as callers see it; stored as the fields RegionID and Region.
struct Region {
  std::string ZEPDID;
  std::string Name;
  friend bool operator==(const Region&, const Region&) = default;
};

struct Endpoints {
  std::string PublicEndpoint;
  std::string PrivateEndpoint;
  friend bool operator==(const Endpoints&, const Endpoints&) = default;
};

struct QuotaFields {
  std::string GUID;                      // "guid", left out when empty
  std::string Name;                      // "name"
  int64_t MemoryLimitInMB = 0;           // "memory_limit"
  int64_t InstanceMemoryLimitInMB = 0;   // "instance_memory_limit"
  int64_t RoutesLimit = 0;               // "total_routes"
  int64_t ServicesLimit = 0;             // "total_services"
  bool NonBasicServicesAllowed = false;  // "non_basic_services_allowed"
  int64_t AppInstanceLimit = 0;          // "app_instance_limit"
  friend bool operator==(const QuotaFields&, const QuotaFields&) = default;
};

struct OrganizationFields {
  std::string GUID;
  std::string Name;
  QuotaFields QuotaDefinition;
  friend bool operator==(const OrganizationFields&, const OrganizationFields&) = default;
};

struct SpaceFields {
  std::string GUID;
  std::string Name;
  bool AllowSSH = false;
  friend bool operator==(const SpaceFields&, const SpaceFields&) = default;
};

using Duration = std::chrono::nanoseconds;                      // written as a count of nanoseconds
using PluginRepoList = std::optional<std::vector<PluginRepo>>;  // nullopt is written as null

}  // namespace qv::sdk::config
