// The two small records by which other records name one network interface. They
// stand apart from network_interface.hpp because the floating IP and security group
// records hold them while the full interface record holds those records in turn.
#pragma once

#include <optional>
#include <string>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

// A network interface named by ID in a request body.
struct NetworkInterfaceIdentity {
  std::optional<std::string> ID;
  static const api::RecordInfo& Info();
};

// A network interface named in a reply (the interfaces of a security group).
struct NetworkInterfaceReference {
  api::Deleted Deleted;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> PrimaryIPV4Address;
  std::optional<std::string> ResourceType;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
