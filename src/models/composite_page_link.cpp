#include "models/composite_page_link.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& CompositePageLink::Info() {
  static const api::Field fields[] = {{"href", &CompositePageLink::Href, kOmitAbsent}};
  static const api::Part parts[] = {api::Embed<CompositePageLink, api::PageLink>()};
  static const api::RecordInfo info{"CompositePageLink", fields, parts};
  return info;
}

}  // namespace qv::models
