/*
 * Maps a VPN server client record and its list page to JSON keys, giving each member a key and a
 * holding rule for the record layer. Each Info builds its tables once, on the first call, and
 * returns the same static description after that.
 */
#include "models/vpn_server_client.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& VPNServerClient::Info() {
  using R = VPNServerClient;
  // Keys are in alphabetical order. disconnected_at is kAlways, so a client read without that date
  // is still written with the key, as the zero date.
  static const api::Field fields[] = {
      {"client_ip", &R::ClientIP, kRequired},
      {"common_name", &R::CommonName, kOmitEmpty},
      {"created_at", &R::CreatedAt, kRequired},
      {"disconnected_at", &R::DisconnectedAt, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"remote_ip", &R::RemoteIP, kRequired},
      {"remote_port", &R::RemotePort, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"status", &R::Status, kRequired},
      {"username", &R::Username, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPNServerClient", fields};
  return info;
}

const api::RecordInfo& VPNServerClientCollection::Info() {
  using R = VPNServerClientCollection;
  static const api::Field fields[] = {
      {"clients", &R::Clients, kRequired},
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"VPNServerClientCollection", fields};
  return info;
}

}  // namespace qv::models
