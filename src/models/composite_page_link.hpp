// A page link of the newer collections (bare metal servers, their network interfaces
// and profiles, and others): the typed link plus the href again as the generic value
// the reply gave. Both parts are written, so a link read from a reply is written back
// with "href" twice; the paging reads the generic value.
#pragma once

#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::models {

struct CompositePageLink : api::PageLink {
  json::Value Href;  // hides PageLink::Href, the typed text
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
