#include "api/client/paging.hpp"

#include "api/records/json_tokens.hpp"
#include "api/records/shared.hpp"
#include "plugin/i18n/i18n.hpp"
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
  return Error(
      plugin::TranslateText("The listing has more than {{.Pages}} pages; it stopped there.", {{"Pages", pages}}));
}

Result<std::string> PageTokens::Next(std::string token) {
  if (token.empty()) return token;
  if (seen_.size() + 1 >= static_cast<size_t>(kMaxPages)) return Fail(TooManyPages());
  if (!seen_.insert(token).second)
    return Fail(plugin::TranslateText("The server returned the page token '{{.Token}}' twice; listing stopped.",
                                      {{"Token", CutText(token)}}));
  return token;
}

Result<std::string> ReadNext(const PageLink* link) {
  // A link that is there but cannot be read would end the listing early, as if it were
  // whole: that is a failure, as a repeated token is.
  if (link && link->Href) {
    auto url = encoding::ParseUrl(*link->Href);
    if (!url || !encoding::ParseQuery(url->raw_query))
      return Fail(plugin::TranslateText(
          "The server returned a next-page link that cannot be read: '{{.Href}}'; listing stopped.",
          {{"Href", CutText(*link->Href)}}));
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

namespace {

// Finds the string at "next"."href" of the top-level object and stops there.
struct NextHrefFinder : detail::RefusesBinaryAndErrors {
  int depth = 0;
  bool in_next = false;  // inside the top-level "next" object
  int want = 0;          // 1: the next value is "next"; 2: it is its "href"
  std::optional<std::string> href;

  bool Value() {
    want = 0;
    return true;
  }
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(int64_t) { return Value(); }
  bool number_unsigned(uint64_t) { return Value(); }
  bool number_float(double, const std::string&) { return Value(); }
  bool string(std::string& v) {
    if (want == 2) {
      href = std::move(v);
      return false;
    }
    return Value();
  }
  bool key(std::string& k) {
    if (depth == 1) want = k == "next" ? 1 : 0;
    else if (depth == 2 && in_next) want = k == "href" ? 2 : 0;
    else want = 0;
    return true;
  }
  bool start_object(size_t) {
    if (want == 1) in_next = true;
    want = 0;
    depth++;
    return true;
  }
  bool end_object() {
    depth--;
    // The "next" object ended without an href: there is no next page to read early.
    return !(in_next && depth == 1);
  }
  bool start_array(size_t) {
    want = 0;
    depth++;
    return true;
  }
  bool end_array() {
    depth--;
    return true;
  }
};

thread_local ReplyWatch* current_watch = nullptr;

}  // namespace

std::string PeekNextStart(std::string_view body) {
  NextHrefFinder finder;
  detail::Tokenize(body, finder);
  if (!finder.href) return "";
  PageLink link;
  link.Href = std::move(finder.href);
  auto token = ReadNext(&link);
  return token ? *token : "";
}

ReplyWatch::ReplyWatch(std::function<void(std::string_view)> seen) : seen_(std::move(seen)), outer_(current_watch) {
  current_watch = this;
}
ReplyWatch::~ReplyWatch() { current_watch = outer_; }

void ReplyWatch::Show(std::string_view body) {
  if (current_watch && current_watch->seen_) current_watch->seen_(body);
}

}  // namespace qv::api
