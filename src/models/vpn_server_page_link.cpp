/*
 * Describes VPNServerPageLink as an embedded PageLink plus its own json value, and both read and
 * write the key "href".
 */
#include "models/vpn_server_page_link.hpp"

namespace qv::models {

const api::RecordInfo& VPNServerPageLink::Info() {
  static const api::Part parts[] = {api::Embed<VPNServerPageLink, api::PageLink>()};
  static const api::Field fields[] = {{"href", &VPNServerPageLink::Href, api::Holding::kOmitAbsent}};
  static const api::RecordInfo info{"VPNServerPageLink", fields, parts};
  return info;
}

}  // namespace qv::models
