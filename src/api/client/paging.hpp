// The start token of a collection's next page, read from its next-page link, and the
// tokens of one listing, which refuse a token the server gave before.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "support/error.hpp"

namespace qv::api {

struct PageLink;

// The "start" query value of the next-page link; "" when the link, its href or the
// parameter is absent, or the href does not parse.
std::string GetNext(const PageLink* link);
std::string GetNext(const std::optional<PageLink>& link);

// The start tokens of one listing. A server that hands back a token it gave before
// would keep the listing going for ever; Next refuses it.
class PageTokens {
 public:
  // The token of the next page ("" on the last one), or an error when it repeats.
  Result<std::string> Next(const PageLink* link);
  Result<std::string> Next(const std::optional<PageLink>& link);
  Result<std::string> Next(std::string token);

 private:
  std::set<std::string> seen_;
};

}  // namespace qv::api
