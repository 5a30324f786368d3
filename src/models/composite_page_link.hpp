// The page link of the newer paged lists: the typed link and, under the same key, the
// link as a generic value. Both are written, so a link read from a reply carries
// "href" twice; a caller that follows it takes the generic Href, which holds the same
// text after a read.
#pragma once

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "support/json.hpp"

namespace qv::models {

struct CompositePageLink : api::PageLink {
  json::Value Href;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
