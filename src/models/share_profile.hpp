// Share profiles: what a file share's performance follows; the profile, its list page
// (whose links are composite page links) and the records that name a profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "models/composite_page_link.hpp"

namespace qv::models {

struct ShareProfile {
  std::optional<std::string> Family;
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

using ShareProfileCollectionFirst = CompositePageLink;
using ShareProfileCollectionNext = CompositePageLink;

// limit and total_count are the page's own integers: absent differs from 0.
struct ShareProfileCollection {
  std::optional<ShareProfileCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<ShareProfileCollectionNext> Next;
  std::optional<std::vector<std::optional<ShareProfile>>> Profiles;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// A profile named in a request body; profiles are addressed by name.
struct ShareProfileIdentity {
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

struct ShareProfileReference {
  std::optional<std::string> Href;
  std::optional<std::string> Name;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models
