#include "api/client/paging.hpp"

#include "api/records/shared.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/encoding.hpp"
#include "support/text.hpp"

namespace qv::api {

std::string GetNext(const PageLink* link) {
  if (!link || !link->Href) return "";
  auto url = encoding::ParseUrl(*link->Href);
  if (!url) return "";
  auto query = encoding::ParseQuery(url->raw_query);
  if (!query) return "";
  for (const auto& [key, value] : *query)
    if (key == "start") return value;
  return "";
}

std::string GetNext(const std::optional<PageLink>& link) { return GetNext(link ? &*link : nullptr); }

Error TooManyPages(int pages) {
  return PagingError(
      plugin::TranslateText("The listing has more than {{.Pages}} pages; it stopped there.", {{"Pages", pages}}));
}

std::string ShownLinkText(std::string_view text) { return sdk::terminal::VisibleText(CutText(text), false); }

Result<std::string> PageTokens::Next(std::string token) {
  if (token.empty()) return token;
  if (seen_.size() + 1 >= static_cast<size_t>(kMaxPages)) return Fail(TooManyPages());
  if (!seen_.insert(token).second)
    return Fail(PagingError(plugin::TranslateText(
        "The server returned the page token '{{.Token}}' twice; listing stopped.", {{"Token", ShownLinkText(token)}})));
  return token;
}

Result<std::string> ReadNext(const PageLink* link) {
  // A link that is there but cannot be read would end the listing early, as if it were
  // whole: that is a failure, as a repeated token is.
  if (link && link->Href) {
    auto url = encoding::ParseUrl(*link->Href);
    if (!url || !encoding::ParseQuery(url->raw_query))
      return Fail(PagingError(plugin::TranslateText(
          "The server returned a next-page link that cannot be read: '{{.Href}}'; listing stopped.",
          {{"Href", ShownLinkText(*link->Href)}})));
  }
  return GetNext(link);
}

Result<std::string> ReadNext(const std::optional<PageLink>& link) { return ReadNext(link ? &*link : nullptr); }

Result<std::string> PageTokens::Next(const PageLink* link) {
  auto token = ReadNext(link);
  if (!token) return token;
  return Next(std::move(*token));
}
Result<std::string> PageTokens::Next(const std::optional<PageLink>& link) { return Next(link ? &*link : nullptr); }

}  // namespace qv::api
