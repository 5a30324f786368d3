// The clients connected to a VPN server, their list page, and the client configuration
// text that a VPN client imports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"

namespace qv::models {

// `disconnected_at` is a plain date-time: always written, as the zero date when the
// reply had none.
struct VPNServerClient {
  std::optional<api::IP> ClientIP;
  std::string CommonName;
  std::optional<api::DateTimeValue> CreatedAt;
  api::DateTimeValue DisconnectedAt;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<api::IP> RemoteIP;
  std::optional<int64_t> RemotePort;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Status;
  std::string Username;
  static const api::RecordInfo& Info();
};

using VPNServerClientCollectionFirst = CompositePageLink;
using VPNServerClientCollectionNext = CompositePageLink;

struct VPNServerClientCollection {
  std::optional<std::vector<std::optional<VPNServerClient>>> Clients;
  std::optional<VPNServerClientCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<VPNServerClientCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// The body of the configuration reply as it came, never decoded.
using VPNServerClientConfiguration = std::string;

}  // namespace qv::models
