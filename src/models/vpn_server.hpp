// VPN servers: the server with its client authentication methods, its list page, and
// its create and update bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/composite_page_link.hpp"
#include "models/reserved_ip.hpp"
#include "models/security_group.hpp"
#include "models/subnet_refs.hpp"

namespace qv::models {

struct VPNServerAuthenticationByUsernameIDProvider {
  std::string ProviderType;
  static const api::RecordInfo& Info();
};

// "certificate" or "username"; not restricted when read or sent.
using VPNServerAuthenticationMethod = std::string;

// With "certificate", `client_ca` and `crl` say how clients are checked; with
// "username", `identity_provider`. The request bodies hold the same record.
struct VPNServerAuthentication {
  std::optional<api::CertificateInstanceReference> ClientCa;
  std::string Crl;
  std::optional<VPNServerAuthenticationByUsernameIDProvider> IdentityProvider;
  VPNServerAuthenticationMethod Method;
  static const api::RecordInfo& Info();
};
using VPNServerAuthenticationPrototype = VPNServerAuthentication;

using VPNServerClientAuthenticationArray = std::vector<std::optional<VPNServerAuthenticationPrototype>>;
using VPNServerClientDNSServerIps = std::vector<std::optional<api::IP>>;

// Every key is always written; health_state, id and lifecycle_state as "" when empty.
struct VPNServer {
  std::optional<api::CertificateInstanceReference> Certificate;
  std::optional<std::vector<std::optional<VPNServerAuthentication>>> ClientAuthentication;
  std::optional<bool> ClientAutoDelete;
  std::optional<int64_t> ClientAutoDeleteTimeout;
  std::optional<std::vector<std::optional<api::IP>>> ClientDNSServerIps;
  std::optional<int64_t> ClientIDLETimeout;
  std::optional<std::string> ClientIPPool;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<bool> EnableSplitTunneling;
  api::HealthState HealthState;
  std::optional<std::string> Hostname;
  std::optional<std::string> Href;
  api::ID ID;
  api::LifecycleState LifecycleState;
  std::optional<std::string> Name;
  std::optional<int64_t> Port;
  std::optional<std::vector<std::optional<ReservedIPReference>>> PrivateIps;
  std::optional<std::string> Protocol;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::vector<std::optional<SecurityGroupReference>>> SecurityGroups;
  std::optional<std::vector<std::optional<SubnetReference>>> Subnets;
  static const api::RecordInfo& Info();
};

using VPNServerCollectionFirst = CompositePageLink;
using VPNServerCollectionNext = CompositePageLink;

struct VPNServerCollection {
  std::optional<VPNServerCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<VPNServerCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  std::optional<std::vector<std::optional<VPNServer>>> VpnServers;
  static const api::RecordInfo& Info();
};

// Empty texts, a port of 0 and empty lists are not sent. enable_split_tunneling is
// sent whenever set, false included, so that split tunnelling can be switched off.
struct VPNServerPatch {
  std::optional<api::CertificateInstanceIdentity> Certificate;
  VPNServerClientAuthenticationArray ClientAuthentication;
  VPNServerClientDNSServerIps ClientDNSServerIps;
  std::optional<int64_t> ClientIDLETimeout;
  std::string ClientIPPool;
  std::optional<bool> EnableSplitTunneling;
  std::string Name;
  int64_t Port = 0;
  std::string Protocol;
  static const api::RecordInfo& Info();
};

struct VPNServerPrototype {
  std::optional<api::CertificateInstanceIdentity> Certificate;
  std::optional<std::vector<std::optional<VPNServerAuthenticationPrototype>>> ClientAuthentication;
  VPNServerClientDNSServerIps ClientDNSServerIps;
  std::optional<int64_t> ClientIDLETimeout;
  std::optional<std::string> ClientIPPool;
  std::optional<bool> EnableSplitTunneling;
  std::string Name;
  int64_t Port = 0;
  std::optional<std::string> Protocol;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  SecurityGroupIdentityArray SecurityGroups;
  std::optional<std::vector<std::optional<SubnetIdentity>>> Subnets;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
