// The first and next links of the VPN server family's pages (servers, their clients,
// their routes): a page link and a generic value under the same key "href". Both parts
// read the one "href" of a reply, and both are written, so a link read from a reply is
// written back with "href" twice: the link first, then the generic value when set.
#pragma once

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct VPNServerPageLink : api::PageLink {
  json::Value Href;  // hides PageLink::Href, which is the link proper
  static const api::RecordInfo& Info();
};

using VPNServerCollectionFirst = VPNServerPageLink;
using VPNServerCollectionNext = VPNServerPageLink;
using VPNServerClientCollectionFirst = VPNServerPageLink;
using VPNServerClientCollectionNext = VPNServerPageLink;
using VPNServerRouteCollectionFirst = VPNServerPageLink;
using VPNServerRouteCollectionNext = VPNServerPageLink;

}  // namespace qv::models
