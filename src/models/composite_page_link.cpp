#include "models/composite_page_link.hpp"

namespace qv::models {

using enum api::Holding;

// Decoding reads the same object into both parts: the shared part refuses an href that is
// no text, which fails the whole reply; the own part takes it as it is.
const api::RecordInfo& CompositePageLink::Info() {
  static const api::Field fields[] = {{"href", &CompositePageLink::Href, kOmitAbsent}};
  static const api::Part parts[] = {api::Embed<CompositePageLink, api::PageLink>()};
  static const api::RecordInfo info{"CompositePageLink", fields, parts};
  return info;
}

}  // namespace qv::models
