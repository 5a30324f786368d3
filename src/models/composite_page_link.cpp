#include "models/composite_page_link.hpp"

namespace qv::models {

const api::RecordInfo& CompositePageLink::Info() {
  static const api::Field fields[] = {{"href", &CompositePageLink::Href, api::Holding::kOmitAbsent}};
  static const api::Part parts[] = {api::Embed<CompositePageLink, api::PageLink>()};
  static const api::RecordInfo info{"CompositePageLink", fields, parts};
  return info;
}

}  // namespace qv::models
