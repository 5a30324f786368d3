// Small records and value types that many API families share: deleted markers,
// page links, resource group and resource references, identities, IP addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/records/record.hpp"

namespace qv::api {

// Value types: they behave as their underlying text or integer.
using ID = std::string;
using IPV4 = std::string;
using CIDRv4 = std::string;
using Limit = int32_t;
using TotalCount = int32_t;
using LifecycleState = std::string;
using HealthState = std::string;

// Present inside a reference only when the referenced resource has been deleted.
// References hold it by value, so it is always written (then with more_info null).
struct Deleted {
  std::optional<std::string> MoreInfo;
  static const RecordInfo& Info();
};

struct PageLink {
  std::optional<std::string> Href;
  static const RecordInfo& Info();
};

struct ResourceGroupIdentity {
  std::optional<std::string> ID;
  static const RecordInfo& Info();
};

struct ResourceGroupReference {
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::string Name;
  static const RecordInfo& Info();
};

struct ResourceReference {
  std::string Crn;
  std::string Href;
  std::string ID;
  std::string Name;
  static const RecordInfo& Info();
};

struct Identity {
  std::optional<std::string> ID;
  static const RecordInfo& Info();
};

struct CertificateInstanceIdentity {
  std::optional<std::string> Crn;
  static const RecordInfo& Info();
};

struct CertificateInstanceIdentityByCRN {
  std::optional<std::string> Crn;
  static const RecordInfo& Info();
};

struct CertificateInstanceReference {
  std::optional<std::string> Crn;
  static const RecordInfo& Info();
};

struct EncryptionKey {
  std::optional<std::string> Crn;
  static const RecordInfo& Info();
};

struct IP {
  std::string Address;
  static const RecordInfo& Info();
};

}  // namespace qv::api
