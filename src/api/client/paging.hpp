// The start token of a collection's next page, read from its next-page link, and the
// tokens of one listing, which refuse a token the server gave before.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace qv::api {

struct PageLink;

// The "start" query value of the next-page link; "" when the link, its href or the
// parameter is absent, or the href does not parse.
std::string GetNext(const PageLink* link);
std::string GetNext(const std::optional<PageLink>& link);

// GetNext, failing when the link has an href that does not parse.
Result<std::string> ReadNext(const PageLink* link);
Result<std::string> ReadNext(const std::optional<PageLink>& link);

// A listing that the server's page links stopped (a token given twice, a link that
// cannot be read, more pages than any account fills): a failure of the listing itself,
// which a command reports in one block with its own failure line.
class PagingError : public TextError {
 public:
  using TextError::TextError;
};

// The pages of one listing at most: a server that hands out ever-new next links would
// keep it going for ever. Far more than the largest account fills (at 50 records a page).
inline constexpr int kMaxPages = 10000;
// The error of a listing that would go beyond `pages` pages.
Error TooManyPages(int pages = kMaxPages);
// A page link or token of the server as a paging error shows it: cut to a readable
// length, its control characters escaped (it goes on one line of a message).
std::string ShownLinkText(std::string_view text);

// The start tokens of one listing. A server that hands back a token it gave before
// would keep the listing going for ever; Next refuses it, and any token beyond the
// last of kMaxPages pages.
class PageTokens {
 public:
  // The token of the next page ("" on the last one), or an error when it repeats or the
  // link's href does not parse.
  Result<std::string> Next(const PageLink* link);
  Result<std::string> Next(const std::optional<PageLink>& link);
  Result<std::string> Next(std::string token);

 private:
  std::set<std::string> seen_;  // one per page after the first
};

}  // namespace qv::api
