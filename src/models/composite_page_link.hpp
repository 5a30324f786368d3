// The page link of the newer collections: the shared page link plus an href of its own,
// kept as decoded. Both parts are written, the shared one first, so a link read from a
// reply writes "href" twice; callers take the next page's start from the own href.
#pragma once

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "support/json.hpp"

namespace qv::models {

struct CompositePageLink : api::PageLink {
  json::Value Href;  // the own part; PageLink::Href is the shared one
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
