/*
 * Key tables for VPN server records, each built once into function-local statics on the first
 * Info() call and returned by reference afterwards. The server record and its authentication
 * records are read from replies, while the create and patch bodies reuse VPNServerAuthentication
 * for their client_authentication lists. Plain members take kAlways or kOmitEmpty, and optional
 * ones take kRequired or kOmitAbsent.
 */
#include "models/vpn_server.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VPNServerAuthenticationByUsernameIDProvider::Info() {
  // An empty ProviderType leaves this record with no keys.
  static const api::Field fields[] = {
      {"provider_type", &VPNServerAuthenticationByUsernameIDProvider::ProviderType, kOmitEmpty}};
  static const api::RecordInfo info{"VPNServerAuthenticationByUsernameIDProvider", fields};
  return info;
}

const api::RecordInfo& VPNServerAuthentication::Info() {
  using R = VPNServerAuthentication;
  // method is a plain string under kAlways, so it is written even when empty. crl is dropped when
  // empty, and client_ca and identity_provider when unset, which lets one record carry the
  // settings of either method.
  static const api::Field fields[] = {
      {"client_ca", &R::ClientCa, kOmitAbsent},
      {"crl", &R::Crl, kOmitEmpty},
      {"identity_provider", &R::IdentityProvider, kOmitAbsent},
      {"method", &R::Method, kAlways},
  };
  static const api::RecordInfo info{"VPNServerAuthentication", fields};
  return info;
}

const api::RecordInfo& VPNServer::Info() {
  using R = VPNServer;
  // Timeouts, port and the boolean client settings are optional members, so a reply's 0 or false
  // stays distinct from a key the reply did not hold.
  static const api::Field fields[] = {
      {"certificate", &R::Certificate, kRequired},
      {"client_authentication", &R::ClientAuthentication, kRequired},
      {"client_auto_delete", &R::ClientAutoDelete, kRequired},
      {"client_auto_delete_timeout", &R::ClientAutoDeleteTimeout, kRequired},
      {"client_dns_server_ips", &R::ClientDNSServerIps, kRequired},
      {"client_idle_timeout", &R::ClientIDLETimeout, kRequired},
      {"client_ip_pool", &R::ClientIPPool, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"enable_split_tunneling", &R::EnableSplitTunneling, kRequired},
      {"health_state", &R::HealthState, kAlways},
      {"hostname", &R::Hostname, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kAlways},
      {"lifecycle_state", &R::LifecycleState, kAlways},
      {"name", &R::Name, kRequired},
      {"port", &R::Port, kRequired},
      {"private_ips", &R::PrivateIps, kRequired},
      {"protocol", &R::Protocol, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"security_groups", &R::SecurityGroups, kRequired},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"VPNServer", fields};
  return info;
}

const api::RecordInfo& VPNServerCollection::Info() {
  using R = VPNServerCollection;
  // Unlike the gateway page, limit and total_count are optional int32 members under kRequired, and
  // first and next are CompositePageLink records rather than api::PageLink.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
      {"vpn_servers", &R::VpnServers, kRequired},
  };
  static const api::RecordInfo info{"VPNServerCollection", fields};
  return info;
}

const api::RecordInfo& VPNServerPatch::Info() {
  using R = VPNServerPatch;
  // For a patch with Port = 0, EnableSplitTunneling = false and an empty Name, only
  // "enable_split_tunneling": false is written. certificate and client_idle_timeout are likewise
  // sent whenever set, a timeout of 0 included.
  static const api::Field fields[] = {
      {"certificate", &R::Certificate, kOmitAbsent},
      {"client_authentication", &R::ClientAuthentication, kOmitEmpty},
      {"client_dns_server_ips", &R::ClientDNSServerIps, kOmitEmpty},
      {"client_idle_timeout", &R::ClientIDLETimeout, kOmitAbsent},
      {"client_ip_pool", &R::ClientIPPool, kOmitEmpty},
      {"enable_split_tunneling", &R::EnableSplitTunneling, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"port", &R::Port, kOmitEmpty},
      {"protocol", &R::Protocol, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPNServerPatch", fields};
  return info;
}

const api::RecordInfo& VPNServerPrototype::Info() {
  using R = VPNServerPrototype;
  // certificate, client_authentication, client_ip_pool and subnets are kRequired and appear as
  // null when unset. Unlike the patch, Protocol is optional here, so a protocol set to an empty
  // string is still sent, while an empty security_groups list is dropped.
  static const api::Field fields[] = {
      {"certificate", &R::Certificate, kRequired},
      {"client_authentication", &R::ClientAuthentication, kRequired},
      {"client_dns_server_ips", &R::ClientDNSServerIps, kOmitEmpty},
      {"client_idle_timeout", &R::ClientIDLETimeout, kOmitAbsent},
      {"client_ip_pool", &R::ClientIPPool, kRequired},
      {"enable_split_tunneling", &R::EnableSplitTunneling, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"port", &R::Port, kOmitEmpty},
      {"protocol", &R::Protocol, kOmitAbsent},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"security_groups", &R::SecurityGroups, kOmitEmpty},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"VPNServerPrototype", fields};
  return info;
}

}  // namespace qv::models
